#pragma once
#include <string>
#include <vector>

// "TattooSalon": one tattoo from design to colouring, on the chosen customer's body place.
void BuildSalonScene();

// Every picture the salon shows or paints with, as asset names: the start-up check reads
// them all, so that a damaged one stops the start instead of the first tattoo.
std::vector<std::string> SalonSceneArt();
