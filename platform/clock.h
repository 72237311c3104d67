// The clock: time of day and date. Tests and the command line may set it; then it stands
// still until advanced.
#pragma once

#include <cstdint>

struct ClockReading {
    int year = 1970, month = 1, day = 1; // month 1-12, day 1-31
    int weekday = 4;                     // 0 Sunday
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
};

// Local date and time now.
ClockReading clockNow();
// Seconds since the day began (0..86399).
long secondsOfDay();
// Milliseconds of a steady count (never goes back); follows the set clock when it is set.
int64_t clockMilliseconds();

// Fixes the clock at the given local time (weekday is computed).
void setClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
void advanceClock(int64_t milliseconds);
// Back to the system's clock.
void releaseClock();
bool clockIsSet();
