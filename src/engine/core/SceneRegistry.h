#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Scenes by name, each with the builder that creates its objects. The first scene
// added is the first scene of the game.
class SceneRegistry {
public:
    using Builder = std::function<void()>;

    // Adding a name again replaces its builder.
    static void Add(const std::string& name, Builder builder);
    static const Builder* Find(const std::string& name);
    static const std::string& FirstScene();
    // Every name, in the order added.
    static std::vector<std::string> Names();
};

}  // namespace engine
