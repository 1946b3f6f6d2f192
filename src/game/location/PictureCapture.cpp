#include "game/location/PictureCapture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The texture and the part of it (in texture fractions) a graphic shows; false when it
// draws no texture.
bool TextureOf(const Graphic& graphic, std::shared_ptr<const Texture2D>& texture, Rect& uv) {
    if (auto* image = dynamic_cast<const Image*>(&graphic)) {
        if (!image->sprite || !image->sprite->texture()) return false;
        texture = image->sprite->texture();
        uv = image->sprite->uvRect();
        return true;
    }
    if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        if (!raw->texture) return false;
        texture = raw->texture;
        uv = raw->uvRect;
        return true;
    }
    return false;
}

// A byte as a colour channel (byte ÷ 255, as reading a texture's colour gives it), looked
// up rather than divided: four reads of four channels for every pixel of a picture.
constexpr std::array<float, 256> kChannel = [] {
    std::array<float, 256> channel{};
    for (int i = 0; i < 256; ++i) channel[i] = i / 255.f;
    return channel;
}();

// A texture's pixels read straight from its bytes, clamped at the edges: the capture
// reads every pixel of a picture, too many for a call per pixel.
struct Texels {
    const uint8_t* bytes;
    int width, height;

    Color At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p = bytes + (static_cast<size_t>(y) * width + x) * 4;
        return {kChannel[p[0]], kChannel[p[1]], kChannel[p[2]], kChannel[p[3]]};
    }
};

// The texture at fractions (u, v), filtered as the texture asks, clamped at the edges.
Color Sample(const Texels& texels, FilterMode filter, float u, float v) {
    if (filter == FilterMode::Point)
        return texels.At(static_cast<int>(std::floor(u * texels.width)), static_cast<int>(std::floor(v * texels.height)));
    const float x = u * texels.width - 0.5f;
    const float y = v * texels.height - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto lerp = [](const Color& a, const Color& b, float t) { return a * (1 - t) + b * t; };
    const Color bottom = lerp(texels.At(x0, y0), texels.At(x0 + 1, y0), fx);
    const Color top = lerp(texels.At(x0, y0 + 1), texels.At(x0 + 1, y0 + 1), fx);
    return lerp(bottom, top, fy);
}

// The alpha of the groups from `graphic` up to and including `root`.
float GroupAlpha(const Transform& graphic, const Transform& root) {
    // Groups above the root are not counted, so a fade on the surrounding screen does not reach
    // the picture.
    float alpha = 1;
    for (const Transform* t = &graphic; t; t = t->parent()) {
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>()) alpha *= group->GroupAlpha();
        if (t == &root) break;
    }
    return alpha;
}

// Straight-alpha "over".
void Blend(Color& dst, const Color& src) {
    if (src.a == 1) {  // what the sums below give for an opaque source, without them
        dst = src;
        return;
    }
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return;
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// The span [first, last) of pixel columns or rows whose centres a graphic's corners at
// `low`..`high` (in picture units) may cover, one pixel wider on each side than the
// corners say so that rounding never leaves out a pixel the graphic covers.
void Span(float low, float high, int size, int& first, int& last) {
    first = std::clamp(static_cast<int>(std::floor(low - 0.5f)) - 1, 0, size);
    last = std::clamp(static_cast<int>(std::ceil(high - 0.5f)) + 2, first, size);
}

}  // namespace

PictureCapture::PictureCapture(const RectTransform& root) : area_(root.rect()), toWorld_(root.LocalToWorld()) {
    width_ = std::max(1, static_cast<int>(std::lround(area_.width)));
    height_ = std::max(1, static_cast<int>(std::lround(area_.height)));
    picture_ = Texture2D::Create(width_, height_, "Picture");
    TakeDown(root, root);
}

// Depth first, in drawing order, through active objects only.
void PictureCapture::TakeDown(const Transform& t, const RectTransform& root) {
    const SceneObject& obj = t.gameObject();
    if (!obj.activeSelf()) return;
    for (const auto& behaviour : obj.behaviours())
        if (auto* graphic = dynamic_cast<const Graphic*>(behaviour.get()); graphic && graphic->enabled())
            AddLayer(*graphic, root);
    for (int i = 0; i < t.childCount(); ++i) TakeDown(*t.GetChild(i), root);
}

