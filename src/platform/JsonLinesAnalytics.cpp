#include "platform/JsonLinesAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

// A whole event as Record writes it: one object with an "event" name.
bool IsEventLine(const std::string& line) {
    return line.size() >= 2 && line.front() == '{' && line.back() == '}' && line.find("\"event\":\"") != std::string::npos;
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

class JsonLinesAnalytics::DefaultApp : public App {
public:
    std::string name() const override { return "[DEFAULT]"; }
};

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dir) : dir_(std::move(dir)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    // The last owner may be a worker itself, once its answer is handed over.
    for (auto& w : workers) {
        if (w.get_id() == std::this_thread::get_id())
            w.detach();
        else
            w.join();
    }
}

void JsonLinesAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, done = std::move(done)] {
        const DependencyStatus status = Check();
        if (done) done(status);
    });
}

Analytics::DependencyStatus JsonLinesAnalytics::Check() {
    if (dir_.empty()) return DependencyStatus::UnavailableMissing;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    int sessions = 0;
    bool bNeedsNewline = false;
    // Plain stdio rather than file streams: the browser's C++ library has none.
    if (std::FILE* in = std::fopen(file().c_str(), "rb")) {
        std::string line;
        int c = 0, last = '\n';
        while ((c = std::getc(in)) != EOF) {
            last = c;
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            if (IsEventLine(line) && line.find("\"event\":\"session_start\"") != std::string::npos) ++sessions;
            line.clear();
        }
        if (IsEventLine(line) && line.find("\"event\":\"session_start\"") != std::string::npos) ++sessions;
        // No final newline: the last write was cut short.
        bNeedsNewline = last != '\n';
        std::fclose(in);
    }
    std::FILE* probe = std::fopen(file().c_str(), "ab");
    if (!probe) return DependencyStatus::UnavailableInvalid;
    std::fclose(probe);
    std::lock_guard lock(mutex_);
    bAvailable_ = true;
    bNeedsNewline_ = bNeedsNewline;
    sessions_ = sessions;
    return DependencyStatus::Available;
}

std::shared_ptr<Analytics::App> JsonLinesAnalytics::DefaultInstance() {
    int session = 0;
    {
        std::lock_guard lock(mutex_);
        if (!bAvailable_) return nullptr;
        if (app_) return app_;
        app_ = std::make_shared<DefaultApp>();
        session = ++sessions_;
    }
    // The platform's own events: the first run of the app, and every session.
    if (session == 1) Record("first_open", session);
    Record("session_start", session);
    std::lock_guard lock(mutex_);
    return app_;
}

void JsonLinesAnalytics::Record(const std::string& event, int session) {
    std::string line = "{\"time\":\"" + UtcNow() + "\",\"event\":\"" + event + "\",\"session\":" +
                       std::to_string(session) + "}\n";
    std::lock_guard lock(mutex_);
    if (bNeedsNewline_) line.insert(line.begin(), '\n');
    bNeedsNewline_ = false;
    // One write per line, appended: a crash can cut only the line being written.
    if (std::FILE* out = std::fopen(file().c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), out);
        std::fclose(out);
    }
}

}  // namespace platform
