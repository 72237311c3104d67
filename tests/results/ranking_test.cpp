#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pairing/roundrobin.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

// The names of the first `count` entrants of the order list after sorting in a view.
std::string orderIn(int view, int count = -1) {
    ViewMode = static_cast<int16_t>(view);
    SortEntrants();
    if (count < 0) count = teamView ? tournament.teamCount : tournament.playerCount;
    std::string names;
    for (int i = 0; i < count; ++i) {
        if (!names.empty()) names += ' ';
        int e = tournament.order[i];
        names += teamView ? std::string(teamName(e)) : std::string(playerName(e));
    }
    return names;
}

} // namespace

TEST(Standings, EqualInEveryKeyListsTheLowerNumberFirst) {
    ASSERT_TRUE(buildTournament(R"(
players
  A
  B
  C
  D
round 1: 4-3 1-0, 2-1 1-0
)"));
    EXPECT_EQ(orderIn(113), "B D A C");
    EXPECT_EQ(tournament.orderCount, 4);
    int a = playerByName("A"), c = playerByName("C");
    EXPECT_LT(CompareEntrants(a, c), 0);
    EXPECT_GT(CompareEntrants(c, a), 0);
    EXPECT_EQ(CompareEntrants(a, a), 0);
}

TEST(Standings, BreakByTieBreakSlotsInView114) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=2
players
  A
  B
  C
  D
round 1: 1-2 1-0, 3-4 1-0
round 2: 1-3 =, 2-4 =
)"));
    // A and C 1.5, B and D 0.5. Buchholz: A 1 + 3 = 4, C 1 + 3 = 4 (level); Sonneborn-Berger
    // A 2 x 1 + 1 x 3 = 5, C 2 x 1 + 1 x 3 = 5; the manual value decides.
    tournament.tieBreakOrder[0] = TieBreakBuchholz;
    tournament.tieBreakOrder[1] = TieBreakSonnebornBerger;
    tournament.tieBreakOrder[2] = TieBreakManual;
    tournament.tieBreakOrder[3] = 0;
    tournament.players[playerByName("C")].manualTieBreak = 2;
    EXPECT_EQ(orderIn(114), "C A B D");
    EXPECT_EQ(orderIn(113), "A C B D");
}

TEST(Standings, ExcludedPlayersSortAfterTheSelectedInView114) {
    ASSERT_TRUE(buildTournament("tournament rounds=1\nplayers\n A\n B\n C absent\n D\nround 1: 1-2 1-0, 3-4 0-1\n"));
    tournament.selection.excludeAbsent = 1;
    // A, C and D level, and level in the only slot; C is left out by the selection.
    tournament.players[playerByName("C")].score = 2;
    tournament.tieBreakOrder[0] = TieBreakManual;
    tournament.tieBreakOrder[1] = 0;
    EXPECT_EQ(orderIn(114), "A D C B");
    tournament.swissMethod = 1; // a pairing option: the standings stay as they are
    EXPECT_EQ(orderIn(114), "A D C B");
}

TEST(Standings, LastRoundByeLeftOutUntilAGameHasAResult) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3
players
  A
  B
  C
  D
  E
round 1: 1-2 1-0, 3-4 =, 5 absent
round 2: 1-3, 2-4, 5 bye
)"));
    settings.listOptions.showGamesPlayed = 0;
    // E's bye of round 2 counts 1 point, but no game of that round has a result yet.
    EXPECT_EQ(orderIn(113), "A C D B E");
    settings.listOptions.showGamesPlayed = 1;
    EXPECT_EQ(orderIn(113), "A E C D B");
    settings.listOptions.showGamesPlayed = 0;
    ASSERT_TRUE(EnterResult(1, 0, resultWhiteWins));
    EXPECT_EQ(orderIn(113), "A E C D B");
    // The score itself never changed.
    EXPECT_EQ(tournament.players[playerByName("E")].score, 2);
}

TEST(PairingOrder, AbsentPlayersComeLastBeforeAnyScore) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3
players
  A
  B
  C
  D
round 1: 1-2 1-0, 3-4 1-0
)"));
    tournament.players[playerByName("A")].absent = 1;
    EXPECT_EQ(orderIn(80), "C B D A");
    tournament.pairBySection = 1;
    tournament.players[playerByName("C")].section = 2;
    EXPECT_EQ(orderIn(80), "B D C A");
}

TEST(PairingOrder, RoundRobinsFollowTheNumbers) {
    ASSERT_TRUE(buildTournament("tournament system=2 rounds=3\nplayers\n A\n B\n C\n D\nround 1: 1-4 0-1, 2-3 0-1\n"));
    EXPECT_EQ(orderIn(80), "A B C D");
    EXPECT_EQ(orderIn(113), "C D A B");
}

TEST(PairingOrder, TieBreakOrderingForTheSwissSearch) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3
players
  A
  B
  C
  D
round 1: 1-2 1-0, 3-4 1-0
round 2: 1-3 =, 2-4 =
)"));
    tournament.tieBreakOrder[0] = TieBreakManual;
    tournament.tieBreakOrder[1] = 0;
    tournament.players[playerByName("C")].manualTieBreak = 2;
    tournament.swissMethod = 1;
    EXPECT_EQ(orderIn(80), "C A B D");
    tournament.swissMethod = 0;
    EXPECT_EQ(orderIn(80), "A C B D");
    // The selection ranks only the standings: B, left out by it, keeps his place in the
    // pairing order by tie-breaks and sorts after D, his equal, in the standings.
    for (int p = 0; p < 4; ++p) tournament.players[p].sex = p == playerByName("B") ? 2 : 1;
    tournament.selection.sexFilter = 1;
    tournament.swissMethod = 1;
    EXPECT_EQ(orderIn(80), "C A B D");
    EXPECT_EQ(orderIn(114), "C A D B");
}

