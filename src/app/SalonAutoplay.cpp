#include "SalonAutoplay.h"

#include <algorithm>
#include <span>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/salon/LaserLeftovers.h"
#include "game/salon/TattooMachine.h"
#include "game/salon/TattooRemoval.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/salon/TraceLeftovers.h"
#include "paint/Tintoro.h"

using namespace engine;
using Waypoint = AutoplayBot::Waypoint;

namespace {

constexpr const char* kScene = "TattooSalon";
constexpr const char* kPaper = "Canvas/StencilHolder/StencilPaper";
constexpr const char* kMachine = "Canvas/TattooMachine";
constexpr const char* kSheet = "Canvas/StencilHolder/StencilPaper/Sheet";
constexpr const char* kCurl = "Canvas/StencilHolder/StencilPaper/Sheet/Curl";
constexpr const char* kMachineBody = "Canvas/TattooMachine/Body";
constexpr const char* kLaserBody = "Canvas/TattooMachine/Laser";
constexpr const char* kBloodCotton = "Canvas/Menus/BottomButtonsHolder/ButtonBloodCotton/Tool";
constexpr const char* kBloodCottonIcon = "Canvas/Menus/BottomButtonsHolder/ButtonBloodCotton/Icon";
// Width and height in pixels of the stencil, design and ink images. The row * kSide + x indexing
// below depends on it.
constexpr int kSide = 256;

TattooSalonGameplay* Salon() { return World::FindObjectOfType<TattooSalonGameplay>(); }
bool In(SalonPhase phase) {
    const TattooSalonGameplay* salon = Salon();
    return salon && salon->phase() == phase;
}

Vector2 ScreenOf(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}
// Stencil pixel (x, y) on screen.
Vector2 PixelOnScreen(const TattooSalonGameplay& salon, float x, float y) {
    // Moves the origin from the corner pixel to the middle of the image, at one local unit per
    // pixel: x = 0 becomes -127.5 and x = 255 becomes 127.5.
    return ScreenOf(salon.stencil->transform().TransformPoint({x - 127.5f, y - 127.5f, 0}));
}

// Back and forth over the paper until the bar is full.
std::vector<Waypoint> Rub() {
    if (!In(SalonPhase::Touched) && !In(SalonPhase::Pressing)) return {};
    SceneObject* sheet = World::Find(kSheet);
    if (!sheet) return {};
    const Vector2 at = AutoplayBot::DrawnPoint(*sheet);
    std::vector<Waypoint> route{{at, 0}};
    for (int k = 0; k < 6; ++k) {
        route.push_back({at + Vector2{110, 40 - 16.f * k}, 0.15f});
        route.push_back({at + Vector2{-110, 20 - 16.f * k}, 0.15f});
    }
    return route;
}

// From the corner's drawn curl a little up and to the left, gently, the curl following
// the finger, then away.
std::vector<Waypoint> Peel() {
    if (!In(SalonPhase::Peeling)) return {};
    SceneObject* curl = World::Find(kCurl);
    if (!curl) return {};
    const Vector2 corner = AutoplayBot::DrawnPoint(*curl);
    // The drag begins once the finger is past the event system's threshold.
    return {{corner, 0},
            {corner + Vector2{-50, 50}, 0.1f},
            {corner + Vector2{-62, 62}, 1.4f},
            {corner + Vector2{-70, 70}, 1.0f},
            {corner + Vector2{-160, 160}, 0.4f},
            {corner + Vector2{-165, 165}, 0.3f}};
}

// The machine picked up and moved past the drag threshold; where the finger must be for
// the needle to stand on `pixel`, once the machine has settled: the game holds the tip at
// a fixed offset up and to the left of the finger.
struct Grip {
    std::vector<Waypoint> route;
    Vector2 needleFromFinger;
    Vector2 Finger(Vector2 needle) const { return needle - needleFromFinger; }
};
Grip GrabMachine(const TattooSalonGameplay& salon) {
    // Taken by its drawn body, or by the laser's handpiece in the laser's look.
    const SceneObject* look = World::Find(kMachineBody);
    if (!look) look = World::Find(kLaserBody);
    const Vector2 grab = AutoplayBot::DrawnPoint(look ? *look : salon.tattooMachine->gameObject());
    const Vector2 jog = grab + Vector2{-70, 70};
    const Vector2 offset = ScreenOf({TattooMachine::kNeedleFromFinger.x, TattooMachine::kNeedleFromFinger.y, 0}) -
                           ScreenOf({0, 0, 0});
    return {{{grab, 0}, {jog, 0.2f}, {jog, 0.4f}}, offset};
}

// Whether stencil pixel i is drawn light, still to trace: a stencil line shows at a fraction
// of full opacity until the needle has gone over it.
bool StillLight(std::span<const uint8_t> stencil, size_t i) {
    const uint8_t alpha = stencil[i * 4 + 3];
    return alpha > 26 && alpha < 200;
}

// The highest row of the design (0 at the bottom) with a pixel that `wanted` takes, -1 for none.
template <class Wanted>
int TopRow(Wanted wanted) {
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; ++x)
            if (wanted(static_cast<size_t>(y) * kSide + x)) return y;
    return -1;
}

