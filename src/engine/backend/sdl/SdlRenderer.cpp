#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include <stb_image_write.h>

#include "engine/backend/UploadPacer.h"
#include "engine/core/Log.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/ImageTraffic.h"

namespace engine {
namespace {

// The SDL copy of one texture, owned by its image.
class SdlTextureBinding : public TextureBinding {
public:
    SdlTextureBinding(std::weak_ptr<SDL_Renderer*> owner, SDL_Texture* texture, int w, int h)
        : owner(std::move(owner)), texture(texture), width(w), height(h) {}
    ~SdlTextureBinding() override {
        if (!owner.expired()) SDL_DestroyTexture(texture);
    }
    std::weak_ptr<SDL_Renderer*> owner;
    SDL_Texture* texture;
    int width, height;  // of the image
    CopyFill fill;
    int filter = -1;  // the FilterMode last given to SDL; -1 before the first
};

Uint8 ToByte(float v) { return ChannelToByte(v); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), token_(std::make_shared<SDL_Renderer*>(renderer)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    bSoftware_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    pixelFormat_ = bSoftware_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}

SdlRenderer::~SdlRenderer() {
    token_.reset();  // bindings still alive now know their textures go with the renderer
    SDL_DestroyRenderer(renderer_);
}

SDL_Texture* SdlRenderer::Bind(const std::shared_ptr<const TextureImage>& image, FilterMode filterMode,
                               UploadPacer* pacer) {
    if (pacer && !pacer->PixelsReady(image)) return nullptr;
    const TextureImage& texture = *image;
    auto* binding = dynamic_cast<SdlTextureBinding*>(texture.binding.get());
    if (binding && binding->owner.lock() != token_) binding = nullptr;  // drawn by another renderer before
    if (!binding || binding->width != texture.width || binding->height != texture.height) {
        // SDL's software triangles sample texel floor(u × (size − 1)). One repeated column
        // and row more make that floor(u × width): the nearest texel, as on a GPU.
        const int pad = bSoftware_ ? 1 : 0;
        SDL_Texture* t = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STREAMING,
                                           texture.width + pad, texture.height + pad);
        if (!t) {
            Log::Error(std::string("Couldn't create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        auto fresh = std::make_unique<SdlTextureBinding>(token_, t, texture.width, texture.height);
        binding = fresh.get();
        texture.binding = std::move(fresh);
    }
    if (binding->version != texture.version) {
        if (binding->version != 0 || !pacer) {
            // A fresh copy takes every row; one that kept up takes the rows changed since.
            const RowSpan rows =
                binding->version == 0 ? RowSpan{0, texture.height} : texture.changedRows.Within(texture.height);
            if (pacer) pacer->Spend(texture, rows);
            Upload(texture, binding->texture, rows);
            binding->version = texture.version;
            texture.changedRows = {};
        } else {
            // A fresh copy goes up in bands over frames, and is drawn once whole.
            CopyFill& fill = binding->fill;
            if (fill.version != texture.version) fill = {0, texture.version};
            const RowSpan rows = pacer->FreshRows(texture, fill.filled);
            Upload(texture, binding->texture, rows);
            fill.filled = rows.end;
            if (fill.filled < texture.height) return nullptr;
            binding->version = texture.version;
            texture.changedRows = {};
        }
    }
    // Software drawing is nearest-texel: SDL's smooth stretch would go through a
    // temporary surface on every blended copy.
    const FilterMode filter = bSoftware_ ? FilterMode::Point : filterMode;
    if (binding->filter != static_cast<int>(filter)) {
        SDL_SetTextureScaleMode(binding->texture, filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        binding->filter = static_cast<int>(filter);
    }
    return binding->texture;
}

void SdlRenderer::Upload(const TextureImage& texture, SDL_Texture* target, RowSpan rows) {
    if (rows.empty()) return;
    // SDL textures start at the top row, ours at the bottom: rows go up reversed, and
    // texture rows [first, end) are SDL rows [h − end, h − first), with the pad row below
    // them when row 0 is among them.
    const int w = texture.width, h = texture.height;
    const bool padRow = bSoftware_ && rows.first == 0;
    const SDL_Rect area{0, h - rows.end, w + (bSoftware_ ? 1 : 0), rows.end - rows.first + (padRow ? 1 : 0)};
    void* dst = nullptr;
    int pitch = 0;
    texture.EnsurePixels();
    if (SDL_LockTexture(target, &area, &dst, &pitch) != 0) return;
    ImageTraffic::uploadedBytes += static_cast<uint64_t>(rows.end - rows.first) * w * 4;
    const std::vector<uint8_t>& src = texture.pixels;
    const size_t row = static_cast<size_t>(w) * 4;
    auto* out = static_cast<uint8_t*>(dst);
    for (int y = h - rows.end; y < h - rows.first; ++y) {
        uint8_t* line = out + static_cast<size_t>(y - area.y) * pitch;
        const uint8_t* in = src.data() + (h - 1 - y) * row;
        if (!bSoftware_) {
            std::memcpy(line, in, row);
            continue;
        }
        // ARGB words, the format SDL's software blitters are quickest with.
        auto* words = reinterpret_cast<uint32_t*>(line);
        for (int x = 0; x < w; ++x, in += 4)
            words[x] = uint32_t(in[3]) << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        words[w] = words[w - 1];  // the pad column repeats the last
    }
    if (padRow)
        std::memcpy(out + static_cast<size_t>(h - area.y) * pitch, out + static_cast<size_t>(h - 1 - area.y) * pitch,
                    row + 4);
    SDL_UnlockTexture(target);
}

bool SdlRenderer::AsRect(const int* quad, const TextureImage* texture, Blit& blit) const {
    // Two triangles (a, b, c) (a, c, d) over an axis-aligned rectangle whose texture
    // coordinates run with the screen axes, in one colour: a plain blit.
    const int a = quad[0], b = quad[1], c = quad[2], d = quad[5];
    if (quad[3] != a || quad[4] != c || a == b || b == c || c == d || d == a) return false;
    const SDL_Vertex* v[4] = {&vertices_[a], &vertices_[b], &vertices_[c], &vertices_[d]};
    float x0 = v[0]->position.x, x1 = x0, y0 = v[0]->position.y, y1 = y0;
    for (const SDL_Vertex* p : v) {
        x0 = std::min(x0, p->position.x), x1 = std::max(x1, p->position.x);
        y0 = std::min(y0, p->position.y), y1 = std::max(y1, p->position.y);
    }
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return false;
    float u0 = -1, u1 = -1, v0 = -1, v1 = -1;
    for (const SDL_Vertex* p : v) {
        const bool left = p->position.x == x0, top = p->position.y == y0;
        if ((!left && p->position.x != x1) || (!top && p->position.y != y1)) return false;  // not a corner
        float& u = left ? u0 : u1;
        float& w = top ? v0 : v1;
        if ((u >= 0 && u != p->tex_coord.x) || (w >= 0 && w != p->tex_coord.y)) return false;
        u = p->tex_coord.x;
        w = p->tex_coord.y;
        const SDL_Color& k = p->color;
        const SDL_Color& k0 = v[0]->color;
        if (k.r != k0.r || k.g != k0.g || k.b != k0.b || k.a != k0.a) return false;
    }
    blit.dst = {x0, y0, x1 - x0, y1 - y0};
    blit.color = v[0]->color;
    if (!texture) return true;
    if (!(u0 < u1 && v0 < v1)) return false;  // mirrored
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    const float sx = u0 * w, sy = v0 * h, sw = (u1 - u0) * w, sh = (v1 - v0) * h;
    blit.src = {static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), static_cast<int>(std::lround(sw)),
                static_cast<int>(std::lround(sh))};
    // Blits take whole texels; a rect between texels keeps the triangles.
    return std::fabs(blit.src.x - sx) < 0.01f && std::fabs(blit.src.y - sy) < 0.01f &&
           std::fabs(blit.src.w - sw) < 0.01f && std::fabs(blit.src.h - sh) < 0.01f;
}

void SdlRenderer::DrawBlit(const Blit& blit, SDL_Texture* tex) {
    const SDL_Color& c = blit.color;
    if (!tex) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &blit.dst);
        return;
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyF(renderer_, tex, &blit.src, &blit.dst);
}

void SdlRenderer::FlushTriangles(SDL_Texture* tex) {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    indices_.clear();
}

void SdlRenderer::Draw(const DrawList& list, const SDL_Rect& area, UploadPacer* pacer) {
    SDL_RenderSetViewport(renderer_, &area);
    const Color& c = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
    SDL_RenderFillRect(renderer_, nullptr);

    const float height = static_cast<float>(area.h);
    const int vertexCount = static_cast<int>(list.vertices.size());
    // Rows changed in whole copies go first, so that fresh copies take what is left.
    if (pacer)
        for (const DrawCommand& cmd : list.commands)
            if (cmd.texture && UploadPacer::HasChangedRows(*cmd.texture)) Bind(cmd.texture, cmd.filter, pacer);
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0) continue;
        // Each command owns a run of vertices; SDL gets only that run, so its per-vertex
        // work costs what the command draws, not the whole frame.
        const int* idx = list.indices.data() + cmd.firstIndex;
        int lo = INT_MAX, hi = -1;
        for (uint32_t k = 0; k < cmd.indexCount; ++k) {
            lo = std::min(lo, idx[k]);
            hi = std::max(hi, idx[k]);
        }
        if (lo < 0 || hi >= vertexCount) continue;
        SDL_Texture* tex = cmd.texture ? Bind(cmd.texture, cmd.filter, pacer) : nullptr;
        if (cmd.texture && !tex) continue;

        vertices_.resize(static_cast<size_t>(hi - lo + 1));
        for (int i = lo; i <= hi; ++i) {
            const DrawVertex& v = list.vertices[i];
            // Screen pixels from the bottom-left become target pixels from the top-left;
            // v flips with the rows of the uploaded texture.
            vertices_[i - lo] = {{v.position.x, height - v.position.y},
                                 {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                 {v.uv.x, 1.f - v.uv.y}};
        }
        indices_.clear();
        for (uint32_t k = 0; k + 2 < cmd.indexCount;) {
            if (bSoftware_ && k + 5 < cmd.indexCount) {
                int quad[6];
                for (int q = 0; q < 6; ++q) quad[q] = idx[k + q] - lo;
                Blit blit;
                if (AsRect(quad, cmd.texture.get(), blit)) {
                    FlushTriangles(tex);  // what came before goes first
                    DrawBlit(blit, tex);
                    k += 6;
                    continue;
                }
            }
            for (int q = 0; q < 3; ++q) indices_.push_back(idx[k + q] - lo);
            k += 3;
        }
        FlushTriangles(tex);
    }
    SDL_RenderSetViewport(renderer_, nullptr);
}

bool SdlRenderer::ReadPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(area.w) * area.h * 4);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), area.w * 4) != 0) {
        Log::Error(std::string("Couldn't read the frame's pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch) {
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, pitch)) {
        Log::Error("Couldn't write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace engine
