#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "app/GameProcess.h"
#include "engine/assets/PngReader.h"

// A picture the player saves lands where they look for pictures: the game played as a
// new user of the machine (a home of its own, no folders set up), whose bot saves the
// first finished tattoo.

namespace {

namespace fs = std::filesystem;

using Env = testenv::ScopedEnv;

TEST(PicturesFolder, SaveLandsInTheHomesPicturesFolderAsAPng) {
    apptest::TempDir home;
    Env h("HOME", home.path.c_str()), data("XDG_DATA_HOME", nullptr), config("XDG_CONFIG_HOME", nullptr),
        pictures("XDG_PICTURES_DIR", nullptr);
    const apptest::Outcome run =
        apptest::RunGame({"--headless", "--autoplay", "--seed", "7", "--frames", "9000"}, home / "log.txt");
    ASSERT_TRUE(run.bExited && run.code == 0) << run.output;

    const fs::path folder = home.path / "Pictures" / "Ink Parlour";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u) << run.output;
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(files[0].filename().string().rfind("tattoo-", 0), 0u);
    const std::string bytes = apptest::ReadFile(files[0]);
    engine::PngReader::Image image;
    std::string why;
    ASSERT_TRUE(engine::PngReader::Read({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, image, why))
        << why;
    EXPECT_GT(image.width, 100);
    EXPECT_GT(image.height, 100);
    EXPECT_NE(run.output.find("Picture saved to " + files[0].string()), std::string::npos);
    EXPECT_FALSE(fs::exists(home.path / ".local/share/inkparlour/pictures")) << "not in the hidden data folder";
}

}  // namespace
