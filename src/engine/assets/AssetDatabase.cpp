#include "engine/assets/AssetDatabase.h"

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

namespace engine {
namespace {

struct State {
    std::string root = AssetDatabase::FindRoot("");
    bool bPlaceholder = false;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    // The bytes of every picture the start-up check passed, by path: each file is read
    // once, and its pixels decoded only by its loader.
    std::map<std::string, std::vector<uint8_t>, std::less<>> checkedPngs;
};

State& S() {
    static State state;
    return state;
}

std::string Join(std::string_view dir, std::string_view rest) {
    return (std::filesystem::path(dir) / std::filesystem::path(rest)).string();
}

// Tests may ask for art that is not there (a warning then); a damaged file is always an error.
std::shared_ptr<Texture2D> Placeholder(std::string_view name, const std::string& text, bool bDamaged) {
    if (S().bPlaceholder && !bDamaged)
        Log::Warning(text + " (using a 1 x 1 placeholder)");
    else
        Log::Error(text);
    auto tex = Texture2D::Create(1, 1, std::string(name));
    tex->SetPixel(0, 0, Color::white());
    tex->Apply();
    return tex;
}

// Reads a PNG into a texture, turning it upside down: files store the top row first.
// The placeholder, after logging why, when the file is missing or damaged.
std::shared_ptr<Texture2D> ReadPng(std::string_view name, const std::string& path) {
    std::string reason;
    std::optional<std::vector<uint8_t>> read;
    const std::vector<uint8_t>* bytes = nullptr;
    if (auto it = S().checkedPngs.find(path); it != S().checkedPngs.end()) {
        bytes = &it->second;
    } else if ((read = AssetFile::Read(path, reason))) {
        bytes = &*read;
    } else {
        if (reason.empty()) return Placeholder(name, AssetFile::MissingLine(path), false);
        return Placeholder(name, AssetFile::DamagedLine(path, reason), true);
    }
    PngReader::Image image;
    if (!PngReader::Read(*bytes, image, reason)) return Placeholder(name, AssetFile::DamagedLine(path, reason), true);
    const int w = image.width, h = image.height;
    auto tex = Texture2D::Create(w, h, std::string(name));
    auto dst = tex->rawData();
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&dst[(h - 1 - y) * row], image.rgba.data() + static_cast<size_t>(y) * row, row);
    tex->Apply();
    return tex;
}

bool IsPng(const std::string& file) { return std::filesystem::path(file).extension() == ".png"; }

// What is wrong with an asset file's contents, by its kind; empty when it can be used.
std::string CheckContents(const std::string& file, std::span<const uint8_t> bytes) {
    const std::string ext = std::filesystem::path(file).extension().string();
    std::string reason;
    if (ext == ".png") {
        reason = PngReader::Check(bytes);
    } else if (ext == ".wav") {
        WavReader::Sound sound;
        WavReader::Read(bytes, sound, reason);
    } else if (ext == ".ttf") {
        reason = TrueTypeCheck::Check(bytes);
    }
    return reason;
}

}  // namespace

std::string AssetDatabase::FindRoot(std::string_view appFolder) {
#ifdef __wasi__
    // The page unpacks the assets into one fixed folder; there is no executable's path.
    (void)appFolder;
    return "/assets";
#else
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    const fs::path beside = exeDir / "assets";
    if (!appFolder.empty() && !fs::is_directory(beside, ec)) {
        const fs::path installed = exeDir.parent_path() / "share" / appFolder / "assets";
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return beside.string();
#endif
}

void AssetDatabase::SetRoot(std::string dir) {
    S().root = std::move(dir);
    ClearCache();
}

const std::string& AssetDatabase::root() { return S().root; }

void AssetDatabase::SetPlaceholderOnMissing(bool placeholder) { S().bPlaceholder = placeholder; }

std::string AssetDatabase::TexturePath(std::string_view name) { return Join(S().root, std::string(name) + ".png"); }

std::string AssetDatabase::FontPath(std::string_view name) {
    return Join(S().root, "fonts/" + std::string(name) + ".ttf");
}

std::string AssetDatabase::SoundPath(std::string_view name) {
    return Join(S().root, "sounds/" + std::string(name) + ".wav");
}

std::shared_ptr<Texture2D> AssetDatabase::LoadTexture(std::string_view name) {
    auto& cache = S().textures;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = TexturePath(name);
    std::shared_ptr<Texture2D> tex = ReadPng(name, path);
    cache.emplace(std::string(name), tex);
    return tex;
}

std::shared_ptr<Sprite> AssetDatabase::LoadSprite(std::string_view name) {
    auto& cache = S().sprites;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto tex = LoadTexture(name);
    auto sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    sprite->name = std::string(name);
    cache.emplace(std::string(name), sprite);
    return sprite;
}

bool AssetDatabase::RequireAssets(std::span<const std::string> files) {
    std::string missing;
    bool bDamaged = false;
    for (const std::string& f : files) {
        const std::string path = Join(S().root, f);
        std::string reason;
        auto bytes = AssetFile::Read(path, reason);
        if (bytes) reason = CheckContents(f, *bytes);
        if (!reason.empty()) {
            AssetFile::ReportDamaged(path, reason);
            bDamaged = true;
        } else if (!bytes) {
            missing += missing.empty() ? "" : ", ";
            missing += f;
        } else if (IsPng(f)) {
            S().checkedPngs.insert_or_assign(path, std::move(*bytes));
        }
    }
    if (!missing.empty())
        Log::Error("Assets missing under " + S().root + ": " + missing + " (build the salon_assets target)");
    return missing.empty() && !bDamaged;
}

void AssetDatabase::ClearCache() {
    S().textures.clear();
    S().sprites.clear();
    S().checkedPngs.clear();
}

}  // namespace engine
