/*
 * Turns the frame events of animation clips into calls on the object that owns the logic. The
 * constructor ties each event name to a method, and most of those methods look one level up for an
 * Instrument or send the parent a message. The exam ends all arrive there as a number from 1 to 5.
 * The thermometer's flickering reading, the sparkle burst and the hiding of the cardiograph act on
 * this object or its children instead.
 */
#include "game/checkup/AnimationEvents.h"

#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/checkup/Instrument.h"

using namespace engine;

// Each name must equal the string a clip passes to Event; renaming one side alone cuts the link.
AnimationEvents::AnimationEvents() {
    Answer("AnimBloodPressureFingerPress", &AnimationEvents::AnimBloodPressureFingerPress);
    Answer("AnimBloodPressureEnd", &AnimationEvents::AnimBloodPressureEnd);
    Answer("AnimStethoscopeEnd", &AnimationEvents::AnimStethoscopeEnd);
    Answer("AnimThermometerIndicatorOn", &AnimationEvents::AnimThermometerIndicatorOn);
    Answer("AnimThermometerEnd", &AnimationEvents::AnimThermometerEnd);
    Answer("AnimDropFromBottleEnd", &AnimationEvents::AnimDropFromBottleEnd);
    Answer("AnimCottonEnd", &AnimationEvents::AnimCottonEnd);
    Answer("AnimInjectionEnd", &AnimationEvents::AnimInjectionEnd);
    Answer("AnimCardiograph", &AnimationEvents::AnimCardiograph);
    Answer("StartParticles", &AnimationEvents::StartParticles);
}

SceneObject* AnimationEvents::Parent() const {
    Transform* parent = transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

Instrument* AnimationEvents::ParentInstrument() const {
    SceneObject* parent = Parent();
    return parent ? parent->GetComponent<Instrument>() : nullptr;
}

// With no parent, or a parent without an Instrument, the event is dropped silently.
void AnimationEvents::EndExam(int exam) {
    if (Instrument* instrument = ParentInstrument()) instrument->AnimExamEnd(exam);
}

void AnimationEvents::AnimBloodPressureFingerPress() {
    if (Instrument* instrument = ParentInstrument()) instrument->AnimFingerPressEnd();
}

void AnimationEvents::AnimBloodPressureEnd() { EndExam(1); }
void AnimationEvents::AnimStethoscopeEnd() { EndExam(2); }
void AnimationEvents::AnimThermometerEnd() { EndExam(3); }
void AnimationEvents::AnimInjectionEnd() { EndExam(5); }

void AnimationEvents::AnimThermometerIndicatorOn() { StartRoutine("ThermometerIndicator", ThermometerIndicator()); }

void AnimationEvents::AnimDropFromBottleEnd() {
    if (SceneObject* parent = Parent()) SendMessage(*parent, "AnimCottonBottleEnd");
}

// The same exam end as EndExam, with number 4, but sent by name, so the parent needs no Instrument
// component at compile time.
void AnimationEvents::AnimCottonEnd() {
    if (SceneObject* parent = Parent()) SendMessage(*parent, "AnimExamEnd", 4);
}

void AnimationEvents::AnimCardiograph() { gameObject().SetActive(false); }

void AnimationEvents::StartParticles() {
    if (ParticleSystem* particles = gameObject().GetComponentInChildren<ParticleSystem>()) particles->Play();
}

// The width of 4 counts the point and the decimal, so 5 gives "05.0".
std::string AnimationEvents::FormatReading(float degrees) {
    char text[16];
    std::snprintf(text, sizeof text, "%04.1f", static_cast<double>(degrees));
    return text;
}

Routine AnimationEvents::ThermometerIndicator() {
    Transform* display = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    Transform* reading = display && display->childCount() > 0 ? display->GetChild(0) : nullptr;
    Ref<Text> label = reading ? reading->gameObject().GetComponent<Text>() : nullptr;
    int counter = 0;
    co_await WaitSeconds{0.1f};
    for (; counter < 10; ++counter) {
        if (label) label->text = FormatReading(37 + Random::Range(-1.3f, 1.3f));
        co_await WaitSeconds{0.1f};
    }
    if (label) label->text = FormatReading(36.4f + Random::Range(0.1f, 0.4f));
}
