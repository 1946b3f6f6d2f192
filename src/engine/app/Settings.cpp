#include "engine/app/Settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr const char* kFileName = "settings.db";
// Marks the file as ours ("InkP"); a database without it is someone else's file.
constexpr int kApplicationId = 0x496E6B50;
// Bumped when the table layout changes.
constexpr int kFormatVersion = 1;
// A second copy of the game holding the file gets this long before we give up.
constexpr int kBusyTimeoutMs = 250;
// Bad files kept aside, newest first; older ones are removed, so that a fault that comes
// back at every start does not fill the disk with copies.
constexpr std::size_t kKeptAside = 3;

struct Store {
    Values values;
    bool bOpen = false;
    fs::path dir;
    fs::path file;  // empty: memory only
    sqlite3* db = nullptr;
    // The file on disk could not be read and could not be moved aside: never write over it.
    bool bWritesBlocked = false;
    // One error per run of failed writes, not one per Save.
    bool bWriteFailureLogged = false;

    ~Store() {
        if (db) sqlite3_close(db);
    }
};

Store& S() {
    static Store store;
    return store;
}

void ResetStore() {
    Store& s = S();
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    s.bOpen = false;
    s.dir.clear();
    s.file.clear();
    s.bWritesBlocked = false;
    s.bWriteFailureLogged = false;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool Exec(sqlite3* db, const char* sql, std::string& why) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    why = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

// Only a file whose contents are bad is set aside. Any other failure (a full disk, an I/O
// error, a busy, locked or unopenable file, no memory) says nothing about the file, which
// may be whole and readable at the next start.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Loaded: read; Blank: a file with nothing in it yet; Bad: its contents are not a store of
// ours; Trouble: it could not be read, for a reason outside the file.
enum class ReadOutcome { Loaded, Blank, Bad, Trouble };

ReadOutcome Failed(sqlite3* db, int rc, std::string& why) {
    why = sqlite3_errmsg(db);
    return IsCorruption(rc) ? ReadOutcome::Bad : ReadOutcome::Trouble;
}

// Runs a query that yields one integer.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    Statement q;
    int rc = sqlite3_prepare_v2(db, sql, -1, &q.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q.stmt);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    out = sqlite3_column_int64(q.stmt, 0);
    return SQLITE_OK;
}

// A row that could not be read, for the log.
struct SkippedRow {
    std::string key;  // empty when the key itself is not text
    std::string why;
};

// Reads the whole store into `out`, checking on the way that it is a store this game wrote.
// Reads only: a file that turns out not to be ours is left exactly as it was. A row whose
// key or value has no place in the store goes to `skipped` and the other rows are read.
ReadOutcome ReadStore(sqlite3* db, Values& out, std::vector<SkippedRow>& skipped, std::string& why) {
    std::int64_t applicationId = 0, version = 0, objects = 0;
    int rc = QueryInt(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return Failed(db, rc, why);

    // An empty file (a crash right after it was created) holds nothing yet; not an error.
    if (applicationId == 0 && objects == 0) return ReadOutcome::Blank;
    if (applicationId != kApplicationId) {
        why = "not a settings file of ours";
        return ReadOutcome::Bad;
    }
    if (version != kFormatVersion) {
        why = "unknown format version " + std::to_string(version);
        return ReadOutcome::Bad;
    }

    {
        // The check is for a damaged file; a value of the wrong type is one row's trouble,
        // dealt with below, so the table's type rule is left out of it.
        std::string ignored;
        Exec(db, "PRAGMA ignore_check_constraints = ON", ignored);
        Statement check;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
        Exec(db, "PRAGMA ignore_check_constraints = OFF", ignored);
        if (rc != SQLITE_ROW) return Failed(db, rc, why);
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            why = std::string("damaged: ") + (verdict ? verdict : "?");
            return ReadOutcome::Bad;
        }
    }

    Statement rows;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &rows.stmt, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc, why);
    while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.stmt, 0) != SQLITE_TEXT) {
            skipped.push_back({"", "a key that is not text"});
            continue;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 0));
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 0)));
        switch (sqlite3_column_type(rows.stmt, 1)) {
            case SQLITE_INTEGER: {
                std::int64_t v = sqlite3_column_int64(rows.stmt, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    skipped.push_back({std::move(key), "an integer out of range"});
                    break;
                }
                out[std::move(key)] = static_cast<int>(v);
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 1));
                out[std::move(key)] =
                    std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 1)));
                break;
            }
            default:
                skipped.push_back({std::move(key), "a value that is neither an integer nor text"});
                break;
        }
    }
    if (rc != SQLITE_DONE) return Failed(db, rc, why);
    return ReadOutcome::Loaded;
}

