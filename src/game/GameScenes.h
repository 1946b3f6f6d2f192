#pragma once

// Registers every scene of the game by name; the intro comes first.
void RegisterGameScenes();
