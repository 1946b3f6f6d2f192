/*
 * Drives the salon from the choice of a design to the finished or removed tattoo, with phase_ as
 * the state that decides which input counts. Tools call Report, which moves the phase or starts a
 * step; longer steps are routines that block clicks or hide tools, wait, and set the next phase
 * once their objects are ready. The stencil is shown, rubbed on, peeled off, traced and wiped
 * before the paint surface is laid over the same spot for colouring. From there the player either
 * keeps the picture with the next button or hands over to the removal, whose later stages come
 * back through Report.
 */
#include "game/salon/TattooSalonGameplay.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdPacing.h"
#include "game/audio/SoundManager.h"
#include "game/kit/DraggedTool.h"
#include "game/progress/SavedProgress.h"
#include "game/salon/TattooMachine.h"
#include "game/salon/TattooRemoval.h"
#include "game/salon/ToolBar.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"
#include "game/widgets/GraphicIgnoreRaycast.h"
#include "game/widgets/ProgressBar.h"
#include "paint/Tintoro.h"

using namespace engine;

namespace {

// Accepts a reference that holds nothing, so scene steps can switch optional objects without a
// test at each call.
template <class T>
void SetActive(const Ref<T>& ref, bool active) {
    if (T* t = ref.Get()) t->gameObject().SetActive(active);
}

}  // namespace

// Makes these methods reachable by text name; renaming one here means renaming it wherever the
// string is sent.
TattooSalonGameplay::TattooSalonGameplay() {
    Answer("StencilApplied", &TattooSalonGameplay::StencilApplied);
    Answer("StencilPelledOff", &TattooSalonGameplay::StencilPelledOff);
    Answer("EraseBloodPhase", &TattooSalonGameplay::EraseBloodPhase);
    Answer("StencilFirstPassDone", &TattooSalonGameplay::StencilFirstPassDone);
    Answer("ButtonEraseTattooClicked", &TattooSalonGameplay::ButtonEraseTattooClicked);
    Answer("ButtonNextClicked", &TattooSalonGameplay::ButtonNextClicked);
    Answer("ButtonHomeClicked", &TattooSalonGameplay::ButtonHomeClicked);
    Answer("ButtonMoreGamesClicked", &TattooSalonGameplay::ButtonMoreGamesClicked);
}

// --- What the tools report -----------------------------------------------------------------

void TattooSalonGameplay::Report(SalonEvent event) {
    switch (event) {
    case SalonEvent::StencilPressed:
        // A press counts only after Update has seen the first touch; while the phase is still
        // StencilShown it changes nothing. Repeated presses simply stay in Pressing.
        if (phase_ == SalonPhase::Touched || phase_ == SalonPhase::Pressing) phase_ = SalonPhase::Pressing;
        break;
    case SalonEvent::StencilRubbedOn:
        StencilApplied();
        break;
    case SalonEvent::PeelStarted:
        // Peeling can start only from Applied, so a pull on the paper before the stencil is rubbed
        // on leaves the phase and the tutorial hand alone.
        if (phase_ != SalonPhase::Applied) break;
        phase_ = SalonPhase::Peeling;
        if (animTutorial) animTutorial->gameObject().SetActive(false);
        break;
    case SalonEvent::StencilPeeled:
        StencilPelledOff();
        break;
    case SalonEvent::FirstPassTraced:
        EraseBloodPhase();
        break;
    case SalonEvent::BloodWiped:
        // The phase is still FirstPass while the blood is wiped, because EraseBloodPhase does not
        // change it. StencilFirstPassDone then moves it on, so a second report cannot start the
        // colouring set-up again.
        if (phase_ == SalonPhase::FirstPass) StencilFirstPassDone();
        break;
    case SalonEvent::LaserOn:
        if (removal) removal->StartErasedTest();
        break;
    case SalonEvent::LaserOff:
        if (removal) removal->StopErasedTest();
        break;
    case SalonEvent::TattooErased:
        phase_ = SalonPhase::Erased;
        break;
    case SalonEvent::FluidSoaked:
        // The design's point (tX, tY) seeds the eraser's lock area, the same point that SetInk
        // passes for the ink.
        if (removal) removal->ShowLaser(images.tX(), images.tY());
        phase_ = SalonPhase::Laser;
        break;
    case SalonEvent::CreamOn:
        phase_ = SalonPhase::CreamOn;
        break;
    case SalonEvent::CreamRubbedIn:
        // Rubbing finishes the removal only if the cream went on first.
        if (phase_ == SalonPhase::CreamOn) phase_ = SalonPhase::RemovalDone;
        break;
    case SalonEvent::ClothDone:
        // The phase stays as it is; this only brings the erase button back with its other face.
        if (removal) removal->TattooRemoved();
        break;
    }
}

