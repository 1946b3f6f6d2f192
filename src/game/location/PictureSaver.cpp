/*
 * Turns the picture on show into a PNG file through a small state machine kept in pending_, where
 * null means idle. A tap fills it, Update advances it one Step a frame, and Step picks its phase
 * from what the pending save already holds. OnDestroy drives the same steps in a loop, so each
 * Step has to make progress or clear pending_.
 */
#include "game/location/PictureSaver.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/app/UserFolders.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/kit/PlayerText.h"
#include "game/location/PictureFile.h"
#include "game/rewards/LocalClock.h"
#include "game/kit/ShortNote.h"

using namespace engine;

PictureSaver::PictureSaver() { Answer("ButtonSaveClicked", &PictureSaver::ButtonSaveClicked); }

namespace {
constexpr const char* kGameFolder = "Ink Parlour";
constexpr std::string_view kStemStart = "tattoo-";
constexpr const char* kOfferedStart = "ink-parlour-";

// Both folder functions choose through here, so the note names the same place the file goes to.
std::string UserPictures() { return PictureSaver::bToUserPictures ? UserFolders::Pictures() : ""; }
}  // namespace

std::string PictureSaver::PicturesFolder() {
    if (const std::string user = UserPictures(); !user.empty()) return (std::filesystem::path(user) / kGameFolder).string();
    const std::string store = Settings::FilePath();
    // The empty folder is carried in the pending save until PictureFile::SaveNew refuses it with a
    // reason.
    if (store.empty()) return {};
    return (std::filesystem::path(store).parent_path() / "pictures").string();
}

std::string PictureSaver::FolderForPlayer() {
    const std::string user = UserPictures();
    if (user.empty()) return "pictures";
    return std::filesystem::path(user).filename().string() + "/" + kGameFolder;
}

// Zero padding makes names sort by time: 9 h 7 min 3 s ends the stem in "-090703". Two saves
// within one second share a stem, and SaveNew then numbers the second.
std::string PictureSaver::NameStem() {
    const LocalDateTime now = LocalClock::Now();
    char stem[48];
    std::snprintf(stem, sizeof stem, "tattoo-%04d-%02d-%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return stem;
}

bool PictureSaver::OfferToPlayer(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::vector<uint8_t> bytes(ec ? 0 : static_cast<size_t>(size));
    std::FILE* in = ec ? nullptr : std::fopen(path.c_str(), "rb");
    // A file shorter than its measured size counts as unreadable, so no partial picture is
    // offered.
    const bool bRead = in && std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    if (in) std::fclose(in);
    if (!bRead) {
        Log::Warning("Couldn't offer the picture " + path + ": it can't be read");
        return false;
    }
    std::string stem = std::filesystem::path(path).stem().string();
    // Only the prefix is swapped; a number that SaveNew added, such as "-2", stays in the offered
    // name.
    if (stem.starts_with(kStemStart)) stem.erase(0, kStemStart.size());
    return Application::OfferFile(kOfferedStart + stem + ".png", bytes);
}

void PictureSaver::ButtonSaveClicked() {
    SoundManager::Click();
    if (pending_) return;
    const RectTransform* shown = nullptr;
    for (const auto& picture : Pictures)
        if (picture && picture->gameObject().activeInHierarchy()) shown = picture.Get();
    if (!shown) {
        Log::Warning("Couldn't save the picture: no picture is on show");
        ShowNote(text::Say(text::Line::PictureNotSaved));
        return;
    }
    // Named and placed by the moment of the tap, whenever the file is written.
    pending_ = std::make_unique<PendingSave>(PendingSave{PictureCapture(*shown), PicturesFolder(), NameStem()});
}

void PictureSaver::Update() {
    if (pending_) Step(true);
}

// Runs the remaining phases, including any offer, without touching Note.
void PictureSaver::OnDestroy() {
    while (pending_) Step(false);
}

void PictureSaver::Step(bool bTellPlayer) {
    PendingSave& save = *pending_;
    // A picture 650 rows high takes seven steps of 100 rows; the eighth step goes on to create the
    // encoder.
    if (!save.capture.done()) {
        save.capture.DrawRows(kRowsPerFrame);
        return;
    }
    if (!save.png) save.png.emplace(*save.capture.picture());
    if (!save.png->done()) {
        save.png->EncodeRows(kRowsPerFrame);
        return;
    }
    // Tested before the write below, because the encoder is still done on this later step and the
    // file would otherwise be saved a second time.
    if (!save.written.empty()) {
        // The copy just written stays for the gallery; the player gets the picture itself.
        const bool bOffered = OfferToPlayer(save.written);
        pending_.reset();
        if (bTellPlayer) ShowNote(text::Say(bOffered ? text::Line::PictureOffered : text::Line::PictureNotSaved));
        return;
    }
    const PictureFile::Result result = PictureFile::SaveNew(save.folder, save.png->TakeFile(), save.stem);
    if (!result.bSaved) {
        // This destroys what `save` refers to; `result` is a separate local, so its reason can
        // still be logged.
        pending_.reset();
        Log::Warning("Couldn't save the picture: " + result.reason);
        if (bTellPlayer) ShowNote(text::Say(text::Line::PictureNotSaved));
        return;
    }
    Log::Info("Picture saved to " + result.path);
    if (Application::CanOfferFiles()) {
        save.written = result.path;  // offered the next frame
        return;
    }
    pending_.reset();
    if (!bTellPlayer) return;
    char note[160];
    // The player text is the format string here, so its wording must hold exactly one %s; a note
    // beyond 159 bytes is cut.
    std::snprintf(note, sizeof note, text::Say(text::Line::PictureSavedTo), FolderForPlayer().c_str());
    ShowNote(note);
}

void PictureSaver::ShowNote(const std::string& text) {
    Note->Show(text);
}
