#pragma once
// The salon's tools played by pointer events, as a player's finger does them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SalonWorld.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture2D.h"
#include "game/salon/ApplyStencil.h"
#include "game/salon/Cotton_RemoveTattoo.h"
#include "game/salon/TattooMachine.h"

namespace salontest {

struct SalonTools : SalonWorld {
    using SalonWorld::SalonWorld;

    static engine::Vector2 ScreenOfWorld(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vector2 Paper() const { return ScreenPointOf(salon().animStencilPaper->gameObject()); }
    engine::Vector2 Corner() const { return ScreenOfWorld(salon().TutorialPositions[1]->position()); }
    TattooMachine& machine() const { return *salon().tattooMachine; }
    // Screen point of stencil pixel (x, y).
    // Picks the machine up and lets it settle under the finger; the needle's offset from
    // the finger, which the drag keeps from then on. The finger must first move past the
    // event system's drag threshold.
    engine::Vector2 GrabMachine() {
        const engine::Vector2 grab = ScreenPointOf(machine().gameObject());
        const engine::Vector2 finger = grab + engine::Vector2{-60, 60};
        Press(grab);
        DragTo(finger, 0.15f);
        Advance(0.5f);
        const TattooMachine& m = machine();
        return ScreenOfWorld(m.transform().TransformPoint(m.TestPointNeedle_StartPosition)) - finger;
    }
    engine::Vector2 StencilPixelOnScreen(int x, int y) const {
        return ScreenOfWorld(salon().stencil->transform().TransformPoint({x - 127.5f, y - 127.5f, 0}));
    }

    // Presses the paper once (phase 1 becomes 2), then rubs it until the stencil is on.
    bool Rub() {
        Tap(Paper());
        const engine::Vector2 at = Paper();
        Press(at);
        for (int k = 0; k < 12 && salon().phase() != SalonPhase::Applied; ++k) {
            DragTo(at + engine::Vector2{70, 30}, 0.15f);
            DragTo(at + engine::Vector2{-70, -30}, 0.15f);
        }
        Release();
        return salon().phase() == SalonPhase::Applied;
    }

    // A press starts the peel; a drag from the corner up and to the left lifts the paper.
    bool Peel() {
        Tap(Paper());
        const engine::Vector2 corner = Corner();
        Press(corner + engine::Vector2{-5, 5});
        DragTo(corner + engine::Vector2{-30, 30}, 0.1f);
        DragTo(corner + engine::Vector2{-160, 160}, 0.6f);
        for (int k = 0; k < 60 && salon().phase() == SalonPhase::Peeling; ++k) DragTo(corner + engine::Vector2{-170.f - k, 170.f + k}, 1.f / 60);
        Release();
        return salon().phase() == SalonPhase::PeeledOff;
    }

    // Grabs the machine and moves the needle over the stencil's own pixels, row band by
    // row band, until the first pass ends.
    bool Trace(float secondsPerBand = 0.5f) {
        if (!AdvanceUntil([&] { return salon().phase() == SalonPhase::FirstPass; }, 3)) return false;
        const engine::Texture2D& stencil = *salon().stencil->texture;
        for (int pass = 0; pass < 3 && salon().phase() == SalonPhase::FirstPass && machine().bEnableDrag; ++pass) {
            const engine::Vector2 offset = GrabMachine();
            bool right = true;
            for (int y = 12 + pass * 8; y < 256 && machine().bEnableDrag; y += 24) {
                int lo = 256, hi = -1;
                for (int row = std::max(0, y - 12); row < std::min(256, y + 12); ++row)
                    for (int x = 0; x < 256; ++x)
                        if (stencil.GetRawTextureData()[(row * 256 + x) * 4 + 3] > 26) lo = std::min(lo, x), hi = std::max(hi, x);
                if (hi < 0) continue;
                const int from = right ? lo : hi, to = right ? hi : lo;
                DragTo(StencilPixelOnScreen(from, y) - offset, 0.25f);
                Advance(0.3f);  // the machine catches up with the finger
                DragTo(StencilPixelOnScreen(to, y) - offset, secondsPerBand);
                Advance(0.3f);
                right = !right;
            }
            Release();
            Advance(0.3f);
        }
        // Touching up the light spots that are left, as a player does.
        for (int k = 0; k < 60 && salon().phase() == SalonPhase::FirstPass && machine().bEnableDrag; ++k) {
            int spot = -1;
            for (size_t i = 0; i < machine().textureProgress.size() && spot < 0; ++i)
                if (machine().textureProgress[i][0] && !machine().textureProgress[i][1]) spot = static_cast<int>(i);
            if (spot < 0) break;
            const int sx = spot % 256, sy = spot / 256;
            const engine::Vector2 offset = GrabMachine();
            DragTo(StencilPixelOnScreen(std::max(0, sx - 16), sy) - offset, 0.3f);
            Advance(0.3f);
            DragTo(StencilPixelOnScreen(std::min(255, sx + 16), sy) - offset, 0.3f);
            Advance(0.25f);
            Release();
        }
        return AdvanceUntil([&] { return salon().ButtonsHolderAnim2->gameObject().activeSelf(); }, 1);
    }

    engine::SceneObject& BloodCotton() const { return *Find("Canvas/Menus/BottomButtonsHolder/ButtonBloodCotton/Tool"); }

    // Takes the blood cotton from its button onto the tattoo and waits for the colouring.
    bool Wipe() {
        if (!AdvanceUntil([&] { return Find("Canvas/Menus/BottomButtonsHolder/ButtonBloodCotton/Tool") != nullptr; }, 1))
            return false;
        Advance(0.8f);  // the bar slides in and the tool finds the controller
        Press(ScreenPointOf(BloodCotton()));
        DragTo(ScreenOfWorld(salon().stencil->transform().position()), 0.5f);
        Advance(0.5f);
        Release();
        return AdvanceUntil([&] { return salon().phase() == SalonPhase::Colouring; }, 5);
    }

    engine::SceneObject& ToolObject(const char* button) const {
        return *Find(std::string("Canvas/Menus/BottomButtonsHolder/") + button + "/Tool");
    }
    Cotton_RemoveTattoo& Tool(const char* button) const { return *ToolObject(button).GetComponent<Cotton_RemoveTattoo>(); }
    engine::Vector2 Tattoo() const { return ScreenOfWorld(salon().stencil->transform().position()); }
    // Picks the tool up and holds it over `to`, moving a little every frame.
    void DragToolTo(const char* button, engine::Vector2 to, float hold) { DragToolTo(Tool(button), to, hold); }
    void DragToolTo(Cotton_RemoveTattoo& tool, engine::Vector2 to, float hold) {
        Press(ScreenPointOf(tool.gameObject()));
        DragTo(to, 0.4f);
        for (float t = 0; t < hold; t += 2.f / 60) {
            DragTo(to + engine::Vector2{6, 0}, 1.f / 60);
            DragTo(to, 1.f / 60);
        }
    }
    // Keeps a held tool moving on the tattoo until `done`.
    bool RubUntil(const std::function<bool()>& done, float maxSeconds) {
        return AdvanceUntil(
            [&] {
                DragTo(Tattoo() + engine::Vector2{6, 0}, 1.f / 60);
                DragTo(Tattoo(), 1.f / 60);
                return done();
            },
            maxSeconds);
    }

    // Drags the machine's needle over every design pixel.
    void Colour(float secondsPerBand = 0.4f) {
        const engine::Vector2 offset = GrabMachine();
        for (int y = 16; y < 256; y += 20) {
            DragTo(StencilPixelOnScreen(8, y) - offset, 0.2f);
            DragTo(StencilPixelOnScreen(248, y) - offset, secondsPerBand);
        }
        Release();
    }
};

}  // namespace salontest
