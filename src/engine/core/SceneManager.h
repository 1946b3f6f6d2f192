#pragma once
#include <functional>
#include <string>

namespace engine {

class Scene;

// Loads scenes by name. A load replaces the active scene at the start of the next
// frame; objects marked to survive stay.
class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static Scene& GetActiveScene();
    static const std::string& GetActiveSceneName();
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
