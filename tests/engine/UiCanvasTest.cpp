#include <gtest/gtest.h>

#include <functional>

#include "UiTestFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScreenCover.h"

using namespace uitest;
using Journal = std::vector<std::string>;

namespace {

void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Runs `step` once, in its next Update.
class OnNextUpdate : public Behaviour {
public:
    std::function<void()> step;
    void Update() override {
        if (step) std::exchange(step, {})();
    }
};

void FeedResize(UiWorld& w, int width, int height, ScreenInsets insets = {}) {
    InputEvent resize;
    resize.type = InputEventType::Resize;
    resize.width = width;
    resize.height = height;
    resize.safeInsets = insets;
    w.input->Feed(resize);
}

// The canvas is the safe area, at least 720 × 1280 units: the reference frame fits in it
// whole, and the screen's other shapes add room on the longer side.
TEST(UiCanvas, HoldsTheReferenceFrameInTheSafeAreaAndSitsInFrontOfTheCamera) {
    struct Case {
        int width, height;
        ScreenInsets insets;
        Vector2 size;
        float pixelsPerUnit;
    };
    const Case cases[] = {
        {720, 1280, {}, {720, 1280}, 1},
        {1080, 1920, {}, {720, 1280}, 1.5f},
        {800, 1280, {}, {800, 1280}, 1},         // wider: more room at the sides
        {960, 1280, {}, {960, 1280}, 1},         // a 3:4 tablet
        {360, 720, {}, {720, 1440}, 0.5f},       // taller: more room above and below
        {1080, 2520, {}, {720, 1680}, 1.5f},     // 21:9
        // A notch and a home bar: the canvas keeps clear of them.
        {1170, 2532, {0, 141, 0, 102}, {720, 1408.6154f}, 1.625f},
        {1000, 1600, {40, 0, 0, 0}, {768, 1280}, 1.25f},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        UiWorld w;
        FeedResize(w, c.width, c.height, c.insets);
        w.Frame();
        EXPECT_EQ(Screen::width, c.width);
        RectTransform& rt = *w.canvas->rectTransform();
        EXPECT_NEAR(rt.rect().width, c.size.x, 1e-3f) << what;
        EXPECT_NEAR(rt.rect().height, c.size.y, 1e-3f) << what;
        EXPECT_FLOAT_EQ(rt.localScale.x, 0.01f);
        EXPECT_FLOAT_EQ(Canvas::scaleFactor(), c.pixelsPerUnit) << what;
        // The canvas covers the safe area exactly.
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        const Vector3 bl = w.camera->WorldToScreenPoint(corners[0]);
        const Vector3 tr = w.camera->WorldToScreenPoint(corners[2]);
        ExpectNear(bl, {c.insets.left, c.insets.bottom, 10}, what + " bottom-left", 2e-3f);
        ExpectNear(tr, {c.width - c.insets.right, c.height - c.insets.top, 10}, what + " top-right", 2e-3f);
    }
}

// A raycast reads the layout and never makes one: a query in the middle of a frame, after
// the camera moved, sees the canvas where the last layout left it; the frame is drawn
// with the new layout, and the next press hits the element where it is drawn now.
TEST(UiCanvas, ARaycastSeesTheLastLayoutAndTheNextFramesInputTheNewOne) {
    UiWorld w;
    Journal journal;
    SceneObject& box = w.Box("Box", {0, 0}, {100, 100});
    box.AddComponent<PointerJournal>(journal);
    auto& probe = SceneObject::Create("Probe").AddComponent<OnNextUpdate>();
    const Vector2 left{kCentre.x - 100, kCentre.y};  // one world unit left of the centre
    std::vector<RaycastResult> atCentre, atLeft;
    probe.step = [&] {
        w.camera->transform().localPosition = {1, 0, -10};
        w.events->RaycastAll(kCentre, atCentre);
        w.events->RaycastAll(left, atLeft);
    };
    w.Frame();
    EXPECT_TRUE(atCentre.empty());
    ASSERT_EQ(atLeft.size(), 1u);
    EXPECT_EQ(atLeft[0].gameObject.Get(), &box);
    ExpectNear(w.canvas->transform().position(), {1, 0, 0}, "laid out before drawing");

    w.Press(kCentre);
    EXPECT_EQ(journal, (Journal{"Box:Enter@Box", "Box:Down@Box"}));
    std::vector<RaycastResult> hits;
    w.events->RaycastAll(left, hits);
    EXPECT_TRUE(hits.empty());
}

// The frame lays out before its input step, and a resize lays out at once: a press hits
// an element where it is drawn even when the camera or the screen changed just before.
TEST(UiCanvas, PointerEventsHitTheLayoutOfChangesMadeBeforeTheInputStep) {
    struct Case {
        const char* what;
        std::function<void(UiWorld&)> change;
        Vector2 boxOnScreen;
    };
    const Case cases[] = {
        {"camera moved between frames", [](UiWorld& w) { w.camera->transform().localPosition = {1, 0, -10}; },
         {670, 1230}},
        {"screen resized earlier in the same frame", [](UiWorld& w) { FeedResize(w, 1080, 1280); }, {1030, 1230}},
    };
    for (const Case& c : cases) {
        UiWorld w;
        Journal journal;
        SceneObject& box = w.Box("Corner", {-50, -50}, {100, 100});
        box.transformAs<RectTransform>()->SetAnchors({1, 1}, {1, 1});  // keeps its anchored position
        box.AddComponent<PointerJournal>(journal);
        w.Frame();
        c.change(w);
        w.Press(c.boxOnScreen);
        EXPECT_EQ(journal, (Journal{"Corner:Enter@Corner", "Corner:Down@Corner"})) << c.what;
    }
}

TEST(UiCanvas, FollowsTheCamera) {
    UiWorld w;
    w.camera->transform().localPosition = {3, -2, -10};
    w.canvas->planeDistance = 20;
    w.Frame();
    ExpectNear(w.canvas->transform().position(), {3, -2, 10}, "moved");
}

// Round trips between screen, world and an element's own space, at the depth of the
// canvas (10 in front of the camera) under a turned and scaled parent.
TEST(UiCanvas, ScreenWorldAndLocalPointsAgreeUnderATurnedScaledParent) {
    UiWorld w;
    SceneObject& holder = SceneObject::CreateWith<RectTransform>("Holder", &w.root());
    auto* h = holder.transformAs<RectTransform>();
    h->SetAnchoredPosition({-120, 200});
    h->SetLocalEulerAngles({0, 0, 30});
    h->localScale = {1.5f, 0.5f, 1};
    SceneObject& stencil = SceneObject::CreateWith<RectTransform>("Stencil", h);
    auto* rt = stencil.transformAs<RectTransform>();
    rt->SetSizeDelta({256, 256});
    rt->SetLocalEulerAngles({0, 0, -75});
    rt->localScale = {0.8f, 0.8f, 1};

    for (Vector2 local : {Vector2{0, 0}, Vector2{-127, -127}, Vector2{100, -37.5f}, Vector2{127.9f, 0}}) {
        const std::string name = std::to_string(local.x) + "," + std::to_string(local.y);
        const Vector3 world = rt->TransformPoint({local.x, local.y, 0});
        const Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, world);
        ExpectNear(w.camera->ScreenToWorldPoint({screen.x, screen.y, 10}), world, "screen to world " + name);

        Vector2 back;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, nullptr, back));
        ExpectNear(back, local, "screen to local " + name, 2e-2f);
        Vector3 onPlane;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screen, w.camera, onPlane));
        ExpectNear(onPlane, world, "screen to plane " + name);
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, nullptr)) << name;
    }
    const Vector2 outside = RectTransformUtility::WorldToScreenPoint(nullptr, rt->TransformPoint({129, 0, 0}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, outside, nullptr));
}

