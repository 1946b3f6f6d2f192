#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// "Select Place": the four place cards of the customer, the Next button and, once every
// place carries a tattoo, the whole-body showcase with its flip button.
void BuildSelectPlaceScene();
// "TattooPicture": the place just tattooed, large, with its check stamp, Save and Next.
void BuildTattooPictureScene();

// Where the tattoo of place 1..4 lies on the whole-body view of a man or a woman (canvas
// units from the figure's centre): where the place's stencil spot falls on the body.
engine::Vector2 BodySpotOf(bool bMan, int place);

// The art both scenes load; their place pictures are cut from the salon's (SalonSceneArt).
std::vector<std::string> LocationSceneArt();
