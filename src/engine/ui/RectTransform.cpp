/*
 * Derives an element's rect from its anchors, pivot and size delta, and keeps localPosition in
 * agreement when one of them or the parent rect changes. The layout setters go through Edit, which
 * hands a changed copy of the layout to Apply; Apply rewrites localPosition and passes a changed
 * rect down through RelayChildren and ParentRectChanged. Positions are pushed at once, but cached
 * rects are pulled: CheckRect rebuilds one at a query when its own stamp was cleared or the
 * parent's has moved.
 */
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

const void* RectTransform::Kind() {
    // The address is the type tag; the value is not read.
    static const char kind = 0;
    return &kind;
}

const RectTransform* RectTransform::As(const Transform* t) {
    return t && t->kind() == Kind() ? static_cast<const RectTransform*>(t) : nullptr;
}

Rect RectTransform::RectOf(const Transform* t) {
    if (auto* r = As(t)) return r->rect();
    return {};
}

uint64_t RectTransform::CheckRect(uint32_t scope) const {
    const RectTransform* p = As(parent());
    // This call also brings the parent's rect_ up to date, so it must come before the direct read
    // of p->rect_ below.
    const uint64_t parentStamp = p ? p->rectStamp() : 0;
    if (rectStamp_ == 0 || parentStamp != seenParentRectStamp_) {
        rect_ = RectIn(p ? p->rect_ : Rect{});
        rectStamp_ = NextStamp();
        seenParentRectStamp_ = parentStamp;
    }
    checkedScope_ = scope;
    return rectStamp_;
}

void RectTransform::OnParentChanged(Transform* oldParent, bool worldPositionStays) {
    const Rect before = RectOf(oldParent);
    if (worldPositionStays) {
        RelayChildren(RectIn(before), rect());  // only this rect's size may have changed
    } else {
        ParentRectChanged(before, ParentRect());
    }
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vector2 size = sizeDelta_;
    // With anchors 0 and 1, a parent 200 wide and a size delta of -20, the width is 180.
    // Coinciding anchors leave the parent's size out.
    if (anchorMin_ != anchorMax_) size += Mul(anchorMax_ - anchorMin_, parentRect.size());
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Anchors at 0.25 and 0.75 in a parent spanning -100 to 100 lie at -50 and 50; a pivot of 0.5 puts
// the reference at 0.
Vector2 RectTransform::ReferencePoint(const Rect& parentRect) const {
    Vector2 lo = parentRect.min() + Mul(anchorMin_, parentRect.size());
    Vector2 hi = parentRect.min() + Mul(anchorMax_, parentRect.size());
    return lo + Mul(hi - lo, pivot_);
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2{localPosition.x, localPosition.y} - ReferencePoint(ParentRect());
}

void RectTransform::Apply(const Layout& next) {
    const Rect parentRect = ParentRect();
    // Taken while the fields still hold the old layout, for the comparison in RelayChildren at the
    // end.
    const Rect before = RectIn(parentRect);
    if (anchorMin_ != next.anchorMin || anchorMax_ != next.anchorMax || pivot_ != next.pivot || sizeDelta_ != next.sizeDelta)
        rectStamp_ = 0;  // the rect is made again at the next query
    anchorMin_ = next.anchorMin;
    anchorMax_ = next.anchorMax;
    pivot_ = next.pivot;
    sizeDelta_ = next.sizeDelta;
    Vector2 p = ReferencePoint(parentRect) + next.anchoredPosition;
    localPosition.x = p.x;
    localPosition.y = p.y;
    RelayChildren(before, RectIn(parentRect));
}

void RectTransform::ParentRectChanged(const Rect& parentBefore, const Rect& parentAfter) {
    // For an anchor at 1 and a parent growing from -50..50 to -100..100, the reference moves from
    // 50 to 100, so a child at 40 keeps its -10 and lands at 90. The cached rect needs no reset
    // here, since the parent's stamp reveals the change.
    Vector2 kept = Vector2{localPosition.x, localPosition.y} - ReferencePoint(parentBefore);
    Vector2 p = ReferencePoint(parentAfter) + kept;
    localPosition.x = p.x;
    localPosition.y = p.y;
    RelayChildren(RectIn(parentBefore), RectIn(parentAfter));
}

void RectTransform::RelayChildren(const Rect& before, const Rect& after) {
    // Also ends the recursion: a child whose anchors coincide keeps its size, so its own subtree
    // is not visited.
    if (before == after) return;
    for (int i = 0; i < childCount(); ++i)
        if (As(GetChild(i))) static_cast<RectTransform*>(GetChild(i))->ParentRectChanged(before, after);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Edit([&](Layout& l) { l.anchorMin = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Edit([&](Layout& l) { l.anchorMax = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Edit([&](Layout& l) {
        l.anchorMin = min;
        l.anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    Edit([&](Layout& l) { l.pivot = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Edit([&](Layout& l) { l.sizeDelta = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Edit([&](Layout& l) { l.anchoredPosition = v; });
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // With pivot 0.5, offsets -50 and 50 and a new minimum of -30, the size delta becomes 80 and
    // the anchored position -30 + 40 = 10, which leaves the maximum at 50.
    const Vector2 max = offsetMax();
    Edit([&](Layout& l) {
        l.sizeDelta = max - v;
        l.anchoredPosition = v + Mul(pivot_, l.sizeDelta);
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    Edit([&](Layout& l) {
        l.sizeDelta = v - min;
        l.anchoredPosition = min + Mul(pivot_, l.sizeDelta);
    });
}

void RectTransform::SetSize(Vector2 size) {
    // The part of the size that the anchors already supply: for anchors 0 and 1 in a parent 400
    // wide, a size of 300 needs a delta of -100.
    const Vector2 stretch = Mul(anchorMax_ - anchorMin_, ParentRect().size());
    Edit([&](Layout& l) { l.sizeDelta = size - stretch; });
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    Affine m = LocalToWorld();
    for (auto& c : corners) c = m.Apply(c);
}

}  // namespace engine
