/*
 * Looks up scene objects by name or path, and passes creation and destruction on to the current
 * Engine. A bare name is searched depth first through the active objects, parents before children;
 * a path picks a root by its first part and descends from there. Both searches run over the
 * engine's roots, so root order decides between equal names.
 */
#include "engine/core/World.h"

#include "engine/core/Engine.h"
#include "engine/core/LookupObserver.h"

namespace engine {

void World::ForEachActiveObject(const std::function<bool(SceneObject&)>& visit) {
    bool going = true;
    // The lambda takes itself as `self` so that it can recurse. An inactive object ends its
    // branch, so its children are not visited even when they are active themselves.
    auto walk = [&](auto& self, SceneObject& o) -> void {
        if (!going || !o.activeSelf()) return;
        if (!visit(o)) {
            going = false;
            return;
        }
        for (int i = 0; going && i < o.transform().childCount(); ++i) self(self, o.transform().GetChild(i)->gameObject());
    };
    // ForEachRoot has no early exit here; once `going` is false, walk returns at once for the
    // remaining roots.
    Engine::Current().ForEachRoot([&](SceneObject& root) { walk(walk, root); });
}

SceneObject* World::Find(std::string_view nameOrPath) {
    SceneObject* found = FindQuietly(nameOrPath);
    if (!found) LookupObserver::Miss({}, nameOrPath);
    return found;
}

SceneObject* World::FindQuietly(std::string_view nameOrPath) {
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        SceneObject* found = nullptr;
        ForEachActiveObject([&](SceneObject& o) {
            if (o.name != nameOrPath) return true;
            found = &o;
            return false;
        });
        return found;
    }
    // "Canvas/BlockAll" splits at index 6 into the root "Canvas" and the rest "BlockAll", which
    // may hold further slashes.
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    SceneObject* found = nullptr;
    Engine::Current().ForEachRoot([&](SceneObject& root) {
        if (found || root.name != rootName || !root.activeSelf()) return;
        Transform* t = root.transform().Descend(rest);
        // Descend also finds inactive objects, so activity is tested on the result. When this
        // fails, a later root of the same name still gets its turn.
        if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
    });
    return found;
}

SceneObject& World::Instantiate(const Template& tmpl, Transform* parent) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    // The builder runs wholly between BeginBuild and EndBuild, so everything it creates, children
    // included, belongs to the same build.
    SceneObject& obj = tmpl(parent);
    engine.EndBuild();
    return obj;
}

void World::Destroy(SceneObject& obj, float delaySeconds) { Engine::Current().Destroy(obj, delaySeconds); }
void World::Destroy(Behaviour& behaviour) { Engine::Current().Destroy(behaviour); }
void World::DontDestroyOnLoad(SceneObject& obj) { Engine::Current().DontDestroyOnLoad(obj); }

}  // namespace engine
