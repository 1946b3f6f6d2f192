#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The home screen's two popups that the menu manager offers on its own.

// "PopUpRate": five stars and "No thanks"; it closes through the screen's menu manager.
engine::SceneObject& BuildRatePopup(engine::Transform& popUps);
// "DailyReward": six days of coins and a counter, parked off screen until it is due.
engine::SceneObject& BuildDailyRewardPopup(engine::Transform& popUps);
