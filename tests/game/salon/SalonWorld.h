#pragma once
// The salon scene loaded for a customer and body place, with what its tests reach for.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/GameWorld.h"
#include "game/kit/SceneKit.h"
#include "game/salon/TattooRemoval.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"
#include "game/widgets/ProgressBar.h"

namespace salontest {

inline constexpr const char* kDesignStrip = "Canvas/Menus/TattooButtonsHolder";
inline constexpr const char* kDesignButtons = "Canvas/Menus/TattooButtonsHolder/ScrollView/Content";
inline constexpr const char* kInkButtons = "Canvas/Menus/InkButtonsHolder/ScrollView/Content";

struct SalonWorld : gametest::GameWorld {
    explicit SalonWorld(int model = 0, int location = 1, Options options = gametest::FreshOptions()) : GameWorld(std::move(options)) {
        GameData::selectedModel = model;
        GameData::selectedLocation = location;
        // The screens the salon leads to, where the game does not have them yet: a
        // transition refuses a scene that is not registered.
        for (const char* next : {"Select Place", "TattooPicture"})
            if (!engine::SceneRegistry::Find(next)) engine::SceneRegistry::Add(next, [] { kit::MainCamera(); });
        LoadScene("TattooSalon");
        Advance(1.6f);  // the cover opens and input comes back
    }

    TattooSalonGameplay& salon() const { return *engine::World::FindObjectOfType<TattooSalonGameplay>(); }
    std::string DesignPath(int k) const { return std::string(kDesignButtons) + "/Design" + std::to_string(k); }

    // Drags the strip until design k's button is clear of the arrows, then presses it.
    void PressDesign(int k) {
        for (int tries = 0; tries < 20; ++tries) {
            engine::SceneObject* button = Find(DesignPath(k));
            if (!button) break;
            const engine::Vector2 at = ScreenPointOf(*button);
            if (at.x > 160 && at.x < 560) break;
            const float by = at.x >= 560 ? -260.f : 260.f;
            Press({360, at.y});
            DragTo({360 + by, at.y}, 0.6f);
            Advance(0.2f);  // held still: no coasting once let go
            Release();
            Advance(0.5f);
        }
        TapObject(DesignPath(k));
    }

    // Presses design k and waits until its stencil is shown for the press (phase 1).
    bool ChooseDesign(int k) {
        PressDesign(k);
        return AdvanceUntil([&] { return salon().phase() == SalonPhase::StencilShown; }, 4);
    }

    // The tools' part of a tattoo, as they report it to the controller, up to colouring.
    bool ColourFromStencil(int k) {
        if (!ChooseDesign(k)) return false;
        TattooSalonGameplay& s = salon();
        s.StencilApplied();
        s.StencilPelledOff();
        if (!AdvanceUntil([&] { return s.phase() == SalonPhase::FirstPass; }, 3)) return false;
        s.EraseBloodPhase();
        s.StencilFirstPassDone();
        if (!AdvanceUntil([&] { return s.phase() == SalonPhase::Colouring; }, 3)) return false;
        Frames(2);  // the ink strip, shown in that frame, starts in the next
        return true;
    }

    bool StencilShown() const {
        TattooSalonGameplay& s = salon();
        return s.stencilHolder && s.stencilHolder->gameObject().activeInHierarchy() && s.stencilHolder->alpha == 1 &&
               s.stencil->texture && s.stencil->texture == s.images.stencil();
    }
};

}  // namespace salontest
