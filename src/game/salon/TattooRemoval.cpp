/*
 * Takes the finished tattoo off in stages that other code sets going one after another. The first
 * button press locks painting and merges the stencil's details into the paint surface; ShowLaser
 * later swaps in a clearing brush and unlocks painting. While the laser is held, a repeating test
 * counts the red bytes of that same surface, and a low enough count puts the laser away and brings
 * out the next tools. bEraseTattoo_ goes true on the first press and is not set back, so a later
 * press loads the salon again.
 */
#include "game/salon/TattooRemoval.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/audio/SoundManager.h"
#include "game/salon/SalonController.h"
#include "game/salon/SalonImages.h"
#include "game/salon/TattooMachine.h"
#include "game/salon/ToolBar.h"
#include "game/state/BlockClicks.h"
#include "game/state/LevelTransition.h"
#include "paint/Tintoro.h"

using namespace engine;

namespace {

}  // namespace

// The string registered here is the one InvokeRepeating and CancelInvoke use below, so all of them
// have to change together.
TattooRemoval::TattooRemoval() { Answer("TestErasedTattoo", &TattooRemoval::TestErasedTattoo); }

bool TattooRemoval::ButtonEraseTattooClicked() {
    BlockClicks::Block(true);
    const bool begins = !bEraseTattoo_;
    if (begins) {
        StartRoutine("ShowEraseTattoo", ShowEraseTattoo());
        // Painting stays off until ShowLaser has put the eraser in place, so no ink can be added
        // to a surface that is being merged.
        if (paintEngine) paintEngine->drawEnabled = false;
        if (InkHolderAnim) {
            InkHolderAnim->SetBool("bShow", false);
            // The two-second delay leaves time for the holder's hiding animation before the object
            // goes.
            World::Destroy(InkHolderAnim->gameObject(), 2);
        }
        bEraseTattoo_ = true;
    } else {
        // Removal under way or done: the same place gets a fresh salon for a new tattoo.
        LevelTransition::LoadNext("TattooSalon");
    }
    SoundManager::Click();
    SoundManager::Stop(&SoundManager::Laser);
    SoundManager::Stop(&SoundManager::TattooMachine);
    // The local is returned because bEraseTattoo_ is already true by now on both paths.
    return begins;
}

void TattooRemoval::ShowEraseFace(int face) {
    if (!ButtonEraseTattoo) return;
    Transform& button = *ButtonEraseTattoo;
    // Face 1 turns child 0 off and child 1 on; the childCount test allows a button with fewer than
    // two children.
    for (int child = 0; child < 2 && child < button.childCount(); ++child)
        button.GetChild(child)->gameObject().SetActive(child == face);
}

Routine TattooRemoval::ShowEraseTattoo() {
    // Under the cover the design's black details go into the paint surface, so the
    // surface alone carries the whole tattoo the laser takes away.
    LevelTransition::CoverAndUncover();
    co_await WaitSeconds{1};

    if (tattooMachine) tattooMachine->gameObject().SetActive(false);
    // The stencil element is switched off because its picture becomes part of the paint surface;
    // left on, its details would stay visible where the laser has erased.
    if (stencil) {
        stencil->SetEnabled(false);
        if (paintEngine)
            SalonImages::SetPixelsRuvoFromTex(*paintEngine, SalonImages::CombineImages(paintEngine->tex, stencil->texture));
    }
    ShowEraseFace(1);
    if (ButtonEraseTattoo) ButtonEraseTattoo->gameObject().SetActive(false);
    co_await WaitSeconds{1};

    if (ButtonsHolderAnim2) salon::ShowTools(*ButtonsHolderAnim2, {1});
}

void TattooRemoval::ShowLaser(int tX, int tY) {
    if (ButtonsHolderAnim2) ButtonsHolderAnim2->SetBool("bShow", false);
    if (tattooMachine) {
        tattooMachine->transform().SetPosition(tattooMachine->startPosition);
        tattooMachine->gameObject().SetActive(true);
        tattooMachine->SetLaser();
    }
    SetEraser(tX, tY);
    // Painting opens last, once the brush has become the eraser.
    if (paintEngine) paintEngine->drawEnabled = true;
}

void TattooRemoval::SetEraser(int tX, int tY) {
    if (!paintEngine) return;
    Tintoro::Tintoro& paint = *paintEngine;
    paint.CreateAreaLockMask(tX, tY);
    paint.clearColor = {0, 0, 0, 0};
    paint.SetBitmapBrush(eraserBrush, Tintoro::BrushProperties::Clear, false, true, Color{0, 0, 0, 0}, false, true);
}

void TattooRemoval::StartErasedTest() {
    // Repeating first: a tattoo already erased ends the laser at once and stops it.
    InvokeRepeating("TestErasedTattoo", kErasedTestSeconds, kErasedTestSeconds);
    TestErasedTattoo();
}

void TattooRemoval::StopErasedTest() { CancelInvoke("TestErasedTattoo"); }

int TattooRemoval::InkPixelsLeft(std::span<const uint8_t> pixels) {
    int left = 0;
    // Starts at byte 4 to skip the first RGBA pixel, and i + 3 keeps out a cut-off last one. With
    // 12 bytes it reads bytes 4 and 8: reds of 200 and 15 give 1, since 15 itself does not count.
    for (size_t i = 4; i + 3 < pixels.size(); i += 4)
        if (pixels[i] > kInkRed) ++left;
    return left;
}

void TattooRemoval::TestErasedTattoo() {
    // With 150 ink pixels left the laser goes on; with 149 the tattoo counts as gone.
    if (!paintEngine || InkPixelsLeft(paintEngine->pixels) >= kInkPixelsErased) return;
    if (controller) controller->Report(SalonEvent::TattooErased);
    if (tattooMachine) {
        tattooMachine->bDrag = false;
        tattooMachine->gameObject().SetActive(false);
    }
    // What little ink is left goes with the surface.
    if (RawImage* shown = paintEngine->gameObject().GetComponent<RawImage>()) shown->color = {1, 1, 1, 0};
    if (ButtonsHolderAnim2) salon::ShowTools(*ButtonsHolderAnim2, {2, 3});
    // Ends the repetition, which may be what made this call, so success is not reported again half
    // a second later.
    CancelInvoke("TestErasedTattoo");
    if (tattooMachine) tattooMachine->transform().SetPosition({-100, 100, 0});
    SoundManager::Stop(&SoundManager::Laser);
    SoundManager::Stop(&SoundManager::TattooMachine);
}

void TattooRemoval::TattooRemoved() { StartRoutine("TattooRemoved", WTattooRemoved()); }

Routine TattooRemoval::WTattooRemoved() {
    ShowEraseFace(1);
    // The button hidden in ShowEraseTattoo returns with its second face; as the removal has
    // already started, its next press reloads the salon.
    if (ButtonEraseTattoo) ButtonEraseTattoo->gameObject().SetActive(true);
    co_await WaitSeconds{1};
    if (ButtonsHolderAnim2) ButtonsHolderAnim2->SetBool("bShow", false);
}
