#include "AutoplayScript.h"

#include <string>

#include "SalonAutoplay.h"

// What the bot plays: through the notice and the loading bar to the home screen, past
// whichever popup the first visit offers, the ad choices, a look at the other games, then
// two swipes on the carousel and a customer, the check-up (each instrument dragged to where
// the tutorial hand shows its target), then every place of that customer.
std::vector<AutoplayBot::Step> AutoplayScript() {
    const char* reward = "Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/ButtonCollect";
    const char* noThanks = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonNoThanks";
    const std::string bar = "Canvas/Menus/BottomButtonsHolder/";
    const std::string hint = "TutorialAnim";  // sits on the target while an instrument is dragged
    std::vector<AutoplayBot::Step> script = {
        {"Splash", "Canvas/PrivacyPanel/OkButton", 2.5f},
        {"HomeScene", reward, 2.0f, {}, 0, "daily-reward"},
        {"HomeScene", noThanks, 0.5f, {}, 0, "rate-prompt"},
        {"HomeScene", "Canvas/ButtonPrivacyOptions", 1.0f},
        {"GoogleUmpScene", "Canvas/ConsentPanel/ButtonPersonalised", 1.5f, {}, 0, "consent"},
        {"HomeScene", "Canvas/ButtonMoreGames", 1.5f},
        {"HomeScene", "Canvas/PopUps/PopUpMoreGames/AnimationHolder/Body/ButtonClose", 1.0f, {}, 0, "more-games"},
        {"HomeScene", "Canvas/PlayButton", 1.0f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model0", 2.0f, {-340, 0}, 0.3f, "carousel-mid-swipe"},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model1", 1.2f, {-340, 0}, 0.3f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model2", 1.2f, {}, 0, "customer-chosen"},
        {.scene = "Hospital", .path = bar + "ButtonBloodPressure/Instrument", .afterSeconds = 2.0f, .shotTag = "cuff-on",
         .dragTo = hint, .grip = "BloodPressureInstrument/TestPoint", .holdSeconds = 1.3f, .shotAfter = 1.2f},
        {"Hospital", "Canvas/Background", 0.3f},
        {"Hospital", "Canvas/Background", 1.3f},
        {"Hospital", "Canvas/Background", 1.3f},
        {"Hospital", "", 2.2f, {}, 0, "record"},
        {.scene = "Hospital", .path = bar + "ButtonStethoscope/Instrument", .afterSeconds = 0.6f, .shotTag = "stethoscope",
         .dragTo = hint, .grip = "Stethoscope/TestPoint", .holdSeconds = 1.6f, .shotAfter = 1.5f},
        {.scene = "Hospital", .path = bar + "ButtonThermometer/Instrument", .afterSeconds = 4.6f, .shotTag = "thermometer",
         .dragTo = hint, .grip = "Thermometer/TestPoint", .holdSeconds = 2.2f, .shotAfter = 2.1f},
        {"Hospital", "", 6.0f, {}, 0, "second-stage"},
        // Too early: while it is held the hand shows the cotton pad.
        {.scene = "Hospital", .path = bar + "ButtonInjection/Instrument", .afterSeconds = 0.2f,
         .shotTag = "injection-refused", .holdSeconds = 0.8f, .shotAfter = 0.4f},
        {"Hospital", bar + "ButtonCotton/Instrument", 2.0f},
        {"Hospital", "", 0.7f, {}, 0, "soaking"},
        {.scene = "Hospital", .path = "Canvas/ActiveItemHolder/Instrument", .afterSeconds = 1.5f, .shotTag = "rubbing",
         .dragTo = hint, .grip = "Cotton/TestPoint", .holdSeconds = 4.5f, .bRub = true, .shotAfter = 1.5f},
        {.scene = "Hospital", .path = bar + "ButtonInjection/Instrument", .afterSeconds = 1.5f, .shotTag = "injection",
         .dragTo = hint, .grip = "Injection/TestPoint", .holdSeconds = 1.4f, .shotAfter = 1.3f},
        {"Hospital", "Canvas/Menus/ButtonNext", 3.5f, {}, 0, "next"},
    };
    // Every place in turn: choose it, go to the salon, tattoo it, and from the finished
    // picture back to the places; the first picture is saved; the second place's tattoo
    // is removed once and made again. Once all four are done the
    // places become the showcase, which celebrates, is turned round once and leads on to
    // the next customer.
    for (int place = 1; place <= 4; ++place) {
        script.push_back({"Select Place", "Canvas/Panel" + std::to_string(place) + "/Frame", 2.0f});
        script.push_back({"Select Place", "Canvas/ButtonNext", 0.8f});
        // The salon: one whole tattoo (of a design the strip shows without scrolling), with
        // a picture of each phase the first time.
        const std::vector<AutoplayBot::Step> salon = SalonAutoplaySteps(place % 2 == 1 ? 2 : 0, place == 1);
        if (place == 2) {
            // This place's first tattoo is taken off again, and the salon starts over.
            script.insert(script.end(), salon.begin(), salon.end() - 1);
            const std::vector<AutoplayBot::Step> removal = SalonRemovalSteps(true);
            script.insert(script.end(), removal.begin(), removal.end());
        }
        script.insert(script.end(), salon.begin(), salon.end());
        if (place == 1) script.push_back({"TattooPicture", "Canvas/ButtonSave", 2.5f});
        script.push_back({"TattooPicture", "Canvas/ButtonNext", place == 1 ? 1.0f : 2.5f});
    }
    script.push_back({"Select Place", "", 1.6f, {}, 0, "showcase-celebration"});
    script.push_back({"Select Place", "Canvas/ButtonFlip", 1.2f, {}, 0, "showcase"});
    script.push_back({"Select Place", "", 1.5f, {}, 0, "showcase-back"});
    script.push_back({"Select Place", "Canvas/Showcase/ButtonNextCustomer", 0.5f});
    script.push_back({"SelectModel", "", 2.0f, {}, 0, "next-customer"});
    return script;
}

std::vector<AutoplayBot::Dismissal> AutoplayDismissals() { return {{"HouseAd", "HouseAd/Card/ButtonClose"}}; }
