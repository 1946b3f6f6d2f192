/*
 * Forwards scene requests to the current engine and keeps no state of its own. The id returned
 * when a listener is added is what the caller keeps to remove it again.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestSceneLoad(name); }
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
const std::string& SceneManager::GetActiveSceneName() { return GetActiveScene().name(); }
int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    return Engine::Current().AddSceneLoadedListener(std::move(listener));
}
void SceneManager::RemoveSceneLoadedListener(int id) { Engine::Current().RemoveSceneLoadedListener(id); }

}  // namespace engine
