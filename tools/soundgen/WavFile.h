#pragma once
#include <string>

#include "Signal.h"

namespace soundgen {

// Writes `signal` as a 16-bit PCM mono WAV at 44.1 kHz; samples beyond ±1 are clamped.
// Returns false (and leaves no half-written file) when the file cannot be written.
bool WriteWav(const std::string& path, const Signal& signal);

}  // namespace soundgen
