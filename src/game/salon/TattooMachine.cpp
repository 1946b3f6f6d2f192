/*
 * Moves the machine after the finger and turns that movement into tattooing, with the salon phase
 * deciding what a drag does: ink the stencil, paint through the Tintoro engine or shine the laser.
 * Start and SetFirstPassTextureProgressData must both have run before the stencil can be inked.
 * From then on OnDrag marks pixels in textureProgress through DrawTattoo, while a repeating test
 * counts what is left, fills the bar, drops blood and reports the end of the pass. The needle
 * transform is shared by all phases: it is parked after a colouring or laser drag and put back
 * when the next one begins.
 */
#include "game/salon/TattooMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "game/audio/SoundManager.h"
#include "game/kit/FollowStep.h"
#include "game/salon/SalonController.h"
#include "game/widgets/ProgressBar.h"
#include "paint/Tintoro.h"

using namespace engine;

namespace {

// Serves both as the clamp limit and as the row length in DrawTattoo, so the stencil texture and
// textureProgress must be laid out 256 pixels to a row.
constexpr int kStencilSide = 256;

void StopSounds() {
    SoundManager::Stop(&SoundManager::Laser);
    SoundManager::Stop(&SoundManager::TattooMachine);
}

// Without a main camera every point maps to zero, so a difference of two results is a zero offset.
Vector3 ScreenOf(Vector3 world) {
    const Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : Vector3{};
}

}  // namespace

// InvokeRepeating and CancelInvoke find the test by this exact string; renaming it here means
// renaming it there.
TattooMachine::TattooMachine() {
    Answer("TestFirstPassTextureProgress", &TattooMachine::TestFirstPassTextureProgress);
    Answer("HideBlood", &TattooMachine::HideBlood);
}

void TattooMachine::Awake() { startPosition = transform().position(); }

void TattooMachine::Start() {
    const size_t cells = static_cast<size_t>(brushTexSize) * brushTexSize;
    brushAlpha.assign(cells, 0);
    bBrushAlpha.assign(cells, false);
    colorEdit.assign(cells, Color::clear());
    // Cells the brush picture does not cover keep alpha 0 and false, so they ink nothing. The 0.1
    // limit falls between bytes 25 (0.098) and 26 (0.102).
    if (brushNeedle) {
        const auto bytes = brushNeedle->GetRawTextureData();
        for (size_t j = 0; j < cells && j * 4 + 3 < bytes.size(); ++j) {
            brushAlpha[j] = bytes[j * 4 + 3] / 255.f;
            bBrushAlpha[j] = brushAlpha[j] > 0.1f;
        }
    }
    startPosition = transform().position();
    // Has to be recorded before the needle is first parked, because each colouring or laser drag
    // restores this position.
    if (TestPointNeedle) TestPointNeedle_StartPosition = TestPointNeedle->localPosition;
    hits_.reserve(16);
}

// --- Following the finger ----------------------------------------------------------------

void TattooMachine::Update() {
    if (!bDrag || !bEnableDrag) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 pointer = Input::mousePosition();
    x = pointer.x;
    y = pointer.y;
    Vector3 target = camera->ScreenToWorldPoint({x, y, 10}) + diffPos;
    // The cap applies to the machine after the offset is added, so above it the machine still
    // follows sideways but no longer upwards.
    target.y = std::min(target.y, kMaxHeight);
    kit::StepTowards(transform(), target, static_cast<float>(mouseFollowSpeed));
}

void TattooMachine::BeginFollowing(const PointerEventData& /*eventData*/) {
    bDrag = true;
    // The machine goes where its needle tip lies at kNeedleFromFinger from the finger.
    const Vector3 here = transform().position();
    const Vector3 needle = TestPointNeedle->position();
    // With the machine at x = 3 and its needle at x = 1, diffPos.x is 2 + kNeedleFromFinger.x.
    // Adding that to the finger's position puts the needle exactly kNeedleFromFinger.x away from
    // it.
    diffPos = {here.x - needle.x + kNeedleFromFinger.x, here.y - needle.y + kNeedleFromFinger.y, 0};
    // Subtracting the projected origin leaves a pure screen offset, without the screen position of
    // the world's zero point.
    const Vector3 origin = ScreenOf({0, 0, 0});
    const Vector3 offset = ScreenOf({kNeedleFromFinger.x, kNeedleFromFinger.y, 0});
    diffNeedlePosScreenSpace = {offset.x - origin.x, offset.y - origin.y, 0};
}

