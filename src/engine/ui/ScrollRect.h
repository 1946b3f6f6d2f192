#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A horizontal strip that the finger scrolls: it takes the drags that nothing below the
// pointer handles and moves its content with the finger, never past the content's ends.
// Let go while moving, the content coasts and slows down.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // unset: this object's rect
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the coasting speed kept after one second

    // 0 with the content's left end at the view's left edge, 1 with its right end at the
    // view's right edge; 0 when the content is not wider than the view. Set: clamped to 0..1.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // Coasting speed in view units per second.
    float velocity() const { return velocity_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Span {
        float contentMin = 0, contentMax = 0, viewMin = 0, viewMax = 0;  // in the view's space
        float hidden() const { return (contentMax - contentMin) - (viewMax - viewMin); }
    };
    RectTransform* view() const;
    bool Measure(Span& span) const;
    // Moves the content so its left end is at `contentMin` (view space), within the ends;
    // false when the ends held it back.
    bool MoveContentTo(float contentMin);
    bool LocalCursor(const PointerEventData& eventData, float& x) const;

    bool bDragging_ = false;
    float cursorStart_ = 0;
    float contentStart_ = 0;
    float previousMin_ = 0;
    float velocity_ = 0;
};

}  // namespace engine
