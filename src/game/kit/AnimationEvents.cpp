/*
 * Passes animation events from a tool's animated child up to its parent. Most go as messages by
 * name; the blood cotton's end calls its component directly, and hiding the blood goes to the
 * linked tattooMachine.
 */
#include "game/kit/AnimationEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/salon/Cotton_RemoveTattoo.h"
#include "game/salon/TattooMachine.h"

using namespace engine;

namespace {

// Null for an object at the top of the hierarchy; the callers then drop the event.
SceneObject* ParentOf(const Behaviour& b) {
    Transform* parent = b.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

AnimationEvents::AnimationEvents() {
    Answer("AnimDropFromBottleEnd", &AnimationEvents::AnimDropFromBottleEnd);
    Answer("AnimCottonEnd", &AnimationEvents::AnimCottonEnd);
    Answer("AnimRemoveBloodStart", &AnimationEvents::AnimRemoveBloodStart);
    Answer("AnimRemoveBloodEnd", &AnimationEvents::AnimRemoveBloodEnd);
}

void AnimationEvents::AnimDropFromBottleEnd() {
    if (SceneObject* parent = ParentOf(*this)) SendMessage(*parent, "AnimCottonBottleEnd");
}

void AnimationEvents::AnimCottonEnd() {
    if (SceneObject* parent = ParentOf(*this)) SendMessage(*parent, "AnimExamEnd", 4);
}

void AnimationEvents::AnimRemoveBloodStart() {
    if (tattooMachine) tattooMachine->HideBlood();
}

// Does nothing unless the parent itself carries a Cotton_RemoveTattoo.
void AnimationEvents::AnimRemoveBloodEnd() {
    if (SceneObject* parent = ParentOf(*this))
        if (auto* tool = parent->GetComponent<Cotton_RemoveTattoo>()) tool->AnimExamEnd(0);
}
