/*
 * Builds a small salon scene with two menus of four items and plays the asking side of a rewarded
 * video. A tap on a locked item notes it, raises the flag of its menu and asks the controller for
 * a video; the reward comes back as a call by name, which unlocks the noted item and saves. Call
 * RegisterStandInSalon before loading the scene, and use the two menu accessors only while it is
 * loaded.
 */
#pragma once
// A stand-in for the salon, registered only by the tests that need it, until they switch
// to the real "TattooSalon": its two menus sit where the real ones do, answer the same
// names, ask the ad controller for a rewarded video as the real menus do, and keep their
// unlocks in "Data1" and "Data2".
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/kit/SceneKit.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"

namespace gametest {

class StandInMenu : public engine::Behaviour {
public:
    static constexpr int kItems = 4;
    int group = 1;  // 1 designs, 2 inks
    // Used until Start reads the stored state; items 1 and 3 start locked.
    std::array<bool, kItems> unlocked{true, false, true, false};
    // Stays -1 until a locked item is tapped or a test sets it.
    int itemToUnlock = -1;
    int rewards = 0;

    // Registers the two methods under the names by which buttons and the ad controller call them.
    StandInMenu() {
        Answer("ButtonSelectDecoration", &StandInMenu::ButtonSelectDecoration);
        Answer("EndWatchingVideoDecoration", &StandInMenu::EndWatchingVideoDecoration);
    }
    void Start() override {
        GameData::GetUnlocekedItems(group, unlocked);
        SetLocks();
    }
    // Numbers arrive counted from 1, so Item0 sends 1 and means index 0. A tap on an unlocked item
    // asks for nothing.
    void ButtonSelectDecoration(int number) {
        const int i = number - 1;
        if (unlocked[i]) return;
        itemToUnlock = i;
        GoogleAdMobController& ads = *GoogleAdMobController::instance;
        // Both flags are written, so a request from one menu also clears what the other left
        // behind. They and the item must be set before the show, because the reward relies on
        // them.
        ads.bVideoTattoo = group == 1;
        ads.bVideoInk = group == 2;
        ads.ShowRewardedAd();
    }
    // Needs itemToUnlock to be a valid index.
    void EndWatchingVideoDecoration() {
        ++rewards;
        unlocked[itemToUnlock] = true;
        SetLocks();
        GameData::SaveUnlocekedItemsToPP(group, unlocked);
    }
    bool LockShown(int i) const { return transform().GetChild(i)->GetChild(1)->gameObject().activeSelf(); }

private:
    void SetLocks() {
        // Child 1 of each item is its lock, which holds because BuildStandInMenu adds the picture
        // first and the lock second.
        for (int k = 0; k < kItems; ++k) transform().GetChild(k)->GetChild(1)->gameObject().SetActive(!unlocked[k]);
    }
};

inline StandInMenu& BuildStandInMenu(engine::Transform& menus, const char* name, int group, float y) {
    engine::RectTransform& strip = kit::Rect(menus, name, {0, y}, {720, 160});
    StandInMenu& menu = strip.gameObject().AddComponent<StandInMenu>();
    // Set right after the component is added, since Start uses it to pick the stored list.
    menu.group = group;
    for (int k = 0; k < StandInMenu::kItems; ++k) {
        // The four buttons sit at x -240, -80, 80 and 240, and each sends its tap to the strip,
        // where the menu component is.
        engine::Button& button = kit::Button(strip, "Item" + std::to_string(k), "ui/button_round",
                                             {-240.f + 160.f * static_cast<float>(k), 0}, strip.gameObject(),
                                             "ButtonSelectDecoration", k + 1, {130, 130});
        kit::Image(button.transform(), "Picture", group == 1 ? "customers/name_plate" : "rewards/coin", {0, 6},
                   {90, 60})
            .raycastTarget = false;
        // Neither image takes raycasts, so a tap on the picture or the lock still reaches the
        // button.
        kit::Image(button.transform(), "Lock", "rewards/star_empty", {40, 40}, {56, 56}).raycastTarget = false;
    }
    return menu;
}

// Only registers the builder; the objects are made each time the scene is loaded.
inline void RegisterStandInSalon() {
    engine::SceneRegistry::Add("TattooSalon", [] {
        kit::MainCamera();
        engine::Canvas& canvas = kit::MainCanvas();
        kit::FullScreenImage(canvas.transform(), "Background", "ui/select_background");
        engine::RectTransform& menus = kit::Stretch(canvas.transform(), "Menus");
        BuildStandInMenu(menus, "TattooButtonsHolder", 1, -300);
        BuildStandInMenu(menus, "InkButtonsHolder", 2, -500);
        canvas.gameObject().AddComponent<BlockClicks>();
        kit::BlockAll(canvas);
        kit::EventSystem();
    });
}

inline StandInMenu& DecorationsMenu() {
    return *engine::World::Find("Canvas/Menus/TattooButtonsHolder")->GetComponent<StandInMenu>();
}
inline StandInMenu& InkMenu() { return *engine::World::Find("Canvas/Menus/InkButtonsHolder")->GetComponent<StandInMenu>(); }

}  // namespace gametest
