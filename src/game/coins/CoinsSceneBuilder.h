#pragma once
#include "engine/core/Math.h"

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine

// The coin pill: a coin and the player's balance, for any screen that shows it.
engine::SceneObject& BuildCoinCounter(engine::Transform& parent, engine::Vector2 position);
