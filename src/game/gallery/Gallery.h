#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

// The player's saved pictures on the home screen, newest first: a page of thumbnails, a
// tap shows the whole picture, and it can be deleted after a question. Each view is a
// popup of the screen's menu manager, so the back key closes the topmost one. The pictures
// are read from the folder Save writes to each time the gallery opens. Where the platform
// hands files to the player (the browser), the picture on show can be shared.
class Gallery : public engine::Behaviour {
public:
    static constexpr int kThumbnails = 9;

    engine::Ref<engine::SceneObject> menuManager;  // the canvas with the screen's menu manager
    engine::Ref<engine::SceneObject> popup;        // the gallery itself
    std::array<engine::Ref<engine::RawImage>, kThumbnails> thumbnails;  // each on its button
    engine::Ref<engine::SceneObject> emptyNote;    // shown while there is no picture
    engine::Ref<engine::SceneObject> viewer;       // the popup of one whole picture
    engine::Ref<engine::RawImage> viewerImage;
    engine::Ref<engine::SceneObject> deleteQuestion;

    Gallery();

    void OpenGallery();
    // `index`: the thumbnail tapped, 0 the newest.
    void ShowPicture(int index);
    void SharePicture();
    void AskDelete();
    void ConfirmDelete();
    void KeepPicture();

    // The saved pictures, newest first.
    static std::vector<std::filesystem::path> SavedPictures();

private:
    void Refresh();
    void Open(engine::SceneObject* which);
    void Close(engine::SceneObject* which);

    std::vector<std::filesystem::path> files_;
    std::vector<std::shared_ptr<engine::Texture2D>> pictures_;
    int shown_ = -1;
};
