#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace platform {

// The demo network's banner: a strip at the top of the screen that advertises one of
// the studio's games. A tap opens that game's store page.
class HouseAdBanner : public engine::Behaviour {
public:
    static HouseAdBanner& Show(int creative, std::function<void()> clicked);

    HouseAdBanner();
    void Click();

    // Reference pixels of the 720 × 1280 screen: a 320 × 50 banner on a 360-point-wide phone.
    static constexpr float kHeight = 112;

private:
    int creative_ = 0;
    std::function<void()> clicked_;
};

}  // namespace platform
