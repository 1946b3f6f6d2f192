#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The consent scene "GoogleUmpScene": the player chooses between personalised and
// non-personalised ads; the choice is stored for the ads SDK, and
// the game goes back to the home screen. Back keeps the stored choice.
class ConsentForm : public engine::Behaviour {
public:
    // The consent component's own key: 1 personalised ads, 2 non-personalised.
    static constexpr const char* kConsentKey = "UmpConsent";
    static constexpr int kPersonalised = 1;
    static constexpr int kNonPersonalised = 2;

    engine::Ref<engine::SceneObject> PersonalisedTick;
    engine::Ref<engine::SceneObject> NonPersonalisedTick;

    ConsentForm();
    void Start() override;

    void btnPersonalisedClick();
    void btnNonPersonalisedClick();
    void CloseConsentForm();

private:
    void Choose(int choice);
    void ShowChoice();
};
