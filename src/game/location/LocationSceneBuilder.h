#pragma once
#include <string>
#include <vector>

// "Select Place": the four place cards of the customer, the Next button and, once every
// place carries a tattoo, the whole-body showcase with its flip button.
void BuildSelectPlaceScene();
// "TattooPicture": the place just tattooed, large, with its check stamp, Save and Next.
void BuildTattooPictureScene();

// The art both scenes load.
std::vector<std::string> LocationSceneArt();
