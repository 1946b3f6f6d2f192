#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2D;

// One vertex of the frame's geometry, already in screen pixels (origin bottom-left).
struct DrawVertex {
    Vector2 position;
    Vector2 uv;  // 0..1, v = 0 at the bottom of the texture
    Color color;
};

// A run of triangles with one texture (nullptr: untextured, vertex colour only).
struct DrawCommand {
    const Texture2D* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The frame's geometry in drawing order, handed to the backend. Cleared, not freed,
// every frame, so steady-state frames do not allocate.
struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawCommand> commands;
    Color clearColor{0, 0, 0, 1};

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Four corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Texture2D* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color tint);
    void AddTriangles(const Texture2D* texture, const DrawVertex* verts, int vertexCount, const int* idx, int indexCount);
};

}  // namespace engine
