#include "AutoplayScript.h"

#include <string>

#include "SalonAutoplay.h"

namespace {

// After the first customer: home, where the kept customer is offered as after a restart
// and the saved picture waits in the gallery; then a new customer, through the check-up
// again, whose salon's locked design is bought with the daily reward's coins.
void AddKeptWorkSteps(std::vector<AutoplayBot::Step>& script) {
    std::vector<AutoplayBot::Step> checkup;
    for (const AutoplayBot::Step& step : script)
        if (step.scene == "Hospital") checkup.push_back(step);
    for (AutoplayBot::Step& step : checkup) step.shotTag.clear();

    const std::string gallery = "Canvas/PopUps/PopUpGallery/AnimationHolder/Body/";
    const std::string picture = "Canvas/PopUps/PopUpPicture/AnimationHolder/Body/";
    const std::string question = "Canvas/PopUps/PopUpUnlock/AnimationHolder/Body/ContentHolder/Choices/";
    for (const AutoplayBot::Step& step : std::vector<AutoplayBot::Step>{
             {"SelectModel", "Canvas/ButtonHome", 0.5f},
             {"HomeScene", "Canvas/ButtonContinue", 2.0f, {}, 0, "continue"},
             {"Select Place", "", 2.0f, {}, 0, "continued"},
             {"Select Place", "Canvas/ButtonHome", 0.1f},
             {"HomeScene", "Canvas/ButtonGallery", 2.0f},
             {"HomeScene", gallery + "ContentHolder/Picture0", 1.0f, {}, 0, "gallery"},
             {"HomeScene", picture + "ButtonClose", 1.0f, {}, 0, "gallery-picture"},
             {"HomeScene", gallery + "ButtonClose", 0.8f},
             {"HomeScene", "Canvas/PlayButton", 1.0f},
             {"SelectModel", "Canvas/Carousel/ContentHolder/Model0", 2.0f},
         })
        script.push_back(step);
    script.insert(script.end(), checkup.begin(), checkup.end());
    for (const AutoplayBot::Step& step : std::vector<AutoplayBot::Step>{
             {"Select Place", "Canvas/Panel1/Frame", 2.0f},
             {"Select Place", "Canvas/ButtonNext", 0.8f},
             {"TattooSalon", "Canvas/Menus/TattooButtonsHolder/ScrollView/Content/Design1", 2.5f},
             {"TattooSalon", question + "ButtonCoins", 0.8f, {}, 0, "unlock-question"},
             {"TattooSalon", "", 1.5f, {}, 0, "unlocked-with-coins"},
         })
        script.push_back(step);
}

}  // namespace

