/*
 * Keeps unlock lists as semicolon-separated index text in the settings, and resets the state that
 * scenes share. Loading passes the stored text through the parser and only sets flags, so whatever
 * the caller had set before stays set. Saving writes the set indices back in ascending order.
 */
#include "game/state/GameData.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/app/Settings.h"
#include "engine/gfx/Texture2D.h"

using namespace engine;

namespace {

// A piece of the stored list as a 32-bit integer; anything else counts as 0.
int ParsePiece(std::string_view piece) {
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so a plus has to go first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end test rejects a number with a tail: "12x" parses as 12 but stops before the x.
    if (ec != std::errc{} || end != piece.data() + piece.size()) return 0;
    return value;
}

}  // namespace

void GameData::ClearTattoos() {
    for (auto& slot : UradjeneTetovaze) slot.reset();
}

void GameData::GetUnlocekedItems(int group, std::span<bool> flags) {
    std::string text = Settings::GetString(KeyFor(group), "");
    if (!text.empty()) SetUnlockedFromString(flags, text);
}

void GameData::SetUnlockedFromString(std::span<bool> flags, const std::string& text) {
    if (text.empty()) return;
    std::string_view rest = text;
    for (;;) {
        size_t sep = rest.find(';');
        int n = ParsePiece(rest.substr(0, sep));
        // With 4 flags, "0; 2;9" sets 0 and 2, while 9 falls outside the range and is dropped.
        if (n >= 0 && static_cast<size_t>(n) < flags.size()) flags[n] = true;
        if (sep == std::string_view::npos) break;
        rest.remove_prefix(sep + 1);
    }
}

void GameData::SaveUnlocekedItemsToPP(int group, std::span<const bool> flags) {
    std::string text;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i]) continue;
        if (!text.empty()) text += ';';
        text += std::to_string(i);
    }
    Settings::SetString(KeyFor(group), text);
}

void GameData::ResetRunState() {
    selectedModel = 0;
    selectedLocation = 0;
    ClearTattoos();
    UradjeneTetovazeScale = {};
    UradjeneTetovazeRotZ = {};
    locationRotZ = 0;
    locationScale = {1, 1, 1};
}
