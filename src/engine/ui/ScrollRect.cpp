/*
 * Scrolls content sideways inside a view, by drag, by coasting or by a normalized position.
 * Measure expresses both extents in the view's own space, and MoveContentTo is where the content
 * is moved and held within its limits. A drag records its starting points, and LateUpdate derives
 * a speed from the movement, which carries on after the release if inertia is on.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// Below this speed (view units per second) coasting stops.
constexpr float kRestSpeed = 1;
}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().transformAs<RectTransform>();
}

bool ScrollRect::Measure(Span& span) const {
    RectTransform* v = view();
    RectTransform* c = content.Get();
    if (!v || !c) return false;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Seeds both ends with one corner, then widens over all four, so the extent holds even if the
    // content is scaled or rotated relative to the view.
    span.contentMin = span.contentMax = v->InverseTransformPoint(corners[0]).x;
    for (const Vector3& corner : corners) {
        const float x = v->InverseTransformPoint(corner).x;
        span.contentMin = std::min(span.contentMin, x);
        span.contentMax = std::max(span.contentMax, x);
    }
    const Rect r = v->rect();
    span.viewMin = r.x;
    span.viewMax = r.xMax();
    return true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Span s;
    if (!Measure(s) || s.hidden() <= 0) return 0;
    return (s.viewMin - s.contentMin) / s.hidden();
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Span s;
    if (!Measure(s) || s.hidden() <= 0) return;
    // Scrolling forward moves the content left. With the view starting at -200 and 600 hidden, a
    // value of 0.5 puts the content's left edge at -500.
    MoveContentTo(s.viewMin - std::clamp(value, 0.f, 1.f) * s.hidden());
}

// Returns true only if the requested position was within the limits; false also covers content
// that has nothing hidden, which is not moved.
bool ScrollRect::MoveContentTo(float contentMin) {
    Span s;
    if (!Measure(s)) return false;
    const float hidden = std::max(0.f, s.hidden());
    const float clamped = std::clamp(contentMin, s.viewMin - hidden, s.viewMin);
    const float shift = hidden > 0 ? clamped - s.contentMin : 0.f;
    if (shift != 0) {
        RectTransform* v = view();
        RectTransform* c = content.Get();
        // The shift is in view units, so it is turned into a world vector before being added to
        // the world position.
        const Vector3 worldShift = v->LocalToWorld().ApplyVector({shift, 0, 0});
        c->SetPosition(c->position() + worldShift);
    }
    return hidden > 0 && clamped == contentMin;
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, float& x) const {
    RectTransform* v = view();
    Vector2 local;
    if (!v || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, eventData.position, nullptr, local))
        return false;
    x = local.x;
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    Span s;
    if (!Measure(s) || !LocalCursor(eventData, cursorStart_)) return;
    contentStart_ = s.contentMin;
    previousMin_ = s.contentMin;
    velocity_ = 0;
    bDragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    float cursor = 0;
    if (!bDragging_ || !LocalCursor(eventData, cursor)) return;
    // Measured from the start of the drag rather than the last event, so after overshooting an
    // edge the content stays put until the cursor comes back into range.
    MoveContentTo(contentStart_ + (cursor - cursorStart_));
}

// velocity_ is kept, as coasting starts from it.
void ScrollRect::OnEndDrag(PointerEventData&) { bDragging_ = false; }

void ScrollRect::OnDisable() {
    bDragging_ = false;
    velocity_ = 0;
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime;
    Span s;
    if (dt <= 0 || !Measure(s)) return;
    if (bDragging_) {
        // Follow the finger's speed, smoothed over a few frames.
        const float speed = (s.contentMin - previousMin_) / dt;
        // At 60 frames per second this closes about a sixth of the gap per frame; the cap at 1
        // prevents overshoot on frames longer than 0.1 s.
        velocity_ += (speed - velocity_) * std::min(1.f, dt * 10);
    } else if (inertia && velocity_ != 0) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25
        // leaves half after 0.5 s.
        velocity_ *= std::pow(decelerationRate, dt);
        // Reaching an edge makes MoveContentTo return false, which ends the coasting.
        if (std::fabs(velocity_) < kRestSpeed || !MoveContentTo(s.contentMin + velocity_ * dt)) velocity_ = 0;
        // The content has just moved, so it is measured again; otherwise previousMin_ would lag
        // and distort the next speed.
        Measure(s);
    } else {
        velocity_ = 0;
    }
    previousMin_ = s.contentMin;
}

}  // namespace engine
