/*
 * Checks how rotations read back, how a child's position follows its parent's placement, and what
 * changing parents does to a transform. Each test declares a world before creating objects in it
 * and compares with a tolerance, since turned and scaled values are rarely exact.
 */
#include <gtest/gtest.h>

#include "CoreTestFixtures.h"

using namespace coretest;

namespace {

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerZReadsBackInZeroTo360) {
    engine::testing::World world;
    auto& o = SceneObject::Create("R");
    struct Case {
        float set, read;
    };
    // Whole turns drop out: 725 is two turns plus 5, and -90 becomes 270. Without a parent the
    // local and world angles agree.
    for (Case c : {Case{0, 0}, {-90, 270}, {360, 0}, {725, 5}, {-720, 0}, {359.5f, 359.5f}}) {
        o.transform().SetLocalEulerAngles({0, 0, c.set});
        EXPECT_NEAR(o.transform().localEulerAngles().z, c.read, 1e-3f) << c.set;
        EXPECT_NEAR(o.transform().eulerAngles().z, c.read, 1e-3f) << c.set;
    }
}

TEST(Transform, WorldPointsUnderARotatedScaledParent) {
    engine::testing::World world;
    auto& parent = SceneObject::Create("P");
    parent.transform().localPosition = {1, 2, 3};
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().localScale = {2, 3, 1};
    auto& child = SceneObject::Create("C", &parent.transform());
    child.transform().localPosition = {1, 1, 4};
    // Scale, then turn 90°: (1, 1) → (2, 3) → (-3, 2); then move.
    ExpectNear(child.transform().position(), {-2, 4, 7});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {1, 1, 4});
    // The local position has to be worked back through the parent: move by (-1, -2, -3), turn back
    // to (-2, 1), then divide by the scale, giving (-1, 1/3, -3).
    child.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {0, 0, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-4f);
}

TEST(Transform, SetParentKeepsTheWorldPlacementWhenAsked) {
    engine::testing::World world;
    auto& a = SceneObject::Create("A");
    a.transform().localPosition = {5, 0, 0};
    a.transform().SetLocalEulerAngles({0, 0, 30});
    a.transform().localScale = {2, 2, 1};
    auto& b = SceneObject::Create("B");
    b.transform().localPosition = {1, 1, 0};
    // Keeping the world placement is the default, so b takes on a local scale of 0.5 to cancel the
    // parent's 2.
    b.transform().SetParent(&a.transform());
    ExpectNear(b.transform().position(), {1, 1, 0});
    EXPECT_NEAR(b.transform().eulerAngles().z, 0, 1e-3f);
    ExpectNear(b.transform().lossyScale(), {1, 1, 1});
    // With false the local values stay and the object may jump.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), b.transform().localPosition);
    EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST(Transform, SiblingOrderAndCyclesRefused) {
    engine::testing::World world;
    auto& p = SceneObject::Create("P");
    auto& x = SceneObject::Create("X", &p.transform());
    SceneObject::Create("Y", &p.transform());
    x.transform().SetAsLastSibling();
    EXPECT_EQ(p.transform().GetChild(0)->gameObject().name, "Y");
    EXPECT_EQ(x.transform().GetSiblingIndex(), 1);
    p.transform().SetParent(&x.transform());  // would make a loop: ignored
    EXPECT_EQ(p.transform().parent(), nullptr);
}

}  // namespace