// A background stretched over the canvas reaches every edge of the screen, past the safe
// area, keeping its picture's shape: it is cut equally on the longer side. On a 9:16
// screen it is the canvas's rect exactly. An animation may move it; the next change of
// the screen lays it out again.
TEST(UiScreenCover, ABackgroundCoversTheWholeScreenInItsPicturesShape) {
    struct Case {
        int width, height;
        ScreenInsets insets;
        Vector2 picture;      // the sprite's pixels
        Vector2 bottomLeft;   // the background on screen
        Vector2 topRight;
    };
    const Case cases[] = {
        {720, 1280, {}, {720, 1280}, {0, 0}, {720, 1280}},
        {360, 720, {}, {720, 1280}, {-22.5f, 0}, {382.5f, 720}},     // taller: the sides cut
        {960, 1280, {}, {720, 1280}, {0, -213.33333f}, {960, 1493.3333f}},  // wider: top and bottom
        {1170, 2532, {0, 141, 0, 102}, {720, 1280}, {-127.125f, 0}, {1297.125f, 2532}},
        {1170, 2532, {0, 141, 0, 102}, {1170, 2532}, {0, 0}, {1170, 2532}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        UiWorld w;
        const auto texture = Texture2D::Create(static_cast<int>(c.picture.x), static_cast<int>(c.picture.y));
        SceneObject& holder = SceneObject::CreateWith<RectTransform>("Holder", &w.root());
        holder.transformAs<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        SceneObject& background = SceneObject::CreateWith<RectTransform>("Background", &holder.transform());
        background.transformAs<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        background.AddComponent<Image>().sprite = Sprite::Create(texture, Rect{0, 0, c.picture.x, c.picture.y});
        background.AddComponent<ScreenCover>();
        FeedResize(w, c.width, c.height, c.insets);
        w.Frame();
        Vector3 corners[4];
        background.transformAs<RectTransform>()->GetWorldCorners(corners);
        const Vector3 bl = w.camera->WorldToScreenPoint(corners[0]);
        const Vector3 tr = w.camera->WorldToScreenPoint(corners[2]);
        ExpectNear(bl, {c.bottomLeft.x, c.bottomLeft.y, 10}, what + " bottom-left", 2e-3f);
        ExpectNear(tr, {c.topRight.x, c.topRight.y, 10}, what + " top-right", 2e-3f);

        // Moved by the game, it stays where it was put until the screen changes again.
        auto* rt = background.transformAs<RectTransform>();
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{0, 50});
        w.Frame();
        rt->GetWorldCorners(corners);
        ExpectNear(w.camera->WorldToScreenPoint(corners[0]), {c.bottomLeft.x, c.bottomLeft.y + 50 * Canvas::scaleFactor(), 10},
                   what + " moved", 2e-3f);
        FeedResize(w, c.width + 2, c.height + 2, c.insets);
        FeedResize(w, c.width, c.height, c.insets);
        w.Frame();
        rt->GetWorldCorners(corners);
        ExpectNear(w.camera->WorldToScreenPoint(corners[0]), {c.bottomLeft.x, c.bottomLeft.y, 10}, what + " laid out again",
                   2e-3f);
    }
}

TEST(UiCanvas, OneCanvasUnitIsOneReferencePixel) {
    UiWorld w;
    SceneObject& box = w.Box("Box", {100, -50}, {20, 10});
    Vector3 corners[4];
    box.transformAs<RectTransform>()->GetWorldCorners(corners);
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(w.camera, corners[0]), Vector2(450, 585));
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(w.camera, corners[2]), Vector2(470, 595));
    ExpectNear(corners[0], {0.9f, -0.55f, 0}, "world");
}

TEST(UiCanvas, WithoutACameraNothingConverts) {
    UiWorld w;
    w.camera->SetEnabled(false);
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*w.canvas->rectTransform(), kCentre, nullptr,
                                                                          local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*w.canvas->rectTransform(), kCentre, nullptr));
}

}  // namespace
