#pragma once
#include <vector>

#include "AutoplayBot.h"

// The steps the bot plays, shared by the desktop game and the web page.
std::vector<AutoplayBot::Step> AutoplayScript();
