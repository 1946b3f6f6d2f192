#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class Gallery;

// The gallery's popups in `popUps` (the thumbnails, one whole picture, the delete
// question) and its keeper "Gallery" in `root`, all opened through the menu manager on
// `canvas`.
Gallery& BuildGallery(engine::Transform& root, engine::Transform& popUps, engine::SceneObject& canvas);