// --- Scene start and layout --------------------------------------------------------------

void TattooSalonGameplay::Start() { StartRoutine("WStart", WStart()); }

Routine TattooSalonGameplay::WStart() {
    // A salon left while a tool soaked or flew back would otherwise start with every tool locked.
    kit::DraggedTool::OpenDragLock();
    SetActive(ButtonEraseTattoo, false);
    SetActive(ButtonNext, false);
    SetActive(tattooMachine, false);
    SetActive(progressBar, false);
    SetActive(paintEngine, false);
    SetActive(stencilHolder, false);
    // The holder starts transparent as well as inactive, so it cannot flash up at full strength
    // when WShowStencil activates it.
    if (stencilHolder) stencilHolder->alpha = 0;
    SetActive(psTattoo, false);
    if (ButtonsHolderAnim) ButtonsHolderAnim->SetBool("bShow", true);
    SetActive(InkHolderAnim, false);
    SetActive(tattooMachineInkBottle, false);
    SetActive(tattooMachineInkColor, false);
    SetUpScene();
    co_await WaitSeconds{0.5f};
    LevelTransition::Reveal();
    // Clicks are blocked for a second from the moment the reveal starts, so a tap during it does
    // not reach the tools.
    BlockClicks::Block(true);
    BlockClicks::ReleaseAfter(1);
}

void TattooSalonGameplay::SetUpScene() {
    // A missing paper or stencil holder is passed on as null.
    layout.SetUp(animStencilPaper ? &animStencilPaper->transform() : nullptr,
                 stencilHolder ? stencilHolder->gameObject().transformAs<RectTransform>() : nullptr,
                 TattooRemoveFluid.Get());
}

// --- Choosing a design -------------------------------------------------------------------

void TattooSalonGameplay::ShowStencil(const std::shared_ptr<Sprite>& design, int stencilIndex) {
    if (ButtonsHolderAnim) ButtonsHolderAnim->SetBool("bShow", false);
    // Without a design nothing is read, and the routine below works with whatever images already
    // holds.
    if (design) images.ReadDesign(*design);
    PlaceStencil(stencilIndex);
    StartRoutine("WShowStencil", WShowStencil());
}

void TattooSalonGameplay::PlaceStencil(int stencilIndex) {
    if (stencil) layout.PlaceStencil(stencilIndex, layout.locationIndex(), *stencil->gameObject().transformAs<RectTransform>());
}

Routine TattooSalonGameplay::WShowStencil() {
    BlockClicks::Block(true);
    PlaySparkleAtStencil();
    co_await WaitFixedStep{};

    // The stencil and mask textures are made in separate fixed steps, so their work does not all
    // fall into one.
    images.GenerateStencilTexture(images.design());
    co_await WaitFixedStep{};

    images.GenerateMaskTexture(images.design());
    if (stencil) stencil->texture = images.stencil();
    SetActive(stencilHolder, true);
    if (stencilHolder) stencilHolder->alpha = 0;
    float t = 0;
    co_await WaitFixedStep{};

    // Fixed steps make the fade the same on every device: about a quarter of a second.
    for (;;) {
        // With a fixed step of 0.02 s, t grows by 0.08: twelve steps reach 0.96 and the thirteenth
        // 1.04, about 0.26 s in all. The overshoot is why alpha is set to exactly 1 after the
        // loop.
        t += 4 * Time::fixedDeltaTime;
        if (stencilHolder) stencilHolder->alpha = t;
        if (t >= 1) break;
        co_await WaitFixedStep{};
    }
    if (stencilHolder) stencilHolder->alpha = 1;
    co_await WaitSeconds{1};

    StopSparkle();
    BlockClicks::Block(false);
    co_await WaitSeconds{0.2f};

    if (animTutorial && !TutorialPositions.empty() && TutorialPositions[0]) {
        animTutorial->transform().SetPosition(TutorialPositions[0]->position());
        animTutorial->Play("HandPointerApplyStencil");
    }
    // Set only after the fade and the waits, so a touch made while the stencil is still appearing
    // does not dismiss the tutorial hand in Update.
    phase_ = SalonPhase::StencilShown;
    SetActive(progressBar, true);
    if (progressBar) progressBar->SetProgress(0);
    SetActive(ButtonsHolderAnim, false);
}

