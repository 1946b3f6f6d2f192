#pragma once
// A tiny world for the graphics tests: an engine drawing into a headless backend, and
// helpers that build a camera, sprites and quads.
#include <memory>
#include <string>

#include "engine/app/EngineSystems.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshCollider.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture2D.h"

namespace gfxtest {

using namespace engine;

// Declared before the engine so that the engine (and its systems) go first.
struct RenderWorld {
    explicit RenderWorld(int width = 720, int height = 1280) : backend(HeadlessBackend::Options{width, height, 320}) {
        InstallEngineSystems(engine, backend);
    }
    void Frame() { engine.Tick(1.f / 60.f); }

    HeadlessBackend backend;
    Engine engine;
};

inline Camera& AddMainCamera(Vector3 at = {0, 0, -10}) {
    auto& obj = SceneObject::Create("Main Camera");
    obj.transform().localPosition = at;
    return obj.AddComponent<Camera>();
}

// A texture of one colour.
inline std::shared_ptr<Texture2D> Solid(int w, int h, Color c) {
    auto tex = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, c);
    tex->Apply();
    return tex;
}

// A sprite one world unit square (a 1 × 1 texture at 1 pixel per unit), pivot centred.
inline SpriteRenderer& AddSquare(const std::string& name, Vector3 at, Vector3 scale, Color color,
                                 Transform* parent = nullptr) {
    auto& obj = SceneObject::Create(name, parent);
    obj.transform().localPosition = at;
    obj.transform().localScale = scale;
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.sprite = Sprite::Create(Solid(1, 1, Color::white()), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.f);
    sr.color = color;
    return sr;
}

// The unit quad centred on the origin, corners bottom-left, top-left, top-right,
// bottom-right, with texture coordinates 0..1 across it.
inline std::shared_ptr<Mesh> UnitQuad() {
    auto mesh = Mesh::Create("quad");
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

inline SceneObject& AddQuadCollider(const std::string& name, Transform* parent = nullptr) {
    auto& obj = SceneObject::Create(name, parent);
    obj.AddComponent<MeshFilter>().mesh = UnitQuad();
    obj.AddComponent<MeshCollider>();
    return obj;
}

}  // namespace gfxtest
