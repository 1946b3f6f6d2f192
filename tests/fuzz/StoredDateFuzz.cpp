// A stored date ("2026-12-24 17:05:09") as any bytes: a text that reads is a real date
// and writes back as the same text; days added to it never overflow.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/rewards/LocalDateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto date = LocalDateTime::Parse(text);
    if (!date) return 0;
    if (date->ToString() != text) std::abort();
    int16_t days = 0;
    if (size >= sizeof days) std::memcpy(&days, data, sizeof days);
    const LocalDateTime later = date->AddDays(days);
    if (!LocalDateTime::Parse(later.ToString()) && later.year >= 1 && later.year <= 9999) std::abort();
    return 0;
}