void TattooSalonGameplay::Update() {
    // The first touch anywhere sends the hand back to its default animation; moving to Touched
    // makes this happen once for each stencil shown and lets StencilPressed through.
    if (phase_ == SalonPhase::StencilShown && Input::GetMouseButtonDown(0)) {
        if (animTutorial) animTutorial->Play("default");
        phase_ = SalonPhase::Touched;
    }
}

// --- Stencil and first pass ----------------------------------------------------------------

void TattooSalonGameplay::StencilApplied() {
    // The phase is Applied from here, which is what allows PeelStarted to take effect.
    phase_ = SalonPhase::Applied;
    if (animTutorial && TutorialPositions.size() > 1 && TutorialPositions[1]) {
        animTutorial->transform().SetPosition(TutorialPositions[1]->position());
        animTutorial->gameObject().SetActive(true);
        animTutorial->Play("HandPointerPeelOffStencil");
    }
    if (animStencilPaper) animStencilPaper->Play("WaitToPeel");
    SetActive(progressBar, false);
}

void TattooSalonGameplay::StencilPelledOff() {
    // PeeledOff covers the two seconds of sparkle; FirstPass follows in the routine, when the
    // machine is ready to be dragged.
    phase_ = SalonPhase::PeeledOff;
    StartRoutine("WStencilPelledOff", WStencilPelledOff());
}

Routine TattooSalonGameplay::WStencilPelledOff() {
    SetActive(progressBar, true);
    if (progressBar) progressBar->SetProgress(0);
    SoundManager::Play(&SoundManager::RemoveStencil);
    BlockClicks::Block(true);
    PlaySparkleAtStencil();
    co_await WaitSeconds{2};

    if (animStencilPaper) World::Destroy(animStencilPaper->gameObject());
    StopSparkle();
    BlockClicks::Block(false);
    // The pixels to trace are counted before the machine is shown and its drag enabled, so the
    // first stroke is already measured against a proper total.
    if (tattooMachine) tattooMachine->SetFirstPassTextureProgressData();
    SetActive(tattooMachine, true);
    phase_ = SalonPhase::FirstPass;
    if (tattooMachine) tattooMachine->bEnableDrag = true;
}

void TattooSalonGameplay::EraseBloodPhase() {
    SetActive(tattooMachine, false);
    // Tool 4 is the one StencilFirstPassDone switches off again once the blood is wiped.
    if (ButtonsHolderAnim2) salon::ShowTools(*ButtonsHolderAnim2, {4});
}

void TattooSalonGameplay::StencilFirstPassDone() {
    // Child 4 is the fifth child, so the bar needs at least five for this to apply.
    if (ButtonsHolderAnim2 && ButtonsHolderAnim2->transform().childCount() > 4)
        ButtonsHolderAnim2->transform().GetChild(4)->gameObject().SetActive(false);
    // The effect is not moved here: it plays where PlaySparkleAtStencil last put it, over the
    // stencil.
    if (psTattoo) {
        psTattoo->gameObject().SetActive(true);
        psTattoo->Play();
    }
    SoundManager::Play(&SoundManager::ParticlesSound);
    StartRoutine("WShowRuvo", WShowRuvo());
    // The routine begins with a one-second wait, so this phase is in place before it goes on to
    // set Colouring.
    phase_ = SalonPhase::PreparingColour;
}

// --- Colouring -------------------------------------------------------------------------------

