/*
 * Builds scene objects, hands their ownership to a parent's child list or a scene's roots, and
 * answers questions that depend on the chain of ancestors. Creation ends in Adopt, which needs the
 * transform to be in place already. Changes to activity or behaviours are passed on to the current
 * Engine, which must exist by then.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() {
    // Children first, then behaviours, so nothing outlives what it points into.
    transform_->children_.clear();
    behaviours_.clear();
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    obj->transform_ = std::make_unique<Transform>(*obj);
    return Adopt(std::move(obj), parent);
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> obj, Transform* parent) {
    // Taken before the move below, which empties obj but leaves the object at its address.
    SceneObject& ref = *obj;
    if (parent) {
        obj->transform_->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& scene = Engine::Current().sceneForNewObjects();
        obj->scene_ = &scene;
        scene.roots_.push_back(std::move(obj));
    }
    ref.transform_->OnParentChanged(nullptr, false);
    return ref;
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Current().RefreshTree(*this);
}

bool SceneObject::isDestroyed() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (t->gameObject().destroyed_) return true;
    return false;
}

Scene* SceneObject::scene() const {
    const Transform* t = transform_.get();
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

void SceneObject::AttachBehaviour(std::unique_ptr<Behaviour> behaviour) {
    behaviour->owner_ = this;
    behaviour->transform_ = transform_.get();
    Behaviour& b = *behaviour;
    behaviours_.push_back(std::move(behaviour));
    // Has to come before Refresh: a remembered miss would hide the new behaviour from lookups made
    // while it wakes.
    ForgetLookups();
    Engine::Current().Refresh(b);
}

const SceneObject::ComponentLookup& SceneObject::Lookup(const void* type, void* (*cast)(Behaviour*)) const {
    for (const ComponentLookup& known : lookups_)
        if (known.type == type) return known;
    ComponentLookup found{type};
    for (const auto& b : behaviours_) {
        if (void* t = cast(b.get())) {
            if (found.first) {
                found.several = true;
                break;
            }
            // For an interface T this address can differ from the Behaviour's own, so the owner is
            // kept beside it.
            found.first = t;
            found.owner = b.get();
        }
    }
    // A miss is remembered too, with first null. The returned reference holds only until lookups_
    // next grows or is cleared.
    lookups_.push_back(found);
    return lookups_.back();
}

}  // namespace engine
