#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Shows the chosen customer's own drawing of a body view: one look per customer
// (a view of a man's body has looks for customers 1 and 3 only).
class CustomerLook : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::SceneObject>, 4> Looks;

    void Awake() override;
};
