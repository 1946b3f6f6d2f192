// The stored list of unlocked designs and inks ("0;3;7") as any bytes: read into a
// list of any length, never out of it, and a list written back reads as the same list.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/Settings.h"
#include "game/state/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::array<bool, 64> storage{};
    const size_t count = data[0] % (storage.size() + 1);
    const std::span<bool> flags(storage.data(), count);
    GameData::SetUnlockedFromString(flags, std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    GameData::SaveUnlocekedItemsToPP(0, flags);
    std::array<bool, 64> again{};
    GameData::GetUnlocekedItems(0, std::span<bool>(again.data(), count));
    if (again != storage) std::abort();
    return 0;
}
