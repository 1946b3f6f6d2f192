#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/platform/TextureSource.h"

namespace engine {

// One vertex of the frame's geometry, already in screen pixels (origin bottom-left).
struct DrawVertex {
    Vector2 position;
    Vector2 uv;  // 0..1, v = 0 at the bottom of the texture
    Color color;
};

// A run of triangles with one texture (nullptr: untextured, vertex colour only). It
// shares the texture's pixels, so the command can be drawn however long it is kept.
struct DrawCommand {
    std::shared_ptr<const TextureImage> texture;
    FilterMode filter = FilterMode::Bilinear;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The frame's geometry in drawing order, handed to the backend. Cleared, not freed,
// every frame, so steady-state frames do not allocate. It owns the pixels it draws:
// a copy kept by a backend stays drawable after the frame's objects and textures are gone.
struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawCommand> commands;
    Color clearColor{0, 0, 0, 1};
    // Set by an owner that marks each change it makes (the renderer's retained list): a
    // copy of that revision needs no copying again. Changing the list through Clear or
    // the Add methods sets it back to 0, unknown, which every copy copies.
    uint64_t revision = 0;

    void Clear();
    // Becomes a copy of `other`, reusing this list's capacity: how a backend keeps a frame.
    // Copying over a command that shares the same pixels costs no reference counting, and
    // copying the revision this list already holds costs nothing.
    void CopyFrom(const DrawList& other);
    // A revision no list has had: the owner's mark of a change.
    static uint64_t NextRevision();
    // The frame's in-place changes start: a copy of the revision the list has now can
    // catch up by copying only the vertices overwritten from here on.
    void BeginOverwrites();
    // Overwrites vertices from `first` (the same count, nothing else changes) and marks
    // a new revision.
    void OverwriteVertices(size_t first, const DrawVertex* verts, size_t count);
    // Four corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const TextureSource* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color tint);
    void AddTriangles(const TextureSource* texture, const DrawVertex* verts, int vertexCount, const int* idx, int indexCount);

private:
    // Last frame's texture owners by command, between Clear and the next build. A steady
    // frame draws the same textures in the same order and takes them back from here
    // without touching the (atomic) reference counts; the rest go at the next Clear.
    std::vector<std::shared_ptr<const TextureImage>> previous_;
    // The revision BeginOverwrites saw (0: none) and the vertices overwritten since.
    uint64_t overwrittenFrom_ = 0;
    size_t overwrittenBegin_ = 0, overwrittenEnd_ = 0;
};

}  // namespace engine
