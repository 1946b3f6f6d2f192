#include "AutoplayBot.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ScreenshotRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

AutoplayBot::AutoplayBot(InputSystem& input, std::vector<Step> script, std::vector<Dismissal> dismiss)
    : input_(input), script_(std::move(script)), dismiss_(std::move(dismiss)) {}

Vector2 AutoplayBot::DrawnPoint(const SceneObject& art, Vector2 share) {
    const Rect drawn = RectTransformUtility::ScreenRectOf(art);
    if (share == Vector2{0.5f, 0.5f}) return Screen::Visible(drawn).center();
    return {drawn.x + drawn.width * share.x, drawn.y + drawn.height * share.y};
}

bool AutoplayBot::OnScreen(SceneObject* target, Vector2& at) {
    if (!target) return false;
    const Rect shown = Screen::Visible(RectTransformUtility::ScreenRectOf(*target));
    at = shown.center();
    // A point (an object without a rect) counts where it is; a rect needs a part on screen.
    const bool bPoint = RectTransformUtility::ScreenRectOf(*target).width == 0;
    return Screen::Contains(at) && (bPoint || (shown.width > 0 && shown.height > 0));
}

// A scene the game went past (the notice, once accepted) leaves its steps behind, and a run
// started in a later scene skips to that scene's steps. Only a scene change skips: while a
// step's scene is still on its way in, the steps after it wait.
void AutoplayBot::OnSceneLoaded() {
    waited_ = 0;
    // A gesture the scene change cut short ends with the finger lifted, as a player's
    // would; a finger left down would keep every later touch from counting.
    if (gesture_) Send(static_cast<int>(InputEventType::PointerUp), at_);
    gesture_ = nullptr;
    route_.clear();
    const std::string& scene = SceneManager::GetActiveSceneName();
    if (next_ < script_.size() && script_[next_].scene == scene) return;
    auto here = std::find_if(script_.begin() + static_cast<long>(next_), script_.end(),
                             [&](const Step& s) { return s.scene == scene; });
    if (here != script_.end()) next_ = static_cast<size_t>(here - script_.begin());
}

void AutoplayBot::OnApplicationFocus(bool hasFocus) {
    bAway_ = !hasFocus;
    if (hasFocus || !gesture_) return;
    // The game lets go of a touch when it loses focus: the step is done again (a held
    // route's step still is the next one).
    if (gesture_ != &dismissing_ && route_.empty()) --next_;
    route_.clear();
    gesture_ = nullptr;
    waited_ = 0;
}

void AutoplayBot::Send(int type, Vector2 at) {
    InputEvent e;
    e.type = static_cast<InputEventType>(type);
    e.position = at;
    input_.Feed(e);
}

void AutoplayBot::TakeShot() {
    if (!gesture_->shotTag.empty() && !bShotTaken_) ScreenshotRecorder::Request(gesture_->shotTag);
    bShotTaken_ = true;
}

// An object by its path, or by the name of an object anywhere and a path below it
// ("TutorialAnim/Hand": the hint hand's art, wherever the hand is parented).
SceneObject* AutoplayBot::FindArt(const std::string& path) {
    if (SceneObject* found = World::Find(path)) return found;
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return nullptr;
    SceneObject* holder = World::Find(path.substr(0, slash));
    Transform* art = holder ? holder->transform().Find(path.substr(slash + 1)) : nullptr;
    return art ? &art->gameObject() : nullptr;
}

Vector2 AutoplayBot::Destination() const {
    SceneObject* to = FindArt(gesture_->dragTo);
    SceneObject* touched = touched_.Get();
    if (!to || !touched) return at_;
    const SceneObject* gripArt = touched;
    if (!gesture_->grip.empty())
        if (Transform* g = touched->transform().Find(gesture_->grip)) gripArt = &g->gameObject();
    // The held object keeps its drawn grip where it is from its own middle; the finger
    // takes that middle where the grip lies on the drawn target.
    const Vector2 grip = DrawnPoint(*gripArt, gesture_->gripAt);
    return DrawnPoint(*to) + (RectTransformUtility::ScreenRectOf(*touched).center() - grip);
}

void AutoplayBot::Begin(const Step& step, SceneObject* target) {
    gesture_ = &step;
    gestureTime_ = 0;
    bShotTaken_ = false;
    touched_ = target;
    if (!target) {  // a picture only
        TakeShot();
        gesture_ = nullptr;
        return;
    }
    const SceneObject* aim = step.aim.empty() ? target : FindArt(step.aim);
    from_ = at_ = DrawnPoint(aim ? *aim : *target);
    const char* kind = !step.dragTo.empty() ? "drag " : step.swipeBy != Vector2{} ? "swipe " : "tap ";
    // The point goes in the line so that a player (or the browser test) can do the same.
    Log::Info(std::string("Autoplay: ") + kind + step.path + " at " + std::to_string(static_cast<int>(at_.x)) + "," +
              std::to_string(static_cast<int>(at_.y)));
    Send(static_cast<int>(InputEventType::PointerDown), at_);
}

void AutoplayBot::BeginRoute(const Step& step, std::vector<Waypoint> route) {
    gesture_ = &step;
    route_ = std::move(route);
    // Waypoint 0 is where the press lands, so the first leg heads for waypoint 1; OnRender turns
    // away routes with fewer than two points.
    leg_ = 1;
    legElapsed_ = gestureTime_ = routeSeconds_ = 0;
    for (const Waypoint& w : route_) routeSeconds_ += w.seconds;
    bShotTaken_ = false;
    at_ = route_.front().at;
    Log::Info("Autoplay: hold " + step.path);
    Send(static_cast<int>(InputEventType::PointerDown), at_);
}

