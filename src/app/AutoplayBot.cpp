#include "AutoplayBot.h"

#include "engine/app/Application.h"
#include "engine/app/ScreenshotRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

AutoplayBot::AutoplayBot(InputSystem& input, std::vector<Tap> script) : input_(input), script_(std::move(script)) {}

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

void AutoplayBot::OnRender() {
    waited_ += Time::unscaledDeltaTime;
    if (bReleasePending_) {
        Send(static_cast<int>(InputEventType::PointerUp), tapAt_);
        bReleasePending_ = false;
        return;
    }
    const bool hasStepHere = next_ < script_.size() && script_[next_].scene == SceneManager::GetActiveSceneName();
    if (!hasStepHere) {
        if (waited_ > kIdleSeconds) {
            Log::Info("Autoplay: nothing more to do in '" + SceneManager::GetActiveSceneName() + "', stopping");
            Application::Quit();
        }
        return;
    }
    const Tap& step = script_[next_];
    if (waited_ < step.afterSeconds) return;
    if (step.path.empty()) {
        ScreenshotRecorder::Request(step.screenshotTag);
        ++next_;
        waited_ = 0;
        return;
    }
    SceneObject* target = World::Find(step.path);
    if (!target) return;  // not on screen yet
    tapAt_ = RectTransformUtility::ScreenPointOf(*target);
    Log::Info("Autoplay: tap " + step.path);
    Send(static_cast<int>(InputEventType::PointerDown), tapAt_);
    bReleasePending_ = true;
    ++next_;
    waited_ = 0;
}
