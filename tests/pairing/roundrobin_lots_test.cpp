// Lot numbers before round 1: the club-aware lots of the board round robin and the drawing.

#include "pairing/roundrobin.h"
#include "tests/support/fixture.h"
#include "tournament/random.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Six teams of two boards, players 1-12.
const char* const sixTeams = R"(
tournament system=9 boards=2 rounds=5
players
  P1
  P2
  P3
  P4
  P5
  P6
  P7
  P8
  P9
  P10
  P11
  P12
teams
  T1 1 2
  T2 3 4
  T3 5 6
  T4 7 8
  T5 9 10
  T6 11 12
)";

std::vector<int> lots() {
    std::vector<int> out;
    for (int t = 0; t < tournament.teamCount; ++t)
        out.push_back(tournament.teams[t].pairingNumber);
    return out;
}

TEST(TeamLots, ClubMatesGetLotsThatMeetInTheSameScheduleRound) {
    struct Case {
        const char* what;
        std::vector<int> clubs;
        std::vector<int> lots;
    } cases[] = {
        // 5 rounds x 2 boards: club mates get lots 1 and 6, then 2 and 5 (Berger round 1).
        {"two pairs of club mates", {10, 20, 10, 30, 20, 40}, {1, 2, 6, 3, 5, 4}},
        // A third team of a club takes the next lot that meets the first one's lot.
        {"three teams of one club", {10, 20, 10, 30, 10, 40}, {1, 3, 6, 4, 2, 5}},
        {"no club mates", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        // Teams without a club are nobody's club mates.
        {"teams without club", {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament(sixTeams));
        for (size_t t = 0; t < c.clubs.size(); ++t)
            tournament.teams[t].club = static_cast<int16_t>(c.clubs[t]);
        assignTeamLots();
        EXPECT_EQ(lots(), c.lots) << c.what;
    }
}

TEST(TeamLots, FederationTeamsOfOneCodeAreClubMates) {
    ASSERT_TRUE(buildTournament(sixTeams));
    const char* codes[] = {"NED", "BEL", "GER", "BEL", "FRA", "ESP"};
    for (int t = 0; t < 6; ++t) {
        tournament.teams[t].teamKind = 1;
        std::copy(codes[t], codes[t] + 3, tournament.teams[t].federation);
    }
    assignTeamLots();
    // BEL (teams 2 and 4) get the first pair of lots that meet in the schedule's first round.
    EXPECT_EQ(lots(), (std::vector<int>{2, 1, 3, 6, 4, 5}));
}

TEST(DrawingOfLots, AStoredSeedDrawsTheSameLotsAgain) {
    auto draw = [](uint16_t seed) {
        EXPECT_TRUE(buildTournament("players\n P1\n P2\n P3\n P4\n P5\n P6\n P7\n P8\n"));
        seedRandom(seed);
        shuffleLots();
        std::vector<int> numbers;
        for (int p = 0; p < tournament.playerCount; ++p)
            numbers.push_back(tournament.players[p].pairingNumber);
        return numbers;
    };
    const std::vector<int> first = draw(1234);
    EXPECT_EQ(draw(1234), first);
    EXPECT_NE(draw(4321), first);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
