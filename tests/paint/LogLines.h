#pragma once
// The engine log's lines for as long as the object lives, kept off stderr unless
// SALON_TEST_LOG is set.

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace paint_test {

class LogLines {
public:
    LogLines()
        : sink_(engine::Log::AddSink([this](engine::LogLevel, std::string_view text) { lines_.emplace_back(text); })) {
        engine::Log::SetEchoToStderr(std::getenv("SALON_TEST_LOG") != nullptr);
    }
    ~LogLines() {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetEchoToStderr(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    int sink_;
};

}  // namespace paint_test
