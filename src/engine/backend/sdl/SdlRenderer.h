#pragma once
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/RowSpan.h"

namespace engine {

struct DrawList;
struct TextureImage;
class UploadPacer;
enum class FilterMode;

// Draws a DrawList with SDL_RenderGeometry, in the window (and in the headless backend
// when asked). Textures are uploaded on first use and again only when their version
// moved, then only the rows that changed; the uploaded copy lives with the texture's
// image and is released with it. Sampling is nearest texel on SDL's software renderer,
// whatever the filter mode; there plain screen-aligned quads go as blits, which are
// several times quicker than triangles.
class SdlRenderer {
public:
    // Takes ownership of `renderer`.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // Clears `area` (target pixels, y down) to the list's colour and draws the list into
    // it; the list's positions are pixels of that area from its bottom-left.
    // With a pacer, a texture whose pixels or whose first copy are not there yet is left
    // out of this frame (see UploadPacer); without one, every texture is drawn whole.
    void Draw(const DrawList& list, const SDL_Rect& area, UploadPacer* pacer = nullptr);
    // Reads `area` of the current target as RGBA rows, top row first.
    bool ReadPixels(const SDL_Rect& area, std::vector<uint8_t>& rgba);
    // Writes RGBA rows (top row first) as PNG; false and an error line on failure.
    static bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch);

private:
    SDL_Texture* Bind(const std::shared_ptr<const TextureImage>& image, FilterMode filter, UploadPacer* pacer);
    // Copies texture rows `rows` into the SDL copy.
    void Upload(const TextureImage& texture, SDL_Texture* target, RowSpan rows);
    struct Blit {
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_Color color{};
    };
    // Whether the two triangles of `quad` (six indices into vertices_) form a plain
    // screen-aligned rectangle that one blit can draw.
    bool AsRect(const int* quad, const TextureImage* texture, Blit& blit) const;
    void DrawBlit(const Blit& blit, SDL_Texture* tex);
    void FlushTriangles(SDL_Texture* tex);

    SDL_Renderer* renderer_;
    // Bindings hold a weak reference to this, so a texture that outlives the renderer
    // does not free a texture the renderer already took down.
    std::shared_ptr<SDL_Renderer*> token_;
    bool bSoftware_ = false;
    uint32_t pixelFormat_ = SDL_PIXELFORMAT_RGBA32;  // of uploaded textures
    std::vector<SDL_Vertex> vertices_;  // one command's vertices, reused
    std::vector<int> indices_;          // its triangles not drawn as blits yet
};

}  // namespace engine
