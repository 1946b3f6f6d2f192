#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: every line goes to stderr and to each capture sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Any thread may write; each line reaches every sink whole.
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Lines still go to sinks while stderr is quiet (tests keep their output short).
    static void SetEchoToStderr(bool echo);
};

const char* ToString(LogLevel level);

}  // namespace engine
