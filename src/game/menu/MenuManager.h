#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace engine {
class CanvasGroup;
}
class DailyRewards;
class Menu;

// Opens and closes the popups of a screen with their sounds and back-button entries.
// It sits on the scene's "Canvas", with the popups under "Canvas/PopUps". On the first
// home-screen visit of a run it offers at most one of the rate prompt and the daily
// reward.
class MenuManager : public engine::Behaviour {
public:
    engine::Ref<Menu> currentPopUpMenu;
    std::vector<engine::Ref<engine::SceneObject>> disabledObjects;  // switched off when the scene starts
    engine::Ref<engine::SceneObject> ratePopUp;
    static inline bool bFirstLoadMainScene = true;
    engine::Ref<DailyRewards> dailyaReward;
    engine::Ref<engine::CanvasGroup> BlockAll;
    std::string moreGamesUrl;  // the maker's store page with its other games

    MenuManager();
    void Start() override;

    void ShowPopUpMenu(engine::SceneObject* menu);
    void ClosePopUpMenu(engine::SceneObject* menu);
    void ClosePopUpMenuEsc(const std::string& name);

    // Straight to a scene, without the transition.
    void LoadScene(const std::string& name);
    void ShowMessage(const std::string& text);
    void OpenPrivacyPolicyLink();

    // The message popup "PopUps/PopUpMessage".
    void ShowPopUpMessage(const std::string& title, const std::string& message);
    void ShowPopUpMessageTitleText(const std::string& title);
    void ShowPopUpMessageCustomMessageText(const std::string& message);

    void btnClicked_PlaySound();
    // Test hook: a rewarded video whose reward goes to the design menu.
    void TestVideo();

    static constexpr float kFirstCheckDelay = 0.5f;
    static constexpr float kFirstCheckRelease = 1.1f;

private:
    // Back to a fresh start of the app: the first home visit is still to come.
    static void ResetRunState() { bFirstLoadMainScene = true; }
    static inline const engine::RunState runState{&ResetRunState};

    engine::Routine WFirstLoadCheck();
    void SetBlocking(bool block);
    void SetMessageText(const char* path, const std::string& text);
};
