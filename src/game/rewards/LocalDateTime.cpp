/*
 * Calendar arithmetic and the fixed text form of LocalDateTime. ToString and Parse mirror each
 * other, and Parse refuses dates that don't exist, so a parsed value can go straight into AddDays.
 */
#include "game/rewards/LocalDateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

bool ReadNumber(std::string_view text, size_t at, size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    const char* first = text.data() + at;
    // The digits are checked by hand because from_chars alone would accept a minus sign or stop
    // early at a stray character.
    for (size_t i = 0; i < digits; ++i)
        if (first[i] < '0' || first[i] > '9') return false;
    return std::from_chars(first, first + digits, out).ec == std::errc{};
}

}  // namespace

LocalDateTime LocalDateTime::AddDays(int days) const {
    using namespace std::chrono;
    // Going through a day count carries over month ends, leap days and years: 2026-12-31 plus 1
    // becomes 2027-01-01. The input must be a real date.
    const sys_days shifted = sys_days{std::chrono::year{year} / month / day} + std::chrono::days{days};
    const year_month_day ymd{shifted};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), hour, minute, second};
}

std::string LocalDateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss, exactly 19 characters.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    LocalDateTime t;
    if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) || !ReadNumber(text, 8, 2, t.day) ||
        !ReadNumber(text, 11, 2, t.hour) || !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second))
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{t.year}, std::chrono::month{static_cast<unsigned>(t.month)},
                                          std::chrono::day{static_cast<unsigned>(t.day)}};
    // ok() turns down days such as 30 February, but chrono accepts year 0 and below, hence the
    // separate year check.
    if (t.year < 1 || !ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}
