/*
 * Builds a small scene in code to exercise the engine's drawing: tinted squares, a textured mesh,
 * an image loaded from the assets and a looping particle burst. BuildEngineDemoScene places the
 * camera, then the objects, with WhiteSquare, AddSquare and AddHexagon as its helpers. Textures
 * are filled and applied before they go into a sprite or a material, and the mesh is complete
 * before its bounds are worked out.
 */
#include "DemoScene.h"

#include <cmath>

#include "DemoSpinner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshCollider.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture2D.h"

using namespace engine;

namespace {

// White pixels leave the colour to each renderer, so the four squares can share one sprite.
std::shared_ptr<Sprite> WhiteSquare() {
    auto tex = Texture2D::Create(4, 4, "white");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color::white());
    tex->Apply();
    // 4 pixels at 4 per unit: one world unit square.
    return Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.f);
}

void AddSquare(const std::shared_ptr<Sprite>& sprite, const char* name, Vector3 at, float size, float degrees,
               Color color) {
    auto& obj = SceneObject::Create(name);
    obj.transform().localPosition = at;
    obj.transform().localScale = {size, size, 1};
    obj.transform().SetLocalEulerAngles({0, 0, degrees});
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.sprite = sprite;
    sr.color = color;
}

// A hexagon with a checker texture, turning. The texture is large: SDL's software
// renderer rounds texture coordinates at triangle corners to whole texels.
void AddHexagon() {
    auto checker = Texture2D::Create(64, 64, "checker");
    checker->filterMode = FilterMode::Point;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker->SetPixel(x, y, (x / 8 + y / 8) % 2 ? Color::FromHex(0xF2C14E) : Color::FromHex(0x5A2A82));
    checker->Apply();

    auto mesh = Mesh::Create("hexagon");
    mesh->vertices.push_back({0, 0, 0});
    mesh->uv.push_back({0.5f, 0.5f});
    for (int i = 0; i < 6; ++i) {
        // Rim vertices 1 to 6 lie on a unit circle 60 degrees apart, and the uv fits that circle
        // into 0 to 1: the corner at (1, 0) gets (1, 0.5), and the one at (-1, 0) gets (0, 0.5).
        const float a = static_cast<float>(i) * 60.f * Deg2Rad;
        mesh->vertices.push_back({std::cos(a), std::sin(a), 0});
        mesh->uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < 6; ++i) {
        mesh->triangles.push_back(0);
        // The following corner comes before the current one, which sets the winding; swapping them
        // would turn the faces over. The first triangle is 0, 2, 1, and the modulo closes the ring
        // with 0, 1, 6.
        mesh->triangles.push_back(1 + (i + 1) % 6);
        mesh->triangles.push_back(1 + i);
    }
    mesh->RecalculateBounds();

    auto& obj = SceneObject::Create("Hexagon");
    obj.transform().localPosition = {0, 0.8f, 0};
    obj.transform().localScale = {1.6f, 1.6f, 1};
    obj.AddComponent<MeshFilter>().mesh = mesh;
    auto material = Material::Create("Checker");
    material->SetMainTexture(checker);
    obj.AddComponent<MeshRenderer>().material = material;
    obj.AddComponent<MeshCollider>();
    obj.AddComponent<DemoSpinner>().degreesPerSecond = 30.f;
}

}  // namespace

// Must name what BuildEngineDemoScene loads; the extension is part of the name here but not in the
// LoadSprite call.
std::vector<std::string> EngineDemoAssets() { return {"ui/button_play.png"}; }

void BuildEngineDemoScene() {
    auto& cam = SceneObject::Create("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>().backgroundColor = Color::FromHex(0x1E2A3A);

    auto square = WhiteSquare();
    AddSquare(square, "Red", {-1.6f, 3.6f}, 1.4f, 0, Color::FromHex(0xE63946));
    AddSquare(square, "Green", {0, 3.6f}, 1.4f, 20, Color::FromHex(0x2A9D8F));
    AddSquare(square, "Blue", {1.6f, 3.6f}, 1.4f, 45, Color::FromHex(0x457B9D));
    // A quarter-opaque square from y 1.3 to 4.5 that overlaps the coloured squares and the top of
    // the hexagon, so that blending shows.
    AddSquare(square, "Veil", {0, 2.9f}, 3.2f, 0, Color(1, 1, 1, 0.25f));
    AddHexagon();

    auto& play = SceneObject::Create("PlayButton");
    play.transform().localPosition = {0, -3.4f, 0};
    play.AddComponent<SpriteRenderer>().sprite = AssetDatabase::LoadSprite("ui/button_play");

    auto& sparkles = SceneObject::Create("Sparkles");
    sparkles.transform().localPosition = {0, -1.2f, 0};
    auto& ps = sparkles.AddComponent<ParticleSystem>();
    ps.burstCount = 60;
    ps.bLoop = true;
    ps.duration = 1.2f;
    ps.randomSeed = 7;
}
