#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class Text;
class Texture2D;
}  // namespace engine
class ShortNote;

// The player's saved pictures on the home screen, newest first: pages of thumbnails with
// arrows to the older and newer pages, a tap shows the whole picture, and it can be
// deleted after a question. Each view is a popup of the screen's menu manager, so the
// back key closes the topmost one. The pictures are listed from the folder Save writes
// to each time the gallery opens, and only the page on show is read. Where the platform
// hands files to the player (the browser), the picture on show can be shared; a share
// that fails says so in a note.
class Gallery : public engine::Behaviour {
public:
    static constexpr int kThumbnails = 9;  // a page

    engine::Ref<engine::SceneObject> menuManager;  // the canvas with the screen's menu manager
    engine::Ref<engine::SceneObject> popup;        // the gallery itself
    std::array<engine::Ref<engine::RawImage>, kThumbnails> thumbnails;  // each on its button
    engine::Ref<engine::SceneObject> emptyNote;    // shown while there is no picture
    engine::Ref<engine::SceneObject> pager;        // shown while there is more than one page
    engine::Ref<engine::SceneObject> previousPage;
    engine::Ref<engine::SceneObject> nextPage;
    engine::Ref<engine::Text> pageNumber;
    engine::Ref<engine::SceneObject> viewer;       // the popup of one whole picture
    engine::Ref<engine::RawImage> viewerImage;
    engine::Ref<ShortNote> viewerNote;
    engine::Ref<engine::SceneObject> deleteQuestion;

    Gallery();

    void OpenGallery();
    void PreviousPage();  // newer pictures
    void NextPage();      // older pictures
    // `index`: the thumbnail tapped on the page, 0 its newest.
    void ShowPicture(int index);
    void SharePicture();
    void AskDelete();
    void ConfirmDelete();
    void KeepPicture();

    // The saved pictures, newest first.
    static std::vector<std::filesystem::path> SavedPictures();

private:
    int PageCount() const;
    // Reads the page on show; a file that does not read as a picture leaves the list.
    void ShowPage();
    void Open(engine::SceneObject* which);
    void Close(engine::SceneObject* which);

    std::vector<std::filesystem::path> files_;                  // every picture, newest first
    std::vector<std::shared_ptr<engine::Texture2D>> pictures_;  // those of the page on show
    int page_ = 0;
    int shown_ = -1;  // in files_
};
