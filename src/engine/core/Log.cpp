/*
 * Writes each log line to stderr, unless echo is off, and then to the registered sinks in the
 * order they were added. One mutex guards the sink list, the echo flag and the writing itself, so
 * lines from different threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Created on first use, so logging works even from another file's static initialiser.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int nextSinkId = 1;
bool echoToStderr = true;
// Worker threads (an SDK's) write lines too: one line at a time reaches the sinks.
std::recursive_mutex& LogMutex() {
    // Recursive, so a sink that logs on the same thread does not deadlock.
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    if (echoToStderr) {
        // The precision bounds the print, since a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    }
    // Sinks run under the lock, so a slow one holds up other threads that log.
    for (auto& entry : Sinks()) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(LogMutex());
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(LogMutex());
    echoToStderr = echo;
}

}  // namespace engine
