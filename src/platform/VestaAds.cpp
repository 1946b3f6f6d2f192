/*
 * Holds the installed fallback SDK in one process-wide slot and turns its error codes into text.
 * Use replaces the slot, Current hands out a shared copy, and ResetRunState empties it.
 */
#include "platform/VestaAds.h"

namespace platform {
namespace {
std::shared_ptr<VestaAds>& Installed() {
    // Built on first use, so it is ready even if another static initializer calls in early.
    static std::shared_ptr<VestaAds> sdk;
    return sdk;
}
}  // namespace

void VestaAds::ResetRunState() { Installed().reset(); }

std::shared_ptr<VestaAds> VestaAds::Current() { return Installed(); }

void VestaAds::Use(std::shared_ptr<VestaAds> sdk) { Installed() = std::move(sdk); }

const char* VestaAds::Name(InitializationError error) {
    switch (error) {
        case InitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case InitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        // UNKNOWN leaves the switch for the shared return below, as would a value outside the
        // enum. With no default label, compilers can warn when a new enumerator is not handled.
        case InitializationError::UNKNOWN: break;
    }
    return "UNKNOWN";
}

const char* VestaAds::Name(LoadError error) {
    switch (error) {
        case LoadError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case LoadError::NO_FILL: return "NO_FILL";
        case LoadError::TIMEOUT: return "TIMEOUT";
        case LoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case LoadError::UNKNOWN: break;
    }
    return "UNKNOWN";
}

const char* VestaAds::Name(ShowError error) {
    switch (error) {
        case ShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case ShowError::NOT_READY: return "NOT_READY";
        case ShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
        case ShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case ShowError::UNKNOWN: break;
    }
    return "UNKNOWN";
}

}  // namespace platform
