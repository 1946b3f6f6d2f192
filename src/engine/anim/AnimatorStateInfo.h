#pragma once
#include <string_view>

namespace engine {

// What an animator is playing, as GetCurrentAnimatorStateInfo reports it.
struct AnimatorStateInfo {
    std::string_view name;     // the state's name; valid while its controller lives
    float normalizedTime = 0;  // 1 is one pass of the clip; a looping state counts its loops
    float length = 0;          // the clip's length in seconds
    float speed = 1;           // the state's own speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
