#pragma once
#include <string>
#include <vector>

// "EngineDemo": a camera, coloured sprites, a textured mesh and a sparkle burst; shows
// that the engine draws what the game will need.
void BuildEngineDemoScene();
// The asset files the demo loads.
std::vector<std::string> EngineDemoAssets();
