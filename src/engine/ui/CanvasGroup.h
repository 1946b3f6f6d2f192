#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Drawable.h"

namespace engine {

class Transform;

// Fades, blocks or disables everything below its object. A disabled group has no effect.
class CanvasGroup : public Behaviour, public IAlphaGroup {
public:
    float alpha = 1;             // multiplies the alpha of every graphic below
    bool blocksRaycasts = true;  // while off, nothing below is hit by the pointer
    bool interactable = true;    // while off, buttons below do not react

    float GroupAlpha() const override { return isActiveAndEnabled() ? alpha : 1.f; }

    // Whether every enabled group from `t` upwards lets buttons react.
    static bool AllowsInteraction(const Transform& t);

    // The groups from one object upwards, remembered until the engine's structure
    // version moves: the same answer as AllowsInteraction for what asks every frame.
    class Chain {
    public:
        bool AllowsInteraction(const Transform& t);

    private:
        std::vector<Ref<CanvasGroup>> groups_;
        uint64_t version_ = 0;
    };
};

}  // namespace engine
