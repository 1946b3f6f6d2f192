#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

// A texture drawn into its rect (a painted canvas, a finished tattoo): the part of the
// texture given by uvRect, in texture fractions. A plain quad of its colour without one.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    void Draw(DrawContext& ctx) override;
    bool DrawInputsChanged() const override;

private:
    DrawnTexture drawnTexture_;
    Rect drawnUvRect_;
};

}  // namespace engine
