// What the player sees is what they touch: the salon's gestures aimed at the drawn art,
// found from its rect on screen, never from the tools' inner points.
#include <gtest/gtest.h>

#include "SalonTools.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using salontest::SalonTools;

namespace {

Vector2 DrawnCentre(const SceneObject& art) { return Screen::Visible(RectTransformUtility::ScreenRectOf(art)).center(); }

// The peel starts from the corner's drawn curl, with the drag threshold a phone has, and
// lifts the paper as the finger goes up and to the left.
TEST(DrawnTargets, ThePeelStartsFromTheDrawnCurl) {
    SalonTools world;
    ASSERT_TRUE(world.ChooseDesign(0));
    ASSERT_TRUE(world.Rub());
    world.Tap(world.Paper());  // the press that readies the peel
    ASSERT_EQ(world.salon().phase(), SalonPhase::Peeling);
    const Vector2 curl = DrawnCentre(*world.Find("Canvas/StencilHolder/StencilPaper/Sheet/Curl"));
    world.Press(curl);
    for (int k = 1; k <= 40 && world.salon().phase() == SalonPhase::Peeling; ++k)
        world.DragTo(curl + Vector2{-5.f * k, 5.f * k}, 1.f / 30);
    world.Release();
    EXPECT_EQ(world.salon().phase(), SalonPhase::PeeledOff) << "pressed at the curl drawn at " << curl.x << "," << curl.y;
}

}  // namespace
