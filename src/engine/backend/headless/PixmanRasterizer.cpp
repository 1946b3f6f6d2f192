#include "engine/backend/headless/PixmanRasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/backend/UploadPacer.h"
#include "engine/platform/ImageTraffic.h"
#include "engine/platform/TextureImage.h"

namespace engine {
namespace {

// a × b / 255, rounded to the nearest.
inline uint32_t MulDiv255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t Premultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t{a} << 24 | MulDiv255(r, a) << 16 | MulDiv255(g, a) << 8 | MulDiv255(b, a);
}

// The premultiplied, top-row-first copy of one texture that pixman samples, owned by
// the texture's image. Sampling past the edge takes the edge texel.
class PixmanTextureBinding : public TextureBinding {
public:
    PixmanTextureBinding(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {
        image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4);
        pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
    }
    ~PixmanTextureBinding() override { pixman_image_unref(image); }
    PixmanTextureBinding(const PixmanTextureBinding&) = delete;
    PixmanTextureBinding& operator=(const PixmanTextureBinding&) = delete;

    // Converts rows [first, end) of the texture (counted from the bottom).
    void Copy(const TextureImage& texture, RowSpan rows) {
        texture.EnsurePixels();
        if (!rows.empty()) ImageTraffic::uploadedBytes += static_cast<uint64_t>(rows.end - rows.first) * width * 4;
        const std::vector<uint8_t>& src = texture.pixels;
        for (int y = rows.first; y < rows.end; ++y) {
            const uint8_t* in = src.data() + static_cast<size_t>(y) * width * 4;
            uint32_t* out = pixels.data() + static_cast<size_t>(height - 1 - y) * width;
            for (int x = 0; x < width; ++x, in += 4) out[x] = Premultiplied(in[0], in[1], in[2], in[3]);
        }
    }

    int width, height;
    std::vector<uint32_t> pixels;
    pixman_image_t* image;
    CopyFill fill;
};

pixman_image_t* OnePixel(uint32_t* pixel, pixman_format_code_t format) {
    pixman_image_t* image = pixman_image_create_bits(format, 1, 1, pixel, 4);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_NORMAL);
    return image;
}

inline uint8_t ToByte(float v) { return ChannelToByte(v); }

// The first pixel whose centre lies at or past `edge`.
inline int FirstCentreFrom(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

PixmanRasterizer::PixmanRasterizer(uint32_t* pixels, int width, int height, int pitch)
    : width_(width), height_(height) {
    frame_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels, pitch);
    const int coverageStride = (width + 3) / 4 * 4;  // pixman rows are whole words
    coverage_.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(coverageStride) * height, 1)));
    colourCoverage_.reset(static_cast<uint32_t*>(std::calloc(static_cast<size_t>(width) * height, sizeof(uint32_t))));
    if (!coverage_ || !colourCoverage_) throw std::bad_alloc();
    coverageImage_ = pixman_image_create_bits(PIXMAN_a8, width, height, reinterpret_cast<uint32_t*>(coverage_.get()),
                                              coverageStride);
    colourCoverageImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, colourCoverage_.get(), width * 4);
    pixman_image_set_component_alpha(colourCoverageImage_, 1);
    solid_ = OnePixel(&solidPixel_, PIXMAN_a8r8g8b8);
    alpha_ = OnePixel(&alphaPixel_, PIXMAN_a8);
    tint_ = OnePixel(&tintPixel_, PIXMAN_a8r8g8b8);
    pixman_image_set_component_alpha(tint_, 1);
}

PixmanRasterizer::~PixmanRasterizer() {
    for (pixman_image_t* image : {frame_, coverageImage_, colourCoverageImage_, solid_, alpha_, tint_})
        pixman_image_unref(image);
}

void PixmanRasterizer::Prepare(const DrawList& list, UploadPacer& pacer) {
    // Rows changed in whole copies go first, so that fresh copies take what is left.
    for (const DrawCommand& cmd : list.commands)
        if (cmd.texture && UploadPacer::HasChangedRows(*cmd.texture)) CopyChangedRows(*cmd.texture, pacer);
    for (const DrawCommand& cmd : list.commands) {
        if (!cmd.texture || !pacer.PixelsReady(cmd.texture)) continue;
        const TextureImage& texture = *cmd.texture;
        auto* binding = dynamic_cast<PixmanTextureBinding*>(texture.binding.get());
        if (!binding || binding->width != texture.width || binding->height != texture.height) {
            auto fresh = std::make_unique<PixmanTextureBinding>(texture.width, texture.height);
            binding = fresh.get();
            texture.binding = std::move(fresh);
        }
        if (binding->version == texture.version) continue;
        CopyFill& fill = binding->fill;
        if (fill.version != texture.version) fill = {0, texture.version};
        const RowSpan rows = pacer.FreshRows(texture, fill.filled);
        binding->Copy(texture, rows);
        fill.filled = rows.end;
        if (fill.filled == texture.height) {
            binding->version = texture.version;
            texture.changedRows = {};
        }
    }
}

