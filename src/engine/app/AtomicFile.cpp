#include "engine/app/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>
#ifndef __wasi__
#include <signal.h>
#endif

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// ".partial-<process>-<number>": hidden, and never a name the game gives a file.
constexpr std::string_view kPrefix = ".partial-";

long ProcessId() {
#ifdef __wasi__
    return 0;  // a page runs one game at a time
#else
    return static_cast<long>(getpid());
#endif
}

// Whether the process that named a temporary file may still be writing it. At our own
// start no write of ours is under way, so a file with our number is an older process's.
bool StillWriting(long process) {
#ifdef __wasi__
    (void)process;
    return false;
#else
    if (process <= 0 || process == ProcessId()) return false;
    return kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
#endif
}

std::string Reason(const std::string& what, int error) { return what + " (" + std::strerror(error) + ")"; }

// A directory's entries reach the disk only when the directory itself is synced. Some
// file systems cannot sync a directory; the file is then as safe as they make it.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& folder) : folder_(folder) {
    static unsigned number = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = std::string(kPrefix) + std::to_string(ProcessId()) + "-" + std::to_string(++number);
        const std::string path = (fs::path(folder) / name).string();
        fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ >= 0) {
            temporary_ = path;
            return;
        }
        if (errno != EEXIST) {
            openError_ = Reason("cannot create a file in " + folder, errno);
            return;
        }
    }
    openError_ = "cannot create a file in " + folder + " (every temporary name is taken)";
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) close(fd_);
    if (!bPlaced_ && !temporary_.empty()) unlink(temporary_.c_str());
}

bool AtomicFile::Write(const void* data, std::size_t size, std::string& why) {
    if (fd_ < 0) {
        why = openError_.empty() ? "the file is closed" : openError_;
        return false;
    }
    const auto* at = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd_, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = Reason("cannot write into " + folder_, n < 0 ? errno : ENOSPC);
            return false;
        }
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFile::SyncAndClose(std::string& why) {
    if (bSynced_) return true;
    if (fd_ < 0) {
        why = openError_.empty() ? "the file is closed" : openError_;
        return false;
    }
    const bool bSynced = fsync(fd_) == 0;
    const int syncError = errno;
    const bool bClosed = close(fd_) == 0;
    const int closeError = errno;
    fd_ = -1;
    if (!bSynced || !bClosed) {
        why = Reason("cannot write into " + folder_, bSynced ? closeError : syncError);
        return false;
    }
    bSynced_ = true;
    return true;
}

AtomicFile::Placed AtomicFile::PlaceAs(const std::string& path, Place place, std::string& why) {
    if (bPlaced_) {
        why = "the file is already in place";
        return Placed::Failed;
    }
    if (!SyncAndClose(why)) return Placed::Failed;
    if (place == Place::Replace) {
        if (rename(temporary_.c_str(), path.c_str()) != 0) {
            why = Reason("cannot name the file " + path, errno);
            return Placed::Failed;
        }
    } else {
        // A second name, which the system gives only if nothing has it yet; then the
        // temporary name goes.
        if (link(temporary_.c_str(), path.c_str()) != 0) {
            if (errno == EEXIST) return Placed::Taken;
            why = Reason("cannot name the file " + path, errno);
            return Placed::Failed;
        }
        unlink(temporary_.c_str());
    }
    bPlaced_ = true;
    SyncFolder(folder_);
    return Placed::Done;
}

bool AtomicFile::IsTemporaryName(std::string_view name) { return name.starts_with(kPrefix); }

void AtomicFile::RemoveLeftovers(const std::string& folder) {
    if (folder.empty()) return;
    std::vector<fs::path> folders{fs::path(folder)};
    std::error_code ec, statusError;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (fs::symlink_status(it->path(), statusError).type() == fs::file_type::directory) folders.push_back(it->path());
    for (const fs::path& where : folders) {
        std::vector<fs::path> leftovers;
        for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!IsTemporaryName(name) || fs::symlink_status(it->path(), statusError).type() != fs::file_type::regular) continue;
            const std::string_view rest = std::string_view(name).substr(kPrefix.size());
            long process = 0;
            std::from_chars(rest.data(), rest.data() + rest.size(), process);
            if (!StillWriting(process)) leftovers.push_back(it->path());
        }
        for (const fs::path& leftover : leftovers) fs::remove(leftover, ec);
    }
}

}  // namespace engine