// How far below the top of what is left a first pass stops, as a player who misses the
// top: more than the needle's reach, so that something is left.
constexpr int kMissedRows = 40;

// Bands of the stencil's light lines, left to right and back, a brush apart; later
// passes go over what is still light. A first pass (`bMissTop`) leaves the top of them.
std::vector<Waypoint> Trace(bool bMissTop) {
    TattooSalonGameplay* salon = Salon();
    if (!In(SalonPhase::FirstPass) || !salon->tattooMachine->bEnableDrag || !salon->tattooMachine->gameObject().activeInHierarchy())
        return {};
    if (!salon->stencil || !salon->stencil->texture) return {};
    const auto stencil = salon->stencil->texture->GetRawTextureData();
    if (stencil.size() < static_cast<size_t>(kSide) * kSide * 4) return {};
    const int last = bMissTop ? TopRow([&](size_t i) { return StillLight(stencil, i); }) - kMissedRows : kSide;
    Grip grip = GrabMachine(*salon);
    bool right = true;
    for (int y = 12; y < last; y += 22) {
        int lo = kSide, hi = -1;
        for (int row = std::max(0, y - 11); row < std::min(kSide, y + 11); ++row)
            for (int x = 0; x < kSide; ++x)
                if (StillLight(stencil, static_cast<size_t>(row) * kSide + x)) lo = std::min(lo, x), hi = std::max(hi, x);
        if (hi < 0) continue;
        const float from = right ? lo - 6.f : hi + 6.f, to = right ? hi + 6.f : lo - 6.f;
        const Vector2 start = grip.Finger(PixelOnScreen(*salon, from, static_cast<float>(y)));
        grip.route.push_back({start, 0.3f});
        grip.route.push_back({start, 0.25f});  // held still while the machine catches up
        grip.route.push_back({grip.Finger(PixelOnScreen(*salon, to, static_cast<float>(y))), 0.25f + (hi - lo) / 400.f});
        grip.route.push_back({grip.route.back().at, 0.2f});
        right = !right;
    }
    return grip.route;
}

// The pad from its button onto the middle of the tattoo, held there while it wipes.
std::vector<Waypoint> Wipe() {
    if (!In(SalonPhase::FirstPass)) return {};
    SceneObject* cotton = World::Find(kBloodCottonIcon);
    if (!cotton || !World::Find(kBloodCotton)) return {};
    const Vector2 from = AutoplayBot::DrawnPoint(*cotton);
    const Vector2 to = AutoplayBot::DrawnPoint(Salon()->stencil->gameObject());
    return {{from, 0}, {from + Vector2{0, 30}, 0.1f}, {to, 0.6f}, {to + Vector2{8, 0}, 0.3f}, {to, 1.6f}};
}

