#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Font.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// An asset root in a fresh folder, with the log captured; the build's root comes back after.
class AssetLookup : public ::testing::Test {
protected:
    // The sink is added after the root is set, so lines starts out empty and holds only what is
    // logged from then on.
    AssetLookup() {
        dir = fs::temp_directory_path() / ("gfx-assets-" + std::to_string(getpid()));
        fs::create_directories(dir / "ui");
        AssetDatabase::SetRoot(dir.string());
        sink = Log::AddSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
        Log::SetEchoToStderr(false);
    }
    // The sink captures this fixture and has to go before its members do. The placeholder switch
    // is reset here because some tests turn it on, and the root is moved back before the folder is
    // deleted.
    ~AssetLookup() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        AssetDatabase::SetPlaceholderOnMissing(false);
        AssetDatabase::SetRoot(AssetDatabase::FindRoot(""));
        fs::remove_all(dir);
    }
    // Writes a PNG from ASCII art, top row first as in the file: R red, G green, . clear.
    void WritePng(const std::string& rel, const std::vector<std::string>& art) {
        // The width comes from the first row, so the art must have at least one row and rows of
        // equal length; the pixel buffer would otherwise not match w * h * 4.
        const int h = static_cast<int>(art.size()), w = static_cast<int>(art[0].size());
        std::vector<uint8_t> rgba;
        for (const std::string& row : art)
            for (char c : row) {
                // A dot becomes 0,0,0,0. A letter other than R or G would come out as opaque
                // black.
                const bool red = c == 'R', green = c == 'G';
                rgba.insert(rgba.end(), {uint8_t(red ? 255 : 0), uint8_t(green ? 255 : 0), 0, uint8_t(c == '.' ? 0 : 255)});
            }
        // A failing ASSERT in a helper returns from the helper only; the test itself carries on
        // and fails at its next check.
        ASSERT_TRUE(stbi_write_png((dir / rel).string().c_str(), w, h, 4, rgba.data(), w * 4));
    }
    void WriteBytes(const std::string& rel, const std::string& bytes) {
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    // A file that can't be opened reads as an empty string.
    std::string ReadBytes(const std::string& rel) {
        std::ifstream in(dir / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    // Pixel rows count from the bottom, so in this picture of height 2 the file's first row, R..,
    // is y = 1 and its second, GG., is y = 0.
    EXPECT_EQ(Color32(tex->GetPixel(0, 1)), Color32(255, 0, 0, 255)) << "the file's first row is the top";
    EXPECT_EQ(Color32(tex->GetPixel(1, 0)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(tex->GetPixel(2, 1)).a, 0);
    // Comparing the pointers shows that the second load returns the same object and not an equal
    // copy.
    EXPECT_EQ(AssetDatabase::LoadTexture("ui/arrow"), tex) << "loaded once, shared";

    auto sprite = AssetDatabase::LoadSprite("ui/arrow");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), tex);
    // A sprite loaded by name covers its whole texture, with the pivot given as a fraction of the
    // size: 0.5, 0.5 is the centre.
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
    // The same file is asked for three times, twice as a sprite and once as a texture, and the log
    // must still hold a single line. Repeated lookups of a missing picture must not flood it.
    AssetDatabase::LoadSprite("ui/nothing_here");
    AssetDatabase::LoadTexture("ui/nothing_here");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find((dir / "ui/nothing_here.png").string()), std::string::npos) << lines[0].text;
}

TEST_F(AssetLookup, AMissingImageInPlayIsAnErrorNamingTheFile) {
    // The placeholder switch is left off here, and that alone turns the warning of the test above
    // into an error. The caller gets a texture either way.
    auto tex = AssetDatabase::LoadTexture("boot/gone");
    ASSERT_TRUE(tex) << "play goes on with a placeholder";
    ASSERT_EQ(Count(LogLevel::Error), 1);
    EXPECT_NE(lines[0].text.find("boot/gone.png"), std::string::npos) << lines[0].text;
}

