#pragma once
#include <span>
#include <string>

// Writes a picture's PNG bytes as a file into a folder, under a name no earlier picture has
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
    static Result SaveNew(const std::string& folder, std::span<const unsigned char> png, const std::string& stem);

    static constexpr int kMostPictures = 9999;
};
