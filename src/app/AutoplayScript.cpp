#include "AutoplayScript.h"

#include <string>

// What the bot plays: through the notice and the loading bar to the home screen, past
// whichever popup the first visit offers, a look at the other games, then two swipes on
// the carousel and a customer, then every place of that customer.
std::vector<AutoplayBot::Step> AutoplayScript() {
    const char* reward = "Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/ButtonCollect";
    const char* noThanks = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonNoThanks";
    std::vector<AutoplayBot::Step> script = {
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
    };
    // Every place of the customer in turn: choose it, go to the salon, and from the
    // finished picture back to the places; the first picture is saved.
    for (int place = 1; place <= 4; ++place) {
        script.push_back({"Select Place", "Canvas/Panel" + std::to_string(place) + "/Frame", 2.0f});
        script.push_back({"Select Place", "Canvas/ButtonNext", 0.8f});
        // The salon: choose a design and watch its stencil come in.
        script.push_back({"TattooSalon", "Canvas/Menus/TattooButtonsHolder/ScrollView/Content/Design" + std::to_string(place - 1), 2.5f});
        script.push_back({"TattooSalon", "", 2.0f, {}, 0, "stencil"});
        if (place == 1) script.push_back({"TattooPicture", "Canvas/ButtonSave", 2.5f});
        script.push_back({"TattooPicture", "Canvas/ButtonNext", place == 1 ? 1.0f : 2.5f});
    }
    script.push_back({"Select Place", "Canvas/ButtonFlip", 2.0f});
    return script;
}
