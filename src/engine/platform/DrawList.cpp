#include "engine/platform/DrawList.h"

namespace engine {

void DrawList::AddTriangles(const Texture2D* texture, const DrawVertex* verts, int vertexCount, const int* idx,
                            int indexCount) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    if (commands.empty() || commands.back().texture != texture)
        commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    commands.back().indexCount += static_cast<uint32_t>(indexCount);
}

void DrawList::AddQuad(const Texture2D* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color tint) {
    const DrawVertex v[4] = {{corners[0], uvs[0], tint}, {corners[1], uvs[1], tint},
                             {corners[2], uvs[2], tint}, {corners[3], uvs[3], tint}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, 4, kQuad, 6);
}

}  // namespace engine
