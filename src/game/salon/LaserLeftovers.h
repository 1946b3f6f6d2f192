#pragma once
#include "engine/core/Ref.h"
#include "game/salon/LeftoverPulse.h"

namespace Tintoro {
class Tintoro;
}
class SalonController;

// The ink the laser has still to take, the pixels the erased test counts, lit round each.
class LaserLeftovers : public LeftoverPulse {
public:
    engine::Ref<SalonController> gameplay;
    engine::Ref<Tintoro::Tintoro> paintEngine;

protected:
    bool Working() const override;
    int Progress() const override;
    void DrawAll(std::span<uint8_t> bytes) override;
    bool DrawChanges(std::span<uint8_t> bytes) override;

private:
    int drawnLeft_ = -1;  // ink pixels left at the last drawing
};
