#include "game/salon/TattooSalonGameplay.h"

#include "game/salon/SalonLook.h"

#include <algorithm>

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
#include "game/salon/Cotton_RemoveTattoo.h"
#include "game/salon/TattooImages.h"
#include "game/salon/TattooMachine.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"
#include "game/widgets/GraphicIgnoreRaycast.h"
#include "game/widgets/ProgressBar.h"
#include "paint/Tintoro.h"
#include "paint/Utils/PaintUtils.h"

using namespace engine;

namespace {

void SetActive(SceneObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
template <class T>
void SetActive(const Ref<T>& ref, bool active) {
    if (T* t = ref.Get()) t->gameObject().SetActive(active);
}
void SetActive(const Ref<SceneObject>& ref, bool active) { SetActive(ref.Get(), active); }

void Block(bool block) {
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(block);
}
void BlockRelease(float delay) {
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAllDelay(delay, false);
}

template <class Play>
void Sound(Play play) {
    if (SoundManager* sm = SoundManager::Instance()) play(*sm);
}

// A texture of `source`'s size for a generated image: `previous` when it already has that
// size, otherwise a new one.
TattooSalonGameplay::TextureRef SameSize(const TattooSalonGameplay::TextureRef& previous, const Texture2D& source) {
    if (previous && previous->width() == source.width() && previous->height() == source.height()) return previous;
    return Texture2D::Create(source.width(), source.height());
}

// The placement of every design, in menu order.
std::vector<ScaleRotPosOftset> DesignPlacements() {
    struct Row {
        float x, y;
        int rotZ, offsetX, offsetY;
        bool izduzena;
    };
    static constexpr Row kRows[] = {
        {1.05f, 1.7f, 10, 0, 0, false},   {1.45f, 1.45f, 340, 0, 20, true}, {1.f, 1.6f, 18, 0, 0, false},
        {1.35f, 1.35f, 342, 0, 0, true},  {1.3f, 1.3f, 65, 0, 0, false},    {1.2f, 1.2f, 335, -12, 70, false},
        {1.f, 1.f, 0, 0, 0, false},       {1.3f, 1.3f, 335, 0, 0, true},    {1.5f, 1.5f, 335, 0, 0, true},
        {1.f, 1.f, 347, -10, 0, false},   {1.05f, 1.2f, 0, -8, 0, false},   {1.2f, 1.2f, 30, -8, 0, false},
        {1.f, 1.f, 30, 0, 0, false},      {1.45f, 1.45f, 20, 0, 0, false},  {1.1f, 1.2f, 20, 0, 0, false},
        {1.3f, 1.3f, 65, 0, 0, true},     {1.3f, 1.3f, 340, 0, 0, true},    {1.f, 1.f, 340, 0, 0, false},
        {0.9f, 0.9f, 340, 0, 0, true},    {1.f, 1.f, 345, 0, 0, false},     {1.15f, 1.15f, 68, 0, 0, true},
        {1.f, 1.f, 18, 0, 0, false},      {1.4f, 1.4f, 338, 0, 0, true},    {1.2f, 1.2f, 0, -20, 0, true},
        {1.f, 1.f, 0, 0, 0, false},       {1.3f, 1.3f, 65, 0, 6, true},     {1.5f, 1.5f, 340, -5, 25, true},
        {0.9f, 0.9f, 65, -10, 0, false},  {1.4f, 1.4f, 340, 9, 0, true},    {1.15f, 1.15f, 0, -5, 0, false},
        {1.3f, 1.3f, 348, 10, 10, true},  {1.2f, 1.2f, 20, 5, 0, true},
    };
    std::vector<ScaleRotPosOftset> rows;
    rows.reserve(std::size(kRows));
    for (const Row& r : kRows) rows.push_back({r.x, r.y, r.rotZ, r.offsetX, r.offsetY, r.izduzena});
    return rows;
}

}  // namespace

TattooSalonGameplay::TattooSalonGameplay() : StencilSRP(DesignPlacements()) {
    Answer("StencilApplied", &TattooSalonGameplay::StencilApplied);
    Answer("StencilPelledOff", &TattooSalonGameplay::StencilPelledOff);
    Answer("EraseBloodPhase", &TattooSalonGameplay::EraseBloodPhase);
    Answer("StencilFirstPassDone", &TattooSalonGameplay::StencilFirstPassDone);
    Answer("ButtonEraseTattooClicked", &TattooSalonGameplay::ButtonEraseTattooClicked);
    Answer("ShowLaser", &TattooSalonGameplay::ShowLaser);
    Answer("TestErasedTattoo", &TattooSalonGameplay::TestErasedTattoo);
    Answer("TattooRemoved", &TattooSalonGameplay::TattooRemoved);
    Answer("ButtonNextClicked", &TattooSalonGameplay::ButtonNextClicked);
    Answer("ButtonHomeClicked", &TattooSalonGameplay::ButtonHomeClicked);
    Answer("ButtonMoreGamesClicked", &TattooSalonGameplay::ButtonMoreGamesClicked);
}

// --- Scene start and layout --------------------------------------------------------------

void TattooSalonGameplay::Start() { StartRoutine("WStart", WStart()); }

Routine TattooSalonGameplay::WStart() {
    // A salon left while a tool soaked or flew back would otherwise start with every tool locked.
    Cotton_RemoveTattoo::bEnableDrag = true;
    SetActive(ButtonEraseTattoo, false);
    SetActive(ButtonNext, false);
    SetActive(tattooMachine, false);
    SetActive(progressBar, false);
    SetActive(paintEngine, false);
    SetActive(stencilHolder, false);
    if (stencilHolder) stencilHolder->alpha = 0;
    SetActive(psTattoo, false);
    if (ButtonsHolderAnim) ButtonsHolderAnim->SetBool("bShow", true);
    SetActive(InkHolderAnim, false);
    SetActive(tattooMachineInkBottle, false);
    SetActive(tattooMachineInkColor, false);
    SetUpScene();
    co_await WaitSeconds{0.5f};
    if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
    Block(true);
    BlockRelease(1);
}

int TattooSalonGameplay::LocationIndexFor(int model, int location, int current) {
    if (location < 1 || location > 4) return current;
    return GameData::IsMan(model) ? salon::kManPlaces[location - 1] : salon::kWomanPlaces[location - 1];
}

void TattooSalonGameplay::SetUpScene() {
    locationIndex = LocationIndexFor(GameData::selectedModel, GameData::selectedLocation, locationIndex);
    for (size_t i = 0; i < tattooLocationBG.size(); ++i)
        SetActive(tattooLocationBG[i], static_cast<int>(i) == locationIndex);
    const size_t li = static_cast<size_t>(locationIndex);
    if (li < tattooLocationBG.size() && tattooLocationBG[li] && static_cast<size_t>(GameData::selectedModel) < modelColor.size())
        if (Image* skin = tattooLocationBG[li]->GetComponent<Image>()) skin->color = modelColor[GameData::selectedModel];

    if (!animStencilPaper) return;
    Transform& paper = animStencilPaper->transform();
    paper.localScale = tattooStencilScale[li];
    if (stencilHolder)
        if (auto* holder = stencilHolder->gameObject().transformAs<RectTransform>())
            holder->SetAnchoredPosition(tattooStencilPostitons[li]);
    paper.SetLocalEulerAngles({0, 0, tattooStencilRotations[li]});
    if (TattooRemoveFluid) {
        TattooRemoveFluid->SetLocalEulerAngles(paper.localEulerAngles());
        TattooRemoveFluid->localScale = tattooStencilScale[li];
    }
}

// --- Choosing a design -------------------------------------------------------------------

void TattooSalonGameplay::ShowStencil(const std::shared_ptr<Sprite>& design, int stencilIndex) {
    if (ButtonsHolderAnim) ButtonsHolderAnim->SetBool("bShow", false);
    if (design) paintSurface = Tintoro::PaintUtils::ConvertSpriteToTexture(*design, paintSurface);
    PlaceStencil(stencilIndex);
    StartRoutine("WShowStencil", WShowStencil());
}

void TattooSalonGameplay::PlaceStencil(int stencilIndex) {
    const ScaleRotPosOftset& row = StencilSRP[static_cast<size_t>(stencilIndex)];
    const Vector3 here = tattooStencilScale[static_cast<size_t>(locationIndex)];
    const Vector3 reference = tattooStencilScale[0];
    float rx = here.x / reference.x;
    float ry = here.y / reference.y;
    if (row.izduzena) {
        if (rx < ry) ry = rx;
        else rx = ry;
    }
    if (!stencil) return;
    auto* rect = stencil->gameObject().transformAs<RectTransform>();
    rect->SetLocalEulerAngles(
        {0, 0, tattooStencilRotations[static_cast<size_t>(locationIndex)] - tattooStencilRotations[0] + row.RotZ});
    rect->localScale = {rx * row.x, ry * row.y, 1};
    rect->SetAnchoredPosition({static_cast<float>(row.posOffsetX), static_cast<float>(row.posOffsetY)});
}

Routine TattooSalonGameplay::WShowStencil() {
    Block(true);
    PlaySparkleAtStencil();
    co_await WaitFixedStep{};

    stencilTex = GenerateStencilTexture(paintSurface);
    co_await WaitFixedStep{};

    maskTexture = GenerateMaskTexture(paintSurface);
    if (stencil) stencil->texture = stencilTex;
    SetActive(stencilHolder, true);
    if (stencilHolder) stencilHolder->alpha = 0;
    float t = 0;
    co_await WaitFixedStep{};

    // Fixed steps make the fade the same on every device: about a quarter of a second.
    for (;;) {
        t += 4 * Time::fixedDeltaTime;
        if (stencilHolder) stencilHolder->alpha = t;
        if (t >= 1) break;
        co_await WaitFixedStep{};
    }
    if (stencilHolder) stencilHolder->alpha = 1;
    co_await WaitSeconds{1};

    StopSparkle();
    Block(false);
    co_await WaitSeconds{0.2f};

    if (animTutorial && !TutorialPositions.empty() && TutorialPositions[0]) {
        animTutorial->transform().SetPosition(TutorialPositions[0]->position());
        animTutorial->Play("HandPointerApplyStencil");
    }
    Phase = 1;
    SetActive(progressBar, true);
    if (progressBar) progressBar->SetProgress(0);
    SetActive(ButtonsHolderAnim, false);
}

void TattooSalonGameplay::Update() {
    if (Phase == 1 && Input::GetMouseButtonDown(0)) {
        if (animTutorial) animTutorial->Play("default");
        Phase = 2;
    }
}

// --- Stencil and first pass ----------------------------------------------------------------

void TattooSalonGameplay::StencilApplied() {
    Phase = 4;
    if (animTutorial && TutorialPositions.size() > 1 && TutorialPositions[1]) {
        animTutorial->transform().SetPosition(TutorialPositions[1]->position());
        animTutorial->gameObject().SetActive(true);
        animTutorial->Play("HandPointerPeelOffStencil");
    }
    if (animStencilPaper) animStencilPaper->Play("WaitToPeel");
    SetActive(progressBar, false);
}

void TattooSalonGameplay::StencilPelledOff() {
    Phase = 6;
    StartRoutine("WStencilPelledOff", WStencilPelledOff());
}

Routine TattooSalonGameplay::WStencilPelledOff() {
    SetActive(progressBar, true);
    if (progressBar) progressBar->SetProgress(0);
    Sound([](SoundManager& sm) { sm.Play_Sound(sm.RemoveStencil); });
    Block(true);
    PlaySparkleAtStencil();
    co_await WaitSeconds{2};

    if (animStencilPaper) World::Destroy(animStencilPaper->gameObject());
    StopSparkle();
    Block(false);
    if (tattooMachine) tattooMachine->SetFirstPassTextureProgressData();
    SetActive(tattooMachine, true);
    Phase = 7;
    if (tattooMachine) tattooMachine->bEnableDrag = true;
}

void TattooSalonGameplay::EraseBloodPhase() {
    SetActive(tattooMachine, false);
    if (!ButtonsHolderAnim2) return;
    ButtonsHolderAnim2->gameObject().SetActive(true);
    ButtonsHolderAnim2->SetBool("bShow", true);
    Transform& bar = ButtonsHolderAnim2->transform();
    for (int child = 1; child <= 4 && child < bar.childCount(); ++child)
        bar.GetChild(child)->gameObject().SetActive(child == 4);
}

void TattooSalonGameplay::StencilFirstPassDone() {
    if (ButtonsHolderAnim2 && ButtonsHolderAnim2->transform().childCount() > 4)
        ButtonsHolderAnim2->transform().GetChild(4)->gameObject().SetActive(false);
    if (psTattoo) {
        psTattoo->gameObject().SetActive(true);
        psTattoo->Play();
    }
    Sound([](SoundManager& sm) { sm.Play_Sound(sm.ParticlesSound); });
    StartRoutine("WShowRuvo", WShowRuvo());
    Phase = 8;
}

// --- Colouring -------------------------------------------------------------------------------

Routine TattooSalonGameplay::WShowRuvo() {
    co_await WaitSeconds{1};

    SetActive(progressBar, false);
    if (paintEngine && stencil) {
        paintEngine->gameObject().SetActive(true);
        Transform& canvas = paintEngine->transform();
        const Transform& shown = stencil->transform();
        canvas.localScale = shown.localScale;
        canvas.SetLocalEulerAngles(shown.localEulerAngles());
        canvas.SetPosition(shown.position());
    }
    if (stencil) {
        if (!stencil->gameObject().GetComponent<GraphicIgnoreRaycast>())
            stencil->gameObject().AddComponent<GraphicIgnoreRaycast>();
        stencil->texture = GenerateStencil_BlackDetailsOverlayTexture(paintSurface);
    }
    if (paintEngine) {
        Tintoro::Tintoro& paint = *paintEngine;
        paint.undoEnabled = false;
        paint.multitouchEnabled = false;
        paint.InitializeEverything();
        paint.useAlternativeRay = true;
        paint.raySource = tattooMachineRaySource;
        paint.SetDrawingTexture(paintSurface);
        SelectInkBrush({1, 0, 0, 1});
        paint.brushAlphaStrength = 0.01f;
        paint.useLockArea = false;
        paint.maskTex = maskTexture;
        paint.SetDrawingMask(maskTexture);
        paint.SetMaskTextureMode();
        SetPixelsRuvoFromTexAlpha(paintSurface);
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
    if (tattooMachine) tattooMachine->transform().SetPosition(tattooMachine->startPosition);
    Phase = 9;
    if (paintEngine) paintEngine->CreateAreaLockMask(tX, tY);
    if (InkHolderAnim) {
        InkHolderAnim->gameObject().SetActive(true);
        InkHolderAnim->SetBool("bShow", true);
    }
    SetActive(ButtonEraseTattoo, true);
    SetActive(ButtonNext, true);
}

void TattooSalonGameplay::SelectInkBrush(Color inkColor) {
    paintEngine->SetBitmapBrush(inkBrush, Tintoro::BrushProperties::Default, true, false, inkColor, true, true);
}

void TattooSalonGameplay::SetInk(Color inkColor) {
    if (paintEngine) {
        paintEngine->CreateAreaLockMask(tX, tY);
        SelectInkBrush(inkColor);
    }
    if (tattooMachineInkColor) tattooMachineInkColor->color = inkColor;
}

// --- Tattoo removal ---------------------------------------------------------------------------

void TattooSalonGameplay::ButtonEraseTattooClicked() {
    Block(true);
    if (bEraseTattoo) {
        // Removal under way or done: the same place gets a fresh salon for a new tattoo.
        if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("TattooSalon");
    } else {
        StartRoutine("ShowEraseTattoo", ShowEraseTattoo());
        if (paintEngine) paintEngine->drawEnabled = false;
        if (InkHolderAnim) {
            InkHolderAnim->SetBool("bShow", false);
            World::Destroy(InkHolderAnim->gameObject(), 2);
        }
        bEraseTattoo = true;
        Phase = 10;
    }
    Sound([](SoundManager& sm) {
        sm.Play_ButtonClick();
        sm.Stop_Sound(sm.Laser);
        sm.Stop_Sound(sm.TattooMachine);
    });
}

void TattooSalonGameplay::ShowEraseFace(int face) {
    if (!ButtonEraseTattoo) return;
    Transform& button = *ButtonEraseTattoo;
    for (int child = 0; child < 2 && child < button.childCount(); ++child)
        button.GetChild(child)->gameObject().SetActive(child == face);
}

void TattooSalonGameplay::ShowTools(std::initializer_list<int> shownChildren) {
    if (!ButtonsHolderAnim2) return;
    ButtonsHolderAnim2->gameObject().SetActive(true);
    ButtonsHolderAnim2->SetBool("bShow", true);
    Transform& bar = ButtonsHolderAnim2->transform();
    for (int child = 1; child <= 4 && child < bar.childCount(); ++child)
        bar.GetChild(child)->gameObject().SetActive(std::find(shownChildren.begin(), shownChildren.end(), child) !=
                                                    shownChildren.end());
}

Routine TattooSalonGameplay::ShowEraseTattoo() {
    // Under the cover the design's black details go into the paint surface, so the
    // surface alone carries the whole tattoo the laser takes away.
    if (LevelTransition::Instance) LevelTransition::Instance->HideAndShowSceneWithoutLoading();
    co_await WaitSeconds{1};

    SetActive(tattooMachine, false);
    if (stencil) {
        stencil->SetEnabled(false);
        if (paintEngine) SetPixelsRuvoFromTex(CombineImages(paintEngine->tex, stencil->texture));
    }
    ShowEraseFace(1);
    SetActive(ButtonEraseTattoo, false);
    co_await WaitSeconds{1};

    ShowTools({1});
}

void TattooSalonGameplay::ShowLaser() {
    if (ButtonsHolderAnim2) ButtonsHolderAnim2->SetBool("bShow", false);
    if (tattooMachine) {
        tattooMachine->transform().SetPosition(tattooMachine->startPosition);
        tattooMachine->gameObject().SetActive(true);
        tattooMachine->SetLaser();
    }
    SetEraser();
    if (paintEngine) paintEngine->drawEnabled = true;
    Phase = 11;
}

void TattooSalonGameplay::SetEraser() {
    if (!paintEngine) return;
    Tintoro::Tintoro& paint = *paintEngine;
    paint.CreateAreaLockMask(tX, tY);
    paint.clearColor = {0, 0, 0, 0};
    paint.SetBitmapBrush(eraserBrush, Tintoro::BrushProperties::Clear, false, true, Color{0, 0, 0, 0}, false, true);
}

int TattooSalonGameplay::InkPixelsLeft(std::span<const uint8_t> pixels) {
    int left = 0;
    for (size_t i = 4; i + 3 < pixels.size(); i += 4)
        if (pixels[i] > 15) ++left;
    return left;
}

void TattooSalonGameplay::TestErasedTattoo() {
    if (!paintEngine || InkPixelsLeft(paintEngine->pixels) >= kInkPixelsErased) return;
    Phase = 12;
    if (tattooMachine) {
        tattooMachine->bDrag = false;
        tattooMachine->gameObject().SetActive(false);
    }
    // What little ink is left goes with the surface.
    if (RawImage* shown = paintEngine->gameObject().GetComponent<RawImage>()) shown->color = {1, 1, 1, 0};
    ShowTools({2, 3});
    CancelInvoke("TestErasedTattoo");
    if (tattooMachine) tattooMachine->transform().SetPosition({-100, 100, 0});
    Sound([](SoundManager& sm) {
        sm.Stop_Sound(sm.Laser);
        sm.Stop_Sound(sm.TattooMachine);
    });
}

void TattooSalonGameplay::TattooRemoved() { StartRoutine("TattooRemoved", WTattooRemoved()); }

Routine TattooSalonGameplay::WTattooRemoved() {
    ShowEraseFace(1);
    SetActive(ButtonEraseTattoo, true);
    co_await WaitSeconds{1};
    if (ButtonsHolderAnim2) ButtonsHolderAnim2->SetBool("bShow", false);
}

// --- Leaving ---------------------------------------------------------------------------------

void TattooSalonGameplay::ButtonNextClicked() {
    Block(true);
    const int slot = GameData::selectedLocation - 1;
    // A salon opened without a chosen place has no slot to write.
    const bool hasSlot = slot >= 0 && slot < static_cast<int>(GameData::UradjeneTetovaze.size());
    if (Phase == 9) {
        const Transform* shown = stencil ? &stencil->transform() : nullptr;
        const float angle = shown ? shown->localEulerAngles().z : 0.f;
        const Vector3 scale = shown ? shown->localScale : Vector3{1, 1, 1};
        if (hasSlot)
            GameData::UradjeneTetovaze[slot] =
                paintEngine && stencil ? CombineImages(paintEngine->tex, stencil->texture) : nullptr;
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
    GameData::IncrementButtonNextClickedCount();
    Sound([](SoundManager& sm) {
        sm.Play_ButtonClick();
        sm.Stop_Sound(sm.Laser);
        sm.Stop_Sound(sm.TattooMachine);
    });
}

Routine TattooSalonGameplay::LoadNext(bool bDone) {
    co_await WaitSeconds{1};
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext(bDone ? "TattooPicture" : "Select Place");
}

void TattooSalonGameplay::ButtonHomeClicked() {
    Block(true);
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    GameData::IncrementButtonHomeClickedCount();
    Sound([](SoundManager& sm) {
        sm.Play_ButtonClick();
        sm.Stop_Sound(sm.Laser);
        sm.Stop_Sound(sm.TattooMachine);
    });
}

void TattooSalonGameplay::ButtonMoreGamesClicked() {
    // The popup that would take the press (and give input back) is not in the game yet;
    // blocking input here would lock the salon for good.
    Log::Info("More games: no popup in this build, press skipped");
    Sound([](SoundManager& sm) { sm.Play_ButtonClick(); });
}

// --- Effects ---------------------------------------------------------------------------------

void TattooSalonGameplay::PlaySparkleAtStencil() {
    if (psTattoo) {
        if (stencil) psTattoo->transform().SetPosition(stencil->transform().position());
        psTattoo->gameObject().SetActive(true);
        psTattoo->Play();
    }
    Sound([](SoundManager& sm) { sm.Play_Sound(sm.ParticlesSound); });
}

void TattooSalonGameplay::StopSparkle() {
    if (!psTattoo) return;
    psTattoo->Stop();
    psTattoo->gameObject().SetActive(false);
}

// --- Images of one tattoo ----------------------------------------------------------------------

TattooSalonGameplay::TextureRef TattooSalonGameplay::GenerateStencilTexture(const TextureRef& texOriginal) {
    if (!texOriginal) return nullptr;
    TextureRef out = SameSize(stencilTex, *texOriginal);
    TattooImages::Stencil(texOriginal->GetRawTextureData(), out->rawData());
    out->Apply();
    return out;
}

TattooSalonGameplay::TextureRef TattooSalonGameplay::GenerateMaskTexture(const TextureRef& texOriginal) {
    if (!texOriginal) return nullptr;
    TextureRef out = SameSize(maskTexture, *texOriginal);
    const int64_t first = TattooImages::Mask(texOriginal->GetRawTextureData(), out->rawData());
    if (tY < 0 && first >= 0) {
        tY = static_cast<int>(first / texOriginal->width());
        tX = static_cast<int>(first % texOriginal->width());
    }
    out->Apply();
    return out;
}

TattooSalonGameplay::TextureRef TattooSalonGameplay::GenerateStencil_BlackDetailsOverlayTexture(
    const TextureRef& texOriginal) {
    if (!texOriginal) return nullptr;
    overlayTex_ = SameSize(overlayTex_, *texOriginal);
    TattooImages::BlackDetails(texOriginal->GetRawTextureData(), overlayTex_->rawData());
    overlayTex_->Apply();
    return overlayTex_;
}

void TattooSalonGameplay::FillCanvas(const TextureRef& texOriginal, bool dimDark) {
    if (!texOriginal || !paintEngine) return;
    Tintoro::Tintoro& paint = *paintEngine;
    if (paint.pixels.size() != texOriginal->GetRawTextureData().size()) {
        Log::Warning("The design and the paint canvas differ in size; the canvas is left as it was");
        return;
    }
    TattooImages::CanvasFromDesign(texOriginal->GetRawTextureData(), paint.pixels, dimDark);
    paint.textureNeedsUpdate = true;
    paint.UpdateTexture();
}

void TattooSalonGameplay::SetPixelsRuvoFromTexAlpha(const TextureRef& texOriginal) { FillCanvas(texOriginal, true); }

void TattooSalonGameplay::SetPixelsRuvoFromTex(const TextureRef& texOriginal) { FillCanvas(texOriginal, false); }

TattooSalonGameplay::TextureRef TattooSalonGameplay::CombineImages(const TextureRef& texA, const TextureRef& texB) {
    if (!texA || !texB || texA->width() != texB->width() || texA->height() != texB->height()) return nullptr;
    TextureRef out = Texture2D::Create(texA->width(), texA->height());
    TattooImages::Combine(texA->GetRawTextureData(), texB->GetRawTextureData(), out->rawData());
    out->Apply();
    return out;
}
