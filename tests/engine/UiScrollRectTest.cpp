#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace uitest;

namespace {

// A strip 300 units wide in the middle of the screen; its content is 900 wide with a
// button every 100 units, its left end at the strip's left edge.
struct Strip : UiWorld {
    Strip() {
        SceneObject& view = Box("Strip", {0, 0}, {300, 100});
        scroll = &view.AddComponent<ScrollRect>();
        SceneObject& c = SceneObject::CreateWith<RectTransform>("Content", &view.transform());
        content = c.transformAs<RectTransform>();
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({900, 100});
        for (int i = 0; i < 9; ++i) {
            SceneObject& b = Box("Item" + std::to_string(i), {50.f + 100.f * i, 0}, {90, 90}, content);
            b.transformAs<RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
            b.AddComponent<Button>().onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        scroll->content = content;
        scroll->inertia = false;
    }
    float left() const { return content->anchoredPosition().x; }
    // A drag by `dx` pixels over five frames. The drag begins at the first step, so the
    // content follows the finger from there: it moves by 4/5 of dx.
    void Drag(Vector2 from, float dx) {
        Press(from);
        for (int i = 1; i <= 5; ++i) MoveTo(from + Vector2{dx * i / 5, 0});
        Release(from + Vector2{dx, 0});
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

TEST(UiScrollRect, FollowsTheFingerWithinItsEnds) {
    struct Case {
        float dx;
        float left, normalized;
    };
    for (Case c : {Case{-200, -160, 160 / 600.f}, {-750, -600, 1}, {-1000, -600, 1}, {150, 0, 0}, {0, 0, 0}}) {
        Strip w;
        w.Drag(kCentre, c.dx);
        EXPECT_NEAR(w.left(), c.left, 1e-3) << c.dx;
        EXPECT_NEAR(w.scroll->horizontalNormalizedPosition(), c.normalized, 1e-5) << c.dx;
    }
}

TEST(UiScrollRect, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    Strip w;
    w.Drag(kCentre, -100);  // starts on item 1
    EXPECT_NEAR(w.left(), -80, 1e-3);
    EXPECT_TRUE(w.clicked.empty());
    // Item 2 is now under the centre and clicks when tapped.
    w.Press(kCentre);
    w.Release(kCentre);
    EXPECT_EQ(w.clicked, std::vector<int>{2});
}

TEST(UiScrollRect, NormalizedPositionIsClampedAndReadBack) {
    Strip w;
    for (auto [set, left] : {std::pair{0.5f, -300.f}, {1.f, -600.f}, {2.f, -600.f}, {-1.f, 0.f}, {0.25f, -150.f}}) {
        w.scroll->SetHorizontalNormalizedPosition(set);
        EXPECT_NEAR(w.left(), left, 1e-3) << set;
        EXPECT_NEAR(w.scroll->horizontalNormalizedPosition(), std::clamp(set, 0.f, 1.f), 1e-5) << set;
    }
}

TEST(UiScrollRect, ContentNoWiderThanTheViewDoesNotMove) {
    Strip w;
    w.content->SetSizeDelta({250, 100});
    w.Drag(kCentre + Vector2{-100, 0}, -200);
    EXPECT_EQ(w.left(), 0);
    EXPECT_EQ(w.scroll->horizontalNormalizedPosition(), 0);
}

TEST(UiScrollRect, AFlingCoastsSlowsDownAndStopsAtTheEnd) {
    Strip w;
    w.scroll->inertia = true;
    w.Press(kCentre);
    for (int i = 1; i <= 4; ++i) w.MoveTo(kCentre + Vector2{-20.f * i, 0});
    w.Release(kCentre + Vector2{-80, 0});
    const float released = w.left();
    EXPECT_LT(w.scroll->velocity(), 0);
    w.world.Frames(10);
    EXPECT_LT(w.left(), released - 50);
    w.world.Advance(5);
    EXPECT_EQ(w.scroll->velocity(), 0);
    EXPECT_GE(w.left(), -600);
}

TEST(UiScrollRect, AGentleFlingComesToRestBeforeTheEnd) {
    Strip w;
    w.scroll->inertia = true;
    w.Press(kCentre);
    for (int i = 1; i <= 8; ++i) w.MoveTo(kCentre + Vector2{-3.f * i, 0});
    EXPECT_NEAR(w.left(), -12, 1e-3);  // the drag began 12 pixels out
    w.Release(kCentre + Vector2{-24, 0});
    w.world.Advance(5);
    EXPECT_EQ(w.scroll->velocity(), 0);
    EXPECT_GT(w.left(), -600);
    EXPECT_LT(w.left(), -30);
}

}  // namespace
