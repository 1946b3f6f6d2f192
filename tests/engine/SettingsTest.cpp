/*
 * Exercises the settings store against real files in a temporary directory. The usual path is to
 * open, set values, save or close, then open again and compare what comes back with what was
 * written, together with the error lines caught by the fixture. Damaged stores are made by writing
 * bytes or SQL straight into the file while Settings is closed. Full disks, killed processes and,
 * under root, missing write access are played in forked children, which answer through their exit
 * status or a pipe. Settings holds one state for the whole process, so each test has to leave it
 * closed.
 */
#include "engine/app/Settings.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// A missing file reads as an empty string, just like an empty one, so a test that must tell them
// apart also checks fs::exists.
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
        // mkdtemp replaces the X's in the buffer itself, so pattern must be writable and names the
        // real directory only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = dir / "settings.db";
        Log::SetEchoToStderr(false);
        // The sink captures this, so it must be removed before the fixture goes away.
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }

    void TearDown() override {
        // The state of Settings outlives the test object. Closing here, even after an ASSERT ended
        // the test early, keeps its values out of the next test and lets go of the file before the
        // directory is deleted.
        Settings::Close();
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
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
        // directory_iterator promises no order, so a caller that compares names by position has to
        // sort them first.
        return found;
    }

    fs::path dir;
    fs::path store;
    std::vector<std::string> errors;
    // The id from AddSink, kept for RemoveSink.
    int sink = 0;
};

using Value = std::variant<int, std::string>;

