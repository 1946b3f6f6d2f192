#include "AutoplayBot.h"

#include <algorithm>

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

void AutoplayBot::OnSceneLoaded() { waited_ = 0; }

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
    Log::Info(std::string("Autoplay: ") + (gestureSeconds_ > 0 ? "swipe " : "tap ") + step.path);
    Send(static_cast<int>(InputEventType::PointerDown), at);
}

void AutoplayBot::BeginRoute(const Step& step, std::vector<Waypoint> route) {
    route_ = std::move(route);
    leg_ = 1;
    legElapsed_ = 0;
    gestureSeconds_ = 0;
    for (const Waypoint& w : route_) gestureSeconds_ += w.seconds;
    gestureElapsed_ = 0;
    shotTag_ = step.shotTag;
    bShotTaken_ = false;
    bGesture_ = true;
    Log::Info("Autoplay: hold " + step.path);
    Send(static_cast<int>(InputEventType::PointerDown), route_.front().at);
}

bool AutoplayBot::ContinueGesture() {
    if (!route_.empty()) {
        gestureElapsed_ += Time::unscaledDeltaTime;
        if (!shotTag_.empty() && !bShotTaken_ && gestureElapsed_ >= gestureSeconds_ * 0.5f) {
            ScreenshotRecorder::Request(shotTag_);
            bShotTaken_ = true;
        }
        if (leg_ < route_.size()) {
            const Waypoint& from = route_[leg_ - 1];
            const Waypoint& to = route_[leg_];
            legElapsed_ += Time::unscaledDeltaTime;
            const float k = to.seconds > 0 ? std::min(1.f, legElapsed_ / to.seconds) : 1.f;
            if (to.at != from.at) Send(static_cast<int>(InputEventType::PointerMove), from.at + (to.at - from.at) * k);
            if (k >= 1) {
                ++leg_;
                legElapsed_ = 0;
            }
            return true;
        }
        Send(static_cast<int>(InputEventType::PointerUp), route_.back().at);
        route_.clear();
        bGesture_ = false;
        return false;
    }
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
        const bool bRoute = !route_.empty();
        if (!ContinueGesture() && bRoute) {
            const Step& held = script_[next_];
            if (!held.again || !held.again()) ++next_;
            waited_ = 0;
        }
        return;
    }
    // A scene the game went past (the notice, once accepted) leaves its steps behind, and a
    // run started in a later scene skips to that scene's steps.
    const std::string& scene = SceneManager::GetActiveSceneName();
    if (next_ < script_.size() && script_[next_].scene != scene)
        for (size_t i = next_ + 1; i < script_.size(); ++i)
            if (script_[i].scene == scene) {
                next_ = i;
                break;
            }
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
    if (step.route) {
        std::vector<Waypoint> route = step.route();
        if (route.size() < 2) {
            if (waited_ > step.afterSeconds + kRouteWaitSeconds) {
                Log::Info("Autoplay: nothing to hold for " + step.path + ", going on");
                ++next_;
                waited_ = 0;
            }
            return;  // not ready yet
        }
        BeginRoute(step, std::move(route));
        return;  // the step is done, or runs again, when the finger lifts
    }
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
