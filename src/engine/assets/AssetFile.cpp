/*
 * Reads a whole file into memory and words the log lines for a failure. The two-argument Read does
 * the work and logs nothing; the one-argument Read calls it and logs according to whether `reason`
 * came back empty.
 */
#include "engine/assets/AssetFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::vector<uint8_t>> AssetFile::Read(const std::string& path) {
    std::string reason;
    auto bytes = Read(path, reason);
    if (bytes) return bytes;
    if (reason.empty())
        Log::Error(MissingLine(path));
    else
        ReportDamaged(path, reason);
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> AssetFile::Read(const std::string& path, std::string& reason) {
    reason.clear();
    std::error_code ec;
    // A directory is not a regular file, so it counts as missing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    // Checked before the buffer is allocated, so an oversized file costs no memory; exactly
    // kMaxBytes still passes.
    if (size > kMaxBytes) {
        reason = std::to_string(size) + " bytes, more than an asset may have (" + std::to_string(kMaxBytes) + ")";
        return std::nullopt;
    }
    // Plain stdio: the browser build's C++ library has no file streams.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that shrank after its size was taken ends up here. An empty file passes, 0 bytes of
    // 0, and gives an empty vector, not nullopt.
    if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
        reason = "can't be read to its end";
        return std::nullopt;
    }
    return bytes;
}

std::string AssetFile::MissingLine(std::string_view path) { return "Asset missing: " + std::string(path); }

std::string AssetFile::DamagedLine(std::string_view path, std::string_view reason) {
    return "Asset damaged: " + std::string(path) + ": " + std::string(reason);
}

void AssetFile::ReportDamaged(std::string_view path, std::string_view reason) { Log::Error(DamagedLine(path, reason)); }

}  // namespace engine
