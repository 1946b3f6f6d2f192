#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TattooMachine;

// Sits on the animated graphic of a salon tool (the child "Anim" of a cotton tool), whose
// clips call these at their frames, and passes each on to the tool that owns the logic:
// the parent object, which the animation cannot reach by itself.
class SalonAnimationEvents : public engine::Behaviour {
public:
    engine::Ref<TattooMachine> tattooMachine;  // whose blood the blood cotton wipes

    SalonAnimationEvents();

    // The fluid cotton has soaked in its bottle.
    void AnimDropFromBottleEnd();
    // A rubbing tool's closing animation is over.
    void AnimCottonEnd();
    // The blood cotton touches the blood: the drops fade.
    void AnimRemoveBloodStart();
    // The blood cotton's wipe is over.
    void AnimRemoveBloodEnd();

private:
    engine::SceneObject* Parent() const;
};
