#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MenuManager;

// The home screen: Play, the one sound button for effects and music, the rate button
// (gone once the player rated or declined) and the maker's other games. It sits on the
// main camera's object, where the back button's "ExitGame" reaches it.
class HomeScene : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> SoundOff;  // drawn over the sound button while muted
    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::SceneObject> PupUpRate;
    engine::Ref<engine::SceneObject> PupUpMoreGames;
    engine::Ref<engine::SceneObject> ButtonRate;

    HomeScene();
    void Awake() override;
    void Start() override;

    void btnPlayClick();
    void btnSoundClicked();
    void btnRateClick();
    void ButtonMoreGamesClicked();
    void ExitGame();
};
