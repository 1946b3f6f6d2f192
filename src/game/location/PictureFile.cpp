/*
 * Puts a finished block of bytes on disk under the first free name of a numbered series. SaveNew
 * checks the folder, then the bytes, writes them once to a temporary file and only then looks for
 * a name, so trying many numbers costs no rewriting. Every early return leaves bSaved false and a
 * reason for the caller to log.
 */
#include "game/location/PictureFile.h"

#include <filesystem>

#include "engine/app/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

std::string NameFor(const std::string& stem, int number) {
    return number == 1 ? stem + ".png" : stem + "-" + std::to_string(number) + ".png";
}

}  // namespace

PictureFile::Result PictureFile::SaveNew(const std::string& folder, std::span<const unsigned char> png,
                                         const std::string& stem) {
    Result result;
    if (folder.empty()) {
        result.reason = "there is no data folder to save into";
        return result;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An existing folder is no error to create_directories. The is_directory call sets ec afresh,
    // so the message gives either call's system error if there is one.
    if (ec || !fs::is_directory(folder, ec)) {
        result.reason = "cannot make the folder " + folder + (ec ? " (" + ec.message() + ")" : " (a file is in the way)");
        return result;
    }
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
        const fs::path path = fs::path(folder) / NameFor(stem, number);
        // Placing the file itself reports a taken name, so no separate existence check can go
        // stale before the name is claimed.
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
