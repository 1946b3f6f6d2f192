#pragma once
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class RawImage;
class SceneObject;
class Sprite;
}  // namespace engine

// "TattooPicture": the place just tattooed, with the finished tattoo laid on it as it sat
// in the salon, a check animation and a sparkle; Next goes back to the choice of places.
class TattooPicture : public engine::Behaviour {
public:
    // The picture of each place (places 1..4 at 0..3); its parent is the frame and the
    // frame's parent the animated panel.
    std::array<engine::Ref<engine::Image>, 4> Tattoos;
    // Place pictures, four per customer: customer m, place i + 1 at m × 4 + i.
    std::array<std::shared_ptr<engine::Sprite>, 16> locationModels;
    std::array<engine::Ref<engine::RawImage>, 4> TattoosMan;
    std::array<engine::Ref<engine::RawImage>, 4> TattoosWoman;
    // One panel per place; child 6 of its child 0 plays the check animation.
    std::array<engine::Ref<engine::SceneObject>, 4> Panels;
    engine::Ref<engine::Animator> animChecked;
    engine::Ref<engine::SceneObject> interstitialAfterPicture;  // switched on by Next
    engine::Ref<engine::SceneObject> menuManager;  // the object of the screen's menu manager
    engine::Ref<engine::SceneObject> PupUpMoreGames;
    bool bMan = false;

    // The picture shows the tattoo at this share of its salon scale.
    static constexpr float kPictureScale = 0.8f;

    TattooPicture();
    void Start() override;

    void ButtonNextClicked();
    void ButtonHomeClicked();
    void ButtonMoreGamesClicked();

private:
    engine::Routine WShowPicture();
    engine::Routine LoadNext();
};