TEST_F(SettingsTest, EveryKindOfKeyAndValueSurvivesAReopen) {
    // Quotes, SQL fragments, parameter marks and format marks would go wrong in a store that
    // pasted text into its statements. The lengths 7 and 3 are spelled out because a string built
    // from a bare literal would stop at the nul byte.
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
        // The default 12345 equals none of the stored numbers, so a lost key cannot pass as a
        // match.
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
    // Setting the number 3 replaced the text "Ada" under the same key, so reading it as text gives
    // the default.
    EXPECT_EQ(Settings::GetString("Name", "none"), "none");
    // Text is not converted either: asking for Title as a number gives the default -1.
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
    // With no store open the value is held in memory, but Save still reports that nothing reached
    // a disk.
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
    // There was no Save after setting Coins, so this Open has to write the 7 itself before it
    // switches stores.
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
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returned.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto savedXdg = saved("XDG_DATA_HOME"), savedHome = saved("HOME");
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        // An unset variable and an empty one are different states, so nullopt removes the variable
        // instead of setting it to "".
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };

    // The environment belongs to the whole process. The checks up to the restore calls are
    // EXPECTs, because an ASSERT would return early and leave the changed values to later tests.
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
             // The same bytes on each run, starting 11, 48, 85. A SQLite file starts with the
             // letter S, which is 83, so this one has no valid header.
             for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xff);
             WriteFile(file, bytes);
         }},
        {"another program's database",
         [](const fs::path& file) {
             // SQLite itself finds nothing wrong with this file, so the store has to notice that
             // the contents are not its own.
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
             // With 4096-byte pages the first page holds the header and schema and the second
             // holds table rows. Overwriting bytes 4096 to 8191 therefore leaves the header intact
             // and ruins what comes after it.
             ASSERT_GE(bytes.size(), 8192u);
             for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
             WriteFile(file, bytes);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir / "case";
        // The directory is reused, so it is emptied first; otherwise the copy set aside by the
        // case before would spoil the count of one below.
        fs::remove_all(caseDir);
        fs::create_directory(caseDir);
        const fs::path file = caseDir / "settings.db";
        c.spoil(file);
        const std::string badBytes = ReadFile(file);
        // Making the bad file may itself go through Settings, so the list is emptied just before
        // the Open under test.
        errors.clear();

        Settings::Open(caseDir.string());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_FALSE(Settings::HasKey("PlayerName"));
        EXPECT_EQ(Settings::GetInt("SoundOn", 1), 1);

        const std::vector<fs::path> aside = AsideFiles(caseDir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), badBytes) << "the bad file is kept as it was";

        // The bad file has been moved away, so this value goes into a new store under the old
        // name. Reading 0 after the reopen, where the default is 1, shows that it was really
        // written.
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

TEST_F(SettingsTest, ARowThatCannotBeReadIsLeftAsideAndEveryOtherRowIsKept) {
    struct Case {
        const char* name;
        std::string badKey;  // as SQL
        std::string badValue;
        const char* named;  // how the error names the row
    };
    // Keys and values are pasted into the statement as SQL literals and so carry their own quotes.
    // The two integers lie one step outside the range of a 32-bit int, 2147483647 and -2147483648,
    // the closest values that no longer fit.
    const std::vector<Case> cases = {
        {"a real", "'Weight'", "72.5", "Weight"},
        {"a blob", "'Photo'", "x'00ff'", "Photo"},
        {"an integer above 32 bits", "'Coins'", "2147483648", "Coins"},
        {"an integer below 32 bits", "'Debt'", "-2147483649", "Debt"},
        {"a key that is not text", "x'6b6579'", "'blob key'", "not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Each case starts from a new file, so the bad row of the case before cannot add a second
        // error.
        fs::remove(store, ec);
        Settings::Open(dir.string());
        Settings::SetInt("concent", 1);
        Settings::SetString("Data1", "0;2;5");
        Settings::SetString("Data2", "1;3");
        Settings::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        const std::string insert = "PRAGMA ignore_check_constraints = ON;"
                                   "INSERT INTO settings (key, value) VALUES (" + c.badKey + ", " + c.badValue + ");";
        ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        // Reads the row through a connection of its own, so it sees what the file holds and not
        // what Settings has in memory. quote() returns the value as an SQL literal, which shows a
        // change of type as well as of content.
        auto badRow = [&] {
            sqlite3* reader = nullptr;
            EXPECT_EQ(sqlite3_open(store.c_str(), &reader), SQLITE_OK);
            std::string found;
            const std::string query = "SELECT quote(value) FROM settings WHERE key = " + c.badKey;
            sqlite3_exec(reader, query.c_str(), [](void* out, int, char** v, char**) {
                *static_cast<std::string*>(out) = v[0] ? v[0] : "NULL";
                return 0;
            }, &found, nullptr);
            sqlite3_close(reader);
            return found;
        };
        const std::string badAsStored = badRow();
        errors.clear();

        Settings::Open(dir.string());
        EXPECT_EQ(Settings::GetInt("concent"), 1);
        EXPECT_EQ(Settings::GetString("Data1"), "0;2;5");
        EXPECT_EQ(Settings::GetString("Data2"), "1;3");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(store.string()), std::string::npos) << errors[0];
        EXPECT_TRUE(AsideFiles(dir).empty()) << "the file itself is sound";

        // Changing a good row forces a real write, which is where a store that rewrote the whole
        // table from memory would lose the row it had skipped.
        Settings::SetString("Data1", "0;2;5;9");
        EXPECT_TRUE(Settings::Save());
        Settings::Close();
        EXPECT_EQ(badRow(), badAsStored) << "a save leaves the row it could not read as it was";
        Settings::Open(dir.string());
        EXPECT_EQ(Settings::GetString("Data1"), "0;2;5;9");
        EXPECT_EQ(Settings::GetInt("concent"), 1);
        Settings::Close();
    }
}

// A first run on a full disk: every write fails, but the file gets created.
void FirstRunOnAFullDisk(const fs::path& dataDir) {
    // The size limit binds the whole process, and lowering the hard limit cannot be undone without
    // privileges, so it is set in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past its file size limit. Once it is
        // ignored, the write fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit noRoom{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &noRoom) != 0) _exit(2);
        Settings::Open(dataDir.string());
        Settings::SetInt("concent", 1);
        // The result is turned round: 0 means Save failed as it should, 1 means it claimed
        // success, and 2 above means the limit could not be set. _exit skips the exit handlers and
        // buffered output copied from the parent.
        _exit(Settings::Save() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save on a full disk did not fail";
}

// Opens the store in a child process for which the disk is full: every write that would
// grow a file fails, as on a full file system. Returns the child's findings: the number
// of error lines, whether it read any value, and whether a save claimed success.
struct FullDiskStart {
    // The starting values are the bad outcome. A broken pipe or a crashed child returns them
    // unchanged, and each one fails the caller's checks, which want 1, false and false.
    int errors = -1;
    bool bReadValues = true;
    bool bSaved = true;
};
FullDiskStart StartOnAFullDisk(const fs::path& dataDir, std::vector<std::string>& errors) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit noRoom{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &noRoom) != 0) _exit(2);
        // After the fork this is the child's own copy, filled by the sink it inherited. The
        // parent's list sees none of it, which is why the count travels through the pipe.
        errors.clear();
        Settings::Open(dataDir.string());
        FullDiskStart found;
        found.bReadValues = Settings::HasKey("appStartedNumber") || Settings::HasKey("Data1");
        Settings::SetInt("appStartedNumber", 1);
        found.bSaved = Settings::Save();
        Settings::Close();
        found.errors = static_cast<int>(errors.size());
        // The file size limit does not apply to pipes, so the findings still get through.
        const bool bSent = write(pipeEnds[1], &found, sizeof found) == sizeof found;
        _exit(bSent ? 0 : 3);
    }
    // The parent must give up its write end, or read would wait forever if the child died without
    // sending anything.
    close(pipeEnds[1]);
    FullDiskStart found;
    const bool bRead = read(pipeEnds[0], &found, sizeof found) == sizeof found;
    close(pipeEnds[0]);
    int status = 0;
    // The child is reaped before the outcome is judged, so a failed run leaves no zombie behind.
    waitpid(child, &status, 0);
    if (!bRead || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return found;
}

