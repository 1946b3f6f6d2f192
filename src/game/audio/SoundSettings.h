#pragma once
#include "engine/core/Behaviour.h"

// Separate sound and music toggles for a settings panel; the "off" overlays are the
// images named "SoundOnOff" and "MusicOnOff".
class SoundSettings : public engine::Behaviour {
public:
    SoundSettings();

    void SoundOnOff();
    void MusicOnOff();
    void InitialiseSoundSettings();

private:
    static void ShowOverlay(const char* name, bool shown);
    static void StoreSwitches();
};
