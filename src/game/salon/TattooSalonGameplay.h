#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "game/salon/ScaleRotPosOftset.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class ParticleSystem;
class RawImage;
class SceneObject;
class Sprite;
class Texture2D;
class Transform;
}  // namespace engine
namespace Tintoro {
class Tintoro;
}
class MenuManager;
class ProgressBar;
class TattooMachine;

// The salon's controller, on the main camera: lays the salon out for the chosen
// customer and body place, and carries one tattoo through its phases — design chosen,
// stencil pressed on and peeled, first pass traced, blood wiped, colouring, Next — or,
// from the colouring, takes it off again. The tools read `Phase` and call back when their
// part is done.
class TattooSalonGameplay : public engine::Behaviour {
public:
    using TextureRef = std::shared_ptr<engine::Texture2D>;

    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::SceneObject> PupUpMoreGames;
    engine::Ref<Tintoro::Tintoro> paintEngine;
    TextureRef inkBrush;
    TextureRef eraserBrush;
    TextureRef stencilTex;    // run-time: the stencil image
    TextureRef paintSurface;  // run-time: the design image
    TextureRef maskTexture;   // run-time: the paint mask
    engine::Ref<engine::CanvasGroup> stencilHolder;
    engine::Ref<engine::ParticleSystem> psTattoo;
    engine::Ref<engine::RawImage> stencil;
    engine::Ref<engine::Animator> animStencilPaper;
    engine::Ref<engine::Animator> ButtonsHolderAnim;
    engine::Ref<engine::Animator> InkHolderAnim;
    engine::Ref<engine::Animator> animTutorial;
    engine::Ref<engine::Animator> ButtonsHolderAnim2;  // the tool bar; child 4 is the cotton pad's button
    int Phase = 0;
    engine::Ref<ProgressBar> progressBar;
    std::vector<engine::Ref<engine::Transform>> TutorialPositions;  // [0] the press, [1] the peel corner
    engine::Ref<engine::Transform> tattooMachineRaySource;
    engine::Ref<engine::Image> tattooMachineInkColor;
    engine::Ref<engine::Image> tattooMachineInkBottle;
    engine::Ref<TattooMachine> tattooMachine;
    // Per location index (0..7).
    std::vector<engine::Ref<engine::SceneObject>> tattooLocationBG;
    std::vector<engine::Vector2> tattooStencilPostitons;
    std::vector<engine::Vector3> tattooStencilScale;  // entry 0 is the reference of the design placement
    std::vector<float> tattooStencilRotations;        // degrees; entry 0 is the reference
    std::vector<engine::Color> modelColor;            // skin tint per customer
    int locationIndex = 0;
    bool bEraseTattoo = false;
    engine::Ref<engine::Transform> ButtonEraseTattoo;  // children 0 and 1: its two faces
    engine::Ref<engine::Transform> ButtonNext;
    engine::Ref<engine::Transform> TattooRemoveFluid;
    int tX = -1, tY = -1;  // the seed point: the first opaque design pixel
    std::vector<ScaleRotPosOftset> StencilSRP;  // one row per design, in menu order

    TattooSalonGameplay();

    void Start() override;
    void Update() override;

    // The location index for a customer and body place (1..4); `current` for any other place.
    static int LocationIndexFor(int model, int location, int current);

    void SetUpScene();
    void ShowStencil(const std::shared_ptr<engine::Sprite>& design, int stencilIndex);
    void PlaceStencil(int stencilIndex);
    void StencilApplied();
    void StencilPelledOff();
    void EraseBloodPhase();
    void StencilFirstPassDone();
    // Tattoo removal: the erase button starts it (and, once started, reloads the salon);
    // the fluid cotton's end brings the laser, the laser's repeated test the cream and
    // cloth, and the cloth's end the erase button's second face.
    void ButtonEraseTattooClicked();
    void ShowLaser();
    void SetEraser();
    void TestErasedTattoo();
    void TattooRemoved();
    // Pixels of an RGBA surface still carrying ink: red above 15, the first pixel skipped.
    static int InkPixelsLeft(std::span<const uint8_t> pixels);
    static constexpr int kInkPixelsErased = 150;  // fewer left than this: the tattoo is gone
    static constexpr float kErasedTestSeconds = 0.5f;

    void ButtonNextClicked();
    void ButtonHomeClicked();
    void ButtonMoreGamesClicked();

    // Images of one tattoo, each derived from `texOriginal` (the design image). A
    // generated image reuses the controller's previous one of the same size, so choosing
    // again does not allocate.
    TextureRef GenerateStencilTexture(const TextureRef& texOriginal);
    // Also sets the seed point, once per scene.
    TextureRef GenerateMaskTexture(const TextureRef& texOriginal);
    TextureRef GenerateStencil_BlackDetailsOverlayTexture(const TextureRef& texOriginal);
    // Fill the painting engine's canvas from the design: dimming its dark pixels, or exact.
    void SetPixelsRuvoFromTexAlpha(const TextureRef& texOriginal);
    void SetPixelsRuvoFromTex(const TextureRef& texOriginal);
    // A new image: the overlay `texB` over the painted canvas `texA`; null when their sizes differ.
    TextureRef CombineImages(const TextureRef& texA, const TextureRef& texB);
    void SetInk(engine::Color inkColor);

private:
    engine::Routine WStart();
    engine::Routine WShowStencil();
    engine::Routine WStencilPelledOff();
    engine::Routine WShowRuvo();
    engine::Routine LoadNext(bool bDone);
    engine::Routine ShowEraseTattoo();
    engine::Routine WTattooRemoved();
    void ShowEraseFace(int face);
    // Shows the tool bar with only the tools of `shownChildren` (1 fluid cotton, 2 cream,
    // 3 cloth, 4 blood cotton) among its children 1 to 4.
    void ShowTools(std::initializer_list<int> shownChildren);

    void FillCanvas(const TextureRef& texOriginal, bool dimDark);
    void PlaySparkleAtStencil();
    void StopSparkle();
    void SelectInkBrush(engine::Color inkColor);

    TextureRef overlayTex_;
};
