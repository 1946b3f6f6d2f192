#include <gtest/gtest.h>

#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/Settings.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/location/LocationWorld.h"
#include "game/location/PictureSaver.h"
#include "game/rewards/LocalClock.h"

using namespace engine;
using namespace locationtest;
namespace fs = std::filesystem;

namespace {

struct DecodedPng {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, &std::free};
    Color32 At(int x, int yFromTop) const {
        const unsigned char* p = rgba.get() + (static_cast<size_t>(yFromTop) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

DecodedPng Decode(const fs::path& file) {
    DecodedPng png;
    int channels = 0;
    png.rgba.reset(stbi_load(file.c_str(), &png.width, &png.height, &channels, 4));
    return png;
}

std::vector<fs::path> PicturesIn(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct PictureScreen : LocationWorld {
    PictureScreen() {
        GameData::selectedModel = 1;
        GameData::selectedLocation = 4;
        FinishTattoo(3, FlagTattoo(), {1.3f, 1.1f, 1}, 30);
        LocalClock::SetNowForTests(LocalDateTime{2027, 1, 2, 15, 30, 5});
        Open("TattooPicture");
    }
    std::string Folder() const { return (fs::path(dataDir()) / "pictures").string(); }
    std::string Note() { return Active("Canvas/Note") ? Find("Canvas/Note/Text")->GetComponent<Text>()->text : ""; }
};

// Where a rect lies on screen, in pixels from the bottom-left.
Rect ScreenRectOf(const SceneObject& obj) {
    Vector3 corners[4];
    obj.transformAs<RectTransform>()->GetWorldCorners(corners);
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const Vector2 b = RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    return Rect::MinMax(a, b);
}

TEST(PictureSaver, TheSavedFileIsThePictureOnScreen) {
    PictureScreen world;
    world.TapObject("Canvas/ButtonSave");
    EXPECT_EQ(world.Note(), "Saved to pictures");
    const auto files = PicturesIn(world.Folder());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "tattoo-2027-01-02-153005.png") << "named by the date and time";
    EXPECT_TRUE(world.LogContains("Picture saved to " + files[0].string()));

    const DecodedPng png = Decode(files[0]);
    ASSERT_TRUE(png.rgba);
    const SceneObject& picture = *world.Find("Canvas/Panel4/Frame/Picture");
    const Rect onScreen = ScreenRectOf(picture);
    ASSERT_EQ(png.width, static_cast<int>(std::lround(onScreen.width)));
    ASSERT_EQ(png.height, static_cast<int>(std::lround(onScreen.height)));
    // The check stamp lies over a corner of the picture on screen and is no part of it.
    const Rect stamp = ScreenRectOf(*world.Find("Canvas/Panel4/Frame/Check"));

    ASSERT_TRUE(world.Screenshot((fs::path(world.dataDir()) / "screen.png").string()));
    int compared = 0, close = 0, tattooPixels = 0;
    double totalDiff = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const Vector2 at{onScreen.x + x + 0.5f, onScreen.y + (png.height - 1 - y) + 0.5f};
            if (stamp.Contains(at)) continue;
            const Color32 saved = png.At(x, y);
            const Color32 shown = world.backend().PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
            const int diff = std::max({std::abs(saved.r - shown.r), std::abs(saved.g - shown.g), std::abs(saved.b - shown.b)});
            ++compared;
            totalDiff += diff;
            if (diff <= 24) ++close;
            if (saved.r > 200 && saved.g < 90 && saved.b < 90) ++tattooPixels;
            EXPECT_EQ(saved.a, 255) << "the picture is opaque at " << x << "," << y;
            if (saved.a != 255) return;
        }
    }
    EXPECT_GT(tattooPixels, 1000) << "the tattoo is in the picture";
    EXPECT_LT(totalDiff / compared, 4.0);
    EXPECT_GT(static_cast<double>(close) / compared, 0.98);
}

TEST(PictureSaver, ASecondSaveKeepsTheFirstPicture) {
    PictureScreen world;
    world.TapObject("Canvas/ButtonSave");
    const auto first = PicturesIn(world.Folder());
    ASSERT_EQ(first.size(), 1u);
    const auto firstTime = fs::last_write_time(first[0]);
    const auto firstSize = fs::file_size(first[0]);
    // A stranger's file with the next name is kept too.
    std::ofstream(fs::path(world.Folder()) / "tattoo-2027-01-02-153005-2.png") << "not ours";

    world.Advance(0.5f);
    world.TapObject("Canvas/ButtonSave");
    const auto files = PicturesIn(world.Folder());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(fs::last_write_time(first[0]), firstTime);
    EXPECT_EQ(fs::file_size(first[0]), firstSize);
    EXPECT_EQ(fs::file_size(fs::path(world.Folder()) / "tattoo-2027-01-02-153005-2.png"), 8u);
    EXPECT_TRUE(Decode(fs::path(world.Folder()) / "tattoo-2027-01-02-153005-3.png").rgba);
    EXPECT_EQ(world.Note(), "Saved to pictures");
}

// Nowhere to write: the player is told, the reason is logged, and nothing else changes.
struct NowhereCase {
    const char* name;
    void (*block)(const std::string& folder);
    const char* reason;
};

class NowhereToSave : public ::testing::TestWithParam<NowhereCase> {};

TEST_P(NowhereToSave, SaysSoAndChangesNothing) {
    PictureScreen world;
    const std::string folder = world.Folder();
    GetParam().block(folder);
    world.ClearLog();
    world.TapObject("Canvas/ButtonSave");
    EXPECT_EQ(world.Note(), "Couldn't save");
    ASSERT_EQ(world.LogCount(LogLevel::Warning), 1);
    EXPECT_TRUE(world.LogContains(std::string("Couldn't save the picture: ") + GetParam().reason)) << world.log().back().text;
    EXPECT_FALSE(fs::is_directory(folder));
    EXPECT_TRUE(world.Active("Canvas/Panel4"));
    EXPECT_FALSE(world.Blocking());
}

INSTANTIATE_TEST_SUITE_P(
    Location, NowhereToSave,
    ::testing::Values(
        // A file where the folder should be: not even an administrator can save there.
        NowhereCase{"AFileInTheWay", [](const std::string& folder) { std::ofstream(folder) << "in the way"; },
                    "cannot make the folder"},
        NowhereCase{"SettingsInMemoryOnly", [](const std::string&) { Settings::Close(); },
                    "there is no data folder to save into"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureSaver, TheNoteFadesAway) {
    PictureScreen world;
    world.TapObject("Canvas/ButtonSave");
    EXPECT_TRUE(world.Active("Canvas/Note"));
    world.Advance(PictureSaver::kNoteSeconds + PictureSaver::kNoteFadeSeconds + 0.1f);
    EXPECT_FALSE(world.Active("Canvas/Note"));
}

TEST(PictureSaver, TheFolderMovesWithTheDataDirectory) {
    const fs::path dir = fs::temp_directory_path() / ("inkparlour-pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        LocationWorld world(gametest::FreshOptions(dir.string()));
        EXPECT_EQ(PictureSaver::PicturesFolder(), (dir / "pictures").string());
    }
    fs::remove_all(dir);
}

}  // namespace
