#include "game/location/PictureFile.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include <stb_image_write.h>

#include "engine/app/AtomicFile.h"
#include "engine/gfx/Texture2D.h"

namespace fs = std::filesystem;

namespace {

// The picture as PNG bytes, top row first as image files have it.
std::vector<unsigned char> EncodePng(const engine::Texture2D& picture) {
    const int w = picture.width(), h = picture.height();
    const auto pixels = picture.GetRawTextureData();
    const unsigned char* lastRow = pixels.data() + static_cast<size_t>(h - 1) * w * 4;
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    // A negative stride walks the bottom-up rows from the top.
    if (!stbi_write_png_to_func(append, &png, w, h, 4, lastRow, -w * 4)) png.clear();
    return png;
}

std::string NameFor(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "tattoo-%03d.png", number);
    return name;
}

}  // namespace

PictureFile::Result PictureFile::SaveNew(const std::string& folder, const engine::Texture2D& picture) {
    Result result;
    if (folder.empty()) {
        result.reason = "there is no data folder to save into";
        return result;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        result.reason = "cannot make the folder " + folder + (ec ? " (" + ec.message() + ")" : " (a file is in the way)");
        return result;
    }
    const std::vector<unsigned char> png = EncodePng(picture);
    if (png.empty()) {
        result.reason = "the picture could not be encoded";
        return result;
    }

    // Written whole under a temporary name, then given the first free picture name: no
    // kill or full disk leaves a part of a picture under a picture's name.
    engine::AtomicFile file(folder);
    if (!file.ok() || !file.Write(png.data(), png.size(), result.reason)) {
        if (!file.ok()) result.reason = file.openError();
        return result;
    }
    for (int number = 1; number <= kMostPictures; ++number) {
        const fs::path path = fs::path(folder) / NameFor(number);
        switch (file.PlaceAs(path.string(), engine::AtomicFile::Place::KeepExisting, result.reason)) {
            case engine::AtomicFile::Placed::Taken:
                continue;
            case engine::AtomicFile::Placed::Failed:
                return result;
            case engine::AtomicFile::Placed::Done:
                result.bSaved = true;
                result.path = path.string();
                return result;
        }
    }
    result.reason = "the folder " + folder + " already holds " + std::to_string(kMostPictures) + " pictures";
    return result;
}
