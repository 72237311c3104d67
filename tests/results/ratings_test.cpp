#include <gtest/gtest.h>

#include "results/ratings.h"
#include "tests/support/fixture.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

TEST(RatingForCalculation, FollowsTheRatingChoice) {
    struct Row { int national, international, choice, expected; };
    const Row rows[] = {
        {0, 2105, 1, 2105},    {1800, 2105, 1, 1800}, {1800, 2105, 0, 2105}, {1800, 0, 0, 1800},
        {1800, 2105, 2, 2105}, {2200, 2105, 2, 2200}, {1800, 2105, 7, 2105}, {1800, 0, 7, 0},
    };
    ASSERT_TRUE(buildTournament("players\n A\n"));
    for (const Row& row : rows) {
        tournament.players[0].nationalRating = static_cast<int16_t>(row.national);
        tournament.players[0].fideRating = static_cast<int16_t>(row.international);
        tournament.ratingChoice = static_cast<int16_t>(row.choice);
        EXPECT_EQ(RatingForCalculation(0), row.expected) << row.national << " " << row.international << " " << row.choice;
    }
}

// A plays four rated opponents; what counts depends on the kind of each round.
constexpr const char* fourRounds = R"(
tournament rounds=4
players
  A 2000
  B 2000
  C 2200
  D 0
  E 1800
round 1: 1-2 1-0, 3-4 =, 5 absent
round 2: 1-3 1-0, 2-5 0-1, 4 absent
round 3: 1-5 +-, 2-3 =, 4 absent
round 4: 4-1 0-1, 2-3 1-0, 5 absent
)";

TEST(PerformanceRating, CountsOnlyGamesPlayedOverTheBoard) {
    ASSERT_TRUE(buildTournament(fourRounds));
    int a = playerByName("A");
    // Rounds 1, 2 and 4 count (the forfeit win of round 3 does not); D is unrated and counts as
    // 1150: (2000 + 2200 + 1150) / 3 = 1783, three wins: +667.
    EXPECT_EQ(PerformanceRating(a), 1783 + 667);
    // B: losses to A and E, a draw and a win against C: 1.5 of 4 (-90) against 2050.
    EXPECT_EQ(PerformanceRating(playerByName("B")), 2050 - 90);
    // D: a draw with C and a loss to A, his absences skipped: 25 % (-190) against 2100.
    EXPECT_EQ(PerformanceRating(playerByName("D")), 2100 - 190);
}

TEST(PerformanceRating, StopsAtTheFirstRoundWithoutResult) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3
players
  A 2000
  B 2000
  C 2200
  D 1600
round 1: 1-2 1-0, 3-4 1-0
round 2: 1-3, 2-4 1-0
round 3: 1-4 0-1, 2-3 =
)"));
    // A's round 2 has no result yet: only round 1 counts, although round 3 has one.
    EXPECT_EQ(PerformanceRating(playerByName("A")), 2000 + 667);
    EXPECT_NEAR(ScoreMinusExpected(playerByName("A")), 0.5, 0.0005);
    EXPECT_EQ(PerformanceRating(playerByName("B")), (2000 + 1600 + 2200) / 3 + 0);
}

TEST(ScoreMinusExpected, SkipsUnratedOpponentsAndUnplayedRounds) {
    ASSERT_TRUE(buildTournament(fourRounds));
    // A: win against 2000 (+0.5), win against 2200 (D = -200: +0.758), round 3 forfeit, round 4
    // against the unrated D skipped.
    EXPECT_NEAR(ScoreMinusExpected(playerByName("A")), 0.5 + 0.758, 0.001);
    // E beat B (D = -200: +0.758); his forfeit loss to A does not count.
    EXPECT_NEAR(ScoreMinusExpected(playerByName("E")), 0.758, 0.001);
    // An unrated player has no expected score.
    EXPECT_FLOAT_EQ(ScoreMinusExpected(playerByName("D")), 0.0f);
}

TEST(TeamAverageRating, AveragesTheLineUpAndSurvivesEmptyTeams) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=2 system=1 boards=2 team=1
players
  A 2001
  B 2000
  C 1800
  D 1700
teams
  "One" 1 2
  "Two" 3 4
)"));
    teamView = true;
    listMode = true;
    EXPECT_EQ(RatingForCalculation(0), 2000); // 4001 / 2 truncated
    EXPECT_EQ(RatingForCalculation(1), 1750);
    tournament.teams[1].memberCount = 0;
    EXPECT_EQ(TeamAverageRating(1), 0);
    tournament.teams[1].memberCount = -3;
    EXPECT_EQ(TeamAverageRating(1), 0);
    // Planned rounds equal to the rounds paired (none yet) must not look at round -1.
    tournament.event.plannedRounds = 0;
    EXPECT_EQ(TeamAverageRating(0), 2000);
    // Every round in force paired, more planned: the last line-up there is still counts.
    tournament.event.plannedRounds = 3;
    tournament.roundsPaired = tournament.roundCount;
    settings.listOptions.showScore = 0;
    EXPECT_EQ(TeamAverageRating(0), 2000);
    tournament.roundsPaired = 0;
    // An individual tournament has no team ratings.
    tournament.event.teamTournament = 0;
    EXPECT_EQ(RatingForCalculation(0), 0);
}
