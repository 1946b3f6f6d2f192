#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/Bounds.h"

namespace engine {

// Triangles in an object's local space: vertex positions, one texture coordinate per
// vertex (0..1, v up) and three vertex indices per triangle.
class Mesh {
public:
    static std::shared_ptr<Mesh> Create(std::string name = {});

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    Bounds bounds;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    void Clear();
    void RecalculateBounds();
    // Per-vertex normals: the normalised sum of the faces around each vertex.
    void RecalculateNormals();
};

}  // namespace engine
