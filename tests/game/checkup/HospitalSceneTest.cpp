#include <gtest/gtest.h>

#include <array>

#include "game/checkup/CheckupRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/state/BlockClicks.h"
#include "game/state/LevelTransition.h"

using namespace engine;
using checkuptest::Checkup;
using checkuptest::kBar;

namespace {

bool RecordShowing(HospitalScene& h) { return h.MedicalRecord->GetCurrentAnimatorStateInfo(0).IsName("MedicalRecordShow"); }

TEST(HospitalSceneTest, EachCustomerSitsAloneAndIsAWomanOrAMan) {
    struct Case {
        int model;
        bool man;
    };
    for (Case c : {Case{0, false}, {1, true}, {2, false}, {3, true}}) {
        Checkup world(c.model);
        EXPECT_EQ(world.hospital().bModelMan, c.man) << c.model;
        int seated = 0;
        for (int i = 0; i < 4; ++i)
            if (world.Find("Canvas/Characters/Customer" + std::to_string(i))) ++seated;
        EXPECT_EQ(seated, 1) << c.model;
        EXPECT_TRUE(world.Shown("Canvas/Characters/Customer" + std::to_string(c.model)));
        ASSERT_TRUE(world.hospital().MouthOpen) << c.model;
        EXPECT_FALSE(world.hospital().MouthOpen->gameObject().activeSelf());
    }
}

TEST(HospitalSceneTest, InputIsHeldForTheFirstSecond) {
    gametest::GameWorld world;
    world.LoadScene("Hospital");
    world.Advance(0.6f);
    world.Tap(world.ScreenPointOf(*world.Find(kBar + "ButtonBloodPressure/Instrument")));
    EXPECT_FALSE(world.Find(kBar + "ButtonBloodPressure/Instrument/BloodPressureInstrument"));
    world.Advance(0.5f);
    world.Press(world.ScreenPointOf(*world.Find(kBar + "ButtonBloodPressure/Instrument")));
    EXPECT_TRUE(world.Find("Canvas/ActiveItemHolder/Instrument/BloodPressureInstrument"));
}

// Whichever exam comes third shows its mark and swaps the bar to the second stage; the
// first two only show theirs.
TEST(HospitalSceneTest, FirstStageExamsInAnyOrderThenTheStageSwap) {
    const std::array<std::array<int, 3>, 6> orders{{{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}};
    for (const auto& order : orders) {
        Checkup world;
        HospitalScene& h = world.hospital();
        for (size_t k = 0; k < 3; ++k) {
            const int exam = order[k];
            world.Exam(exam);
            EXPECT_TRUE(h.ExamCheck[static_cast<size_t>(exam - 1)]->activeSelf()) << exam;
            EXPECT_EQ(h.bSecondExam, k == 2) << "after exam " << exam;
            if (k < 2) {
                world.Advance(2);
                EXPECT_TRUE(world.Shown(kBar + "ButtonBloodPressure")) << "first stage stays";
                EXPECT_FALSE(world.Shown(kBar + "ButtonCotton"));
            }
        }
        ASSERT_TRUE(world.AdvanceUntil([&] { return world.Shown(kBar + "ButtonCotton"); }, 2.5f));
        for (const char* gone : {"ButtonBloodPressure", "ButtonStethoscope", "ButtonThermometer"})
            EXPECT_FALSE(world.Shown(kBar + gone)) << gone;
        EXPECT_TRUE(world.Shown(kBar + "ButtonInjection"));
        EXPECT_FALSE(world.Shown("Canvas/Menus/ButtonNext"));
    }
}

TEST(HospitalSceneTest, TheRecordShowsEachMarkThenHidesOneAndAHalfSecondsLater) {
    Checkup world;
    HospitalScene& h = world.hospital();
    h.ExamOver(2);
    EXPECT_TRUE(RecordShowing(h));
    EXPECT_TRUE(h.ExamCheck[1]->activeSelf());
    EXPECT_FALSE(h.ExamCheck[0]->activeSelf());
    world.Advance(1.45f);
    EXPECT_TRUE(RecordShowing(h));
    world.Advance(0.1f);
    EXPECT_TRUE(h.MedicalRecord->GetCurrentAnimatorStateInfo(0).IsName("MedicalRecordHide"));
}

TEST(HospitalSceneTest, TheInjectionBringsNextAndTheBarLeaves) {
    Checkup world;
    HospitalScene& h = world.hospital();
    h.ExamOver(4);
    EXPECT_FALSE(RecordShowing(h)) << "the cotton pad has no mark";
    h.ExamOver(5);
    world.Advance(0.45f);
    EXPECT_FALSE(world.Shown("Canvas/Menus/ButtonNext"));
    world.Advance(0.1f);
    EXPECT_TRUE(world.Shown("Canvas/Menus/ButtonNext"));
    EXPECT_TRUE(h.ButtonsHolderAnim->GetBool("bShow"));
    world.Advance(3.5f);
    EXPECT_FALSE(h.ButtonsHolderAnim->GetBool("bShow"));
}

TEST(HospitalSceneTest, HomeLeavesAtOnce) {
    Checkup world;
    world.TapObject("Canvas/Menus/ButtonHome");
    EXPECT_EQ(LevelTransition::nextLevelName, "HomeScene");
    EXPECT_TRUE(BlockClicks::Instance->BlockAll->blocksRaycasts);
}

// A popup manager that opens what it is asked to, as the menu manager does.
class PopupStandIn : public Behaviour {
public:
    PopupStandIn() { Answer("ShowPopUpMenu", &PopupStandIn::ShowPopUpMenu); }
    void ShowPopUpMenu(SceneObject* popup) {
        if (popup) popup->SetActive(true);
    }
};

TEST(HospitalSceneTest, TheMoreGamesPopupStopsEveryWaitUntilTimeIsUnfrozen) {
    Checkup world;
    HospitalScene& h = world.hospital();
    SceneObject& manager = SceneObject::Create("PopupManager");
    manager.AddComponent<PopupStandIn>();
    SceneObject& popup = SceneObject::Create("PupUpMoreGames");
    popup.SetActive(false);
    h.menuManager = manager;
    h.PupUpMoreGames = popup;

    h.bBloodPressureOK = h.bHeartOK = true;
    h.ExamOver(3);  // starts the stage swap, 1.6 s of waits
    world.Advance(0.5f);
    h.ButtonMoreGamesClicked();
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(Time::timeScale, 0);
    world.Advance(5);
    EXPECT_FALSE(world.Shown(kBar + "ButtonCotton")) << "frozen";
    EXPECT_TRUE(world.Shown(kBar + "ButtonThermometer"));
    h.UnfreezeTime();
    world.Advance(1.0f);
    EXPECT_FALSE(world.Shown(kBar + "ButtonCotton")) << "the wait goes on where it stood";
    world.Advance(0.2f);
    EXPECT_TRUE(world.Shown(kBar + "ButtonCotton"));
}

TEST(HospitalSceneTest, WithoutAPopupManagerTheMoreGamesPressLeavesTimeAndTouchRunning) {
    Checkup world;
    world.hospital().menuManager = {};
    world.ClearLog();
    world.hospital().ButtonMoreGamesClicked();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(BlockClicks::Instance->BlockAll->blocksRaycasts);
    EXPECT_EQ(world.log().size(), 1u);
    EXPECT_EQ(world.LogCount(LogLevel::Info), 1);
}

}  // namespace
