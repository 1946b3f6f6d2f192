#include "game/location/PlacePicture.h"

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "game/salon/SalonLook.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

constexpr int kScreenW = 720, kScreenH = 1280;
// Where the cut runs past the salon's art: its room's plum.
constexpr Color32 kRoomPlum{0x4A, 0x2A, 0x5E, 0xFF};

// One layer of the salon's screen, its art drawn over the whole screen.
struct Layer {
    std::shared_ptr<Texture2D> texture;
    Color tint = Color::white();
};

// Lays the layer's pixel at screen point (x, y) (pixels from the lower left) over `below`.
void LayOver(const Layer& layer, int x, int y, Color32& below) {
    const Texture2D* t = layer.texture.get();
    if (!t || x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return;
    const int tx = x * t->width() / kScreenW, ty = y * t->height() / kScreenH;
    const uint8_t* p = t->GetRawTextureData().data() + (static_cast<size_t>(ty) * t->width() + tx) * 4;
    const int a = p[3];
    if (a == 0) return;
    const auto mix = [a](float top, uint8_t under) {
        return static_cast<uint8_t>((static_cast<int>(top) * a + under * (255 - a) + 127) / 255);
    };
    below = {mix(p[0] * layer.tint.r, below.r), mix(p[1] * layer.tint.g, below.g), mix(p[2] * layer.tint.b, below.b),
             255};
}

}  // namespace

std::shared_ptr<Sprite> PlacePicture::Of(int customer, int place) {
    if (customer < 0 || customer > 3 || place < 1 || place > 4) return nullptr;
    std::shared_ptr<Sprite>& made = made_[customer * 4 + place - 1];
    if (!made) made = Compose(customer, place);
    return made;
}

std::shared_ptr<Sprite> PlacePicture::Compose(int customer, int place) {
    const int index = GameData::IsMan(customer) ? salon::kManPlaces[place - 1] : salon::kWomanPlaces[place - 1];
    const Layer layers[] = {
        {AssetDatabase::LoadTexture("salon/room")},
        {AssetDatabase::LoadTexture(salon::SkinArt(index)), salon::kSkinTints[customer]},
        {AssetDatabase::LoadTexture(salon::ClothesArt(index, customer))},
    };
    const int w = static_cast<int>(kSize.x), h = static_cast<int>(kSize.y);
    const Vector2 spot = salon::kPlaces[index].stencilPosition;
    // The cut's lower left corner on the salon's screen.
    const int left = kScreenW / 2 + static_cast<int>(spot.x) - w / 2;
    const int bottom = kScreenH / 2 + static_cast<int>(spot.y) - h / 2;
    std::vector<Color32> pixels(static_cast<size_t>(w) * h, kRoomPlum);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const Layer& layer : layers) LayOver(layer, left + x, bottom + y, pixels[static_cast<size_t>(y) * w + x]);
    auto texture = Texture2D::Create(w, h, "place" + std::to_string(customer) + "_" + std::to_string(place));
    texture->SetPixels32(pixels);
    texture->Apply();
    return Sprite::Create(texture, Rect{0, 0, kSize.x, kSize.y});
}