bool AutoplayBot::ContinueRoute() {
    gestureTime_ += Time::unscaledDeltaTime;
    if (gestureTime_ >= routeSeconds_ * 0.5f) TakeShot();
    if (leg_ < route_.size()) {
        const Waypoint& from = route_[leg_ - 1];
        const Waypoint& to = route_[leg_];
        legElapsed_ += Time::unscaledDeltaTime;
        // A leg without a duration is finished in one frame, which also avoids dividing by zero.
        // At most one leg ends per frame and the spare time is dropped: at 0.02 s a frame, a 0.05
        // s leg takes three frames.
        const float k = to.seconds > 0 ? std::min(1.f, legElapsed_ / to.seconds) : 1.f;
        if (to.at != from.at) {
            at_ = from.at + (to.at - from.at) * k;
            Send(static_cast<int>(InputEventType::PointerMove), at_);
        }
        if (k >= 1) {
            ++leg_;
            legElapsed_ = 0;
        }
        return true;
    }
    Send(static_cast<int>(InputEventType::PointerUp), route_.back().at);
    route_.clear();
    gesture_ = nullptr;
    return false;
}

void AutoplayBot::ContinueGesture() {
    const Step& step = *gesture_;
    const float before = gestureTime_;
    gestureTime_ += Time::unscaledDeltaTime;
    const bool bSwipe = step.swipeBy != Vector2{};
    const bool bDrag = !step.dragTo.empty() && touched_;
    const float move = bSwipe ? std::max(step.swipeSeconds, Time::unscaledDeltaTime) : bDrag ? kDragSeconds : 0;
    // The second test gives a swipe its full length: if a 0.25 s swipe goes from 0.24 to 0.26 s in
    // one frame, k is capped at 1 and the end point is still sent. The release follows on a later
    // frame.
    if (gestureTime_ < move || (bSwipe && before < move)) {
        const float k = std::min(1.f, gestureTime_ / move);
        if (bSwipe) {
            at_ = from_ + step.swipeBy * k;
            if (before < move / 2 && gestureTime_ >= move / 2) TakeShot();
        } else {
            // Lift the object first, so that the drag has begun before the destination is
            // read: a hint may only move there once something is dragged.
            const Vector2 lifted = from_ + Vector2{0, kLiftPixels};
            // A quarter of the 0.4 s drag lifts, the other 0.3 s travels; Destination is read
            // again on the way, so a moving target is followed.
            const float lift = move / 4;
            at_ = gestureTime_ < lift ? Vector2::Lerp(from_, lifted, gestureTime_ / lift)
                                      : Vector2::Lerp(lifted, Destination(), (gestureTime_ - lift) / (move - lift));
        }
        Send(static_cast<int>(InputEventType::PointerMove), at_);
        return;
    }
    const float hold = gestureTime_ - move;
    // The smaller of the two times applies, so a shotAfter beyond the hold cannot miss: with a
    // hold of 0 the picture is taken on the frame that releases.
    if (hold >= std::min(step.shotAfter, step.holdSeconds)) TakeShot();
    if (hold < step.holdSeconds) {
        if (bDrag) {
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
    if (bAway_) return;
    waited_ += Time::unscaledDeltaTime;
    if (gesture_ && !route_.empty()) {
        const Step& held = *gesture_;
        if (!ContinueRoute()) {
            if (held.again && held.again() && again_ < kMostAgain) {
                ++again_;
            } else {
                if (again_ + 1 > mostTries_) {
                    mostTries_ = again_ + 1;
                    mostTriedStep_ = held.path;
                }
                if (again_ >= kMostAgain) Log::Info("Autoplay: giving up " + held.path + " after " + std::to_string(again_) + " tries");
                again_ = 0;
                ++next_;
            }
            waited_ = 0;
        }
        return;
    }
    if (gesture_) {
        ContinueGesture();
        return;
    }
    const Dismissal* up = nullptr;
    for (const Dismissal& d : dismiss_)
        if (World::Find(d.cover)) up = &d;
    dismissShown_ = up ? dismissShown_ + Time::unscaledDeltaTime : 0;
    if (up) {
        Vector2 at;
        SceneObject* close = World::Find(up->close);
        if (dismissShown_ >= kDismissSeconds && OnScreen(close, at)) {
            dismissShown_ = 0;
            dismissing_ = Step{SceneManager::GetActiveSceneName(), up->close, 0};
            Begin(dismissing_, close);
        }
        waited_ = 0;  // the next step waits its time again once the game is back
        return;
    }
    const std::string& scene = SceneManager::GetActiveSceneName();
    const bool hasStepHere = next_ < script_.size() && script_[next_].scene == scene;
    if (!hasStepHere) {
        if (waited_ > kIdleSeconds && bQuitWhenDone) {
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
            char speed[128];
            std::snprintf(speed, sizeof speed, "Autoplay: %.1f s of play in %.2f s, %.0f game seconds a second",
                          Time::unscaledTime, wall, Time::unscaledTime / std::max(wall, 1e-6));
            Log::Info(speed);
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
    SceneObject* target = step.path.empty() ? nullptr : World::Find(step.path);
    if (!step.path.empty()) {
        Vector2 at;
        if (!OnScreen(target, at)) {
            if (waited_ > step.afterSeconds + kMissingSeconds) {
                Log::Info("Autoplay: no " + step.path + " here, going on");
                ++next_;
                waited_ = 0;
            }
            return;  // not on screen yet
        }
    }
    Begin(step, target);
    ++next_;
    waited_ = 0;
}
