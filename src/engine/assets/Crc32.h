#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// CRC-32 as PNG chunks carry it, four bytes a step (tables of the byte's contribution
// one, two and three bytes further on).
class Crc32 {
public:
    Crc32() {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table_[0][n] = c;
        }
        for (uint32_t n = 0; n < 256; ++n)
            for (int t = 1; t < 4; ++t) table_[t][n] = (table_[t - 1][n] >> 8) ^ table_[0][table_[t - 1][n] & 0xFF];
    }
    uint32_t operator()(const uint8_t* p, size_t n) const {
        uint32_t c = 0xFFFFFFFFu;
        for (; n >= 4; n -= 4, p += 4) {
            c ^= static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                 static_cast<uint32_t>(p[3]) << 24;
            c = table_[3][c & 0xFF] ^ table_[2][(c >> 8) & 0xFF] ^ table_[1][(c >> 16) & 0xFF] ^ table_[0][c >> 24];
        }
        for (; n > 0; --n, ++p) c = table_[0][(c ^ *p) & 0xFF] ^ (c >> 8);
        return c ^ 0xFFFFFFFFu;
    }

private:
    std::array<std::array<uint32_t, 256>, 4> table_{};
};

}  // namespace engine
