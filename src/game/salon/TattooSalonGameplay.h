#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/salon/SalonController.h"
#include "game/salon/SalonImages.h"
#include "game/salon/SalonLayout.h"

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
class ProgressBar;
class TattooMachine;
class TattooRemoval;

// The salon's controller, on the main camera, and the one owner of its phase: it carries
// one tattoo through its phases — design chosen, stencil pressed on and peeled, first
// pass traced, blood wiped, colouring, Next — or, from the colouring, hands it to the
// removal. The tools read the phase and report what they did; the controller decides
// what comes next. Where things lie is the layout's, the tattoo's images are the images'.
class TattooSalonGameplay : public SalonController {
public:
    SalonLayout layout;
    SalonImages images;

    engine::Ref<TattooRemoval> removal;
    engine::Ref<engine::SceneObject> menuManager;  // the object of the screen's menu manager
    engine::Ref<engine::SceneObject> PupUpMoreGames;
    engine::Ref<Tintoro::Tintoro> paintEngine;
    std::shared_ptr<engine::Texture2D> inkBrush;
    engine::Ref<engine::CanvasGroup> stencilHolder;
    engine::Ref<engine::ParticleSystem> psTattoo;
    engine::Ref<engine::RawImage> stencil;
    engine::Ref<engine::Animator> animStencilPaper;
    engine::Ref<engine::Animator> ButtonsHolderAnim;
    engine::Ref<engine::Animator> InkHolderAnim;
    engine::Ref<engine::Animator> animTutorial;
    engine::Ref<engine::Animator> ButtonsHolderAnim2;  // the tool bar; child 4 is the cotton pad's button
    engine::Ref<ProgressBar> progressBar;
    std::vector<engine::Ref<engine::Transform>> TutorialPositions;  // [0] the press, [1] the peel corner
    engine::Ref<engine::Transform> tattooMachineRaySource;
    engine::Ref<engine::Image> tattooMachineInkColor;
    engine::Ref<engine::Image> tattooMachineInkBottle;
    engine::Ref<TattooMachine> tattooMachine;
    engine::Ref<engine::Transform> ButtonEraseTattoo;
    engine::Ref<engine::Transform> ButtonNext;
    engine::Ref<engine::Transform> TattooRemoveFluid;

    TattooSalonGameplay();

    SalonPhase phase() const override { return phase_; }
    void Report(SalonEvent event) override;

    void Start() override;
    void Update() override;

    // The design strip's choice: the stencil of design `stencilIndex` fades in.
    void ShowStencil(const std::shared_ptr<engine::Sprite>& design, int stencilIndex);
    // The ink strip's choice.
    void SetInk(engine::Color inkColor);

    // The steps the tools' reports lead to, also answered by name.
    void StencilApplied();
    void StencilPelledOff();
    void EraseBloodPhase();
    void StencilFirstPassDone();

    void ButtonNextClicked();
    void ButtonHomeClicked();
    void ButtonMoreGamesClicked();
    void ButtonEraseTattooClicked();

private:
    void SetUpScene();
    void PlaceStencil(int stencilIndex);
    engine::Routine WStart();
    engine::Routine WShowStencil();
    engine::Routine WStencilPelledOff();
    engine::Routine WShowRuvo();
    engine::Routine KeepPlace(int slot);
    engine::Routine LoadNext(bool bDone);
    void PlaySparkleAtStencil();
    void StopSparkle();
    void SelectInkBrush(engine::Color inkColor);

    SalonPhase phase_ = SalonPhase::ChoosingDesign;
};