Routine TattooSalonGameplay::WShowRuvo() {
    co_await WaitSeconds{1};

    SetActive(progressBar, false);
    if (paintEngine && stencil) {
        paintEngine->gameObject().SetActive(true);
        // The paint surface takes the stencil's scale, rotation and position, so the colours line
        // up with the outline already traced on the skin.
        Transform& canvas = paintEngine->transform();
        const Transform& shown = stencil->transform();
        canvas.localScale = shown.localScale;
        canvas.SetLocalEulerAngles(shown.localEulerAngles());
        canvas.SetPosition(shown.position());
    }
    if (stencil) {
        // The test keeps a second component from being added to the same object.
        if (!stencil->gameObject().GetComponent<GraphicIgnoreRaycast>())
            stencil->gameObject().AddComponent<GraphicIgnoreRaycast>();
        // From here the stencil element holds the design's black details instead of the outline. A
        // full picture of the tattoo therefore needs both textures, which is why the next button
        // and the removal combine them.
        stencil->texture = images.GenerateStencil_BlackDetailsOverlayTexture(images.design());
    }
    if (paintEngine) {
        Tintoro::Tintoro& paint = *paintEngine;
        paint.undoEnabled = false;
        paint.multitouchEnabled = false;
        paint.InitializeEverything();
        // Strokes take their place from the machine's ray source rather than from the pointer,
        // since the needle is held away from the finger.
        paint.useAlternativeRay = true;
        paint.raySource = tattooMachineRaySource;
        paint.SetDrawingTexture(images.design());
        // Colouring starts with opaque red until SetInk chooses another colour.
        SelectInkBrush({1, 0, 0, 1});
        paint.brushAlphaStrength = 0.01f;
        paint.useLockArea = false;
        paint.maskTex = images.mask();
        paint.SetDrawingMask(images.mask());
        paint.SetMaskTextureMode();
        SalonImages::SetPixelsRuvoFromTexAlpha(paint, images.design());
    }
    co_await WaitSeconds{1};

    Log::Info("paintEngine drawEnabled");
    StopSparkle();
    if (tattooMachine) {
        tattooMachine->bEnableDrag = true;
        tattooMachine->gameObject().SetActive(true);
    }
    SetActive(tattooMachineInkBottle, true);
    SetActive(tattooMachineInkColor, true);
    // The machine returns to where it stood when the scene was made, not where the first pass left
    // it.
    if (tattooMachine) tattooMachine->transform().SetPosition(tattooMachine->startPosition);
    // Set only after the surface is prepared, because the next button treats this phase as a
    // tattoo worth keeping.
    phase_ = SalonPhase::Colouring;
    if (paintEngine) paintEngine->CreateAreaLockMask(images.tX(), images.tY());
    if (InkHolderAnim) {
        InkHolderAnim->gameObject().SetActive(true);
        InkHolderAnim->SetBool("bShow", true);
    }
    SetActive(ButtonEraseTattoo, true);
    SetActive(ButtonNext, true);
}

// Uses paintEngine without a test, so callers must check it first, as both WShowRuvo and SetInk
// do.
void TattooSalonGameplay::SelectInkBrush(Color inkColor) {
    paintEngine->SetBitmapBrush(inkBrush, Tintoro::BrushProperties::Default, true, false, inkColor, true, true);
}

void TattooSalonGameplay::SetInk(Color inkColor) {
    if (paintEngine) {
        // The lock area is built again from the same seed point with every change of ink, before
        // the new brush is set.
        paintEngine->CreateAreaLockMask(images.tX(), images.tY());
        SelectInkBrush(inkColor);
    }
    if (tattooMachineInkColor) tattooMachineInkColor->color = inkColor;
}

// --- Buttons ---------------------------------------------------------------------------------

void TattooSalonGameplay::ButtonEraseTattooClicked() {
    // True comes back for the press that starts the removal; a later press reloads the salon and
    // leaves the phase unchanged.
    if (removal && removal->ButtonEraseTattooClicked()) phase_ = SalonPhase::RemovalStarted;
}

