#include "engine/app/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Settings;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every test gets its own data directory and sees the errors logged while it runs.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "inkparlour-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = dir / "settings.db";
        Log::SetEchoToStderr(false);
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }

    void TearDown() override {
        Settings::Close();
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Files the store moved aside in `where`, without their journals.
    static std::vector<fs::path> AsideFiles(const fs::path& where) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(where)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-journal"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir;
    fs::path store;
    std::vector<std::string> errors;
    int sink = 0;
};

using Value = std::variant<int, std::string>;

TEST_F(SettingsTest, EveryKindOfKeyAndValueSurvivesAReopen) {
    const std::vector<std::pair<std::string, Value>> cases = {
        {"SoundOn", 0},
        {"Coins", INT_MAX},
        {"Debt", INT_MIN},
        {"PlayerName", std::string("Mia")},
        {"Empty", std::string()},
        {"it's \"quoted\"", std::string("O'Brien said \"hi\"")},
        {"'; DROP TABLE settings; --", std::string("'); DELETE FROM settings; --")},
        {"?1 :name @x $y", std::string("%s %n ?")},
        {"Stencil \xF0\x9F\x96\x8B", std::string("\xC3\xBCn\xC3\xAF")},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
    };
    Settings::Open(dir.string());
    EXPECT_EQ(Settings::FilePath(), store.string());
    for (const auto& [key, value] : cases) {
        if (const int* n = std::get_if<int>(&value)) Settings::SetInt(key, *n);
        else Settings::SetString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(Settings::Save());
    Settings::Close();
    EXPECT_FALSE(Settings::HasKey("SoundOn")) << "Close leaves nothing behind in memory";

    Settings::Open(dir.string());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Settings::HasKey(key));
        if (const int* n = std::get_if<int>(&value)) EXPECT_EQ(Settings::GetInt(key, 12345), *n);
        else EXPECT_EQ(Settings::GetString(key, "default"), std::get<std::string>(value));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, LastWriteWinsAndAKeyHoldsOneType) {
    Settings::Open(dir.string());
    Settings::SetInt("Coins", 5);
    Settings::SetString("Name", "Ada");
    ASSERT_TRUE(Settings::Save());
    Settings::SetInt("Coins", 1250);  // saved by Close, not by the Save above
    Settings::SetInt("Name", 3);
    Settings::SetString("Title", "Master");
    Settings::Close();

    Settings::Open(dir.string());
    EXPECT_EQ(Settings::GetInt("Coins"), 1250);
    EXPECT_EQ(Settings::GetInt("Name", -1), 3);
    EXPECT_EQ(Settings::GetString("Name", "none"), "none");
    EXPECT_EQ(Settings::GetInt("Title", -1), -1);
    EXPECT_EQ(Settings::GetString("Title"), "Master");
}

TEST_F(SettingsTest, MissingKeysReadAsTheirDefaults) {
    // Memory only, before any Open: the game still runs, nothing is written.
    EXPECT_FALSE(Settings::IsOpen());
    EXPECT_EQ(Settings::FilePath(), "");
    EXPECT_EQ(Settings::GetInt("SoundOn", 1), 1);
    Settings::SetInt("SoundOn", 0);
    EXPECT_EQ(Settings::GetInt("SoundOn", 1), 0);
    EXPECT_FALSE(Settings::Save());

    // A fresh directory: a missing file is an empty store, not an error.
    Settings::Open(dir.string());
    EXPECT_TRUE(Settings::IsOpen());
    EXPECT_FALSE(Settings::HasKey("SoundOn")) << "the file's contents replace memory";
    EXPECT_EQ(Settings::GetInt("SoundOn", 1), 1);
    EXPECT_EQ(Settings::GetInt("Missing"), 0);
    EXPECT_EQ(Settings::GetString("Missing"), "");
    EXPECT_EQ(Settings::GetString("Missing", "fallback"), "fallback");
    EXPECT_TRUE(Settings::Save());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, OpeningAnotherStoreSavesAndClosesTheFirst) {
    const fs::path other = dir / "other";
    Settings::Open(dir.string());
    Settings::SetInt("Coins", 7);
    Settings::Open(other.string());
    EXPECT_EQ(Settings::FilePath(), (other / "settings.db").string());
    EXPECT_FALSE(Settings::HasKey("Coins"));
    Settings::Open(dir.string());
    EXPECT_EQ(Settings::GetInt("Coins"), 7);
}