bool TattooMachine::PhaseIs(SalonPhase phase) const { return gameplay && gameplay->phase() == phase; }

void TattooMachine::OnBeginDrag(PointerEventData& eventData) {
    // A begin that arrives while a drag is running is ignored, so the offsets and the repeating
    // test are not set up twice.
    if (!bEnableDrag || bDrag) return;
    if (PhaseIs(SalonPhase::FirstPass)) {
        BeginFollowing(eventData);
        InvokeRepeating("TestFirstPassTextureProgress", kProgressTestSeconds, kProgressTestSeconds);
        SoundManager::Play(&SoundManager::TattooMachine);
    } else if (PhaseIs(SalonPhase::Colouring)) {
        // Must come before BeginFollowing, which measures the distance from machine to needle; a
        // needle still parked would put the parking distance into diffPos.
        TestPointNeedle->localPosition = TestPointNeedle_StartPosition;
        BeginFollowing(eventData);
        SoundManager::Play(&SoundManager::TattooMachine);
        if (Tintoro::Tintoro* paint = paintEngine.Get(); paint && !paint->drawEnabled) paint->drawEnabled = true;
    } else if (PhaseIs(SalonPhase::Laser)) {
        // The needle point, parked since the last drag, is where the beam erases.
        TestPointNeedle->localPosition = TestPointNeedle_StartPosition;
        BeginFollowing(eventData);
        if (animLaser) animLaser->Play("LaserOn");
        SoundManager::Play(&SoundManager::Laser);
        gameplay->Report(SalonEvent::LaserOn);
    }
}

void TattooMachine::OnDrag(PointerEventData& eventData) {
    if (!bDrag || !bEnableDrag) return;
    if (PhaseIs(SalonPhase::FirstPass)) {
        // Where the needle would be if the machine kept its offset from the finger.
        const Vector3 pointer = Input::mousePosition();
        // Overwrites the finger's position in the event, so the raycast asks what lies under the
        // needle, not under the finger.
        eventData.position = {pointer.x + diffNeedlePosScreenSpace.x, pointer.y + diffNeedlePosScreenSpace.y};
        hits_.clear();
        if (graphicRaycaster) graphicRaycaster->Raycast(eventData, hits_);
        for (const RaycastResult& hit : hits_) {
            const SceneObject* under = hit.gameObject.Get();
            if (!under || under->name != "Stencil") continue;
            // The inked pixel comes from where the needle really is, while the raycast above used
            // the place the finger calls it to.
            const Pixel p = StencilPixelAt(StencilImage->transform().InverseTransformPoint(TestPointNeedle->position()));
            DrawTattoo(p.x, p.y);
        }
    } else if (PhaseIs(SalonPhase::Colouring)) {
        if (Tintoro::Tintoro* paint = paintEngine.Get()) paint->ImmediateDraw(*TestPointNeedle);
    }
}

// Does not ask for bDrag, so it still cleans up when the progress test or a return of focus has
// already ended the drag.
void TattooMachine::OnEndDrag(PointerEventData& /*eventData*/) {
    bDrag = false;
    CancelInvoke("TestFirstPassTextureProgress");
    if (PhaseIs(SalonPhase::Laser)) StopLaser();
    // Parked far off the canvas, the needle paints nothing until the next drag.
    if (PhaseIs(SalonPhase::Colouring) || PhaseIs(SalonPhase::Laser)) TestPointNeedle->localPosition = TestPointNeedle_DisabledPosition;
    StopSounds();
}

void TattooMachine::StopLaser() {
    if (animLaser) animLaser->Play("LaserOff");
    if (gameplay) gameplay->Report(SalonEvent::LaserOff);
}

// Child 0 is left as it is, children 1 to 3 are switched off and child 4 is switched on. The beam
// stays off until a drag begins in the laser phase.
void TattooMachine::SetLaser() {
    Transform& t = transform();
    for (int child = 1; child <= 4 && child < t.childCount(); ++child) t.GetChild(child)->gameObject().SetActive(child == 4);
    if (animLaser) animLaser->Play("LaserOff");
    StopSounds();
}

