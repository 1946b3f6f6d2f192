#pragma once

namespace engine {
class SceneObject;
}

// The transition cover every screen carries a copy of: its own interface root with an
// opaque full-screen picture that slides down over the screen when "bClose" is set and
// back up when it is cleared. The first copy of a run survives; later ones remove
// themselves.
engine::SceneObject& BuildTransitionCover();

// "TransitionScene": nothing to see, a camera so the closed cover stays drawn, and the
// cover copy that forwards to the requested scene.
void BuildTransitionScene();
