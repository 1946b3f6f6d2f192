#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class Gallery;
class MenuManager;

// The home screen: Play, Continue with the customer kept from an earlier visit, the one
// sound button for effects and music, the rate button (gone once the player rated or
// declined), the gallery of saved pictures and the maker's other games. It sits on the
// main camera's object, where the back button's "ExitGame" reaches it.
class HomeScene : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> SoundOff;  // drawn over the sound button while muted
    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::SceneObject> PupUpRate;
    engine::Ref<engine::SceneObject> PupUpMoreGames;
    engine::Ref<engine::SceneObject> ButtonRate;
    // "Continue with <name>": shown while a customer's tattoos are kept.
    engine::Ref<engine::SceneObject> ButtonContinue;
    engine::Ref<engine::Text> ContinueLabel;
    engine::Ref<Gallery> gallery;

    HomeScene();
    void Awake() override;
    void Start() override;

    void btnPlayClick();
    // Back to the kept customer's places, their tattoos as they were.
    void btnContinueClick();
    void btnSoundClicked();
    void btnRateClick();
    void btnGalleryClick();
    void ButtonMoreGamesClicked();
    void ExitGame();

private:
    void ShowContinue();
};
