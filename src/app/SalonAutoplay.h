#pragma once
#include <vector>

#include "AutoplayBot.h"

// The bot's part in the salon: one whole tattoo as a player plays it, by the finger
// alone — a design, the stencil rubbed on and peeled off, the machine along the stencil's
// own pixels, the blood wiped, an ink, every area coloured, Next — with a screenshot of
// every phase when `bPictures`. `design` is the number of a design free on a fresh install;
// with `lockedDesign` (0 or more) the bot taps that padlocked design instead, answers the
// question with Watch, and tattoos it once the video has unlocked it. With `bLeftovers` the
// first tracing pass misses the top of the stencil and the bot waits until what it left
// pulses, and takes its picture.
std::vector<AutoplayBot::Step> SalonAutoplaySteps(int design, bool bPictures, int lockedDesign = -1, bool bLeftovers = false);

// The tattoo just coloured taken off again as a player does it — the erase button, the
// fluid cotton soaked and worked in, the laser over what is left of the ink, the cream,
// the cloth — ending on the erase button's start-over press, which reloads the salon.
std::vector<AutoplayBot::Step> SalonRemovalSteps(bool bPictures);
