/*
 * Stops game time while its object is enabled; disabling sets scale 1, whatever stood before.
 */
#include "game/popup/FreezeTimeWhileOpen.h"

#include "engine/core/Time.h"

using namespace engine;

void FreezeTimeWhileOpen::OnEnable() { Time::timeScale = 0; }

void FreezeTimeWhileOpen::OnDisable() { Time::timeScale = 1; }
