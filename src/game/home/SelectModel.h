#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MenuManager;

// The model-selection screen around the customer carousel: Home, the sound button and
// the maker's other games.
class SelectModel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> SoundOff;
    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::SceneObject> PupUpMoreGames;

    SelectModel();
    void Start() override;

    void btnSoundClicked();
    void btnHomeClicked();
    void ButtonMoreGamesClicked();
};
