/*
 * Checks which entrants a selection leaves out and how SelectionAge counts years. A tournament is
 * built from text, criteria are written into tournament.selection, and isExcluded is asked about
 * one index after another; in most tests the answers form a string of x and dot that is compared
 * with the expected one. Everything works on global state: the tournament, the settings and
 * teamView, which decides whether an index means a player or a team, so these must be set before
 * the question is asked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/support/fixture.h"
#include "results/selection.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

// Dan has no rating, no birth date and sex=0, so he shows what missing data does: both sex filters
// leave him out. Ann carries title=1 and Bob title=2, yet the row without titled players expects
// only Bob to go.
constexpr const char* field = R"(
players
  Ann   2100 NED club=7 section=1 sex=f title=1 born=1-5-1990
  Bob   1900 BEL club=8 section=2 sex=m title=2 born=1-5-1950
  Cid   1500 NED club=7 section=1 sex=m absent born=1-5-1985
  Dan   0    GER club=9 section=2 sex=0
)";

// Sets the first day in both forms the tournament keeps: packed, with the year counted from
// dateBaseYear, and as a full year in startYear. Changing one alone would leave the two
// disagreeing.
void startOn(int day, int month, int year) {
    tournament.event.startDate = packDate(day, month, year - tournament.dateBaseYear);
    tournament.startYear = static_cast<int16_t>(year);
}

} // namespace

TEST(Selection, AgeByEachRule) {
    ASSERT_TRUE(buildTournament(field));
    startOn(10, 3, 2000);
    // Born 1 May 1990, first day 10 March 2000.
    const PlayerRecord& ann = tournament.players[playerByName("Ann")];
    EXPECT_EQ(SelectionAge(ann, 0), 9);
    // Rule 1 gives 2000 - 1990 = 10 although the birthday is still to come; rule 2 counts the
    // years completed on the first day, hence 9.
    EXPECT_EQ(SelectionAge(ann, 1), 10);
    EXPECT_EQ(SelectionAge(ann, 2), 9);
    startOn(1, 5, 2000);
    EXPECT_EQ(SelectionAge(ann, 2), 10); // the birthday itself completes the year
}

TEST(Selection, EachCriterionLeavesOutTheRightPlayers) {
    struct Row {
        const char* what;
        std::function<void(Selection&)> set;
        const char* excluded; // one letter per player: x = left out
    };
    // Both ends of a range belong to it: on 10 March 2000 Ann is 9, the minimum age, and Cid's
    // 1500 is the minimum rating. Bob (49) and Cid (14) fall outside 9-12. Score bounds are in
    // half points, so 1 and 2 stand for 0.5 and 1. The row without rated players keeps Cid at 1500
    // as well as Dan at 0.
    const Row rows[] = {
        {"nothing", [](Selection&) {}, "...."},
        {"section 2", [](Selection& s) { s.sectionFilterOn = 1; s.sectionNumber = 2; }, "x.x."},
        {"women", [](Selection& s) { s.sexFilter = 2; }, ".xxx"},
        {"men", [](Selection& s) { s.sexFilter = 1; }, "x..x"},
        {"age 9-12 (no birth date is no age)", [](Selection& s) { s.ageFilterOn = 1; s.minAge = 9; s.maxAge = 12; }, ".xxx"},
        {"rating 1500-2000", [](Selection& s) { s.ratingFilterOn = 1; s.minRating = 1500; s.maxRating = 2000; }, "x..x"},
        {"present only", [](Selection& s) { s.excludeAbsent = 1; }, "..x."},
        {"club 7", [](Selection& s) { s.clubFilterOn = 1; s.clubNumber = 7; }, ".x.x"},
        {"federation NED", [](Selection& s) { s.federationFilterOn = 1; std::strcpy(s.federationCode, "NED"); }, ".x.x"},
        {"federation is case-sensitive", [](Selection& s) { s.federationFilterOn = 1; std::strcpy(s.federationCode, "ned"); }, "xxxx"},
        {"no titled", [](Selection& s) { s.excludeTitled = 1; }, ".x.."},
        {"no rated", [](Selection& s) { s.excludeRated = 1; }, "xx.."},
        {"score 0.5-1", [](Selection& s) { s.scoreFilterOn = 1; s.minScore = 1; s.maxScore = 2; }, "x.xx"},
    };
    ASSERT_TRUE(buildTournament(field));
    startOn(10, 3, 2000);
    settings.ageRule = 2;
    // Two half points put Bob on the upper bound of the score row; with no round paired, nobody
    // else has a score.
    tournament.players[playerByName("Bob")].score = 2;
    for (const Row& row : rows) {
        // Start from an empty selection, or the criteria of earlier rows would add up.
        tournament.selection = Selection{};
        row.set(tournament.selection);
        std::string got;
        for (int p = 0; p < tournament.playerCount; ++p) got += isExcluded(p) ? 'x' : '.';
        EXPECT_EQ(got, row.excluded) << row.what;
    }
}

TEST(Selection, AmericanScoreBoundsAreHalved) {
    ASSERT_TRUE(buildTournament("tournament system=4\nplayers\n A\n B\n C\n D\n"));
    // 1 and 5 lie just outside the range, 2 and 4 on its ends.
    const int systemScores[] = {1, 2, 4, 5};
    for (int p = 0; p < 4; ++p) tournament.players[p].systemScore = static_cast<int16_t>(systemScores[p]);
    // Typed as 2.5 and 4: stored as 5 and 8 half points, they select system scores 2 to 4.
    tournament.selection.scoreFilterOn = 1;
    // Half of 5 is taken as 2, which keeps the player with 2 in; an exact 2.5 would leave him out.
    tournament.selection.minScore = 5;
    tournament.selection.maxScore = 8;
    std::string got;
    for (int p = 0; p < 4; ++p) got += isExcluded(p) ? 'x' : '.';
    EXPECT_EQ(got, "x..x");
}

TEST(Selection, GroupsOfAnIndividualTournamentAreNeverLeftOut) {
    ASSERT_TRUE(buildTournament(field));
    tournament.event.teamTournament = 0;
    tournament.selection.excludeAbsent = 1;
    tournament.selection.clubFilterOn = 1;
    // No player has this club, so each of them would be left out if the criteria applied.
    tournament.selection.clubNumber = 12345;
    teamView = true;
    EXPECT_FALSE(isExcluded(0));
    // Index 5 lies past the four players and is not left out either.
    EXPECT_FALSE(isExcluded(5));
    teamView = false;
    EXPECT_TRUE(isExcluded(0));
}

TEST(Selection, TeamsInTheTeamViewOfATeamTournament) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=1 boards=2
players
  A1 2000 sex=f
  A2 2000 sex=f
  B1 1600 sex=m
  B2 1600 sex=m
  C1 1800
  C2 1800
teams
  A 1 2 club=7 section=1
  B 3 4 club=8 section=2
  C 5 6 club=7 section=2
)"));
    Tournament& t = tournament;
    struct Points { int16_t board, match; };
    // The range 3 to 4 tells which points are read: board points 6, 3, 4 leave out A alone, match
    // points 2, 4, 0 leave out A and C.
    const Points points[] = {{6, 2}, {3, 4}, {4, 0}};
    for (int i = 0; i < 3; ++i) {
        t.teams[i].boardPoints = points[i].board;
        t.teams[i].matchPoints = points[i].match;
    }
    std::memcpy(t.teams[1].federation, "GER", 3);
    t.teams[2].absent = 1;
    teamView = true;
    listMode = true;
    struct Row {
        const char* what;
        std::function<void(Selection&)> set;
        const char* excluded;
    };
    // The team averages are 2000, 1600 and 1800, so 1700-1900 keeps only C. Team B consists of
    // men, so a sex filter applied to teams would show in the second row.
    const Row rows[] = {
        {"section 2", [](Selection& s) { s.sectionFilterOn = 1; s.sectionNumber = 2; }, "x.."},
        {"player criteria do not apply", [](Selection& s) { s.sexFilter = 2; s.excludeRated = 1; s.excludeTitled = 1; }, "..."},
        {"board points 1.5-2", [](Selection& s) { s.scoreFilterOn = 1; s.minScore = 3; s.maxScore = 4; }, "x.."},
        {"average rating 1700-1900", [](Selection& s) { s.ratingFilterOn = 1; s.minRating = 1700; s.maxRating = 1900; }, "xx."},
        {"present only", [](Selection& s) { s.excludeAbsent = 1; }, "..x"},
        {"club 7", [](Selection& s) { s.clubFilterOn = 1; s.clubNumber = 7; }, ".x."},
        {"federation GER", [](Selection& s) { s.federationFilterOn = 1; std::strcpy(s.federationCode, "GER"); }, "x.x"},
    };
    for (const Row& row : rows) {
        t.selection = Selection{};
        row.set(t.selection);
        std::string got;
        for (int e = 0; e < t.teamCount; ++e) got += isExcluded(e) ? 'x' : '.';
        EXPECT_EQ(got, row.excluded) << row.what;
    }
    // Ranked by match points, the score range reads those instead.
    t.event.rankByBoardPoints = 0;
    t.selection = Selection{};
    t.selection.scoreFilterOn = 1;
    t.selection.minScore = 3;
    t.selection.maxScore = 4;
    std::string got;
    for (int e = 0; e < t.teamCount; ++e) got += isExcluded(e) ? 'x' : '.';
    EXPECT_EQ(got, "x.x");
}