TEST_F(SettingsTest, AFullDiskAtTheStartRunsOnDefaultsAndLeavesTheStoreWholeForTheNextStart) {
    Settings::Open(dir.string());
    Settings::SetInt("appStartedNumber", 3);
    Settings::SetString("Data1", "0;2;5");
    ASSERT_TRUE(Settings::Save());
    // Closed before the fork, because a SQLite connection must not be carried into a child
    // process.
    Settings::Close();
    const std::string saved = ReadFile(store);

    const FullDiskStart found = StartOnAFullDisk(dir, errors);
    EXPECT_EQ(found.errors, 1) << "one error line";
    EXPECT_FALSE(found.bReadValues) << "the game runs on defaults";
    EXPECT_FALSE(found.bSaved) << "nothing is saved over the store";
    EXPECT_TRUE(AsideFiles(dir).empty()) << "a store that could not be read for want of room is not bad";
    EXPECT_EQ(ReadFile(store), saved);

    errors.clear();
    Settings::Open(dir.string());
    // The message is built only when the check fails, and then the list has at least one line, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Settings::GetInt("appStartedNumber"), 3);
    EXPECT_EQ(Settings::GetString("Data1"), "0;2;5");
}

TEST_F(SettingsTest, AnEmptyFileIsAFreshStore) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"a file of no bytes", [this] { WriteFile(store, ""); }},
        {"with empty journals", [this] {
             // The empty suffix stands for the store itself; the others are the side files that
             // SQLite puts next to a database.
             for (const char* suffix : {"", "-wal", "-shm", "-journal"}) WriteFile(store.string() + suffix, "");
         }},
        {"a first run on a full disk", [this] { FirstRunOnAFullDisk(dir); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the last case left but keeps dir itself, so each case starts with an empty
        // directory.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        c.leave();
        ASSERT_TRUE(fs::exists(store));
        // Repeated starts catch an Open that accepts the empty file once but leaves behind
        // something the next start rejects.
        for (int start = 0; start < 3; ++start) {
            errors.clear();
            Settings::Open(dir.string());
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_FALSE(Settings::HasKey("concent"));
            Settings::Close();
        }
        EXPECT_TRUE(AsideFiles(dir).empty());
        // After the starts that wrote no values, the same file must still work as a normal store.
        Settings::Open(dir.string());
        Settings::SetInt("concent", 1);
        EXPECT_TRUE(Settings::Save());
        Settings::Close();
        Settings::Open(dir.string());
        EXPECT_EQ(Settings::GetInt("concent"), 1);
        Settings::Close();
    }
}

