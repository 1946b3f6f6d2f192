#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RunState.h"

namespace engine {
class Texture2D;
}

// The run's state shared between scenes: who the customer is, where the tattoo goes,
// the finished tattoos, and the stored lists of unlocked designs and inks. Only static
// state, never created; it lives for the whole process and is never written to disk
// (only the unlock lists are, as settings).
class GameData {
public:
    static inline int selectedModel = 0;     // 0..3; 1 and 3 are men
    static inline int selectedLocation = 0;  // 1..4 once chosen; slot = selectedLocation - 1
    static inline std::array<std::shared_ptr<engine::Texture2D>, 4> UradjeneTetovaze{};
    static inline std::array<engine::Vector3, 4> UradjeneTetovazeScale{};
    static inline std::array<float, 4> UradjeneTetovazeRotZ{};
    static inline float locationRotZ = 0;
    static inline engine::Vector3 locationScale{1, 1, 1};

    static bool IsMan(int model) { return model == 1 || model == 3; }

    // Empties the finished-tattoo images; scale and rotation entries stay (they are only
    // read for slots that hold an image).
    static void ClearTattoos();

    // Merges the list stored for `group` (1 designs, 2 inks) into `flags`.
    static void GetUnlocekedItems(int group, std::span<bool> flags);
    // Sets the flag of every index in the ";"-separated text; never clears one.
    static void SetUnlockedFromString(std::span<bool> flags, const std::string& text);
    // Stores the indices of the set flags as "0;2;5" under "Data" + group (not saved to disk).
    static void SaveUnlocekedItemsToPP(int group, std::span<const bool> flags);

    // Hooks the Next and Home buttons call after they act; nothing listens yet.
    static void IncrementButtonNextClickedCount() {}
    static void IncrementButtonHomeClickedCount() {}

private:
    static std::string KeyFor(int group) { return "Data" + std::to_string(group); }
    static void ResetRunState();
    static inline const engine::RunState runState{&ResetRunState};
};
