#pragma once

// The boot chain's scenes: the intro (first scene of the game), the privacy notice
// "Splash" and the loading bar "Start".
void BuildIntroScene();
void BuildSplashScene();
void BuildStartScene();
