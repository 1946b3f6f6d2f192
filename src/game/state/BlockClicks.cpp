/*
 * Switches the layer's blocksRaycasts, at once or from a routine after a wait. The static entries
 * go through Instance, which the latest Awake sets; the layer is looked up by name again whenever
 * its reference is empty.
 */
#include "game/state/BlockClicks.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

BlockClicks::BlockClicks() { Answer("SetBlockAll", &BlockClicks::SetBlockAll); }

void BlockClicks::Awake() {
    Instance = this;
    FindBlockAll();
}

void BlockClicks::FindBlockAll() {
    if (SceneObject* layer = World::Find("BlockAll")) BlockAll = layer->GetComponent<CanvasGroup>();
}

void BlockClicks::Block(bool block) {
    if (Instance) Instance->SetBlockAll(block);
}

void BlockClicks::ReleaseAfter(float seconds) {
    if (Instance) Instance->SetBlockAllDelay(seconds, false);
}

void BlockClicks::BlockFor(float seconds) {
    Block(true);
    ReleaseAfter(seconds);
}

void BlockClicks::SetBlockAll(bool block) {
    if (!BlockAll) FindBlockAll();
    if (BlockAll) BlockAll->blocksRaycasts = block;
}

void BlockClicks::SetBlockAllDelay(float time, bool block) {
    // At most one delayed change stays pending: a release due in 1 s is dropped when one after 3 s
    // is asked for.
    StopAllRoutines();
    StartRoutine("WSetBlockAll", WSetBlockAll(time, block));
}

Routine BlockClicks::WSetBlockAll(float time, bool block) {
    if (!BlockAll) FindBlockAll();
    co_await WaitSeconds{time};
    if (BlockAll) BlockAll->blocksRaycasts = block;
}
