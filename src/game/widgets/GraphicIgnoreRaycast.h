#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

// Lets touches pass through its object's graphic to whatever lies behind it.
class GraphicIgnoreRaycast : public engine::Behaviour, public engine::ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(engine::Vector2, const engine::Camera*) const override { return false; }
};
