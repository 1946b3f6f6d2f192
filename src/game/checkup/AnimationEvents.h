#pragma once
#include <string>

#include "engine/core/Behaviour.h"

class Instrument;

// Sits on an animated tool graphic, whose clips call these at their frames, and passes
// each on to the tool that owns the logic: the Instrument on the parent object, or a
// by-name message to it. The thermometer's digital display runs here too.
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
