/*
 * Turns the words and numbers of the command line into the values the tournament uses, and some of
 * them back into text for output. The parsers throw a usage failure for input they do not know, so
 * callers can use the result without checking it. Names are compared exactly, case included. The
 * date parser also depends on the base year of the tournament in memory, so its limits follow that
 * tournament.
 */
#include "cli/values.h"

#include "tournament/dates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

const char* systemName(int system) {
    // There is no name for 8, which is why systemOf leaves it out of its list as well.
    switch (system) {
    case 0:
        return "swiss";
    case 1:
        return "swiss-matches";
    case 2:
        return "round-robin";
    case 3:
        return "round-robin-matches";
    case 4:
        return "american";
    case 5:
        return "american-matches";
    case 6:
        return "keizer";
    case 7:
        return "keizer-matches";
    case 9:
        return "board-round-robin";
    default:
        return "unknown";
    }
}

int systemOf(const std::string& s) {
    // Names are compared through systemName, so the two directions cannot drift apart. A new
    // system has to be added to this list too. "6" and "keizer" both give 6; "06" is refused, as
    // the number is compared as text.
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        if (s == systemName(v) || s == std::to_string(v)) return v;
    throw Failure{exitUsage, "unknown pairing system '" + s +
                                 "' (swiss, swiss-matches, round-robin, "
                                 "round-robin-matches, american, american-matches, keizer, keizer-matches, "
                                 "board-round-robin)"};
}

const char* resultText(int type) {
    // The position is the result type, so the order must not change. Types 11 and 12 can be
    // printed but are not accepted by resultTypeOf.
    static const char* texts[] = {"",      "1-0",     "1/2-1/2", "0-1",       "+-",  "-+",      "--",
                                  "1-1ff", "1-1/2ff", "1/2-1ff", "1/2-1/2ff", "bye", "half-bye"};
    return type >= 0 && type < 13 ? texts[type] : "";
}

int resultTypeOf(const std::string& s) {
    static const std::pair<const char*, int> names[] = {
        {"1-0", 1},   {"=", 2},       {"1/2-1/2", 2}, {"draw", 2},      {"0-1", 3},
        {"+-", 4},    {"-+", 5},      {"--", 6},      {"none", 0},      {"clear", 0},
        {"1-1ff", 7}, {"1-1/2ff", 8}, {"1/2-1ff", 9}, {"1/2-1/2ff", 10}};
    // Names come before numbers. A text such as "1-1" is no number either, because strtol stops at
    // the dash and the end check fails.
    for (const auto& n : names)
        if (s == n.first) return n.second;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The end check needs the whole text to be a number. One too large for a long is clamped by
    // strtol and then fails the range.
    if (!s.empty() && *end == 0 && v >= 0 && v <= 10) return int(v);
    throw Failure{exitUsage, "unknown result '" + s + "' (1-0, =, 0-1, +-, -+, --, clear, or a type 0-10)"};
}

int titleOf(const std::string& s) {
    // NM and CM share the value 2, so the value alone does not tell which was typed.
    static const std::pair<const char*, int> names[] = {{"GM", 8},    {"WGM", 7}, {"IM", 6}, {"WIM", 5},
                                                        {"FM", 4},    {"WFM", 3}, {"NM", 2}, {"CM", 2},
                                                        {"rated", 1}, {"none", 0}};
    for (const auto& n : names)
        if (s == n.first) return n.second;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!s.empty() && *end == 0 && v >= 0 && v <= 8) return int(v);
    throw Failure{exitUsage,
                  "unknown title '" + s + "' (GM, WGM, IM, WIM, FM, WFM, NM, rated, none, or 0-8)"};
}

std::string dateText(PackedDate d) {
    return FormatDate(d);
}

bool plainDecimal(const std::string& text, double& value) {
    // A minus sign is skipped only at the very start. ".5" and "2." pass, while "-" and "." fail
    // below for having no digit.
    size_t at = text.empty() || text[0] != '-' ? 0 : 1;
    size_t digits = 0, points = 0;
    for (size_t k = at; k < text.size(); ++k) {
        if (text[k] >= '0' && text[k] <= '9')
            ++digits;
        else if (text[k] == '.' && points == 0)
            ++points;
        else
            return false;
    }
    // Beyond 15 digits a double no longer holds the number typed.
    if (digits == 0 || digits > 15) return false;
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

std::string halfPointsText(const std::string& what, const std::string& text, double lo, double hi) {
    double x = 0;
    // Twice the value must be whole: 1.5 gives 3 and passes, 1.25 gives 2.5 and fails. The range
    // is tested before the conversion to long, which keeps that conversion within what a long can
    // hold.
    if (!plainDecimal(text, x) || x < lo || x > hi || x * 2 != double(long(x * 2))) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", lo, hi);
        throw Failure{exitUsage, what + " must be whole or half points from " + range + " (e.g. 1.5)"};
    }
    return text;
}

