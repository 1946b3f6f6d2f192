#pragma once
#include <string>

#include "engine/core/Behaviour.h"

class Instrument;

// Sits on an animated instrument graphic of the check-up, whose clips call these at their
// frames, and passes each on to the instrument that owns the logic (the parent object,
// which the animation cannot reach by itself), directly or by a by-name message. The
// thermometer's digital display runs here too. The salon's tools have their own relay.
class AnimationEvents : public engine::Behaviour {
public:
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

    // The display's format: at least two integer digits and one decimal ("36.6", "05.0").
    static std::string FormatReading(float degrees);

private:
    Instrument* ParentInstrument() const;
    engine::SceneObject* Parent() const;
    void EndExam(int exam);
    engine::Routine ThermometerIndicator();
};