void PixmanRasterizer::CopyChangedRows(const TextureImage& texture, UploadPacer& pacer) {
    // A whole copy takes the rows changed since, whatever the budget.
    auto* binding = static_cast<PixmanTextureBinding*>(texture.binding.get());
    const RowSpan rows = texture.changedRows.Within(texture.height);
    pacer.Spend(texture, rows);
    binding->Copy(texture, rows);
    binding->version = texture.version;
    texture.changedRows = {};
}

pixman_image_t* PixmanRasterizer::Bind(const TextureImage& texture) {
    auto* binding = dynamic_cast<PixmanTextureBinding*>(texture.binding.get());
    if (!binding || binding->width != texture.width || binding->height != texture.height) {
        auto fresh = std::make_unique<PixmanTextureBinding>(texture.width, texture.height);
        binding = fresh.get();
        texture.binding = std::move(fresh);
    }
    if (binding->version != texture.version) {
        // A fresh copy takes every row; one that kept up takes the rows changed since.
        binding->Copy(texture, binding->version == 0 ? RowSpan{0, texture.height}
                                                     : texture.changedRows.Within(texture.height));
        binding->version = texture.version;
        texture.changedRows = {};
    }
    return binding->image;
}

void PixmanRasterizer::Draw(const DrawList& list) {
    const Color& c = list.clearColor;
    const pixman_color_t clear{static_cast<uint16_t>(ToByte(c.r) * 257), static_cast<uint16_t>(ToByte(c.g) * 257),
                               static_cast<uint16_t>(ToByte(c.b) * 257), 0xFFFF};
    const pixman_rectangle16_t all{0, 0, static_cast<uint16_t>(width_), static_cast<uint16_t>(height_)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, frame_, &clear, 1, &all);

    const int vertexCount = static_cast<int>(list.vertices.size());
    const float height = static_cast<float>(height_);
    for (const DrawCommand& cmd : list.commands) {
        pixman_image_t* texture = cmd.texture ? Bind(*cmd.texture) : nullptr;
        const int texWidth = cmd.texture ? cmd.texture->width : 1, texHeight = cmd.texture ? cmd.texture->height : 1;
        const int* idx = list.indices.data() + cmd.firstIndex;
        auto vertexOk = [&](int i) { return i >= 0 && i < vertexCount; };
        for (uint32_t k = 0; k + 2 < cmd.indexCount;) {
            Piece piece{};
            auto corner = [&](int slot, int i) {
                const DrawVertex& v = list.vertices[i];
                piece.x[slot] = v.position.x, piece.y[slot] = height - v.position.y;
                piece.u[slot] = v.uv.x * static_cast<float>(texWidth);
                piece.v[slot] = (1.f - v.uv.y) * static_cast<float>(texHeight);
            };
            const int a = idx[k], b = idx[k + 1], cc = idx[k + 2];
            if (!vertexOk(a) || !vertexOk(b) || !vertexOk(cc)) {
                k += 3;
                continue;
            }
            const DrawVertex& first = list.vertices[a];
            piece.tint = {ToByte(first.color.r), ToByte(first.color.g), ToByte(first.color.b), ToByte(first.color.a)};
            corner(0, a), corner(1, b), corner(2, cc);
            piece.corners = 3;
            // Two triangles (a, b, c) (a, c, d) over a parallelogram, its texture mapped
            // the same way, are one piece: the quads of sprites, images and glyphs.
            if (k + 5 < cmd.indexCount && idx[k + 3] == a && idx[k + 4] == cc && vertexOk(idx[k + 5])) {
                const int d = idx[k + 5];
                const DrawVertex &va = list.vertices[a], &vb = list.vertices[b], &vc = list.vertices[cc],
                                 &vd = list.vertices[d];
                auto same = [](float p, float q) { return std::fabs(p - q) <= 1e-3f * (1.f + std::fabs(p)); };
                const bool parallel = same(va.position.x + vc.position.x, vb.position.x + vd.position.x) &&
                                      same(va.position.y + vc.position.y, vb.position.y + vd.position.y) &&
                                      same(va.uv.x + vc.uv.x, vb.uv.x + vd.uv.x) &&
                                      same(va.uv.y + vc.uv.y, vb.uv.y + vd.uv.y);
                if (parallel) {
                    corner(3, d);
                    piece.corners = 4;
                    k += 6;
                    DrawPiece(piece, texture);
                    continue;
                }
            }
            k += 3;
            DrawPiece(piece, texture);
        }
    }
}

