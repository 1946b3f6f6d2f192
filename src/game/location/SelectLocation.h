#pragma once
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RawImage;
class SceneObject;
class Sprite;
}  // namespace engine

// "Select Place": the four body places of the customer with the tattoos made there so far.
// The player picks one and goes to the salon; once all four carry a tattoo the screen
// becomes a showcase of the whole body, turned between its two sides by the flip button.
class SelectLocation : public engine::Behaviour {
public:
    // The picture of each place (places 1..4 at 0..3); its parent is the place's frame and
    // the frame's parent the animated panel.
    std::array<engine::Ref<engine::Image>, 4> Tattoos;
    std::shared_ptr<engine::Sprite> FrameSelected;
    std::shared_ptr<engine::Sprite> NormalFrame;
    // Place pictures, four per customer: customer m, place i + 1 at m × 4 + i.
    std::array<std::shared_ptr<engine::Sprite>, 16> locationModels;
    // The finished tattoo on each place picture, and on the whole-body views.
    std::array<engine::Ref<engine::RawImage>, 4> TattoosMan;
    std::array<engine::Ref<engine::RawImage>, 4> TattoosWoman;
    std::array<engine::Ref<engine::RawImage>, 4> TattoosMan2;
    std::array<engine::Ref<engine::RawImage>, 4> TattoosWoman2;
    // Whole-body views: the man's two sides, then the woman's two sides.
    std::array<engine::Ref<engine::CanvasGroup>, 4> bodySides;
    // The four place panels, then the showcase panel.
    std::array<engine::Ref<engine::SceneObject>, 5> Panels;
    engine::Ref<engine::SceneObject> ButtonNext;
    engine::Ref<engine::SceneObject> ButtonFlipModel;
    // Plays "Celebrate" once the showcase has come up.
    engine::Ref<engine::Animator> celebration;

    bool bMan = false;
    int bodySideNo = 0;

    // A place thumbnail shows the finished tattoo at this share of its salon scale.
    static constexpr float kThumbnailScale = 0.7f;
    // The body side fades at this many alphas a second.
    static constexpr float kFadeRate = 2;
    // The showcase celebrates this long after the scene starts, once the cover is open.
    static constexpr float kCelebrateAfter = 1;

    SelectLocation();
    void Start() override;

    void SelectTattooLocation(int location);
    void ButtonNextClicked();
    void ButtonChangeSideClicked();
    void ButtonHomeClicked();
    // From the showcase to the carousel, for the next customer.
    void ButtonNextCustomerClicked();

private:
    void ShowFinishedTattoos();
    void EnterShowcase();
    static void SetSide(const engine::Ref<engine::CanvasGroup>& side, bool active, float alpha);
    engine::Image* FrameOf(int slot) const;
    engine::Routine LoadNext();
    engine::Routine ChangeSide(int curent, int next);
    engine::Routine WCelebrate();
};
