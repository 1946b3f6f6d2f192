/*
 * Translates between layer names and numbers by a linear search of one fixed table, and combines
 * names into a bit mask.
 */
#include "engine/gfx/LayerMask.h"

#include <array>

namespace engine {
namespace {
// The index is the layer number. Entries beyond the listed names are empty views, which is why
// NameToLayer refuses an empty name before searching.
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Paint",
};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < static_cast<int>(kNames.size()); ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size())) return {};
    return kNames[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace engine
