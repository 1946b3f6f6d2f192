#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/assets/AssetFile.h"
#include "engine/assets/PngReader.h"
#include "engine/assets/TrueTypeCheck.h"
#include "engine/assets/WavReader.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/platform/PixelSource.h"

namespace engine {
namespace {

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

struct State {
    std::string root = AssetDatabase::FindRoot("");
    bool bPlaceholder = false;
    // Held by the scenes that use them: a picture no scene holds any more goes with its
    // memory, and comes back from its file when a scene asks again.
    std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> textures;
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites;
    // Stand-ins for missing or damaged pictures, kept so that each is reported once.
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> placeholders;
    // The bytes of every picture the start-up check passed, by path: each file is read
    // once, and its pixels decoded only when they are needed.
    std::map<std::string, Bytes, std::less<>> checkedPngs;
    // What the start-up check made of the fonts and sounds, until their loaders take it.
    std::map<std::string, std::vector<uint8_t>, std::less<>> checkedFonts;
    std::map<std::string, WavReader::Sound, std::less<>> checkedSounds;
};

State& S() {
    static State state;
    return state;
}

// By the rules of path's operator/, an absolute `rest` replaces `dir` instead of being added to
// it.
std::string Join(std::string_view dir, std::string_view rest) {
    return (std::filesystem::path(dir) / std::filesystem::path(rest)).string();
}

// Tests may ask for art that is not there (a warning then); a damaged file is always an
// error. The stand-in is kept, so that each name is reported once.
std::shared_ptr<Texture2D> Placeholder(std::string_view name, const std::string& text, bool bDamaged) {
    if (S().bPlaceholder && !bDamaged)
        Log::Warning(text + " (using a 1 x 1 placeholder)");
    else
        Log::Error(text);
    auto tex = Texture2D::Create(1, 1, std::string(name));
    tex->SetPixel(0, 0, Color::white());
    tex->Apply();
    S().placeholders.insert_or_assign(std::string(name), tex);
    return tex;
}

// Rows of a decoded picture into pixels with row 0 at the bottom: files store the top
// row first.
void FlipInto(const PngReader::Image& image, std::span<uint8_t> dst) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&dst[(image.height - 1 - y) * row], image.rgba.data() + static_cast<size_t>(y) * row, row);
}

// A checked picture's pixels, decoded from its bytes when first drawn or read. The
// check has seen every byte, so a failure here is a decoder's refusal of a sound file:
// logged as damage, and the picture is the placeholder's white at its own size.
class PngSource : public PixelSource {
public:
    PngSource(Bytes bytes, std::string path) : bytes_(std::move(bytes)), path_(std::move(path)) {}

    void Fill(std::vector<uint8_t>& pixels) override {
        PngReader::Image image;
        std::string reason;
        if (PngReader::Read(*bytes_, image, reason) && image.rgba.size() == pixels.size()) {
            FlipInto(image, pixels);
            return;
        }
        AssetFile::ReportDamaged(path_, reason.empty() ? "its pixels are not the size its header says" : reason);
        std::fill(pixels.begin(), pixels.end(), uint8_t{255});
    }
    const std::vector<uint8_t>* PngFile() const override { return bytes_.get(); }

private:
    Bytes bytes_;
    std::string path_;
};

// A PNG as a texture with its size and its pixels to come, from the bytes the start-up
// check kept or else from the file, read and checked now: the placeholder, after logging
// why, when the file is missing or damaged.
std::shared_ptr<Texture2D> ReadPng(std::string_view name, const std::string& path) {
    auto it = S().checkedPngs.find(path);
    if (it == S().checkedPngs.end()) {
        std::string reason;
        auto bytes = AssetFile::Read(path, reason);
        if (!bytes) {
            if (reason.empty()) return Placeholder(name, AssetFile::MissingLine(path), false);
            return Placeholder(name, AssetFile::DamagedLine(path, reason), true);
        }
        reason = PngReader::Check(*bytes);
        if (!reason.empty()) return Placeholder(name, AssetFile::DamagedLine(path, reason), true);
        it = S().checkedPngs.emplace(path, std::make_shared<const std::vector<uint8_t>>(std::move(*bytes))).first;
    }
    int w = 0, h = 0;
    PngReader::HeaderSize(*it->second, w, h);
    return Texture2D::CreateDeferred(w, h, std::make_unique<PngSource>(it->second, path), std::string(name));
}

bool HasExtension(const std::string& file, std::string_view ext) { return std::filesystem::path(file).extension() == ext; }

