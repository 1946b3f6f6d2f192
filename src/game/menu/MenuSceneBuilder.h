#pragma once

namespace engine {
class Canvas;
class SceneObject;
class Transform;
}  // namespace engine
class MenuManager;

// The popups every screen can show and the manager that opens them (the popup itself and
// the back-button manager are built in game/popup).

// The screen's menu manager on its "Canvas", with the maker's store page.
MenuManager& BuildMenuManager(engine::Canvas& canvas);
// "PopUpMoreGames": the maker's other games, each opening its store page.
engine::SceneObject& BuildMoreGamesPopup(engine::Transform& popUps, engine::SceneObject& canvas);
// "PopUpMessage": a heading, a message and OK.
engine::SceneObject& BuildMessagePopup(engine::Transform& popUps, engine::SceneObject& canvas);