// The needle over every row of the design, where it has colour to take.
std::vector<Waypoint> Colour() {
    TattooSalonGameplay* salon = Salon();
    if (!In(SalonPhase::Colouring) || !salon->images.design()) return {};
    const auto design = salon->images.design()->GetRawTextureData();
    Grip grip = GrabMachine(*salon);
    bool right = true;
    for (int y = 8; y < kSide; y += 14) {
        int lo = kSide, hi = -1;
        for (int x = 0; x < kSide; ++x)
            if (design[(static_cast<size_t>(y) * kSide + x) * 4 + 3] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        if (hi < 0) continue;
        const float from = right ? lo - 8.f : hi + 8.f, to = right ? hi + 8.f : lo - 8.f;
        grip.route.push_back({grip.Finger(PixelOnScreen(*salon, from, static_cast<float>(y))), 0.2f});
        grip.route.push_back({grip.route.back().at, 0.15f});
        grip.route.push_back({grip.Finger(PixelOnScreen(*salon, to, static_cast<float>(y))), 0.2f + (hi - lo) / 500.f});
        right = !right;
    }
    grip.route.push_back({grip.route.back().at, 0.3f});
    return grip.route;
}

// The laser over every row that still has ink, as the erased test counts it; a first pass
// (`bMissTop`) leaves the top of it.
std::vector<Waypoint> Laser(bool bMissTop) {
    TattooSalonGameplay* salon = Salon();
    if (!In(SalonPhase::Laser) || !salon->paintEngine || !salon->tattooMachine->gameObject().activeInHierarchy()) return {};
    const std::vector<uint8_t>& pixels = salon->paintEngine->pixels;
    if (pixels.size() < static_cast<size_t>(kSide) * kSide * 4) return {};
    const auto inked = [&](size_t i) { return i > 0 && pixels[i * 4] > TattooRemoval::kInkRed; };
    const int last = bMissTop ? TopRow(inked) - kMissedRows : kSide;
    Grip grip = GrabMachine(*salon);
    bool right = true;
    for (int y = 8; y < last; y += 16) {
        int lo = kSide, hi = -1;
        for (int row = std::max(0, y - 8); row < std::min(kSide, y + 8); ++row)
            for (int x = 0; x < kSide; ++x)
                if (inked(static_cast<size_t>(row) * kSide + x)) lo = std::min(lo, x), hi = std::max(hi, x);
        if (hi < 0) continue;
        const float from = right ? lo - 8.f : hi + 8.f, to = right ? hi + 8.f : lo - 8.f;
        grip.route.push_back({grip.Finger(PixelOnScreen(*salon, from, static_cast<float>(y))), 0.2f});
        grip.route.push_back({grip.route.back().at, 0.15f});
        grip.route.push_back({grip.Finger(PixelOnScreen(*salon, to, static_cast<float>(y))), 0.2f + (hi - lo) / 400.f});
        right = !right;
    }
    grip.route.push_back({grip.route.back().at, 0.3f});
    return grip.route;
}

// Makes a step whose gesture is worked out from the live scene. Both functions are stored, not
// called, because the phase and pixels they read do not exist yet when the list is built.
AutoplayBot::Step Held(const char* path, float after, const char* shot, std::function<std::vector<Waypoint>()> route,
                       std::function<bool()> again) {
    AutoplayBot::Step step{kScene, path, after, {}, 0, shot};
    step.route = std::move(route);
    step.again = std::move(again);
    return step;
}

}  // namespace

