/*
 * Feeds pointer and focus events into a small canvas and checks which handlers are called, on
 * which object and in which order. Handlers append to a shared Journal, so one comparison covers
 * both the calls made and their order, including that nothing else was called. In the
 * PointerJournal entries the part before the colon is the element that was told, and the part
 * after @ is the element under the pointer at that moment, or - for none. The raycast tests skip
 * the events and check the list of hits directly, topmost first.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"

using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

// A 200 × 200 element "A" in the middle of the screen and an empty one "B" beside it.
struct TwoBoxes : UiWorld {
    // One canvas unit is one pixel here, so A spans 100 pixels either side of the centre and B
    // runs from 150 to 350 right of it. The 50 pixels between them belong to neither. B has no
    // journal, so only its effects on A show up in the entries.
    TwoBoxes() {
        a = &Box("A", {0, 0}, {200, 200});
        a->AddComponent<PointerJournal>(journal);
        b = &Box("B", {250, 0}, {200, 200});
    }
    Journal journal;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

// The lift is about 4.2 pixels from the press, under the drag threshold, so it still counts as a
// click. Enter comes with the press itself, since the pointer was nowhere before it, and Exit
// follows the click because a lifted finger is no longer over anything.
TEST(UiPointerEvents, TapIsDownUpClickAndLeavesOnLift) {
    TwoBoxes w;
    w.Press(kCentre);
    w.Release(kCentre + Vector2{3, 3});
    EXPECT_EQ(w.journal, (Journal{"A:Enter@A", "A:Down@A", "A:Up@A", "A:Click@A", "A:Exit@A"}));
}

TEST(UiPointerEvents, PressAndReleaseWithinOneFrameStillClick) {
    TwoBoxes w;
    // Both events are fed before the single Frame, which must handle them one by one in order;
    // looking only at the final pointer state would miss the press.
    w.Feed(InputEventType::PointerDown, kCentre);
    w.Feed(InputEventType::PointerUp, kCentre);
    w.Frame();
    EXPECT_EQ(w.journal, (Journal{"A:Enter@A", "A:Down@A", "A:Up@A", "A:Click@A", "A:Exit@A"}));
}

TEST(UiPointerEvents, DragOffTheTargetKeepsSendingToItAndIsNoClick) {
    TwoBoxes w;
    w.Press(kCentre);
    w.MoveTo(kCentre + Vector2{5, 0});   // below the 10-pixel threshold
    w.MoveTo(kCentre + Vector2{12, 0});  // begins the drag
    w.MoveTo(kCentre + Vector2{250, 0});  // over B
    w.MoveTo(kCentre + Vector2{250, 400});  // over nothing
    w.MoveTo(kCentre);                      // back over A: still no click
    w.Release(kCentre);
    // Each move updates enter and exit first and sends the drag afterwards, hence Exit@B before
    // Drag@B. A stays the drag target wherever the pointer goes. Coming back over A gives a new
    // Enter but no Click at the release, since a drag has begun.
    EXPECT_EQ(w.journal, (Journal{"A:Enter@A", "A:Down@A", "A:BeginDrag@A", "A:Drag@A", "A:Exit@B", "A:Drag@B",
                                  "A:Drag@-", "A:Enter@A", "A:Drag@A", "A:Up@A", "A:EndDrag@A", "A:Exit@A"}));
}

TEST(UiPointerEvents, ReleaseOffThePressTargetIsNoClick) {
    TwoBoxes w;
    // With dragging out of reach, the missing click can come only from the release being over
    // another element.
    w.events->pixelDragThreshold = 1000;  // no drag at all
    w.Press(kCentre);
    w.MoveTo(kCentre + Vector2{250, 0});
    w.Release(kCentre + Vector2{250, 0});
    // A still gets the Up, as the element that was pressed. Its Exit was sent when the pointer
    // left, so the release adds no second one.
    EXPECT_EQ(w.journal, (Journal{"A:Enter@A", "A:Down@A", "A:Exit@B", "A:Up@B"}));
}

TEST(UiPointerEvents, DragBeginsAtTheThresholdDistance) {
    struct Case {
        int threshold;
        Vector2 move;
        bool drags;
    };
    // The straight-line distance is compared, and reaching the threshold is enough: {6, 8} is
    // exactly 10 and drags, {6, 7} is about 9.2 and does not. With a threshold of 0 even a move
    // that goes nowhere begins a drag.
    for (Case c : {Case{10, {9, 0}, false}, {10, {10, 0}, true}, {10, {6, 8}, true}, {10, {6, 7}, false},
                   {62, {61, 0}, false}, {62, {0, -62}, true}, {0, {0, 0}, true}}) {
        TwoBoxes w;
        w.events->pixelDragThreshold = c.threshold;
        w.Press(kCentre);
        w.MoveTo(kCentre + c.move);
        const bool began = std::find(w.journal.begin(), w.journal.end(), "A:BeginDrag@A") != w.journal.end();
        EXPECT_EQ(began, c.drags) << c.threshold << " " << c.move.x << "," << c.move.y;
        w.Release(kCentre + c.move);
        const bool clicked = std::find(w.journal.begin(), w.journal.end(), "A:Click@A") != w.journal.end();
        // All these moves end inside A, so the drag alone decides: a press becomes either a drag
        // or a click, not both.
        EXPECT_EQ(clicked, !c.drags) << c.threshold;
    }
}

TEST(UiPointerEvents, EventsCarryPositionsAndTheHitUnderThePointer) {
    TwoBoxes w;
    PointerEventData seen;
    struct Spy : Behaviour, IDragHandler {
        explicit Spy(PointerEventData& out) : out_(&out) {}
        // Copies the whole event, so after the moves seen holds the state of the last drag call.
        void OnDrag(PointerEventData& e) override { *out_ = e; }
        PointerEventData* out_;
    };
    w.b->AddComponent<Spy>(seen);
    w.Press(kCentre + Vector2{250, 0});
    w.MoveTo(kCentre + Vector2{250, 20});
    w.MoveTo(kCentre + Vector2{0, 30});
    EXPECT_EQ(seen.position, kCentre + Vector2(0, 30));
    EXPECT_EQ(seen.pressPosition, kCentre + Vector2(250, 0));
    // The delta covers only the last move, from (250, 20) to (0, 30), not the way since the press.
    EXPECT_EQ(seen.delta, Vector2(-250, 10));
    // The current hit follows the pointer to A, while the press hit and the drag target below stay
    // on B, where the gesture began.
    EXPECT_EQ(seen.pointerCurrentRaycast.gameObject.Get(), w.a);
    EXPECT_NEAR(seen.pointerCurrentRaycast.worldPosition.x, 0, 1e-4);
    // 30 canvas units above the centre at 0.01 world units each is 0.3; z is 0 because the hit
    // lies on the canvas plane.
    EXPECT_NEAR(seen.pointerCurrentRaycast.worldPosition.y, 0.3, 1e-4);
    EXPECT_NEAR(seen.pointerCurrentRaycast.worldPosition.z, 0, 1e-4);
    EXPECT_EQ(seen.pointerPressRaycast.gameObject.Get(), w.b);
    EXPECT_EQ(seen.pointerDrag.Get(), w.b);
    EXPECT_TRUE(seen.dragging);
}

// Handlers up the hierarchy: the child only presses, the parent only drags.
TEST(UiPointerEvents, PressAndDragTargetsAreFoundUpTheHierarchy) {
    UiWorld w;
    Journal journal;
    struct Presser : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        explicit Presser(Journal& j) : j_(&j) {}
        void OnPointerDown(PointerEventData&) override { j_->push_back("Child:Down"); }
        void OnPointerUp(PointerEventData&) override { j_->push_back("Child:Up"); }
        void OnPointerClick(PointerEventData&) override { j_->push_back("Child:Click"); }
        Journal* j_;
    };
    struct Dragger : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
        explicit Dragger(Journal& j) : j_(&j) {}
        void OnBeginDrag(PointerEventData&) override { j_->push_back("Parent:BeginDrag"); }
        void OnDrag(PointerEventData&) override { j_->push_back("Parent:Drag"); }
        void OnEndDrag(PointerEventData&) override { j_->push_back("Parent:EndDrag"); }
        Journal* j_;
    };
    SceneObject& parent = w.Box("Parent", {0, 0}, {400, 400});
    parent.AddComponent<Dragger>(journal);
    SceneObject& middle = w.Box("Middle", {0, 0}, {200, 200}, &parent.transform());
    SceneObject& child = w.Box("Child", {0, 0}, {100, 100}, &middle.transform());
    child.AddComponent<Presser>(journal);
    SceneObject& leaf = w.Box("Leaf", {0, 0}, {50, 50}, &child.transform());

    w.Press(kCentre);
    // The hit itself is Leaf, which has no handlers. The search for a press target climbs to
    // Child, and the search for a drag target climbs past Child and Middle to Parent.
    EXPECT_EQ(w.events->pointerEventData().pointerCurrentRaycast.gameObject.Get(), &leaf);
    EXPECT_EQ(w.events->pointerEventData().pointerPress.Get(), &child);
    EXPECT_EQ(w.events->pointerEventData().pointerDrag.Get(), &parent);
    // The drag takes over: the pressed child lets go at once, not at the release.
    w.MoveTo(kCentre + Vector2{0, 20});
    w.MoveTo(kCentre + Vector2{0, 40});
    w.Release(kCentre + Vector2{0, 40});
    // Child gets its Up between BeginDrag and the first Drag, because the press and drag targets
    // differ. When one element is both, as A is in the tests above, its Up waits for the release.
    // Child gets no Click, and the release only ends the drag.
    EXPECT_EQ(journal, (Journal{"Child:Down", "Parent:BeginDrag", "Child:Up", "Parent:Drag", "Parent:Drag",
                                "Parent:EndDrag"}));
}

TEST(UiPointerEvents, EnterAndExitFollowThePressedPointerThroughTheHierarchy) {
    UiWorld w;
    Journal journal;
    SceneObject& panel = w.Box("Panel", {0, 0}, {600, 300});
    panel.AddComponent<PointerJournal>(journal);
    SceneObject& left = w.Box("Left", {-150, 0}, {200, 200}, &panel.transform());
    left.AddComponent<PointerJournal>(journal);
    SceneObject& right = w.Box("Right", {150, 0}, {200, 200}, &panel.transform());
    right.AddComponent<PointerJournal>(journal);
    // Keeps drag entries out of the journal: the moves are up to about 583 pixels from the press,
    // and the filter below removes only Down.
    w.events->pixelDragThreshold = 1000;

    w.Press(kCentre + Vector2{-150, 0});
    w.MoveTo(kCentre + Vector2{150, 0});  // from Left to Right: the panel keeps the pointer
    w.MoveTo(kCentre + Vector2{150, 500});  // off everything
    journal.erase(std::remove_if(journal.begin(), journal.end(),
                                 [](const std::string& s) { return s.find("Down") != std::string::npos; }),
                  journal.end());
    // Entering runs from the innermost element outwards. Going from Left to Right leaves Panel
    // alone, as it is a parent of both; it gets its Exit only when the pointer is over nothing,
    // after Right's.
    EXPECT_EQ(journal, (Journal{"Left:Enter@Left", "Panel:Enter@Left", "Left:Exit@Right", "Right:Enter@Right",
                                "Right:Exit@-", "Panel:Exit@-"}));
}

TEST(UiPointerEvents, LosingFocusReleasesWithoutAClickAndThenTellsTheBehaviours) {
    TwoBoxes w;
    struct FocusSpy : Behaviour {
        explicit FocusSpy(Journal& j) : j_(&j) {}
        void OnApplicationFocus(bool focus) override { j_->push_back(focus ? "focus" : "no focus"); }
        Journal* j_;
    };
    // The spy writes to the same journal as A, which makes the order between the pointer events
    // and the focus call visible.
    w.b->AddComponent<FocusSpy>(w.journal);
    w.Press(kCentre);
    w.MoveTo(kCentre + Vector2{30, 0});
    w.Feed(InputEventType::FocusLost);
    w.Frame();
    w.Release(kCentre);  // the finger that was cancelled lifts: nothing more
    w.Feed(InputEventType::FocusGained);
    w.Frame();
    // Losing focus ends the gesture as a release would, with Up, EndDrag and Exit but no Click,
    // and only then are behaviours told.
    EXPECT_EQ(w.journal, (Journal{"A:Enter@A", "A:Down@A", "A:BeginDrag@A", "A:Drag@A", "A:Up@A", "A:EndDrag@A",
                                  "A:Exit@A", "no focus", "focus"}));
}

TEST(UiPointerEvents, TheBlockingLayerSwallowsEveryTouchWhileItBlocks) {
    UiWorld w;
    int clicks = 0;
    SceneObject& play = w.Box("Play", {0, 0}, {200, 100});
    play.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    // The layer: transparent, full screen, on top.
    SceneObject& block = w.Box("BlockAll", {0, 0}, {0, 0});
    auto* rt = block.transformAs<RectTransform>();
    // Anchored to all four corners with a size delta of zero, the layer is exactly as large as the
    // canvas.
    rt->SetAnchors({0, 0}, {1, 1});
    block.GetComponent<Image>()->color = Color::clear();
    CanvasGroup& group = block.AddComponent<CanvasGroup>();
    // Neither the clear colour nor the zero alpha stops the layer from being hit; only
    // blocksRaycasts decides that.
    group.alpha = 0;

    // Blocking is tried again after the layer was open, so that switching works in both
    // directions.
    for (bool blocks : {true, false, true}) {
        group.blocksRaycasts = blocks;
        const int before = clicks;
        w.Press(kCentre);
        EXPECT_EQ(w.events->pointerEventData().pointerCurrentRaycast.gameObject.Get(), blocks ? &block : &play);
        EXPECT_TRUE(w.events->IsPointerOverGameObject());
        w.Release(kCentre);
        EXPECT_EQ(clicks - before, blocks ? 0 : 1) << blocks;
    }
    // Off the button with the layer open, nothing is under the pointer.
    group.blocksRaycasts = false;
    // (20, 20) is far from the button, which covers x 260..460 and y 590..690.
    w.Feed(InputEventType::PointerMove, {20, 20});
    w.Frame();
    EXPECT_FALSE(w.events->IsPointerOverGameObject());
}

TEST(UiRaycast, TopMostFirstSkippingWhatCannotBeHit) {
    UiWorld w;
    SceneObject& back = w.Box("Back", {0, 0}, {400, 400});
    SceneObject& child = w.Box("Child", {0, 0}, {200, 200}, &back.transform());
    SceneObject& ghost = w.Box("Ghost", {0, 0}, {200, 200}, &child.transform());
    ghost.GetComponent<Image>()->raycastTarget = false;
    SceneObject& off = w.Box("Off", {0, 0}, {200, 200}, &back.transform());
    off.GetComponent<Image>()->SetEnabled(false);
    SceneObject& hidden = w.Box("Hidden", {0, 0}, {200, 200});
    hidden.SetActive(false);
    SceneObject& open = w.Box("Open", {0, 0}, {200, 200});
    // Turning this off on the group also takes its child UnderOpen out of the hits.
    open.AddComponent<CanvasGroup>().blocksRaycasts = false;
    w.Box("UnderOpen", {0, 0}, {200, 200}, &open.transform());
    w.Box("Front", {0, 0}, {50, 50});
    SceneObject& clear = w.Box("Clear", {0, 0}, {200, 200});
    clear.GetComponent<Image>()->color = Color::clear();
    w.Box("Elsewhere", {300, 0}, {50, 50});

    std::vector<RaycastResult> hits;
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject->name);
        return out;
    };
    w.canvas->gameObject().GetComponent<GraphicRaycaster>()->Raycast(kCentre, hits);
    // The order is the reverse of drawing: later siblings come before earlier ones and children
    // before their parent. Clear is hit although it is fully transparent.
    EXPECT_EQ(names(), (std::vector<std::string>{"Clear", "Front", "Child", "Back"}));
    // Appends, like the event system's own raycast which starts afresh.
    w.canvas->gameObject().GetComponent<GraphicRaycaster>()->Raycast(kCentre + Vector2{60, 0}, hits);
    // The four earlier hits stay in front. At 60 pixels from the centre Front is missed, since it
    // reaches only 25.
    EXPECT_EQ(names(), (std::vector<std::string>{"Clear", "Front", "Child", "Back", "Clear", "Child", "Back"}));
    // At 300 only Elsewhere (275..325) is hit, and the seven old entries are gone.
    w.events->RaycastAll(kCentre + Vector2{300, 0}, hits);
    EXPECT_EQ(names(), (std::vector<std::string>{"Elsewhere"}));
}

TEST(UiRaycast, ASurvivingCanvasLiesOverTheScene) {
    UiWorld w;
    w.Box("InScene", {0, 0}, {200, 200});
    Canvas& cover = Canvas::Create("Cover");
    engine::World::DontDestroyOnLoad(cover.gameObject());
    SceneObject& curtain = SceneObject::CreateWith<RectTransform>("Curtain", &cover.transform());
    curtain.transformAs<RectTransform>()->SetSizeDelta({200, 200});
    curtain.AddComponent<Image>();
    Canvas& later = Canvas::Create("Later");
    SceneObject& top = SceneObject::CreateWith<RectTransform>("LaterBox", &later.transform());
    top.AddComponent<Image>();

    std::vector<RaycastResult> hits;
    w.events->RaycastAll(kCentre, hits);
    ASSERT_EQ(hits.size(), 3u);
    // Later was created after Cover, yet Cover comes first because it was marked to survive scene
    // loads. Between the two other canvases the newer one is on top.
    EXPECT_EQ(hits[0].gameObject->name, "Curtain");
    EXPECT_EQ(hits[1].gameObject->name, "LaterBox");
    EXPECT_EQ(hits[2].gameObject->name, "InScene");
}

TEST(UiPointerEvents, OnlyThePrimaryFingerReachesTheInterface) {
    TwoBoxes w;
    w.Press(kCentre);
    w.Press(kCentre + Vector2{250, 0}, 1);  // a second finger on B
    w.MoveTo(kCentre + Vector2{250, 50}, 1);
    w.Release(kCentre + Vector2{250, 50}, 1);
    w.Release(kCentre);
    // If the second finger moved the shared pointer, A would show an Exit@B or a drag; instead its
    // journal is that of a plain tap.
    EXPECT_EQ(w.journal, (Journal{"A:Enter@A", "A:Down@A", "A:Up@A", "A:Click@A", "A:Exit@A"}));
}

}  // namespace
