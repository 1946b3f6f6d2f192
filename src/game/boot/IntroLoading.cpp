/*
 * Turns the intro clip's closing event into a load of "Splash".
 */
#include "game/boot/IntroLoading.h"

#include "engine/core/SceneManager.h"

IntroLoading::IntroLoading() { Answer("LoadSpashScreen", &IntroLoading::LoadSpashScreen); }

void IntroLoading::LoadSpashScreen() { engine::SceneManager::LoadScene("Splash"); }
