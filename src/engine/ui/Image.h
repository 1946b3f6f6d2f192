#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite drawn into its rect (a plain quad of its colour without a sprite). Filled
// images show the left `fillAmount` of the picture, as a bar that grows to the right.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    float fillAmount = 1;         // 0..1, for Filled
    bool preserveAspect = false;  // fit the sprite into the rect without stretching it

    // Sizes the rect to the sprite's pixels (one canvas unit per pixel at 100 pixels per unit).
    void SetNativeSize();

    void Draw(DrawContext& ctx) override;
    bool DrawInputsChanged() const override;

private:
    // What the last Draw drew from, besides the colours.
    struct Drawn {
        const Sprite* sprite = nullptr;
        DrawnTexture texture;
        Type type = Type::Simple;
        float fillAmount = -1;
        bool preserveAspect = false;
        bool operator==(const Drawn&) const = default;
    };
    Drawn Inputs() const;
    Drawn drawn_;
};

}  // namespace engine
