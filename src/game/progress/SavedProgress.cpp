/*
 * Keeps the customer and up to four finished tattoos as settings keys plus PNG files, and puts
 * them back into GameData. A finished tattoo goes through EncodePlace and then PlaceChanged, which
 * writes a newly numbered file, names it in the store, saves, and lets Sweep delete files no
 * longer named. Restore goes the other way, from record to file to picture. Slots run from 0 to 3
 * in code, but from 1 to 4 in keys and file names. When Folder is empty, places are not stored.
 */
#include "game/progress/SavedProgress.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/app/AtomicFile.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture2D.h"
#include "game/kit/TexturePng.h"
#include "game/state/GameData.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kPlaces = 4;
// Far larger than a tattoo's image; a bigger file is not one of ours.
constexpr std::uintmax_t kMostImageBytes = 16u << 20;

// A kept place as stored: "<image file>;<scale x>;<scale y>;<scale z>;<turn>", the numbers
// as exact hexadecimal floats.
struct Place {
    std::string file;
    Vector3 scale{1, 1, 1};
    float rotZ = 0;
};

// Hexadecimal form loses no bits, so Decode's strtof gives back the same float: 1 becomes "0x1p+0"
// and 0.5 becomes "0x1p-1".
std::string HexFloat(float value) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

std::string Encode(const Place& place) {
    return place.file + ";" + HexFloat(place.scale.x) + ";" + HexFloat(place.scale.y) + ";" + HexFloat(place.scale.z) +
           ";" + HexFloat(place.rotZ);
}

// Only a name this class gives ("place<1-4>-<number>.png"): a stored value never reaches
// outside the folder.
bool IsImageName(const std::string& name, int slot) {
    const std::string prefix = "place" + std::to_string(slot + 1) + "-";
    // The name must be longer than prefix and extension together, so at least one digit stands
    // between them. For slot 0 "place1-.png" has 11 characters and is refused, while
    // "place1-5.png" has 12 and passes.
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - 4, 4, ".png") != 0) return false;
    for (size_t i = prefix.size(); i < name.size() - 4; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// Splits the record at each ";" and fills `place` only when all five pieces are good; on failure
// it is left untouched. An empty record gives a single piece and is refused, which Sweep relies on
// for free places.
bool Decode(const std::string& text, int slot, Place& place) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t sep = text.find(';', start);
        pieces.push_back(text.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
        if (sep == std::string::npos) break;
        start = sep + 1;
    }
    if (pieces.size() != 5 || !IsImageName(pieces[0], slot)) return false;
    float numbers[4];
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        numbers[i] = std::strtof(pieces[i + 1].c_str(), &end);
        // strtof turns an empty piece into 0 with `end` already at the terminator, so emptiness
        // needs its own test. Trailing characters, as in "1x", are refused by the second test.
        if (pieces[i + 1].empty() || *end != '\0') return false;
    }
    place = {pieces[0], {numbers[0], numbers[1], numbers[2]}, numbers[3]};
    return true;
}

bool ReadImage(const fs::path& path, std::vector<uint8_t>& bytes, std::string& why) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        why = "missing";
        return false;
    }
    // Checked before the buffer is sized, so an oversized file never costs that much memory.
    if (size > kMostImageBytes) {
        why = "too large";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        why = "unreadable";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    const bool bRead = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!bRead) why = "unreadable";
    return bRead;
}

// The image whole under its name or not at all: a kill mid-write leaves only a temporary
// file, which the next start sweeps away.
bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes, std::string& why) {
    engine::AtomicFile file(fs::path(path).parent_path().string());
    if (!file.ok()) {
        why = file.openError();
        return false;
    }
    return file.Write(bytes.data(), bytes.size(), why) &&
           file.PlaceAs(path, engine::AtomicFile::Place::Replace, why) == engine::AtomicFile::Placed::Done;
}

}  // namespace

std::string SavedProgress::Folder() {
    const std::string store = Settings::FilePath();
    if (store.empty()) return {};
    return (fs::path(store).parent_path() / "progress").string();
}

// A stored number outside 0 to 3 counts as no customer, so callers can test for a negative result
// alone.
int SavedProgress::SavedCustomer() {
    const int model = Settings::GetInt(kCustomerKey, -1);
    return model >= 0 && model < 4 ? model : -1;
}

void SavedProgress::Forget() {
    // With no customer ever stored there is nothing to clear, and the save is spared. Afterwards
    // the key remains with -1, which SavedCustomer reports as none.
    if (!Settings::HasKey(kCustomerKey)) return;
    Settings::SetInt(kCustomerKey, -1);
    for (int slot = 0; slot < kPlaces; ++slot) Settings::SetString(PlaceKey(slot), "");
    // Old images go only once the store on disk no longer names them.
    if (Settings::Save()) Sweep();
}

