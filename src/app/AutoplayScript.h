#pragma once
#include <vector>

#include "AutoplayBot.h"

// What the bot plays, scene by scene; the monkey mixes the same moves into its own.
std::vector<AutoplayBot::Step> AutoplayScript();