// A file that is there but is no picture is named as damaged, not missing, and drawn as
// the placeholder; a header claiming an absurd size is refused before anything is sized.
TEST_F(AssetLookup, ADamagedImageIsAnErrorSayingWhyAndAPlaceholder) {
    WritePng("ui/good.png", {"RG", "GR"});
    const std::string good = ReadBytes("ui/good.png");
    std::string wide = good;
    wide.replace(16, 4, std::string("\0\0\x4e\x20", 4));  // the header's width: 20000
    struct Case {
        const char* what;
        std::string contents;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a PNG"},
        {"not a PNG", "GIF89a, or anything else", "not a PNG"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"absurd size", wide, "20000 x 2 pixels"},
    };
    AssetDatabase::SetPlaceholderOnMissing(true);  // as in tests: still an error, it is damage
    for (const Case& c : cases) {
        lines.clear();
        AssetDatabase::ClearCache();
        WriteBytes("ui/bad.png", c.contents);
        auto tex = AssetDatabase::LoadTexture("ui/bad");
        ASSERT_TRUE(tex) << c.what;
        EXPECT_EQ(tex->width(), 1) << c.what;
        ASSERT_EQ(Count(LogLevel::Error), 1) << c.what;
        const std::string expected = "Asset damaged: " + (dir / "ui/bad.png").string() + ": ";
        EXPECT_EQ(lines[0].text.rfind(expected, 0), 0u) << c.what << ": " << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << c.what << ": " << lines[0].text;
    }
}

// An empty image-data chunk is legal and carries nothing; the decoder once copied it from
// a null buffer (which the sanitizer build stops on).
TEST_F(AssetLookup, AnEmptyDataChunkReadsAsTheSamePicture) {
    WritePng("ui/plain.png", {"RG", "GR"});
    std::string bytes = ReadBytes("ui/plain.png");
    const size_t afterHeader = 8 + 12 + 13;  // the signature and the 13-byte IHDR chunk
    // A chunk is a length, a type, its data and a checksum. With a length of zero that makes 4 + 4
    // + 0 + 4 = 12 bytes, put in at offset 33, right behind the header and before the real image
    // data.
    bytes.insert(afterHeader, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
    WriteBytes("ui/padded.png", bytes);
    auto plain = AssetDatabase::LoadTexture("ui/plain");
    auto padded = AssetDatabase::LoadTexture("ui/padded");
    // An ASSERT, so that a placeholder of width 1 ends the test before the loop reads pixels it
    // doesn't have.
    ASSERT_EQ(padded->width(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(Color32(padded->GetPixel(x, y)), Color32(plain->GetPixel(x, y)));
    EXPECT_TRUE(lines.empty());
}

TEST_F(AssetLookup, RequireAssetsListsEveryMissingFileInOneError) {
    WritePng("ui/here.png", {"R"});
    const std::vector<std::string> present = {"ui/here.png"};
    EXPECT_TRUE(AssetDatabase::RequireAssets(present));
    EXPECT_TRUE(lines.empty());

    const std::vector<std::string> some = {"ui/here.png", "ui/gone.png", "sounds/Gone.wav"};
    EXPECT_FALSE(AssetDatabase::RequireAssets(some));
    // Two files are gone, yet there is one line: the check goes through the whole list before it
    // reports. The file that is present must not be named.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("ui/gone.png"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("sounds/Gone.wav"), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[0].text.find("ui/here.png"), std::string::npos) << lines[0].text;
}

// The start-up check reads each file as its loader would: one error per damaged file, the
// missing ones listed together, and play refused for either.
TEST_F(AssetLookup, RequireAssetsRefusesDamagedFilesOfEveryKind) {
    WritePng("ui/here.png", {"R"});
    fs::create_directories(dir / "sounds");
    fs::create_directories(dir / "fonts");
    WriteBytes("ui/broken.png", "\x89PNG\r\n\x1a\n");
    // The byte count is given because the contents include zeros, which would end a plain literal
    // early. The format chunk claims 16 bytes, but the file stops at 28, only 8 bytes into it.
    WriteBytes("sounds/Broken.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x01\0\0\0", 28));
    WriteBytes("fonts/Broken.ttf", std::string("\0\x01\0\0\0\x09", 6));
    const std::vector<std::string> files = {"ui/here.png", "ui/broken.png", "sounds/Broken.wav", "fonts/Broken.ttf",
                                            "ui/gone.png"};
    EXPECT_FALSE(AssetDatabase::RequireAssets(files));
    // Three damaged files with an error each, plus one error for the missing list. The indexing
    // below relies on this count and on the order: damaged files as they were asked for, the
    // missing ones last.
    ASSERT_EQ(Count(LogLevel::Error), 4);
    const std::string damaged[] = {"ui/broken.png: not a PNG", "sounds/Broken.wav: ", "fonts/Broken.ttf: "};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        EXPECT_EQ(lines[i].text.rfind("Asset damaged: " + dir.string(), 0), 0u) << lines[i].text;
        EXPECT_NE(lines[i].text.find(damaged[i]), std::string::npos) << lines[i].text;
    }
    EXPECT_NE(lines[3].text.find("Assets missing"), std::string::npos) << lines[3].text;
    EXPECT_NE(lines[3].text.find("ui/gone.png"), std::string::npos) << lines[3].text;
    EXPECT_EQ(lines[3].text.find("broken"), std::string::npos) << "damaged files are not called missing";
}

// The check reads a picture's structure, not its pixels: any changed or missing byte is
// caught by a chunk's checksum or its length, and nothing is called missing.
TEST_F(AssetLookup, RequireAssetsRefusesEveryDamagedPicture) {
    WritePng("ui/good.png", {"RG", "GR", "RR"});
    const std::string good = ReadBytes("ui/good.png");
    const size_t data = 8 + 25 + 8;  // the first byte of the image data
    std::string changed = good;
    changed[data + 3] = static_cast<char>(changed[data + 3] ^ 0x10);
    std::string noEnd = good.substr(0, good.size() - 12);
    struct Case {
        const char* what;
        std::string contents;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a PNG"},
        {"a byte of its pixels changed", changed, "checksum"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"no end chunk", noEnd, "cut short"},
    };
    const std::vector<std::string> files = {"ui/bad.png"};
    EXPECT_TRUE(AssetDatabase::RequireAssets(std::vector<std::string>{"ui/good.png"}));
    for (const Case& c : cases) {
        lines.clear();
        WriteBytes("ui/bad.png", c.contents);
        EXPECT_FALSE(AssetDatabase::RequireAssets(files)) << c.what;
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].text.find("Asset damaged: "), std::string::npos) << c.what << ": " << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << c.what << ": " << lines[0].text;
    }
}

