// A customer's finished tattoos kept across the end of the game, whichever way it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/SceneStart.h"
#include "game/progress/SavedProgress.h"
#include "game/rewards/LocalClock.h"
#include "game/salon/SalonWorld.h"
#include "game/state/GameData.h"

using namespace engine;
using gametest::GameWorld;

namespace {

namespace fs = std::filesystem;

const LocalDateTime kToday{2027, 1, 2, 12, 0, 0};

struct Storage {
    std::string dir;
    Storage() {
        std::string pattern = (fs::temp_directory_path() / "inkparlour-progress-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~Storage() { fs::remove_all(dir); }
    std::string operator/(const std::string& name) const { return (fs::path(dir) / name).string(); }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What a run leaves of one finished place, to hold the restored one to.
std::string Fingerprint(int slot) {
    const auto& image = GameData::UradjeneTetovaze[slot];
    if (!image) return "none";
    const auto pixels = image->GetRawTextureData();
    const Vector3 s = GameData::UradjeneTetovazeScale[slot];
    return std::to_string(image->width()) + "x" + std::to_string(image->height()) + " " + std::to_string(s.x) + "," +
           std::to_string(s.y) + "," + std::to_string(s.z) + " " + std::to_string(GameData::UradjeneTetovazeRotZ[slot]) +
           " " + std::string(pixels.begin(), pixels.end());
}

enum class End { Kill, Quit };

// Customer 2 (Zara) tattooed in the salon at places 1 and 3, each left through the
// salon's own Next button and the finished picture; then the game ends as `how` says.
void FinishTwoPlaces(const std::string& dir, End how) {
    salontest::SalonWorld world(2, 1, gametest::FreshOptions(dir));
    ASSERT_TRUE(world.ColourFromStencil(0));
    world.TapObject("Canvas/ButtonNext");
    ASSERT_TRUE(world.WaitForScene("TattooPicture", 5));
    world.Advance(2.5f);
    world.TapObject("Canvas/ButtonNext");
    ASSERT_TRUE(world.WaitForScene("Select Place", 5));
    world.Advance(1.2f);
    world.TapObject("Canvas/Panel3/Frame");
    world.Advance(0.4f);
    world.TapObject("Canvas/ButtonNext");
    ASSERT_TRUE(world.WaitForScene("TattooSalon", 5));
    world.Advance(1.6f);
    ASSERT_TRUE(world.ColourFromStencil(2));
    world.TapObject("Canvas/ButtonNext");
    ASSERT_TRUE(world.WaitForScene("TattooPicture", 5));
    for (int slot = 0; slot < 4; ++slot) {
        const std::string print = Fingerprint(slot);
        WriteAll(dir + "/expected" + std::to_string(slot),
                 std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(print.data()), print.size()));
    }
    // Killed in the middle of the game: no save at the end, no clean-up. A quit ends the
    // world, which saves as a normal end of the game does.
    if (how == End::Kill) raise(SIGKILL);
}

// The game played in a child process that ends as `how` says once two places are done.
bool PlayThenEnd(const std::string& dir, End how) {
    const pid_t child = fork();
    if (child == 0) {
        FinishTwoPlaces(dir, how);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return how == End::Kill ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                            : WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the game again on the home screen of a day whose reward was collected.
struct Restarted : GameWorld {
    explicit Restarted(const std::string& dir) : GameWorld(gametest::FreshOptions(dir)) {
        LocalClock::SetNowForTests(kToday);
        Settings::SetString("VremeIzlaska", kToday.ToString());
        gametest::StartIn(*this, "HomeScene", 1.8f);
    }
    bool Active(const std::string& path) {
        SceneObject* obj = Find(path);
        return obj && obj->activeInHierarchy();
    }
};

TEST(SavedProgress, ContinueBringsBackTheTattoosAfterAKillOrAQuit) {
    for (End how : {End::Kill, End::Quit}) {
        SCOPED_TRACE(how == End::Kill ? "killed" : "quit");
        Storage storage;
        ASSERT_TRUE(PlayThenEnd(storage.dir, how));
        Restarted world(storage.dir);
        ASSERT_TRUE(world.Active("Canvas/ButtonContinue"));
        EXPECT_EQ(world.Find("Canvas/ButtonContinue/Label")->GetComponent<Text>()->text, "Continue with Zara");
        EXPECT_TRUE(GameData::UradjeneTetovaze[0] == nullptr) << "nothing comes back before Continue";

        world.TapObject("Canvas/ButtonContinue");
        ASSERT_TRUE(world.WaitForScene("Select Place", 4));
        world.Advance(1.2f);
        EXPECT_EQ(GameData::selectedModel, 2);
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE("place " + std::to_string(slot + 1));
            const bool bDone = slot == 0 || slot == 2;
            EXPECT_EQ(world.Active("Canvas/Panel" + std::to_string(slot + 1) + "/Frame/DoneMarker"), bDone);
            EXPECT_TRUE(Fingerprint(slot) == ReadAll(storage / ("expected" + std::to_string(slot))))
                << "the image, its scale and its turn are as they were";
        }
        EXPECT_EQ(world.LogCount(LogLevel::Warning), 0);
    }
}

// A new customer chosen on the carousel starts afresh, and Continue is no longer offered.
TEST(SavedProgress, ANewCustomerForgetsTheKeptOne) {
    Storage storage;
    {
        salontest::SalonWorld world(1, 2, gametest::FreshOptions(storage.dir));
        ASSERT_TRUE(world.ColourFromStencil(0));
        world.TapObject("Canvas/ButtonNext");
        ASSERT_TRUE(world.WaitForScene("TattooPicture", 5));
    }
    ASSERT_EQ(fs::directory_iterator(storage / "progress") != fs::directory_iterator(), true);
    {
        Restarted world(storage.dir);
        world.TapObject("Canvas/PlayButton");
        ASSERT_TRUE(world.WaitForScene("SelectModel", 4));
        world.Advance(1.2f);
        world.TapObject("Canvas/Carousel/ContentHolder/Model0");
        ASSERT_TRUE(world.WaitForScene("Hospital", 4));
        EXPECT_EQ(SavedProgress::SavedCustomer(), -1);
        EXPECT_TRUE(GameData::UradjeneTetovaze[1] == nullptr);
    }
    EXPECT_TRUE(fs::is_empty(storage / "progress")) << "the old customer's images are gone";
    Restarted world(storage.dir);
    EXPECT_FALSE(world.Active("Canvas/ButtonContinue"));
}

// A kept image that is gone or damaged frees its place, with one warning; the other
// places come back.
TEST(SavedProgress, AMissingOrDamagedImageFreesItsPlaceOnly) {
    for (const char* damage : {"removed", "cut short", "not a picture", "record names another folder"}) {
        SCOPED_TRACE(damage);
        Storage storage;
        ASSERT_TRUE(PlayThenEnd(storage.dir, End::Quit));
        Settings::Open(storage.dir);
        const std::string record = Settings::GetString(SavedProgress::PlaceKey(2));
        const std::string image = storage / ("progress/" + record.substr(0, record.find(';')));
        const std::string png = ReadAll(image);
        if (std::string(damage) == "removed") fs::remove(image);
        if (std::string(damage) == "cut short") fs::resize_file(image, png.size() / 2);
        if (std::string(damage) == "not a picture") std::ofstream(image) << "hello";
        if (std::string(damage) == "record names another folder")
            Settings::SetString(SavedProgress::PlaceKey(2), "../settings.db" + record.substr(record.find(';')));
        Settings::Close();

        Restarted world(storage.dir);
        world.TapObject("Canvas/ButtonContinue");
        ASSERT_TRUE(world.WaitForScene("Select Place", 4));
        world.Advance(1.2f);
        EXPECT_TRUE(world.Active("Canvas/Panel1/Frame/DoneMarker"));
        EXPECT_FALSE(world.Active("Canvas/Panel3/Frame/DoneMarker"));
        EXPECT_EQ(world.LogCount(LogLevel::Warning), 1);
        EXPECT_TRUE(world.LogContains("the tattoo of place 3 is lost"));
        EXPECT_EQ(Settings::GetString(SavedProgress::PlaceKey(2)), "") << "and it stays free";
    }
}

}  // namespace