// WAL with full syncs: a commit that returned is on disk, and a write cut short by a kill
// is rolled back on the next open. Best effort; a read-only file keeps its journal mode
// and the first Save reports the problem. The page's folder keeps a file whole as it was
// at its last sync, never a part of a write, so there the journal stays in memory: on
// disk it would only cost two more stored files a save.
void ConfigureConnection(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string ignored;
#ifdef __wasi__
    Exec(db, "PRAGMA journal_mode = MEMORY", ignored);
#else
    Exec(db, "PRAGMA journal_mode = WAL", ignored);
#endif
    Exec(db, "PRAGMA synchronous = FULL", ignored);
}

bool InitSchema(sqlite3* db, std::string& why) {
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS settings ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
        ") WITHOUT ROWID;"
        "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version = " + std::to_string(kFormatVersion) + ";"
        "COMMIT;";
    if (Exec(db, sql.c_str(), why)) return true;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Makes the directory and a fresh, empty store file (or adopts an existing blank one).
bool CreateStore(std::string& why) {
    Store& s = S();
    std::error_code ec;
    fs::create_directories(s.dir, ec);
    if (ec) {
        why = "cannot create the directory " + s.dir.string() + " (" + ec.message() + ")";
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(s.file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        ConfigureConnection(db);
        if (InitSchema(db, why)) {
            s.db = db;
            return true;
        }
    } else {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_close(db);
    why = "cannot create " + s.file.string() + " (" + why + ")";
    return false;
}

void ReportWriteFailure(const std::string& why) {
    Store& s = S();
    if (s.bWriteFailureLogged) return;
    s.bWriteFailureLogged = true;
    Log::Error("Settings: " + why + "; settings are kept in memory until a save succeeds");
}

// settings.db.corrupt-20240511-142233, with -2, -3... if that name is taken.
fs::path AsidePath(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".corrupt-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// Where a copy set aside by AsidePath stands among the others: its time stamp, then its
// number within that second (1 for none). Nothing for any other name, journals included.
std::optional<std::pair<std::string, long>> AsideOrder(std::string_view name, std::string_view prefix) {
    constexpr std::size_t kStamp = 15;  // 20240511-142233
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view rest = name.substr(prefix.size());
    auto digits = [](std::string_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (rest.size() < kStamp || rest[8] != '-' || !digits(rest.substr(0, 8)) || !digits(rest.substr(9, 6)))
        return std::nullopt;
    long number = 1;
    if (rest.size() > kStamp) {
        const std::string_view suffix = rest.substr(kStamp + 1);
        if (rest[kStamp] != '-' || !digits(suffix) || suffix.size() > 9) return std::nullopt;
        number = std::stol(std::string(suffix));
    }
    return std::pair{std::string(rest.substr(0, kStamp)), number};
}

// Removes the oldest copies beside `file`, with their journals, beyond the newest few;
// `kept` (the one just made) always stays.
void RemoveOldAsideCopies(const fs::path& file, const fs::path& kept) {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::pair<std::pair<std::string, long>, fs::path>> others;
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path() == kept) continue;
        if (auto order = AsideOrder(it->path().filename().string(), prefix)) others.emplace_back(*order, it->path());
    }
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = kKeptAside - 1; i < others.size(); ++i)
        for (const char* suffix : {"", "-wal", "-journal"}) fs::remove(others[i].second.string() + suffix, ec);
}

// Keeps a bad file for whoever wants to look at it, and clears the way for a fresh store.
void SetAside(const std::string& why) {
    Store& s = S();
    const fs::path aside = AsidePath(s.file);
    std::error_code ec;
    fs::rename(s.file, aside, ec);
    if (ec) {
        s.bWritesBlocked = true;
        Log::Error("Settings: " + s.file.string() + " is unreadable or corrupt (" + why +
                   ") and could not be moved aside (" + ec.message() +
                   "); running on defaults and leaving it untouched");
        return;
    }
    // Its journal belongs to it: a stale one next to a fresh store would be replayed into it.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path side = s.file.string() + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, aside.string() + suffix, ec);
        if (ec) fs::remove(side, ec);
    }
    fs::remove(s.file.string() + "-shm", ec);
    RemoveOldAsideCopies(s.file, aside);
    Log::Error("Settings: " + s.file.string() + " is unreadable or corrupt (" + why + "); moved it to " +
               aside.filename().string() + " and starting with defaults");
}

// The file as an address for a read-only open; `immutable` also skips the locks and the
// journal, which a reader without write access to the folder may be unable to open.
std::string ReadOnlyUri(const fs::path& file, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// Opens `name` and reads it into `out` and `skipped`; on Loaded and Blank the connection
// is in `db`, otherwise both are left as they were.
ReadOutcome OpenAndRead(const std::string& name, int flags, Values& out, std::vector<SkippedRow>& skipped,
                        sqlite3*& db, std::string& why) {
    db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    ReadOutcome outcome;
    Values read;
    std::vector<SkippedRow> skippedHere;
    if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        outcome = IsCorruption(rc) ? ReadOutcome::Bad : ReadOutcome::Trouble;
    } else {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        outcome = ReadStore(db, read, skippedHere, why);
    }
    if (outcome == ReadOutcome::Loaded || outcome == ReadOutcome::Blank) {
        out = std::move(read);
        skipped = std::move(skippedHere);
    } else {
        sqlite3_close(db);
        db = nullptr;
    }
    return outcome;
}

// Opens and reads the store file that is already there. On success the connection stays.
void LoadExisting() {
    Store& s = S();
    sqlite3* db = nullptr;
    std::string why;
    std::vector<SkippedRow> skipped;
    ReadOutcome outcome = OpenAndRead(s.file.string(), SQLITE_OPEN_READWRITE, s.values, skipped, db, why);
    // A store we may read but not write (left by another user, in a read-only folder) is
    // read as it stands; only saving it fails. One we may write is never opened read-only,
    // which would keep it from ever being saved or set aside.
    const bool bMayWrite = faccessat(AT_FDCWD, s.file.c_str(), W_OK, AT_EACCESS) == 0 &&
                           faccessat(AT_FDCWD, s.dir.c_str(), W_OK, AT_EACCESS) == 0;
    if ((outcome == ReadOutcome::Bad || outcome == ReadOutcome::Trouble) && !bMayWrite) {
        for (bool immutable : {false, true}) {
            std::string ignored;
            const ReadOutcome readOnly = OpenAndRead(ReadOnlyUri(s.file, immutable), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                                     s.values, skipped, db, ignored);
            if (readOnly == ReadOutcome::Loaded || readOnly == ReadOutcome::Blank) {
                outcome = readOnly;
                break;
            }
        }
    }

    // Left in the file as they are: a save writes only the keys in memory.
    for (const SkippedRow& row : skipped)
        Log::Error("Settings: skipped a row of " + s.file.string() + " that could not be read (" +
                   (row.key.empty() ? row.why : "'" + row.key + "': " + row.why) +
                   "); the other settings are used and the row is left as it is");

    switch (outcome) {
        case ReadOutcome::Loaded:
            ConfigureConnection(db);
            s.db = db;
            return;
        case ReadOutcome::Blank:
            ConfigureConnection(db);
            if (InitSchema(db, why)) {
                s.db = db;
                return;
            }
            // Could not write the schema: Save will try again with a fresh connection.
            sqlite3_close(db);
            ReportWriteFailure("cannot write " + s.file.string() + " (" + why + ")");
            return;
        case ReadOutcome::Bad:
            s.values.clear();
            SetAside(why);
            return;
        case ReadOutcome::Trouble:
            // Nothing is saved over it this run: the next start, with room, reads it whole.
            s.values.clear();
            s.bWritesBlocked = true;
            Log::Error("Settings: " + s.file.string() + " could not be read (" + why +
                       "); running on defaults in memory and leaving it untouched");
            return;
    }
}

// Writes every value in memory over its row, all or nothing. Keys are never removed, so
// the only rows not in memory are those that could not be read: they stay as they are.
bool WriteValues(sqlite3* db, const Values& values, std::string& why) {
    if (!Exec(db, "BEGIN IMMEDIATE", why)) return false;
    bool ok = true;
    {
        Statement insert;
        int rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                                    &insert.stmt, nullptr);
        for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
            const std::string& key = it->first;
            rc = sqlite3_bind_text64(insert.stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (rc == SQLITE_OK) {
                if (const int* number = std::get_if<int>(&it->second)) {
                    rc = sqlite3_bind_int(insert.stmt, 2, *number);
                } else {
                    const std::string& text = std::get<std::string>(it->second);
                    rc = sqlite3_bind_text64(insert.stmt, 2, text.data(), text.size(), SQLITE_STATIC,
                                             SQLITE_UTF8);
                }
            }
            if (rc == SQLITE_OK) {
                rc = sqlite3_step(insert.stmt);
                rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            }
            sqlite3_reset(insert.stmt);
        }
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            ok = false;
        }
    }
    if (ok) ok = Exec(db, "COMMIT", why);
    if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

}  // namespace

