#pragma once
#include <cstdint>

#include "Signal.h"

namespace soundgen {

// Soft drum hits for the music; each is a one-shot that starts and ends at silence.
namespace drums {

Signal Kick();
// A mellow snare / clap: band of noise over a short tone.
Signal Snare(uint32_t seed);
// Closed hi-hat; `open` lets it ring longer.
Signal HiHat(uint32_t seed, bool open = false);

}  // namespace drums
}  // namespace soundgen
