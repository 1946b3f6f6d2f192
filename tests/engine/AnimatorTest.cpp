/*
 * Runs animators inside a real engine, ticked by hand at a fixed step, and looks at what they do
 * to scene objects. A test builds a controller, puts it on an object, advances a counted number of
 * frames and then checks the current state, the driven properties or the events received. Small
 * behaviours on the animated objects record events, or disturb the scene from inside one. The
 * fixture owns the engine and counts logged warnings, so tests can also check that a name was
 * refused or that nothing was complained about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Tests count time in these steps: 15 frames are 0.25 s, 30 are 0.5 s and 60 are one second.
constexpr float kFrame = 1.f / 60.f;

// Notes every animation event it receives, with the frame it came in.
class EventJournal : public Behaviour {
public:
    // The names given here are the ones clips use for their events. "Mid" takes an int, so an
    // event sent with 7 is noted as "Mid7".
    EventJournal() {
        Answer("Start", &EventJournal::OnStart);
        Answer("Mid", &EventJournal::OnMid);
        Answer("End", &EventJournal::OnEnd);
    }
    void OnStart() { Note("Start"); }
    void OnMid(int value) { Note("Mid" + std::to_string(value)); }
    void OnEnd() { Note("End"); }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : entries)
            if (e == name) ++n;
        return n;
    }
    std::vector<std::string> entries;
    // Runs in step with entries: the same index holds the frame in which that event arrived.
    std::vector<int64_t> frames;

private:
    void Note(std::string what) {
        entries.push_back(std::move(what));
        frames.push_back(Time::frameCount);
    }
};

// Answers "Off" by switching `target` off, and "Kill" by destroying its own object.
class Saboteur : public Behaviour {
public:
    Saboteur() {
        Answer("Off", &Saboteur::Off);
        Answer("Kill", &Saboteur::Kill);
    }
    void Off() {
        if (target) target->SetActive(false);
    }
    void Kill() { Engine::Current().Destroy(gameObject()); }
    // Empty until a test sets it; Off then does nothing, and Kill does not need it.
    Ref<SceneObject> target;
};

// A graphic that draws nothing: only its colour matters here.
class Swatch : public Graphic {
public:
    void Draw(DrawContext&) override {}
};

// An engine with the animator system, ticking at 60 frames a second, with the log captured.
class AnimatorTest : public ::testing::Test {
protected:
    // Without the animator system no tick would advance an animator. The sink captures this
    // fixture, which is why the destructor takes it out again.
    AnimatorTest() {
        engine.AddSystem<AnimatorSystem>();
        Log::SetEchoToStderr(false);
        sink = Log::AddSink([this](LogLevel level, std::string_view) {
            if (level == LogLevel::Warning) ++warnings;
        });
    }
    ~AnimatorTest() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // An object with an animator running `controller`.
    Animator& Animated(const std::string& name, std::shared_ptr<AnimatorController> controller,
                       Transform* parent = nullptr) {
        // No tick is needed before the animator can be asked for its state: tests read the default
        // state straight after this call.
        auto& obj = SceneObject::Create(name, parent);
        auto& animator = obj.AddComponent<Animator>();
        animator.runtimeAnimatorController = std::move(controller);
        return animator;
    }
    static std::string StateOf(Animator& a) {
        auto info = a.GetCurrentAnimatorStateInfo(0);
        return std::string(info.name);
    }

    Engine engine;
    int warnings = 0;
    int sink = 0;
};

// "Idle" and "Open", a second each; the clip of "Open" slides x from 0 to 10.
std::shared_ptr<AnimationClip> Slide(const std::string& name, float length = 1) {
    // The empty path means the animator's own object. As x runs evenly from 0 to 10, it shows the
    // clip's time: x = 3 is 0.3 of the way through.
    auto clip = AnimationClip::Create(name, length);
    clip->Position("", {{0, {0, 0, 0}}, {length, {10, 0, 0}}});
    return clip;
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransitionAndStaysSetUntilThen) {
    auto controller = AnimatorControllerBuilder()
                          .Trigger("tOpen")
                          .Trigger("tClose")
                          .State("Idle", Slide("Idle"))
                          .State("Open", Slide("Open"))
                          .FromAnyState("Open").OnTrigger("tOpen").CanTransitionToSelf()
                          .Transition("Open", "Idle").OnTrigger("tClose")
                          .Build();
    Animator& a = Animated("Popup", controller);
    EXPECT_EQ(StateOf(a), "Idle");

    a.SetTrigger("tOpen");
    Frames(1);
    EXPECT_EQ(StateOf(a), "Open");
    // The frame that takes a transition leaves the new state at time 0; the clip starts to advance
    // on the frame after.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    Frames(2);  // consumed: the any-state transition does not restart "Open"
    EXPECT_EQ(StateOf(a), "Open");
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2 * kFrame, 1e-5);
    a.SetTrigger("tOpen");
    Frames(1);
    // "Open" may go to itself here, so a fresh trigger restarts it and its time falls from 2
    // frames back to 0.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    // Set where no transition can take it, a trigger waits: "tClose" fires as soon as
    // the animator is back in "Open".
    a.SetTrigger("tClose");
    Frames(1);
    EXPECT_EQ(StateOf(a), "Idle");
    a.SetTrigger("tClose");
    // "Idle" has no transition on "tClose", so the trigger stays set through these frames.
    Frames(3);
    EXPECT_EQ(StateOf(a), "Idle");
    a.SetTrigger("tOpen");
    // Both triggers are set now, but this frame takes one transition only. The next frame finds
    // "tClose" still waiting and goes back to "Idle".
    Frames(1);
    EXPECT_EQ(StateOf(a), "Open");
    Frames(1);
    EXPECT_EQ(StateOf(a), "Idle");

    // A reset trigger is gone.
    a.SetTrigger("tOpen");
    a.ResetTrigger("tOpen");
    Frames(2);
    EXPECT_EQ(StateOf(a), "Idle");
    EXPECT_EQ(warnings, 0);
}

TEST_F(AnimatorTest, BoolTransitionsGoBothWaysAndHoldWhileTheValueStays) {
    // The two transitions ask for opposite values, so a value that stays the same can satisfy only
    // one of them and the states do not flip back and forth.
    auto controller = AnimatorControllerBuilder()
                          .Bool("bClose")
                          .State("Opened", Slide("Opened"))
                          .State("Closed", Slide("Closed"))
                          .Transition("Opened", "Closed").When("bClose", true)
                          .Transition("Closed", "Opened").When("bClose", false)
                          .Build();
    Animator& a = Animated("Cover", controller);
    a.SetBool("bClose", true);
    EXPECT_TRUE(a.GetBool("bClose"));
    EXPECT_EQ(StateOf(a), "Opened");  // transitions wait for the frame
    Frames(1);
    EXPECT_EQ(StateOf(a), "Closed");
    Frames(30);
    EXPECT_EQ(StateOf(a), "Closed");
    // The frame that made the change does not count, so only the 30 frames after it are in the
    // time: 0.5 of a one-second clip.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 30 * kFrame, 1e-4);
    a.SetBool("bClose", false);
    Frames(1);
    EXPECT_EQ(StateOf(a), "Opened");
    EXPECT_FALSE(a.GetBool("bClose"));
}

// A half-second clip with events at its start, middle and end.
std::shared_ptr<AnimatorController> EventController(bool loop) {
    auto clip = AnimationClip::Create("Blink", 0.5f);
    clip->Event(0, "Start").Event(0.25f, "Mid", 7).Event(0.5f, "End");
    AnimatorControllerBuilder b;
    b.State("Blink", clip);
    // Loop applies to the state added last, so it has to follow the State call.
    if (loop) b.Loop();
    return b.Build();
}

TEST_F(AnimatorTest, EventsFireOnceWhenTheClipTimePassesThem) {
    Animator& a = Animated("Blinker", EventController(false));
    auto& journal = a.gameObject().AddComponent<EventJournal>();
    Frames(14);  // 0.233 s
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Start"}));
    Frames(1);  // 0.25 s
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Start", "Mid7"}));
    Frames(15);  // 0.5 s: the end, where the clip then stays
    Frames(60);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Start", "Mid7", "End"}));
    // "Start" comes in the first frame and "End" in the thirtieth, 29 frames apart.
    EXPECT_EQ(journal.frames[2], journal.frames[0] + 29);
    // Normalized time keeps counting after a clip that does not loop has ended: 90 frames are 1.5
    // s, or 3 lengths of this clip.
    EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsAgainEveryPass) {
    Animator& a = Animated("Blinker", EventController(true));
    auto& journal = a.gameObject().AddComponent<EventJournal>();
    Frames(110);  // 1.83 s: passes start at 0, 0.5, 1, 1.5
    // "Mid" falls at 0.25, 0.75, 1.25 and 1.75 s, all within 1.83 s. "End" falls at 0.5, 1 and 1.5
    // s, and the fourth one at 2 s is not reached.
    EXPECT_EQ(journal.Count("Start"), 4);
    EXPECT_EQ(journal.Count("Mid7"), 4);
    EXPECT_EQ(journal.Count("End"), 3);
    // The time of a looping clip is not wrapped: it reads about 3.67, three full passes and two
    // thirds of the fourth.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 110 * kFrame / 0.5f, 1e-3);
}

TEST_F(AnimatorTest, PlayingAStateLaterInItsClipSkipsTheEventsBefore) {
    Animator& a = Animated("Blinker", EventController(false));
    auto& journal = a.gameObject().AddComponent<EventJournal>();
    // The last argument is a share of the clip's length, not seconds: 0.5 of a half-second clip is
    // 0.25 s.
    a.Play("Blink", 0, 0.5f);  // exactly at "Mid": a jump does not fire it
    Frames(60);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"End"}));

    // Played again from the start, every event comes once more; played without a time
    // while it plays, the state goes on where it is.
    journal.entries.clear();
    a.Play("Blink", 0, 0);
    Frames(3);
    a.Play("Blink");
    // Three frames are 0.05 s, a tenth of the clip. A restart by the second Play would give 0.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 3 * kFrame / 0.5f, 1e-4);
    Frames(60);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Start", "Mid7", "End"}));
}

TEST_F(AnimatorTest, FrozenClipFiresNothingUntilItsTimeMoves) {
    Animator& a = Animated("Blinker", EventController(false));
    auto& journal = a.gameObject().AddComponent<EventJournal>();
    a.speed = 0;
    // Playing from 0 leaves the event at time 0 still to come, unlike a jump into the middle,
    // which passes over an event at that very point. At speed 0 the event waits until the clip
    // moves.
    a.Play("Blink", 0, 0);
    Frames(5);
    EXPECT_TRUE(journal.entries.empty());
    a.speed = 1;
    Frames(1);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Start"}));
}

TEST_F(AnimatorTest, StatePlayedAtATimeWithSpeedZeroHoldsThatPose) {
    auto controller = AnimatorControllerBuilder().State("Rest", nullptr).State("PeelPaper", Slide("PeelPaper")).Build();
    Animator& a = Animated("Paper", controller);
    a.speed = 0;
    // "Rest" is the default as the first state added, so the animator has to be sent to
    // "PeelPaper". The pose is 0.3 of 10, so x is 3.
    a.Play("PeelPaper", 0, 0.3f);
    Transform& t = a.transform();
    EXPECT_NEAR(t.localPosition.x, 3, 1e-5);  // posed at once
    t.localPosition.x = 99;                   // the pose wins again every frame
    Frames(100);
    EXPECT_NEAR(t.localPosition.x, 3, 1e-5);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("PeelPaper"));
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-6);

    // Speed 1 lets it run on; a clip that does not loop holds its last pose.
    a.speed = 1;
    Frames(30);
    // Half a second on from 0.3 gives 0.8, so x is 8. Another second passes the end, where x stays
    // at 10.
    EXPECT_NEAR(t.localPosition.x, 8, 1e-3);
    Frames(60);
    EXPECT_NEAR(t.localPosition.x, 10, 1e-5);
}

TEST_F(AnimatorTest, ReactivatedAnimatorStartsAgainFromItsDefaultState) {
    auto idle = AnimationClip::Create("Idle", 1);
    // A single key holds its value for the whole clip. "Idle" needs it to bring the scale back to
    // 1 after "Big" has set 2.
    idle->Scale("", {{0, {1, 1, 1}}});
    auto big = AnimationClip::Create("Big", 1);
    big->Scale("", {{0, {2, 2, 1}}});
    auto controller = AnimatorControllerBuilder()
                          .Bool("bBig")
                          .State("Idle", idle)
                          .State("Big", big)
                          .Transition("Idle", "Big").When("bBig", true)
                          .Build();
    auto& parent = SceneObject::Create("Holder");
    Animator& a = Animated("Panel", controller, &parent.transform());
    a.SetBool("bBig", true);
    Frames(10);
    ASSERT_EQ(StateOf(a), "Big");
    EXPECT_FLOAT_EQ(a.transform().localScale.x, 2);

    // Switching off the object itself and switching off its parent must both reset the animator,
    // so each is tried in turn.
    for (SceneObject* switched : {&a.gameObject(), &parent}) {
        // The reset in the previous round put the bool back to false, so it must be set again to
        // reach "Big".
        a.SetBool("bBig", true);
        Frames(2);
        ASSERT_EQ(StateOf(a), "Big");
        switched->SetActive(false);
        Frames(3);
        switched->SetActive(true);
        // Asked before any frame runs: switching on already resets the state, the parameters and
        // the pose.
        EXPECT_EQ(StateOf(a), "Idle") << switched->name;
        EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
        EXPECT_FALSE(a.GetBool("bBig"));  // parameters are back at their defaults
        EXPECT_FLOAT_EQ(a.transform().localScale.x, 1);
    }
}

TEST_F(AnimatorTest, TracksReachObjectsBelowTheAnimatorByPath) {
    auto clip = AnimationClip::Create("Show", 1);
    clip->Position("Panel/Icon", {{0, {0, 0, 0}}, {1, {4, -2, 1}}})
        .RotationZ("Panel", {{0, 0.f}, {1, 90.f}})
        .Scale("", {{0, {1, 1, 1}}, {1, {3, 3, 1}}})
        .Active("Panel/Hand", {{0, false}, {0.5f, true}})
        .Position("Nowhere/Else", {{0, {5, 5, 5}}});  // a missing object is skipped
    auto controller = AnimatorControllerBuilder().State("Show", clip).Build();

    // Built as a scene builder does: the animator wakes once the objects are complete.
    engine.BeginBuild();
    auto& root = SceneObject::Create("Root");
    auto& panel = SceneObject::Create("Panel", &root.transform());
    auto& icon = SceneObject::Create("Icon", &panel.transform());
    auto& hand = SceneObject::Create("Hand", &panel.transform());
    root.AddComponent<Animator>().runtimeAnimatorController = controller;
    engine.EndBuild();
    EXPECT_FALSE(hand.activeSelf());  // the pose at 0, applied when the animator starts

    Frames(15);  // a quarter
    // A quarter of each track: the icon is at (1, -0.5, 0.25), the panel has turned 22.5 of 90
    // degrees and the scale is 1 + 2 * 0.25 = 1.5.
    EXPECT_NEAR(icon.transform().localPosition.x, 1, 1e-4);
    EXPECT_NEAR(icon.transform().localPosition.y, -0.5f, 1e-4);
    EXPECT_NEAR(icon.transform().localPosition.z, 0.25f, 1e-4);
    EXPECT_NEAR(panel.transform().localEulerAngles().z, 22.5f, 1e-3);
    EXPECT_NEAR(root.transform().localScale.x, 1.5f, 1e-4);
    EXPECT_FALSE(hand.activeSelf());
    Frames(15);
    EXPECT_TRUE(hand.activeSelf());  // stepped: on from half-way
    // The track for "Nowhere/Else" is passed over without even a warning.
    EXPECT_EQ(warnings, 0);
}

TEST_F(AnimatorTest, TracksDriveInterfaceLayoutColourAndGroupAlpha) {
    auto clip = AnimationClip::Create("FadeIn", 1);
    clip->AnchoredPosition("Body", {{0, {0, -200}}, {1, {0, 0}}})
        .GraphicColor("Body", {{0, Color(1, 0, 0, 0)}, {1, Color(1, 1, 1, 1)}})
        .GroupAlpha("", {{0, 0.f}, {1, 1.f}}, Interpolation::Step);
    auto controller = AnimatorControllerBuilder().State("FadeIn", clip).Build();

    auto& popup = SceneObject::CreateWith<RectTransform>("PopUp");
    auto& group = popup.AddComponent<CanvasGroup>();
    auto& body = SceneObject::CreateWith<RectTransform>("Body", &popup.transform());
    auto& swatch = body.AddComponent<Swatch>();
    // Added last, when the objects its tracks name already exist.
    popup.AddComponent<Animator>().runtimeAnimatorController = controller;

    Frames(30);
    auto* rect = body.transformAs<RectTransform>();
    // Half-way: y has come from -200 to -100, and green and alpha from 0 to 0.5.
    EXPECT_NEAR(rect->anchoredPosition().y, -100, 1e-2);
    EXPECT_NEAR(swatch.color.g, 0.5f, 1e-4);
    EXPECT_NEAR(swatch.color.a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(group.alpha, 0);  // stepped: still the first key
    Frames(30);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-3);
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesAFinishedClip) {
    auto controller = AnimatorControllerBuilder()
                          .State("Checked", Slide("Checked", 0.5f))
                          .State("Done", nullptr)
                          .Transition("Checked", "Done").ExitTime(1)
                          .Build();
    Animator& a = Animated("Check", controller);
    Frames(29);
    EXPECT_EQ(StateOf(a), "Checked");
    // The thirtieth frame brings the clip to 0.5 s, its full length, and the transition is taken
    // in that same frame.
    Frames(1);
    EXPECT_EQ(StateOf(a), "Done");
    // The end pose was written before the state changed; otherwise x would still be about 9.67
    // from frame 29.
    EXPECT_NEAR(a.transform().localPosition.x, 10, 1e-5);  // a state without a clip poses nothing
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAnimators) {
    Animator& a = Animated("Frozen", AnimatorControllerBuilder().State("Slide", Slide("Slide")).Build());
    Frames(6);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 6 * kFrame, 1e-5);
    // The time scale is global and would stay at 0 for the tests that follow.
    Time::timeScale = 1;
}

TEST_F(AnimatorTest, EventThatSwitchesObjectsOffStopsWhatItSwitchedOff) {
    auto clip = AnimationClip::Create("Sabotage", 1);
    // Both events are due at time 0 and go out in the order added, so "Start" shows whether
    // anything is still sent after "Off".
    clip->Event(0, "Off").Event(0, "Start");
    auto controller = AnimatorControllerBuilder().State("Sabotage", clip).Build();

    // A's first event switches B off before B's turn in this frame: B does not advance.
    Animator& a = Animated("A", controller);
    auto& saboteurA = a.gameObject().AddComponent<Saboteur>();
    auto& journalA = a.gameObject().AddComponent<EventJournal>();
    Animator& b = Animated("B", EventController(false));
    auto& journalB = b.gameObject().AddComponent<EventJournal>();
    saboteurA.target = b.gameObject();
    Frames(1);
    // A switched off only B, so its own second event still arrives. B's clip has a "Start" at 0
    // too, and its empty journal shows that it had no turn.
    EXPECT_EQ(journalA.entries, (std::vector<std::string>{"Start"}));
    EXPECT_TRUE(journalB.entries.empty());
    EXPECT_FALSE(b.gameObject().activeSelf());

    // An animator that switches its own object off sends nothing more.
    auto& c = Animated("C", controller);
    auto& saboteurC = c.gameObject().AddComponent<Saboteur>();
    auto& journalC = c.gameObject().AddComponent<EventJournal>();
    saboteurC.target = c.gameObject();
    Frames(1);
    EXPECT_TRUE(journalC.entries.empty());
    EXPECT_FALSE(c.gameObject().activeSelf());
}

// Plays "B" on `target` whenever its own object is switched on.
class PlayOnEnable : public Behaviour {
public:
    void OnEnable() override {
        // The target is set after the build has ended, so being switched on during the build plays
        // nothing.
        if (target) target->Play("B");
    }
    Ref<Animator> target;
};

TEST_F(AnimatorTest, ObjectSwitchedOnByATrackThatChangesStateEndsTheOldPose) {
    auto a = AnimationClip::Create("A", 1);
    // Order matters: the track that switches the child on comes before the scale track, so the
    // state changes while "A" still has a track to apply.
    a->Active("Child", {{0, false}, {0.1f, true}}).Scale("", {{0, {1, 1, 1}}, {0.2f, {5, 5, 1}}});
    auto b = AnimationClip::Create("B", 1);
    // The scale track is second in both clips but aims at different objects: the root in "A", the
    // child in "B".
    b->Position("", {{0, {0, 0, 0}}}).Scale("Child", {{0, {1, 1, 1}}});
    auto controller = AnimatorControllerBuilder().State("A", a).State("B", b).Build();

    engine.BeginBuild();
    auto& root = SceneObject::Create("Root");
    auto& animator = root.AddComponent<Animator>();
    animator.runtimeAnimatorController = controller;
    auto& child = SceneObject::Create("Child", &root.transform());
    auto& trap = child.AddComponent<PlayOnEnable>();
    engine.EndBuild();
    trap.target = animator;

    Frames(6);  // 0.1 s: the child comes on and switches the animator to "B"
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(StateOf(animator), "B");
    // At 0.1 s the scale track of "A" stands at 3, half-way from 1 to 5. Written to the second
    // target of "B", it would leave the child at 3 instead of 1.
    EXPECT_FLOAT_EQ(child.transform().localScale.x, 1);  // "A"'s scale track did not run on into "B"'s targets
}

TEST_F(AnimatorTest, EventThatDestroysItsObjectIsSafe) {
    auto clip = AnimationClip::Create("Die", 0.1f);
    // Two events at the same time again: the first destroys the object while the second is still
    // due.
    clip->Event(0.05f, "Kill").Event(0.05f, "Start");
    Ref<Animator> a = Animated("Doomed", AnimatorControllerBuilder().State("Die", clip).Build());
    a->gameObject().AddComponent<Saboteur>();
    // Ten frames are about 0.17 s, past both the events and the end of the clip.
    Frames(10);
    // The Ref turns empty once its animator is destroyed, whereas a plain reference would dangle.
    EXPECT_FALSE(a);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
    Animator& a = Animated("Named", AnimatorControllerBuilder().Bool("bShow").State("Idle", nullptr).Build());
    a.Play("Missing");
    a.SetBool("bMissing", true);
    a.SetTrigger("bShow");  // a bool is not a trigger
    EXPECT_EQ(StateOf(a), "Idle");
    // One warning for each refused call: an unknown state, an unknown parameter and a parameter of
    // the wrong kind.
    EXPECT_EQ(warnings, 3);

    auto& bare = SceneObject::Create("Bare").AddComponent<Animator>();
    // This animator has no controller, so even a plausible state name is refused with a warning,
    // and its state info has an empty name.
    bare.Play("Idle");
    EXPECT_EQ(warnings, 4);
    EXPECT_TRUE(bare.GetCurrentAnimatorStateInfo(0).name.empty());
    // A tick must also get through an animator that has no controller.
    Frames(1);
}

}  // namespace
