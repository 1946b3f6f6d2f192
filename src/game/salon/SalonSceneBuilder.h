#pragma once

// "TattooSalon": one tattoo from design to colouring, on the chosen customer's body place.
void BuildSalonScene();
