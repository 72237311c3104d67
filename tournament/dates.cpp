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

namespace {

// The numbers of a typed date as ParseDate reads them: digits make a number, any other
// character moves on to the next once the current one is not 0, and a fourth number ends the
// scan. `count` numbers; the year expanded from two digits.
struct TypedDateParts {
    int count = 0;
    long day = 0, month = 0, year = 0;
};

TypedDateParts scanTypedDate(std::string_view text) {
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
    TypedDateParts p;
    p.count = current + (current < 3 && numbers[current] != 0 ? 1 : 0);
    if (p.count == 0) return p;
    p.year = numbers[p.count - 1];
    if (p.count == 3) p.day = numbers[0];
    if (p.count >= 2) p.month = numbers[p.count - 2];
    if (p.year < 100) p.year += p.year < 70 ? 2000 : 1900;
    return p;
}

} // namespace

PackedDate ParseDate(std::string_view text) {
    TypedDateParts p = scanTypedDate(text);
    if (p.count == 0) return 0;
    long day = p.day, month = p.month;
    long years = p.year - tournament.dateBaseYear;
    if (years < 0 || years > 127) years = 126; // the field of dateBaseYear - 2
    if (day > 31) day = 0;
    if (month > 12) month = 0;
    return packDate(static_cast<int>(day), static_cast<int>(month), static_cast<int>(years));
}

bool typedDateIsReal(std::string_view text) {
    TypedDateParts p = scanTypedDate(text);
    if (p.count == 0) return true;
    const int base = tournament.dateBaseYear;
    if (p.year < base || p.year > base + 127) return false;
    if (p.count == 1) return true;
    if (p.month < 1 || p.month > 12) return false;
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (p.year % 4 == 0 && p.year % 100 != 0) || p.year % 400 == 0;
    if (p.day > monthDays[p.month - 1] || (p.month == 2 && p.day == 29 && !leap)) return false;
    return true;
}

PackedDate TodayDate() {
    ClockReading now = clockNow();
    int years = now.year - tournament.dateBaseYear;
    if (years < 0 || years > 127) return 0;
    return packDate(now.day, now.month, years);
}

void fixDateBaseYear() { tournament.dateBaseYear = static_cast<int16_t>(clockNow().year - 117); }
