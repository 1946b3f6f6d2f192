#pragma once
#include <cstdio>
#include <string>

#include "engine/app/Recording.h"

namespace engine {

// A replay file read a line at a time, so that however long the run, only a line is held.
class ReplayFileLines : public Recording::Source {
public:
    ReplayFileLines() = default;
    ~ReplayFileLines() override;
    ReplayFileLines(const ReplayFileLines&) = delete;
    ReplayFileLines& operator=(const ReplayFileLines&) = delete;

    bool Open(const std::string& path);
    // Where the next line starts, and going back there.
    long Tell() const;
    bool Seek(long offset);

    bool AtEnd() override;
    bool NextLine(std::string_view& line) override;
    bool Bytes(size_t n, std::string& out) override;

    // No line of a replay is longer; a longer one is damage, not a reason to fill memory.
    static constexpr size_t kLongestLine = 4096;

private:
    std::FILE* file_ = nullptr;
    long size_ = 0;
    std::string line_;
};

}  // namespace engine