void TattooMachine::OnApplicationFocus(bool hasFocus) {
    // Acts when focus comes back, not when it is lost: appFoucs still holds the previous state
    // here, so it must be updated last.
    if (hasFocus && !appFoucs && bDrag) {
        bDrag = false;
        CancelInvoke("TestFirstPassTextureProgress");
        // A laser cut short must not go on shining, testing or erasing.
        if (PhaseIs(SalonPhase::Laser)) {
            StopLaser();
            if (TestPointNeedle) TestPointNeedle->localPosition = TestPointNeedle_DisabledPosition;
        }
        StopSounds();
    }
    appFoucs = hasFocus;
}

// --- The first pass ----------------------------------------------------------------------

TattooMachine::Pixel TattooMachine::StencilPixelAt(Vector3 local) {
    // Local zero is the stencil's centre. A local x of -0.5 floors to -1 and gives column 127,
    // where truncation would give 128; a local x of 200 gives 328, clamped to 255.
    const int half = kStencilSide / 2;
    return {std::clamp(static_cast<int>(std::floor(local.x)) + half, 0, kStencilSide - 1),
            std::clamp(static_cast<int>(std::floor(local.y)) + half, 0, kStencilSide - 1)};
}

// Works in three passes over one clipped block: copy the pixels to colorEdit, strengthen those
// under the brush, write the block back.
void TattooMachine::DrawTattoo(int PX, int PY) {
    // Nothing to ink before the first pass is set up and the brush is read.
    if (!StencilImage || !StencilImage->texture || textureProgress.empty() || colorEdit.empty()) return;
    Texture2D& tex = *StencilImage->texture;
    const int s = brushTexSize, h = brushHalfTexSize, last = kStencilSide - 1;
    // A block clipped at the left or bottom starts at 0 and loses what lies outside; one
    // near the right or top edge stops short of the last column or row.
    const auto span = [&](int p, int& start, int& size) {
        // With s = 32 and h = 16, p = 5 starts at -11 and becomes start 0, size 21; p = 250 starts
        // at 234, beyond 223, and gets size 21. The size never exceeds s, which keeps the running
        // index j inside colorEdit and bBrushAlpha.
        start = p - h;
        if (start < 0) {
            size = s + start;
            start = 0;
        } else {
            size = start > last - s ? last - start : s;
        }
    };
    int x0, y0, width, height;
    span(PX, x0, width);
    span(PY, y0, height);
    if (width <= 0 || height <= 0) return;

    const std::span<uint8_t> bytes = tex.rawData();
    for (int r = 0, j = 0; r < height; ++r)
        for (int c = 0; c < width; ++c, ++j) {
            const size_t at = (static_cast<size_t>(y0 + r) * kStencilSide + (x0 + c)) * 4;
            colorEdit[j] = {bytes[at] / 255.f, bytes[at + 1] / 255.f, bytes[at + 2] / 255.f, bytes[at + 3] / 255.f};
        }
    // The brush is read at the block's running index, as if every block began at the
    // brush's first pixel and were a whole brush wide.
    for (int r = 0, j = 0; r < height; ++r)
        for (int c = 0; c < width; ++c, ++j) {
            const size_t cell = static_cast<size_t>(x0 + c) + static_cast<size_t>(y0 + r) * kStencilSide;
            // The traced flag lets each pixel be strengthened once only; without it every further
            // stroke would multiply the alpha again.
            if (bBrushAlpha[j] && !textureProgress[cell][1]) {
                // Undoes the stencil's 40 %: a design alpha of 255 became 102, which is 0.4, and
                // 0.4 × 2.5 is full alpha again.
                colorEdit[j].a *= 2.5f;
                textureProgress[cell][1] = true;
                // Pixels outside the design are flagged too, but only real stencil pixels enter
                // the count and the bounds.
                if (textureProgress[cell][0]) {
                    ++tracedPixels_;
                    PixelBounds& b = tracedBounds_;
                    const int px = x0 + c, py = y0 + r;
                    // An empty box is seeded with this pixel first, so that its default corners do
                    // not stretch the result.
                    if (b.empty()) b = {px, py, px, py};
                    b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
                }
            }
        }
    for (int r = 0, j = 0; r < height; ++r)
        for (int c = 0; c < width; ++c, ++j) {
            const size_t at = (static_cast<size_t>(y0 + r) * kStencilSide + (x0 + c)) * 4;
            const Color32 out(colorEdit[j]);
            bytes[at] = out.r;
            bytes[at + 1] = out.g;
            bytes[at + 2] = out.b;
            bytes[at + 3] = out.a;
        }
    tex.Apply();
}

