#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its name and its root objects in order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject& GetRoot(int i) const { return *roots_[i]; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
