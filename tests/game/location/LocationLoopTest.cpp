#include <gtest/gtest.h>

#include "engine/core/SceneRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/kit/SceneKit.h"
#include "game/location/LocationWorld.h"
#include "game/location/SelectLocation.h"
#include "game/state/BlockClicks.h"
#include "game/state/LevelTransition.h"
#include "game/state/StateSceneBuilder.h"

// The loop of one customer: the choice of places, the salon, the picture, and back,
// four times, ending in the showcase. The salon here is a stand-in that stores what the
// salon's own Next button stores (a finished tattoo with its placement, or an emptied slot
// when the player gives up); once the salon's tools are in, these runs should tattoo
// through the real "TattooSalon" instead.

using namespace engine;
using namespace locationtest;

namespace {

class SalonStandIn : public Behaviour {
public:
    SalonStandIn() {
        Answer("ButtonFinishClicked", &SalonStandIn::ButtonFinishClicked);
        Answer("ButtonGiveUpClicked", &SalonStandIn::ButtonGiveUpClicked);
        Answer("ButtonHomeClicked", &SalonStandIn::ButtonHomeClicked);
    }
    void Start() override { LevelTransition::Instance->ShowScene(); }

    void ButtonFinishClicked() {
        const int slot = GameData::selectedLocation - 1;
        FinishTattoo(slot, FlagTattoo(), {1.1f + 0.1f * slot, 1.2f, 1}, 20.f * slot);
        Leave("TattooPicture");
    }
    void ButtonGiveUpClicked() {
        GameData::UradjeneTetovaze[GameData::selectedLocation - 1].reset();
        GameData::locationRotZ = 0;
        GameData::locationScale = {1, 1, 1};
        Leave("Select Place");
    }
    void ButtonHomeClicked() { Leave("HomeScene"); }

private:
    void Leave(const std::string& scene) {
        BlockClicks::Instance->SetBlockAll(true);
        LevelTransition::Instance->HideSceneAndLoadNext(scene);
    }
};

void BuildSalonStandIn() {
    SceneObject& camera = kit::MainCamera();
    camera.AddComponent<SalonStandIn>();
    BuildTransitionCover();
    Canvas& canvas = kit::MainCanvas();
    kit::Button(canvas.transform(), "Finish", "boot/button_ok", {0, 200}, camera, "ButtonFinishClicked");
    kit::Button(canvas.transform(), "GiveUp", "boot/button_ok", {0, 0}, camera, "ButtonGiveUpClicked");
    kit::Button(canvas.transform(), "Home", "boot/button_ok", {0, -200}, camera, "ButtonHomeClicked");
    canvas.gameObject().AddComponent<BlockClicks>();
    kit::BlockAll(canvas);
    kit::EventSystem();
}

std::string Card(int slot) { return "Canvas/Panel" + std::to_string(slot + 1) + "/Frame"; }

struct Loop : LocationWorld {
    Loop() { SceneRegistry::Add("TattooSalon", BuildSalonStandIn); }
    // Waits for the scene and for its input to come back.
    void Reach(const std::string& scene) {
        ASSERT_TRUE(WaitForScene(scene, 5)) << "stuck in " << SceneManager::GetActiveSceneName();
        ASSERT_TRUE(AdvanceUntil([&] { return !Blocking(); }, 3)) << scene << " never takes a touch";
    }
    void ChoosePlace(int slot) {
        TapObject(Card(slot));
        Advance(0.4f);
        TapObject("Canvas/ButtonNext");
        Reach("TattooSalon");
    }
    int DoneMarkers() {
        int n = 0;
        for (int slot = 0; slot < 4; ++slot) n += Active(Card(slot) + "/DoneMarker");
        return n;
    }
};

TEST(LocationLoop, FourTattoosOnOneCustomerEndInTheShowcase) {
    Loop world;
    world.LoadScene("Select Place");
    world.Reach("Select Place");
    for (int slot : {2, 0, 3, 1}) {
        SCOPED_TRACE("place " + std::to_string(slot + 1));
        world.ChoosePlace(slot);
        world.TapObject("Canvas/Finish");
        world.Reach("TattooPicture");
        EXPECT_TRUE(world.Active("Canvas/Panel" + std::to_string(slot + 1)));
        world.TapObject("Canvas/ButtonNext");
        world.Reach("Select Place");
        if (slot != 1) {  // the last one turns the screen into the showcase
            EXPECT_TRUE(world.Active(Card(slot) + "/DoneMarker"));
        }
    }
    SelectLocation& select = world.Controller<SelectLocation>();
    EXPECT_TRUE(world.Active("Canvas/Showcase"));
    EXPECT_TRUE(world.Active("Canvas/ButtonFlip"));
    EXPECT_FALSE(world.Active("Canvas/ButtonNext"));
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(select.Panels[slot]->activeSelf());
        EXPECT_TRUE(select.TattoosWoman2[slot]->gameObject().activeSelf());
    }
    world.TapObject("Canvas/ButtonFlip");
    world.Advance(0.7f);
    EXPECT_EQ(select.bodySideNo, 3);
}

// Leaving the salon without a finished tattoo, by Home or by giving up, shows the place
// free again while the place finished before keeps its tattoo.
class LeftWithoutATattoo : public ::testing::TestWithParam<const char*> {};

TEST_P(LeftWithoutATattoo, ThePlaceIsFreeAgain) {
    Loop world;
    world.LoadScene("Select Place");
    world.Reach("Select Place");
    world.ChoosePlace(0);
    world.TapObject("Canvas/Finish");
    world.Reach("TattooPicture");
    world.TapObject("Canvas/ButtonNext");
    world.Reach("Select Place");

    world.ChoosePlace(1);
    world.TapObject(std::string("Canvas/") + GetParam());
    if (std::string(GetParam()) == "Home") {
        // The way back through the carousel starts a new customer; come back to the places.
        world.Reach("HomeScene");
        world.LoadScene("Select Place");
    }
    world.Reach("Select Place");
    SelectLocation& select = world.Controller<SelectLocation>();
    EXPECT_TRUE(world.Active(Card(0) + "/DoneMarker"));
    EXPECT_FALSE(world.Active(Card(1) + "/DoneMarker"));
    EXPECT_EQ(select.TattoosWoman[1]->color.a, 0);
    EXPECT_EQ(select.TattoosWoman[0]->color.a, 1);
    EXPECT_EQ(world.DoneMarkers(), 1);
    EXPECT_FALSE(world.Active("Canvas/Showcase"));
}

INSTANTIATE_TEST_SUITE_P(Location, LeftWithoutATattoo, ::testing::Values("Home", "GiveUp"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
