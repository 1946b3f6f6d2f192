/*
 * Collects a frame's triangles into shared vertex and index arrays, split into runs of one texture
 * and filter, and copies such lists cheaply. AddTriangles extends the last run or starts a new
 * one, and Clear keeps the texture owners for the next build to take back. CopyFrom compares
 * revisions to skip what it already holds; 0 matches nothing, so a list built anew is copied in
 * full.
 */
#include "engine/platform/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    revision = overwrittenFrom_ = 0;
    vertices.clear();
    indices.clear();
    const size_t held = std::min(commands.size(), previous_.size());
    // With 3 commands and 8 slots, slots 0 to 2 take over the commands' owners and 3 to 7 let
    // theirs go.
    for (size_t i = 0; i < held; ++i) previous_[i] = std::move(commands[i].texture);
    for (size_t i = held; i < previous_.size(); ++i) previous_[i].reset();
    commands.clear();
}

uint64_t DrawList::NextRevision() {
    static uint64_t last = 0;
    return ++last;
}

void DrawList::BeginOverwrites() {
    overwrittenFrom_ = revision;
    overwrittenBegin_ = overwrittenEnd_ = 0;
}

void DrawList::OverwriteVertices(size_t first, const DrawVertex* verts, size_t count) {
    std::copy(verts, verts + count, vertices.begin() + static_cast<std::ptrdiff_t>(first));
    if (overwrittenBegin_ == overwrittenEnd_) {
        overwrittenBegin_ = first;
        overwrittenEnd_ = first + count;
    } else {
        // One span covers all the overwrites: vertices 4 to 7 and then 20 to 23 give 4 up to 24,
        // so a copy catching up takes the ones between as well.
        overwrittenBegin_ = std::min(overwrittenBegin_, first);
        overwrittenEnd_ = std::max(overwrittenEnd_, first + count);
    }
    revision = NextRevision();
}

void DrawList::CopyFrom(const DrawList& other) {
    if (this == &other) return;
    // Copied before the early returns, since a new clear colour marks no revision.
    clearColor = other.clearColor;
    if (other.revision != 0 && other.revision == revision) return;  // already this copy
    // If overwrites began at revision 7 and led to 9, a copy at 7 catches up here, while one at 6
    // is copied whole.
    if (other.revision != 0 && revision != 0 && other.overwrittenFrom_ == revision &&
        vertices.size() == other.vertices.size()) {
        // One frame of overwrites behind: only those vertices differ.
        std::copy(other.vertices.begin() + static_cast<std::ptrdiff_t>(other.overwrittenBegin_),
                  other.vertices.begin() + static_cast<std::ptrdiff_t>(other.overwrittenEnd_),
                  vertices.begin() + static_cast<std::ptrdiff_t>(other.overwrittenBegin_));
        revision = other.revision;
        return;
    }
    revision = other.revision;
    vertices.assign(other.vertices.begin(), other.vertices.end());
    indices.assign(other.indices.begin(), other.indices.end());
    commands.assign(other.commands.begin(), other.commands.end());
}

void DrawList::AddTriangles(const TextureSource* texture, const DrawVertex* verts, int vertexCount, const int* idx,
                            int indexCount) {
    revision = overwrittenFrom_ = 0;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    const TextureImage* image = texture ? &texture->image() : nullptr;
    const FilterMode filter = texture ? texture->filterMode : FilterMode::Bilinear;
    // Only the last command is tried, since joining an earlier one would change the drawing order.
    if (commands.empty() || commands.back().texture.get() != image || commands.back().filter != filter) {
        const size_t slot = commands.size();
        std::shared_ptr<const TextureImage> owner;
        // Comparing addresses is enough: previous_ still owns its image, so no other image can
        // have that address.
        if (slot < previous_.size() && previous_[slot].get() == image)
            owner = std::move(previous_[slot]);
        else if (texture)
            owner = texture->sharedImage();
        commands.push_back({std::move(owner), filter, static_cast<uint32_t>(indices.size()), 0});
        // Grows with the commands, so that Clear never allocates.
        if (previous_.size() < commands.capacity()) previous_.resize(commands.capacity());
    }
    // Callers count from their own first vertex: with 4 vertices already stored, index 2 becomes
    // 6.
    for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    commands.back().indexCount += static_cast<uint32_t>(indexCount);
}

void DrawList::AddQuad(const TextureSource* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color tint) {
    const DrawVertex v[4] = {{corners[0], uvs[0], tint}, {corners[1], uvs[1], tint},
                             {corners[2], uvs[2], tint}, {corners[3], uvs[3], tint}};
    // The two triangles share the diagonal from bottom-left to top-right.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, 4, kQuad, 6);
}

}  // namespace engine
