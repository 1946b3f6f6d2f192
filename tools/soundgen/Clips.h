#pragma once

#include "Signal.h"

namespace soundgen::clips {

// Interface feedback (ClipsUi.cpp)
Signal ButtonClick();         // soft rounded tap
Signal ButtonClick2();        // lighter, higher wooden tick for carousel steps and paging
Signal PopUpShow();           // bubbly "pop" as a popup opens
Signal PopUpHide();           // airy whoosh as a popup leaves
Signal ShowDecorationMenu();  // short rising swish of a sliding panel
Signal HideDecorationMenu();  // short falling swish of a sliding panel

// Rewards and confirmations (ClipsRewards.cpp)
Signal SelectDecoration();    // two-note glassy "bling"
Signal CottonDone();          // marimba "done" figure
Signal Coins();               // a small cascade of coins and a bright ka-ching
Signal UnlockedDecoration();  // rising bell arpeggio with a glittering tail
Signal CheckButton();         // two-bell check chime
Signal ParticlesSound();      // magic sparkle twinkles

// Salon tools (ClipsTools.cpp)
Signal TattooMachine();       // buzzing coil machine, seamless loop
Signal Laser();               // humming, pulsing removal laser, seamless loop
Signal Cotton();              // cotton pad rubbed on skin, three strokes
Signal RemoveStencil();       // stencil paper peeled off the skin

// Check-up instruments (ClipsCheckup.cpp)
Signal Temperature();         // digital thermometer double beep
Signal BloodPressure();       // two squeezes of the cuff's pump bulb
Signal Needle();              // syringe: glassy tink and a tiny squirt

// Music (Music.cpp)
Signal GameplayMusic();       // cheerful 24 s loop: plucked chords, lead, bass, soft drums

}  // namespace soundgen::clips
