#include <gtest/gtest.h>

#include <string>

#include "results/ranking.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

namespace {

// Four teams of two boards, two rounds. North wins a match and draws one; the others draw.
constexpr const char* teamEvent = R"(
tournament rounds=3 system=1 boards=2
players
  N1
  N2
  S1
  S2
  E1
  E2
  W1 2000
  W2 2000
teams
  North 1 2
  South 3 4
  East 5 6
  West 7 8
round 1: 1-3 1-0, 4-2 =, 5-7 =, 8-6 =
round 2: 1-5 =, 6-2 =, 3-7 1-0, 8-4 1-0
)";

std::string teamOrder(int view) {
    ViewMode = static_cast<int16_t>(view);
    SortEntrants();
    std::string names;
    for (int i = 0; i < tournament.teamCount; ++i) {
        if (!names.empty()) names += ' ';
        names += std::string(teamName(tournament.order[i]));
    }
    return names;
}

} // namespace

TEST(TeamStandings, BoardOrMatchPointsThenRatingOrTieBreaks) {
    ASSERT_TRUE(buildTournament(teamEvent));
    teamView = true;
    listMode = true;
    // Board points: North 2.5, East 2, West 2, South 1.5; match points 3, 2, 2, 1 half points.
    ASSERT_EQ(tournament.teams[0].boardPoints, 5);
    ASSERT_EQ(tournament.teams[0].matchPoints, 3);
    // Without tie-breaks East and West are separated by the average rating.
    EXPECT_EQ(teamOrder(113), "North West East South");
    // Team Buchholz over the opponents' match points: East met West and North (2 + 3), West met
    // East and South (2 + 1).
    tournament.tieBreakOrder[0] = TieBreakBuchholz;
    tournament.tieBreakOrder[1] = TieBreakDirectEncounter;
    tournament.tieBreakOrder[2] = 0;
    EXPECT_EQ(teamOrder(114), "North East West South");
    EXPECT_EQ(TieBreakValue(2, 0), 5);
    EXPECT_EQ(TieBreakValue(3, 0), 3);
    // North met only South and East, level with nobody: no direct encounter among the tied.
    EXPECT_EQ(TieBreakValue(0, 1), 0);
    tournament.event.rankByBoardPoints = 0;
    EXPECT_EQ(teamOrder(113), "North West East South");
}

TEST(TeamStandings, PairingListOfAnEarlierRoundByTeams) {
    ASSERT_TRUE(buildTournament(teamEvent));
    rebuildPairingList(0);
    // Before round 1 every team has 0: the higher-rated West lists its match first, each board
    // once, from West's side.
    ASSERT_EQ(tournament.boardCount, 4);
    const char* expected[][2] = {{"E1", "W1"}, {"W2", "E2"}, {"N1", "S1"}, {"S2", "N2"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tournament.shownPairings[i].white, playerByName(expected[i][0])) << i;
        EXPECT_EQ(tournament.shownPairings[i].black, playerByName(expected[i][1])) << i;
    }
    EXPECT_FALSE(teamView);
}
