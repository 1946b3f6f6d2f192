/*
 * Finds the nearest mesh triangle that a ray hits. Raycast filters the enabled colliders by state
 * and layer, TestCollider moves their triangles into world space and runs IntersectTriangle on
 * them, and one Best carries the nearest hit from collider to collider. Testing in world space
 * keeps distances in world units whatever the object's scale.
 */
#include "engine/gfx/Physics.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/MeshCollider.h"

namespace engine {
namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Best {
    RaycastHit hit;
    bool found = false;
};

// Möller–Trumbore: the distance along the ray and the barycentric weights of p1 and p2.
bool IntersectTriangle(const Ray& ray, Vector3 p0, Vector3 p1, Vector3 p2, float& t, float& u, float& v) {
    const Vector3 e1 = p1 - p0, e2 = p2 - p0;
    const Vector3 p = Cross(ray.direction, e2);
    const float det = Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;  // the ray runs along the triangle's plane
    const float inv = 1.f / det;
    const Vector3 s = ray.origin - p0;
    u = Dot(s, p) * inv;
    // u is the weight of p1. Outside 0..1 the point cannot lie in the triangle, so the second
    // cross product is skipped.
    if (u < 0.f || u > 1.f) return false;
    const Vector3 q = Cross(s, e1);
    v = Dot(ray.direction, q) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    t = Dot(e2, q) * inv;
    // A negative t is a crossing behind the ray's origin.
    return t >= 0.f;
}

void TestCollider(const Ray& ray, MeshCollider& collider, float maxDistance, Best& best) {
    const Mesh& mesh = *collider.sharedMesh;
    const Affine toWorld = collider.transform().LocalToWorld();
    const int n = mesh.vertexCount();
    for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
        const int i0 = mesh.triangles[k], i1 = mesh.triangles[k + 1], i2 = mesh.triangles[k + 2];
        // A triangle that names a vertex the mesh does not have is skipped, since the lookups
        // below do not check their index.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        const Vector3 p0 = toWorld.Apply(mesh.vertices[i0]);
        const Vector3 p1 = toWorld.Apply(mesh.vertices[i1]);
        const Vector3 p2 = toWorld.Apply(mesh.vertices[i2]);
        float t, u, v;
        if (!IntersectTriangle(ray, p0, p1, p2, t, u, v) || t > maxDistance) continue;
        // The comparison keeps the earlier hit on a tie, so of two coinciding surfaces the one
        // tested first is reported.
        if (best.found && t >= best.hit.distance) continue;
        RaycastHit& hit = best.hit;
        hit.distance = t;
        hit.point = ray.GetPoint(t);
        // The three weights add up to 1: u = 0.25 and v = 0.25 leave 0.5 for p0. Without a
        // coordinate for each vertex the lookup would run past the end of uv.
        if (mesh.uv.size() >= mesh.vertices.size())
            hit.textureCoord = mesh.uv[i0] * (1.f - u - v) + mesh.uv[i1] * u + mesh.uv[i2] * v;
        else
            hit.textureCoord = {};
        Vector3 normal = Cross(p1 - p0, p2 - p0);
        // The cross product's side depends on the winding; flipping it when it points along the
        // ray makes it face the origin from either side.
        if (Dot(normal, ray.direction) > 0) normal = -normal;
        const float len = normal.magnitude();
        hit.normal = len > 0 ? normal / len : Vector3{};
        hit.triangleIndex = static_cast<int>(k / 3);
        hit.collider = Ref<MeshCollider>(collider);
        hit.transform = Ref<Transform>(collider.transform());
        best.found = true;
    }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    if (!Engine::HasCurrent()) return false;
    Best best;
    const auto mask = static_cast<unsigned>(layerMask);
    for (const Ref<MeshCollider>& ref : MeshCollider::Enabled()) {
        MeshCollider* collider = ref.Get();
        if (!collider || !collider->isActiveAndEnabled() || !collider->sharedMesh) continue;
        const SceneObject& obj = collider->gameObject();
        // The range test must come before the shift, because shifting a 32-bit value by 32 or more
        // is undefined. With the default mask bit 2 is clear, so an object on layer 2 is passed
        // over.
        if (obj.isDestroyed() || obj.layer < 0 || obj.layer >= 32 || !((mask >> obj.layer) & 1u)) continue;
        TestCollider(ray, *collider, maxDistance, best);
    }
    if (best.found) hit = best.hit;
    return best.found;
}

}  // namespace engine
