/*
 * Keeps a track's keys sorted as they are added and reads the value at a given time by binary
 * search; Evaluate relies on that order.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

namespace engine {

void AnimationTrack::AddKey(float time, const AnimationValue& value) {
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    keys.insert(at, AnimationKey{time, value});
}

AnimationValue AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    // The time is strictly between the first and last keys here, so both neighbours exist. With
    // keys of 10 at 1 s and 20 at 3 s, a time of 1.5 s gives t = 0.25 and a value of 12.5.
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    if (interpolation == Interpolation::Step || property == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.f;
    AnimationValue v;
    for (size_t i = 0; i < v.size(); ++i) v[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return v;
}

}  // namespace engine
