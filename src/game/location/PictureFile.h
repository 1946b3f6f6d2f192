#pragma once
#include <string>

namespace engine {
class Texture2D;
}

// Writes a picture as a PNG file into a folder, under a name no earlier picture has
// ("<stem>.png", else "<stem>-2.png", "<stem>-3.png", ...): a file already there is never
// written over.
class PictureFile {
public:
    struct Result {
        bool bSaved = false;
        std::string path;    // the file written
        std::string reason;  // why nothing was written
    };

    // Creates the folder when it is missing. A failed or killed write leaves no part of a
    // picture under a picture's name.
    static Result SaveNew(const std::string& folder, const engine::Texture2D& picture, const std::string& stem);

    static constexpr int kMostPictures = 9999;
};