void SavedProgress::CustomerAtPlaces() {
    // Reopening the screen with the same customer returns here, which is what keeps their tattoos.
    if (Folder().empty() || SavedCustomer() == GameData::selectedModel) return;
    // Another customer than the one kept: their places start empty, as the run's do.
    Settings::SetInt(kCustomerKey, GameData::selectedModel);
    for (int slot = 0; slot < kPlaces; ++slot) Settings::SetString(PlaceKey(slot), "");
    if (Settings::Save()) Sweep();
}

std::vector<unsigned char> SavedProgress::EncodePlace(int slot) {
    if (Folder().empty() || slot < 0 || slot >= kPlaces || !GameData::UradjeneTetovaze[slot]) return {};
    return TexturePng::Encode(*GameData::UradjeneTetovaze[slot]);
}

// The settings change in memory first and reach the disk in the single Save at the end, so
// customer, image number and place record are stored together.
void SavedProgress::PlaceChanged(int slot, const std::vector<unsigned char>& png) {
    const std::string folder = Folder();
    if (folder.empty() || slot < 0 || slot >= kPlaces) return;
    Settings::SetInt(kCustomerKey, GameData::selectedModel);
    Place place;
    if (const auto& image = GameData::UradjeneTetovaze[slot]) {
        // One counter serves all four places, so a new image never overwrites the one the store
        // still names. With 6 stored, slot 1 gets "place2-7.png". The counter moves on only after
        // a successful write, so a failed attempt uses the same number again.
        const int number = Settings::GetInt(kImageNumberKey, 0) + 1;
        place = {"place" + std::to_string(slot + 1) + "-" + std::to_string(number) + ".png",
                 GameData::UradjeneTetovazeScale[slot], GameData::UradjeneTetovazeRotZ[slot]};
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::string why = png.empty() ? "the image could not be encoded" : "";
        if (!png.empty() && WriteWhole((fs::path(folder) / place.file).string(), png, why)) {
            Settings::SetInt(kImageNumberKey, number);
            Settings::SetString(PlaceKey(slot), Encode(place));
            Log::Info("Progress: place " + std::to_string(slot + 1) + " kept");
        } else {
            Log::Warning("Progress: couldn't keep the tattoo of place " + std::to_string(slot + 1) + ": " + why);
            // The earlier record goes too; otherwise a restart would bring back the tattoo this
            // one replaced.
            Settings::SetString(PlaceKey(slot), "");
        }
    } else {
        Settings::SetString(PlaceKey(slot), "");
    }
    if (Settings::Save()) Sweep();
}

bool SavedProgress::Restore() {
    const int model = SavedCustomer();
    if (model < 0) return false;
    GameData::selectedModel = model;
    // Cleared first, so places without a usable record end up empty and don't keep tattoos from
    // the current run.
    GameData::ClearTattoos();
    bool bDropped = false;
    for (int slot = 0; slot < kPlaces; ++slot) {
        const std::string text = Settings::GetString(PlaceKey(slot));
        if (text.empty()) continue;
        Place place;
        // Stands when Decode refuses the record; ReadImage puts in its own reason when the file is
        // at fault.
        std::string why = "its record is damaged";
        std::shared_ptr<Texture2D> image;
        if (Decode(text, slot, place)) {
            std::vector<uint8_t> bytes;
            if (ReadImage(fs::path(Folder()) / place.file, bytes, why)) image = TexturePng::Decode(bytes, why);
        }
        if (!image) {
            Log::Warning("Progress: the tattoo of place " + std::to_string(slot + 1) + " is lost (" + why +
                         "), the place is free again");
            Settings::SetString(PlaceKey(slot), "");
            bDropped = true;
            continue;
        }
        GameData::UradjeneTetovaze[slot] = std::move(image);
        GameData::UradjeneTetovazeScale[slot] = place.scale;
        GameData::UradjeneTetovazeRotZ[slot] = place.rotZ;
    }
    if (bDropped) Settings::Save();
    return true;
}

// Reads the names from the settings in memory, so it is called only after a successful Save, when
// the disk holds the same ones.
void SavedProgress::Sweep() {
    const std::string folder = Folder();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return;
    std::set<std::string> kept;
    for (int slot = 0; slot < kPlaces; ++slot) {
        Place place;
        // A free or damaged record adds no name, so its image is deleted as well.
        if (Decode(Settings::GetString(PlaceKey(slot)), slot, place)) kept.insert(place.file);
    }
    std::vector<fs::path> gone;
    // Gathers paths first, so nothing is deleted while the folder is being walked. If the store
    // names "place1-7.png", an older "place1-4.png" and leftover temporary files are listed;
    // subfolders are not.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (fs::is_regular_file(it->path(), ec) && !kept.count(it->path().filename().string())) gone.push_back(it->path());
    for (const auto& path : gone) fs::remove(path, ec);
}
