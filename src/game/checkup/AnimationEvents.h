#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Instrument;
class TattooMachine;

// Sits on an animated tool graphic, whose clips call these at their frames, and passes
// each on to the tool that owns the logic (the parent object, which the animation cannot
// reach by itself): the check-up's Instrument, the salon's cotton tools, or a by-name
// message to it. The thermometer's digital display runs here too.
class AnimationEvents : public engine::Behaviour {
public:
    engine::Ref<TattooMachine> tattooMachine;  // whose blood the blood cotton wipes

    AnimationEvents();

    void AnimBloodPressureFingerPress();
    void AnimBloodPressureEnd();
    void AnimStethoscopeEnd();
    void AnimThermometerIndicatorOn();
    void AnimThermometerEnd();
    void AnimDropFromBottleEnd();
    void AnimCottonEnd();
    void AnimInjectionEnd();
    void AnimCardiograph();
    void StartParticles();
    // The blood cotton touches the blood: the drops fade.
    void AnimRemoveBloodStart();
    // The blood cotton's wipe is over.
    void AnimRemoveBloodEnd();

    // The display's format: at least two integer digits and one decimal ("36.6", "05.0").
    static std::string FormatReading(float degrees);

private:
    Instrument* ParentInstrument() const;
    engine::SceneObject* Parent() const;
    void EndExam(int exam);
    engine::Routine ThermometerIndicator();
};
