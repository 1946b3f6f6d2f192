#pragma once
#include "engine/core/Behaviour.h"
#include "game/salon/SalonEvent.h"
#include "game/salon/SalonPhase.h"

// What the salon's tools see of its controller: the phase to read and the one place to
// report what they did. Tools hold it, never the controller's own class, so that the
// controller can build on the tools without the tools building on it.
class SalonController : public engine::Behaviour {
public:
    virtual SalonPhase phase() const = 0;
    virtual void Report(SalonEvent event) = 0;
};
