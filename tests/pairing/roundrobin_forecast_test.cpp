// The forecast of the final standings of a round robin.

#include "pairing/roundrobin.h"
#include "results/ranking.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

const char* const halfPlayed = R"(
tournament system=2 rounds=3
players
  P1
  P2
  P3
  P4
round 1: 1-4 1-0, 2-3 =
round 2: 4-3, 1-2
)";

std::vector<int> totals() {
    return std::vector<int>(forecastTotals.begin(), forecastTotals.end());
}

TEST(Forecast, HalfPlayedRoundRobin) {
    ASSERT_TRUE(buildTournament(halfPlayed));
    ViewMode = 121;
    forecastStandings();
    // The stronger side of every open game is predicted to win it.
    EXPECT_EQ(totals(), (std::vector<int>{6, 3, 3, 0}));
    // The unpaired last round is written from the schedule, with predicted results of kind 0.
    EXPECT_EQ(cell(1, 2).opponent, 3);
    EXPECT_EQ(cell(1, 2).colour, 1);
    EXPECT_EQ(cell(1, 2).result, codeProjectedWin);
    EXPECT_EQ(cell(3, 2).result, codeNone);
    EXPECT_EQ(cell(0, 2).opponent, 2);
    EXPECT_EQ(cell(0, 2).colour, -1);
    // The open games of the paired round 2 keep no result: only rounds to come hold predictions.
    EXPECT_EQ(cell(0, 1).result, codeNone);
    EXPECT_EQ(cell(1, 1).result, codeNone);
    // View 121 lists by the predicted totals.
    SortEntrants();
    EXPECT_EQ(tournament.order[0], 0);
    EXPECT_EQ(tournament.order[3], 3);
    // Nothing real changes: scores, rounds paired, played results.
    EXPECT_EQ(tournament.players[0].score, 2);
    EXPECT_EQ(tournament.players[3].score, 0);
    EXPECT_EQ(tournament.roundsPaired, 2);
    EXPECT_EQ(cell(0, 0).result, codeWin);
}

TEST(Forecast, ByesOfTheRoundsToComeCount) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=2 rounds=5
players
  P1
  P2
  P3
  P4
  P5
round 1: 2-5 =, 3-4 =, 1 bye
)"));
    forecastStandings();
    // Ten games of one point each and five byes of two half points make 30 half points.
    EXPECT_EQ(std::accumulate(forecastTotals.begin(), forecastTotals.end(), 0), 10 * 2 + 5 * 2);
    EXPECT_EQ(cell(3, 1).opponent, -1);
    EXPECT_EQ(cell(3, 1).result, codeFullBye);
    EXPECT_EQ(tournament.players[3].score, 1); // the forecast credits no real score
}

TEST(Forecast, EdgesOfTheTables) {
    // No result yet: at least one game per entrant is assumed; every open game is even.
    ASSERT_TRUE(
        buildTournament("tournament system=2 rounds=3\nplayers\n P1\n P2\n P3\n P4\nround 1: 1-4, 2-3\n"));
    forecastStandings();
    EXPECT_EQ(totals(), (std::vector<int>{3, 3, 3, 3}));

    // More rounds in force than the matrix holds: only the rounds the matrix has are written.
    ASSERT_TRUE(buildTournament(halfPlayed));
    const size_t cells = tournament.matrix.size();
    tournament.roundCount = 150;
    forecastStandings();
    EXPECT_EQ(tournament.matrix.size(), cells);
    EXPECT_EQ(std::accumulate(forecastTotals.begin(), forecastTotals.end(), 0), 3 * 2 * 2);

    // Before round 1 there is nothing to forecast: the totals are the scores.
    ASSERT_TRUE(buildTournament("tournament system=2\nplayers\n P1 points=1\n P2\n"));
    forecastStandings();
    EXPECT_EQ(totals(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(tournament.matrix.empty());
}

TEST(Forecast, TeamRoundRobinShareOutEveryEncounter) {
    const char* const teams = R"(
tournament system=3 boards=2 rounds=3
players
  A1
  A2
  B1
  B2
  C1
  C2
  D1
  D2
teams
  A 1 2
  B 3 4
  C 5 6
  D 7 8
round 1: 1-7 1-0, 8-2 1-0, 3-5 =, 6-4 =
)";
    // Each encounter of the three rounds is worth two half points of match points, and two per
    // board of board points.
    for (int byBoards : {0, 1}) {
        ASSERT_TRUE(buildTournament(teams));
        tournament.event.rankByBoardPoints = static_cast<int16_t>(byBoards);
        forecastStandings();
        ASSERT_EQ(forecastTotals.size(), 4u);
        const int sum = std::accumulate(forecastTotals.begin(), forecastTotals.end(), 0);
        EXPECT_EQ(sum, byBoards ? 2 * 3 * 2 * 2 : 2 * 3 * 2) << byBoards;
    }
}

} // namespace
