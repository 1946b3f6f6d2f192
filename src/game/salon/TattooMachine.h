#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/Color.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RaycastResult.h"
#include "game/salon/SalonPhase.h"

namespace engine {
class Animator;
class GraphicRaycaster;
class RawImage;
class Texture2D;
class Transform;
}  // namespace engine
namespace Tintoro {
class Tintoro;
}
class ProgressBar;
class SalonController;

// The tattoo machine the player drags over the skin. It follows the finger with a lag;
// in the first pass its needle inks the stencil pixels under it once each, measures the
// work five times a second, drops blood as it goes and ends the pass; while colouring
// every drag paints a dab of the current ink at the needle point. In tattoo removal it
// is the laser: while it is dragged its beam shines, the paint engine erases under the
// needle point and the removal tests twice a second whether the ink is gone. It reads the
// salon's phase to know which of these it is, and reports to the controller.
class TattooMachine : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    // The machine never climbs above this height (world units), over the buttons.
    static constexpr float kMaxHeight = 2.2f;
    static constexpr float kProgressTestSeconds = 0.2f;
    // The pass ends with fewer than this share of the stencil untraced.
    static constexpr float kUntracedToEnd = 0.001f;
    // Until the pass ends the bar stays visibly short of full, however little is left.
    static constexpr float kBarBeforeTheEnd = 0.95f;
    // Wherever the machine was taken, its needle tip is held this far up and to the left
    // of the finger (world units), so that neither the finger nor the machine's body,
    // which rises up and to the right of the tip, covers the skin around it: the same
    // for a mouse and a finger.
    static constexpr engine::Vector2 kNeedleFromFinger{-0.55f, 0.55f};

    bool bEnableDrag = false;
    bool bDrag = false;
    float x = 0, y = 0;
    engine::Vector3 diffPos;
    engine::Vector3 diffNeedlePosScreenSpace;
    int mouseFollowSpeed = 10;
    engine::Ref<SalonController> gameplay;
    engine::Ref<Tintoro::Tintoro> paintEngine;
    engine::Ref<ProgressBar> progressBar;
    engine::Template BloodPref;  // one blood drop with an animator that plays "hide"
    engine::Ref<engine::Transform> BloodHolder;
    engine::Ref<engine::Transform> TestPointNeedle;
    engine::Vector3 TestPointNeedle_StartPosition;
    engine::Vector3 TestPointNeedle_DisabledPosition{10000, 10000, 0};
    int startStenicilDrawPoints = 0;
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
    engine::Ref<engine::RawImage> StencilImage;  // the salon's stencil element
    std::shared_ptr<engine::Texture2D> brushNeedle;
    std::vector<engine::Ref<engine::Animator>> animBloodDrops;
    int bloodDropsRandomCount = 0;
    int bloodDropsCount = 0;
    int stencilTexSize = 0;
    int brushTexSize = 48;
    int brushHalfTexSize = 24;
    std::vector<float> brushAlpha;
    std::vector<engine::Color> colorEdit;
    std::vector<bool> bBrushAlpha;
    // Cell i: [i][0] pixel i belongs to the stencil, [i][1] it has been traced.
    std::vector<std::array<bool, 2>> textureProgress;
    engine::Vector3 startPosition;  // world position when the scene was made
    engine::Ref<engine::Animator> animLaser;
    int bloodCreateStep = 0;
    bool appFoucs = true;

    TattooMachine();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnApplicationFocus(bool hasFocus) override;

    // Counts the stencil pixels to trace and draws the blood stages when the first pass begins.
    void SetFirstPassTextureProgressData();
    // Measures the untraced share; ends the pass and drops blood as the work advances.
    void TestFirstPassTextureProgress();
    // Inks the brush block around stencil pixel (PX, PY).
    void DrawTattoo(int PX, int PY);
    struct Pixel {
        int x, y;
    };
    // The stencil pixel at a point in the stencil element's own units (pixels of the
    // 256 × 256 image about its centre), held inside the image.
    static Pixel StencilPixelAt(engine::Vector3 local);
    // The removal laser's look: the machine's own look off, the laser on, its beam off.
    void SetLaser();
    // The blood fades away under the cotton pad.
    void HideBlood();
    int UntracedPixels() const;
    // Stencil pixels traced so far in this pass, and the bounds (in stencil pixels,
    // inclusive) of what was traced since the last TakeTracedBounds.
    struct PixelBounds {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool empty() const { return x1 < x0; }
    };
    int tracedPixels() const { return tracedPixels_; }
    PixelBounds TakeTracedBounds();

private:
    bool PhaseIs(SalonPhase phase) const;
    void BeginFollowing(const engine::PointerEventData& eventData);
    // The beam goes out and the erased test stops with the laser's drag.
    void StopLaser();

    std::vector<engine::RaycastResult> hits_;  // reused by every tracing drag
    int tracedPixels_ = 0;
    PixelBounds tracedBounds_;
};
