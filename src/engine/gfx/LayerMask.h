#pragma once
#include <initializer_list>
#include <string_view>

namespace engine {

// The 32 object layers by name. The table is fixed: the engine's own layers and the
// game's "Paint" layer for the painting canvas.
class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kPaint = 8;

    // The layer number of a name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range one.
    static std::string_view LayerToName(int layer);
    // A bit set of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
