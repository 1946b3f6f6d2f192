#include <gtest/gtest.h>

#include <stb_image.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/Settings.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/kit/ShortNote.h"
#include "game/location/LocationWorld.h"
#include "game/location/PictureCapture.h"
#include "game/location/PictureSaver.h"
#include "game/rewards/LocalClock.h"

using namespace engine;
using namespace locationtest;
namespace fs = std::filesystem;

namespace {

// Owns the pixels stb_image allocates with malloc, hence the std::free deleter. A null rgba means
// decoding failed, and At must not be called then.
struct DecodedPng {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, &std::free};
    Color32 At(int x, int yFromTop) const {
        // Rows run from the top with four bytes to a pixel: in an image 300 wide, At(2, 1) starts
        // at byte (1 * 300 + 2) * 4 = 1208.
        const unsigned char* p = rgba.get() + (static_cast<size_t>(yFromTop) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

DecodedPng Decode(const fs::path& file) {
    DecodedPng png;
    int channels = 0;
    // The last argument forces four channels whatever the file holds, which At's stride depends
    // on; the file's own count goes to channels and is not used.
    png.rgba.reset(stbi_load(file.c_str(), &png.width, &png.height, &channels, 4));
    return png;
}

std::vector<fs::path> PicturesIn(const std::string& folder) {
    std::vector<fs::path> files;
    // With an error code a missing folder gives an empty list instead of an exception, so a failed
    // save shows up in the caller's count.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    // Directory order is unspecified; sorting lets callers take files[0] as the lowest name.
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
    // Taps Save and lets the save run its frames.
    void Save() {
        TapObject("Canvas/ButtonSave");
        Advance(kSaveSeconds);
    }
    static constexpr float kSaveSeconds = 0.5f;
    std::string Note() { return Active("Canvas/Note") ? Find("Canvas/Note/Text")->GetComponent<Text>()->text : ""; }
};

std::vector<uint8_t> BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A platform that hands files to the player (as the browser does), recording each offer.
struct RecordedOffers {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> offers;
    explicit RecordedOffers(bool bAccept) {
        Application::SetFileOffererForTests([this, bAccept](const std::string& name, std::span<const uint8_t> bytes) {
            offers.emplace_back(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
            return bAccept;
        });
    }
    ~RecordedOffers() { Application::SetFileOffererForTests({}); }
};

// Where a rect lies on screen, in pixels from the bottom-left.
Rect ScreenRectOf(const SceneObject& obj) {
    // Corners 0 and 2 serve as minimum and maximum, which describes the rect fully only while it
    // is not rotated.
    Vector3 corners[4];
    obj.transformAs<RectTransform>()->GetWorldCorners(corners);
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const Vector2 b = RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    return Rect::MinMax(a, b);
}

TEST(PictureSaver, TheSavedFileIsThePictureOnScreen) {
    PictureScreen world;
    world.Save();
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
    world.Save();
    const auto first = PicturesIn(world.Folder());
    ASSERT_EQ(first.size(), 1u);
    const auto firstTime = fs::last_write_time(first[0]);
    const auto firstSize = fs::file_size(first[0]);
    // A stranger's file with the next name is kept too.
    std::ofstream(fs::path(world.Folder()) / "tattoo-2027-01-02-153005-2.png") << "not ours";

    world.Advance(0.5f);
    world.Save();
    const auto files = PicturesIn(world.Folder());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(fs::last_write_time(first[0]), firstTime);
    EXPECT_EQ(fs::file_size(first[0]), firstSize);
    EXPECT_EQ(fs::file_size(fs::path(world.Folder()) / "tattoo-2027-01-02-153005-2.png"), 8u);
    EXPECT_TRUE(Decode(fs::path(world.Folder()) / "tattoo-2027-01-02-153005-3.png").rgba);
    EXPECT_EQ(world.Note(), "Saved to pictures");
}

// The tap takes the picture down; the save then runs over frames. Whatever the screen
// does meanwhile, the file holds the pixels drawn all at once at the tap, and it comes
// whole with its note.
TEST(PictureSaver, TheFileIsThePictureAtTheTap) {
    PictureScreen world;
    SceneObject& picture = *world.Find("Canvas/Panel4/Frame/Picture");
    const auto atTheTap = PictureCapture::Capture(*picture.transformAs<RectTransform>());
    world.TapObject("Canvas/ButtonSave");
    EXPECT_TRUE(PicturesIn(world.Folder()).empty()) << "the file is written frames after the tap";
    EXPECT_EQ(world.Note(), "");
    picture.transform().localScale = {0.5f, 0.5f, 1};
    world.Find("Canvas/Panel4")->SetActive(false);
    world.Advance(PictureScreen::kSaveSeconds);

    EXPECT_EQ(world.Note(), "Saved to pictures");
    const auto files = PicturesIn(world.Folder());
    ASSERT_EQ(files.size(), 1u);
    const DecodedPng png = Decode(files[0]);
    ASSERT_TRUE(png.rgba);
    ASSERT_EQ(png.width, atTheTap->width());
    ASSERT_EQ(png.height, atTheTap->height());
    const auto expected = atTheTap->GetRawTextureData();
    const size_t row = static_cast<size_t>(png.width) * 4;
    int differentRows = 0;
    for (int y = 0; y < png.height; ++y)  // the file's rows top first, the texture's bottom first
        if (std::memcmp(png.rgba.get() + y * row, expected.data() + (png.height - 1 - y) * row, row) != 0)
            ++differentRows;
    EXPECT_EQ(differentRows, 0);
}

// More taps while a save runs, and leaving the screen before it is done: one picture each
// time, whole.
TEST(PictureSaver, MoreTapsOrLeavingDuringASaveKeepOnePicture) {
    for (const bool bLeave : {false, true}) {
        SCOPED_TRACE(bLeave ? "left the screen" : "tapped again");
        PictureScreen world;
        const std::string folder = world.Folder();
        world.TapObject("Canvas/ButtonSave");
        if (bLeave)
            world.LoadScene("TattooPicture");
        else
            world.TapObject("Canvas/ButtonSave");
        world.Advance(PictureScreen::kSaveSeconds);
        const auto files = PicturesIn(folder);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(Decode(files[0]).rgba);
        EXPECT_EQ(world.LogCount(LogLevel::Warning), 0);
    }
}

// Nowhere to write: the player is told, the reason is logged, and nothing else changes.
struct NowhereCase {
    const char* name;
    // A plain function pointer, so only lambdas without captures fit.
    void (*block)(const std::string& folder);
    const char* reason;
};

class NowhereToSave : public ::testing::TestWithParam<NowhereCase> {};

TEST_P(NowhereToSave, SaysSoAndChangesNothing) {
    PictureScreen world;
    const std::string folder = world.Folder();
    GetParam().block(folder);
    world.ClearLog();
    world.Save();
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

struct OfferCase {
    const char* name;
    bool bAccepted;     // whether the platform handed the picture over
    bool bStoreOpen;    // whether there is a data folder for the gallery's copy
    const char* note;
    int offers;
};

class OfferedToThePlayer : public ::testing::TestWithParam<OfferCase> {};

// Where files can leave the game, Save keeps the gallery's copy and offers that very
// picture; the note says "Couldn't save" whenever either did not happen.
TEST_P(OfferedToThePlayer, KeepsACopyAndSaysWhetherItLeft) {
    const OfferCase& c = GetParam();
    RecordedOffers platform(c.bAccepted);
    PictureScreen world;
    if (!c.bStoreOpen) Settings::Close();
    world.ClearLog();
    world.Save();
    EXPECT_EQ(world.Note(), c.note);
    ASSERT_EQ(static_cast<int>(platform.offers.size()), c.offers);
    EXPECT_EQ(world.LogCount(LogLevel::Warning), c.bAccepted && c.bStoreOpen ? 0 : 1);
    if (!c.bStoreOpen) return;
    const auto files = PicturesIn(world.Folder());
    ASSERT_EQ(files.size(), 1u) << "the copy for the gallery stays either way";
    const auto& [name, bytes] = platform.offers[0];
    EXPECT_EQ(name, "ink-parlour-2027-01-02-153005.png");
    EXPECT_EQ(bytes, BytesOf(files[0])) << "the player gets the picture that was saved";
    if (!c.bAccepted) {
        EXPECT_TRUE(world.LogContains("Couldn't offer ink-parlour-2027-01-02-153005.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Location, OfferedToThePlayer,
    ::testing::Values(OfferCase{"HandedOver", true, true, "Saved, and kept in My tattoos", 1},
                      OfferCase{"TheOfferFailed", false, true, "Couldn't save", 1},
                      OfferCase{"NoCopyNoOffer", true, false, "Couldn't save", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The disk runs out in the middle of the picture's bytes: the write is killed there (as
// by a power cut or a kill) or fails there (a full disk). Either way no picture name holds
// a part of a picture, and what the write left is gone at the next start.
TEST(PictureSaver, AWriteCutShortLeavesNoPartOfAPictureUnderItsName) {
    struct Case {
        const char* name;
        bool bKilled;
    };
    for (const Case& c : {Case{"killed mid-write", true}, Case{"the disk full mid-write", false}}) {
        SCOPED_TRACE(c.name);
        PictureScreen world;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Past 4 KB a write kills the process, or fails as on a full disk.
            signal(SIGXFSZ, c.bKilled ? SIG_DFL : SIG_IGN);
            const rlimit room{4096, 4096};
            if (setrlimit(RLIMIT_FSIZE, &room) != 0) _exit(2);
            world.Save();
            _exit(world.Note() == "Couldn't save" && world.LogContains("Couldn't save the picture") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.bKilled)
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short";
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player was not told";

        std::vector<fs::path> pictures, leftovers;
        for (const fs::path& file : PicturesIn(world.Folder()))
            (AtomicFile::IsTemporaryName(file.filename().string()) ? leftovers : pictures).push_back(file);
        EXPECT_TRUE(pictures.empty()) << pictures.front() << " holds " << fs::file_size(pictures.front()) << " bytes";
        EXPECT_EQ(leftovers.size(), c.bKilled ? 1u : 0u) << "a failed write removes its own file";
        AtomicFile::RemoveLeftovers(world.dataDir());
        EXPECT_TRUE(PicturesIn(world.Folder()).empty()) << "the next start removes the leftover";
        world.Save();
        EXPECT_EQ(world.Note(), "Saved to pictures");
    }
}

TEST(PictureSaver, TheNoteFadesAway) {
    PictureScreen world;
    world.Save();
    EXPECT_TRUE(world.Active("Canvas/Note"));
    world.Advance(ShortNote::kSeconds + ShortNote::kFadeSeconds + 0.1f);
    EXPECT_FALSE(world.Active("Canvas/Note"));
}

TEST(PictureSaver, TheFolderMovesWithTheDataDirectory) {
    const fs::path dir = fs::temp_directory_path() / ("inkparlour-pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // The inner scope destroys the world before its data directory is removed.
        LocationWorld world(gametest::FreshOptions(dir.string()));
        EXPECT_EQ(PictureSaver::PicturesFolder(), (dir / "pictures").string());
    }
    fs::remove_all(dir);
}

}  // namespace
