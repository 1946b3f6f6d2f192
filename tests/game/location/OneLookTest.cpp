// Every view of a customer is the same person in the same place: the finished picture is
// the salon's own view around the spot the tattoo was made on, and on the showcase each
// tattoo lies on the customer's bare skin where its place is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "game/location/LocationWorld.h"
#include "game/location/SelectLocation.h"
#include "game/salon/SalonLook.h"
#include "game/salon/SalonWorld.h"

using namespace engine;
using namespace locationtest;

namespace {

namespace fs = std::filesystem;

// Offsets from a tattoo's centre, screen pixels, over the picture (its check stamp and tape
// at the top left out).
std::vector<Vector2> Around() {
    std::vector<Vector2> offsets;
    for (float dy = -240; dy <= 160; dy += 40)
        for (float dx = -200; dx <= 200; dx += 40) offsets.push_back({dx, dy});
    return offsets;
}

int Diff(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// What the screen shows at `at` + each offset, drawn now.
std::vector<Color32> Pixels(engine::testing::World& world, Vector2 at) {
    EXPECT_TRUE(world.Screenshot((fs::path(world.dataDir()) / "screen.png").string()));
    std::vector<Color32> pixels;
    for (Vector2 d : Around())
        pixels.push_back(world.backend().PixelAt(static_cast<int>(at.x + d.x), static_cast<int>(at.y + d.y)));
    return pixels;
}

struct CustomerPlace {
    int customer;
    int place;
};
void PrintTo(const CustomerPlace& c, std::ostream* os) { *os << "customer " << c.customer << ", place " << c.place; }

std::vector<CustomerPlace> Everyone() {
    std::vector<CustomerPlace> all;
    for (int m = 0; m < 4; ++m)
        for (int p = 1; p <= 4; ++p) all.push_back({m, p});
    return all;
}

std::string Name(const ::testing::TestParamInfo<CustomerPlace>& info) {
    return "Customer" + std::to_string(info.param.customer) + "Place" + std::to_string(info.param.place);
}

class OneLook : public ::testing::TestWithParam<CustomerPlace> {};

// The salon before a design is chosen, around the stencil's spot, against the finished
// picture around the tattoo, with nothing inked.
TEST_P(OneLook, ThePictureIsTheSalonsViewAroundTheSpotTheTattooWasMadeOn) {
    const auto [customer, place] = GetParam();
    std::vector<Color32> salon;
    {
        salontest::SalonWorld world(customer, place);
        const Vector2 spot = world.ScreenPointOf(world.salon().stencilHolder->gameObject());
        salon = Pixels(world, spot);
    }
    LocationWorld world;
    GameData::selectedModel = customer;
    GameData::selectedLocation = place;
    FinishTattoo(place - 1, Texture2D::Create(4, 4, "clear"), {1, 1, 1}, 0);
    world.Open("TattooPicture");
    const std::string panel = "Canvas/Panel" + std::to_string(place) + "/Frame/Picture/";
    SceneObject& tattoo = *world.Find(panel + (GameData::IsMan(customer) ? "TattooMan" : "TattooWoman"));
    tattoo.GetComponent<RawImage>()->color = Color::clear();
    const std::vector<Color32> picture = Pixels(world, world.ScreenPointOf(tattoo));

    int same = 0;
    for (size_t i = 0; i < salon.size(); ++i) same += Diff(salon[i], picture[i]) <= 6 ? 1 : 0;
    EXPECT_GE(same, static_cast<int>(salon.size()) - 2) << "of " << salon.size() << " points around the tattoo";
}

// Each tattoo of the showcase, with its image cleared, covers only the customer's skin:
// never a strap, a sleeve, hair or the room.
TEST_P(OneLook, OnTheShowcaseEachTattooLiesOnTheCustomersBareSkin) {
    const auto [customer, place] = GetParam();
    LocationWorld world;
    GameData::selectedModel = customer;
    for (int slot = 0; slot < 4; ++slot) FinishTattoo(slot, Texture2D::Create(4, 4, "clear"), {1, 1, 1}, 0);
    world.Open("Select Place");
    SelectLocation& select = world.Controller<SelectLocation>();
    const bool bMan = GameData::IsMan(customer);
    const bool bBack = place == 2 || place == 3;
    if (bBack) {
        world.TapObject("Canvas/ButtonFlip");
        world.Advance(1);
    }
    RawImage& tattoo = *(bMan ? select.TattoosMan2 : select.TattoosWoman2)[place - 1];
    ASSERT_TRUE(tattoo.gameObject().activeInHierarchy());
    tattoo.color = Color::clear();
    const Vector2 at = world.ScreenPointOf(tattoo.gameObject());
    ASSERT_TRUE(world.Screenshot((fs::path(world.dataDir()) / "screen.png").string()));
    const Color32 skin = salon::kSkinTints[customer];
    // Over the middle of the tattoo's square: most designs fill it.
    const float r = tattoo.rectTransform()->rect().width * 0.3f;
    for (Vector2 d : {Vector2{0, 0}, Vector2{r, 0}, Vector2{-r, 0}, Vector2{0, r}, Vector2{0, -r}}) {
        const Color32 shown = world.backend().PixelAt(static_cast<int>(at.x + d.x), static_cast<int>(at.y + d.y));
        EXPECT_LE(Diff(shown, skin), 40) << "at " << d.x << "," << d.y << " from the tattoo's centre: "
                                         << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
    }
}

INSTANTIATE_TEST_SUITE_P(Location, OneLook, ::testing::ValuesIn(Everyone()), Name);

}  // namespace
