#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/checkup/CheckupRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/kit/InstructionLine.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;
using checkuptest::Checkup;
using checkuptest::kBar;

namespace {

// Looks at layer 0 only. A null animator counts as not playing, so a missing reference fails an
// EXPECT_TRUE instead of crashing the run.
bool Playing(const Ref<Animator>& anim, const char* state) {
    return anim && anim->GetCurrentAnimatorStateInfo(0).IsName(state);
}

TEST(InstrumentTest, SnapsOnAndTiltsOnAWomanOrGrowsOnAMan) {
    struct Case {
        int model;
        float rotation, scale;
    };
    for (Case c : {Case{0, 15, 1}, {1, 0, 1.08f}}) {
        Checkup world(c.model);
        Instrument& cuff = world.Tool("ButtonBloodPressure");
        world.SnapOn("ButtonBloodPressure");
        // Long enough for the snap to finish and for the half second after it, so pose and bTestFP
        // can be checked together.
        world.Advance(1.1f);
        EXPECT_NEAR(cuff.transform().localEulerAngles().z, c.rotation, 1e-3f) << c.model;
        EXPECT_NEAR(cuff.transform().localScale.x, c.scale, 0.01f) << c.model;
        // Storing the positions as Vector2 drops the depth, so only the distance on the screen
        // plane is compared.
        const Vector2 working = cuff.TestPoint->position();
        const Vector2 target = cuff.Target()->position();
        EXPECT_LT(Vector2::Distance(working, target), 0.05f) << c.model;
        EXPECT_TRUE(cuff.bTestFP) << "the tap test is armed half a second after the snap";
    }
}

// The working point counts as close when it is close on the screen, however far it
// sits in depth.
TEST(InstrumentTest, TheSnapRadiusIsMeasuredOnTheScreenPlaneOnly) {
    struct Case {
        Vector3 offset;
        bool snaps;
    };
    // The cases close in on a radius of 0.5 and show that it is a circle, not a square: {0.3, 0.3}
    // is about 0.42 away and snaps, while {0.36, 0.36} is about 0.51 away and does not, though
    // both its coordinates are below 0.5. A depth of 40 changes nothing.
    for (Case c : {Case{{0.49f, 0, 0}, true}, {{0, -0.49f, 0}, true}, {{0.3f, 0.3f, 0}, true},
                   {{0.36f, 0.36f, 0}, false}, {{0, 0, 40}, true}, {{0.51f, 0, -5}, false}}) {
        Checkup world;
        Instrument& cuff = world.Tool("ButtonBloodPressure");
        world.Press(world.ScreenPointOf(world.SlotObject("ButtonBloodPressure")));
        // The small move turns the press into a drag, which the ASSERT below confirms before the
        // instrument is placed by hand.
        world.DragTo(world.ScreenPointOf(world.SlotObject("ButtonBloodPressure")) + Vector2{0, 30}, 0.05f);
        ASSERT_TRUE(cuff.bDrag);
        const Vector3 place = cuff.Target()->position() + c.offset;
        // Shifts the whole instrument by the gap between the wanted place and its TestPoint, so
        // that the working point, not the pivot, lands at the offset. TestDistance is then called
        // directly, before a frame can move the instrument back under the finger.
        cuff.transform().SetPosition(cuff.transform().position() + (place - cuff.TestPoint->position()));
        cuff.TestDistance();
        EXPECT_EQ(cuff.bSnapToTarget, c.snaps) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
}

TEST(InstrumentTest, ReleasedEarlyItWaitsThenFliesBackAtSeventeenUnitsASecond) {
    Checkup world;
    Instrument& tool = world.Tool("ButtonStethoscope");
    const Vector3 slot = tool.transform().position();
    world.DragOnto("ButtonStethoscope", {0, -300});  // well below the chest
    world.Advance(0.5f);
    ASSERT_FALSE(tool.bSnapToTarget);
    const Vector3 from = tool.transform().position();
    const float distance = Vector3::Distance(from, slot);
    ASSERT_GT(distance, 1);
    world.Release();
    world.Advance(0.3f);
    EXPECT_LT(Vector3::Distance(tool.transform().position(), from), 1e-4f) << "it waits 0.3 s";
    EXPECT_FALSE(Instrument::bEnableDrag) << "no other instrument meanwhile";

    // The expected time follows from the measured distance, so the test does not depend on the
    // screen layout. The two checks bracket the arrival: 0.05 s before it the instrument is still
    // away, 0.05 s after it the instrument is home.
    const float flight = distance / Instrument::kFlySpeed;
    world.Advance(flight - 0.05f);
    EXPECT_GT(Vector3::Distance(tool.transform().position(), slot), 0.1f);
    world.Advance(0.1f);
    EXPECT_EQ(tool.transform().parent(), tool.StartParent.Get());
    EXPECT_EQ(tool.transform().localPosition, Vector3(0, 0, 0));
    EXPECT_TRUE(Instrument::bEnableDrag);
    // The icon and the drag item take turns: the icon shows while the instrument rests in its
    // slot, the drag item while it is in the hand.
    EXPECT_TRUE(tool.icon->enabled());
    EXPECT_FALSE(tool.dragItem->gameObject().activeSelf());
}

TEST(InstrumentTest, ReleasedWhereItStartedItIsPutBackWithoutFlying) {
    Checkup world;
    Instrument& tool = world.Tool("ButtonThermometer");
    world.Press(world.ScreenPointOf(world.SlotObject("ButtonThermometer")));
    ASSERT_TRUE(tool.dragItem->gameObject().activeSelf());
    world.Release();
    // The 0.3 s wait applies here too; two fixed steps more leave room for the return itself, too
    // short for a flight of any length.
    world.Advance(0.3f + 2 * Time::fixedDeltaTime);
    EXPECT_EQ(tool.transform().parent(), tool.StartParent.Get());
    EXPECT_TRUE(tool.icon->enabled());
    EXPECT_FALSE(tool.bMovingBack);
}

TEST(InstrumentTest, FocusLostMidDragSendsItBack) {
    Checkup world;
    Instrument& tool = world.Tool("ButtonThermometer");
    world.DragOnto("ButtonThermometer", {0, -250});
    ASSERT_TRUE(tool.bDrag);
    // There is no Release in this test: losing the focus has to end the drag by itself. The 1.5 s
    // below cover both the wait and the flight home.
    world.LoseFocus();
    world.GainFocus();
    EXPECT_FALSE(tool.bDrag);
    world.Advance(1.5f);
    EXPECT_EQ(tool.transform().parent(), tool.StartParent.Get());
    EXPECT_TRUE(Instrument::bEnableDrag);
}

TEST(InstrumentTest, AFinishedInstrumentCannotBeUsedAgain) {
    Checkup world;
    world.Exam(2);
    Instrument& tool = world.Tool("ButtonStethoscope");
    EXPECT_TRUE(tool.bFinished);
    EXPECT_TRUE(world.Shown(kBar + "ButtonStethoscope/Done"));
    EXPECT_EQ(tool.transform().localPosition, Vector3(0, 0, 0)) << "back in its slot";
    world.Advance(2);
    world.DragOnto("ButtonStethoscope");
    world.Advance(1);
    EXPECT_FALSE(tool.bDrag);
    EXPECT_FALSE(tool.dragItem->gameObject().activeSelf());
    EXPECT_EQ(tool.transform().parent(), tool.StartParent.Get());
    EXPECT_FALSE(Playing(world.hospital().MedicalRecord, "MedicalRecordShow")) << "no second report";
    world.Release();
}

TEST(InstrumentTest, TheInjectionIsRefusedBeforeTheCottonPad) {
    Checkup world;
    world.FirstStage();
    Instrument& injection = world.Tool("ButtonInjection");
    world.DragOnto("ButtonInjection");
    world.Advance(1);
    EXPECT_FALSE(injection.bDrag);
    EXPECT_FALSE(injection.bSnapToTarget);
    EXPECT_FALSE(injection.dragItem->gameObject().activeSelf());
    EXPECT_TRUE(injection.icon->enabled());
    EXPECT_TRUE(Playing(injection.tutorialAnim, "HandPointer"));
    // Both points are taken in screen pixels, so the hand must stand within one pixel of the
    // cotton pad's icon, not of the injection's.
    const Vector2 hand = world.ScreenPointOf(injection.tutorialAnim->gameObject());
    const Vector2 cotton = world.ScreenPointOf(*world.Find(kBar + "ButtonCotton/Icon"));
    EXPECT_LT(Vector2::Distance(hand, cotton), 1.f) << "the hand shows the cotton pad";
    world.Release();
    world.Advance(1);

    world.CottonExam();
    world.InjectionExam();
    EXPECT_TRUE(world.hospital().bInjectionOK);
}

// The rubbing bar fills a step per distance test in reach of the target, and only when
// the pad moved since the test before.
TEST(InstrumentTest, TheCottonPadNeedsThirtyFourMovedTicksOnAManAndTwentyOnAWoman) {
    struct Case {
        int model;
        int ticks;
        float step;
    };
    // The ticks are the steps needed to reach 1, rounded up: 1 / 0.05 = 20, and 1 / 0.03 = 33.3
    // gives 34. After 33 steps of 0.03 the bar is at 0.99, and the last one must end at exactly 1,
    // not 1.02.
    for (Case c : {Case{0, 20, 0.05f}, {2, 20, 0.05f}, {1, 34, 0.03f}, {3, 34, 0.03f}}) {
        Checkup world(c.model);
        world.FirstStage();
        Instrument& pad = world.Tool("ButtonCotton");
        world.Tap(world.ScreenPointOf(world.SlotObject("ButtonCotton")));
        EXPECT_FALSE(Instrument::bEnableDrag) << "soaking";
        ASSERT_TRUE(world.AdvanceUntil([&] { return pad.bCottonEnabled; }, 3));
        EXPECT_TRUE(world.Shown(kBar + "ButtonCotton/Icon/Soaked"));
        world.Advance(0.1f);
        world.DragOnto("ButtonCotton");
        world.Advance(0.5f);  // come to rest over the target; the way there was one move
        ProgressBar& bar = *pad.progressBar;
        std::vector<float> values;
        // The way to the target may already have filled one step. It is recorded here so that it
        // counts among the ticks; otherwise the total would come out one short.
        if (bar.Value > 0) values.push_back(bar.Value);
        world.Advance(0.5f);
        EXPECT_EQ(bar.Value, values.empty() ? 0.f : values.back()) << "held still, nothing fills";

        // Rubs one frame at a time and records the bar only when it changed, so frames without a
        // distance test add no entry. The limit of 400 frames ends the loop if the pad never
        // finishes.
        for (int i = 0; i < 400 && !Playing(pad.anim, "CottonEnd"); ++i) {
            world.Rub(world.frameSeconds());
            if (values.empty() ? bar.Value > 0 : bar.Value != values.back()) values.push_back(bar.Value);
        }
        ASSERT_EQ(static_cast<int>(values.size()), c.ticks) << c.model;
        EXPECT_NEAR(values[0], c.step, 1e-6f);
        // The last value but one must be below 1, so the bar becomes full on the final tick and
        // not earlier.
        EXPECT_LT(values[values.size() - 2], 1) << c.model;
        EXPECT_FLOAT_EQ(values.back(), 1) << c.model;
        EXPECT_TRUE(Playing(pad.anim, "CottonEnd"));
        EXPECT_FALSE(pad.progressBar->gameObject().activeSelf());
        world.Release();
        ASSERT_TRUE(world.AdvanceUntil([&] { return world.hospital().bCottonOK; }, 2));
    }
}

TEST(InstrumentTest, ACottonPadLetGoWhileRubbingKeepsItsSoakAndItsProgress) {
    Checkup world;
    world.FirstStage();
    Instrument& pad = world.Tool("ButtonCotton");
    world.Tap(world.ScreenPointOf(world.SlotObject("ButtonCotton")));
    ASSERT_TRUE(world.AdvanceUntil([&] { return pad.bCottonEnabled; }, 3));
    world.Advance(0.1f);
    world.DragOnto("ButtonCotton");
    world.Advance(0.4f);
    world.Rub(0.5f);
    const float progress = pad.progressBar->Value;
    ASSERT_GT(progress, 0);
    world.Release();
    world.Advance(1.5f);
    EXPECT_EQ(pad.transform().parent(), pad.StartParent.Get());
    EXPECT_TRUE(pad.bCottonEnabled);
    EXPECT_FLOAT_EQ(pad.progressBar->Value, progress);
}

// A check-up left while the pad soaked never got the pad's release of the shared lock;
// the next check-up must not start locked.
TEST(InstrumentTest, ACheckUpLeftMidSoakDoesNotLockTheNextOne) {
    Checkup world;
    world.FirstStage();
    world.Tap(world.ScreenPointOf(world.SlotObject("ButtonCotton")));
    // Confirms that the lock is held at the moment of leaving. Being static, the flag outlives the
    // scene, so without this check the test could pass without a lock to clear.
    ASSERT_FALSE(Instrument::bEnableDrag);
    world.TapObject("Canvas/Menus/ButtonHome");
    ASSERT_TRUE(world.WaitForScene("HomeScene", 3));
    world.Enter();
    EXPECT_TRUE(Instrument::bEnableDrag);
    world.SnapOn("ButtonBloodPressure");
    EXPECT_TRUE(world.Tool("ButtonBloodPressure").bSnapToTarget);
}

}  // namespace

namespace {

Vector2 DrawnRectPoint(const SceneObject& art, Vector2 fraction) {
    const Rect r = RectTransformUtility::ScreenRectOf(art);
    return {r.x + r.width * fraction.x, r.y + r.height * fraction.y};
}

// What the player sees is what they touch: the stethoscope picked up by its drawn icon
// and its drawn chest piece put on the drawn hint hand, wherever the hand is in its
// circling, snaps on.
TEST(InstrumentTest, TheChestPieceDroppedOnTheHintHandSnapsOn) {
    for (float wait : {0.f, 0.3f, 0.6f, 0.9f}) {
        Checkup world;
        SceneObject& icon = *world.Find(kBar + "ButtonStethoscope/Icon");
        const Vector2 from = DrawnRectPoint(icon, {0.5f, 0.5f});
        world.Press(from);
        world.DragTo(from + Vector2{0, 80}, 0.2f);
        world.Advance(wait);
        Instrument& stethoscope = world.Tool("ButtonStethoscope");
        for (int k = 0; k < 90 && !stethoscope.bSnapToTarget; ++k) {
            // The middle of the hint hand's art, and the finger kept so that the chest
            // piece's drawn middle lies on it.
            const Vector2 tip = DrawnRectPoint(world.Find("TutorialAnim")->transform().Find("Hand")->gameObject(),
                                               {0.5f, 0.5f});
            const Vector2 piece =
                DrawnRectPoint(stethoscope.dragItem->Find("ChestPiece")->gameObject(), {0.5f, 0.5f});
            const Vector2 finger = Vector2(Input::mousePosition()) + (tip - piece);
            world.DragTo(finger, world.frameSeconds());
        }
        EXPECT_TRUE(stethoscope.bSnapToTarget) << "the hand " << wait << " s into its circle";
        world.Release();
    }
}

}  // namespace

namespace {

// The cotton pad soaks under a finger that stays down and goes on rubbing with it, and the
// line over the play says what each step asks, the tray's once the pad is back.
TEST(InstrumentTest, ACottonPadHeldThroughItsSoakGoesOnRubbingWithItsLineShown) {
    Checkup world;
    world.FirstStage();
    Instrument& pad = world.Tool("ButtonCotton");
    const Vector2 at = world.ScreenPointOf(world.SlotObject("ButtonCotton"));
    world.Press(at);
    world.DragTo(at + Vector2{0, 90}, 0.3f);  // moved on while it soaks
    ASSERT_TRUE(world.AdvanceUntil([&] { return pad.bCottonEnabled; }, 3));
    world.Frames(2);
    EXPECT_TRUE(pad.bDrag) << "the finger never left the pad";
    EXPECT_EQ(InstructionLine::Shown(), text::Line::RubWithPad);
    const Vector2 grip = world.ScreenPointOf(pad.gameObject()) - world.ScreenPointOf(pad.TestPoint->gameObject());
    world.DragTo(world.ScreenPointOf(pad.Target()->gameObject()) + grip, 0.4f);
    world.Rub(1.0f);
    EXPECT_GT(pad.progressBar->Value, 0) << "rubbing without lifting the finger";
    world.Release();
    world.Advance(1.5f);
    EXPECT_EQ(InstructionLine::Shown(), text::Line::CleanArmFirst) << "back on the tray, the tray's line";
}

}  // namespace

namespace {

bool HandPointsAt(Checkup& world, const SceneObject& art) {
    const Ref<Animator>& hand = world.Tool("ButtonBloodPressure").tutorialAnim;
    return Playing(hand, "HandPointer") &&
           Vector2::Distance(world.ScreenPointOf(hand->gameObject()), DrawnRectPoint(art, {0.5f, 0.5f})) < 2;
}

// Three taps on the drawn bulb pump the cuff up, as its line says, at any pace: a tap while
// the pump before it still plays counts too. Between taps the line stays, and the hand
// comes back once a pump is over.
TEST(InstrumentTest, ThreeTapsOnTheBulbFinishTheCuffAtAnyPace) {
    for (float gap : {0.3f, 0.5f, 0.8f, 1.2f}) {
        Checkup world;
        Instrument& cuff = world.Tool("ButtonBloodPressure");
        world.SnapOn("ButtonBloodPressure");
        ASSERT_TRUE(world.AdvanceUntil([&] { return cuff.bTestFP; }, 1.5f));
        EXPECT_EQ(InstructionLine::Shown(), text::Line::PumpCuff);
        const Vector2 bulb = DrawnRectPoint(cuff.dragItem->Find("Bulb")->gameObject(), {0.5f, 0.5f});
        for (int tap = 1; tap <= Instrument::kPumpTaps; ++tap) {
            world.Tap(bulb);
            EXPECT_EQ(cuff.FingerPressCount, tap) << gap << " s apart";
            if (tap == Instrument::kPumpTaps) break;
            EXPECT_TRUE(Playing(cuff.anim, "BloodPressureActive"));
            world.Advance(gap);
            EXPECT_EQ(InstructionLine::Shown(), text::Line::PumpCuff) << gap << " s after tap " << tap;
            if (gap > 1) {
                EXPECT_TRUE(Playing(cuff.tutorialAnim, "HandPointer")) << "the pump is over";
            }
        }
        EXPECT_TRUE(cuff.bFinished) << gap;
        EXPECT_TRUE(Playing(cuff.anim, "BloodPressureEnd"));
        EXPECT_EQ(InstructionLine::Shown(), text::Line::Count);
        world.Advance(1.5f);
        world.Tap(bulb);
        EXPECT_EQ(cuff.FingerPressCount, Instrument::kPumpTaps) << "done is done";
        ASSERT_TRUE(world.AdvanceUntil([&] { return world.hospital().bBloodPressureOK; }, 1));
    }
}

// A player who keeps the finger down until the cuff is on, and lifts it only then, is
// still told to pump: the release takes neither the line nor the hand away.
TEST(InstrumentTest, AFingerLiftedAfterTheCuffIsOnLeavesThePumpLineAndHand) {
    Checkup world;
    Instrument& cuff = world.Tool("ButtonBloodPressure");
    world.DragOnto("ButtonBloodPressure");
    ASSERT_TRUE(world.AdvanceUntil([&] { return cuff.bTestFP; }, 2));
    world.Advance(0.3f);
    world.Release();
    world.Advance(1);
    EXPECT_EQ(InstructionLine::Shown(), text::Line::PumpCuff);
    EXPECT_TRUE(Playing(cuff.tutorialAnim, "HandPointer"));
    const Vector2 bulb = DrawnRectPoint(cuff.dragItem->Find("Bulb")->gameObject(), {0.5f, 0.5f});
    for (int tap = 0; tap < Instrument::kPumpTaps; ++tap) {
        world.Tap(bulb);
        world.Advance(0.5f);
    }
    EXPECT_TRUE(cuff.bFinished);
}

// While nothing is in use the tray says what to do and the hand points at the instrument
// to take next (once the record is up again); the soaked pad left lying is pointed at where it lies; the pad's line goes
// when the pad is done, and the syringe is shown next.
TEST(InstrumentTest, TheTraySaysWhatToDoAndTheHandShowsTheNextInstrument) {
    for (auto [model, line] : {std::pair{0, text::Line::DragToolOntoHer}, std::pair{1, text::Line::DragToolOntoHim}}) {
        Checkup world(model);
        EXPECT_EQ(InstructionLine::Shown(), line) << model;
        EXPECT_TRUE(HandPointsAt(world, *world.Find(kBar + "ButtonBloodPressure/Icon"))) << model;
        world.Exam(1);
        EXPECT_EQ(InstructionLine::Shown(), text::Line::Count) << "the record's new mark is read first";
        world.Advance(HospitalScene::kRecordSeconds);
        EXPECT_EQ(InstructionLine::Shown(), line);
        EXPECT_TRUE(HandPointsAt(world, *world.Find(kBar + "ButtonStethoscope/Icon")));
        world.Exam(2);
        world.Exam(3);
        ASSERT_TRUE(world.AdvanceUntil([&] { return world.Shown(kBar + "ButtonCotton"); }, 3));
        world.Advance(0.5f);
        EXPECT_EQ(InstructionLine::Shown(), text::Line::CleanArmFirst);
        EXPECT_TRUE(HandPointsAt(world, *world.Find(kBar + "ButtonCotton/Icon")));

        // A tap on the pad soaks it and leaves it lying: the line and the hand show it.
        Instrument& pad = world.Tool("ButtonCotton");
        world.Tap(world.ScreenPointOf(world.SlotObject("ButtonCotton")));
        EXPECT_EQ(InstructionLine::Shown(), text::Line::RubWithPad) << "while it soaks";
        ASSERT_TRUE(world.AdvanceUntil([&] { return pad.bCottonEnabled; }, 3));
        world.Frames(2);
        EXPECT_EQ(InstructionLine::Shown(), text::Line::DragPadToElbow);
        EXPECT_TRUE(HandPointsAt(world, pad.dragItem->gameObject()));

        world.DragOnto("ButtonCotton");
        world.Advance(0.4f);
        for (int i = 0; i < 400 && !Playing(pad.anim, "CottonEnd"); ++i) world.Rub(world.frameSeconds());
        ASSERT_TRUE(Playing(pad.anim, "CottonEnd"));
        world.Frames(1);
        EXPECT_EQ(InstructionLine::Shown(), text::Line::Count) << "the pad's step is done";
        EXPECT_FALSE(Playing(pad.tutorialAnim, "Circle"));
        world.Release();
        ASSERT_TRUE(world.AdvanceUntil([&] { return world.hospital().bCottonOK; }, 2));
        world.Advance(0.5f);
        EXPECT_EQ(InstructionLine::Shown(), text::Line::GiveInjection);
        EXPECT_TRUE(HandPointsAt(world, *world.Find(kBar + "ButtonInjection/Icon")));
        world.InjectionExam();
        world.Advance(0.5f);
        EXPECT_EQ(InstructionLine::Shown(), text::Line::Count) << "all done: Next says the rest";
    }
}

}  // namespace