// What the start-up check read is what the loaders get: a font or a sound is not read (or
// checked) a second time, which on a phone is a long first frame. Taken once: a second load
// reads the file again.
TEST_F(AssetLookup, FontsAndSoundsTheCheckReadAreNotReadAgain) {
    fs::create_directories(dir / "sounds");
    fs::create_directories(dir / "fonts");
    const std::string font = AssetDatabase::FontPath("DejaVuSans");
    fs::copy_file(fs::path(AssetDatabase::FindRoot("")) / "fonts/DejaVuSans.ttf", font);
    // 16-bit mono at 8 kHz: two samples, 1000 and -2.
    WriteBytes("sounds/Tick.wav", std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0"
                                              "\x02\0\x10\0data\x04\0\0\0\xe8\x03\xfe\xff", 48));
    ASSERT_TRUE(AssetDatabase::RequireAssets(std::vector<std::string>{"fonts/DejaVuSans.ttf", "sounds/Tick.wav"}));
    fs::remove(font);
    fs::remove(dir / "sounds/Tick.wav");

    auto face = Font::Load(font);
    ASSERT_TRUE(face) << "the checked bytes were not handed over";
    EXPECT_GT(Font::GlyphOf(face->AtlasFor(16), 'A').advance, 0.5f);
    auto clip = AudioClip::LoadWav(AssetDatabase::SoundPath("Tick"));
    ASSERT_TRUE(clip) << "the checked samples were not handed over";
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{1000, -2}));
    EXPECT_TRUE(lines.empty());

    EXPECT_FALSE(Font::Load(font));
    EXPECT_FALSE(AudioClip::LoadWav(AssetDatabase::SoundPath("Tick")));
    EXPECT_EQ(Count(LogLevel::Error) + Count(LogLevel::Warning), 2) << "a second load reads the file again";
}

// Neither file exists under this root, so the paths are given whether or not there is anything
// behind them.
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
    // A placeholder is one pixel wide, so a greater width proves that the real picture was loaded.
    EXPECT_GT(sprite->rect().width, 1.f);
    AssetDatabase::ClearCache();
}

}  // namespace
