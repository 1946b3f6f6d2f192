#pragma once
#include <array>
#include <string>
#include <vector>

namespace engine {

// The property a track drives on the object at its path.
enum class AnimatedProperty {
    LocalPosition,     // Transform::localPosition (x, y, z): world units, canvas units under a canvas
    LocalScale,        // Transform::localScale (x, y, z)
    LocalRotationZ,    // the local rotation about the viewing axis, degrees
    Active,            // the object's active flag (value > 0.5); always stepped
    AnchoredPosition,  // RectTransform::anchoredPosition (x, y), canvas units
    GraphicColor,      // the colour of the object's Graphic (r, g, b, a)
    CanvasGroupAlpha,  // the alpha of the object's CanvasGroup
};

enum class Interpolation { Linear, Step };

// A track's value: as many of the four floats as its property has.
using AnimationValue = std::array<float, 4>;

struct AnimationKey {
    float time = 0;  // seconds from the start of the clip
    AnimationValue value{};
};

// The keyframes of one property of one object below the animator.
class AnimationTrack {
public:
    std::string path;  // from the animator's object, "Panel/Icon"; "" is that object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<AnimationKey> keys;  // in time order

    // Inserts a key in time order; a key at the same time as an existing one comes after it.
    void AddKey(float time, const AnimationValue& value);
    // The value at `time` seconds: the first key's before it, the last key's after it.
    AnimationValue Evaluate(float time) const;
};

}  // namespace engine
