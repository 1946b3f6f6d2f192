#pragma once
#include <string>
#include <vector>

// Every file under the asset folder that the game loads, so a missing one stops play
// at once with its name instead of showing a blank.
std::vector<std::string> GameAssets();
