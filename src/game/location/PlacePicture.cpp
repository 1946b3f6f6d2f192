#include "game/location/PlacePicture.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/platform/PixelSource.h"
#include "game/salon/SalonLook.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

constexpr int kScreenW = 720, kScreenH = 1280;
// Where the cut runs past the salon's art: its room's plum.
constexpr Color32 kRoomPlum{0x4A, 0x2A, 0x5E, 0xFF};

// One layer of the salon's screen, its art drawn over the whole screen. The layer holds
// the picture's pixels, not its texture: composing may run on a worker thread.
struct Layer {
    std::shared_ptr<const TextureImage> image;
    Color tint = Color::white();
};

// The cut of the salon's screen with its lower left corner at (left, bottom), made when
// the picture's pixels are first needed, whole or a band of rows at a time; the layers'
// pixels go when it is done.
class Composition : public PixelSource {
public:
    Composition(const std::vector<Layer>& layers, int left, int bottom, int width)
        : left_(left), bottom_(bottom), width_(width) {
        for (const Layer& layer : layers) {
            images_.push_back(layer.image);
            tints_.push_back(layer.tint);
        }
    }

    void Fill(std::vector<uint8_t>& pixels) override {
        for (const auto& image : images_) image->EnsurePixels();
        FillRows(pixels, 0, static_cast<int>(pixels.size() / 4 / width_));
    }

    std::span<const std::shared_ptr<const TextureImage>> MadeFrom() const override { return images_; }

    void FillRows(std::vector<uint8_t>& pixels, int first, int end) override {
        if (plans_.empty()) MakePlans();
        for (int y = first; y < end; ++y) {
            uint8_t* row = pixels.data() + static_cast<size_t>(y) * width_ * 4;
            for (int x = 0; x < width_; ++x) {
                uint8_t* out = row + x * 4;
                out[0] = kRoomPlum.r, out[1] = kRoomPlum.g, out[2] = kRoomPlum.b, out[3] = kRoomPlum.a;
            }
            for (size_t i = 0; i < images_.size(); ++i) LayOverRow(i, y, row);
        }
    }

private:
    // How one layer's texels land on the cut's pixels, worked out once for all its rows.
    struct LayerPlan {
        std::vector<int> texelOffsets;      // per column of the cut, into a texel row; -1 off the screen
        std::array<std::array<unsigned, 256>, 3> tinted;  // a channel's value times the layer's tint, truncated
    };

    void MakePlans() {
        for (size_t i = 0; i < images_.size(); ++i) {
            const TextureImage& t = *images_[i];
            LayerPlan& plan = plans_.emplace_back();
            plan.texelOffsets.resize(width_);
            for (int x = 0; x < width_; ++x) {
                const int sx = left_ + x;
                plan.texelOffsets[x] = sx < 0 || sx >= kScreenW ? -1 : sx * t.width / kScreenW * 4;
            }
            const float tint[3] = {tints_[i].r, tints_[i].g, tints_[i].b};
            for (int c = 0; c < 3; ++c)
                for (int v = 0; v < 256; ++v) plan.tinted[c][v] = static_cast<unsigned>(static_cast<float>(v) * tint[c]);
        }
    }

    // Lays layer `i`'s pixels of the cut's row `y` over `row`, each by its alpha.
    void LayOverRow(size_t i, int y, uint8_t* row) const {
        const int sy = bottom_ + y;
        if (sy < 0 || sy >= kScreenH) return;
        const TextureImage& t = *images_[i];
        const LayerPlan& plan = plans_[i];
        const uint8_t* texels = t.pixels.data() + static_cast<size_t>(sy * t.height / kScreenH) * t.width * 4;
        for (int x = 0; x < width_; ++x) {
            const int offset = plan.texelOffsets[x];
            if (offset < 0) continue;
            const uint8_t* p = texels + offset;
            const unsigned a = p[3];
            if (a == 0) continue;
            uint8_t* below = row + x * 4;
            if (a == 255) {  // what the mix below comes to, most of a layer's pixels
                for (int c = 0; c < 3; ++c) below[c] = static_cast<uint8_t>(plan.tinted[c][p[c]]);
            } else {
                for (int c = 0; c < 3; ++c)
                    below[c] = static_cast<uint8_t>((plan.tinted[c][p[c]] * a + below[c] * (255 - a) + 127) / 255);
            }
            below[3] = 255;
        }
    }

    std::vector<std::shared_ptr<const TextureImage>> images_;
    std::vector<Color> tints_;
    std::vector<LayerPlan> plans_;
    int left_, bottom_, width_;
};

}  // namespace

std::shared_ptr<Sprite> PlacePicture::Of(int customer, int place) {
    if (customer < 0 || customer > 3 || place < 1 || place > 4) return nullptr;
    std::weak_ptr<Sprite>& made = made_[customer * 4 + place - 1];
    std::shared_ptr<Sprite> picture = made.lock();
    if (!picture) made = picture = Compose(customer, place);
    return picture;
}

std::shared_ptr<Sprite> PlacePicture::Compose(int customer, int place) {
    const int index = GameData::IsMan(customer) ? salon::kManPlaces[place - 1] : salon::kWomanPlaces[place - 1];
    std::vector<Layer> layers = {
        {AssetDatabase::LoadTexture("salon/room")->sharedImage()},
        {AssetDatabase::LoadTexture(salon::SkinArt(index))->sharedImage(), salon::kSkinTints[customer]},
        {AssetDatabase::LoadTexture(salon::ClothesArt(index, customer))->sharedImage()},
    };
    const int w = static_cast<int>(kSize.x), h = static_cast<int>(kSize.y);
    const Vector2 spot = salon::kPlaces[index].stencilPosition;
    // The cut's lower left corner on the salon's screen.
    const int left = kScreenW / 2 + static_cast<int>(spot.x) - w / 2;
    const int bottom = kScreenH / 2 + static_cast<int>(spot.y) - h / 2;
    auto texture = Texture2D::CreateDeferred(w, h, std::make_unique<Composition>(layers, left, bottom, w),
                                             "place" + std::to_string(customer) + "_" + std::to_string(place));
    return Sprite::Create(texture, Rect{0, 0, kSize.x, kSize.y});
}
