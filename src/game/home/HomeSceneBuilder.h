#pragma once

// "HomeScene": the salon's front room with the title, Play, sound, rate and more games,
// and the popups the first visit of a run may offer.
void BuildHomeScene();
// "SelectModel": the carousel of the four customers.
void BuildSelectModelScene();
