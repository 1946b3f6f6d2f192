#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/platform/ImageTraffic.h"
#include "engine/platform/TextureImage.h"
#include "game/location/LocationWorld.h"
#include "game/location/PlacePicture.h"
#include "game/location/SelectLocation.h"
#include "game/state/GameData.h"

using namespace engine;
using namespace locationtest;

namespace {

// Select Place shows four pictures composed from twelve full-screen layers: opening it
// composes none of them, so that the frame it opens in decodes no picture; the first
// read of a picture composes it, from its layers alone.
TEST(PlacePicture, IsComposedWhenFirstReadNotWhenItsSceneOpens) {
    LocationWorld world;
    GameData::selectedModel = 2;
    const uint64_t before = ImageTraffic::decodedBytes;
    world.Open("Select Place");
    EXPECT_EQ(ImageTraffic::decodedBytes, before) << "opening the scene decoded pictures";

    const Texture2D& picture = *world.Controller<SelectLocation>().locationModels[2 * 4 + 0]->texture();
    EXPECT_FALSE(picture.hasPixels());
    EXPECT_EQ(picture.width(), static_cast<int>(PlacePicture::kSize.x));
    EXPECT_EQ(picture.height(), static_cast<int>(PlacePicture::kSize.y));
    // The cut runs over the room and the skin: neither the room's plum alone nor clear.
    const Color32 centre = picture.GetPixels32()[(picture.height() / 2) * picture.width() + picture.width() / 2];
    EXPECT_EQ(centre.a, 255);
    EXPECT_NE(centre, (Color32{0x4A, 0x2A, 0x5E, 0xFF}));
    const uint64_t composed = ImageTraffic::decodedBytes - before;
    // Its own pixels and its three layers (the room, the skin, the clothes), nothing else.
    EXPECT_EQ(composed, picture.GetRawTextureData().size() + 3 * uint64_t{720 * 1280 * 4});
}

// Where the picture is made a band of rows a frame (the page), from layers made
// elsewhere: bands of any height, one after another, make the very bytes of the picture
// made whole.
TEST(PlacePicture, MadeBandByBandIsThePictureMadeWhole) {
    LocationWorld world;
    for (int place = 1; place <= 4; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        const std::shared_ptr<Sprite> picture = PlacePicture::Of(3, place);
        const std::shared_ptr<const TextureImage> image = picture->texture()->sharedImage();
        PixelSource* source = image->PendingSource();
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(source->MadeFrom().size(), 3u) << "the room, the skin, the clothes";
        for (const auto& layer : source->MadeFrom()) layer->EnsurePixels();
        std::vector<uint8_t> banded;
        const size_t rowBytes = static_cast<size_t>(image->width) * 4;
        for (int first = 0, rows = 1; first < image->height; first += rows, rows = rows * 3 + place) {
            rows = std::min(rows, image->height - first);
            banded.resize(banded.size() + rows * rowBytes);
            source->FillRows(banded, first, first + rows);
        }
        image->EnsurePixels();
        EXPECT_TRUE(banded == image->pixels);
    }
}

// A picture is shared while something holds it and goes with the last holder: a scene's
// pictures go with the scene.
TEST(PlacePicture, IsSharedWhileHeldAndGoesWithTheLastHolder) {
    LocationWorld world;
    std::shared_ptr<Sprite> first = PlacePicture::Of(1, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(PlacePicture::Of(1, 3), first);
    EXPECT_NE(PlacePicture::Of(1, 4), first);
    const std::weak_ptr<Sprite> kept = first;
    first.reset();
    EXPECT_TRUE(kept.expired());
    EXPECT_FALSE(PlacePicture::Of(4, 1));
    EXPECT_FALSE(PlacePicture::Of(0, 5));
}

}  // namespace
