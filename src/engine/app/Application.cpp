#include "engine/app/Application.h"

#ifndef __wasi__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#ifndef __wasi__
extern char** environ;
#endif

namespace engine {
namespace {

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener;
    return opener;
}

Application::FileOfferer& Offerer() {
    static Application::FileOfferer offerer;
    return offerer;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

#ifdef __wasi__
// A page has no programs to run: the web host installs an opener that asks the browser.
void SpawnOpener(const std::string& url) { Log::Warning("Couldn't open " + url + ": no opener here"); }
#else
// Runs xdg-open with the URL as its one argument; no shell ever sees the text. Children
// from earlier calls are reaped without waiting.
void SpawnOpener(const std::string& url) {
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Warning(std::string("Couldn't open ") + url + ": " + std::strerror(err));
        return;
    }
    children.push_back(pid);
}
#endif

}  // namespace

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

bool Application::IsUrlAllowed(std::string_view url) {
    // No spaces or control characters: what reaches the opener is one plain address.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return false;
    for (std::string_view web : {"http://", "https://"})
        if (StartsWithNoCase(url, web)) {
            const std::string_view host = url.substr(web.size());
            return !host.empty() && host.front() != '/';
        }
    for (std::string_view store : {"market://", "itms-apps://"})
        if (StartsWithNoCase(url, store)) return url.size() > store.size();
    return false;
}

void Application::OpenURL(const std::string& url) {
    if (!IsUrlAllowed(url)) {
        Log::Warning("OpenURL refused (only http, https and store addresses open): " + url);
        return;
    }
    if (Opener()) {
        Opener()(url);
        return;
    }
    SpawnOpener(url);
}

void Application::SetUrlOpenerForTests(UrlOpener opener) { Opener() = std::move(opener); }

bool Application::CanOfferFiles() { return static_cast<bool>(Offerer()); }

bool Application::OfferFile(const std::string& name, std::span<const uint8_t> bytes) {
    if (!Offerer()) {
        Log::Warning("Couldn't offer " + name + ": files can't leave the game here");
        return false;
    }
    if (!Offerer()(name, bytes)) {
        Log::Warning("Couldn't offer " + name);
        return false;
    }
    return true;
}

void Application::SetFileOfferer(FileOfferer offerer) { Offerer() = std::move(offerer); }

}  // namespace engine
