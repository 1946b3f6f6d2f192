#include "AutoplayScript.h"

// What the bot plays: through the notice and the loading bar to the home screen, past
// whichever popup the first visit offers, a look at the other games, then two swipes on
// the carousel and a customer.
std::vector<AutoplayBot::Step> AutoplayScript() {
    const char* reward = "Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/ButtonCollect";
    const char* noThanks = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonNoThanks";
    return {
        {"Splash", "Canvas/PrivacyPanel/OkButton", 2.5f},
        {"HomeScene", reward, 2.0f, {}, 0, "daily-reward"},
        {"HomeScene", noThanks, 0.5f, {}, 0, "rate-prompt"},
        {"HomeScene", "Canvas/ButtonMoreGames", 1.5f},
        {"HomeScene", "Canvas/PopUps/PopUpMoreGames/AnimationHolder/Body/ButtonClose", 1.0f, {}, 0, "more-games"},
        {"HomeScene", "Canvas/PlayButton", 1.0f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model0", 2.0f, {-340, 0}, 0.3f, "carousel-mid-swipe"},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model1", 1.2f, {-340, 0}, 0.3f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model2", 1.2f, {}, 0, "customer-chosen"},
        {"Hospital", "Canvas/ButtonNext", 2.0f},
        // The salon: choose the first design and watch its stencil come in.
        {"TattooSalon", "Canvas/Menus/TattooButtonsHolder/ScrollView/Content/Design0", 2.5f},
        {"TattooSalon", "", 2.0f, {}, 0, "stencil"},
    };
}
