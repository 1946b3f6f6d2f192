#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace engine {
class CanvasGroup;
}

// Swallows every touch of the scene while its "BlockAll" layer blocks, so that nothing
// can be pressed in the middle of a phase change or a transition.
class BlockClicks : public engine::Behaviour {
public:
    static inline engine::Ref<BlockClicks> Instance;

    engine::Ref<engine::CanvasGroup> BlockAll;

    BlockClicks();
    void Awake() override;

    // The entries every caller uses, each doing nothing in a scene without a blocker: at
    // once; released after `seconds`; blocked now and released after `seconds`.
    static void Block(bool block);
    static void ReleaseAfter(float seconds);
    static void BlockFor(float seconds);

    // At once; a pending delayed change still happens.
    void SetBlockAll(bool block);
    // After `time` seconds; cancels any earlier delayed change.
    void SetBlockAllDelay(float time, bool block);

private:
    void FindBlockAll();
    engine::Routine WSetBlockAll(float time, bool block);

    static void ResetRunState() { Instance.Reset(); }
    static inline const engine::RunState runState{&ResetRunState};
};