PackedDate dateOption(const Args& a, const std::string& name, PackedDate fallback) {
    // The fallback is returned as it is, without the checks for a typed date.
    if (!a.has(name)) return fallback;
    return dateOfText("--" + name, a.get(name));
}

PackedDate dateOfText(const std::string& what, const std::string& text) {
    // The window's date field takes partial dates and pulls impossible ones into range; on the
    // command line a mistyped date must not become another one without a word.
    long parts[3] = {0, 0, 0};
    int count = 0;
    bool inNumber = false, digitsOnly = true;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // A fourth number ends the loop with count at 4, which the test for exactly three then
            // refuses.
            if (!inNumber && ++count > 3) break;
            inNumber = true;
            // The cap keeps a long run of digits from overflowing; 100000 is still far outside the
            // years allowed.
            parts[count - 1] = std::min(parts[count - 1] * 10 + (c - '0'), 100000L);
        } else {
            inNumber = false;
            if (c != '-' && c != '.' && c != '/') digitsOnly = false;
        }
    }
    const Failure notADate{exitUsage, what + " is not a date (day-month-year)"};
    if (count != 3 || !digitsOnly) throw notADate;
    // Years below 100 are completed: 69 becomes 2069 and 70 becomes 1970. Years from 100 up are
    // taken as typed and left to the range check.
    long day = parts[0], month = parts[1],
         year = parts[2] < 100 ? parts[2] + (parts[2] < 70 ? 2000 : 1900) : parts[2];
    // A date holds its year as a distance from the base, here limited to 0 to 127. With a base of
    // 1950 that allows 1950 to 2077.
    const int base = tournament.dateBaseYear;
    if (year < base || year > base + 127)
        throw Failure{exitUsage, what + " must lie in the years " + std::to_string(base) + " to " +
                                     std::to_string(base + 127)};
    // The calendar is the window's date check; the command line wants a day as well.
    if (month < 1 || day < 1 || !typedDateIsReal(text)) throw notADate;
    // The parsed date is compared with the parts read above, so a date that ParseDate understood
    // differently is refused instead of stored. The year is compared as its distance from the
    // base.
    PackedDate d = ParseDate(text);
    if (d == 0 || dateDay(d) != day || dateMonth(d) != month || dateYears(d) != year - base) throw notADate;
    return d;
}

int numberingOrderOf(const std::string& s) {
    // The position in the list is the value returned, so the order of the names must stay.
    static const char* const orders[] = {"alphabetical", "lot", "youngest", "entry", "entry-old"};
    for (int k = 0; k < 5; ++k)
        if (s == orders[k] || s == std::to_string(k)) return k;
    throw Failure{exitUsage, "--numbering-order must be alphabetical, lot, youngest, entry or entry-old"};
}

int ratingChoiceOf(const std::string& s) {
    // As above, the position is the value: "national" and "1" both give 1.
    static const char* const choices[] = {"international", "national", "higher"};
    for (int k = 0; k < 3; ++k)
        if (s == choices[k] || s == std::to_string(k)) return k;
    throw Failure{exitUsage, "--rating-choice must be international, national or higher"};
}

// "3,5,8-10": pairing numbers, each once.
std::vector<int> numberList(const std::string& option, const std::string& text) {
    std::vector<int> out;
    size_t at = 0;
    const Failure bad{exitUsage, "--" + option + " takes numbers and ranges such as 3,5,8-10"};
    // Runs once more when at equals the size, so an empty text or a comma at the end yields an
    // empty item and is refused.
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(at, end - at);
        size_t dash = item.find('-');
        char* e1 = nullptr;
        char* e2 = nullptr;
        long first = std::strtol(item.c_str(), &e1, 10);
        long last = first;
        if (dash != std::string::npos) last = std::strtol(item.c_str() + dash + 1, &e2, 10);
        // Without a dash the first number must fill the item, and e2, still null, is not touched.
        // With one, the first number must stop exactly at the dash: "8-10" gives 8 and 10, while
        // "-5" fails because strtol takes the dash as a sign. The limit of 9999 also bounds the
        // loop below.
        if (item.empty() ||
            (dash == std::string::npos ? *e1 != 0 : (e1 != item.c_str() + dash || *e2 != 0)) || first < 1 ||
            last < first || last > 9999)
            throw bad;
        for (long n = first; n <= last; ++n) {
            // A number named twice is refused, not merged: "3,1-4" fails on reaching 3. The result
            // keeps the order typed.
            if (std::find(out.begin(), out.end(), int(n)) != out.end()) throw bad;
            out.push_back(int(n));
        }
        at = end + 1;
    }
    return out;
}

