#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// An asset root in a fresh folder, with the log captured; the build's root comes back after.
class AssetLookup : public ::testing::Test {
protected:
    AssetLookup() {
        dir = fs::temp_directory_path() / ("gfx-assets-" + std::to_string(getpid()));
        fs::create_directories(dir / "ui");
        AssetDatabase::SetRoot(dir.string());
        sink = Log::AddSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
        Log::SetEchoToStderr(false);
    }
    ~AssetLookup() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        AssetDatabase::SetPlaceholderOnMissing(false);
        AssetDatabase::SetRoot(AssetDatabase::FindRoot(""));
        fs::remove_all(dir);
    }
    // Writes a PNG from ASCII art, top row first as in the file: R red, G green, . clear.
    void WritePng(const std::string& rel, const std::vector<std::string>& art) {
        const int h = static_cast<int>(art.size()), w = static_cast<int>(art[0].size());
        std::vector<uint8_t> rgba;
        for (const std::string& row : art)
            for (char c : row) {
                const bool red = c == 'R', green = c == 'G';
                rgba.insert(rgba.end(), {uint8_t(red ? 255 : 0), uint8_t(green ? 255 : 0), 0, uint8_t(c == '.' ? 0 : 255)});
            }
        ASSERT_TRUE(stbi_write_png((dir / rel).string().c_str(), w, h, 4, rgba.data(), w * 4));
    }
    int Count(LogLevel level) const {
        int n = 0;
        for (auto& [l, t] : lines) n += l == level;
        return n;
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    fs::path dir;
    int sink = 0;
    std::vector<Line> lines;
};

TEST_F(AssetLookup, LoadsByNameWithRowZeroAtTheBottom) {
    WritePng("ui/arrow.png", {
                                 "R..",
                                 "GG.",
                             });
    auto tex = AssetDatabase::LoadTexture("ui/arrow");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(Color32(tex->GetPixel(0, 1)), Color32(255, 0, 0, 255)) << "the file's first row is the top";
    EXPECT_EQ(Color32(tex->GetPixel(1, 0)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(tex->GetPixel(2, 1)).a, 0);
    EXPECT_EQ(AssetDatabase::LoadTexture("ui/arrow"), tex) << "loaded once, shared";

    auto sprite = AssetDatabase::LoadSprite("ui/arrow");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), tex);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 3, 2));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.f);
    EXPECT_EQ(AssetDatabase::LoadSprite("ui/arrow"), sprite);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AssetLookup, AMissingSpriteIsAPlaceholderAndOneWarningInTests) {
    AssetDatabase::SetPlaceholderOnMissing(true);
    auto sprite = AssetDatabase::LoadSprite("ui/nothing_here");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 1);
    EXPECT_EQ(sprite->texture()->height(), 1);
    AssetDatabase::LoadSprite("ui/nothing_here");
    AssetDatabase::LoadTexture("ui/nothing_here");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find((dir / "ui/nothing_here.png").string()), std::string::npos) << lines[0].text;
}

TEST_F(AssetLookup, AMissingImageInPlayIsAnErrorNamingTheFile) {
    auto tex = AssetDatabase::LoadTexture("boot/gone");
    ASSERT_TRUE(tex) << "play goes on with a placeholder";
    ASSERT_EQ(Count(LogLevel::Error), 1);
    EXPECT_NE(lines[0].text.find("boot/gone.png"), std::string::npos) << lines[0].text;
}

TEST_F(AssetLookup, RequireAssetsListsEveryMissingFileInOneError) {
    WritePng("ui/here.png", {"R"});
    const std::vector<std::string> present = {"ui/here.png"};
    EXPECT_TRUE(AssetDatabase::RequireAssets(present));
    EXPECT_TRUE(lines.empty());

    const std::vector<std::string> some = {"ui/here.png", "ui/gone.png", "sounds/Gone.wav"};
    EXPECT_FALSE(AssetDatabase::RequireAssets(some));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("ui/gone.png"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("sounds/Gone.wav"), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[0].text.find("ui/here.png"), std::string::npos) << lines[0].text;
}

TEST_F(AssetLookup, FontsAndSoundsHaveTheirFolders) {
    EXPECT_EQ(AssetDatabase::FontPath("DejaVuSans"), (dir / "fonts/DejaVuSans.ttf").string());
    EXPECT_EQ(AssetDatabase::SoundPath("ButtonClick"), (dir / "sounds/ButtonClick.wav").string());
}

// The build's own art is where the database looks by default: beside the executable.
TEST(BuildAssets, TheDefaultRootHoldsTheBuildsArt) {
    AssetDatabase::SetRoot(AssetDatabase::FindRoot(""));
    const std::vector<std::string> files = {"ui/button_play.png", "fonts/DejaVuSans.ttf"};
    EXPECT_TRUE(AssetDatabase::RequireAssets(files));
    auto sprite = AssetDatabase::LoadSprite("ui/button_play");
    EXPECT_GT(sprite->rect().width, 1.f);
    AssetDatabase::ClearCache();
}

}  // namespace
