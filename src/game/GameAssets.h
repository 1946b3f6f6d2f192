#pragma once
#include <string>
#include <vector>

// Every file under the asset folder that the game loads, so a missing or damaged one stops
// the start with its name instead of showing a blank when its screen first comes.
std::vector<std::string> GameAssets();
