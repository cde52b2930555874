/*
 * Converts calendar dates to 64-bit tick counts and back, and prints dates and spans as text. The
 * link between the two is a day number that is 0 on 0001-01-01: FromCivil checks the fields and
 * scales the day up to ticks, while Year, Month, Day and ToString divide the ticks down and unpack
 * the day. Parse ends in FromCivil, so text passes the same range checks.
 */
#include "engine/core/datetime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms,
// shifted from the 1970 epoch).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last: 2000-02-29 becomes year 1999,
    // day 365 of that year, and day 146096, the last, of its 400-year era.
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round towards zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before it: 0, 31, 61 and so on.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // days since 0000-03-01, moved to 0001-01-01
}

struct Civil {
    int year, month, day;
};

constexpr Civil CivilFromDays(int64_t days) {
    days += 306;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Takes out the leap days so that 365 divides evenly. On an era's last day, 146096 - 100 + 4 -
    // 1 = 145999 gives year 399; without the final term it would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get it back here.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// A slip in the constants above stops the build here.
static_assert(DaysFromCivil(1, 1, 1) == 0);
static_assert(DaysFromCivil(1970, 1, 1) * TimeSpan::TicksPerDay == DateTime::UnixEpochTicks);

constexpr bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must be 1 to 12, as it indexes the table; FromCivil tests it before calling.
constexpr int DaysInMonth(int y, int m) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay);
}

}  // namespace

const char* KindName(DateTime::Kind kind) {
    switch (kind) {
        case DateTime::Kind::Utc:
            return "Utc";
        case DateTime::Kind::Local:
            return "Local";
        case DateTime::Kind::Unspecified:
            break;
    }
    return "Unspecified";
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, Kind kind) {
    // Bad fields are refused rather than carried over, so February 30 and second 60 both give
    // nullopt.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    const int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay +
                          hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                          second * TimeSpan::TicksPerSecond;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int y, mo, d, h, mi, s;
    char sep;
    char tail;
    // sscanf needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    // Exactly seven conversions may succeed. An eighth means trailing text, so a "Z" or a fraction
    // of a second is refused; single-digit fields such as "2024-5-6 7:8:9" pass.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &y, &mo, &d, &sep, &h, &mi, &s,
                    &tail) != 7 ||
        (sep != 'T' && sep != ' '))
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s, Kind::Local);
}

DateTime DateTime::NowFromSystem() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    // Adding the zone's offset makes the ticks read as local wall-clock time; two hours east of
    // UTC adds 7200 seconds.
    const int64_t localSeconds = static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff;
    return DateTime(UnixEpochTicks + localSeconds * TimeSpan::TicksPerSecond + now.tv_nsec / 100,
                    Kind::Local);
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

DateTime DateTime::AddHours(double hours) const {
    // Rounded to the nearest millisecond, as the platform's date arithmetic does.
    const double ms = std::round(hours * 3'600'000.0);
    const double limit = 3.2e14;  // milliseconds: more than the whole calendar, both ways
    // Keeps the cast and the multiplication below within 64 bits. Written as a negation so that
    // NaN, which fails both comparisons, lands here as well and takes MinTicks.
    if (!(ms > -limit && ms < limit))
        return *this + TimeSpan(ms > 0 ? TimeSpan::MaxTicks : TimeSpan::MinTicks);
    return *this + TimeSpan(static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond);
}

std::string DateTime::ToString() const {
    const Civil c = CivilOf(ticks_);
    char text[48];
    // The fraction is padded to seven digits, so 5 ticks print as ".0000005"; the kind is not
    // printed.
    const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
    if (fraction == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                      Hour(), Minute(), Second());
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month,
                      c.day, Hour(), Minute(), Second(), static_cast<long long>(fraction));
    return text;
}

std::string TimeSpan::ToString() const {
    // Work on the unsigned magnitude so the most negative span prints too.
    const uint64_t magnitude =
        ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const auto perSecond = static_cast<uint64_t>(TicksPerSecond);
    const uint64_t seconds = magnitude / perSecond;
    char text[64];
    int n = std::snprintf(text, sizeof text, "%s", ticks_ < 0 ? "-" : "");
    // Days appear only from one full day up, and hours then wrap at 24: 90,061 seconds print as
    // "1.01:01:01".
    if (seconds >= 86'400)
        n += std::snprintf(text + n, sizeof text - n, "%llu.",
                           static_cast<unsigned long long>(seconds / 86'400));
    n += std::snprintf(
        text + n, sizeof text - n, "%02u:%02u:%02u", static_cast<unsigned>(seconds / 3600 % 24),
        static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    if (magnitude % perSecond != 0)
        std::snprintf(text + n, sizeof text - n, ".%07llu",
                      static_cast<unsigned long long>(magnitude % perSecond));
    return text;
}

}  // namespace engine
