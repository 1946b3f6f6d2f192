#pragma once
#include <string>
#include <vector>

namespace engine {

// A whole play-through at a glance: every screenshot of a run as a thumbnail on one
// sheet, in order, each labelled with its file name (number, scene, moment).
class ContactSheet {
public:
    static constexpr int kColumns = 6;
    static constexpr int kThumbWidth = 180;
    static constexpr int kLabelHeight = 22;
    static constexpr int kGap = 8;

    // Writes the sheet of the PNG files `pictures` to `path`. A picture that cannot be
    // read leaves its place empty, with its label. False, with `error`, when the sheet
    // cannot be written or there is nothing to put on it.
    static bool Write(const std::vector<std::string>& pictures, const std::string& path, std::string& error);
};

}  // namespace engine
