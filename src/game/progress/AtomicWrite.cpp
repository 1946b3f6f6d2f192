/*
 * Creates a fresh temporary file beside the target, writes and syncs the bytes, closes it and
 * renames it over the target. The sync must come before the rename, or a power loss could leave
 * the name on incomplete contents. If a step up to the rename fails, the old target stays as it
 * was.
 */
#include "game/progress/AtomicWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

bool WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes, std::string& why) {
    const fs::path target(path);
    // A name nobody else writes: a write of another run cut short may have left one behind.
    std::string temporary;
    int fd = -1;
    // O_EXCL refuses a name already taken, so when the one ending in "-0" exists, "-1" is tried
    // next. An error other than EEXIST ends the search at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = (target.parent_path() / (".writing-" + target.filename().string() + "-" + std::to_string(attempt))).string();
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = "cannot create a file in " + target.parent_path().string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that arrives before any byte is written is no failure; the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool bWritten = done == bytes.size() && fsync(fd) == 0;
    // Taken before close, which can change errno.
    const int writeError = errno;
    const bool bClosed = close(fd) == 0;
    if (!bWritten || !bClosed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        why = "cannot write " + path + " (" + std::strerror(bWritten && bClosed ? errno : writeError) + ")";
        std::error_code ec;
        fs::remove(temporary, ec);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
