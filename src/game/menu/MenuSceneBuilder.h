#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class SceneObject;
class Transform;
}  // namespace engine
class MenuManager;

// The popups every screen can show and the objects that run them.

// The back-button manager; built into the first scene, it survives the run.
engine::SceneObject& BuildEscapeButtonManager();
// The screen's menu manager on its "Canvas", with the maker's store page.
MenuManager& BuildMenuManager(engine::Canvas& canvas);
// "PopUps": the full-screen holder of a screen's popups.
engine::Transform& BuildPopUps(engine::Transform& canvas);
// An inactive popup with the open and close animations, the dimmed screen behind it and
// a panel with `title` on its header band: `name`/AnimationHolder/Body/{HeaderHolder/
// TextHeader, ContentHolder}. `panelSprite` and `size` choose the panel art.
engine::SceneObject& BuildPopup(engine::Transform& popUps, std::string name, std::string title,
                                std::string panelSprite = "ui/popup_panel", engine::Vector2 size = {600, 680});
// The popup's content area, where its own objects go.
engine::Transform& PopupContent(engine::SceneObject& popup);
// A round close button at the panel's top-right corner that closes the popup.
void AddPopupCloseButton(engine::SceneObject& popup, engine::SceneObject& canvas);
// "PopUpMoreGames": the maker's other games, each opening its store page.
engine::SceneObject& BuildMoreGamesPopup(engine::Transform& popUps, engine::SceneObject& canvas);
// "PopUpMessage": a heading, a message and OK.
engine::SceneObject& BuildMessagePopup(engine::Transform& popUps, engine::SceneObject& canvas);
