#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// What a button press (or another interface event) sets off: bindings made by the
// scene's builder, each a by-name message with an optional argument to a target
// object, then listeners added by code.
class UiEvent {
public:
    struct Binding {
        Ref<SceneObject> target;
        std::string method;
        MessageArg argument;
    };

    // A binding whose target is gone by the time the event fires is skipped.
    void AddBinding(SceneObject& target, std::string method, MessageArg argument = {});
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }

    int bindingCount() const { return static_cast<int>(bindings_.size()); }
    const Binding& GetBinding(int i) const { return bindings_[i]; }

    // Bindings first, in the order they were added, then listeners.
    void Invoke();

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
