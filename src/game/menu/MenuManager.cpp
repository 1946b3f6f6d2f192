/*
 * Opens and closes popups for a screen and makes the one-time offer on the home screen. Other
 * objects call it by name through the strings registered in the constructor, as button bindings or
 * messages. Showing a popup pushes an entry on the stack of EscapeButtonManager and closing one
 * pops it, so the two calls have to stay paired. On the first home visit Start also launches
 * WFirstLoadCheck, which blocks touches while it decides between the rate prompt and the daily
 * reward.
 */
#include "game/menu/MenuManager.h"

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/audio/SoundManager.h"
#include "game/popup/EscapeButtonManager.h"
#include "game/popup/Menu.h"
#include "game/rewards/DailyRewards.h"
#include "game/rewards/Rate.h"

using namespace engine;

namespace {
const std::string kHomeScene = "HomeScene";
constexpr const char* kMessagePopup = "PopUps/PopUpMessage";
}  // namespace

// Button bindings, TattooPicture and EscapeButtonManager use these strings, so each must stay
// equal to what its sender passes.
MenuManager::MenuManager() {
    Answer("ShowPopUpMenu", &MenuManager::ShowPopUpMenu);
    Answer("ClosePopUpMenu", &MenuManager::ClosePopUpMenu);
    Answer("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc);
    Answer("LoadScene", &MenuManager::LoadScene);
    Answer("ShowMessage", &MenuManager::ShowMessage);
    Answer("OpenPrivacyPolicyLink", &MenuManager::OpenPrivacyPolicyLink);
    Answer("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText);
    Answer("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText);
    Answer("btnClicked_PlaySound", &MenuManager::btnClicked_PlaySound);
    Answer("TestVideo", &MenuManager::TestVideo);
}

void MenuManager::Start() {
    const bool bHome = SceneManager::GetActiveSceneName() == kHomeScene;
    if (bHome) {
        if (Transform* rate = transform().Find("PopUps/PopUpRate")) ratePopUp = rate->gameObject();
        if (Transform* reward = transform().Find("PopUps/DailyReward"))
            dailyaReward = reward->gameObject().GetComponent<DailyRewards>();
    }
    for (const Ref<SceneObject>& obj : disabledObjects)
        if (obj) obj->SetActive(false);
    // The flag is static and outlives this object, so the manager of a later home scene skips the
    // check.
    if (bHome && bFirstLoadMainScene) StartRoutine("WFirstLoadCheck", WFirstLoadCheck());
}

Routine MenuManager::WFirstLoadCheck() {
    SetBlocking(true);
    co_await WaitSeconds{kFirstCheckDelay};

    Rate::alreadyRated = Settings::HasKey("alreadyRated") ? Settings::GetInt("alreadyRated") : 0;
    Rate::appStartedNumber = Settings::GetInt("appStartedNumber");
    Log::Info("appStartedNumber " + std::to_string(Rate::appStartedNumber));

    // With 6 starts counted and no rating, the count returns to 0 and is saved before the prompt
    // opens, so the count must climb to 6 again for another prompt. The daily reward isn't tested
    // on that visit, which keeps two popups from opening together.
    if (Rate::alreadyRated == 0 && Rate::appStartedNumber >= 6) {
        Rate::appStartedNumber = 0;
        Settings::SetInt("appStartedNumber", 0);
        Settings::Save();
        ShowPopUpMenu(ratePopUp.Get());
    } else if (dailyaReward && dailyaReward->TestDailyRewards()) {
        dailyaReward->ShowDailyReward();
    }
    bFirstLoadMainScene = false;

    // Touches stay blocked for another 1.1 s, about 1.6 s in all, while a popup comes up.
    co_await WaitSeconds{kFirstCheckRelease};
    SetBlocking(false);
}

// Looks the layer up by name on first use and keeps it. In a scene without that layer the call
// does nothing.
void MenuManager::SetBlocking(bool block) {
    if (!BlockAll)
        if (SceneObject* layer = World::Find("BlockAll")) BlockAll = layer->GetComponent<CanvasGroup>();
    if (BlockAll) BlockAll->blocksRaycasts = block;
}

// A null menu returns before anything is pushed. For a menu named PopUpRate the entry becomes
// "ClosePopUpMenuEsc*PopUpRate".
void MenuManager::ShowPopUpMenu(SceneObject* menu) {
    if (!menu) return;
    menu->SetActive(true);
    currentPopUpMenu = menu->GetComponent<Menu>();
    if (currentPopUpMenu) currentPopUpMenu->OpenMenu();
    SoundManager::Play(&SoundManager::PopUpShow);
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->name);
}

// Pop removes the top entry whichever popup added it, so popups must close in the reverse order of
// opening.
void MenuManager::ClosePopUpMenu(SceneObject* menu) {
    if (!menu) return;
    if (auto* popup = menu->GetComponent<Menu>()) popup->CloseMenu();
    SoundManager::PopUpHidden(0.4f);
    EscapeButtonManager::Pop();
}

// Takes the name stored in the back-button entry. If no object has that name, nothing closes and
// the entry stays.
void MenuManager::ClosePopUpMenuEsc(const std::string& name) {
    if (SceneObject* menu = World::Find(name)) ClosePopUpMenu(menu);
}

void MenuManager::LoadScene(const std::string& name) {
    if (name.empty()) {
        Log::Warning("Can't load scene: Level name to set");
        return;
    }
    // Tested against the registry first, so a mistyped name ends in a warning and the current
    // scene stays.
    if (!SceneRegistry::Find(name)) {
        Log::Warning("Can't load scene: no scene named '" + name + "'");
        return;
    }
    SceneManager::LoadScene(name);
}

void MenuManager::ShowMessage(const std::string& text) { Log::Info(text); }

// Opens moreGamesUrl; the tiles and the "See all" button of the more-games popup are bound to
// this.
void MenuManager::OpenPrivacyPolicyLink() { Application::OpenURL(moreGamesUrl); }

// The path is appended to the popup's own path and must match the object names given in
// BuildMessagePopup. If it doesn't, the old text stays without a warning.
void MenuManager::SetMessageText(const char* path, const std::string& text) {
    if (Transform* t = transform().Find(std::string(kMessagePopup) + path))
        if (auto* label = t->gameObject().GetComponent<Text>()) label->text = text;
}

// The title goes first because setting the message also opens the popup.
void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& message) {
    ShowPopUpMessageTitleText(title);
    ShowPopUpMessageCustomMessageText(message);
}

void MenuManager::ShowPopUpMessageTitleText(const std::string& title) {
    SetMessageText("/AnimationHolder/Body/HeaderHolder/TextHeader", title);
}

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& message) {
    SetMessageText("/AnimationHolder/Body/ContentHolder/TextBG/TextMessage", message);
    if (Transform* popup = transform().Find(kMessagePopup)) ShowPopUpMenu(&popup->gameObject());
}

void MenuManager::btnClicked_PlaySound() {
    SoundManager::Click();
}

void MenuManager::TestVideo() {
    GoogleAdMobController* ads = GoogleAdMobController::instance.Get();
    if (!ads) return;  // no ads before the privacy notice is accepted
    ads->bVideoTattoo = true;
    ads->ShowRewardedAd();
}
