#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "results/ranking.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

// Every view orders any matrix, however odd its cells (self-pairings, opponents beyond the
// table, codes never written, teams with missing boards), into a permutation of the entrants.
TEST(RankingRobustness, EveryViewGivesAPermutationOfAnyMatrix) {
    const int views[] = {80, 81, 85, 86, 91, 110, 111, 112, 113, 114, 116, 121, 122};
    uint32_t x = 7;
    auto draw = [&](int n) {
        x = x * 214013u + 2531011u;
        return static_cast<int>((x >> 16) % static_cast<uint32_t>(n));
    };
    for (int system : {0, 1, 2, 3, 4, 6, 9}) {
        ASSERT_TRUE(buildTournament(R"(
tournament rounds=4 boards=2
players
  A
  B
  C
  D
  E
  F
  G
teams
  T1 1 2
  T2 3 4
  T3 5 6
round 1: 1-2 1-0, 3-4 =, 5-6 0-1, 7 bye
round 2: 1-3 =, 2-5 1-0, 4-7 1-0, 6 half
)"));
        Tournament& t = tournament;
        t.event.pairingSystem = static_cast<int16_t>(system);
        t.event.teamTournament = system % 2 == 1 ? 1 : 0;
        t.lineUp[lineUpIndex(2, 1, 0)] = 40; // a board holding a player beyond the table
        for (int p = 0; p < t.playerCount; ++p)
            for (int r = 0; r < t.roundsPaired; ++r) {
                RoundCell& c = cell(p, r);
                if (draw(3) == 0) c.opponent = static_cast<int16_t>(draw(12) - 2);
                if (draw(3) == 0) c.result = static_cast<uint8_t>(draw(20));
                if (draw(4) == 0) c.colour = static_cast<int8_t>(draw(3) - 1);
            }
        for (int s = 0; s < TieBreakSlots; ++s) t.tieBreakOrder[s] = static_cast<int16_t>(draw(TieBreakRuleCount));
        t.swissMethod = static_cast<int16_t>(draw(2));
        for (bool teams : {false, true}) {
            teamView = teams;
            for (int view : views) {
                ViewMode = static_cast<int16_t>(view);
                SortEntrants();
                int count = teams && !((view == 85 || view == 86 || view == 91) && system == 9) ? t.teamCount : t.playerCount;
                std::vector<int16_t> seen(t.order.begin(), t.order.begin() + count);
                std::sort(seen.begin(), seen.end());
                for (int i = 0; i < count; ++i) ASSERT_EQ(seen[i], i) << "system " << system << " view " << view;
            }
            for (int r = 0; r < t.roundsPaired; ++r) rebuildPairingList(r);
        }
    }
}

// A team tournament whose file holds games but no line-up (files from before line-ups, or one
// whose line-up was lost) lists its games player by player instead of no board at all: the
// window's boards in standings order made the current round's list empty.
TEST(RankingRobustness, GamesWithoutALineUpAreListedPlayerByPlayer) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=2 boards=2 system=1
players
  A
  B
  C
  D
teams
  North 1 2
  South 3 4
round 1: 1-3 1-0, 4-2 =
)"));
    rebuildPairingListInBoardOrder(0);
    ASSERT_EQ(tournament.boardCount, 2);
    std::fill(tournament.lineUp.begin(), tournament.lineUp.end(), int16_t(-1));
    rebuildPairingListInBoardOrder(0);
    ASSERT_EQ(tournament.boardCount, 2);
    std::vector<std::pair<int, int>> boards;
    for (int b = 0; b < tournament.boardCount; ++b)
        boards.emplace_back(tournament.shownPairings[b].white, tournament.shownPairings[b].black);
    std::sort(boards.begin(), boards.end());
    EXPECT_EQ(boards, (std::vector<std::pair<int, int>>{{0, 2}, {3, 1}}));
}