TEST_F(SettingsTest, OnlyTheNewestFewBadFilesAreKeptAside) {
    // Copies from earlier starts, oldest first ("-10" is later than "-2" of the same second).
    const std::vector<std::string> earlier = {
        "settings.db.corrupt-20240101-090000",   "settings.db.corrupt-20240511-142233",
        "settings.db.corrupt-20240511-142233-2", "settings.db.corrupt-20240511-142233-10",
    };
    for (const std::string& name : earlier) WriteFile(dir / name, "old bad bytes " + name);
    WriteFile(dir / (earlier[0] + "-wal"), "its journal");
    // It shares the prefix of the real copies, so a cleanup that went by the prefix alone would
    // count it or delete it.
    WriteFile(dir / "settings.db.corrupt-notes.txt", "not one of ours");
    // A bad store makes the Open set a new copy aside, and with it the older copies are thinned
    // out.
    WriteFile(store, "garbage, not a database at all");

    Settings::Open(dir.string());
    ASSERT_EQ(errors.size(), 1u);
    std::vector<std::string> kept;
    for (const fs::path& aside : AsideFiles(dir)) kept.push_back(aside.filename().string());
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 4u) << "three copies and the file that is not one";
    // The sort is by plain text, where "-10" comes before "-2", so the later of the two copies is
    // listed first. The new copy follows because its date is later, and "notes" comes last because
    // letters sort after digits.
    EXPECT_EQ(kept[0], earlier[3]);
    EXPECT_EQ(kept[1], earlier[2]);
    EXPECT_EQ(ReadFile(dir / kept[2]), "garbage, not a database at all") << kept[2];
    EXPECT_EQ(kept[3], "settings.db.corrupt-notes.txt");
    EXPECT_FALSE(fs::exists(dir / (earlier[0] + "-wal"))) << "a copy's journal goes with it";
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
    // In the first case blocker stands in the middle of the path, so no directory can be made. In
    // the second the directory exists, but its settings.db is a link that leads through blocker,
    // so only creating the file fails.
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
        // The Open has already logged the problem. These three failed saves, and the Close after
        // them, must leave the count at one.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Settings::Save());
        EXPECT_EQ(Settings::GetInt("Coins"), 40);
        EXPECT_EQ(Settings::GetString("PlayerName"), "Mia");
        Settings::Close();
        EXPECT_EQ(errors.size(), 1u) << "failed saves are not logged again";
    }
    EXPECT_EQ(ReadFile(blocker), "not a directory");
}

// Runs `body` as a player who may read what another user left but write none of it.
// Root writes wherever it likes, so under root the body runs in a child process as an
// unprivileged user; its failures are printed there and fail the test here.
void AsPlayerWithoutWriteAccess(const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups, and would keep those of root.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        // The child records failures in its own copy of the test result, which the parent never
        // sees. Counting before and after the body turns them into an exit status and leaves out
        // failures that were there before the fork.
        auto failures = [&result] {
            int n = 0;
            for (int i = 0; i < result.total_part_count(); ++i) n += result.GetTestPartResult(i).failed();
            return n;
        };
        const int before = failures();
        body();
        _exit(failures() == before ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed (see above)";
}

// Saves and then dies without closing, as a killed game does: its last save is left in
// the journal beside the file.
void SaveAndDie(const fs::path& dataDir, const std::function<void()>& set) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings::Open(dataDir.string());
        set();
        // _exit runs no destructors or exit handlers, so nothing gets to close the store on the
        // way out.
        _exit(Settings::Save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SettingsTest, AStoreThePlayerMayOnlyReadIsReadAndOnlySavingFails) {
    struct Case {
        const char* name;
        bool bKilledWriter;  // the other user's game was killed after its last save
        fs::perms folder, file;
    };
    using P = fs::perms;
    const P readOnlyFile = P::owner_read | P::group_read | P::others_read;
    const P writableFile = readOnlyFile | P::owner_write;
    // On a folder the exec bits allow entering it, so known files can be opened while none can be
    // created or removed.
    const P readOnlyFolder = readOnlyFile | P::owner_exec | P::group_exec | P::others_exec;
    const P writableFolder = readOnlyFolder | P::owner_write;
    // Write permission belongs to the owner alone. An ordinary user running the tests is that
    // owner, so the second case leaves the folder writable and locks the file. Under root the body
    // runs as someone else, who can write neither.
    const std::vector<Case> cases = {
        {"a folder the player may not write", false, readOnlyFolder, writableFile},
        {"a file the player may not write", false, writableFolder, readOnlyFile},
        {"neither, after a killed run", true, readOnlyFolder, readOnlyFile},
    };
    // mkdtemp opens the directory to its owner only, so the unprivileged user could not even reach
    // the case folder.
    fs::permissions(dir, writableFolder);  // the player may look inside

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir / "case";
        if (fs::exists(caseDir)) fs::permissions(caseDir, fs::perms::owner_all);
        fs::remove_all(caseDir);
        fs::create_directory(caseDir);
        const fs::path file = caseDir / "settings.db";
        Settings::Open(caseDir.string());
        Settings::SetInt("concent", 1);
        Settings::SetString("Data1", "0;2;5");
        Settings::Close();
        if (c.bKilledWriter) SaveAndDie(caseDir, [] { Settings::SetInt("appStartedNumber", 7); });
        // This takes in any journals beside the store too, so a reader cannot count on being able
        // to write those either.
        for (const auto& entry : fs::directory_iterator(caseDir)) fs::permissions(entry.path(), c.file);
        fs::permissions(caseDir, c.folder);
        const std::string bytes = ReadFile(file);
        errors.clear();

        // The checks on errors have to be inside the body: under root it runs in a child, and the
        // parent's list stays empty.
        AsPlayerWithoutWriteAccess([&] {
            Settings::Open(caseDir.string());
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_EQ(Settings::GetInt("concent"), 1);
            EXPECT_EQ(Settings::GetString("Data1"), "0;2;5");
            // The 7 was saved just before the writer died, so finding it here shows that the last
            // save is read even where nothing may be written.
            EXPECT_EQ(Settings::GetInt("appStartedNumber"), c.bKilledWriter ? 7 : 0);
            Settings::SetInt("concent", 0);
            EXPECT_FALSE(Settings::Save());
            EXPECT_FALSE(Settings::Save());
            Settings::Close();
            EXPECT_EQ(errors.size(), 1u) << "one error line for the saves that fail";
            if (!errors.empty()) {
                EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
            }
        });
        EXPECT_EQ(ReadFile(file), bytes) << "the other user's file is left as it was";
        EXPECT_TRUE(AsideFiles(caseDir).empty());
        // Without write permission on the folder its files could not be deleted, neither by the
        // next case nor by TearDown.
        fs::permissions(caseDir, fs::perms::owner_all);
    }
}

