#pragma once
// Every line the game says to the player in words, in one table: a translation replaces
// the table and nothing else.
#include <array>
#include <cstddef>

namespace text {

enum class Line {
    // The question before a rewarded video, its choices, and what it says when nothing
    // was unlocked.
    UnlockDesignQuestion,
    UnlockInkQuestion,
    UnlockWatch,
    UnlockNotNow,
    UnlockKeptLocked,
    UnlockNoVideo,
    UnlockClosedEarly,
    UnlockDone,
    // The question's coin choice (with the price filled in) and what it says without them.
    UnlockForCoins,
    UnlockNotEnoughCoins,
    // Home: the kept customer offered again (with the name filled in).
    ContinueWith,
    // The finished picture's Save note (with the folder filled in), the note where the
    // picture was handed to the player (the browser), and its failure.
    PictureSavedTo,
    PictureOffered,
    PictureNotSaved,
    // The gallery: its title, its page number (this one, of all), one picture's title,
    // what it says while empty, the delete and share buttons, a share that failed, and the
    // question before deleting with its two answers.
    GalleryTitle,
    GalleryPage,
    GalleryPictureTitle,
    GalleryEmpty,
    GalleryDelete,
    GalleryShare,
    GalleryNotShared,
    GalleryDeleteTitle,
    GalleryDeleteQuestion,
    GalleryKeep,
    // What to do now, one line a step, shown with the hint hand. The check-up's exams:
    PutCuffOn,
    PumpCuff,
    ListenToHeart,
    TakeTemperature,
    RubWithPad,
    GiveInjection,
    CleanArmFirst,
    // The check-up's tray while no instrument is in use, and the soaked pad left lying.
    DragToolOntoHer,
    DragToolOntoHim,
    DragPadToElbow,
    // The salon's steps, and the removal's (the first: a place that has its tattoo already):
    ReplacesOldTattoo,
    RubStencilOn,
    PeelFromCorner,
    TraceEveryLine,
    WipeBlood,
    ColourInside,
    SoakWithFluid,
    EraseWithLaser,
    PutCreamOn,
    RubCreamIn,
    Removed,
    Count
};

inline constexpr std::array<const char*, static_cast<size_t>(Line::Count)> kLines = {
    "Watch a short video to unlock this design?",
    "Watch a short video to unlock this ink?",
    "Watch",
    "Not now",
    "Still locked. Tap it again any time.",
    "No video is ready right now. Try again later.",
    "The video ended early, so it stays locked.",
    "Unlocked!",
    "Unlock for %d coins",
    "Not enough coins yet. Collect the daily reward!",
    "Continue with %s",
    "Saved to %s",
    "Saved, and kept in My tattoos",
    "Couldn't save",
    "My tattoos",
    "%d / %d",
    "My tattoo",
    "No pictures yet. Save a finished tattoo and it shows here.",
    "Delete",
    "Share",
    "Couldn't share",
    "Delete?",
    "Delete this picture for good?",
    "Keep it",
    "Put the cuff on the upper arm",
    "Tap three times to pump the cuff",
    "Listen to the heart",
    "Put the thermometer in the mouth",
    "Rub the inner elbow with the pad",
    "Give the injection in the elbow",
    "First clean the arm with the cotton pad",
    "Drag a tool from the tray onto her",
    "Drag a tool from the tray onto him",
    "Drag the pad onto the inner elbow",
    "A new tattoo replaces the old one",
    "Rub the stencil on",
    "Peel it from the corner",
    "Trace every line",
    "Wipe the blood",
    "Colour inside the lines",
    "Soak it with fluid",
    "Erase the ink with the laser",
    "Put the cream on",
    "Rub the cream in with the cloth",
    "Removed!",
};

constexpr const char* Say(Line line) { return kLines[static_cast<size_t>(line)]; }

}  // namespace text
