/*
 * Keeps one process-wide observer and passes failed lookups to it; with none installed, a miss
 * does nothing.
 */
#include "engine/core/LookupObserver.h"

#include <utility>

namespace engine {
namespace {
LookupObserver::Observer& Installed() {
    static LookupObserver::Observer observer;
    return observer;
}
}  // namespace

void LookupObserver::Install(Observer observer) { Installed() = std::move(observer); }

void LookupObserver::Miss(std::string_view from, std::string_view path) {
    if (Installed()) Installed()(from, path);
}

}  // namespace engine
