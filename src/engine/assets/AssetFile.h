#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An asset file's bytes, read whole, and the two ways an asset fails told apart in the
// log: "Asset missing: <file>" when it is not there (or can't be opened), "Asset damaged:
// <file>: <reason>" when it is there but its contents can't be used. Either way the
// caller goes on as without the asset.
class AssetFile {
public:
    // Larger than any asset the game ships; a bigger file is taken as damaged.
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // The file's bytes; nullopt, with the line logged, when it is missing or too large.
    static std::optional<std::vector<uint8_t>> Read(const std::string& path);
    // The same, for a check that collects its own report: `reason` is left empty for a
    // missing file and says what is wrong with one that is there.
    static std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string& reason);

    static std::string MissingLine(std::string_view path);
    static std::string DamagedLine(std::string_view path, std::string_view reason);
    static void ReportDamaged(std::string_view path, std::string_view reason);
};

}  // namespace engine
