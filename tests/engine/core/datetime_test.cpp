// Date-time and time-span arithmetic, civil conversion and the 64-bit stored form.
#include <gtest/gtest.h>

#include "engine/core/datetime.h"

namespace engine {
namespace {

// Pins down DateTime and TimeSpan as counts of 100-nanosecond ticks: a DateTime counts up from 0
// at the start of year 1, while a TimeSpan carries a sign. Civil fields and text enter through
// FromCivil and Parse, which give an empty result for bad input, and the values are read back
// through the getters, ToString or ToBinary. The last two tests push values past both ends of
// their ranges, where a result must stop at the limit. The tests share no state and can run in any
// order.
TEST(DateTime, CivilDatesMatchTickCounts) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    };
    // The table covers both ends of the calendar. The last row is the final whole second of year
    // 9999, so 9,999,999 ticks still fit between it and MaxTicks.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks},
        {2000, 2, 29, 12, 0, 0, 630'874'224'000'000'000},
        {2026, 12, 24, 8, 0, 0, 639'336'960'000'000'000},
        // As the platform stored 2026-12-22 21:15:30.1234567 (without the sub-second part).
        {2026, 12, 22, 21, 15, 30, 639'335'709'300'000'000},
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999},
    };
    for (const Case& c : cases) {
        const auto t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(t) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t->Ticks(), c.ticks);
        EXPECT_EQ(t->Year(), c.y);
        EXPECT_EQ(t->Month(), c.mo);
        EXPECT_EQ(t->Day(), c.d);
        EXPECT_EQ(t->Hour(), c.h);
        EXPECT_EQ(t->Minute(), c.mi);
        EXPECT_EQ(t->Second(), c.s);
    }
    EXPECT_FALSE(DateTime::FromCivil(2025, 2, 29, 0, 0, 0));  // not a leap year
    EXPECT_FALSE(DateTime::FromCivil(2024, 13, 1, 0, 0, 0));
    EXPECT_FALSE(DateTime::FromCivil(2024, 1, 1, 24, 0, 0));
}

TEST(DateTime, ParsesTheCommandLineForm) {
    EXPECT_EQ(DateTime::Parse("2026-12-24T08:00:00")->ToString(), "2026-12-24T08:00:00");
    EXPECT_EQ(DateTime::Parse("2026-12-24 08:00:00")->GetKind(), DateTime::Kind::Local);
    // Parse wants date, time and seconds with nothing after them, so a trailing Z fails too.
    // 2026-02-30 has the right shape and must fail on the calendar check.
    for (const char* bad : {"", "2026-12-24", "2026-12-24T08:00", "2026-12-24T08:00:00Z",
                            "2026-02-30T00:00:00", "tomorrow"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, BinaryFormKeepsKindInTheTopBits) {
    const DateTime local(638'000'000'000'000'000, DateTime::Kind::Local);
    // The tick count stays below 2^62, so the top two bits are free for the kind: 1 for Utc, 2 for
    // Local.
    EXPECT_EQ(local.ToBinary() >> 62, 2u);
    EXPECT_TRUE(DateTime::FromBinary(local.ToBinary()).Identical(local));
    const DateTime utc(5, DateTime::Kind::Utc);
    EXPECT_EQ(utc.ToBinary(), (1ull << 62) | 5);
    // A local time in an ambiguous daylight-saving hour is stored with kind bits 3.
    EXPECT_EQ(DateTime::FromBinary((3ull << 62) | 7).GetKind(), DateTime::Kind::Local);
    // The kind bits must be masked off, or they would be read as part of the tick count.
    EXPECT_EQ(DateTime::FromBinary((3ull << 62) | 7).Ticks(), 7);
}

TEST(TimeSpan, ComponentsAndTotals) {
    const TimeSpan span = TimeSpan::FromDays(2) + TimeSpan::FromHours(5) +
                          TimeSpan::FromMinutes(7) + TimeSpan::FromSeconds(9);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 5);
    EXPECT_EQ(span.Minutes(), 7);
    EXPECT_EQ(span.Seconds(), 9);
    // Totals express the whole span in one unit, so two days and five hours count as 53 hours,
    // while Hours() above gives just the 5 left over after whole days.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 53.0 + 7.0 / 60 + 9.0 / 3600);
    EXPECT_EQ(span.ToString(), "2.05:07:09");
    // A clock moved back gives a negative span whose parts are all negative.
    const TimeSpan back = -TimeSpan::FromMinutes(90);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_DOUBLE_EQ(back.TotalMinutes(), -90.0);
    EXPECT_EQ(back.ToString(), "-01:30:00");
    // The lowest 64-bit value has no positive counterpart, so text output cannot simply negate the
    // ticks and print them. The final digit 8 shows that no tick was lost.
    EXPECT_EQ(TimeSpan(INT64_MIN).ToString(), "-10675199.02:48:05.4775808");
}

TEST(DateTime, ArithmeticAndOrder) {
    const DateTime a = *DateTime::FromCivil(2026, 12, 23, 22, 0, 0);
    const DateTime b = *DateTime::FromCivil(2026, 12, 24, 8, 30, 0);
    EXPECT_EQ((b - a).TotalHours(), 10.5);
    EXPECT_EQ(a + (b - a), b);
    EXPECT_EQ(a.AddHours(10.5), b);
    EXPECT_LT(a, b);
    // Kinds do not take part in comparison, as all game times are local.
    EXPECT_EQ(DateTime(9, DateTime::Kind::Utc), DateTime(9, DateTime::Kind::Local));
    EXPECT_EQ(DateTime::NowFromSystem().GetKind(), DateTime::Kind::Local);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TimeSpan, ArithmeticSaturatesInsteadOfWrapping) {
    const TimeSpan max(TimeSpan::MaxTicks), min(TimeSpan::MinTicks), day = TimeSpan::FromDays(1);
    struct Case {
        TimeSpan got, want;
    };
    // Both operators are tried with both signs, as adding a negative span can underflow just as
    // subtracting can. The factories must saturate while multiplying: INT64_MAX / 1000 days times
    // 864,000,000,000 ticks a day is far beyond 64 bits. The last row checks that an ordinary
    // result is left alone.
    const Case cases[] = {
        {max + day, max},
        {min - day, min},
        {min + -day, min},
        {max - -day, max},
        {-min, max},
        {TimeSpan::FromDays(INT64_MAX / 1000), max},
        {TimeSpan::FromHours(-(INT64_MAX / 1000)), min},
        {TimeSpan::FromDays(2) - day, day},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got.Ticks(), cases[i].want.Ticks()) << "case " << i;
}

TEST(DateTime, ArithmeticStaysInTheCalendar) {
    const DateTime last(DateTime::MaxTicks, DateTime::Kind::Local), first(0, DateTime::Kind::Local);
    EXPECT_EQ((last + TimeSpan::FromDays(1)).Ticks(), DateTime::MaxTicks);
    // Here the plain 64-bit sum would itself overflow, so clamping after the addition would be too
    // late.
    EXPECT_EQ((last + TimeSpan(TimeSpan::MaxTicks)).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ((first - TimeSpan::FromSeconds(1)).Ticks(), 0);
    // 1e300 hours does not fit an integer, and converting such a double is undefined in C++, so
    // the limit has to apply before the conversion.
    EXPECT_EQ(last.AddHours(1e300).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(first.AddHours(-5.0).Ticks(), 0);
    EXPECT_EQ((last + TimeSpan::FromDays(1)).GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(DateTime(DateTime::MaxTicks + 5, DateTime::Kind::Local).InRange().Ticks(),
              DateTime::MaxTicks);
}

}  // namespace
}  // namespace engine