// What is wrong with an asset file's contents, by its kind; empty when it can be used. A
// file that passes is kept for its loader in the form the check made of it.
std::string CheckAndKeep(const std::string& file, const std::string& path, std::vector<uint8_t>&& bytes) {
    std::string reason;
    if (HasExtension(file, ".png")) {
        reason = PngReader::Check(bytes);
        if (reason.empty())
            S().checkedPngs.insert_or_assign(path, std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
    } else if (HasExtension(file, ".wav")) {
        WavReader::Sound sound;
        if (WavReader::Read(bytes, sound, reason)) S().checkedSounds.insert_or_assign(path, std::move(sound));
    } else if (HasExtension(file, ".ttf")) {
        reason = TrueTypeCheck::Check(bytes);
        if (reason.empty()) S().checkedFonts.insert_or_assign(path, std::move(bytes));
    }
    return reason;
}

// The entry for `path`, taken out of `kept`.
template <typename T>
std::optional<T> Take(std::map<std::string, T, std::less<>>& kept, std::string_view path) {
    auto it = kept.find(path);
    if (it == kept.end()) return std::nullopt;
    std::optional<T> taken(std::move(it->second));
    kept.erase(it);
    return taken;
}

}  // namespace

std::string AssetDatabase::FindRoot(std::string_view appFolder) {
#ifdef __wasi__
    // The page unpacks the assets into one fixed folder; there is no executable's path.
    (void)appFolder;
    return "/assets";
#else
    namespace fs = std::filesystem;
    // The error_code overloads report failure without throwing. If the link can't be read, exeDir
    // is empty and the result is the relative path "assets".
    std::error_code ec;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    const fs::path beside = exeDir / "assets";
    if (!appFolder.empty() && !fs::is_directory(beside, ec)) {
        // For /usr/bin/game and the folder "demo" this gives /usr/share/demo/assets, tried only
        // when /usr/bin/assets is not a directory.
        const fs::path installed = exeDir.parent_path() / "share" / appFolder / "assets";
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return beside.string();
#endif
}

void AssetDatabase::SetRoot(std::string dir) {
    S().root = std::move(dir);
    // The caches are keyed by name, not by path, so entries from the old root would otherwise
    // answer for the new one.
    ClearCache();
}

const std::string& AssetDatabase::root() { return S().root; }

void AssetDatabase::SetPlaceholderOnMissing(bool placeholder) { S().bPlaceholder = placeholder; }

// The extension is added to the name before joining, so a name with a dot keeps it: "a.b" becomes
// "a.b.png".
std::string AssetDatabase::TexturePath(std::string_view name) { return Join(S().root, std::string(name) + ".png"); }

std::string AssetDatabase::FontPath(std::string_view name) {
    return Join(S().root, "fonts/" + std::string(name) + ".ttf");
}

std::string AssetDatabase::SoundPath(std::string_view name) {
    return Join(S().root, "sounds/" + std::string(name) + ".wav");
}

std::shared_ptr<Texture2D> AssetDatabase::LoadTexture(std::string_view name) {
    if (auto it = S().placeholders.find(name); it != S().placeholders.end()) return it->second;
    auto& cache = S().textures;
    auto it = cache.find(name);
    if (it != cache.end())
        if (std::shared_ptr<Texture2D> held = it->second.lock()) return held;
    std::shared_ptr<Texture2D> tex = ReadPng(name, TexturePath(name));
    if (it != cache.end())
        it->second = tex;
    else
        cache.emplace(std::string(name), tex);
    return tex;
}

std::shared_ptr<Sprite> AssetDatabase::LoadSprite(std::string_view name) {
    auto& cache = S().sprites;
    auto it = cache.find(name);
    if (it != cache.end())
        if (std::shared_ptr<Sprite> held = it->second.lock()) return held;
    auto tex = LoadTexture(name);
    auto sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    sprite->name = std::string(name);
    if (it != cache.end()) it->second = sprite;
    else cache.emplace(std::string(name), sprite);
    return sprite;
}

bool AssetDatabase::RequireAssets(std::span<const std::string> files) {
    std::string missing;
    bool bDamaged = false;
    for (const std::string& f : files) {
        const std::string path = Join(S().root, f);
        std::string reason;
        auto bytes = AssetFile::Read(path, reason);
        if (bytes) reason = CheckAndKeep(f, path, std::move(*bytes));
        if (!reason.empty()) {
            AssetFile::ReportDamaged(path, reason);
            bDamaged = true;
        } else if (!bytes) {
            missing += missing.empty() ? "" : ", ";
            missing += f;
        }
    }
    if (!missing.empty())
        Log::Error("Assets missing under " + S().root + ": " + missing + " (build the salon_assets target)");
    return missing.empty() && !bDamaged;
}

std::optional<std::vector<uint8_t>> AssetDatabase::TakeCheckedFont(std::string_view path) {
    return Take(S().checkedFonts, path);
}

std::optional<WavReader::Sound> AssetDatabase::TakeCheckedSound(std::string_view path) {
    return Take(S().checkedSounds, path);
}

void AssetDatabase::ClearCache() {
    S().textures.clear();
    S().sprites.clear();
    S().placeholders.clear();
    S().checkedPngs.clear();
    S().checkedFonts.clear();
    S().checkedSounds.clear();
}

}  // namespace engine
