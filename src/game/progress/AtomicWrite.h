#pragma once
#include <span>
#include <string>

// Writes a whole file so that no kill leaves a part of it under its name: the bytes go to
// a temporary name in the same folder, are synced to disk, and then take the name in one
// rename, replacing what was there. False with `why` when it did not happen; nothing is
// left behind then. Temporary names start with ".writing-" (swept by SavedProgress).
bool WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes, std::string& why);
