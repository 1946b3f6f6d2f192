/*
 * Saves numbered pictures when a scene has settled or a request is waiting, then joins them on one
 * sheet on destruction. The static Request reaches the live instance through `running`, while
 * listeners hear it regardless. OnSceneLoaded starts a timer that OnRender advances.
 */
#include "engine/app/ScreenshotRecorder.h"

#include <cstdio>
#include <filesystem>

#ifndef __wasi__
#include "engine/app/ContactSheet.h"
#endif
#include "engine/platform/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Backend.h"

namespace engine {
namespace {
ScreenshotRecorder* running = nullptr;
std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
int nextListener = 1;
}  // namespace

int ScreenshotRecorder::AddRequestListener(std::function<void(const std::string&)> listener) {
    // Ids start at 1, so a holder such as InputRecorder can use 0 for "not registered".
    listeners.emplace_back(nextListener, std::move(listener));
    return nextListener++;
}

void ScreenshotRecorder::RemoveRequestListener(int id) {
    std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
}

ScreenshotRecorder::ScreenshotRecorder(Backend& backend, std::string directory)
    : backend_(backend), directory_(std::move(directory)) {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) Log::Error("Screenshots: cannot create " + directory_ + ": " + ec.message());
    running = this;
}

ScreenshotRecorder::~ScreenshotRecorder() {
    // A later recorder may have taken over the pointer; only the current one clears it.
    if (running == this) running = nullptr;
#ifndef __wasi__  // the page keeps a browser's screenshots itself: there are no files to gather
    if (taken_.empty()) return;
    const std::string sheet = (std::filesystem::path(directory_) / "contact-sheet.png").string();
    std::string error;
    if (ContactSheet::Write(taken_, sheet, error))
        Log::Info("Contact sheet " + sheet);
    else
        Log::Error("Screenshots: " + error);
#endif
}

void ScreenshotRecorder::Request(const std::string& tag) {
    for (auto& [id, listener] : listeners) listener(tag);
    if (!running) return;
    // There is one slot: a second request before the next render replaces the first tag, though
    // listeners hear both.
    running->pendingTag_ = tag;
    running->bPending_ = true;
}

void ScreenshotRecorder::OnSceneLoaded() { sceneAge_ = 0; }

void ScreenshotRecorder::OnRender() {
    if (sceneAge_ >= 0) {
        sceneAge_ += Time::unscaledDeltaTime;
        // With renders 0.5 seconds apart the age goes 0.5, 1.0, 1.5, 2.0, so the fourth takes the
        // picture. Another scene load before that restarts the count.
        if (sceneAge_ >= kSettleSeconds) {
            Take("");
            sceneAge_ = -1;
        }
    }
    if (bPending_) {
        bPending_ = false;
        Take(pendingTag_);
    }
}

void ScreenshotRecorder::Take(const std::string& tag) {
    char number[16];
    // Counts only saved pictures: after two successes the next is 003, and a failed save leaves
    // that number for the following attempt.
    std::snprintf(number, sizeof number, "%03d", static_cast<int>(taken_.size()) + 1);
    std::string name = std::string(number) + "-" + SceneManager::GetActiveSceneName();
    if (!tag.empty()) name += "-" + tag;
    const std::string path = (std::filesystem::path(directory_) / (name + ".png")).string();
    if (backend_.SaveScreenshot(path)) {
        Log::Info("Screenshot " + path);
        taken_.push_back(path);
    }
}

}  // namespace engine
