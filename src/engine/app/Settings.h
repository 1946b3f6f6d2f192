#pragma once
#include <string>
#include <string_view>

namespace engine {

// The player's saved settings and progress: one process-wide store of keys, each holding
// either an int or a string. Values live in memory; Save() writes all of them to an SQLite
// file in one transaction, so the file always holds the values of one complete save, even
// if the process is killed mid-write. Besides the game's own saves, Close() saves at a
// normal exit and SettingsAutosave when the app loses the focus or is paused.
//
// Works without Open() too: values are then kept in memory only and Save() writes nothing.
// A missing or empty file starts empty; a corrupt one (not a database, damaged, not ours)
// is moved aside (never written over; the newest three such copies are kept), one error
// is logged and the game runs on defaults. One that cannot be read for any other reason (a
// full disk, an I/O error, a busy or unopenable file) is left exactly as it is: one error,
// defaults in memory, nothing saved over it, so that the next start reads it whole. A row that cannot be read (a value neither a 32-bit int nor a string)
// is logged and left in the file as it is; every other row is read. A file that can be
// read but not written (another user's, a read-only folder) is read; only saving fails.
// If the file cannot be written, one error is logged and the values stay in memory. Main
// thread only.
class Settings {
public:
    // Opens the store "settings.db" in `dataDir` (created if missing) and loads it,
    // replacing whatever is in memory. An empty dataDir (no user data directory) keeps the
    // values in memory only, with one error. An open store is closed (and saved) first.
    static void Open(const std::string& dataDir);
    // The app's folder in the user's data directory: $XDG_DATA_HOME/<appFolder>, else
    // $HOME/.local/share/<appFolder>; empty when neither is set.
    static std::string UserDataDir(std::string_view appFolder);
    // Saves, closes the file and forgets the values: what follows is memory only.
    static void Close();
    static bool IsOpen();

    static bool HasKey(const std::string& key);
    // A key set as a string reads as the default through GetInt, and the other way round.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Setting a key replaces its value and its type.
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);

    // Writes every value to the file. True when written; false when memory only or the
    // write failed (logged once until a save succeeds again).
    static bool Save();
    // The store's file; empty when memory only.
    static std::string FilePath();
};

}  // namespace engine