void TattooSalonGameplay::ButtonNextClicked() {
    BlockClicks::Block(true);
    // Places count from 1 and slots from 0: place 3 uses slot 2, while 0 gives -1 and fails the
    // range test below.
    const int slot = GameData::selectedLocation - 1;
    // A salon opened without a chosen place has no slot to write.
    const bool hasSlot = slot >= 0 && slot < static_cast<int>(GameData::UradjeneTetovaze.size());
    // Only a tattoo still in colouring is kept. In any other phase, including a removal under way,
    // the place is emptied and the player goes back to choosing one.
    if (phase_ == SalonPhase::Colouring) {
        const Transform* shown = stencil ? &stencil->transform() : nullptr;
        const float angle = shown ? shown->localEulerAngles().z : 0.f;
        const Vector3 scale = shown ? shown->localScale : Vector3{1, 1, 1};
        if (hasSlot)
            GameData::UradjeneTetovaze[slot] =
                paintEngine && stencil ? SalonImages::CombineImages(paintEngine->tex, stencil->texture) : nullptr;
        // The angle and scale of the stencil go along with the picture, so it can be drawn on the
        // body as it was here.
        GameData::locationRotZ = angle;
        GameData::locationScale = scale;
        AdPacing::TattooFinished();
        if (hasSlot) {
            GameData::UradjeneTetovazeScale[slot] = scale;
            GameData::UradjeneTetovazeRotZ[slot] = angle;
        }
        StartRoutine("LoadNext", LoadNext(true));
    } else {
        if (hasSlot) GameData::UradjeneTetovaze[slot] = nullptr;
        GameData::locationRotZ = 0;
        StartRoutine("LoadNext", LoadNext(false));
        GameData::locationScale = {1, 1, 1};
    }
    // The slot must hold its final picture, scale and angle by now, as KeepPlace encodes from it.
    // Its two frames normally fit well inside the second LoadNext waits before changing the scene.
    if (hasSlot) StartRoutine("KeepPlace", KeepPlace(slot));
    GameData::IncrementButtonNextClickedCount();
    SoundManager::Click();
    SoundManager::Stop(&SoundManager::Laser);
    SoundManager::Stop(&SoundManager::TattooMachine);
}

// The place is kept over the frames after the tap: the tattoo's picture encoded in one,
// written and stored in the next, so that no frame does the tap's work and all of that.
Routine TattooSalonGameplay::KeepPlace(int slot) {
    co_await NextFrame{};
    const std::vector<unsigned char> png = SavedProgress::EncodePlace(slot);
    co_await NextFrame{};
    SavedProgress::PlaceChanged(slot, png);
}

Routine TattooSalonGameplay::LoadNext(bool bDone) {
    co_await WaitSeconds{1};
    LevelTransition::LoadNext(bDone ? "TattooPicture" : "Select Place");
}

void TattooSalonGameplay::ButtonHomeClicked() {
    BlockClicks::Block(true);
    // Going home writes nothing to the place's slot, so colouring in progress is not kept.
    LevelTransition::LoadNext("HomeScene");
    GameData::IncrementButtonHomeClickedCount();
    SoundManager::Click();
    SoundManager::Stop(&SoundManager::Laser);
    SoundManager::Stop(&SoundManager::TattooMachine);
}

void TattooSalonGameplay::ButtonMoreGamesClicked() {
    BlockClicks::Block(true);
    // The message is sent only when both the menu manager and the pop-up exist, but clicks are
    // blocked and the click sounds either way.
    if (menuManager && PupUpMoreGames) SendMessage(*menuManager, "ShowPopUpMenu", PupUpMoreGames);
    SoundManager::Click();
}

// --- Effects ---------------------------------------------------------------------------------

void TattooSalonGameplay::PlaySparkleAtStencil() {
    if (psTattoo) {
        // Without a stencil the effect plays wherever it already is.
        if (stencil) psTattoo->transform().SetPosition(stencil->transform().position());
        psTattoo->gameObject().SetActive(true);
        psTattoo->Play();
    }
    SoundManager::Play(&SoundManager::ParticlesSound);
}

// Also ends the effect StencilFirstPassDone starts; deactivating the object clears it from the
// screen, and both starters activate it again before playing.
void TattooSalonGameplay::StopSparkle() {
    if (!psTattoo) return;
    psTattoo->Stop();
    psTattoo->gameObject().SetActive(false);
}