TEST(OtherOrders, AlphabeticalByNumberAndEntryOrder) {
    ASSERT_TRUE(buildTournament(R"(
players
  "van Dam"
  Vance
  "de Boer"
  Adams
)"));
    // Upper case, spaces removed: ADAMS, DEBOER, VANCE, VANDAM.
    EXPECT_EQ(orderIn(111), "Adams de Boer Vance van Dam");
    tournament.players[0].pairingNumber = 3;
    tournament.players[2].pairingNumber = 1;
    EXPECT_EQ(orderIn(112), "de Boer Vance van Dam Adams");
    EXPECT_EQ(orderIn(110), "van Dam Vance de Boer Adams");
}

TEST(OtherOrders, ClubAndFederationGroups) {
    ASSERT_TRUE(buildTournament(R"(
players
  A NED club=5 points=1
  B BEL club=9
  C NED club=5 points=2
  D GER club=9 points=1
)"));
    tournament.clubRankingByClub = 1;
    EXPECT_EQ(orderIn(116), "D B C A");
    tournament.clubRankingByClub = 0;
    EXPECT_EQ(orderIn(116), "B D C A");
}

TEST(BoardOrder, RoundRobinEvenRoundStartsFromTheHighestNumber) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=2 rounds=3
players
  A
  B
  C
  D
round 1: 1-4 1-0, 2-3 =
round 2: 4-3 0-1, 1-2 =
round 3: 2-4 1-0, 3-1 0-1
)"));
    rebuildPairingList(1);
    ASSERT_EQ(tournament.boardCount, 2);
    // Descending numbers, each board at its black player's place: 4-3 (black 3) before 1-2.
    EXPECT_EQ(tournament.shownPairings[0].white, playerByName("D"));
    EXPECT_EQ(tournament.shownPairings[0].black, playerByName("C"));
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultBlackWins);
    EXPECT_EQ(tournament.shownPairings[1].white, playerByName("A"));
    EXPECT_EQ(tournament.shownPairings[1].black, playerByName("B"));
    EXPECT_EQ(ViewMode, 110); // the view and its order come back
    EXPECT_EQ(describeRound(1), "1-2 =, 4-3 0-1");
}

TEST(BoardOrder, SwissListByScoreBeforeTheRoundWithByeAndAbsenceLast) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3
players
  A
  B
  C
  D
  E
  F
round 1: 1-2 0-1, 3-4 1-0, 5-6 1-0
round 2: 5-3 0-1, 2-6 1-0, 1 half, 4 absent
round 3: 1-4 =, 2-3 =, 5-6 1-0
)"));
    rebuildPairingList(1);
    // Before round 2: B, C, E 1 point, the rest 0. Boards by score, then the opponents' score:
    // E-C and B-F (C's opponent E has 1, F 0), then the half-point bye; the absent D not listed.
    ASSERT_EQ(tournament.boardCount, 3);
    const PairingEntry& first = tournament.shownPairings[0];
    EXPECT_EQ(first.white, playerByName("E"));
    EXPECT_EQ(first.black, playerByName("C"));
    EXPECT_EQ(tournament.shownPairings[1].white, playerByName("B"));
    EXPECT_EQ(tournament.shownPairings[2].white, playerByName("A"));
    EXPECT_EQ(tournament.shownPairings[2].black, -1);
    EXPECT_EQ(tournament.shownPairings[2].boardResult, resultHalfBye);
}

TEST(BoardOrder, BoardRoundRobinListsBoardByBoard) {
    // Each board number plays its own round robin; an earlier round is listed player by
    // player, board 1 first, and within a board by the score before the round.
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3 system=9 boards=2
players
  X1
  X2
  Y1
  Y2
  Z1
  Z2
  W1
  W2
teams
  X 1 2
  Y 3 4
  Z 5 6
  W 7 8
round 1: 1-3 1-0, 4-2 =, 5-7 =, 8-6 1-0
round 2: 3-7 1-0, 1-5 =, 8-4 1-0, 6-2 =
round 3: 7-1 =, 2-8 1-0, 5-3 1-0, 4-6 =
)"));
    teamView = true;
    rebuildPairingList(1);
    // Before round 2: board 1 X1 1, Z1 and W1 a half, Y1 0; board 2 W2 1, X2 and Y2 a half.
    const char* expected[][2] = {{"X1", "Z1"}, {"Y1", "W1"}, {"W2", "Y2"}, {"Z2", "X2"}};
    ASSERT_EQ(tournament.boardCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tournament.shownPairings[i].white, playerByName(expected[i][0])) << i;
        EXPECT_EQ(tournament.shownPairings[i].black, playerByName(expected[i][1])) << i;
    }
    EXPECT_TRUE(teamView);
}

TEST(Forecast, ProjectedPointsFirstThenNumbersInRoundRobins) {
    ASSERT_TRUE(buildTournament("tournament system=2 rounds=3\nplayers\n A\n B\n C\n D\nround 1: 1-4 0-1, 2-3 0-1\n"));
    forecastTotals = {1, 5, 3, 5};
    EXPECT_EQ(orderIn(121), "B D C A");
    forecastTotals.clear();
}
