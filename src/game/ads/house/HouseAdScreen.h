#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace platform {

// The demo networks' full-screen house ad: one of the studio's other games over the
// whole screen. An interstitial can be closed after a short countdown; a rewarded video
// plays for a few seconds and pays out only when watched to the end, and can be closed
// early at any time. Counts real (unscaled) time, so a paused game does not stall it.
class HouseAdScreen : public engine::Behaviour {
public:
    enum class Kind { Interstitial, Rewarded };
    struct Callbacks {
        std::function<void()> opened, impression, clicked, rewarded;
        std::function<void(bool watchedToTheEnd)> closed;
    };

    static constexpr float kInterstitialSeconds = 3;
    static constexpr float kRewardedSeconds = 5;

    // Builds the overlay over everything on screen; `creative` picks the game shown.
    static HouseAdScreen& Show(Kind kind, int creative, Callbacks callbacks);

    HouseAdScreen();
    void Start() override;
    void Update() override;

    void Close();
    void Install();

    engine::Ref<engine::SceneObject> closeButton;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> countdown;

private:
    Kind kind_ = Kind::Interstitial;
    int creative_ = 0;
    Callbacks callbacks_;
    float elapsed_ = 0;
    bool bDone_ = false;
    bool bClosed_ = false;
};

}  // namespace platform
