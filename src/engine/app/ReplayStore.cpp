/*
 * Rebuilds the recorded settings database and its log in a folder where a store can be opened. The
 * object must outlive the use of a temporary folder, since its destructor deletes it; a folder
 * given by the caller stays.
 */
#include "engine/app/ReplayStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

ReplayStore::~ReplayStore() {
    std::error_code ec;
    if (bOwned_) fs::remove_all(directory_, ec);
}

bool ReplayStore::Prepare(const std::string& dataDir, const std::string& storeBytes, const std::string& walBytes,
                          std::string& error) {
    std::error_code ec;
    if (dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "inkparlour-replay-XXXXXX").string();
        // mkdtemp replaces the X's in place with a unique ending, so pattern must be writable and
        // holds the real path afterwards.
        if (!mkdtemp(pattern.data())) {
            error = "replay: cannot make a folder for its settings store";
            return false;
        }
        directory_ = pattern;
        bOwned_ = true;
    } else {
        directory_ = dataDir;
        fs::create_directories(directory_, ec);
    }
    const fs::path file = fs::path(directory_) / "settings.db";
    fs::remove(file, ec);
    // In a reused folder, a leftover journal or log could be applied to the recorded database and
    // change its starting state.
    for (const char* side : {"-journal", "-wal", "-shm"}) fs::remove(file.string() + side, ec);
    for (const auto& [path, bytes] : {std::pair{file.string(), &storeBytes}, {file.string() + "-wal", &walBytes}}) {
        if (bytes->empty()) continue;
        std::ofstream out(path, std::ios::binary);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            error = "replay: cannot write its settings store to " + path;
            return false;
        }
    }
    return true;
}

}  // namespace engine
