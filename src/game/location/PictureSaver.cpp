#include "game/location/PictureSaver.h"

#include <cstdio>
#include <filesystem>

#include "engine/app/Settings.h"
#include "engine/app/UserFolders.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/kit/PlayerText.h"
#include "game/location/PictureCapture.h"
#include "game/location/PictureFile.h"
#include "game/rewards/LocalClock.h"

using namespace engine;

PictureSaver::PictureSaver() { Answer("ButtonSaveClicked", &PictureSaver::ButtonSaveClicked); }

namespace {
constexpr const char* kGameFolder = "Ink Parlour";

std::string UserPictures() { return PictureSaver::bToUserPictures ? UserFolders::Pictures() : ""; }
}  // namespace

std::string PictureSaver::PicturesFolder() {
    if (const std::string user = UserPictures(); !user.empty()) return (std::filesystem::path(user) / kGameFolder).string();
    const std::string store = Settings::FilePath();
    if (store.empty()) return {};
    return (std::filesystem::path(store).parent_path() / "pictures").string();
}

std::string PictureSaver::FolderForPlayer() {
    const std::string user = UserPictures();
    if (user.empty()) return "pictures";
    return std::filesystem::path(user).filename().string() + "/" + kGameFolder;
}

std::string PictureSaver::NameStem() {
    const LocalDateTime now = LocalClock::Now();
    char stem[48];
    std::snprintf(stem, sizeof stem, "tattoo-%04d-%02d-%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return stem;
}

void PictureSaver::ButtonSaveClicked() {
    SoundManager::Click();
    const RectTransform* shown = nullptr;
    for (const auto& picture : Pictures)
        if (picture && picture->gameObject().activeInHierarchy()) shown = picture.Get();
    if (!shown) {
        Log::Warning("Couldn't save the picture: no picture is on show");
        ShowNote(text::Say(text::Line::PictureNotSaved));
        return;
    }
    const PictureFile::Result result =
        PictureFile::SaveNew(PicturesFolder(), *PictureCapture::Capture(*shown), NameStem());
    if (result.bSaved) {
        Log::Info("Picture saved to " + result.path);
        char note[160];
        std::snprintf(note, sizeof note, text::Say(text::Line::PictureSavedTo), FolderForPlayer().c_str());
        ShowNote(note);
    } else {
        Log::Warning("Couldn't save the picture: " + result.reason);
        ShowNote(text::Say(text::Line::PictureNotSaved));
    }
}

void PictureSaver::ShowNote(const std::string& text) {
    NoteText->text = text;
    StopAllRoutines();
    StartRoutine("WShowNote", WShowNote());
}

Routine PictureSaver::WShowNote() {
    Note->gameObject().SetActive(true);
    Note->alpha = 1;
    co_await WaitSeconds{kNoteSeconds};
    for (float t = 0; t < kNoteFadeSeconds; t += Time::deltaTime) {
        Note->alpha = 1 - t / kNoteFadeSeconds;
        co_await NextFrame{};
    }
    Note->gameObject().SetActive(false);
}
