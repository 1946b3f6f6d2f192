#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of a scene: a name, an active flag, a transform and behaviours. Objects are
// owned by their parent (or their scene when they are a root) and referenced with Ref.
class SceneObject : public Object {
public:
    // Creates an object under `parent`, or as a root of the scene being built (the active
    // scene outside a build). Behaviours added while a scene or template is being built
    // wake up when the build ends; otherwise at once.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    template <class TransformT>
    static SceneObject& CreateWith(std::string name, Transform* parent = nullptr) {
        auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
        obj->transform_ = std::make_unique<TransformT>(*obj);
        return Adopt(std::move(obj), parent);
    }
    ~SceneObject() override;

    std::string name;
    int layer = 0;

    Transform& transform() const { return *transform_; }
    template <class TransformT>
    TransformT* transformAs() const {
        if constexpr (std::is_same_v<TransformT, Transform>) return transform_.get();
        else return transform_->kind() == TransformT::Kind() ? static_cast<TransformT*>(transform_.get()) : nullptr;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    Scene* scene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        b->Behaviour::frameCallbacks_ = Behaviour::CallbacksOf<T>();
        T& ref = *b;
        AttachBehaviour(std::move(b));
        return ref;
    }
    // The first behaviour of type T (a class or an interface). The answer per type is
    // remembered until the object's behaviours change, so asking again costs no cast.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup(TypeKey<T>(), &CastTo<T>).first);
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        ForEachComponent<T>([&](T& t, Behaviour&) { out.push_back(&t); });
    }
    // Calls f(T&, Behaviour&) for every behaviour of type T, in order; the common case of
    // none or one is answered from the remembered lookup, with no cast.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        const ComponentLookup found = Lookup(TypeKey<T>(), &CastTo<T>);
        if (!found.first) return;
        if (!found.several) {
            f(*static_cast<T*>(found.first), *found.owner);
            return;
        }
        for (size_t i = 0; i < behaviours_.size(); ++i)
            if (auto* t = dynamic_cast<T*>(behaviours_[i].get())) f(*t, *behaviours_[i]);
    }
    // Depth first from this object; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    // Destroy was asked for this object or one above it.
    bool isDestroyed() const;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Behaviour;

    // One remembered answer to "which behaviours are a T": the first (as a T*) and
    // whether there are more.
    struct ComponentLookup {
        const void* type = nullptr;
        void* first = nullptr;
        Behaviour* owner = nullptr;  // the behaviour that `first` is
        bool several = false;
    };
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    template <class T>
    static void* CastTo(Behaviour* b) {
        return dynamic_cast<T*>(b);
    }
    const ComponentLookup& Lookup(const void* type, void* (*cast)(Behaviour*)) const;
    // The behaviours changed: every remembered answer goes.
    void ForgetLookups() { lookups_.clear(); }

    explicit SceneObject(std::string name);
    static SceneObject& Adopt(std::unique_ptr<SceneObject> obj, Transform* parent);
    void AttachBehaviour(std::unique_ptr<Behaviour> behaviour);

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    mutable std::vector<ComponentLookup> lookups_;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    bool activeSelf_ = true;
    bool destroyed_ = false;  // destroy requested; removed at the end of the frame
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (auto* t = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}


}  // namespace engine
