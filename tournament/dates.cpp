#include "tournament/dates.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"

namespace {

// Typed numbers stop growing here: a long run of digits must not overflow, and anything this
// large is out of range for every part of a date.
constexpr long numberCeiling = 99999;

int calendarYear(PackedDate date) { return tournament.dateBaseYear + dateYears(date); }


} // namespace

std::string FormatDate(PackedDate date) {
    if (date == 0) return {};
    char text[32];
    if (dateDay(date) != 0)
        std::snprintf(text, sizeof text, "%02d-%02d-%4d", dateDay(date), dateMonth(date), calendarYear(date));
    else if (dateMonth(date) != 0)
        std::snprintf(text, sizeof text, "%02d-%4d", dateMonth(date), calendarYear(date));
    else
        std::snprintf(text, sizeof text, "%4d", calendarYear(date));
    return text;
}

std::string FormatDateCompact(PackedDate date) {
    if (date == 0) return "19010101";
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", calendarYear(date), std::max(dateMonth(date), 1),
                  std::max(dateDay(date), 1));
    return text;
}

PackedDate ParseDate(std::string_view text) {
    long numbers[3] = {0, 0, 0};
    int current = 0;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            if (current == 3) break;
            numbers[current] = std::min(numbers[current] * 10 + (ch - '0'), numberCeiling);
        } else if (current < 3 && numbers[current] != 0) {
            ++current;
        }
    }
    int count = current + (current < 3 && numbers[current] != 0 ? 1 : 0);
    if (count == 0) return 0;
    long day = 0, month = 0, year = numbers[count - 1];
    if (count == 3) day = numbers[0];
    if (count >= 2) month = numbers[count - 2];
    if (year < 100) year += year < 70 ? 2000 : 1900;
    int base = tournament.dateBaseYear;
    long years = year - base;
    if (years < 0 || years > 127) years = 126; // the field of dateBaseYear - 2
    if (day > 31) day = 0;
    if (month > 12) month = 0;
    return packDate(static_cast<int>(day), static_cast<int>(month), static_cast<int>(years));
}

PackedDate TodayDate() {
    ClockReading now = clockNow();
    int years = now.year - tournament.dateBaseYear;
    if (years < 0 || years > 127) return 0;
    return packDate(now.day, now.month, years);
}

void fixDateBaseYear() { tournament.dateBaseYear = static_cast<int16_t>(clockNow().year - 117); }
