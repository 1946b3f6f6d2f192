#pragma once

// Registers every scene of the game by name; the intro comes first. Each scene
// registered here is also built and checked on its own by the scene table test.
void RegisterGameScenes();
