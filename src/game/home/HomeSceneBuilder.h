#pragma once

// "HomeScene": the salon's front room with the title and the Play button.
void BuildHomeScene();
