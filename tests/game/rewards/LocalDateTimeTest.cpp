/*
 * Checks that the date type's text form reads back to the same value, that Parse refuses other
 * layouts and impossible dates, and that AddDays carries across months, years and leap days.
 */
#include <gtest/gtest.h>

#include "game/rewards/LocalDateTime.h"

namespace {

TEST(LocalDateTime, ReadsBackOnlyTheTextItWrites) {
    const LocalDateTime t{2026, 12, 24, 17, 5, 9};
    EXPECT_EQ(t.ToString(), "2026-12-24 17:05:09");
    EXPECT_EQ(LocalDateTime::Parse(t.ToString()), t);
    // Near misses count as unreadable too: a day February lacks, hour 24, a missing time, a
    // trailing space and a sign in the year.
    for (const char* unreadable : {"", "garbage", "24.12.2026 17:05:09", "12/24/2026 5:05:09 PM", "2026-02-30 10:00:00",
                                   "2026-12-24 24:00:00", "2026-12-24", "2026-12-24 17:05:09 ", "+026-12-24 17:05:09"})
        EXPECT_FALSE(LocalDateTime::Parse(unreadable).has_value()) << '"' << unreadable << '"';
}

TEST(LocalDateTime, AddsCalendarDays) {
    struct Case {
        LocalDateTime from;
        int days;
        LocalDateTime to;
    } cases[] = {
        {{2026, 12, 31}, 1, {2027, 1, 1}},
        {{2028, 2, 28}, 1, {2028, 2, 29}},
        {{2027, 2, 28}, 1, {2027, 3, 1}},
        {{2026, 3, 1}, -1, {2026, 2, 28}},
        {{1, 1, 1}, 1, {1, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.ToString();
}

}  // namespace
