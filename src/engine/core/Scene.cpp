/*
 * Destroys a scene's root objects, which requires SceneObject's complete type.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::~Scene() = default;

}  // namespace engine
