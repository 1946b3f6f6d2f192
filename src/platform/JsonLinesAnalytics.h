#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Analytics.h"

namespace platform {

// The analytics platform for play: its events go, one JSON object a line, to
// "analytics.jsonl" in the given folder, appended and never rewritten. The start-up
// check runs on a worker thread: it makes sure the file can be appended to and reads
// what earlier runs left, passing over any line that is not a whole event (a run killed
// mid-write), so that a damaged file never stops the next start.
class JsonLinesAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesAnalytics(std::filesystem::path dir);
    // Waits for a check still running.
    ~JsonLinesAnalytics() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    std::shared_ptr<App> DefaultInstance() override;

    // Appends one event; safe from any thread.
    void Record(const std::string& event, int session);

    std::filesystem::path file() const { return dir_ / kFileName; }

private:
    class DefaultApp;
    DependencyStatus Check();

    const std::filesystem::path dir_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    bool bAvailable_ = false;
    bool bNeedsNewline_ = false;  // the last line of an earlier run was cut short
    int sessions_ = 0;            // sessions the file tells of
    std::shared_ptr<App> app_;
};

}  // namespace platform
