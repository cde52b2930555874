// Calendar time as the game stores it: a date-time is a count of 100-ns ticks since
// 0001-01-01 00:00 with a kind (unspecified, UTC, local), packed into 64 bits with the kind in
// the top two bits; a time-span is a signed tick count. All game times are local wall-clock times.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Arithmetic saturates: a sum or difference beyond the 64-bit range stops at its end instead of
// wrapping round, and date-times stop at 0001-01-01 and 9999-12-31.
class TimeSpan {
public:
    static constexpr int64_t MaxTicks = INT64_MAX;
    static constexpr int64_t MinTicks = INT64_MIN;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan FromDays(int64_t days) { return Scaled(days, TicksPerDay); }
    static constexpr TimeSpan FromHours(int64_t hours) { return Scaled(hours, TicksPerHour); }
    static constexpr TimeSpan FromMinutes(int64_t minutes) {
        return Scaled(minutes, TicksPerMinute);
    }
    static constexpr TimeSpan FromSeconds(int64_t seconds) {
        return Scaled(seconds, TicksPerSecond);
    }

    constexpr int64_t Ticks() const { return ticks_; }

    // Whole-number components, truncated toward zero (negative spans give negative parts).
    constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>((ticks_ / TicksPerHour) % 24); }
    constexpr int32_t Minutes() const {
        return static_cast<int32_t>((ticks_ / TicksPerMinute) % 60);
    }
    constexpr int32_t Seconds() const {
        return static_cast<int32_t>((ticks_ / TicksPerSecond) % 60);
    }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

    constexpr TimeSpan operator+(TimeSpan other) const {
        int64_t sum = 0;
        if (__builtin_add_overflow(ticks_, other.ticks_, &sum))
            return TimeSpan(other.ticks_ > 0 ? MaxTicks : MinTicks);
        return TimeSpan(sum);
    }
    constexpr TimeSpan operator-(TimeSpan other) const {
        int64_t difference = 0;
        if (__builtin_sub_overflow(ticks_, other.ticks_, &difference))
            return TimeSpan(other.ticks_ < 0 ? MaxTicks : MinTicks);
        return TimeSpan(difference);
    }
    constexpr TimeSpan operator-() const {
        return TimeSpan(ticks_ == MinTicks ? MaxTicks : -ticks_);
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "1.02:03:04.5000000" style, for logs and tools.
    std::string ToString() const;

private:
    static constexpr TimeSpan Scaled(int64_t count, int64_t unit) {
        int64_t product = 0;
        if (__builtin_mul_overflow(count, unit, &product))
            return TimeSpan(count > 0 ? MaxTicks : MinTicks);
        return TimeSpan(product);
    }

    int64_t ticks_ = 0;
};

class DateTime {
public:
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {}

    // The 64-bit form of the save file: ticks in the low 62 bits, kind in the top two. The top
    // value 3 (a local time in an ambiguous daylight-saving hour) reads as local.
    static constexpr DateTime FromBinary(uint64_t raw) {
        const uint64_t kindBits = raw >> 62;
        return DateTime(static_cast<int64_t>(raw & TicksMask), kindBits == 0   ? Kind::Unspecified
                                                               : kindBits == 1 ? Kind::Utc
                                                                               : Kind::Local);
    }
    constexpr uint64_t ToBinary() const {
        return (static_cast<uint64_t>(ticks_) & TicksMask) | (static_cast<uint64_t>(kind_) << 62);
    }

    // A civil date and time; nullopt when a component is out of range.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour, int minute,
                                             int second, Kind kind = Kind::Local);
    // "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T), as a local time.
    static std::optional<DateTime> Parse(std::string_view text);
    // The device's local wall-clock time now (kind local).
    static DateTime NowFromSystem();

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr Kind GetKind() const { return kind_; }
    constexpr bool IsValid() const { return ticks_ >= 0 && ticks_ <= MaxTicks; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }

    // Arithmetic keeps the kind; the difference of two date-times ignores their kinds, as all
    // game times are local.
    constexpr DateTime operator+(TimeSpan span) const {
        return DateTime(Clamped(TimeSpan(ticks_) + span), kind_);
    }
    constexpr DateTime operator-(TimeSpan span) const {
        return DateTime(Clamped(TimeSpan(ticks_) - span), kind_);
    }
    // The same time brought into 0001-01-01 .. 9999-12-31, the range a save file can hold.
    constexpr DateTime InRange() const { return DateTime(Clamped(TimeSpan(ticks_)), kind_); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime AddHours(double hours) const;

    // Ordered by ticks alone; equal ticks of different kinds compare equal.
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
    // Same ticks and same kind.
    constexpr bool Identical(const DateTime& other) const {
        return ticks_ == other.ticks_ && kind_ == other.kind_;
    }

    // "YYYY-MM-DDTHH:MM:SS", with ".fffffff" when there are sub-second ticks.
    std::string ToString() const;

private:
    static constexpr int64_t Clamped(TimeSpan t) {
        return t.Ticks() < 0 ? 0 : t.Ticks() > MaxTicks ? MaxTicks : t.Ticks();
    }
    static constexpr uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

    int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

const char* KindName(DateTime::Kind kind);  // "Unspecified", "Utc", "Local"

}  // namespace engine
