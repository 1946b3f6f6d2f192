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
#include "engine/ui/RectTransformUtility.h"
#include "game/SceneStart.h"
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

// The customer's own drawing in a view, on screen: the carousel's card, the check-up's
// figure, the showcase's front or back.
SceneObject* OpenView(LocationWorld& world, const std::string& view, int customer) {
    if (view == "card") {
        gametest::StartIn(world, "SelectModel");
        for (int i = 0; i < customer; ++i) {
            world.TapObject("Canvas/ButtonNext");
            world.Advance(0.8f);
        }
        return world.Find("Canvas/Carousel/ContentHolder/Model" + std::to_string(customer) + "/Card/Portrait");
    }
    if (view == "check-up") {
        world.Open("Hospital");
        return world.Find("Canvas/Characters/Customer" + std::to_string(customer));
    }
    for (int slot = 0; slot < 4; ++slot) FinishTattoo(slot, Texture2D::Create(4, 4, "clear"), {1, 1, 1}, 0);
    world.Open("Select Place");
    const bool bBack = view == "showcase back";
    if (bBack) {
        world.TapObject("Canvas/ButtonFlip");
        world.Advance(1);
    }
    const std::string side = std::string(GameData::IsMan(customer) ? "Man" : "Woman") + (bBack ? "Back" : "Front");
    return world.Find("Canvas/Showcase/" + side + "/Customer" + std::to_string(customer));
}

// Each customer wears the same clothes in every view that shows them whole or in part: the
// women's strap tops and the men's open shirts leave the skin bare just below the neck,
// and lower down the top (from the back, the men's shirt let down round the waist) is in
// the customer's own colour. Points are in each drawing's own pixels, from its top left.
TEST(OneLookEverywhere, BelowTheNeckBareSkinAndLowerDownTheTopInTheCustomersColour) {
    struct View {
        const char* name;
        Vector2 art;         // the drawing's size
        Vector2 neck, top;   // neck: (-1, -1) where the view does not show it
    };
    const View views[] = {
        {"card", {360, 440}, {180, 376}, {70, 432}},
        {"check-up", {600, 900}, {300, 400}, {215, 560}},
        {"showcase front", {380, 980}, {190, 250}, {130, 400}},
        {"showcase back", {380, 980}, {-1, -1}, {150, 470}},
    };
    const Color32 tops[4] = {Color32(Color::FromHex(0x2BB3A8)), Color32(Color::FromHex(0xFF6F61)),
                             Color32(Color::FromHex(0xFFC857)), Color32(Color::FromHex(0x1C8A82))};
    for (int customer = 0; customer < 4; ++customer)
        for (const View& v : views) {
            SCOPED_TRACE(std::string(v.name) + ", customer " + std::to_string(customer));
            LocationWorld world;
            GameData::selectedModel = customer;
            SceneObject* drawing = OpenView(world, v.name, customer);
            ASSERT_TRUE(drawing && drawing->activeInHierarchy());
            ASSERT_TRUE(world.Screenshot((fs::path(world.dataDir()) / "screen.png").string()));
            const Rect r = RectTransformUtility::ScreenRectOf(*drawing);
            const auto shown = [&](Vector2 p) {
                return world.backend().PixelAt(static_cast<int>(r.x + p.x / v.art.x * r.width),
                                               static_cast<int>(r.y + (1 - p.y / v.art.y) * r.height));
            };
            if (v.neck.x >= 0) {
                const Color32 neck = shown(v.neck);
                EXPECT_LE(Diff(neck, salon::kSkinTints[customer]), 6)
                    << "below the neck: " << int(neck.r) << "," << int(neck.g) << "," << int(neck.b);
            }
            const Color32 top = shown(v.top);
            EXPECT_LE(Diff(top, tops[customer]), 6) << "the top: " << int(top.r) << "," << int(top.g) << "," << int(top.b);
        }
}

}  // namespace
