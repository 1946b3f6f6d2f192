#pragma once
#include <string>

#include "engine/core/Message.h"

namespace engine {

// A by-name message a clip sends to its animator's own object when its time passes `time`.
struct AnimationEvent {
    float time = 0;  // seconds from the start of the clip
    std::string function;
    MessageArg arg;
};

}  // namespace engine
