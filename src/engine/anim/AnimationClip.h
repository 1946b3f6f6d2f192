#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// A timeline: keyframed tracks on objects below the animator, and events. Clips are
// shared assets, built in code next to the scene that uses them:
//
//   auto open = AnimationClip::Create("Open", 0.5f);
//   open->Scale("Body", {{0, {0.8f, 0.8f, 1}}, {0.5f, {1, 1, 1}}})
//        .GroupAlpha("", {{0, 0.f}, {0.3f, 1.f}})
//        .Event(0.5f, "MenuOpened");
class AnimationClip {
public:
    template <class T>
    using Keys = std::initializer_list<std::pair<float, T>>;  // (seconds, value)

    AnimationClip(std::string name, float length);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length);

    std::string name;
    float length = 0;  // seconds
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order

    AnimationClip& Position(std::string path, Keys<Vector3> keys, Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Scale(std::string path, Keys<Vector3> keys, Interpolation interpolation = Interpolation::Linear);
    // Degrees about the viewing axis; keys are not wrapped, so 0 → 360 is a whole turn.
    AnimationClip& RotationZ(std::string path, Keys<float> keys, Interpolation interpolation = Interpolation::Linear);
    AnimationClip& Active(std::string path, Keys<bool> keys);
    AnimationClip& AnchoredPosition(std::string path, Keys<Vector2> keys,
                                    Interpolation interpolation = Interpolation::Linear);
    AnimationClip& GraphicColor(std::string path, Keys<Color> keys, Interpolation interpolation = Interpolation::Linear);
    AnimationClip& GroupAlpha(std::string path, Keys<float> keys, Interpolation interpolation = Interpolation::Linear);
    // Sends `function` (with `arg`) to the animator's object when the clip's time passes `time`.
    AnimationClip& Event(float time, std::string function, MessageArg arg = {});

    AnimationTrack& AddTrack(std::string path, AnimatedProperty property, Interpolation interpolation);
};

}  // namespace engine
