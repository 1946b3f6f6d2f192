#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "app/GameProcess.h"

// The bot's whole play-through at a fixed seed, pinned: one hash over every screenshot and
// every value the settings store holds at the end. Any change a player could see or the
// store could keep changes it. A change made on purpose updates kPinned in the same commit,
// with the reason in the commit message; the failure lists each file's own hash, so the
// difference to the last run shows what moved.

namespace {

namespace fs = std::filesystem;
using apptest::RunGame;
using apptest::TempDir;

// The fingerprint of the run below; see the note above before changing it.
constexpr const char* kPinned = "a935f8d0dd5dc43f";
constexpr const char* kSeed = "21";

// FNV-1a, 64 bits: a change detector, not a secret.
uint64_t Fnv1a(const std::string& bytes, uint64_t hash = 14695981039346656037ull) {
    for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// One line per screenshot, in name order: its name and the hash of its bytes.
std::string ScreenshotLines(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    std::string lines;
    for (const std::string& name : names) lines += name + " " + Hex(Fnv1a(apptest::ReadFile(dir / name))) + "\n";
    return lines;
}

// One line per stored key, in key order. The time the app was last left comes from the
// wall clock: only its form is pinned.
std::string SettingsLines(const fs::path& store, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = "cannot open " + store.string();
        sqlite3_close(db);
        return {};
    }
    std::string lines;
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY key", -1, &rows, nullptr);
    static const std::regex localTime(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::string value = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        if (key == "VremeIzlaska" && std::regex_match(value, localTime)) value = "<local time>";
        lines += "setting " + key + "=" + value + "\n";
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return lines;
}

TEST(Fingerprint, TheBotsWholeRunAtAFixedSeedIsThePinnedOne) {
    TempDir tmp;
    const auto run = RunGame({"--headless", "--autoplay", "--seed", kSeed, "--data-dir", tmp / "data",
                              "--screenshots", tmp / "shots"},
                             tmp / "run.log");
    ASSERT_TRUE(run.bExited && run.code == 0) << run.output;
    std::string error;
    const std::string manifest =
        ScreenshotLines(tmp.path / "shots") + SettingsLines(tmp.path / "data" / "settings.db", error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(Hex(Fnv1a(manifest)), kPinned) << "what the run left:\n" << manifest;
}

}  // namespace
