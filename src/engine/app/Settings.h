#pragma once
#include <string>
#include <string_view>

namespace engine {

// The player's saved settings and progress: one process-wide store of keys, each holding
// either an int or a string. Values live in memory; Save() (and Close() at normal exit)
// writes all of them to an SQLite file in one transaction, so the file always holds the
// values of one complete save, even if the process is killed mid-write.
//
// Works without Open() too: values are then kept in memory only and Save() writes nothing.
// A missing file starts empty; a corrupt or unreadable one is moved aside (never written
// over), one error is logged and the game runs on defaults. If the file cannot be written,
// one error is logged and the values stay in memory. Main thread only.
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
