#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A file written for the player so that no kill, crash or full disk leaves a part of it
// under its final name: the bytes go to a temporary name in the folder the file will live
// in, are synced to disk, and only then get the final name (a rename that replaces, or a
// link that never does). A temporary file left by a write cut short is removed by
// RemoveLeftovers at the next start (the host sweeps the data folder and the folders in
// it); one given up on (the object destroyed unplaced) is removed at once. Write the bytes,
// in as many calls as it takes, then PlaceAs once (or again after Taken, under another
// name). One writer per object, on one thread.
class AtomicFile {
public:
    enum class Place {
        Replace,       // a file already under the name is replaced
        KeepExisting,  // a file already under the name stays; PlaceAs says Taken
    };
    enum class Placed { Done, Taken, Failed };

    // Opens a temporary file in `folder` (which must exist); ok() says whether it could.
    explicit AtomicFile(const std::string& folder);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool ok() const { return fd_ >= 0 || bPlaced_; }
    // Why the file could not be opened (empty when it could).
    const std::string& openError() const { return openError_; }

    // Appends `size` bytes; false with `why` when they could not all be written.
    bool Write(const void* data, std::size_t size, std::string& why);
    // Syncs what was written and gives it the name `path` (in the same folder). After
    // Done the object holds nothing more; after Taken it may be placed under another name.
    Placed PlaceAs(const std::string& path, Place place, std::string& why);

    // Removes the temporary files of writes that were cut short, in `folder` and in the
    // folders directly inside it. Files of a write still running in another live process
    // of the game are left alone.
    static void RemoveLeftovers(const std::string& folder);
    // Whether a file name is one of this class's temporary names.
    static bool IsTemporaryName(std::string_view name);

private:
    bool SyncAndClose(std::string& why);

    std::string folder_;
    std::string temporary_;
    std::string openError_;
    int fd_ = -1;
    bool bSynced_ = false;
    bool bPlaced_ = false;
};

}  // namespace engine
