// A settings store written by anything: rows of any key and any value of every SQLite
// type (integers of any size, reals, text and blobs of any bytes, nulls), in a file that
// carries the store's marks. The store reads the rows it can, leaves the others, and a
// save and a second open read back the same values; nothing crashes or overflows.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

struct Reader {
    const uint8_t* data;
    size_t size;
    uint8_t Byte() {
        if (!size) return 0;
        --size;
        return *data++;
    }
    std::string Bytes() {
        size_t n = std::min<size_t>(Byte(), size);
        std::string s(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return s;
    }
    int64_t Integer() {
        int64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
        return v;
    }
};

const fs::path& Folder() {
    static const fs::path dir = [] {
        // In memory where there is such a folder: the store syncs every save to disk.
        std::error_code ec;
        const fs::path root = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (root / "inkparlour-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Log::SetEchoToStderr(false);
        return fs::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);

    sqlite3* db = nullptr;
    if (sqlite3_open((dir / "settings.db").c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "CREATE TABLE settings (key PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "PRAGMA application_id = 1231973200; PRAGMA user_version = 1;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES (?, ?)", -1, &insert, nullptr);
    std::vector<std::string> keys;
    Reader in{data, size};
    while (in.size) {
        const uint8_t kind = in.Byte();
        std::string key = in.Bytes();
        if (kind & 0x80)
            sqlite3_bind_int64(insert, 1, in.Integer());  // a key that is not text
        else
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const std::string value = in.Bytes();
        switch (kind % 5) {
            case 0: sqlite3_bind_int64(insert, 2, in.Integer()); break;
            case 1: sqlite3_bind_double(insert, 2, static_cast<double>(in.Integer()) / 7.0); break;
            case 2: sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
            case 3: sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
            default: sqlite3_bind_null(insert, 2); break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        keys.push_back(std::move(key));
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);

    engine::Settings::Open(dir.string());
    std::vector<std::pair<int, std::string>> first;
    for (const std::string& key : keys)
        first.emplace_back(engine::Settings::GetInt(key, -7), engine::Settings::GetString(key, "-"));
    engine::Settings::Save();
    engine::Settings::Close();
    engine::Settings::Open(dir.string());
    for (size_t i = 0; i < keys.size(); ++i)
        if (engine::Settings::GetInt(keys[i], -7) != first[i].first ||
            engine::Settings::GetString(keys[i], "-") != first[i].second)
            std::abort();
    engine::Settings::Close();
    return 0;
}
