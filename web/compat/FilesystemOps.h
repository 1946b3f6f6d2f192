/*
 * Path queries go through one stat wrapper, and the status it yields is what the existence and
 * type tests read. Changes to the disk call the C or POSIX function directly and turn errno into
 * an error_code. A path that isn't there is an ordinary answer for the status queries and for
 * removal, but an error for size and modification time. Folder listing holds an open directory
 * stream and steps through it until the iterator equals a default-constructed one.
 */
#pragma once
// The wasm builds of libc++ leave out the file-system operations (paths are there). The
// game's few uses get these POSIX-backed stand-ins, with the error_code forms it calls;
// the page's WASI layer serves the calls from its in-memory folders. Included before every
// source of the web build.
#ifdef __cplusplus
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

_LIBCPP_BEGIN_NAMESPACE_FILESYSTEM

namespace web_compat {
// False has two meanings, told apart by `ec`: clear means nothing is there, set means the lookup
// itself failed. ENOTDIR counts as nothing there, as when asking for "a.txt/b" while a.txt is a
// plain file.
inline bool Stat(const path& p, struct stat& st, std::error_code& ec, bool follow = true) {
    const int r = follow ? ::stat(p.c_str(), &st) : ::lstat(p.c_str(), &st);
    if (r == 0) {
        ec.clear();
        return true;
    }
    ec = (errno == ENOENT || errno == ENOTDIR) ? std::error_code{} : std::error_code(errno, std::generic_category());
    return false;
}
// Reads errno when `r` is nonzero, so no other call that could change errno may come between the
// failure and this.
inline void Set(std::error_code& ec, int r) {
    ec = r == 0 ? std::error_code{} : std::error_code(errno, std::generic_category());
}
}  // namespace web_compat

// Looks at a link itself, so a dangling link doesn't come back as not_found, as it does from
// status().
inline file_status symlink_status(const path& p, std::error_code& ec) {
    struct stat st{};
    if (!web_compat::Stat(p, st, ec, false)) return file_status(ec ? file_type::none : file_type::not_found);
    return file_status(S_ISDIR(st.st_mode) ? file_type::directory : S_ISREG(st.st_mode) ? file_type::regular : file_type::unknown);
}
inline file_status status(const path& p, std::error_code& ec) {
    struct stat st{};
    if (!web_compat::Stat(p, st, ec)) return file_status(ec ? file_type::none : file_type::not_found);
    return file_status(S_ISDIR(st.st_mode) ? file_type::directory : S_ISREG(st.st_mode) ? file_type::regular : file_type::unknown);
}
// A failed lookup (none) also counts as not existing; only the caller's `ec` shows the difference.
inline bool exists(file_status s) { return s.type() != file_type::none && s.type() != file_type::not_found; }
inline bool exists(const path& p, std::error_code& ec) { return exists(status(p, ec)); }
inline bool exists(const path& p) {
    std::error_code ec;
    return exists(p, ec);
}
inline bool is_directory(const path& p, std::error_code& ec) { return status(p, ec).type() == file_type::directory; }
inline bool is_regular_file(const path& p, std::error_code& ec) { return status(p, ec).type() == file_type::regular; }
inline std::uintmax_t file_size(const path& p, std::error_code& ec) {
    struct stat st{};
    if (!web_compat::Stat(p, st, ec)) {
        // Stat leaves `ec` clear for a missing path, but here there is no size to return, so the
        // absence has to become an error.
        if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return static_cast<std::uintmax_t>(-1);
    }
    return static_cast<std::uintmax_t>(st.st_size);
}
inline file_time_type last_write_time(const path& p, std::error_code& ec) {
    struct stat st{};
    if (!web_compat::Stat(p, st, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return file_time_type::min();
    }
    // Both parts are added before the cast, so the fraction survives as far as the clock's
    // resolution allows: 5 s and 250000000 ns give 5.25 s.
    const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return file_time_type(std::chrono::duration_cast<file_time_type::duration>(since));
}
inline bool create_directories(const path& p, std::error_code& ec) {
    ec.clear();
    if (p.empty() || is_directory(p, ec)) return false;
    // Parents come first: for a/b/c with only a present, the recursion makes a/b, then this call
    // makes c. The comparison with `p` stops it at the root, which is its own parent.
    if (p.has_parent_path() && p.parent_path() != p) create_directories(p.parent_path(), ec);
    if (ec) return false;
    if (::mkdir(p.c_str(), 0777) == 0) return true;
    // The folder may have appeared since the check above; that is no error, but this call didn't
    // create it, so the result is false.
    if (errno == EEXIST && is_directory(p, ec)) return false;
    web_compat::Set(ec, -1);
    return false;
}
inline bool remove(const path& p, std::error_code& ec) {
    if (std::remove(p.c_str()) == 0) {
        ec.clear();
        return true;
    }
    ec = errno == ENOENT ? std::error_code{} : std::error_code(errno, std::generic_category());
    return false;
}
inline void rename(const path& from, const path& to, std::error_code& ec) {
    web_compat::Set(ec, std::rename(from.c_str(), to.c_str()));
}

// Just what a loop over a folder's names needs.
class directory_iterator {
public:
    struct entry {
        // Qualified because the member function path() hides the type's name inside this struct.
        filesystem::path p;
        const filesystem::path& path() const { return p; }
    };
    directory_iterator() = default;
    directory_iterator(const path& folder, std::error_code& ec) : folder_(folder) {
        DIR* d = ::opendir(folder.c_str());
        if (!d) {
            web_compat::Set(ec, -1);
            return;
        }
        // Copies of the iterator share this stream and its read position; the last one to let go
        // closes it.
        dir_ = std::shared_ptr<DIR>(d, ::closedir);
        ec.clear();
        increment(ec);
    }
    directory_iterator& increment(std::error_code& ec) {
        ec.clear();
        while (dir_) {
            const dirent* e = ::readdir(dir_.get());
            if (!e) {
                // Dropping the stream makes this iterator equal to the default-constructed end.
                dir_.reset();
                break;
            }
            const std::string_view name = e->d_name;
            if (name == "." || name == "..") continue;
            // Overwrites the one stored entry, so a reference from * or -> shows the new name
            // after each step.
            entry_.p = folder_ / name;
            break;
        }
        return *this;
    }
    const entry* operator->() const { return &entry_; }
    const entry& operator*() const { return entry_; }
    bool operator==(const directory_iterator& o) const { return dir_ == o.dir_; }

private:
    path folder_;
    std::shared_ptr<DIR> dir_;
    entry entry_;
};

_LIBCPP_END_NAMESPACE_FILESYSTEM
#endif
