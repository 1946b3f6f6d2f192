#pragma once
#include <functional>
#include <string_view>

namespace engine {

class Behaviour;
class SceneObject;
class Transform;

// A template is a builder: it creates one object (with its children and behaviours)
// under the given parent and returns it.
using Template = std::function<SceneObject&(Transform* parent)>;

// Whole-world operations on scene objects.
class World {
public:
    // An active object by name (anywhere) or by path from a scene root ("Canvas/BlockAll");
    // nullptr when there is none (a miss is told to the LookupObserver).
    static SceneObject* Find(std::string_view nameOrPath);
    // Builds a new object from a template; its behaviours wake once it is complete.
    static SceneObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
    // Destroyed at the end of this frame, or once `delaySeconds` of scaled time passed.
    static void Destroy(SceneObject& obj, float delaySeconds = 0);
    static void Destroy(Behaviour& behaviour);
    static void DontDestroyOnLoad(SceneObject& obj);
    // The first behaviour of type T on an active object, in hierarchy order.
    template <class T>
    static T* FindObjectOfType();

private:
    static SceneObject* FindQuietly(std::string_view nameOrPath);
    static void ForEachActiveObject(const std::function<bool(SceneObject&)>& visit);
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* World::FindObjectOfType() {
    T* found = nullptr;
    ForEachActiveObject([&](SceneObject& o) {
        if (auto* b = o.GetComponent<T>()) {
            found = b;
            return false;
        }
        return true;
    });
    return found;
}
}  // namespace engine
