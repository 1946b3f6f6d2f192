#pragma once
#include <string>
#include <vector>

// The customer being tattooed and their finished tattoos, kept across restarts: which
// customer reached the places screen, and for each done place its image (a PNG file in the
// data folder's "progress" folder, written whole or not at all) with its scale and turn,
// under keys of their own in the settings store. Each change is saved at once, the image
// before the store names it, so a kill at any moment leaves the last complete state. Old
// images go once the store no longer names them. Only static state, never created.
class SavedProgress {
public:
    static constexpr const char* kCustomerKey = "ProgressCustomer";
    static constexpr const char* kImageNumberKey = "ProgressImageNumber";
    static std::string PlaceKey(int slot) { return "ProgressPlace" + std::to_string(slot + 1); }

    // The customer whose tattoos are kept; -1 when none is.
    static int SavedCustomer();
    // A new customer was chosen on the carousel: what was kept is forgotten.
    static void Forget();
    // The places screen opened for the run's customer: they are the one kept from now on.
    static void CustomerAtPlaces();
    // The picture of the finished tattoo in `slot` of the run state as its file holds it;
    // nothing for an empty place or one that could not be encoded.
    static std::vector<unsigned char> EncodePlace(int slot);
    // The salon stored a finished tattoo in `slot` of the run state, or emptied it; `png`
    // is EncodePlace's picture of it (made a frame ahead, so that no frame does both).
    static void PlaceChanged(int slot, const std::vector<unsigned char>& png);
    // Puts the kept customer and tattoos into the run state. A place whose image is missing
    // or damaged is free again, with one warning. False when no customer is kept.
    static bool Restore();

    // "progress" in the settings store's folder; empty when the store is memory only.
    static std::string Folder();

private:
    // Removes the images the store no longer names and writes cut short.
    static void Sweep();
};
