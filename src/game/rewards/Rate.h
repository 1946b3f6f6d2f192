#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/RunState.h"

// The rate prompt "PopUps/PopUpRate": five stars that light up to the one touched and
// open the store page, and a "No thanks". Rating or declining stores "alreadyRated" 1,
// and the prompt is never offered again.
class Rate : public engine::Behaviour {
public:
    std::string rateURL;
    // Store pages per platform; the Android one is the game's.
    std::string rateUrlAndroid, rateUrlIOS, rateUrlWinPhone, rateUrlWinStore, rateUrlMAC;
    static inline int appStartedNumber = 0;
    static inline int alreadyRated = 0;
    bool rateClicked = false;

    Rate();
    void Start() override;

    void RateClicked(int stars);
    void NoThanks();
    void HideRateMenu(engine::SceneObject* menu);
    void ShowRateMenu();

    static constexpr int kStars = 5;

private:
    // Back to a fresh start of the app, before the first home visit read the store.
    static void ResetRunState() {
        appStartedNumber = 0;
        alreadyRated = 0;
    }
    static inline const engine::RunState runState{&ResetRunState};

    engine::Routine ActivateStars(int stars);
    static void StoreRated();
};
