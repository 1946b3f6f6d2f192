#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/SceneStart.h"
#include "game/home/Carousel.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;
using gametest::GameWorld;

namespace {

// One world unit is 100 screen pixels; the drag threshold at 320 dpi is 62 pixels.
constexpr float kPixelsPerUnit = 100;
constexpr float kKick = 70;  // the first move, past the drag threshold

struct CarouselWorld : GameWorld {
    CarouselWorld() {
        SetDpi(320);
        gametest::StartIn(*this, "SelectModel");
    }
    Carousel& carousel() { return *engine::World::FindObjectOfType<Carousel>(); }
    float contentX() { return carousel().ContentHolder->position().x; }
    float centreOf(int panel) { return carousel().startPos.x - carousel().itemDistanceX * static_cast<float>(panel); }
    Vector2 panelPoint(int panel) {
        return ScreenPointOf(*Find("Canvas/Carousel/ContentHolder/Model" + std::to_string(panel)));
    }
    // Where a player sees a card: the middle of the part of its drawn frame on screen.
    Vector2 drawnCard(int panel) {
        const SceneObject& frame = *Find("Canvas/Carousel/ContentHolder/Model" + std::to_string(panel) + "/Card/Frame");
        return Screen::Visible(RectTransformUtility::ScreenRectOf(frame)).center();
    }
    // Drags the centred panel by `units` (negative: to the left) over `seconds` once the
    // drag has begun; then lifts at once (a fling) or after holding still.
    void DragBy(float units, float seconds, bool bHoldStill) {
        const Vector2 start = panelPoint(carousel().ActiveItemNo);
        const float dir = units < 0 ? -1.f : 1.f;
        Press(start);
        DragTo(start + Vector2{dir * kKick, 0}, frameSeconds());
        DragTo(start + Vector2{dir * kKick + units * kPixelsPerUnit, 0}, seconds);
        if (bHoldStill) Frames(10);
        Release();
    }
    // Runs until the content rests; the extremes it reached on the way.
    void Settle(float& minX, float& maxX) {
        minX = maxX = contentX();
        for (int i = 0; i < 180; ++i) {
            Frames(1);
            minX = std::min(minX, contentX());
            maxX = std::max(maxX, contentX());
        }
    }
    void Settle() {
        float a, b;
        Settle(a, b);
    }
};

TEST(Carousel, StartsOnTheFirstCustomerWithTheThresholdFromTheScreensDpi) {
    struct Case {
        float dpi;
        int pixels;
    } cases[] = {{320, 62}, {96, 18}, {480, 94}};
    for (const Case& c : cases) {
        GameWorld world;
        world.SetDpi(c.dpi);
        gametest::StartIn(world, "SelectModel");
        EXPECT_EQ(EventSystem::current()->pixelDragThreshold, c.pixels) << c.dpi << " dpi";
        Carousel& carousel = *engine::World::FindObjectOfType<Carousel>();
        EXPECT_EQ(carousel.ActiveItemNo, 0);
        EXPECT_EQ(GameData::selectedModel, 1);
        EXPECT_FLOAT_EQ(carousel.itemDistanceX, 4.2f);
    }
}

// A slow drag that is held still before the finger lifts: the panel changes only past
// the drag threshold (1.5 beyond the offset centre), and the content always settles on a
// centre exactly.
// A panel's scale falls by a tenth per world unit of its distance from the screen's centre,
// from 1 at the centre to 0.7 from three units out, as the content is dragged.
TEST(Carousel, APanelShrinksByATenthPerUnitFromTheCentre) {
    CarouselWorld world;
    Carousel& carousel = world.carousel();
    const Vector2 start = world.panelPoint(carousel.ActiveItemNo);
    world.Press(start);
    world.DragTo(start + Vector2{-kKick, 0}, world.frameSeconds());
    int checked = 0;
    for (const float units : {0.25f, 0.7f, 1.3f, 1.9f, 2.6f}) {
        world.DragTo(start + Vector2{-kKick - units * kPixelsPerUnit, 0}, 0.2f);
        world.Frames(2);
        for (int i = carousel.ActiveItemNo - 1; i <= carousel.ActiveItemNo + 1; ++i) {
            if (i < 0 || i >= static_cast<int>(carousel.ItemPanels.size())) continue;
            const Transform& panel = carousel.ItemPanels[static_cast<size_t>(i)]->transform();
            const float distance = std::fabs(panel.position().x);
            const float expected = distance < 3 ? 0.7f + 0.1f * (3 - distance) : 0.7f;
            EXPECT_NEAR(panel.localScale.x, expected, 1e-4f) << "panel " << i << " at " << distance << " units";
            EXPECT_EQ(panel.localScale.y, panel.localScale.x);
            if (distance < 3) ++checked;
        }
    }
    world.Release();
    EXPECT_GE(checked, 5) << "every step has a panel inside three units";
}

TEST(Carousel, DragChangesPanelOnlyPastItsThreshold) {
    struct Case {
        int fromPanel;
        float units;
        int expected;
    } cases[] = {
        {0, -1.9f, 0}, {0, -2.1f, 1},  // to the left: beyond c - 0.5 - 1.5
        {1, 0.9f, 1},  {1, 1.1f, 0},   // to the right: beyond c - 0.5 + 1.5
        {1, -4.0f, 2},                 // a long drag still moves one panel
    };
    for (const Case& c : cases) {
        CarouselWorld world;
        for (int i = 0; i < c.fromPanel; ++i) world.carousel().btnNext();
        world.Settle();
        world.DragBy(c.units, 0.6f, true);
        world.Settle();
        EXPECT_EQ(world.carousel().ActiveItemNo, c.expected) << "from " << c.fromPanel << " by " << c.units;
        EXPECT_EQ(world.contentX(), world.centreOf(c.expected)) << "from " << c.fromPanel << " by " << c.units;
    }
}

// Coasting checks its own, wider threshold (2.0): a fling that carries the content past
// the drag threshold but not the coasting one comes back; a harder one moves exactly one
// panel however fast it is, and every one of them ends exactly on a centre.
TEST(Carousel, FlingMovesOnePanelPerThresholdCrossingAndRestsOnACentre) {
    struct Case {
        float units, seconds;
        int expected;
    } cases[] = {
        {-1.2f, 0.24f, 0},   // about 5 units/s: coasts to between c - 2.0 and c - 2.5
        {-1.2f, 0.15f, 1},   // 8 units/s: past c - 2.5
        {-1.5f, 0.025f, 1},  // 60 units/s: would pass three panels
    };
    for (const Case& c : cases) {
        CarouselWorld world;
        const float c0 = world.centreOf(0);
        world.DragBy(c.units, c.seconds, false);
        float minX, maxX;
        world.Settle(minX, maxX);
        EXPECT_LT(minX, c0 - 2.0f) << "coasted past the drag threshold, " << c.units << " in " << c.seconds;
        if (c.expected == 0) {
            EXPECT_GT(minX, c0 - 2.5f) << c.units << " in " << c.seconds;
        }
        EXPECT_EQ(world.carousel().ActiveItemNo, c.expected) << c.units << " in " << c.seconds;
        EXPECT_EQ(world.contentX(), world.centreOf(c.expected)) << c.units << " in " << c.seconds;
        EXPECT_GT(minX, world.centreOf(c.expected + 1)) << "never reached the panel after";
    }
}

TEST(Carousel, LiftingAfterHoldingStillDoesNotFling) {
    CarouselWorld world;
    world.DragBy(-1.8f, 0.1f, true);
    float minX, maxX;
    world.Settle(minX, maxX);
    EXPECT_EQ(world.carousel().ActiveItemNo, 0);
    EXPECT_EQ(world.contentX(), world.centreOf(0));
}

TEST(Carousel, EndStopsPinTheContentAndSnapBack) {
    {
        CarouselWorld world;
        world.DragBy(2.5f, 0.5f, false);
        float minX, maxX;
        world.Settle(minX, maxX);
        EXPECT_LE(maxX, 0.5f + 2.5f / 30) << "pinned at 0.5 within a frame's move";
        EXPECT_EQ(world.contentX(), world.centreOf(0));
    }
    {
        CarouselWorld world;
        for (int i = 0; i < 3; ++i) {
            world.TapObject("Canvas/ButtonNext");
            world.Advance(0.5f);
        }
        world.Settle();
        ASSERT_EQ(world.carousel().ActiveItemNo, 3);
        const float c3 = world.centreOf(3);
        world.DragBy(-2.5f, 0.5f, false);
        float minX, maxX;
        world.Settle(minX, maxX);
        EXPECT_GE(minX, c3 - 0.5f - 2.5f / 30);
        EXPECT_EQ(world.contentX(), c3);
    }
}

TEST(Carousel, NextStopsAtTheLastPanelAndTheButtonsFollow) {
    CarouselWorld world;
    Button& next = *world.carousel().Next;
    Button& prev = *world.carousel().Prev;
    EXPECT_FALSE(prev.interactable);
    for (int i = 0; i < 2; ++i) {
        world.carousel().btnNext();
        world.Advance(0.5f);
    }
    EXPECT_TRUE(next.interactable);
    world.carousel().btnNext();
    EXPECT_EQ(world.carousel().ActiveItemNo, 3);
    world.Advance(0.05f);  // the next fixed step
    EXPECT_FALSE(next.interactable);
    EXPECT_TRUE(prev.interactable);
    world.carousel().btnNext();
    EXPECT_EQ(world.carousel().ActiveItemNo, 3);
}

TEST(Carousel, ButtonsStepAndBlockTouchesWhileTheContentMoves) {
    CarouselWorld world;
    world.TapObject("Canvas/ButtonNext");
    EXPECT_EQ(world.carousel().ActiveItemNo, 1);
    world.TapObject("Canvas/ButtonNext");  // within 0.4 s: swallowed
    EXPECT_EQ(world.carousel().ActiveItemNo, 1);
    world.Advance(0.45f);
    world.TapObject("Canvas/ButtonPrev");
    EXPECT_EQ(world.carousel().ActiveItemNo, 0);
}

// What the player sees is what they touch: the half-shown card beside the centre comes to
// the centre, as the arrows bring it, and only the centred card is chosen.
TEST(Carousel, TappingASideCardCentresItAndTappingTheCentredCardChoosesIt) {
    CarouselWorld world;
    Carousel& carousel = world.carousel();
    struct Tap {
        int card, centredAfter;
    } taps[] = {{1, 1}, {0, 0}, {1, 1}, {2, 2}};
    for (const Tap& t : taps) {
        world.Tap(world.drawnCard(t.card));
        EXPECT_EQ(carousel.ActiveItemNo, t.centredAfter) << "tapped card " << t.card;
        EXPECT_EQ(carousel.SelectedChild, -1) << "a side card is not chosen, card " << t.card;
        world.Settle();
        EXPECT_EQ(world.contentX(), world.centreOf(t.centredAfter));
    }
    world.Tap(world.drawnCard(2));
    EXPECT_EQ(carousel.SelectedChild, 2);
    EXPECT_EQ(GameData::selectedModel, 2);
    EXPECT_TRUE(world.WaitForScene("Hospital", 5));
}

TEST(Carousel, ChoosingTheCentredPanelClearsTheTattoosAndLoadsTheCheckUp) {
    CarouselWorld world;
    world.carousel().btnNext();
    world.Settle();
    GameData::UradjeneTetovaze[2] = std::make_shared<Texture2D>(4, 4);
    GameData::UradjeneTetovazeRotZ[2] = 45;

    const float tapped = world.elapsed();
    world.TapObject("Canvas/Carousel/ContentHolder/Model1");
    Carousel& carousel = world.carousel();
    EXPECT_EQ(carousel.SelectedChild, 1);
    EXPECT_EQ(GameData::selectedModel, 1);
    EXPECT_EQ(GameData::UradjeneTetovaze[2], nullptr);
    EXPECT_EQ(GameData::UradjeneTetovazeRotZ[2], 45) << "only the images are cleared";
    SceneObject& panel = *carousel.ItemPanels[1];
    EXPECT_EQ(panel.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<Image>()->sprite,
              carousel.FrameSelected);
    EXPECT_TRUE(panel.GetComponent<Animator>()->GetBool("bSelected"));

    world.TapObject("Canvas/Carousel/ContentHolder/Model1");  // frozen and blocked
    world.carousel().btnNext();
    EXPECT_EQ(world.carousel().ActiveItemNo, 1);

    ASSERT_TRUE(world.WaitForScene("Hospital", 5));
    // The click lands on the release frame; each of the two loads takes a frame more.
    EXPECT_NEAR(world.elapsed() - tapped, 1.0f + LevelTransition::kCloseSeconds, 5 * world.frameSeconds());
}

}  // namespace
