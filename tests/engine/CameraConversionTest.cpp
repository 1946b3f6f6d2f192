/*
 * Checks the camera's conversions between screen, viewport and world against positions worked out
 * by hand, and the rule that picks the main camera. The conversions read the static Screen size,
 * which the tests write directly since no window exists. Most cases are run in both directions, so
 * an error in one conversion cannot hide behind its inverse.
 */
#include <gtest/gtest.h>

#include "GfxTestFixtures.h"
#include "engine/input/Screen.h"

namespace {

using namespace gfxtest;

// Applied to world units and pixels alike.
constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

class CameraConversion : public ::testing::Test {
protected:
    CameraConversion() {
        Screen::width = 720;
        Screen::height = 1280;
    }
    Engine engine;
};

TEST_F(CameraConversion, ScreenAndWorldMeetAtDepthTen) {
    Camera& cam = AddMainCamera();
    // The screen point's z is the distance in front of the camera. The camera stands at z -10, so
    // depth 10 meets world z 0 and depth 0 is the camera's own plane. Pixel (610, 90) is 250 right
    // of and 550 below the centre, which at 100 pixels a unit is (2.5, -5.5).
    struct Case {
        Vector3 screen, world;
    };
    // 1280 pixels are 12.8 units: 100 pixels a unit, the screen centre on the camera.
    const Case cases[] = {
        {{360, 640, 10}, {0, 0, 0}},           {{0, 0, 10}, {-3.6f, -6.4f, 0}},
        {{720, 1280, 10}, {3.6f, 6.4f, 0}},    {{610, 90, 10}, {2.5f, -5.5f, 0}},
        {{110, 800, 10}, {-2.5f, 1.6f, 0}},    {{360, 640, 0}, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        const std::string at = "screen (" + std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y) + ")";
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, at);
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, at);
        ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(c.screen)), c.screen, at + " round trip");
    }
}

TEST_F(CameraConversion, FollowsTheCameraPositionAndScreenSize) {
    Camera& cam = AddMainCamera({1, 2, -10});
    ExpectNear(cam.ScreenToWorldPoint({360, 640, 10}), {1, 2, 0}, "centre under a moved camera");
    // Changed after the camera was made, so the conversion must read the size on each call. The
    // corner is 270 / 75 = 3.6 and 480 / 75 = 6.4 from the camera at (1, 2).
    Screen::width = 540;
    Screen::height = 960;
    // The same world fits a smaller screen: 75 pixels a unit.
    ExpectNear(cam.ScreenToWorldPoint({540, 960, 10}), {4.6f, 8.4f, 0}, "corner of a 540 x 960 screen");
    // One unit right of and above the camera: 270 + 75 = 345 and 480 + 75 = 555.
    ExpectNear(cam.WorldToScreenPoint({2, 3, 0}), {345, 555, 10}, "world point on a 540 x 960 screen");
}

TEST_F(CameraConversion, ViewportSpansTheScreen) {
    Camera& cam = AddMainCamera();
    struct Case {
        Vector3 viewport, world;
    };
    // The view is 7.2 by 12.8 units, so 0.25 across is (0.25 - 0.5) * 7.2 = -1.8 and 0.75 up is
    // 3.2.
    const Case cases[] = {
        {{0.5f, 0.5f, 10}, {0, 0, 0}},
        {{0, 1, 10}, {-3.6f, 6.4f, 0}},
        {{1, 0, 10}, {3.6f, -6.4f, 0}},
        {{0.25f, 0.75f, 5}, {-1.8f, 3.2f, -5}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world, "viewport");
        ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport, "back to viewport");
    }
}

TEST_F(CameraConversion, ScreenRayStartsAtTheNearPlaneAndLooksAlongZ) {
    Camera& cam = AddMainCamera();
    const Ray ray = cam.ScreenPointToRay({610, 90});
    ExpectNear(ray.origin, {2.5f, -5.5f, -10 + cam.nearClipPlane}, "origin");
    ExpectNear(ray.direction, {0, 0, 1}, "direction");
}

TEST_F(CameraConversion, MainIsTheFirstEnabledMarkedCameraOnAnActiveObject) {
    auto& unmarked = SceneObject::Create("Side Camera");
    unmarked.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a camera is main only when marked or named so";

    Camera& byName = AddMainCamera();
    auto& flaggedObj = SceneObject::Create("Second");
    Camera& flagged = flaggedObj.AddComponent<Camera>();
    flagged.bIsMain = true;
    // Both cameras qualify now, and the one created earlier wins.
    EXPECT_EQ(Camera::main(), &byName);

    byName.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &flagged);
    // Switching off the object rules a camera out just as disabling the component does, and the
    // answer changes without a frame in between.
    flaggedObj.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    byName.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &byName);
}

}  // namespace
