#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/salon/ScaleRotPosOftset.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

// Where the salon's parts lie for the chosen customer and body place: which skin shows
// and its tint, and how the stencil lies on the place and for each design. The builder
// fills the per-place tables; the location index is worked out here once per visit.
class SalonLayout {
public:
    // Per location index (0..7).
    std::vector<engine::Ref<engine::SceneObject>> tattooLocationBG;
    std::vector<engine::Vector2> tattooStencilPostitons;
    std::vector<engine::Vector3> tattooStencilScale;  // entry 0 is the reference of the design placement
    std::vector<float> tattooStencilRotations;        // degrees; entry 0 is the reference
    std::vector<engine::Color> modelColor;            // skin tint per customer
    std::vector<ScaleRotPosOftset> StencilSRP;        // one row per design, in menu order

    SalonLayout();

    // The location index for a customer and body place (1..4); `current` for any other place.
    static int LocationIndexFor(int model, int location, int current);
    int locationIndex() const { return locationIndex_; }

    // Shows the skin of the run's customer and place and lays the stencil paper, its
    // holder and the removal fluid out on it.
    void SetUp(engine::Transform* paper, engine::RectTransform* holder, engine::Transform* fluid);
    // Turns, scales and moves the stencil for design `stencilIndex` at place `location`.
    void PlaceStencil(int stencilIndex, int location, engine::RectTransform& stencil) const;

private:
    int locationIndex_ = 0;
};
