#include "game/location/PictureFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/gfx/Texture2D.h"
#include "game/kit/TexturePng.h"

namespace fs = std::filesystem;

namespace {

std::string NameFor(const std::string& stem, int number) {
    return number == 1 ? stem + ".png" : stem + "-" + std::to_string(number) + ".png";
}

// Creates `path` only if nothing is there yet; null with errno EEXIST when something is.
std::FILE* CreateNew(const fs::path& path) { return std::fopen(path.c_str(), "wbx"); }

}  // namespace

PictureFile::Result PictureFile::SaveNew(const std::string& folder, const engine::Texture2D& picture,
                                         const std::string& stem) {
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
    const std::vector<unsigned char> png = TexturePng::Encode(picture);
    if (png.empty()) {
        result.reason = "the picture could not be encoded";
        return result;
    }

    for (int number = 1; number <= kMostPictures; ++number) {
        const fs::path path = fs::path(folder) / NameFor(stem, number);
        std::FILE* file = CreateNew(path);
        if (!file) {
            if (errno == EEXIST) continue;
            result.reason = "cannot create " + path.string() + " (" + std::strerror(errno) + ")";
            return result;
        }
        const bool bWritten = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
        const int writeError = errno;
        const bool bClosed = std::fclose(file) == 0;
        if (!bWritten || !bClosed) {
            result.reason = "cannot write " + path.string() + " (" + std::strerror(bWritten ? errno : writeError) + ")";
            fs::remove(path, ec);
            return result;
        }
        result.bSaved = true;
        result.path = path.string();
        return result;
    }
    result.reason = "the folder " + folder + " already holds " + std::to_string(kMostPictures) + " pictures";
    return result;
}
