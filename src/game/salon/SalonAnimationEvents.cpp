/*
 * Passes animation events on from the animated child to the tool on its parent object. The
 * constructor registers each handler under the name by which it is called. Most of the handlers
 * need a parent and do nothing without one, while the fading of the blood goes straight to the
 * tattoo machine.
 */
#include "game/salon/SalonAnimationEvents.h"

#include "engine/core/SceneObject.h"
#include "game/salon/Cotton_RemoveTattoo.h"
#include "game/salon/TattooMachine.h"

using namespace engine;

SalonAnimationEvents::SalonAnimationEvents() {
    Answer("AnimDropFromBottleEnd", &SalonAnimationEvents::AnimDropFromBottleEnd);
    Answer("AnimCottonEnd", &SalonAnimationEvents::AnimCottonEnd);
    Answer("AnimRemoveBloodStart", &SalonAnimationEvents::AnimRemoveBloodStart);
    Answer("AnimRemoveBloodEnd", &SalonAnimationEvents::AnimRemoveBloodEnd);
}

SceneObject* SalonAnimationEvents::Parent() const {
    Transform* parent = transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void SalonAnimationEvents::AnimDropFromBottleEnd() {
    if (SceneObject* parent = Parent()) SendMessage(*parent, "AnimCottonBottleEnd");
}

void SalonAnimationEvents::AnimCottonEnd() {
    // The rubbing tools end with exam 4, the blood cotton's wipe with exam 0.
    if (SceneObject* parent = Parent()) SendMessage(*parent, "AnimExamEnd", 4);
}

void SalonAnimationEvents::AnimRemoveBloodStart() {
    if (tattooMachine) tattooMachine->HideBlood();
}

void SalonAnimationEvents::AnimRemoveBloodEnd() {
    if (SceneObject* parent = Parent())
        if (auto* tool = parent->GetComponent<Cotton_RemoveTattoo>()) tool->AnimExamEnd(0);
}
