#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "game/GameAssets.h"

// The start-up check reads every file the game loads: a missing or damaged picture of
// any screen stops the start, not the first visit of its screen.

namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path BuildAssets() { return AssetDatabase::FindRoot(""); }

TEST(GameAssets, ListsEveryFileTheBuildMakesOnce) {
    const std::vector<std::string> files = GameAssets();
    const std::set<std::string> listed(files.begin(), files.end());
    EXPECT_EQ(listed.size(), files.size()) << "a file is listed twice";
    const fs::path root = BuildAssets();
    int made = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        ++made;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        EXPECT_TRUE(listed.count(file)) << file << " is made by the build but not checked at the start";
    }
    EXPECT_EQ(made, static_cast<int>(files.size())) << "listed files the build does not make";
}

// A copy of the build's assets with one file damaged (a byte of its pixel data changed):
// the check of the game's list refuses it, naming it.
class DamagedGameAsset : public ::testing::TestWithParam<const char*> {
protected:
    DamagedGameAsset() {
        dir = fs::temp_directory_path() / ("game-assets-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::copy(BuildAssets(), dir, fs::copy_options::recursive);
        AssetDatabase::SetRoot(dir.string());
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        Log::SetEchoToStderr(false);
    }
    ~DamagedGameAsset() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        AssetDatabase::SetRoot(AssetDatabase::FindRoot(""));
        fs::remove_all(dir);
    }
    fs::path dir;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_P(DamagedGameAsset, StopsTheStart) {
    const fs::path file = dir / GetParam();
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(bytes) << file;
    const std::streamoff inData = 8 + 25 + 8 + 16;  // past the signature and the header
    bytes.seekg(inData);
    const char was = static_cast<char>(bytes.get());
    bytes.seekp(inData);
    bytes.put(static_cast<char>(was ^ 0x5A));
    bytes.close();

    EXPECT_FALSE(AssetDatabase::RequireAssets(GameAssets()));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("Asset damaged: ") + file.string()), std::string::npos) << errors[0];
}

// One picture of each screen that shows it only after the start: the salon's room, a
// place's skin, a design, a tool; the check-up's and the place screen's own.
INSTANTIATE_TEST_SUITE_P(OfEveryScreen, DamagedGameAsset,
                         ::testing::Values("salon/room.png", "salon/places/man_back_skin.png",
                                           "salon/designs/05_rose.png", "salon/tool_cloth.png",
                                           "checkup/stethoscope.png", "location/frame_large.png"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return fs::path(info.param).stem().string();
                         });

}  // namespace