void PictureCapture::AddLayer(const Graphic& graphic, const RectTransform& root) {
    Layer layer;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect || !TextureOf(graphic, layer.texture, layer.uv)) return;
    layer.local = rect->rect();
    const Rect& local = layer.local;
    if (local.width <= 0 || local.height <= 0) return;
    layer.tint = graphic.color;
    layer.tint.a *= GroupAlpha(*rect, root);
    if (layer.tint.a <= 0) return;

    layer.toGraphic = rect->LocalToWorld().Inverse() * toWorld_;
    const Affine& toGraphic = layer.toGraphic;
    // A graphic scaled to nothing covers no pixel, as on screen.
    if (toGraphic.a * toGraphic.d - toGraphic.b * toGraphic.c == 0) return;
    // Only the pixels under the graphic's corners are tried; each is still tested
    // against the rect through the same map.
    const Affine toPicture = toGraphic.Inverse();
    float lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
    for (const Vector2 corner : {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
                                 Vector2{local.x, local.y + local.height},
                                 Vector2{local.x + local.width, local.y + local.height}}) {
        const Vector3 p = toPicture.Apply({corner.x, corner.y, 0});
        lowX = std::min(lowX, p.x - area_.x);
        highX = std::max(highX, p.x - area_.x);
        lowY = std::min(lowY, p.y - area_.y);
        highY = std::max(highY, p.y - area_.y);
    }
    if (!std::isfinite(lowX) || !std::isfinite(highX) || !std::isfinite(lowY) || !std::isfinite(highY)) return;
    Span(lowX, highX, width_, layer.firstX, layer.lastX);
    Span(lowY, highY, height_, layer.firstY, layer.lastY);
    if (layer.firstX < layer.lastX && layer.firstY < layer.lastY) layers_.push_back(std::move(layer));
}

bool PictureCapture::DrawRows(int rows) {
    const int first = nextRow_, last = std::min(height_, nextRow_ + std::max(0, rows));
    if (first >= last) return done();
    // Blended in floats, as many steps as there are images, rounded to bytes once.
    std::span<uint8_t> bytes = picture_->rawData().subspan(static_cast<size_t>(first) * width_ * 4,
                                                           static_cast<size_t>(last - first) * width_ * 4);
    band_.resize(static_cast<size_t>(last - first) * width_);
    for (size_t i = 0; i < band_.size(); ++i)
        band_[i] = {kChannel[bytes[i * 4]], kChannel[bytes[i * 4 + 1]], kChannel[bytes[i * 4 + 2]],
                    kChannel[bytes[i * 4 + 3]]};

    for (const Layer& layer : layers_) {
        const Texels texels{layer.texture->GetRawTextureData().data(), layer.texture->width(), layer.texture->height()};
        const FilterMode filter = layer.texture->filterMode;
        const Rect& local = layer.local;
        const Rect& uv = layer.uv;
        for (int py = std::max(first, layer.firstY); py < std::min(last, layer.lastY); ++py) {
            Color* row = band_.data() + static_cast<size_t>(py - first) * width_;
            for (int px = layer.firstX; px < layer.lastX; ++px) {
                const Vector3 p = layer.toGraphic.Apply({area_.x + px + 0.5f, area_.y + py + 0.5f, 0});
                const Vector2 q{p.x, p.y};
                if (!local.Contains(q)) continue;
                const float fu = (q.x - local.x) / local.width, fv = (q.y - local.y) / local.height;
                const Color src = Sample(texels, filter, uv.x + fu * uv.width, uv.y + fv * uv.height) * layer.tint;
                Blend(row[px], src);
            }
        }
    }

    for (size_t i = 0; i < band_.size(); ++i) {
        const Color32 c(band_[i]);
        bytes[i * 4] = c.r;
        bytes[i * 4 + 1] = c.g;
        bytes[i * 4 + 2] = c.b;
        bytes[i * 4 + 3] = c.a;
    }
    nextRow_ = last;
    return done();
}

std::shared_ptr<Texture2D> PictureCapture::Capture(const RectTransform& root) {
    PictureCapture capture(root);
    capture.DrawRows(capture.height_);
    return capture.picture_;
}
