/*
 * Shoots rays at quads whose hits can be worked out by hand and checks what Physics::Raycast
 * reports: texture coordinate, point, distance and the references to the object hit. The helpers
 * from GfxTestFixtures.h put objects into the engine the fixture owns, and most rays run along +z
 * from z = -10, so a quad at z = 0 is met at distance 10. Only the test that destroys its quad
 * runs a frame; the others expect a collider to be hit as soon as it has been built. The layer
 * name test at the end needs no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GfxTestFixtures.h"
#include "engine/gfx/LayerMask.h"
#include "engine/gfx/Physics.h"

namespace {

using namespace gfxtest;

// Counter-clockwise, as (1, 0) by 90 degrees gives (0, 1). It keeps the expected positions
// independent of the engine's own transform code.
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Deg2Rad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

Ray DownTheZAxis(Vector2 at) { return Ray({at.x, at.y, -10}, {0, 0, 1}); }

class Raycast : public ::testing::Test {
protected:
    // SceneObject::Create is given no engine, so this one has to exist before a test body builds
    // anything.
    Engine engine;
};

// A unit quad turned 30°, scaled (2, 0.5) and moved, under a parent turned 15° and moved:
// the hit's texture coordinate is the quad's own, whatever the transforms.
TEST_F(Raycast, TextureCoordinateOnATurnedScaledQuad) {
    auto& parent = SceneObject::Create("Parent");
    parent.transform().localPosition = {1, -0.5f, 0};
    parent.transform().SetLocalEulerAngles({0, 0, 15});
    auto& quad = AddQuadCollider("Quad", &parent.transform());
    quad.transform().localPosition = {0.5f, 0.25f, 0};
    quad.transform().SetLocalEulerAngles({0, 0, 30});
    quad.transform().localScale = {2, 0.5f, 1};

    // Where a texture coordinate lands in the world, worked out by hand.
    auto worldOf = [](Vector2 uv) {
        // Scale comes first, then the turn, then the move, innermost transform first. For uv (0.8,
        // 0.3) this line gives (0.6, -0.1).
        const Vector2 local = {(uv.x - 0.5f) * 2.f, (uv.y - 0.5f) * 0.5f};
        const Vector2 inParent = Vector2{0.5f, 0.25f} + Rotate(local, 30);
        return Vector2{1, -0.5f} + Rotate(inParent, 15);
    };
    // The quad's two triangles meet on the diagonal u = v: (0.8, 0.3) falls in one, (0.1, 0.9) in
    // the other, and (0.5, 0.5) on the seam.
    const Vector2 uvs[] = {{0.8f, 0.3f}, {0.1f, 0.9f}, {0.5f, 0.5f}, {0.98f, 0.02f}, {0.03f, 0.6f}};
    for (Vector2 uv : uvs) {
        RaycastHit hit;
        const Vector2 at = worldOf(uv);
        ASSERT_TRUE(Physics::Raycast(DownTheZAxis(at), hit)) << "uv " << uv.x << ", " << uv.y;
        EXPECT_NEAR(hit.textureCoord.x, uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, uv.y, 1e-4f);
        EXPECT_NEAR(hit.point.x, at.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, at.y, 1e-4f);
        EXPECT_NEAR(hit.distance, 10.f, 1e-4f);
        EXPECT_EQ(hit.transform.Get(), &quad.transform());
        EXPECT_EQ(hit.collider.Get(), quad.GetComponent<MeshCollider>());
    }
    // The misses are narrow: u = 1.05 is local x 1.1 against an edge at 1.0, and v = -0.05 is
    // local y -0.275 against an edge at -0.25.
    RaycastHit miss;
    EXPECT_FALSE(Physics::Raycast(DownTheZAxis(worldOf({1.05f, 0.5f})), miss)) << "just past the right edge";
    EXPECT_FALSE(Physics::Raycast(DownTheZAxis(worldOf({0.5f, -0.05f})), miss)) << "just below the bottom edge";
}

TEST_F(Raycast, TheMainCameraRayFindsWhatIsOnScreenThere) {
    Camera& cam = AddMainCamera();
    auto& quad = AddQuadCollider("Quad");
    quad.transform().localPosition = {1, 2, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam.ScreenPointToRay(cam.WorldToScreenPoint({1.25f, 2.25f, 0})), hit));
    // The target is 0.25 right of and above the quad's centre (1, 2), hence 0.5 + 0.25 on both
    // axes.
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    // Distance counts from the near clip plane, not from the camera at z = -10.
    EXPECT_NEAR(hit.distance, 10.f - cam.nearClipPlane, 1e-4f);
}

// Two quads on one line of sight: "Near" on layer Paint one unit in front of "Far" on
// Default. Each row: the mask, what else is switched off, the longest distance, the hit.
TEST_F(Raycast, NearestHitOnTheLayersAsked) {
    AddQuadCollider("Far");
    auto& nearObj = AddQuadCollider("Near");
    nearObj.transform().localPosition = {0, 0, -1};
    nearObj.layer = LayerMask::NameToLayer("Paint");
    ASSERT_EQ(nearObj.layer, LayerMask::kPaint);

    enum class Off { None, NearObject, NearCollider };
    struct Case {
        const char* what;
        int mask;
        Off off;
        float maxDistance;
        const char* expected;  // nullptr: no hit
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The "neither" row joins a layer that holds no quad with a name that is no layer, and neither
    // may let a hit through.
    const Case cases[] = {
        {"every layer", Physics::kAllLayers, Off::None, inf, "Near"},
        {"the default mask", Physics::kDefaultRaycastLayers, Off::None, inf, "Near"},
        {"Default and Paint by name", LayerMask::GetMask({"Default", "Paint"}), Off::None, inf, "Near"},
        {"Default only", LayerMask::GetMask({"Default"}), Off::None, inf, "Far"},
        {"Paint only", LayerMask::GetMask({"Paint"}), Off::None, inf, "Near"},
        {"neither", LayerMask::GetMask({"UI", "Nonsense"}), Off::None, inf, nullptr},
        {"near object inactive", Physics::kAllLayers, Off::NearObject, inf, "Far"},
        {"near collider disabled", Physics::kAllLayers, Off::NearCollider, inf, "Far"},
        {"too short for the far one", LayerMask::GetMask({"Default"}), Off::None, 9.5f, nullptr},
        {"long enough for the near one", Physics::kAllLayers, Off::None, 9.5f, "Near"},
    };
    for (const Case& c : cases) {
        // Both switches are set on every row, so whatever one row turned off is on again for the
        // next.
        nearObj.SetActive(c.off != Off::NearObject);
        nearObj.GetComponent<MeshCollider>()->SetEnabled(c.off != Off::NearCollider);
        RaycastHit hit;
        const bool found = Physics::Raycast(DownTheZAxis({0.1f, 0.1f}), hit, c.maxDistance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(found) << c.what;
            continue;
        }
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ(hit.transform->gameObject().name, c.expected) << c.what;
        // "Near" lies at z = -1, so 9 units away, and "Far" at 10; the 9.5 limit in the table
        // falls between them. The std::string makes this compare text, not pointers.
        EXPECT_NEAR(hit.distance, c.expected == std::string("Near") ? 9.f : 10.f, 1e-4f) << c.what;
    }
}

TEST_F(Raycast, AHitLeavesNoDanglingReferenceOnceTheObjectIsGone) {
    auto& quad = AddQuadCollider("Quad");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(DownTheZAxis({0, 0}), hit));
    engine.Destroy(quad);
    // Destruction waits for the end of a frame, so one has to run before the references can read
    // as null.
    engine.Tick(1.f / 60.f);
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(hit.transform);
}

TEST(LayerMaskNames, NamesAndNumbersMatch) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Paint");
    // Layer numbers become bit positions: 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Paint"}), (1 << 0) | (1 << 8));
}

}  // namespace
