#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "game/kit/PngWriter.h"
#include "game/location/PictureCapture.h"

namespace engine {
class RectTransform;
}  // namespace engine
class ShortNote;

// The Save button of the finished picture: writes the place with its tattoo, as shown
// and without the buttons, as a PNG named by the date and time into the player's pictures
// folder ("Ink Parlour" in it), or with a data folder of its own given, into "pictures"
// next to the settings; where the platform hands files to the player (the browser), that
// copy stays for the gallery and the picture is offered to the player as well; and tells
// the player in a short note where, or that it failed.
//
// The tap takes down the picture as shown; the work then goes a step a frame (the
// picture a band of rows at a time, then its PNG bytes a band at a time, then the file,
// then the offer) so that no frame stalls the screen, and the note comes at the end.
// Taps while a save is under way add no second picture; leaving the screen finishes the
// save at once.
class PictureSaver : public engine::Behaviour {
public:
    // The place pictures of the screen; the one on show is saved.
    std::array<engine::Ref<engine::RectTransform>, 4> Pictures;
    engine::Ref<ShortNote> Note;

    PictureSaver();

    void ButtonSaveClicked();
    void Update() override;
    void OnDestroy() override;

    // Rows of the picture drawn, or encoded, in one frame.
    static constexpr int kRowsPerFrame = 100;

    // Set by the desktop game when it runs in the user's own data folder: pictures then go
    // to the user's pictures folder, where the player finds them.
    static inline bool bToUserPictures = false;

    // The folder pictures go to: "Ink Parlour" in the user's pictures folder, or "pictures"
    // in the settings store's folder; empty when there is neither.
    static std::string PicturesFolder();
    // How the note names that folder: "Pictures/Ink Parlour", or "pictures".
    static std::string FolderForPlayer();
    // The name a picture saved at this moment gets, without its ending.
    static std::string NameStem();
    // Offers a saved picture to the player (Application::OfferFile) as
    // "ink-parlour-<date and time>.png"; false, with a log line, when it could not.
    static bool OfferToPlayer(const std::string& path);

private:
    static void ResetRunState() { bToUserPictures = false; }
    static inline const engine::RunState runState{&ResetRunState};

    struct PendingSave {
        PictureCapture capture;
        std::string folder, stem;
        std::optional<PngWriter> png;  // made once the picture is drawn
        std::string written;           // the file, once written, while its offer waits
    };

    // One step of the save under way; the last one writes the file and, with
    // `bTellPlayer`, shows the note.
    void Step(bool bTellPlayer);
    void ShowNote(const std::string& text);

    std::unique_ptr<PendingSave> pending_;
};
