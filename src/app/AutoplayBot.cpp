#include "AutoplayBot.h"

#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ScreenshotRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

AutoplayBot::AutoplayBot(InputSystem& input, std::vector<Step> script) : input_(input), script_(std::move(script)) {}

// A scene the game went past (the notice, once accepted) leaves its steps behind, and a run
// started in a later scene skips to that scene's steps. Only a scene change skips: while a
// step's scene is still on its way in, the steps after it wait.
void AutoplayBot::OnSceneLoaded() {
    waited_ = 0;
    const std::string& scene = SceneManager::GetActiveSceneName();
    if (next_ < script_.size() && script_[next_].scene == scene) return;
    for (size_t i = next_; i < script_.size(); ++i)
        if (script_[i].scene == scene) {
            next_ = i;
            return;
        }
}

void AutoplayBot::Send(int type, Vector2 at) {
    InputEvent e;
    e.type = static_cast<InputEventType>(type);
    e.position = at;
    input_.Feed(e);
}

void AutoplayBot::Begin(const Step& step, Vector2 at) {
    from_ = at;
    by_ = step.swipeBy;
    gestureSeconds_ = by_ == Vector2{} ? 0 : std::max(step.swipeSeconds, Time::unscaledDeltaTime);
    gestureElapsed_ = 0;
    shotTag_ = step.shotTag;
    bGesture_ = true;
    // The point goes in the line so that a player (or the browser test) can do the same.
    Log::Info(std::string("Autoplay: ") + (gestureSeconds_ > 0 ? "swipe " : "tap ") + step.path + " at " +
              std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
    Send(static_cast<int>(InputEventType::PointerDown), at);
}

bool AutoplayBot::ContinueGesture() {
    if (gestureSeconds_ > 0 && gestureElapsed_ < gestureSeconds_) {
        const float before = gestureElapsed_ / gestureSeconds_;
        gestureElapsed_ += Time::unscaledDeltaTime;
        const float k = std::min(1.f, gestureElapsed_ / gestureSeconds_);
        Send(static_cast<int>(InputEventType::PointerMove), from_ + by_ * k);
        if (!shotTag_.empty() && before < 0.5f && k >= 0.5f) ScreenshotRecorder::Request(shotTag_);
        return true;
    }
    if (gestureSeconds_ <= 0 && !shotTag_.empty()) ScreenshotRecorder::Request(shotTag_);
    Send(static_cast<int>(InputEventType::PointerUp), from_ + by_);
    bGesture_ = false;
    return false;
}

void AutoplayBot::OnRender() {
    waited_ += Time::unscaledDeltaTime;
    if (bGesture_) {
        ContinueGesture();
        return;
    }
    const std::string& scene = SceneManager::GetActiveSceneName();
    const bool hasStepHere = next_ < script_.size() && script_[next_].scene == scene;
    if (!hasStepHere) {
        if (waited_ > kIdleSeconds) {
            Log::Info("Autoplay: nothing more to do in '" + scene + "', stopping");
            Application::Quit();
        }
        return;
    }
    const Step& step = script_[next_];
    if (waited_ < step.afterSeconds) return;
    if (step.path.empty()) {
        ScreenshotRecorder::Request(step.shotTag);
        ++next_;
        waited_ = 0;
        return;
    }
    SceneObject* target = World::Find(step.path);
    const Vector2 at = target ? RectTransformUtility::ScreenPointOf(*target) : Vector2{};
    const bool bOnScreen = at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(Screen::width) &&
                           at.y <= static_cast<float>(Screen::height);
    if (!target || !bOnScreen) {
        if (waited_ > step.afterSeconds + kMissingSeconds) {
            Log::Info("Autoplay: no " + step.path + " here, going on");
            ++next_;
            waited_ = 0;
        }
        return;  // not on screen yet
    }
    Begin(step, at);
    ++next_;
    waited_ = 0;
}
