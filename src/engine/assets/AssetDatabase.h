#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/WavReader.h"

namespace engine {

class Sprite;
class Texture2D;

// The game's assets by name, without extension, relative to the asset root (the assets
// folder next to the executable unless set): "ui/button_play" is
// <root>/ui/button_play.png. Row 0 of a loaded texture is the bottom of the picture.
//
// Each file is read and checked once (by the start-up check, or at its first load) and its
// bytes kept. A loaded texture has its size at once and its pixels from the first time
// they are drawn or read, so a picture a scene holds but never shows costs no memory.
// Loads share one texture while anyone holds it; a texture no scene holds any more goes,
// and the next load makes it again from the kept bytes.
//
// A missing image logs an error naming the file (a warning when placeholders are on, as
// in tests) and gives a 1 × 1 white placeholder, once per name. So does a damaged one (a
// file that is not a PNG, is cut short or claims an absurd size), with the error
// "Asset damaged: <file>: <reason>".
class AssetDatabase {
public:
    // Where the running executable's assets are: <exe dir>/assets (the build tree), else,
    // when installed, <exe dir>/../share/<appFolder>/assets; the first when neither exists.
    static std::string FindRoot(std::string_view appFolder);
    static void SetRoot(std::string dir);
    static const std::string& root();
    static void SetPlaceholderOnMissing(bool placeholder);

    static std::shared_ptr<Texture2D> LoadTexture(std::string_view name);
    // The whole texture, pivot at its centre, 100 pixels per unit.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);

    static std::string TexturePath(std::string_view name);
    static std::string FontPath(std::string_view name);   // <root>/fonts/<name>.ttf
    static std::string SoundPath(std::string_view name);  // <root>/sounds/<name>.wav

    // Checks that every file (relative to the root, with extension) is there and that its
    // contents can be used (PNG, WAV and TrueType files are read as their loaders read
    // them). Otherwise logs one error listing the missing ones and one per damaged file,
    // and returns false: play must not start.
    static bool RequireAssets(std::span<const std::string> files);
    // What that check made of a font (its bytes) or a sound (its samples), handed over once
    // so that the loader neither reads nor checks the file again; nothing for a file the
    // check did not pass or that was taken already.
    static std::optional<std::vector<uint8_t>> TakeCheckedFont(std::string_view path);
    static std::optional<WavReader::Sound> TakeCheckedSound(std::string_view path);

    // Forgets every loaded asset (those in use live on with their holders).
    static void ClearCache();
};

}  // namespace engine
