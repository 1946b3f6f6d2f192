/*
 * Feeds replay text from disk through one C stream whose position every read moves, so Open must
 * succeed before any reading or seeking; the size it measures bounds what Bytes allocates.
 */
#include "engine/app/ReplayFileLines.h"

namespace engine {

ReplayFileLines::~ReplayFileLines() {
    if (file_) std::fclose(file_);
}

bool ReplayFileLines::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_ || std::fseek(file_, 0, SEEK_END) != 0) return false;
    size_ = std::ftell(file_);
    return size_ >= 0 && std::fseek(file_, 0, SEEK_SET) == 0;
}

long ReplayFileLines::Tell() const { return std::ftell(file_); }

bool ReplayFileLines::Seek(long offset) { return std::fseek(file_, offset, SEEK_SET) == 0; }

bool ReplayFileLines::AtEnd() {
    const int c = std::getc(file_);
    if (c == EOF) return true;
    // Put back so that the next read still starts with this byte.
    std::ungetc(c, file_);
    return false;
}

bool ReplayFileLines::NextLine(std::string_view& line) {
    line_.clear();
    int c = 0;
    while ((c = std::getc(file_)) != EOF && c != '\n' && line_.size() < kLongestLine) line_.push_back(static_cast<char>(c));
    line = line_;
    return c == '\n';
}

bool ReplayFileLines::Bytes(size_t n, std::string& out) {
    const long at = Tell();
    // A size past the end of the file is damage: nothing is sized from it.
    if (at < 0 || n >= static_cast<size_t>(size_ - at)) return false;
    out.resize(n);
    return std::fread(out.data(), 1, n, file_) == n && std::getc(file_) == '\n';
}

}  // namespace engine
