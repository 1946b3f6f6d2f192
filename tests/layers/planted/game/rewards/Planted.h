#pragma once
// The rewards reaching up into the menus, which build on them: a loop between two
// subsystems that the include-order check must refuse.
#include "game/menu/MenuManager.h"
