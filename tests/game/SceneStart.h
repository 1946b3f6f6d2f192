#pragma once
// Starting a test in one of the game's screens as the game reaches it: the first scene
// of the run brings the objects that outlive every scene (sound, back button, cover).
#include <string>

#include "game/GameWorld.h"

namespace gametest {

// Loads the first scene, then `scene`, and waits until the screen takes touches.
inline void StartIn(GameWorld& world, const std::string& scene, float settleSeconds = 1.1f) {
    world.LoadScene("Intro");
    world.Frames(1);
    world.LoadScene(scene);
    world.Advance(settleSeconds);
}

}  // namespace gametest
