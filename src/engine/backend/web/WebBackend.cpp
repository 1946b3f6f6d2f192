/*
 * Joins the engine to the page's script. Events wait in pending_ until PollEvents takes them, and
 * Present turns a draw list into runs for a single ink_gl_draw call. Bind supplies the texture ids
 * for those runs, with pacer_ choosing which rows of a fresh copy go up; how far a copy has come
 * is kept in the binding stored on the image itself. Screenshots, sound, links and files are
 * handed to the script as they come.
 */
#include "engine/backend/web/WebBackend.h"

#include <filesystem>

#include "engine/backend/web/WebAudio.h"
#include "engine/backend/web/WebImports.h"
#include "engine/core/Log.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/ImageTraffic.h"
#include "engine/platform/TextureBinding.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

// The script's copy of one texture, owned by its pixels: it goes when they go.
class WebTextureBinding : public TextureBinding {
public:
    explicit WebTextureBinding(uint32_t id) : id(id) {}
    ~WebTextureBinding() override { ink_gl_texture_delete(id); }
    uint32_t id;
    int filter = -1;  // as last given to the script; -1 before the first
    CopyFill fill;
};

// The script reads vertices as eight floats.
static_assert(sizeof(DrawVertex) == 8 * sizeof(float));

}  // namespace

WebBackend::WebBackend(int width, int height, float dpi) : width_(width), height_(height), dpi_(dpi) {
    Screen::width = width_;
    Screen::height = height_;
    Screen::dpi = dpi_;
    pending_.reserve(64);
    // Room for 256 runs of three words each before the vector has to grow.
    runs_.reserve(3 * 256);
}

void WebBackend::Push(const InputEvent& event) {
    // A resize with a side of zero or less leaves the reported size alone, but is still queued
    // like other events.
    if (event.type == InputEventType::Resize && event.width > 0 && event.height > 0) {
        width_ = event.width;
        height_ = event.height;
    }
    pending_.push_back(event);
}

void WebBackend::PollEvents(std::vector<InputEvent>& out) {
    // Appends, so events the caller already has in `out` stay ahead of these.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

uint32_t WebBackend::Bind(const std::shared_ptr<const TextureImage>& image, FilterMode filterMode) {
    if (!pacer_.PixelsReady(image)) return 0;
    const TextureImage& texture = *image;
    // The cast gives null both for an image without a binding and for one bound by another kind of
    // backend; either way a new binding takes its place below.
    auto* binding = dynamic_cast<WebTextureBinding*>(texture.binding.get());
    if (!binding) {
        const uint32_t id = ink_gl_texture_create();
        if (id == 0) return 0;
        auto fresh = std::make_unique<WebTextureBinding>(id);
        binding = fresh.get();
        texture.binding = std::move(fresh);
    }
    if (binding->version != texture.version) {
        const auto upload = [&](RowSpan rows) {
            if (rows.empty()) return;
            // Rows are tightly packed at four bytes a pixel, and `end` is one past the last row.
            // For a width of 256, rows 10 to 14 are four rows of 1024 bytes, read from byte 10240
            // on.
            const size_t rowBytes = static_cast<size_t>(texture.width) * 4;
            ink_gl_texture_rows(binding->id, texture.width, rows.first, rows.end - rows.first,
                                texture.pixels.data() + rows.first * rowBytes);
            ImageTraffic::uploadedBytes += (rows.end - rows.first) * rowBytes;
        };
        if (binding->version == 0) {
            // A fresh copy goes up in bands over frames, and is drawn once whole.
            CopyFill& fill = binding->fill;
            // If the image changed while its copy was partly filled, filling starts over from row
            // 0, so that one copy never mixes rows of two versions.
            if (fill.version != texture.version) {
                fill = {0, texture.version};
                ink_gl_texture_size(binding->id, texture.width, texture.height);
            }
            const RowSpan rows = pacer_.FreshRows(texture, fill.filled);
            upload(rows);
            fill.filled = rows.end;
            // Until the last row is in, the binding's version stays 0 and the next call carries on
            // from `filled`. With 1000 rows in bands of 400, the first two calls return 0 and the
            // third finishes the copy.
            if (fill.filled < texture.height) return 0;
        } else {
            // One that kept up takes the rows changed since.
            const RowSpan rows = texture.changedRows.Within(texture.height);
            pacer_.Spend(texture, rows);
            upload(rows);
        }
        binding->version = texture.version;
        // The copy now matches the image, whichever way it was filled, so later changes are
        // gathered from nothing.
        texture.changedRows = {};
    }
    const int filter = static_cast<int>(filterMode);
    if (binding->filter != filter) {
        ink_gl_texture_params(binding->id, filterMode == FilterMode::Bilinear, 0);
        binding->filter = filter;
    }
    return binding->id;
}

void WebBackend::Present(const DrawList& list) {
    runs_.clear();
    pacer_.BeginFrame();
    // Rows changed in pictures already up go first, so that fresh ones take what is left.
    for (const DrawCommand& cmd : list.commands)
        if (cmd.texture && UploadPacer::HasChangedRows(*cmd.texture)) Bind(cmd.texture, cmd.filter);
    // A texture the first pass brought up to date has a matching version by now, so binding it
    // again sends no pixels.
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0) continue;
        // A command without a texture also goes out as 0, so the check below looks at cmd.texture
        // to tell it from a Bind that gave nothing.
        const uint32_t texture = cmd.texture ? Bind(cmd.texture, cmd.filter) : 0;
        if (cmd.texture && texture == 0) continue;  // its picture is not up yet
        runs_.push_back(texture);
        runs_.push_back(cmd.firstIndex);
        runs_.push_back(cmd.indexCount);
    }
    const float clear[4] = {list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a};
    // Runs are counted in threes: two drawn commands make six words and a count of 2.
    ink_gl_draw(clear, list.vertices.data(), static_cast<int>(list.vertices.size()), list.indices.data(),
                static_cast<int>(list.indices.size()), runs_.data(), static_cast<int>(runs_.size() / 3));
}

bool WebBackend::SaveScreenshot(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (ink_screenshot(name.data(), static_cast<int>(name.size())) != 0) return true;
    Log::Error("Couldn't keep the screenshot " + name);
    return false;
}

std::unique_ptr<AudioDevice> WebBackend::OpenAudio() {
    if (!ink_audio_available()) {
        Log::Warning("No sound: this browser has no WebAudio");
        return nullptr;
    }
    return std::make_unique<WebAudio>();
}

void WebBackend::OpenUrl(const std::string& url) { ink_open_url(url.data(), static_cast<int>(url.size())); }

bool WebBackend::OfferFile(const std::string& name, std::span<const uint8_t> bytes) {
    return ink_offer_file(name.data(), static_cast<int>(name.size()), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace engine
