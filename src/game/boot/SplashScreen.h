#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The privacy notice. Until the player accepts it, no ad network is started; once
// accepted (stored under "concent") later starts show the logo straight away.
class SplashScreen : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Ad_Manager;  // inactive until the notice is accepted
    engine::Ref<engine::SceneObject> privacypanel;
    engine::Ref<engine::SceneObject> logo;
    std::string privacyPolicyUrl;

    SplashScreen();
    void Start() override;

    void Ok();
    void privacyPolicy();
    void GoToStartScene();

private:
    void ShowLogo();
};
