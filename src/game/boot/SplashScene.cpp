#include "game/boot/SplashScene.h"

#include <climits>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

using namespace engine;

void SplashScene::Start() {
    sceneToLoad = "HomeScene";
    if (SceneObject* bar = World::Find("ProgressBar")) progressBar = bar->GetComponent<Image>();

    appStartedNumber = 1;
    if (Settings::HasKey("appStartedNumber")) {
        // The count stops at its maximum rather than wrapping round to a negative number;
        // a negative one (a damaged or edited store) counts as no start yet.
        int stored = Settings::GetInt("appStartedNumber");
        if (stored < 0) {
            Log::Warning("appStartedNumber was stored as " + std::to_string(stored) + "; counting from 0");
            stored = 0;
        }
        appStartedNumber = stored < INT_MAX ? stored + 1 : INT_MAX;
    }
    Settings::SetInt("appStartedNumber", appStartedNumber);

    StartRoutine("LoadingBar", LoadingBar());
}

Routine SplashScene::LoadingBar() {
    while (myProgress < 1) {
        myProgress += 0.05f;
        if (progressBar) progressBar->fillAmount = myProgress;
        // Waiting after each fill keeps the full bar on screen for one last 0.15 s before the
        // load.
        co_await WaitSeconds{0.15f};
    }
    SceneManager::LoadScene(sceneToLoad);
}
