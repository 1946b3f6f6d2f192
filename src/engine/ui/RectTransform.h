#pragma once
#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

// The transform of an interface element: a rectangle laid out in its parent's rect.
// Units are canvas units (one reference pixel). The anchors are fractions of the parent
// rect; `anchoredPosition` is where the pivot sits relative to the anchors' reference
// point (the anchors' points blended by the pivot); `sizeDelta` is how much bigger the
// rect is than the distance between the anchors.
//
// localPosition stays the stored truth, so code that moves an element through its
// Transform (SetPosition, localPosition) keeps every layout value in step:
// anchoredPosition and the offsets are read back from it. The layout setters write
// localPosition x and y (z is left alone), and a change of this rect re-lays the rect
// children so that they keep their anchored positions. A new element starts at
// anchoredPosition (0, 0); reparenting keeps the world position, or with
// worldPositionStays false the anchored position. Under a parent that is not a
// RectTransform the parent rect is empty at the origin: anchoredPosition is
// localPosition.
class RectTransform : public Transform {
public:
    explicit RectTransform(SceneObject& owner) : Transform(owner, Kind()) {}
    static const void* Kind();
    // `t` when it is an interface rect, else nullptr; no cast.
    static const RectTransform* As(const Transform* t);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    // Lower-left corner relative to the lower-left anchor; upper-right corner relative
    // to the upper-right anchor.
    Vector2 offsetMin() const { return anchoredPosition() - Vector2{pivot_.x * sizeDelta_.x, pivot_.y * sizeDelta_.y}; }
    Vector2 offsetMax() const { return offsetMin() + sizeDelta_; }

    // Anchors and pivot keep the anchored position and the size delta.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Each keeps the opposite corner where it is.
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the rect's size in canvas units whatever the anchors (sizeDelta absorbs it).
    void SetSize(Vector2 size);

    // The rect in this transform's own space: the pivot is the origin. Cached: it changes
    // through this rect's setters or its parent rect, which a stamp passes down.
    Rect rect() const {
        rectStamp();
        return rect_;
    }
    // Moves whenever rect() may have changed; never 0.
    uint64_t rectStamp() const {
        uint32_t scope = 0;
        if (InReadScope(scope) && checkedScope_ == scope) return rectStamp_;  // checked in this scope
        return CheckRect(scope);
    }
    uint64_t layoutStamp() const override { return rectStamp(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    void GetLocalCorners(Vector3 (&corners)[4]) const;

protected:
    void OnParentChanged(Transform* oldParent, bool worldPositionStays) override;

private:
    struct Layout {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };

    uint64_t CheckRect(uint32_t scope) const;
    static Rect RectOf(const Transform* t);
    Rect ParentRect() const { return RectOf(parent()); }
    Rect RectIn(const Rect& parentRect) const;
    Vector2 ReferencePoint(const Rect& parentRect) const;
    // Applies a new layout: writes localPosition and re-lays the children if the rect changed.
    void Apply(const Layout& next);
    void ParentRectChanged(const Rect& before, const Rect& after);
    void RelayChildren(const Rect& before, const Rect& after);
    Layout current() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition()}; }
    // Every setter: the current layout, changed by `change`, applied.
    template <class Change>
    void Edit(const Change& change) {
        Layout l = current();
        change(l);
        Apply(l);
    }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};

    mutable Rect rect_;
    mutable uint64_t rectStamp_ = 0;  // 0: to be made again
    mutable uint64_t seenParentRectStamp_ = 0;
    mutable uint32_t checkedScope_ = 0;
};

}  // namespace engine
