#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Shows the chosen customer's own drawing of a view (a body view, the clothes of a body
// place in the salon): one look per customer; a view of a man's body has looks for
// customers 1 and 3 only, a woman's for 0 and 2.
class CustomerLook : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::SceneObject>, 4> Looks;

    void Awake() override;
};
