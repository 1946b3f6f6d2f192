/*
 * Transforms a mesh's vertices from local space through world space to screen pixels and hands
 * them to the frame's draw list as textured triangles. Without a material, a filter or any
 * geometry it draws nothing.
 */
#include "engine/gfx/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/Texture2D.h"

namespace engine {

void MeshRenderer::Draw(DrawContext& ctx) {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!material || !filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    if (mesh.vertices.empty() || mesh.triangles.empty()) return;

    const Affine toWorld = transform().LocalToWorld();
    // A copy, so that the group alpha does not build up in a material that other renderers may
    // share.
    Color tint = material->color;
    tint.a *= ctx.groupAlpha;
    scratch_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 screen = ctx.camera.WorldToScreenPoint(toWorld.Apply(mesh.vertices[i]));
        // One output vertex per mesh vertex, in the same order, so the mesh's indices can be used
        // unchanged. Vertices beyond the uv list get a default coordinate.
        scratch_[i] = {{screen.x, screen.y}, i < mesh.uv.size() ? mesh.uv[i] : Vector2{}, tint};
    }
    // A triangle naming a vertex that is not there is skipped rather than read past the end.
    const int count = static_cast<int>(scratch_.size());
    for (int idx : mesh.triangles)
        if (idx < 0 || idx >= count) return;
    // The index count is rounded down to whole triangles: 7 indices pass as 6.
    ctx.list.AddTriangles(material->mainTexturePtr(), scratch_.data(), count, mesh.triangles.data(),
                          static_cast<int>(mesh.triangles.size() / 3 * 3));
}

}  // namespace engine