void PixmanRasterizer::DrawPiece(const Piece& p, pixman_image_t* texture) {
    if (p.tint.a == 0) return;

    // A quad whose corners lie on two columns and two rows, its texture running with the
    // frame's axes, is a rectangle of pixels.
    float x0 = p.x[0], x1 = p.x[0], y0 = p.y[0], y1 = p.y[0];
    for (int i = 0; i < p.corners; ++i) {
        x0 = std::min(x0, p.x[i]), x1 = std::max(x1, p.x[i]);
        y0 = std::min(y0, p.y[i]), y1 = std::max(y1, p.y[i]);
    }
    bool rect = p.corners == 4;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the texture at the rectangle's (x0, y0) and (x1, y1)
    for (int i = 0; i < p.corners && rect; ++i) {
        rect = (p.x[i] == x0 || p.x[i] == x1) && (p.y[i] == y0 || p.y[i] == y1);
        (p.x[i] == x0 ? u0 : u1) = p.u[i];
        (p.y[i] == y0 ? v0 : v1) = p.v[i];
    }
    if (rect && texture) rect = u0 < u1 && v0 < v1;  // mirrored ones take the general mapping

    // A textured piece in a colour other than white is drawn in two passes: the frame
    // darkened by the tinted alpha, then the tinted colour added.
    const bool white = p.tint.r == 255 && p.tint.g == 255 && p.tint.b == 255;
    const bool twoPass = texture && !white;
    const uint32_t tintWord = Premultiplied(p.tint.r, p.tint.g, p.tint.b, p.tint.a);
    const uint8_t alpha = texture ? p.tint.a : 255;  // a solid source carries its own alpha

    pixman_box32_t box;
    pixman_image_t* source = solid_;
    pixman_image_t* mask = nullptr;
    pixman_image_t* colourMask = nullptr;
    if (!texture) solidPixel_ = tintWord;
    if (rect) {
        // Placed and sampled as SDL's software blits place and sample them, so that the
        // screen-aligned majority of a frame looks as it always did: the rectangle's
        // corner and size truncated to whole pixels, and texel ⌊(i + ½) × step⌋ of the
        // texel rectangle for pixel i, the step in 16.16 fixed point.
        const int left = static_cast<int>(x0), top = static_cast<int>(y0);
        const int w = std::max(static_cast<int>(x1 - x0), texture ? 0 : 1);
        const int h = std::max(static_cast<int>(y1 - y0), texture ? 0 : 1);
        if (w <= 0 || h <= 0) return;
        box = {std::max(0, left), std::max(0, top), std::min(width_, left + w), std::min(height_, top + h)};
        if (box.x1 >= box.x2 || box.y1 >= box.y2) return;
        if (texture) {
            const auto sx = static_cast<int64_t>(std::lround(u0)), sy = static_cast<int64_t>(std::lround(v0));
            const auto sw = static_cast<int64_t>(std::lround(u1 - u0)), sh = static_cast<int64_t>(std::lround(v1 - v0));
            const int64_t stepX = (sw << 16) / w, stepY = (sh << 16) / h;
            // pixman samples m × (x + ½) + t, rounding the product's half up, and takes the
            // texel below the sample less one unit.
            auto offset = [](int64_t start, int64_t step, int origin) {
                return start * 65536 - step * origin + (step >> 1) + 1 - ((step + 1) >> 1);
            };
            pixman_transform_t transform{{{static_cast<pixman_fixed_t>(stepX), 0,
                                           static_cast<pixman_fixed_t>(offset(sx, stepX, left))},
                                          {0, static_cast<pixman_fixed_t>(stepY),
                                           static_cast<pixman_fixed_t>(offset(sy, stepY, top))},
                                          {0, 0, pixman_fixed_1}}};
            pixman_image_set_transform(texture, &transform);
            source = texture;
        }
        if (alpha != 255 || twoPass) {
            alphaPixel_ = alpha;
            mask = alpha_;
        }
        if (twoPass) {
            tintPixel_ = tintWord;
            colourMask = tint_;
        }
    } else {
        if (texture) {
            // The affine map from frame pixels to texels through three corners.
            const double px = p.x[1] - p.x[0], qy = p.y[1] - p.y[0], rx = p.x[2] - p.x[0], sy = p.y[2] - p.y[0];
            const double det = px * sy - qy * rx;
            if (std::fabs(det) < 1e-9) return;  // no area
            const double du1 = p.u[1] - p.u[0], dv1 = p.v[1] - p.v[0], du2 = p.u[2] - p.u[0], dv2 = p.v[2] - p.v[0];
            const double m00 = (du1 * sy - du2 * qy) / det, m01 = (du2 * px - du1 * rx) / det;
            const double m10 = (dv1 * sy - dv2 * qy) / det, m11 = (dv2 * px - dv1 * rx) / det;
            const double t0 = p.u[0] - m00 * p.x[0] - m01 * p.y[0], t1 = p.v[0] - m10 * p.x[0] - m11 * p.y[0];
            pixman_transform_t transform{
                {{pixman_double_to_fixed(m00), pixman_double_to_fixed(m01), pixman_double_to_fixed(t0)},
                 {pixman_double_to_fixed(m10), pixman_double_to_fixed(m11), pixman_double_to_fixed(t1)},
                 {0, 0, pixman_fixed_1}}};
            pixman_image_set_transform(texture, &transform);
            source = texture;
        }
        if (!FillCoverage(p, alpha, twoPass ? &tintWord : nullptr, box)) return;
        mask = coverageImage_;
        colourMask = twoPass ? colourCoverageImage_ : nullptr;
    }
    const int w = box.x2 - box.x1, h = box.y2 - box.y1;
    // Source and coverage coordinates are those of the frame, so the transform sees frame
    // pixels and the masks line up; the one-pixel masks repeat from anywhere.
    const int maskX = mask == alpha_ ? 0 : box.x1, maskY = mask == alpha_ ? 0 : box.y1;
    if (twoPass) {
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, source, mask, frame_, box.x1, box.y1, maskX, maskY, box.x1,
                                 box.y1, w, h);
        const int colourX = colourMask == tint_ ? 0 : box.x1, colourY = colourMask == tint_ ? 0 : box.y1;
        pixman_image_composite32(PIXMAN_OP_ADD, source, colourMask, frame_, box.x1, box.y1, colourX, colourY, box.x1,
                                 box.y1, w, h);
    } else {
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, frame_, box.x1, box.y1, maskX, maskY, box.x1, box.y1, w,
                                 h);
    }
    if (!rect) ClearCoverage(box, twoPass);
}

