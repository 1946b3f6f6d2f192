/*
 * Runs the check-up from the choice of figure to the change of scene. Awake settles which figure
 * stays and Start sets up the first tray; after that an instrument calls ExamOver, which sets that
 * exam's flag and starts the timed routines for the record, the tray swap or the finish. The flags
 * and the routines meet in ShowTrayHint, which works out the next step afresh on each call and so
 * can be called after any change.
 */
#include "game/checkup/HospitalScene.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/checkup/Instrument.h"
#include "game/kit/InstructionLine.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;

namespace {

void SetShown(const Ref<SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void BlockAllInput() {
    BlockClicks::Block(true);
}

void PlayButtonClick() {
    SoundManager::Click();
}

}  // namespace

HospitalScene::HospitalScene() {
    Answer("ExamOver", &HospitalScene::ExamOver);
    Answer("ButtonHomeClicked", &HospitalScene::ButtonHomeClicked);
    Answer("ButtonNextClicked", &HospitalScene::ButtonNextClicked);
    Answer("ButtonMoreGamesClicked", &HospitalScene::ButtonMoreGamesClicked);
    Answer("FreezeTime", &HospitalScene::FreezeTime);
    Answer("UnfreezeTime", &HospitalScene::UnfreezeTime);
}

void HospitalScene::Awake() {
    const int model = GameData::selectedModel;
    bModelMan = GameData::IsMan(model);
    // A check-up left in the middle of a soak or a fly-back never released the lock that
    // all instruments share; every check-up starts with it open.
    kit::DraggedTool::OpenDragLock();

    // An index outside the list or an empty entry leaves activeCharacter as it was, and the loop
    // below still destroys the figures that differ from it.
    if (model >= 0 && model < static_cast<int>(Characters.size()) && Characters[static_cast<size_t>(model)]) {
        activeCharacter = Characters[static_cast<size_t>(model)];
        activeCharacter->SetActive(true);
    }
    for (const Ref<SceneObject>& character : Characters)
        if (character && character != activeCharacter) World::Destroy(*character);
}

void HospitalScene::Start() {
    if (activeCharacter) {
        // Needs the figure chosen in Awake, since the open mouth is looked up among its children;
        // without that child MouthOpen keeps its earlier value.
        if (Transform* mouth = activeCharacter->transform().Find("MouthOpen"))
            MouthOpen = mouth->gameObject().GetComponent<Image>();
    }
    if (MouthOpen) MouthOpen->gameObject().SetActive(false);

    SetShown(ButtonNext, false);
    SetShown(ButtonExam1, true);
    SetShown(ButtonExam2, true);
    SetShown(ButtonExam3, true);
    SetShown(ButtonExam4, false);
    SetShown(ButtonExam5, false);

    if (!ButtonsHolderAnim) {
        if (SceneObject* bar = World::Find("Canvas/Menus/MainMenu/BottomButtonsHolder"))
            ButtonsHolderAnim = bar->GetComponent<Animator>();
    }
    SetBarShown(true);

    LevelTransition::Reveal();
    BlockClicks::BlockFor(1.0f);
    ShowTrayHint();
}

void HospitalScene::ExamOver(int exam) {
    switch (exam) {
        case 1: bBloodPressureOK = true; break;
        case 2: bHeartOK = true; break;
        case 3: bTemperatureOK = true; break;
        case 4: bCottonOK = true; break;
        case 5: bInjectionOK = true; break;
        default: break;
    }
    if ((exam == 3 || exam == 5) && MouthOpen) MouthOpen->gameObject().SetActive(false);

    // The first three exams may end in any order; bSecondExam, set before the routine starts, lets
    // the swap run once.
    if (!bSecondExam && bBloodPressureOK && bHeartOK && bTemperatureOK) {
        bSecondExam = true;
        StartRoutine("ChangeButtons", ChangeButtons());
    }
    // Exam 4 takes neither branch: it puts no mark on the record, so only the hint moves on to the
    // injection.
    if (exam >= 1 && exam <= 3) {
        bRecordShown_ = true;
        if (MedicalRecord) MedicalRecord->Play("MedicalRecordShow");
        StartRoutine("CheckExamOK", CheckExamOK(exam));
    } else if (exam == 5) {
        StartRoutine("AllExamsCompleted", AllExamsCompleted());
    }
    ShowTrayHint();
}

void HospitalScene::ShowTrayHint() {
    const Ref<SceneObject>* next = nullptr;
    // Count stands for no line. It is never shown, because next is then null too and the method
    // returns before InstructionLine::Show.
    text::Line line = text::Line::Count;
    const bool inUse = std::any_of(Instruments.begin(), Instruments.end(), [](const Ref<Instrument>& tool) {
        return tool && tool->dragItem && tool->dragItem->gameObject().activeSelf();
    });
    if (inUse) return;  // the instrument in hand says what to do
    if (bRecordShown_) {
        // The record's marks are read first: the line would lie over them.
    } else if (!bSecondExam) {
        // Slot order decides, not the order of play: with exam 1 done and 2 and 3 open, next
        // becomes ButtonExam2.
        for (auto [slot, done] : {std::pair{&ButtonExam1, bBloodPressureOK}, std::pair{&ButtonExam2, bHeartOK},
                                  std::pair{&ButtonExam3, bTemperatureOK}})
            if (!done) {
                next = slot;
                break;
            }
        line = bModelMan ? text::Line::DragToolOntoHim : text::Line::DragToolOntoHer;
    } else if (!bCottonOK) {
        next = &ButtonExam4;
        line = text::Line::CleanArmFirst;
    } else if (!bInjectionOK) {
        next = &ButtonExam5;
        line = text::Line::GiveInjection;
    }
    // Between the two stages the next slot is not on the tray yet: the swap shows it.
    Transform* icon = next && *next && (*next)->activeInHierarchy() ? (*next)->transform().Find("Icon") : nullptr;
    // Without an icon to point at, the hand and the line left from the step before are cleared,
    // which also covers the end of the last exam.
    if (!icon || !tutorialHand) {
        if (tutorialHand) tutorialHand->Play("default");
        InstructionLine::Hide();
        return;
    }
    // On the icon itself, so that the hand slides with the tray.
    tutorialHand->transform().SetPosition(icon->position());
    tutorialHand->transform().SetParent(icon);
    tutorialHand->Play("HandPointer");
    InstructionLine::Show(line);
}

void HospitalScene::ButtonHomeClicked() {
    BlockAllInput();
    LevelTransition::LoadNext("HomeScene");
    PlayButtonClick();
}

void HospitalScene::ButtonNextClicked() {
    BlockAllInput();
    StartRoutine("LoadNext", LoadNext());
    PlayButtonClick();
}

void HospitalScene::ButtonMoreGamesClicked() {
    BlockAllInput();
    FreezeTime();
    // Stays 0 when either reference is unset or SendMessage returns 0; the freeze and the block
    // made above are then undone below.
    const int opened = PupUpMoreGames && menuManager
                           ? SendMessage(*menuManager, "ShowPopUpMenu", Ref<SceneObject>(PupUpMoreGames))
                           : 0;
    if (opened == 0) {
        // Without a popup there is nothing whose close would give time and touch back.
        Log::Info("More games: no popup manager in this scene, the popup is skipped");
        UnfreezeTime();
        BlockClicks::Block(false);
    }
    PlayButtonClick();
}

void HospitalScene::FreezeTime() { Time::timeScale = 0; }

void HospitalScene::UnfreezeTime() { Time::timeScale = 1; }

Routine HospitalScene::CheckExamOK(int exam) {
    // Exam 1 gives index 0; a 0 would wrap to a huge size_t and fail the range test.
    const size_t mark = static_cast<size_t>(exam - 1);
    if (mark < ExamCheck.size()) SetShown(ExamCheck[mark], true);
    co_await WaitSeconds{0.3f};
    SoundManager::Restart(&SoundManager::CheckButton);
    co_await WaitSeconds{1.2f};
    if (MedicalRecord) MedicalRecord->Play("MedicalRecordHide");
    // Cleared before the call below, which shows no hint while the flag is set.
    bRecordShown_ = false;
    ShowTrayHint();
}

// The bar is sent off at 1.1 s and the slots change at 1.6 s, once it has had time to slide away.
// CheckExamOK, started by the same ExamOver, asks for a hint at 1.5 s and finds ButtonExam4 still
// inactive, so the call at the end here is the one that points at the cotton pad.
Routine HospitalScene::ChangeButtons() {
    co_await WaitSeconds{1.1f};
    SetBarShown(false);
    co_await WaitSeconds{0.5f};
    SetShown(ButtonExam1, false);
    SetShown(ButtonExam2, false);
    SetShown(ButtonExam3, false);
    SetShown(ButtonExam4, true);
    SetShown(ButtonExam5, true);
    SetBarShown(true);
    ShowTrayHint();
}

// The next button appears at 0.5 s and the bar goes 3.5 s later, at 4 s.
Routine HospitalScene::AllExamsCompleted() {
    co_await WaitSeconds{0.5f};
    SetShown(ButtonNext, true);
    SoundManager::Restart(&SoundManager::ParticlesSound);
    co_await WaitSeconds{3.5f};
    SetBarShown(false);
}

Routine HospitalScene::LoadNext() {
    co_await WaitSeconds{1.0f};
    LevelTransition::LoadNext("Select Place");
}

void HospitalScene::SetBarShown(bool shown) {
    if (ButtonsHolderAnim) ButtonsHolderAnim->SetBool("bShow", shown);
}
