#include "engine/platform/DrawList.h"

namespace engine {

void DrawList::CopyFrom(const DrawList& other) {
    if (this == &other) return;
    vertices.assign(other.vertices.begin(), other.vertices.end());
    indices.assign(other.indices.begin(), other.indices.end());
    commands.assign(other.commands.begin(), other.commands.end());
    clearColor = other.clearColor;
}

void DrawList::AddTriangles(const TextureSource* texture, const DrawVertex* verts, int vertexCount, const int* idx,
                            int indexCount) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    const TextureImage* image = texture ? &texture->image() : nullptr;
    const FilterMode filter = texture ? texture->filterMode : FilterMode::Bilinear;
    if (commands.empty() || commands.back().texture.get() != image || commands.back().filter != filter)
        commands.push_back({texture ? texture->sharedImage() : nullptr, filter, static_cast<uint32_t>(indices.size()), 0});
    for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    commands.back().indexCount += static_cast<uint32_t>(indexCount);
}

void DrawList::AddQuad(const TextureSource* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color tint) {
    const DrawVertex v[4] = {{corners[0], uvs[0], tint}, {corners[1], uvs[1], tint},
                             {corners[2], uvs[2], tint}, {corners[3], uvs[3], tint}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, 4, kQuad, 6);
}

}  // namespace engine