bool PixmanRasterizer::FillCoverage(const Piece& p, uint8_t alpha, const uint32_t* colour, pixman_box32_t& box) {
    // The corners in order around the piece: a quad's are a, b, c, d already.
    float ymin = p.y[0], ymax = p.y[0];
    for (int i = 1; i < p.corners; ++i) ymin = std::min(ymin, p.y[i]), ymax = std::max(ymax, p.y[i]);
    const int rowFrom = std::max(0, FirstCentreFrom(ymin)), rowTo = std::min(height_, FirstCentreFrom(ymax));
    const int stride = (width_ + 3) / 4 * 4;
    box = {INT_MAX, rowFrom, INT_MIN, rowTo};
    for (int y = rowFrom; y < rowTo; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        float left = INFINITY, right = -INFINITY;
        for (int i = 0; i < p.corners; ++i) {
            const int j = (i + 1) % p.corners;
            const float ya = p.y[i], yb = p.y[j];
            if ((centre < ya) == (centre < yb)) continue;  // the edge does not cross this row's centre line
            const float x = p.x[i] + (centre - ya) * (p.x[j] - p.x[i]) / (yb - ya);
            left = std::min(left, x), right = std::max(right, x);
        }
        if (!(left < right)) continue;
        const int from = std::max(0, FirstCentreFrom(left)), to = std::min(width_, FirstCentreFrom(right));
        if (from >= to) continue;
        std::memset(&coverage_[static_cast<size_t>(y) * stride + from], alpha, static_cast<size_t>(to - from));
        if (colour) std::fill_n(&colourCoverage_[static_cast<size_t>(y) * width_ + from], to - from, *colour);
        box.x1 = std::min(box.x1, from), box.x2 = std::max(box.x2, to);
    }
    return box.x1 < box.x2;
}

void PixmanRasterizer::ClearCoverage(const pixman_box32_t& box, bool colour) {
    const int stride = (width_ + 3) / 4 * 4;
    const size_t w = static_cast<size_t>(box.x2 - box.x1);
    for (int y = box.y1; y < box.y2; ++y) {
        std::memset(&coverage_[static_cast<size_t>(y) * stride + box.x1], 0, w);
        if (colour) std::memset(&colourCoverage_[static_cast<size_t>(y) * width_ + box.x1], 0, w * 4);
    }
}

}  // namespace engine
