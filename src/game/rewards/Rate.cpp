#include "game/rewards/Rate.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

using namespace engine;

Rate::Rate() {
    Answer("RateClicked", &Rate::RateClicked);
    Answer("NoThanks", &Rate::NoThanks);
    Answer("ShowRateMenu", &Rate::ShowRateMenu);
}

// Copied here and not in the constructor, because the scene builder fills in rateUrlAndroid only
// after the component exists.
void Rate::Start() { rateURL = rateUrlAndroid; }

void Rate::StoreRated() {
    alreadyRated = 1;
    Settings::SetInt("alreadyRated", 1);
    Settings::Save();
    if (SceneObject* button = World::Find("ButtonRate")) button->SetActive(false);
}

void Rate::RateClicked(int stars) {
    if (rateClicked) return;
    rateClicked = true;
    // Stored before the routine starts, so the answer is kept even if the routine is cut short.
    StoreRated();
    StartRoutine("ActivateStars", ActivateStars(stars));
}

Routine Rate::ActivateStars(int stars) {
    // Touching star 3 lights Star1 to Star3. The path must match the tree that BuildRatePopup
    // makes.
    for (int i = 1; i <= stars && i <= kStars; ++i) {
        const std::string n = std::to_string(i);
        if (Transform* star = transform().Find("AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + n + "/Star" + n))
            if (auto* image = star->gameObject().GetComponent<Image>()) image->SetEnabled(true);
    }
    Application::OpenURL(rateURL);
    // Leaves the lit stars visible for a moment before the popup closes.
    co_await WaitSeconds{0.5f};
    HideRateMenu(&gameObject());
    co_await WaitSeconds{0.5f};
    co_await NextFrame{};
    // Stored once more in case the first write was lost; the popup's close usually ends
    // this sequence before it gets here.
    StoreRated();
}

void Rate::NoThanks() {
    StoreRated();
    HideRateMenu(&gameObject());
}

void Rate::HideRateMenu(SceneObject* menu) {
    // The screen's menu manager on "Canvas" closes it, as the popup's own buttons ask it to.
    if (SceneObject* canvas = World::Find("Canvas")) SendMessage(*canvas, "ClosePopUpMenu", Ref<SceneObject>(menu));
}

void Rate::ShowRateMenu() {
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->Play("Open");
}
