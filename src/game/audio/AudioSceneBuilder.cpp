/*
 * Builds the SoundManager object from a table. Each sound gets a child object with an audio
 * source, and the manager's matching field is pointed at it. The same names serve as child names
 * and clip files, and SoundManagerClipNames lists them, so the list and the built object stay in
 * step.
 */
#include "game/audio/AudioSceneBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"

using namespace engine;

namespace {

struct SourceSetup {
    const char* name;
    // Tells which field of the manager receives the source.
    SoundManager::Source SoundManager::*field;
    float volume;
    bool loop;
};

// A new effect needs a field in SoundManager and a row here. The two machine sounds loop, so they
// play until stopped.
constexpr SourceSetup kEffects[] = {
    {"ButtonClick", &SoundManager::ButtonClick, 0.8f, false},
    {"ButtonClick2", &SoundManager::ButtonClick2, 0.8f, false},
    {"PopUpShow", &SoundManager::PopUpShow, 0.8f, false},
    {"PopUpHide", &SoundManager::PopUpHide, 0.8f, false},
    {"SelectDecoration", &SoundManager::SelectDecoration, 0.9f, false},
    {"CottonDone", &SoundManager::CottonDone, 0.9f, false},
    {"Coins", &SoundManager::Coins, 0.9f, false},
    {"UnlockedDecoration", &SoundManager::UnlockedDecoration, 1.0f, false},
    {"ShowDecorationMenu", &SoundManager::ShowDecorationMenu, 0.7f, false},
    {"HideDecorationMenu", &SoundManager::HideDecorationMenu, 0.7f, false},
    {"CheckButton", &SoundManager::CheckButton, 0.9f, false},
    {"ParticlesSound", &SoundManager::ParticlesSound, 0.8f, false},
    {"Temperature", &SoundManager::Temperature, 0.9f, false},
    {"BloodPressure", &SoundManager::BloodPressure, 0.9f, false},
    {"Cotton", &SoundManager::Cotton, 0.8f, false},
    {"Needle", &SoundManager::Needle, 0.9f, false},
    {"RemoveStencil", &SoundManager::RemoveStencil, 0.9f, false},
    {"TattooMachine", &SoundManager::TattooMachine, 0.6f, true},
    {"Laser", &SoundManager::Laser, 0.6f, true},
};

// The source must sit on a direct child of the manager, since muting goes through the direct
// children only.
AudioSource& AddSource(SceneObject& manager, const char* name, float volume, bool loop) {
    SceneObject& child = SceneObject::Create(name, &manager.transform());
    AudioSource& source = child.AddComponent<AudioSource>();
    source.clip = AudioClip::LoadWav(AssetDatabase::SoundPath(name));
    source.volume = volume;
    source.loop = loop;
    return source;
}

// The music is kept out of the table, but its name must differ from every effect's: the fade
// recognises the music by its object's name.
constexpr const char* kMusic = "GameplayMusic";

}  // namespace

std::vector<std::string> SoundManagerClipNames() {
    std::vector<std::string> names{kMusic};
    for (const SourceSetup& s : kEffects) names.emplace_back(s.name);
    return names;
}

SceneObject& BuildSoundManager() {
    SceneObject& obj = SceneObject::Create("SoundManager");
    SoundManager& manager = obj.AddComponent<SoundManager>();
    manager.gameplayMusic = AddSource(obj, kMusic, 0.5f, true);
    // Follows the row's member pointer to fill that field.
    for (const SourceSetup& s : kEffects) manager.*(s.field) = AddSource(obj, s.name, s.volume, s.loop);
    return obj;
}
