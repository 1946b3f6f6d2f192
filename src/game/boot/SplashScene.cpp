#include "game/boot/SplashScene.h"

#include "engine/app/Settings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

using namespace engine;

void SplashScene::Start() {
    sceneToLoad = "HomeScene";
    if (SceneObject* bar = World::Find("ProgressBar")) progressBar = bar->GetComponent<Image>();

    appStartedNumber = Settings::HasKey("appStartedNumber") ? Settings::GetInt("appStartedNumber") + 1 : 1;
    Settings::SetInt("appStartedNumber", appStartedNumber);

    StartRoutine("LoadingBar", LoadingBar());
}

Routine SplashScene::LoadingBar() {
    while (myProgress < 1) {
        myProgress += 0.05f;
        if (progressBar) progressBar->fillAmount = myProgress;
        co_await WaitSeconds{0.15f};
    }
    SceneManager::LoadScene(sceneToLoad);
}
