#include "game/location/PlacePicture.h"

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

// Lays the layer's pixel at screen point (x, y) (pixels from the lower left) over `below`.
void LayOver(const Layer& layer, int x, int y, uint8_t* below) {
    const TextureImage& t = *layer.image;
    if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return;
    const int tx = x * t.width / kScreenW, ty = y * t.height / kScreenH;
    const uint8_t* p = t.pixels.data() + (static_cast<size_t>(ty) * t.width + tx) * 4;
    const int a = p[3];
    if (a == 0) return;
    const auto mix = [a](float top, uint8_t under) {
        return static_cast<uint8_t>((static_cast<int>(top) * a + under * (255 - a) + 127) / 255);
    };
    below[0] = mix(p[0] * layer.tint.r, below[0]);
    below[1] = mix(p[1] * layer.tint.g, below[1]);
    below[2] = mix(p[2] * layer.tint.b, below[2]);
    below[3] = 255;
}

// The cut of the salon's screen with its lower left corner at (left, bottom), made when
// the picture's pixels are first needed; the layers' pixels go when it is done.
class Composition : public PixelSource {
public:
    Composition(std::vector<Layer> layers, int left, int bottom, int width)
        : layers_(std::move(layers)), left_(left), bottom_(bottom), width_(width) {}

    void Fill(std::vector<uint8_t>& pixels) override {
        for (const Layer& layer : layers_) layer.image->EnsurePixels();
        const size_t count = pixels.size() / 4;
        for (size_t i = 0; i < count; ++i) {
            uint8_t* out = &pixels[i * 4];
            out[0] = kRoomPlum.r, out[1] = kRoomPlum.g, out[2] = kRoomPlum.b, out[3] = kRoomPlum.a;
            const int x = static_cast<int>(i % width_), y = static_cast<int>(i / width_);
            for (const Layer& layer : layers_) LayOver(layer, left_ + x, bottom_ + y, out);
        }
    }

private:
    std::vector<Layer> layers_;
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
    auto texture = Texture2D::CreateDeferred(w, h, std::make_unique<Composition>(std::move(layers), left, bottom, w),
                                             "place" + std::to_string(customer) + "_" + std::to_string(place));
    return Sprite::Create(texture, Rect{0, 0, kSize.x, kSize.y});
}
