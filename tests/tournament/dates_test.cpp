#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"
#include "tournament/dates.h"

// dateBaseYear is 1890 in every case (the program started in 2007).

TEST(Dates, Formatting) {
    resetTournament();
    struct Row {
        PackedDate date;
        const char* shown;
        const char* compact;
    } rows[] = {
        {packDate(1, 3, 70), "01-03-1960", "19600301"},
        {packDate(0, 11, 100), "11-1990", "19901101"},
        {packDate(0, 0, 127), "2017", "20170101"},
        {packDate(31, 12, 0), "31-12-1890", "18901231"},
        {0, "", "19010101"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FormatDate(r.date), r.shown);
        EXPECT_EQ(FormatDateCompact(r.date), r.compact);
    }
}

TEST(Dates, Parsing) {
    resetTournament();
    struct Row {
        const char* text;
        PackedDate date;
    } rows[] = {
        {"1-3-1960", packDate(1, 3, 70)},
        {"01.03.1960", packDate(1, 3, 70)},
        {" 1 / 3 / 75 ", packDate(1, 3, 85)},
        {"3-1960", packDate(0, 3, 70)},
        {"1960", packDate(0, 0, 70)},
        {"1-5-05", packDate(1, 5, 115)},          // two-digit years below 70 are 20xx
        {"1-5-85", packDate(1, 5, 95)},           // and the others 19xx
        {"1-5-69", packDate(1, 5, 126)},          // 2069 is more than 127 years after the base
        {"1-5-1889", packDate(1, 5, 126)},        // before the base year
        {"1-5-2018", packDate(1, 5, 126)},        // more than 127 years after it
        {"1-5-2017", packDate(1, 5, 127)},
        {"", 0},
        {"no date", 0},
        {"0-0-0", 0},                             // zeros begin no number
        {"00-05-2000", packDate(0, 5, 110)},      // so this is month and year
        {"1-2-1999-7", packDate(1, 2, 109)},      // a fourth number ends the scan
        // A part that does not fit its field becomes 0 instead of spilling into the next one.
        {"32-1-2000", packDate(0, 1, 110)},
        {"1-13-2000", packDate(1, 0, 110)},
        {"99999999999999999999-1-2000", packDate(0, 1, 110)},
        {"1-1-99999999999999999999", packDate(1, 1, 126)},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseDate(r.text), r.date) << '"' << r.text << '"';
    EXPECT_EQ(FormatDate(ParseDate("1-3-1960")), "01-03-1960");
}

class Today : public HeadlessTest {};

TEST_F(Today, FromTheProgramClock) {
    setClock(2026, 12, 22);
    resetTournament();
    fixDateBaseYear();
    EXPECT_EQ(tournament.dateBaseYear, 2026 - 117);
    EXPECT_EQ(TodayDate(), packDate(22, 12, 117));
    newTournament(true); // a new tournament starts and ends today
    EXPECT_EQ(tournament.event.startDate, packDate(22, 12, 117));
    EXPECT_EQ(tournament.event.endDate, packDate(22, 12, 117));
    EXPECT_EQ(FormatDate(TodayDate()), "22-12-2026");
}
