/*
 * Checks the arithmetic that ties anchors, pivot, size, offsets and positions together, and that a
 * change to one is seen in the others. Most tests use the Parent fixture and set values on its
 * child, then read them back in the parent's space. The rest follow changes through the tree:
 * resizing or re-pivoting a parent, moving through the plain transform, reparenting, and corners
 * under rotation and scale.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"

using namespace uitest;

namespace {

// The type of the first argument picks between the two overloads, so callers wrap localPosition in
// Vector2 when depth does not matter.
void ExpectNear(Vector2 a, Vector2 b, const char* what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}
// One canvas unit is 0.01 world units, so for world positions this tolerance is a hundredth of a
// canvas unit.
void ExpectNear(Vector3 a, Vector3 b, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// A 400 × 300 parent whose pivot is its lower-left corner, so parent-space numbers are
// easy to read: its rect runs from (0, 0) to (400, 300).
struct Parent : UiWorld {
    Parent() {
        SceneObject& p = SceneObject::CreateWith<RectTransform>("Parent", &root());
        parent = p.transformAs<RectTransform>();
        parent->SetSizeDelta({400, 300});
        parent->SetPivot({0, 0});
        SceneObject& c = SceneObject::CreateWith<RectTransform>("Child", parent);
        child = c.transformAs<RectTransform>();
    }
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST(UiRectTransform, LayoutValuesAgreeWithEachOther) {
    struct Case {
        const char* name;
        // These five are set on the child; the values after them are what must be read back.
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector2 localPosition, offsetMin, offsetMax;
        Rect rect;
    };
    // In "centred" the anchor point is (200, 150), so the local position is (210, 170). The
    // offsets are the anchored position less pivot × size, 10 - 50 = -40, and that plus the size,
    // 60. When stretched, the size delta is added to the span between the anchors: 400 - 20 = 380.
    // "pivot low" measures from a quarter of that span, 0.25 × 400 + 5 = 105.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
         {210, 170}, {-40, -5}, {60, 45}, {-50, -25, 100, 50}},
        {"pivot at its corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50},
         {210, 170}, {10, 20}, {110, 70}, {0, 0, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
         {200, 150}, {10, 20}, {-10, -20}, {-190, -130, 380, 260}},
        {"stretched, pivot low", {0, 0}, {1, 1}, {0.25f, 0}, {5, 0}, {-20, -40},
         {105, 0}, {10, 0}, {-10, -40}, {-95, 0, 380, 260}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80},
         {200, 290}, {0, -90}, {0, -10}, {-200, -80, 400, 80}},
        {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {60, 60},
         {395, 150}, {-65, -30}, {-5, 30}, {-60, -30, 60, 60}},
    };
    for (const Case& c : cases) {
        Parent w;
        RectTransform& rt = *w.child;
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectNear(Vector2(rt.localPosition), c.localPosition, c.name);
        ExpectNear(rt.anchoredPosition(), c.anchoredPosition, c.name);
        ExpectNear(rt.offsetMin(), c.offsetMin, c.name);
        ExpectNear(rt.offsetMax(), c.offsetMax, c.name);
        EXPECT_EQ(rt.rect(), c.rect) << c.name;

        // Written through the offsets instead, the same rect comes back.
        RectTransform& other = *SceneObject::CreateWith<RectTransform>("Other", w.parent).transformAs<RectTransform>();
        other.SetAnchors(c.anchorMin, c.anchorMax);
        other.SetPivot(c.pivot);
        // The way back for "centred": the size is 60 - (-40) = 100 and the anchored position is
        // -40 + 0.5 × 100 = 10.
        other.SetOffsetMin(c.offsetMin);
        other.SetOffsetMax(c.offsetMax);
        ExpectNear(other.sizeDelta(), c.sizeDelta, c.name);
        ExpectNear(other.anchoredPosition(), c.anchoredPosition, c.name);
        ExpectNear(Vector2(other.localPosition), c.localPosition, c.name);
    }
}

TEST(UiRectTransform, EachOffsetKeepsTheOppositeCorner) {
    Parent w;
    RectTransform& rt = *w.child;
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({10, 10});
    rt.SetOffsetMax({-10, -10});
    // Moving the lower-left corner must change both size and position, or the upper-right corner
    // would move along with it.
    rt.SetOffsetMin({50, 0});
    ExpectNear(rt.offsetMax(), {-10, -10}, "max kept");
    // 400 - 50 - 10 = 340 wide and 300 - 0 - 10 = 290 high.
    EXPECT_EQ(rt.rect().size(), Vector2(340, 290));
    rt.SetOffsetMax({0, 0});
    ExpectNear(rt.offsetMin(), {50, 0}, "min kept");
    Vector3 corners[4];
    rt.GetLocalCorners(corners);
    // In the parent's space the child covers (50, 0)..(400, 300).
    ExpectNear(w.parent->InverseTransformPoint(rt.TransformPoint(corners[0])), {50, 0, 0}, "bl");
    ExpectNear(w.parent->InverseTransformPoint(rt.TransformPoint(corners[2])), {400, 300, 0}, "tr");
}

TEST(UiRectTransform, ResizingTheParentKeepsAnchoredPositionsDownTheTree) {
    Parent w;
    RectTransform& stretched = *w.child;
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({-40, -40});
    SceneObject& corner = SceneObject::CreateWith<RectTransform>("Corner", &stretched);
    auto* badge = corner.transformAs<RectTransform>();
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({30, 30});
    badge->SetAnchoredPosition({-5, -5});
    // Layout works in x and y only, so this depth must come through every later change.
    badge->localPosition.z = 7;

    w.parent->SetSizeDelta({600, 500});
    // The inset of 20 on each side stays, so the new size is 600 - 40 by 500 - 40.
    EXPECT_EQ(stretched.rect().size(), Vector2(560, 460));
    ExpectNear(badge->anchoredPosition(), {-5, -5}, "badge kept");
    // The badge's top-right corner sits 5 + 20 units inside the parent's top-right.
    Vector3 corners[4];
    badge->GetWorldCorners(corners);
    ExpectNear(w.parent->InverseTransformPoint(corners[2]), {575, 475, 7}, "badge corner");

    // The parent's origin is now its top-right corner, so the same badge corner reads 575 - 600 =
    // -25 and 475 - 500 = -25.
    w.parent->SetPivot({1, 1});  // the parent's own space moves under its children
    ExpectNear(badge->anchoredPosition(), {-5, -5}, "after pivot");
    badge->GetWorldCorners(corners);
    ExpectNear(w.parent->InverseTransformPoint(corners[2]), {-25, -25, 7}, "after pivot corner");
    EXPECT_EQ(badge->localPosition.z, 7);
}

TEST(UiRectTransform, MovingThroughTheTransformIsSeenInTheLayout) {
    Parent w;
    RectTransform& rt = *w.child;
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetSizeDelta({20, 20});
    // Written straight to the field, with no setter called; the anchored position must still
    // follow. The anchor is the parent's top-left corner, (0, 300), so y becomes 250 - 300 = -50.
    rt.localPosition = {30, 250, 0};
    ExpectNear(rt.anchoredPosition(), {30, -50}, "from localPosition");
    rt.SetPosition(w.parent->TransformPoint({100, 100, 0}));
    ExpectNear(rt.anchoredPosition(), {100, -200}, "from a world position");
    ExpectNear(rt.position(), w.parent->TransformPoint({100, 100, 0}), "world");
    rt.SetAnchoredPosition({1, 2});
    ExpectNear(Vector2(rt.localPosition), {1, 302}, "back to localPosition");

    // Reparenting keeps the world position; the anchored position is read in the new parent.
    SceneObject& other = SceneObject::CreateWith<RectTransform>("Other", &w.root());
    Vector3 before = rt.position();
    rt.SetParent(&other.transform());
    ExpectNear(rt.position(), before, "kept in the world");
    // The new parent has the default size of 100 × 100 with a centred pivot, so its top-left
    // anchor lies at (-50, 50) in its own space.
    ExpectNear(Vector2(rt.localPosition), rt.anchoredPosition() + Vector2{-50, 50}, "anchored in new parent");
}

TEST(UiRectTransform, WorldCornersUnderATurnedScaledParent) {
    UiWorld w;
    SceneObject& holder = SceneObject::CreateWith<RectTransform>("Holder", &w.root());
    auto* h = holder.transformAs<RectTransform>();
    h->SetAnchoredPosition({100, 0});
    h->SetLocalEulerAngles({0, 0, 90});
    h->localScale = {2, 2, 1};
    SceneObject& item = SceneObject::CreateWith<RectTransform>("Item", h);
    auto* rt = item.transformAs<RectTransform>();
    rt->SetSizeDelta({40, 20});
    // With the pivot in its lower-left corner, the item has that corner exactly on the holder's
    // origin.
    rt->SetPivot({0, 0});
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Canvas units are 0.01 world units; the holder is 1 unit right of the centre and
    // turns the item's x onto +y, doubled.
    ExpectNear(corners[0], {1.0f, 0, 0}, "bl");
    // The item's y turns onto -x: 20 units × 2 × 0.01 = 0.4, so the corner lies at 1 - 0.4 = 0.6.
    ExpectNear(corners[1], {0.6f, 0, 0}, "tl");
    // The width gives the height here: 40 × 2 × 0.01 = 0.8.
    ExpectNear(corners[2], {0.6f, 0.8f, 0}, "tr");
    ExpectNear(corners[3], {1.0f, 0.8f, 0}, "br");
}

}  // namespace