std::string Settings::UserDataDir(std::string_view appFolder) {
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / appFolder).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / appFolder).string();
    return {};
}

void Settings::Open(const std::string& dataDir) {
    if (S().bOpen) Close();
    ResetStore();
    Store& s = S();
    s.bOpen = true;

    const fs::path dir(dataDir);
    if (dir.empty()) {
        Log::Error("Settings: no user data directory (neither XDG_DATA_HOME nor HOME is set); "
                   "settings are kept in memory only");
        return;
    }
    s.dir = dir;
    s.file = dir / kFileName;

    std::error_code ec;
    if (fs::exists(s.file, ec)) LoadExisting();
    if (!s.db && !s.bWritesBlocked && !s.bWriteFailureLogged) {
        std::string why;
        if (!CreateStore(why)) ReportWriteFailure(why);
    }
}

void Settings::Close() {
    if (S().bOpen) Save();
    ResetStore();
}

bool Settings::IsOpen() { return S().bOpen; }

bool Settings::HasKey(const std::string& key) { return S().values.contains(key); }

int Settings::GetInt(const std::string& key, int defaultValue) {
    const Values& values = S().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    const Values& values = S().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) { S().values[key] = value; }

void Settings::SetString(const std::string& key, const std::string& value) { S().values[key] = value; }

bool Settings::Save() {
    Store& s = S();
    if (!s.bOpen || s.file.empty() || s.bWritesBlocked) return false;
    std::string why;
    if (!s.db && !CreateStore(why)) {
        ReportWriteFailure(why);
        return false;
    }
    if (!WriteValues(s.db, s.values, why)) {
        ReportWriteFailure("cannot write " + s.file.string() + " (" + why + ")");
        return false;
    }
    s.bWriteFailureLogged = false;
    return true;
}

std::string Settings::FilePath() { return S().file.string(); }

}  // namespace engine
