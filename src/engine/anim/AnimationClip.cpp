/*
 * Builds animation clips in code. The property methods each add one track through AddTrack, pack
 * their typed keys into the four floats a key holds, and return the clip so that calls can be
 * chained. Tracks keep the order in which they were added, while events are kept sorted by time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name_, float length_) : name(std::move(name_)), length(length_) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length) {
    return std::make_shared<AnimationClip>(std::move(name), length);
}

// Does not look for an existing track, so two calls for the same path and property give two
// tracks, and the animator writes the later one last. The returned reference holds only until the
// next track is added, since the vector may then move its contents.
AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property, Interpolation interpolation) {
    AnimationTrack& track = tracks.emplace_back();
    track.path = std::move(path);
    track.property = property;
    // An on/off flag has no values in between, so the requested interpolation is ignored for it.
    track.interpolation = property == AnimatedProperty::Active ? Interpolation::Step : interpolation;
    return track;
}

AnimationClip& AnimationClip::Position(std::string path, Keys<Vector3> keys, Interpolation interpolation) {
    AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::LocalPosition, interpolation);
    for (auto& [t, v] : keys) track.AddKey(t, {v.x, v.y, v.z, 0});
    return *this;
}

AnimationClip& AnimationClip::Scale(std::string path, Keys<Vector3> keys, Interpolation interpolation) {
    AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::LocalScale, interpolation);
    for (auto& [t, v] : keys) track.AddKey(t, {v.x, v.y, v.z, 0});
    return *this;
}

AnimationClip& AnimationClip::RotationZ(std::string path, Keys<float> keys, Interpolation interpolation) {
    AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::LocalRotationZ, interpolation);
    for (auto& [t, v] : keys) track.AddKey(t, {v, 0, 0, 0});
    return *this;
}

AnimationClip& AnimationClip::Active(std::string path, Keys<bool> keys) {
    AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::Active, Interpolation::Step);
    // Stored as 1 or 0, which the animator reads back by comparing with 0.5.
    for (auto& [t, v] : keys) track.AddKey(t, {v ? 1.f : 0.f, 0, 0, 0});
    return *this;
}

AnimationClip& AnimationClip::AnchoredPosition(std::string path, Keys<Vector2> keys, Interpolation interpolation) {
    AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::AnchoredPosition, interpolation);
    for (auto& [t, v] : keys) track.AddKey(t, {v.x, v.y, 0, 0});
    return *this;
}

AnimationClip& AnimationClip::GraphicColor(std::string path, Keys<Color> keys, Interpolation interpolation) {
    AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::GraphicColor, interpolation);
    for (auto& [t, c] : keys) track.AddKey(t, {c.r, c.g, c.b, c.a});
    return *this;
}

AnimationClip& AnimationClip::GroupAlpha(std::string path, Keys<float> keys, Interpolation interpolation) {
    AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::CanvasGroupAlpha, interpolation);
    for (auto& [t, v] : keys) track.AddKey(t, {v, 0, 0, 0});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function, MessageArg arg) {
    // Finds the first event later than the new one, so events at the same time stay in the order
    // they were added, and are sent in that order.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(function), std::move(arg)});
    return *this;
}

}  // namespace engine
