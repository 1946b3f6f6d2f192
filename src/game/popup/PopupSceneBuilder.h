#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The popup every screen and every subsystem builds its panels from, and the back-button
// manager that closes them.

// The back-button manager; built into the first scene, it survives the run.
engine::SceneObject& BuildEscapeButtonManager();
// "PopUps": the full-screen holder of a screen's popups.
engine::Transform& BuildPopUps(engine::Transform& canvas);
// An inactive popup with the open and close animations, the dimmed screen behind it and
// a panel with `title` on its header band: `name`/AnimationHolder/Body/{HeaderHolder/
// TextHeader, ContentHolder}. `panelSprite` and `size` choose the panel art.
engine::SceneObject& BuildPopup(engine::Transform& popUps, std::string name, std::string title,
                                std::string panelSprite = "ui/popup_panel", engine::Vector2 size = {600, 680});
// The popup's content area, where its own objects go.
engine::Transform& PopupContent(engine::SceneObject& popup);
// A round close button at the panel's top-right corner that closes the popup through the
// screen's menu manager on `canvas`.
void AddPopupCloseButton(engine::SceneObject& popup, engine::SceneObject& canvas);
