/*
 * Tells the time from the system or from a fixed value that moves only when advanced. Both sources
 * become milliseconds of local time counted as if it were UTC, which fromLocalMs splits into date
 * and time. The state is two unguarded globals, so a set clock applies to the whole program until
 * releaseClock.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {
bool fixed = false;
int64_t fixedEpochMs = 0; // local time as if it were UTC, in milliseconds

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int y, int m, int d) {
    // Years start in March here, which puts the leap day last; January and February count to the
    // year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969, era 4, day 135080 of the era: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

ClockReading fromLocalMs(int64_t ms) {
    // Rounds towards the earlier day before 1970, so that rest is never negative: -1 ms gives day
    // -1 and rest 86399999.
    int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    int64_t rest = ms - days * 86400000;
    ClockReading r;
    // Civil date of a day count.
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    r.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    r.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    r.year = static_cast<int>(yoe + era * 400 + (r.month <= 2));
    // Day 0 was a Thursday, 4. Adding 11 instead of 4 keeps the sum positive when days % 7 is
    // negative.
    r.weekday = static_cast<int>(((days % 7) + 11) % 7);
    r.hour = static_cast<int>(rest / 3600000);
    r.minute = static_cast<int>(rest / 60000 % 60);
    r.second = static_cast<int>(rest / 1000 % 60);
    r.millisecond = static_cast<int>(rest % 1000);
    return r;
}

int64_t systemLocalMs() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return (daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
            local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) *
               1000 +
           ms;
}
} // namespace

ClockReading clockNow() {
    return fromLocalMs(fixed ? fixedEpochMs : systemLocalMs());
}

long secondsOfDay() {
    ClockReading r = clockNow();
    return r.hour * 3600L + r.minute * 60L + r.second;
}

// The set and the steady count have unrelated origins, so a difference taken across setClock or
// releaseClock means nothing.
int64_t clockMilliseconds() {
    if (fixed) return fixedEpochMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setClock(int year, int month, int day, int hour, int minute, int second) {
    fixed = true;
    fixedEpochMs = (daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second) * 1000;
}

// Does nothing while the system's clock is in use.
void advanceClock(int64_t milliseconds) {
    if (fixed) fixedEpochMs += milliseconds;
}

void releaseClock() {
    fixed = false;
}
bool clockIsSet() {
    return fixed;
}
