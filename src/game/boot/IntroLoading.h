#pragma once
#include "engine/core/Behaviour.h"

// The first scene's intro: its animation ends by calling LoadSpashScreen.
class IntroLoading : public engine::Behaviour {
public:
    IntroLoading();
    void LoadSpashScreen();
};
