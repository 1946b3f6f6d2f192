#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TattooMachine;

// Sits on a tool's animated child and relays the animation's events to the tool that owns
// the logic (the child's parent), which the animation cannot reach by itself.
class AnimationEvents : public engine::Behaviour {
public:
    engine::Ref<TattooMachine> tattooMachine;  // whose blood the blood cotton wipes

    AnimationEvents();

    // The pad has soaked up the fluid from the bottle.
    void AnimDropFromBottleEnd();
    // The pad's closing animation is over.
    void AnimCottonEnd();
    // The blood cotton touches the blood: the drops fade.
    void AnimRemoveBloodStart();
    // The blood cotton's wipe is over.
    void AnimRemoveBloodEnd();
};
