#pragma once
#include <string>
#include <vector>

#include "AutoplayBot.h"

// What the bot plays, scene by scene; the monkey mixes the same moves into its own.
std::vector<AutoplayBot::Step> AutoplayScript();
// What a player closes whenever it comes up: a full-screen ad, once it may be closed.
std::vector<AutoplayBot::Dismissal> AutoplayDismissals();
