#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

// A date and time of day on the device's local calendar, to the second. Only whole
// calendar days matter to the daily reward, so there is no time zone and no fraction.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The same day at midnight.
    LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // `days` calendar days later (earlier when negative), same time of day.
    LocalDateTime AddDays(int days) const;

    // "2026-12-24 17:05:09": one fixed form, so that a change of the device's language
    // never makes a stored time unreadable.
    std::string ToString() const;
    // The form ToString writes; nothing when the text is anything else or no real date.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    auto operator<=>(const LocalDateTime&) const = default;
};
