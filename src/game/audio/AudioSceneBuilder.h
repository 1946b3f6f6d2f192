#pragma once
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// The sound manager with the music and every named effect, each on its own child with
// its generated clip. Built into a scene that is loaded once per run.
engine::SceneObject& BuildSoundManager();
// The names of the manager's clips (the music and every effect), as files under sounds/.
std::vector<std::string> SoundManagerClipNames();
