/*
 * Creates and empties meshes and derives bounds and normals from their vertices and triangles.
 * Nothing is recomputed automatically, so callers run the Recalculate methods after editing the
 * geometry.
 */
#include "engine/gfx/Mesh.h"

#include <algorithm>

namespace engine {
namespace {
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    return mesh;
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    normals.clear();
    triangles.clear();
    bounds = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex, not from zero, keeps the origin out of the box. Vertices
    // with x from 2 to 6 give centre 4 and size 4.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    const int n = vertexCount();
    // The bound t + 2 leaves out an incomplete triple at the end of the list.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        // A triangle with an index outside the vertex list adds nothing, while the others still
        // count.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        // The cross product's length is twice the triangle's area, so larger faces weigh more in
        // the sum. Swapping two indices flips its direction.
        const Vector3 face = Cross(vertices[i1] - vertices[i0], vertices[i2] - vertices[i0]);
        normals[i0] += face;
        normals[i1] += face;
        normals[i2] += face;
    }
    for (Vector3& v : normals) {
        const float len = v.magnitude();
        // A vertex without faces, or whose faces cancel out, keeps a zero normal instead of being
        // divided by zero.
        if (len > 0) v = v / len;
    }
}

}  // namespace engine
