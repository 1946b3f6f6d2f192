#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <zlib.h>

namespace engine {

// Writes an RGB picture to a PNG file a row at a time, top row first, so that a large
// picture is never whole in memory: only the row before (for the row filters) and the
// compressor's window are kept.
class PngStream {
public:
    PngStream() = default;
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Opens `path` for a picture of width × height and writes its header.
    bool Open(const std::string& path, int width, int height);
    // The next row: width × 3 bytes of RGB.
    bool WriteRow(std::span<const uint8_t> rgb);
    // Ends the picture once every row is written; false when anything failed on the way.
    bool Close();

private:
    bool Deflate(const uint8_t* data, size_t size, int flush);
    bool Chunk(const char* type, const uint8_t* data, size_t size);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
    z_stream zip_{};
    bool bZipOpen_ = false;
    bool bFailed_ = false;
    int width_ = 0, height_ = 0, rows_ = 0;
    std::vector<uint8_t> previous_, filtered_, trial_, out_;
};

}  // namespace engine
