// Writes the game's sound clips as WAV files. Run by the build:
//   salon_soundgen <output dir> <clip name>...
// The names given must be exactly the clips this program knows, so that the build's list
// and the recipes here cannot drift apart without the build failing.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "ClipRegistry.h"
#include "WavFile.h"

int main(int argc, char** argv) {
    using namespace soundgen;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output dir> <clip name>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::set<std::string> wanted(argv + 2, argv + argc);

    std::set<std::string> known;
    for (const ClipRecipe& clip : AllClips()) known.insert(std::string(clip.name));
    bool ok = true;
    for (const std::string& name : wanted)
        if (!known.count(name)) {
            std::fprintf(stderr, "soundgen: no recipe for clip '%s'\n", name.c_str());
            ok = false;
        }
    for (const std::string& name : known)
        if (!wanted.count(name)) {
            std::fprintf(stderr, "soundgen: clip '%s' has a recipe but the build does not list it\n", name.c_str());
            ok = false;
        }
    if (!ok) return 1;

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    for (const ClipRecipe& clip : AllClips()) {
        Signal signal = clip.make();
        signal.NormalisePeak(clip.peak);
        const std::string path = (outDir / (std::string(clip.name) + ".wav")).string();
        if (!WriteWav(path, signal)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