// What the bot plays: through the notice and the loading bar to the home screen, past
// whichever popup the first visit offers, the ad choices, a look at the other games, then
// two swipes on the carousel and a customer, the check-up (each instrument dragged to where
// the tutorial hand shows its target), then every place of that customer; last, that
// customer continued from home, the gallery, and a design bought with coins.
std::vector<AutoplayBot::Step> AutoplayScript() {
    const char* reward = "Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/ButtonCollect";
    const char* noThanks = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonNoThanks";
    const std::string bar = "Canvas/Menus/BottomButtonsHolder/";
    const std::string hint = "TutorialAnim/Hand";  // drawn on the target while an instrument is dragged
    std::vector<AutoplayBot::Step> script = {
        {"Splash", "Canvas/PrivacyPanel/OkButton", 2.5f},
        {"HomeScene", reward, 2.0f, {}, 0, "daily-reward"},
        {"HomeScene", noThanks, 0.5f, {}, 0, "rate-prompt"},
        {"HomeScene", "Canvas/ButtonPrivacyOptions", 1.0f},
        {"GoogleUmpScene", "Canvas/ConsentPanel/ButtonPersonalised", 1.5f, {}, 0, "consent"},
        {"HomeScene", "Canvas/ButtonMoreGames", 1.5f},
        {"HomeScene", "Canvas/PopUps/PopUpMoreGames/AnimationHolder/Body/ButtonClose", 1.0f, {}, 0, "more-games"},
        {"HomeScene", "Canvas/PlayButton", 1.0f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model0/Card/Frame", 2.0f, {-340, 0}, 0.3f, "carousel-mid-swipe"},
        // The half-shown card beside the centre, tapped: it comes to the centre.
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model2/Card/Frame", 1.2f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model2/Card/Frame", 1.2f, {}, 0, "customer-chosen"},
        {.scene = "Hospital", .path = bar + "ButtonBloodPressure/Instrument", .afterSeconds = 2.0f, .shotTag = "cuff-on",
         .dragTo = hint, .grip = "BloodPressureInstrument", .holdSeconds = 1.3f, .shotAfter = 1.2f,
         .aim = bar + "ButtonBloodPressure/Icon"},
        {"Hospital", "Canvas/Background", 0.3f},
        {"Hospital", "Canvas/Background", 1.3f},
        {"Hospital", "Canvas/Background", 1.3f},
        {"Hospital", "", 2.2f, {}, 0, "record"},
        {.scene = "Hospital", .path = bar + "ButtonStethoscope/Instrument", .afterSeconds = 0.6f, .shotTag = "stethoscope",
         .dragTo = hint, .grip = "Stethoscope/ChestPiece", .holdSeconds = 1.6f, .shotAfter = 1.5f,
         .aim = bar + "ButtonStethoscope/Icon"},
        // The thermometer's probe is the top of its drawing.
        {.scene = "Hospital", .path = bar + "ButtonThermometer/Instrument", .afterSeconds = 4.6f, .shotTag = "thermometer",
         .dragTo = hint, .grip = "Thermometer", .gripAt = {0.5f, 0.92f}, .holdSeconds = 2.2f, .shotAfter = 2.1f,
         .aim = bar + "ButtonThermometer/Icon"},
        {"Hospital", "", 6.0f, {}, 0, "second-stage"},
        // Too early: while it is held the hand shows the cotton pad.
        {.scene = "Hospital", .path = bar + "ButtonInjection/Instrument", .afterSeconds = 0.2f,
         .shotTag = "injection-refused", .holdSeconds = 0.8f, .shotAfter = 0.4f, .aim = bar + "ButtonInjection/Icon"},
        {.scene = "Hospital", .path = bar + "ButtonCotton/Instrument", .afterSeconds = 2.0f, .aim = bar + "ButtonCotton/Icon"},
        {"Hospital", "", 0.7f, {}, 0, "soaking"},
        {.scene = "Hospital", .path = "Canvas/ActiveItemHolder/Instrument", .afterSeconds = 1.5f, .shotTag = "rubbing",
         .dragTo = hint, .grip = "Cotton", .holdSeconds = 4.5f, .bRub = true, .shotAfter = 1.5f,
         .aim = "Canvas/ActiveItemHolder/Instrument/Cotton"},
        // The needle is the bottom of the syringe's drawing.
        {.scene = "Hospital", .path = bar + "ButtonInjection/Instrument", .afterSeconds = 1.5f, .shotTag = "injection",
         .dragTo = hint, .grip = "Injection", .gripAt = {0.5f, 0.06f}, .holdSeconds = 1.4f, .shotAfter = 1.3f,
         .aim = bar + "ButtonInjection/Icon"},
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
        // The third place's design is a padlocked one, unlocked by a video on the way; not
        // the first, so that the salon opened on its own (no ad network before the notice)
        // still plays a whole tattoo.
        const std::vector<AutoplayBot::Step> salon = SalonAutoplaySteps(place % 2 == 1 ? 2 : 0, place == 1, place == 3 ? 3 : -1);
        if (place == 2) {
            // This place's first tattoo, traced with a pause that shows what a pass left, is
            // taken off again, and the salon starts over.
            const std::vector<AutoplayBot::Step> first = SalonAutoplaySteps(0, false, -1, true);
            script.insert(script.end(), first.begin(), first.end() - 1);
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
    AddKeptWorkSteps(script);
    return script;
}

std::vector<AutoplayBot::Dismissal> AutoplayDismissals() { return {{"HouseAd", "HouseAd/Card/ButtonClose"}}; }