TEST_F(SettingsTest, TheUsersDataDirectoryFollowsXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;  // nullopt: unset
        fs::path expectedDir;
    };
    const fs::path home = dir / "home";
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME", (dir / "xdg").string(), dir / "xdg" / "inkparlour"},
        {"HOME", std::nullopt, home / ".local/share/inkparlour"},
        {"relative XDG_DATA_HOME is ignored", "relative/xdg", home / ".local/share/inkparlour"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto savedXdg = saved("XDG_DATA_HOME"), savedHome = saved("HOME");
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };

    setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore("XDG_DATA_HOME", c.xdg);
        Settings::Open(Settings::UserDataDir("inkparlour"));
        EXPECT_EQ(Settings::FilePath(), (c.expectedDir / "settings.db").string());
        EXPECT_TRUE(fs::is_directory(c.expectedDir));
        Settings::Close();
    }
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, ACorruptFileIsKeptAsideAndTheGameRunsOnDefaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> spoil;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::string bytes;
             for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xff);
             WriteFile(file, bytes);
         }},
        {"another program's database",
         [](const fs::path& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                        "INSERT INTO scores VALUES ('Ada', 3);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
        {"our store with its table page overwritten",
         [](const fs::path& file) {
             Settings::Open(file.parent_path().string());
             Settings::SetString("PlayerName", "Mia");
             Settings::Close();
             std::string bytes = ReadFile(file);
             ASSERT_GE(bytes.size(), 8192u);
             for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
             WriteFile(file, bytes);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir / "case";
        fs::remove_all(caseDir);
        fs::create_directory(caseDir);
        const fs::path file = caseDir / "settings.db";
        c.spoil(file);
        const std::string badBytes = ReadFile(file);
        errors.clear();

        Settings::Open(caseDir.string());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_FALSE(Settings::HasKey("PlayerName"));
        EXPECT_EQ(Settings::GetInt("SoundOn", 1), 1);

        const std::vector<fs::path> aside = AsideFiles(caseDir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), badBytes) << "the bad file is kept as it was";

        Settings::SetInt("SoundOn", 0);
        EXPECT_TRUE(Settings::Save());
        Settings::Close();
        Settings::Open(caseDir.string());
        EXPECT_EQ(Settings::GetInt("SoundOn", 1), 0);
        EXPECT_EQ(errors.size(), 1u) << "the fresh store opens cleanly";
        EXPECT_EQ(ReadFile(aside[0]), badBytes);
        Settings::Close();
    }
}

TEST_F(SettingsTest, AnUnwritablePlaceLogsOnceAndKeepsValuesInMemory) {
    // A regular file where a directory should be stops writes even for root.
    const fs::path blocker = dir / "blocker";
    WriteFile(blocker, "not a directory");
    struct Case {
        const char* name;
        fs::path dataDir;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"the directory cannot be created", blocker / "data", [] {}},
        {"the file cannot be created", dir / "linked",
         [&] {
             fs::create_directory(dir / "linked");
             fs::create_symlink(blocker / "settings.db", dir / "linked" / "settings.db");
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        errors.clear();
        Settings::Open(c.dataDir.string());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.dataDir.string()), std::string::npos) << errors[0];

        Settings::SetInt("Coins", 40);
        Settings::SetString("PlayerName", "Mia");
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Settings::Save());
        EXPECT_EQ(Settings::GetInt("Coins"), 40);
        EXPECT_EQ(Settings::GetString("PlayerName"), "Mia");
        Settings::Close();
        EXPECT_EQ(errors.size(), 1u) << "failed saves are not logged again";
    }
    EXPECT_EQ(ReadFile(blocker), "not a directory");
}

// Spans several database pages, so a save is many writes and a kill can land between them.
std::string Padding(int k) { return std::string(24 * 1024, static_cast<char>('a' + k % 26)); }

// The child of the kill test: saves a counter in a tight loop until it is killed. It
// reports the first value it saved (or -1 if that save failed) through `reportFd`.
[[noreturn]] void SaveCounterForever(const fs::path& dataDir, int reportFd, pid_t parent) {
    Settings::Open(dataDir.string());
    int k = Settings::GetInt("n", 0);
    bool bReported = false;
    while (getppid() == parent) {
        ++k;
        Settings::SetInt("n", k);
        Settings::SetString("s", std::to_string(k));
        Settings::SetString("pad", Padding(k));
        const bool bSaved = Settings::Save();
        if (!bReported) {
            int message = bSaved ? k : -1;
            if (write(reportFd, &message, sizeof message) != sizeof message) _exit(2);
            bReported = true;
        }
        if (!bSaved) _exit(1);
    }
    _exit(0);
}

TEST_F(SettingsTest, AKillDuringSavesLeavesTheLastCompletedSave) {
    std::mt19937 rng(20240511);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int lastN = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t parent = getpid();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveCounterForever(dir, fds[1], parent);
        }
        close(fds[1]);
        int firstSaved = 0;
        const ssize_t got = read(fds[0], &firstSaved, sizeof firstSaved);
        close(fds[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof firstSaved));
        ASSERT_GT(firstSaved, 0) << "the child's first save failed";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped saving on its own";

        Settings::Open(dir.string());
        const int n = Settings::GetInt("n", -1);
        ASSERT_EQ(Settings::GetString("s", "missing"), std::to_string(n)) << "values of two saves mixed";
        ASSERT_EQ(Settings::GetString("pad"), Padding(n)) << "values of two saves mixed";
        ASSERT_GE(n, firstSaved) << "a save that returned true was lost";
        ASSERT_GE(n, lastN) << "the counter went backwards";
        lastN = n;
        Settings::Close();
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(AsideFiles(dir).empty());
}

}  // namespace
