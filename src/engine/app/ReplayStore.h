#pragma once
#include <string>

namespace engine {

// The settings store a replay starts from: the recorded file written into a folder of its
// own, so that playing a player's file back never touches the player's own store. With no
// folder given it is a fresh temporary one, removed afterwards.
class ReplayStore {
public:
    ReplayStore() = default;
    ~ReplayStore();
    ReplayStore(const ReplayStore&) = delete;
    ReplayStore& operator=(const ReplayStore&) = delete;

    // Writes the store's file and its log in `dataDir` (no file for empty bytes). False,
    // with `error`, when the folder or the file cannot be made.
    bool Prepare(const std::string& dataDir, const std::string& storeBytes, const std::string& walBytes,
                 std::string& error);
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
    bool bOwned_ = false;
};

}  // namespace engine
