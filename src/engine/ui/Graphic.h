#pragma once
#include <cstring>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/gfx/Drawable.h"

namespace engine {

class Camera;
class RectTransform;
class Texture2D;
struct Affine;

// Base of the interface elements that draw into their object's RectTransform and can
// be hit by the pointer. Hits are tested on the rect, whatever the alpha: a fully
// transparent graphic still catches touches (the blocking layer is one).
class Graphic : public Behaviour, public IDrawable {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Multiplied into the colour by a button's transition.
    Color transitionTint = Color::white();

    RectTransform* rectTransform() const;

    // Whether the screen point lies on this graphic: inside its rect and let through by
    // every raycast filter on its object.
    bool Raycast(Vector2 screenPoint, const Camera* camera) const;

protected:
    // colour × transition tint, with the alpha of the groups above. It remembers the two
    // colours for ColorsChanged.
    Color DrawColor(const DrawContext& ctx) const;
    // Whether the colour or the transition tint moved since DrawColor last read them. Bit
    // for bit, as transforms compare: asked of every graphic in every frame, it takes no
    // branch per channel.
    bool ColorsChanged() const {
        return std::memcmp(&color, &drawnColor_, sizeof(Color)) != 0 ||
               std::memcmp(&transitionTint, &drawnTint_, sizeof(Color)) != 0;
    }
    // One quad for a rect of this element's own space; `uv` is in texture fractions.
    static void DrawRect(DrawContext& ctx, const Affine& toWorld, const Rect& local, const Rect& uv,
                         const Texture2D* texture, Color tint);

private:
    mutable Color drawnColor_ = Color::clear(), drawnTint_ = Color::clear();
};

}  // namespace engine
