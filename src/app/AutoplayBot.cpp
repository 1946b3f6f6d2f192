#include "AutoplayBot.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/ScreenshotRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

AutoplayBot::AutoplayBot(InputSystem& input, std::vector<Step> script) : input_(input), script_(std::move(script)) {}

void AutoplayBot::OnSceneLoaded() {
    waited_ = 0;
    gesture_ = nullptr;
    // A run that starts further on (--scene) picks the script up at that scene's steps.
    const std::string& scene = SceneManager::GetActiveSceneName();
    if (next_ < script_.size() && script_[next_].scene != scene) {
        auto here = std::find_if(script_.begin() + static_cast<long>(next_), script_.end(),
                                 [&](const Step& s) { return s.scene == scene; });
        if (here != script_.end()) next_ = static_cast<size_t>(here - script_.begin());
    }
}

void AutoplayBot::Send(int type, Vector2 at) {
    InputEvent e;
    e.type = static_cast<InputEventType>(type);
    e.position = at;
    input_.Feed(e);
}

Vector2 AutoplayBot::Destination() const {
    SceneObject* to = World::Find(gesture_->dragTo);
    SceneObject* touched = touched_.Get();
    if (!to || !touched) return at_;
    Vector2 grip = RectTransformUtility::ScreenPointOf(*touched);
    if (!gesture_->grip.empty())
        if (Transform* g = touched->transform().Find(gesture_->grip)) grip = RectTransformUtility::ScreenPointOf(g->gameObject());
    return RectTransformUtility::ScreenPointOf(*to) + (RectTransformUtility::ScreenPointOf(*touched) - grip);
}

void AutoplayBot::Begin(const Step& step, SceneObject* target) {
    gesture_ = &step;
    gestureTime_ = 0;
    bShotTaken_ = false;
    if (!target) return;  // a picture only
    touched_ = target;
    from_ = at_ = RectTransformUtility::ScreenPointOf(*target);
    Log::Info(std::string("Autoplay: ") + (step.dragTo.empty() ? "tap " : "drag ") + step.path);
    Send(static_cast<int>(InputEventType::PointerDown), at_);
}

void AutoplayBot::ContinueGesture() {
    const Step& step = *gesture_;
    gestureTime_ += Time::unscaledDeltaTime;
    const float drag = step.dragTo.empty() || !touched_ ? 0 : kDragSeconds;
    const float hold = gestureTime_ - drag;
    if (!step.shotTag.empty() && !bShotTaken_ && hold >= std::min(step.shotAfter, step.holdSeconds)) {
        ScreenshotRecorder::Request(step.shotTag);
        bShotTaken_ = true;
    }
    if (!touched_) {
        gesture_ = nullptr;
        return;
    }
    if (gestureTime_ < drag) {
        // Lift the object first, so that the drag has begun before the destination is
        // read: a hint may only move there once something is dragged.
        const Vector2 lifted = from_ + Vector2{0, kLiftPixels};
        const float lift = drag / 4;
        at_ = gestureTime_ < lift ? Vector2::Lerp(from_, lifted, gestureTime_ / lift)
                                  : Vector2::Lerp(lifted, Destination(), (gestureTime_ - lift) / (drag - lift));
        Send(static_cast<int>(InputEventType::PointerMove), at_);
        return;
    }
    if (hold < step.holdSeconds) {
        if (!step.dragTo.empty()) {
            rubSide_ = -rubSide_;
            at_ = Destination() + (step.bRub ? Vector2{rubSide_, 0} : Vector2{});
            Send(static_cast<int>(InputEventType::PointerMove), at_);
        }
        return;
    }
    Send(static_cast<int>(InputEventType::PointerUp), at_);
    gesture_ = nullptr;
}

void AutoplayBot::OnRender() {
    waited_ += Time::unscaledDeltaTime;
    if (gesture_) {
        ContinueGesture();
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
    const Step& step = script_[next_];
    if (waited_ < step.afterSeconds) return;
    SceneObject* target = step.path.empty() ? nullptr : World::Find(step.path);
    if (!step.path.empty() && !target) return;  // not on screen yet
    Begin(step, target);
    ++next_;
    waited_ = 0;
}
