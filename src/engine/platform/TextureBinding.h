#pragma once
#include <cstdint>

namespace engine {

// A backend's uploaded copy of a texture. The texture owns it, so the copy is released
// when the texture dies (no cache keyed by an address that could be reused).
class TextureBinding {
public:
    virtual ~TextureBinding() = default;

    uint64_t version = 0;  // of the pixels in the copy; 0 until the copy is whole
};

}  // namespace engine
