// The standings engine at the edges of its tables: no entrants at all, the full 999 players
// and 999 teams, teams without boards or with more boards than the line-up holds, counters
// that point past the matrix. Every figure and order must come out of the tables it has.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "results/ranking.h"
#include "results/ratings.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "results/selection.h"
#include "tournament/tournament.h"

namespace {

const int views[] = {80, 81, 85, 86, 91, 110, 111, 112, 113, 114, 116, 121, 122};

// Every view in both team settings gives a permutation; every figure of every index (and the
// indices just outside) is asked for.
void everyViewAndFigure(const char* what) {
    Tournament& t = tournament;
    for (int s = 0; s < TieBreakSlots; ++s) t.tieBreakOrder[s] = static_cast<int16_t>(s == 4 ? 6 : 14 - s * 3);
    for (bool teams : {false, true}) {
        teamView = teams;
        for (int method : {0, 1}) {
            t.swissMethod = static_cast<int16_t>(method);
            for (int view : views) {
                ViewMode = static_cast<int16_t>(view);
                SortEntrants();
                bool players = !teams || ((view == 85 || view == 86 || view == 91) && t.event.pairingSystem == 9);
                int count = std::max<int>(players ? t.playerCount : t.teamCount, 0);
                std::vector<int16_t> seen(t.order.begin(), t.order.begin() + count);
                std::sort(seen.begin(), seen.end());
                for (int i = 0; i < count; ++i) ASSERT_EQ(seen[i], i) << what << " view " << view;
                EXPECT_EQ(t.orderCount, t.playerCount) << what;
                int last = count - 1;
                EXPECT_EQ(CompareEntrants(last, last), 0) << what;
                EXPECT_LE(CompareEntrants(-1, 0), 0) << what;
            }
        }
        for (int e = -1; e <= std::max<int>(t.playerCount, t.teamCount); ++e) {
            (void)RatingForCalculation(e);
            (void)PerformanceRating(e);
            (void)ScoreMinusExpected(e);
            (void)TeamAverageRating(e);
            (void)isExcluded(e);
            for (int s = -1; s <= TieBreakSlots; ++s) {
                ComputeTieBreak(e, s);
                (void)TieBreakValue(e, s);
            }
        }
    }
    teamView = false;
    for (int r = -1; r <= t.roundsPaired + 1; ++r) rebuildPairingList(r);
}

} // namespace

TEST(StandingsLimits, EmptyTournaments) {
    ASSERT_TRUE(buildTournament("tournament rounds=3\n"));
    everyViewAndFigure("no players, no rounds");
    // Counts below zero (a damaged table) are no entrants either.
    tournament.playerCount = -2;
    tournament.teamCount = -1;
    everyViewAndFigure("negative counts");
    for (int system : {1, 3, 9}) {
        ASSERT_TRUE(buildTournament("tournament rounds=3 system=" + std::to_string(system) + " team=1\n"));
        ASSERT_GE(appendTeam("Empty"), 0);
        tournament.teams[0].memberCount = 0;
        everyViewAndFigure("a team without players");
    }
}

TEST(StandingsLimits, TeamsWithoutBoardsOrWithMoreBoardsThanTheLineUp) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3 system=1 boards=2
players
  A1 2000
  A2 1900
  B1 1800
  B2 1700
  C1
  C2
teams
  A 1 2
  B 3 4
  C 5 6
round 1: 1-3 1-0, 4-2 =, 5 bye, 6 bye
round 2: 1-5 =, 6-2 0-1, 3 absent, 4 absent
)"));
    // Boards beyond the line-up hold nobody, but still divide the sum.
    struct Row { int members, average; };
    for (Row row : {Row{0, 0}, Row{-4, 0}, Row{200, 3500 / 200}, Row{2, 1750}}) {
        tournament.teams[1].memberCount = static_cast<int16_t>(row.members);
        EXPECT_EQ(TeamAverageRating(1), row.average) << row.members;
        everyViewAndFigure("odd member counts");
    }
    // Rounds counted beyond the matrix and a shown round beyond the rounds paired.
    tournament.roundsPaired = static_cast<int16_t>(tournament.roundCapacity + 3);
    tournament.shownRound = static_cast<int16_t>(tournament.roundCapacity + 5);
    everyViewAndFigure("counters past the matrix");
}

TEST(StandingsLimits, FullTablesOfPlayersAndTeams) {
    ASSERT_TRUE(buildTournament("tournament rounds=2 system=1 boards=1 team=1\n"));
    Tournament& t = tournament;
    for (int i = 0; i < 999; ++i) {
        ASSERT_GE(appendPlayer("P" + std::to_string(i)), 0);
        ASSERT_GE(appendTeam("T" + std::to_string(i)), 0);
        t.players[i].nationalRating = static_cast<int16_t>(1000 + i);
        t.teams[i].memberCount = static_cast<int16_t>(i % 3); // 0, 1 or 2 boards of one
    }
    // One round paired: each player against his mirror, the middle one with a bye, some
    // opponents pointing nowhere. Line-ups only where the table has room.
    ASSERT_TRUE(createRoundTables());
    for (int p = 0; p < 999; ++p) {
        int o = 998 - p;
        cell(p, 0) = RoundCell{static_cast<int16_t>(p % 97 == 0 ? -7 : o == p ? -1 : o),
                               static_cast<int8_t>(p < o ? 1 : -1),
                               static_cast<uint8_t>(o == p ? 14 : p < o ? 11 : 1)};
    }
    t.roundsPaired = 1;
    t.shownRound = 1;
    for (int team = 0; team < 999; ++team)
        for (int r = 0; r < 2; ++r) {
            int at = lineUpIndex(team, 0, r);
            if (at >= 0) t.lineUp[at] = static_cast<int16_t>(998 - team);
        }
    everyViewAndFigure("999 of each");
}