// Spans several database pages, so a save is many writes and a kill can land between them.
std::string Padding(int k) { return std::string(24 * 1024, static_cast<char>('a' + k % 26)); }

// The child of the kill test: saves a counter in a tight loop until it is killed. It
// reports the first value it saved (or -1 if that save failed) through `reportFd`.
[[noreturn]] void SaveCounterForever(const fs::path& dataDir, int reportFd, pid_t parent) {
    Settings::Open(dataDir.string());
    // Goes on from the value the killed child before it left in the store, so the counter grows
    // from round to round.
    int k = Settings::GetInt("n", 0);
    bool bReported = false;
    // When the parent dies the child is handed to another process and getppid changes, so an
    // orphan does not go on saving forever.
    while (getppid() == parent) {
        ++k;
        Settings::SetInt("n", k);
        Settings::SetString("s", std::to_string(k));
        // The letter follows from k, so neighbouring saves differ and the reader can rebuild the
        // text it expects from n alone. 11 gives 'l' and 12 gives 'm'.
        Settings::SetString("pad", Padding(k));
        const bool bSaved = Settings::Save();
        // Sent only after Save has returned, so the value reported is one the store has promised
        // to keep. One message is enough, and the loop never waits on the pipe again.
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
    // The fixed seed repeats the same delays on each run, while their spread over 0 to 4000
    // microseconds lets the kills land at different points of a save.
    std::mt19937 rng(20240511);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int lastN = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Taken before the fork, so the child compares against its real parent even if that parent
        // dies at once.
        const pid_t parent = getpid();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveCounterForever(dir, fds[1], parent);
        }
        // With this end still open in the parent, read would hang if the child died before
        // reporting.
        close(fds[1]);
        int firstSaved = 0;
        // Waits for the first finished save, so there is a promised value to look for before the
        // kill is sent.
        const ssize_t got = read(fds[0], &firstSaved, sizeof firstSaved);
        close(fds[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Checked only after the child has been killed and reaped, so a failed ASSERT does not
        // leave one running.
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof firstSaved));
        ASSERT_GT(firstSaved, 0) << "the child's first save failed";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped saving on its own";

        Settings::Open(dir.string());
        // A child killed while saving 12 over 11 may leave either number, but s and pad must
        // belong to the same one. The number may be above firstSaved, since the child went on
        // saving during the delay, but not below it.
        const int n = Settings::GetInt("n", -1);
        ASSERT_EQ(Settings::GetString("s", "missing"), std::to_string(n)) << "values of two saves mixed";
        ASSERT_EQ(Settings::GetString("pad"), Padding(n)) << "values of two saves mixed";
        ASSERT_GE(n, firstSaved) << "a save that returned true was lost";
        ASSERT_GE(n, lastN) << "the counter went backwards";
        lastN = n;
        // Closed before the next round forks, so the new child opens the store for itself.
        Settings::Close();
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(AsideFiles(dir).empty());
}

}  // namespace
