/*
 * Returns the version string the build defines, or "unknown" without one.
 */
#include "engine/app/BuildVersion.h"

#ifndef SALON_BUILD_VERSION
#define SALON_BUILD_VERSION "unknown"
#endif

namespace engine {

const char* BuildVersion() { return SALON_BUILD_VERSION; }

}  // namespace engine
