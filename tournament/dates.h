#pragma once
// Typed and shown dates, in the PackedDate form of tournament/tournament.h, relative to the
// tournament's dateBaseYear.

#include <string>
#include <string_view>

#include "tournament/tournament.h"

// "dd-mm-yyyy" when the day is set, "mm-yyyy" when only month and year are, "yyyy" when only
// the year is, "" for 0.
std::string FormatDate(PackedDate date);

// "yyyymmdd" with a missing month or day written as 01; "19010101" for 0.
std::string FormatDateCompact(PackedDate date);

// Reads "day month year", "month year" or "year" separated by any non-digits; 0 when the text
// holds no number. Two-digit years: below 70 is 20xx, else 19xx. A year outside the 128 years
// from dateBaseYear gives the year field 126. A day above 31 or a month above 12 becomes 0.
PackedDate ParseDate(std::string_view text);

// Whether ParseDate gives the very date that was typed, and that date exists: no text or no
// number (no date), a year alone, a month and year, or a day of that month (day 0 = not known).
// A day or month beyond the calendar (45-03, 31-04, 29-02 of a common year, month 13) or a year
// outside the 128 years from dateBaseYear is not, since ParseDate would store another date.
bool typedDateIsReal(std::string_view text);

// Today's date from the program's clock.
PackedDate TodayDate();

// Fixes tournament.dateBaseYear from the clock (the calendar year - 117).
void fixDateBaseYear();
