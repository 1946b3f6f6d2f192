/*
 * Runs the screen where the place for the next tattoo is picked. Start puts up the customer's four
 * place pictures, then ShowFinishedTattoos lays the tattoos kept in GameData on them and turns the
 * screen into the whole-body showcase if all four slots are filled. Otherwise a pick is stored in
 * GameData::selectedLocation, and Next relies on it before the salon loads. In the showcase
 * bodySideNo holds the side on view, and a flip moves it on only when its fade has run to the end.
 */
#include "game/location/SelectLocation.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/audio/SoundManager.h"
#include "game/progress/SavedProgress.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;

namespace {

// Shows the slot's tattoo on `image` at its finished scale × `share` and its rotation. The
// scene keeps an unused tattoo image clear (without a texture it would draw a white square).
void PlaceTattoo(RawImage& image, int slot, float share) {
    image.texture = GameData::UradjeneTetovaze[slot];
    image.color = Color::white();
    // A stored scale of 1.5 with a share of 0.7 gives 1.05 on the thumbnail, while a share of 1
    // keeps 1.5 on the whole body.
    image.transform().localScale = GameData::UradjeneTetovazeScale[slot] * share;
    image.transform().SetLocalEulerAngles({0, 0, GameData::UradjeneTetovazeRotZ[slot]});
}

}  // namespace

// Messages reach the handlers under these strings, so a string changed here must change at its
// sender too.
SelectLocation::SelectLocation() {
    Answer("SelectTattooLocation", &SelectLocation::SelectTattooLocation);
    Answer("ButtonNextClicked", &SelectLocation::ButtonNextClicked);
    Answer("ButtonChangeSideClicked", &SelectLocation::ButtonChangeSideClicked);
    Answer("ButtonHomeClicked", &SelectLocation::ButtonHomeClicked);
    Answer("ButtonNextCustomerClicked", &SelectLocation::ButtonNextCustomerClicked);
}

void SelectLocation::Start() {
    ButtonNext->SetActive(false);
    ButtonFlipModel->SetActive(false);

    // A negative model would index in front of locationModels, so customer 0 stands in.
    if (GameData::selectedModel < 0) GameData::selectedModel = 0;
    // Has to be set before ShowFinishedTattoos, which chooses the man's or the woman's images by
    // it.
    bMan = GameData::IsMan(GameData::selectedModel);
    // Customer 2 takes sprites 8 to 11, which is 2 × 4 + i.
    for (int i = 0; i < 4; ++i) Tattoos[i]->sprite = locationModels[GameData::selectedModel * 4 + i];

    Input::multiTouchEnabled = false;
    LevelTransition::Reveal();
    BlockClicks::BlockFor(1);

    ShowFinishedTattoos();
    SavedProgress::CustomerAtPlaces();
}

// A slot counts as done when it holds a texture. The thumbnail and the whole-body image are filled
// in the same pass, so the body views are ready by the time the count reaches 4.
void SelectLocation::ShowFinishedTattoos() {
    const auto& thumbnails = bMan ? TattoosMan : TattoosWoman;
    const auto& onBody = bMan ? TattoosMan2 : TattoosWoman2;
    int count = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const bool bDone = GameData::UradjeneTetovaze[slot] != nullptr;
        if (bDone) {
            PlaceTattoo(*thumbnails[slot], slot, kThumbnailScale);
            onBody[slot]->gameObject().SetActive(true);
            PlaceTattoo(*onBody[slot], slot, 1);
            ++count;
        } else {
            thumbnails[slot]->color = {1, 1, 1, 0};
        }
        // The done marker is child 4 of the panel's frame.
        Transform* marker = Panels[slot]->transform().GetChild(0)->GetChild(4);
        marker->gameObject().SetActive(bDone);
    }
    if (count == 4)
        EnterShowcase();
    else
        Panels[4]->SetActive(false);
}

void SelectLocation::SetSide(const Ref<CanvasGroup>& side, bool active, float alpha) {
    side->gameObject().SetActive(active);
    side->alpha = alpha;
}

