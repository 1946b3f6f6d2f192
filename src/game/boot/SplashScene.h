#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The boot loading bar: counts this start and fills a bar for a fixed 3 seconds before
// the home screen. It follows no real loading progress.
class SplashScene : public engine::Behaviour {
public:
    int appStartedNumber = 0;
    engine::Ref<engine::Image> progressBar;
    float myProgress = 0;
    std::string sceneToLoad;

    void Start() override;

private:
    engine::Routine LoadingBar();
};
