#pragma once

namespace engine {

// A backend's uploaded copy of a texture. The texture owns it, so the copy is released
// when the texture dies (no cache keyed by an address that could be reused).
class TextureBinding {
public:
    virtual ~TextureBinding() = default;
};

}  // namespace engine