std::vector<AutoplayBot::Step> SalonAutoplaySteps(int design, bool bPictures, int lockedDesign, bool bLeftovers) {
    const std::string designs = "Canvas/Menus/TattooButtonsHolder/ScrollView/Content/";
    const std::string inks = "Canvas/Menus/InkButtonsHolder/ScrollView/Content/";
    const std::string choices = "Canvas/PopUps/PopUpUnlock/AnimationHolder/Body/ContentHolder/Choices/";
    std::vector<AutoplayBot::Step> choose = {{kScene, designs + "Design" + std::to_string(design), 0.2f}};
    if (lockedDesign >= 0) {
        // A padlocked design: the question, Watch, the video to its end and closed (the
        // dismissal), then the padlock opens and the design is chosen by itself.
        choose = {{kScene, "Canvas/Menus/TattooButtonsHolder/ArrowRight", 0.2f},  // one card on: it shows whole
                  {kScene, designs + "Design" + std::to_string(lockedDesign), 0.6f},
                  {kScene, "", 0.6f, {}, 0, "unlock-question"},
                  {kScene, choices + "ButtonWatch", 0.1f},
                  {kScene, "", 0.35f, {}, 0, "unlock-moment"}};
    }
    const auto traceAgain = [] { return In(SalonPhase::FirstPass) && Salon()->tattooMachine->bEnableDrag; };
    std::vector<AutoplayBot::Step> steps = {{kScene, "", 2.5f, {}, 0, "phase0-designs"}};
    const std::vector<AutoplayBot::Step> rest = {
        {kScene, "", 2.2f, {}, 0, "phase1-stencil"},
        {kScene, kPaper, 0.3f},
        Held(kPaper, 0.3f, "phase3-rubbing", Rub, [] { return In(SalonPhase::Touched) || In(SalonPhase::Pressing); }),
        {kScene, "", 0.6f, {}, 0, "phase4-stencil-on"},
        {kScene, kPaper, 0.2f},
        Held(kPaper, 0.3f, "phase5-peeling", Peel, [] { return In(SalonPhase::Peeling); }),
        {kScene, "", 0.5f, {}, 0, "phase6-peeled"},
        Held(kMachine, 0.5f, "phase7-tracing", [] { return Trace(false); }, traceAgain),
        {kScene, "", 0.8f, {}, 0, "phase7-blood"},
        Held(kBloodCotton, 0.3f, "phase7-wiping", Wipe, [] { return In(SalonPhase::FirstPass) && World::Find(kBloodCotton); }),
        {kScene, "", 1.0f, {}, 0, "phase8-wiped"},
        {kScene, inks + "Ink2", 2.5f, {}, 0, "phase9-inks"},
        Held(kMachine, 0.8f, "phase9-colouring", Colour, {}),
        {kScene, "", 0.8f, {}, 0, "phase9-coloured"},
        {kScene, "Canvas/ButtonNext", 0.3f},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    if (!bPictures) {
        // The same moves without their pictures (the waits stay: the game takes its time).
        for (AutoplayBot::Step& step : steps) step.shotTag.clear();
    }
    if (bLeftovers) {
        // A first pass that misses the top, a pause in which what it left pulses (with its
        // picture wherever it happens), then passes until it is traced.
        const auto tracing = std::find_if(steps.begin(), steps.end(), [](const AutoplayBot::Step& step) { return step.route && step.path == kMachine; });
        const std::vector<AutoplayBot::Step> missTop = {
            Held(kMachine, 0.5f, "", [] { return Trace(true); }, {}),
            {kScene, "", TraceLeftovers::kIdleSeconds + 0.6f, {}, 0, "phase7-leftovers"},
        };
        steps.insert(tracing, missTop.begin(), missTop.end());
    }
    // The unlock keeps its pictures wherever it happens.
    steps.insert(steps.begin() + 1, choose.begin(), choose.end());
    return steps;
}

std::vector<AutoplayBot::Step> SalonRemovalSteps(bool bPictures) {
    const std::string bar = "Canvas/Menus/BottomButtonsHolder/";
    const std::string tattoo = "Canvas/StencilHolder/Stencil";
    std::vector<AutoplayBot::Step> steps = {
        {kScene, "Canvas/ButtonEraseTattoo", 0.5f},
        {kScene, "", 3.0f, {}, 0, "removal10-fluid"},
        {.scene = kScene, .path = bar + "ButtonFluidCotton/Tool", .afterSeconds = 0.2f, .aim = bar + "ButtonFluidCotton/Icon"},
        {.scene = kScene, .path = "Canvas/ActiveItemHolder/Tool", .afterSeconds = 1.5f, .shotTag = "removal10-soaking",
         .dragTo = tattoo, .grip = "Anim/Pad", .holdSeconds = 5.0f, .bRub = true, .shotAfter = 2.0f,
         .aim = "Canvas/ActiveItemHolder/Tool/Anim/Pad"},
        {kScene, "", 1.5f, {}, 0, "removal11-laser"},
        Held(kMachine, 0.3f, "removal11-erasing", [] { return Laser(true); }, {}),
        {kScene, "", LaserLeftovers::kIdleSeconds + 0.6f, {}, 0, "removal11-leftovers"},
        Held(kMachine, 0.1f, "", [] { return Laser(false); }, [] { return In(SalonPhase::Laser); }),
        {kScene, "", 1.0f, {}, 0, "removal12-erased"},
        {.scene = kScene, .path = bar + "ButtonCream/Tool", .afterSeconds = 0.2f, .dragTo = tattoo,
         .grip = "Anim/Pad", .holdSeconds = 0.5f, .aim = bar + "ButtonCream/Icon"},
        {kScene, "", 1.0f, {}, 0, "removal14-cream"},
        {.scene = kScene, .path = bar + "ButtonCloth/Tool", .afterSeconds = 0.2f, .shotTag = "removal14-rubbing",
         .dragTo = tattoo, .grip = "Anim/Pad", .holdSeconds = 5.0f, .bRub = true, .shotAfter = 2.0f,
         .aim = bar + "ButtonCloth/Icon"},
        {kScene, "", 3.0f, {}, 0, "removal15-removed"},
        {kScene, "Canvas/ButtonEraseTattoo", 0.2f},
    };
    if (!bPictures)
        for (AutoplayBot::Step& step : steps) step.shotTag.clear();
    return steps;
}