// Resets all progress of the pass and must follow the setting of the stencil texture. Without a
// texture textureProgress stays empty and DrawTattoo returns early.
void TattooMachine::SetFirstPassTextureProgressData() {
    startStenicilDrawPoints = 0;
    tracedPixels_ = 0;
    tracedBounds_ = {};
    stencilTexSize = 0;
    textureProgress.clear();
    if (StencilImage && StencilImage->texture) {
        const auto bytes = StencilImage->texture->GetRawTextureData();
        stencilTexSize = static_cast<int>(bytes.size() / 4);
        textureProgress.assign(static_cast<size_t>(stencilTexSize), {false, false});
        for (size_t i = 0; i < textureProgress.size(); ++i) {
            // A stencil pixel carries more than a tenth of full alpha (26 of 255).
            textureProgress[i][0] = bytes[i * 4 + 3] / 255.f > 0.1f;
            if (textureProgress[i][0]) ++startStenicilDrawPoints;
        }
    }
    bloodDropsRandomCount = Random::Range(5, 11);
    animBloodDrops.assign(static_cast<size_t>(bloodDropsRandomCount), {});
    bloodDropsCount = 0;
    // 10000 stencil pixels and a count of 8 give a step of 1250 pixels.
    bloodCreateStep = static_cast<int>(std::floor(static_cast<float>(startStenicilDrawPoints) /
                                                  static_cast<float>(bloodDropsRandomCount)));
}

int TattooMachine::UntracedPixels() const {
    int untraced = 0;
    for (const auto& cell : textureProgress)
        if (cell[0] && !cell[1]) ++untraced;
    return untraced;
}

void TattooMachine::TestFirstPassTextureProgress() {
    const int untraced = UntracedPixels();
    const float total = static_cast<float>(startStenicilDrawPoints);
    // The bar counts the work that ends the pass, and is full only once it has ended.
    const float needed = total * (1 - kUntracedToEnd);
    // If kUntracedToEnd were 0.1, 1000 pixels would need 900 traced, and 550 untraced would show
    // 450 / 900 = 0.5. The check on needed avoids dividing by zero for an empty stencil.
    if (progressBar && needed > 0)
        progressBar->SetProgress(std::min(kBarBeforeTheEnd, (total - static_cast<float>(untraced)) / needed));
    // The comparison is strict, so an empty stencil (0 < 0) does not end the pass.
    if (static_cast<float>(untraced) < total * kUntracedToEnd) {
        if (progressBar) progressBar->SetProgress(1);
        SoundManager::Stop(&SoundManager::TattooMachine);
        gameplay->Report(SalonEvent::FirstPassTraced);
        CancelInvoke("TestFirstPassTextureProgress");
        // Both flags are cleared because the finger may still be down: the machine stops following
        // at once and no new drag starts while bEnableDrag is false.
        bEnableDrag = false;
        bDrag = false;
    }
    // With a count of 8 and a step of 1250, the first drop falls below 8750 untraced pixels, the
    // second below 7500 and the seventh below 1250. No eighth follows, and one test adds at most
    // one drop, so a fast stroke is caught up over later tests.
    const int stagesLeft = bloodDropsRandomCount - 1 - bloodDropsCount;
    if (stagesLeft > 0 && untraced < bloodCreateStep * stagesLeft && BloodPref && BloodHolder) {
        SceneObject& drop = World::Instantiate(BloodPref, BloodHolder.Get());
        drop.transform().SetPosition(TestPointNeedle->position());
        drop.transform().localScale = {1, 1, 1};
        animBloodDrops[static_cast<size_t>(bloodDropsCount)] = drop.GetComponent<Animator>();
        ++bloodDropsCount;
    }
}

// Reading also empties the box, so each call returns only what was traced since the previous one.
TattooMachine::PixelBounds TattooMachine::TakeTracedBounds() {
    const PixelBounds taken = tracedBounds_;
    tracedBounds_ = {};
    return taken;
}

// --- The blood wipe ------------------------------------------------------------------------

void TattooMachine::HideBlood() {
    SoundManager::Play(&SoundManager::Cotton);
    for (int k = 0; k < bloodDropsCount && k < static_cast<int>(animBloodDrops.size()); ++k)
        if (Animator* drop = animBloodDrops[static_cast<size_t>(k)].Get()) drop->Play("hide");
    // The delay leaves the drops, which were created under this holder, time to play their hiding
    // animation.
    if (BloodHolder) World::Destroy(BloodHolder->gameObject(), 3);
}
