#pragma once
#include "engine/core/Ref.h"
#include "game/salon/LeftoverPulse.h"

class TattooMachine;

// The stencil lines still to trace in the first pass, drawn from the machine's trace grid
// round every untraced stencil pixel; only the traced block's neighbourhood is drawn again.
class TraceLeftovers : public LeftoverPulse {
public:
    engine::Ref<TattooMachine> machine;

protected:
    bool Working() const override;
    int Progress() const override;
    void DrawAll(std::span<uint8_t> bytes) override;
    bool DrawChanges(std::span<uint8_t> bytes) override;

private:
    // Draws stencil pixels x0..x1, y0..y1 (inclusive, held inside the image).
    void Draw(std::span<uint8_t> bytes, int x0, int y0, int x1, int y1) const;
};
