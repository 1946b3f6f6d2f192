/*
 * Sends the game's requests to quit, open an address or hand over a file to whatever can serve
 * them. Addresses pass the allow-list first; then a function set by tests takes precedence over
 * the platform's backend. With neither set, the request ends in a warning.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Backend.h"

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

// Returned by reference so that SetBackend can assign it; the pointer is not owned here.
Backend*& Platform() {
    static Backend* backend = nullptr;
    return backend;
}

// `prefix` must be in lower case, since only `s` is lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

// Compared as unsigned, bytes from 0x80 up pass; as negative chars they would count as control
// characters.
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
    if (!Platform()) {
        Log::Warning("Couldn't open " + url + ": the game is not running on a platform");
        return;
    }
    Platform()->OpenUrl(url);
}

void Application::SetBackend(Backend* backend) { Platform() = backend; }

void Application::SetUrlOpenerForTests(UrlOpener opener) { Opener() = std::move(opener); }

bool Application::CanOfferFiles() { return Offerer() || (Platform() && Platform()->CanOfferFiles()); }

bool Application::OfferFile(const std::string& name, std::span<const uint8_t> bytes) {
    if (!CanOfferFiles()) {
        Log::Warning("Couldn't offer " + name + ": files can't leave the game here");
        return false;
    }
    // Without an offerer, the check above has already shown that Platform() is not null.
    if (!(Offerer() ? Offerer()(name, bytes) : Platform()->OfferFile(name, bytes))) {
        Log::Warning("Couldn't offer " + name);
        return false;
    }
    return true;
}

void Application::SetFileOffererForTests(FileOfferer offerer) { Offerer() = std::move(offerer); }

}  // namespace engine
