/*
 * On waking, activates the selected customer's look and deactivates the others.
 */
#include "game/state/CustomerLook.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/state/GameData.h"

using namespace engine;

void CustomerLook::Awake() {
    // A selection of 5 would show look 3.
    const int shown = std::clamp(GameData::selectedModel, 0, 3);
    for (int m = 0; m < 4; ++m)
        if (Looks[m]) Looks[m]->SetActive(m == shown);
}
