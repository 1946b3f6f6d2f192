/*
 * Decides between asking for consent and going straight to the logo. Both ways activate the ad
 * object and meet in ShowLogo, whose animation leads to the "Start" scene.
 */
#include "game/boot/SplashScreen.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

using namespace engine;

SplashScreen::SplashScreen() {
    Answer("Ok", &SplashScreen::Ok);
    Answer("privacyPolicy", &SplashScreen::privacyPolicy);
    Answer("GoToStartScene", &SplashScreen::GoToStartScene);
}

void SplashScreen::Start() {
    // A missing key reads as 0, so a first start takes the notice branch.
    if (Settings::GetInt("concent", 0) == 1) {
        Ad_Manager->SetActive(true);
        ShowLogo();
    } else {
        privacypanel->SetActive(true);
        logo->SetActive(false);
    }
}

void SplashScreen::Ok() {
    // Consent is recorded before the ad object is activated.
    Settings::SetInt("concent", 1);
    Ad_Manager->SetActive(true);
    ShowLogo();
}

void SplashScreen::ShowLogo() {
    privacypanel->SetActive(false);
    logo->SetActive(true);
    // The logo's animation ends with GoToStartScene.
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool("bShowLogo", true);
}

void SplashScreen::privacyPolicy() { Application::OpenURL(privacyPolicyUrl); }

void SplashScreen::GoToStartScene() { SceneManager::LoadScene("Start"); }
