/*
 * Turns on one random promotion at start and opens whatever link a pressed button passes in.
 */
#include "game/ads/PromotionScript.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

using namespace engine;

PromotionScript::PromotionScript() { Answer("Display_Promo", &PromotionScript::Display_Promo); }

void PromotionScript::Start() {
    if (Promotion_Popup.empty()) return;
    Ready = Random::Range(0, static_cast<int>(Promotion_Popup.size()));
    // The others are not turned off here, so they must start inactive for just one to show.
    if (Promotion_Popup[Ready]) Promotion_Popup[Ready]->SetActive(true);
}

void PromotionScript::Display_Promo(const std::string& url) { Application::OpenURL(url); }