// Swaps the four place panels for the showcase panel. The first side of this customer's pair is
// shown at alpha 1, its other side waits inactive at alpha 0, and the other body's pair is
// switched off.
void SelectLocation::EnterShowcase() {
    ButtonNext->SetActive(false);
    ButtonFlipModel->SetActive(true);
    for (int j = 0; j < 4; ++j) Panels[j]->SetActive(false);
    Panels[4]->SetActive(true);
    if (bMan) {
        // Must name the side that is shown, because the next flip fades out from it.
        bodySideNo = 0;
        SetSide(bodySides[0], true, 1);
        SetSide(bodySides[1], false, 0);
        bodySides[2]->gameObject().SetActive(false);
        bodySides[3]->gameObject().SetActive(false);
    } else {
        bodySideNo = 2;
        SetSide(bodySides[2], true, 1);
        SetSide(bodySides[3], false, 0);
        bodySides[1]->gameObject().SetActive(false);
        bodySides[0]->gameObject().SetActive(false);
    }
    StartRoutine("WCelebrate", WCelebrate());
}

Routine SelectLocation::WCelebrate() {
    co_await WaitSeconds{kCelebrateAfter};
    if (celebration) celebration->Play("Celebrate");
    SoundManager::Play(&SoundManager::ParticlesSound);
}

// Returns null when the picture has no parent or the parent has no Image, so callers test the
// result.
Image* SelectLocation::FrameOf(int slot) const {
    Transform* frame = Tattoos[slot]->transform().parent();
    return frame ? frame->gameObject().GetComponent<Image>() : nullptr;
}

// Places count from 1 and the arrays from 0, so place 3 marks the frame of Tattoos[2].
void SelectLocation::SelectTattooLocation(int location) {
    BlockClicks::BlockFor(0.3f);
    // selectedLocation may still hold a place from before this scene. Next is active only after a
    // pick made here, so it tells whether a frame is highlighted. Picking 2 and then 4 restores
    // frame 1 and marks frame 3.
    if (ButtonNext->activeSelf() && GameData::selectedLocation >= 1 && GameData::selectedLocation <= 4)
        if (Image* frame = FrameOf(GameData::selectedLocation - 1)) frame->sprite = NormalFrame;
    GameData::selectedLocation = location;
    if (Image* frame = FrameOf(location - 1)) frame->sprite = FrameSelected;
    ButtonNext->SetActive(true);
    SoundManager::Restart(&SoundManager::CheckButton);
}

// Needs selectedLocation in 1 to 4, as it is used as an index without a check; the button is
// hidden until a pick sets it.
void SelectLocation::ButtonNextClicked() {
    Transform* panel = Tattoos[GameData::selectedLocation - 1]->transform().parent()->parent();
    if (Animator* animator = panel->gameObject().GetComponent<Animator>()) animator->Play("selected");
    BlockClicks::Block(true);
    StartRoutine("LoadNext", LoadNext());
    GameData::IncrementButtonNextClickedCount();
    SoundManager::Click();
}

Routine SelectLocation::LoadNext() {
    co_await WaitSeconds{1};
    LevelTransition::LoadNext("TattooSalon");
}

// Picks the other side of the pair that starts at first: for the woman, side 2 leads to 3 and side
// 3 back to 2.
void SelectLocation::ButtonChangeSideClicked() {
    BlockClicks::BlockFor(0.4f);
    const int first = bMan ? 0 : 2;
    const int next = bodySideNo != first + 1 ? first + 1 : first;
    // Puts the pair into a known state, since a click can cut a fade short: clicks are held for
    // 0.4 s, while a fade at rate 2 takes about 0.5 s.
    SetSide(bodySides[first], true, 1);
    bodySides[first + 1]->alpha = 0;
    // Stopped first so that two fades don't write the same alphas.
    StopAllRoutines();
    StartRoutine("ChangeSide", ChangeSide(bodySideNo, next));
    SoundManager::Click();
}

// Cross-fades in fixed steps. With a step of 0.02 s, a grows by 0.04 each time and reaches 1 after
// about 25 steps.
Routine SelectLocation::ChangeSide(int curent, int next) {
    float a = 0;
    SetSide(bodySides[next], true, 0);
    while (a < 1) {
        a += kFadeRate * Time::fixedDeltaTime;
        bodySides[curent]->alpha = 1 - a;
        bodySides[next]->alpha = a;
        co_await WaitFixedStep{};
    }
    // Uses bodySideNo before the next line overwrites it. It also sets the old side's alpha to
    // exactly 0, as the last step can carry a past 1.
    SetSide(bodySides[bodySideNo], false, 0);
    bodySideNo = next;
}

void SelectLocation::ButtonNextCustomerClicked() {
    BlockClicks::Block(true);
    LevelTransition::LoadNext("SelectModel");
    SoundManager::Click();
}

void SelectLocation::ButtonHomeClicked() {
    BlockClicks::Block(true);
    LevelTransition::LoadNext("HomeScene");
    GameData::IncrementButtonHomeClickedCount();
    SoundManager::Click();
}
