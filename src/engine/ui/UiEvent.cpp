#include "engine/ui/UiEvent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {

void UiEvent::AddBinding(SceneObject& target, std::string method, MessageArg argument) {
    bindings_.push_back({Ref<SceneObject>(target), std::move(method), std::move(argument)});
}

void UiEvent::AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void UiEvent::Invoke() {
    // A receiver may add bindings or listeners: walk by index over what was there.
    const size_t bindings = bindings_.size();
    for (size_t i = 0; i < bindings && i < bindings_.size(); ++i) {
        const Binding b = bindings_[i];  // the receiver may grow the list under us
        if (SceneObject* target = b.target.Get()) SendMessage(*target, b.method, b.argument);
    }
    const size_t listeners = listeners_.size();
    for (size_t i = 0; i < listeners && i < listeners_.size(); ++i) {
        auto listener = listeners_[i];  // may remove all listeners while running
        listener();
    }
}

}  // namespace engine
