#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "results/ranking.h"
#include "results/scoring.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

namespace {

void useSlots(std::vector<int16_t> rules) {
    for (int s = 0; s < TieBreakSlots; ++s)
        tournament.tieBreakOrder[s] = s < static_cast<int>(rules.size()) ? rules[s] : int16_t(0);
}

// Computes the table as the standings with tie-breaks do.
void computeAll() {
    ASSERT_TRUE(PrepareTieBreaks());
    ComputeAllTieBreaks();
}

int value(const char* player, int slot = 0) { return TieBreakValue(playerByName(player), slot); }

} // namespace

TEST(TieBreakDisplay, FormatsByClass) {
    EXPECT_EQ(FormatTieBreak(TieBreakBuchholz, 15), "  7.5");
    EXPECT_EQ(FormatTieBreak(TieBreakDirectEncounter, -1), "  ---");
    EXPECT_EQ(FormatTieBreak(TieBreakSonnebornBerger, 6), " 1.50");
    EXPECT_EQ(FormatTieBreak(TieBreakWinsAndDraws, 7), "   7");
    EXPECT_EQ(FormatTieBreak(TieBreakRandom, 993), " 993");
}

TEST(TieBreakSlots, TheFirstEmptySlotEndsTheList) {
    ASSERT_TRUE(buildTournament("players\n A\n"));
    useSlots({1, 2, 0, 5, 9});
    EXPECT_EQ(ActiveTieBreakSlots(), 2);
    useSlots({1, 2, 3, 5, 9});
    EXPECT_EQ(ActiveTieBreakSlots(), 5);
}

// A meets B, C, D, E in turn; the opponents' other games give them distinct scores.
constexpr const char* medianField = R"(
tournament rounds=4
players
  A
  B
  C
  D
  E
  F
round 1: 1-2 1-0, 3-6 1-0, 4-5 1-0
round 2: 1-3 =, 2-6 1-0, 4-5 1-0
round 3: 1-4 0-1, 2-5 =, 3-6 1-0
round 4: 1-5 1-0, 2-3 0-1, 4-6 1-0
)";

TEST(Buchholz, MedianCutDependsOnTheRoundsPlayed) {
    ASSERT_TRUE(buildTournament(medianField));
    useSlots({TieBreakBuchholz, TieBreakMedianBuchholz, TieBreakSonnebornBerger});
    computeAll();
    // Opponents of A: B 3, C 7, D 8, E 1 half points (nobody forfeited).
    EXPECT_EQ(value("A", 0), 3 + 7 + 8 + 1);
    EXPECT_EQ(value("A", 1), 3 + 7);          // four rounds: highest and lowest cut
    EXPECT_EQ(value("A", 2), 2 * 3 + 1 * 7 + 0 * 8 + 2 * 1); // quarter points

    // Opponents who brought 5 points into the tournament stand above a full score of four
    // rounds; the cut still takes their own highest and lowest values.
    for (const char* p : {"B", "C", "D", "E"}) tournament.players[playerByName(p)].score += 10;
    computeAll();
    EXPECT_EQ(value("A", 1), 13 + 17);

    // With three rounds nothing is cut.
    tournament.roundsPaired = 3;
    computeAll();
    EXPECT_EQ(value("A", 1), value("A", 0));
}

TEST(Buchholz, UnplayedRoundsFollowTheOptions) {
    // A has a full-point bye in round 1; B forfeits against A in round 2; C is A's real
    // opponent after a bye of his own.
    constexpr const char* text = R"(
tournament rounds=5
players
  A
  B
  C
  D
round 1: 2-3 =, 1 bye, 4 absent
round 2: 1-2 +-, 3 bye, 4 absent
round 3: 1-3 =, 2-4 1-0
round 4: 1-4 1-0, 2-3 0-1
round 5: 4-1 0-1, 2 absent, 3 absent
)";
    ASSERT_TRUE(buildTournament(text));
    useSlots({TieBreakBuchholz});
    int a = playerByName("A");
    int scoreA = tournament.players[a].score; // 1 + 1 + 0.5 + 1 + 1 = 4.5
    ASSERT_EQ(scoreA, 9);
    // Adjusted scores: A 9 - 1 (bye) - 1 (forfeit win) = 7; B 3 + 1 (forfeit loss) + 1 (round 5
    // unplayed) = 5; C 6 - 1 (bye) + 1 (round 5 unplayed) = 6; D 0 + 1 + 1 (rounds 1, 2) = 2.
    struct Row { int16_t unplayedWith, forfeitWin, unplayedWithout; int expected; };
    const Row rows[] = {
        // bye: A himself; forfeit win: A himself; then C, D, D.
        {0, 0, 0, 7 + 7 + 6 + 2 + 2},
        // virtual opponent for the bye: 1 half point x 5 rounds.
        {1, 0, 0, 5 + 7 + 6 + 2 + 2},
        // the real opponent of the forfeit win.
        {0, 1, 0, 7 + 5 + 6 + 2 + 2},
        {1, 1, 2, 5 + 5 + 6 + 2 + 2},
    };
    for (const Row& row : rows) {
        tournament.buchholzOptions[0] = row.unplayedWith;
        tournament.buchholzOptions[1] = row.forfeitWin;
        tournament.buchholzOptions[2] = row.unplayedWithout;
        computeAll();
        EXPECT_EQ(TieBreakValue(a, 0), row.expected)
            << row.unplayedWith << row.forfeitWin << row.unplayedWithout;
    }
    // B's forfeit loss and his absence in round 5: himself, the real opponent, or nothing.
    int b = playerByName("B");
    const int forB[] = {6 + 5 + 2 + 6 + 5, 6 + 7 + 2 + 6 + 0, 6 + 0 + 2 + 6 + 0};
    for (int16_t option = 0; option <= 2; ++option) {
        tournament.buchholzOptions[0] = 0;
        tournament.buchholzOptions[1] = 0;
        tournament.buchholzOptions[2] = option;
        computeAll();
        EXPECT_EQ(TieBreakValue(b, 0), forB[option]) << "unplayed without points " << option;
    }
}

TEST(SonnebornBerger, DrawAgainstThreePointsIsOneAndAHalf) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=4
players
  A
  B
  C
  D
round 1: 1-2 =, 3-4 1-0
round 2: 2-3 1-0, 1-4 0-1
round 3: 2-4 1-0, 1-3 0-1
round 4: 3-4 1-0, 2 bye, 1 absent
)"));
    // B: draw, win, win and a full-point bye: 3.5 points; A drew with him and lost the rest.
    ASSERT_EQ(tournament.players[playerByName("B")].score, 7);
    useSlots({TieBreakSonnebornBerger});
    tournament.buchholzOptions[2] = 2; // A's absence in round 4 counts nothing
    computeAll();
    // B's bye counts as a draw for his opponents: 7 - 1 = 6; A's other opponents beat him.
    EXPECT_EQ(value("A"), 1 * 6);
    EXPECT_EQ(FormatTieBreak(TieBreakSonnebornBerger, value("A")), " 1.50");
}

TEST(WinsAndDraws, SpecialPointsDoNotApply) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3
players
  A
  B
  C
  D
round 1: 1-2 1-0, 3-4 =
round 2: 1-3 =, 2-4 +-
round 3: 1-4 0-1, 2 bye, 3 half
)"));
    useSlots({TieBreakWinsAndDraws});
    computeAll();
    EXPECT_EQ(value("A"), 3 + 1 + 0);
    EXPECT_EQ(value("B"), 0 + 3 + 3); // forfeit win and full bye are worth 3
    EXPECT_EQ(value("C"), 1 + 1 + 1);
    // The 3-2-1 preset (3, 2, 1, 0, 3, 2 points) changes scores, not this count.
    const int16_t preset[7] = {1, 6, 4, 2, 0, 6, 4};
    std::copy(preset, preset + 7, tournament.specialPoints);
    computeAll();
    EXPECT_EQ(value("A"), 3 + 1 + 0);
    EXPECT_EQ(value("B"), 0 + 3 + 3);
    EXPECT_EQ(value("C"), 1 + 1 + 1);
}

TEST(Progressive, WeightsEarlyRoundsMore) {
    ASSERT_TRUE(buildTournament(medianField));
    useSlots({TieBreakProgressive});
    computeAll();
    // A: 2, 1, 0, 2 half points weighted 4, 3, 2, 1.
    EXPECT_EQ(value("A"), 2 * 4 + 1 * 3 + 0 * 2 + 2 * 1);
}

TEST(DirectEncounter, PlayersWhoNeverMetShowDashes) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=2
players
  A
  B
  C
  D
round 1: 1-3 1-0, 2-4 1-0
round 2: 1-4 =, 2-3 =
)"));
    useSlots({TieBreakDirectEncounter});
    computeAll();
    EXPECT_EQ(value("A"), -1);
    EXPECT_EQ(value("B"), -1);
    EXPECT_EQ(FormatTieBreak(TieBreakDirectEncounter, value("A")), "  ---");
    // C and D, level on a half point each, never met either.
    EXPECT_EQ(value("C"), -1);
}

TEST(OpponentRatingAndManual, AverageAndTypedValue) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3
players
  A 2000 tb=1.5
  B 1801
  C 0
  D 1600
round 1: 1-2 1-0, 3-4 =
round 2: 1-3 =, 2-4 1-0
round 3: 1-4 +-, 2-3 1-0
)"));
    useSlots({TieBreakOpponentRating, TieBreakManual});
    computeAll();
    // B counts, the unrated C does not, the forfeit against D does not (kind 2 for A).
    EXPECT_EQ(value("A", 0), 1801);
    EXPECT_EQ(value("A", 1), 3);
    EXPECT_EQ(value("C", 0), (2000 + 1801 + 1600) / 3);
}

TEST(RandomTieBreak, TheSeedGivesTheSameDrawsAgain) {
    ASSERT_TRUE(buildTournament("players\n A\n B\n C\n"));
    useSlots({TieBreakRandom});
    tournament.randomSeed = 1234;
    computeAll();
    std::vector<int> first;
    for (int p = 0; p < 3; ++p) first.push_back(TieBreakValue(p, 0));
    computeAll();
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(TieBreakValue(p, 0), first[p]);
        EXPECT_GE(first[p], 1);
        EXPECT_LE(first[p], 993);
    }
    // A negative seed is replaced by one taken from the clock, never negative.
    tournament.randomSeed = -1;
    computeAll();
    EXPECT_GE(tournament.randomSeed, 0);
}

// A, B and C end level on 3.5 in a round robin of six; X, Y and Z trail.
constexpr const char* threeWayTie = R"(
tournament rounds=5 system=2
players
  A
  B
  C
  X
  Y
  Z
round 1: 1-6 0-1, 2-5 1-0, 3-4 1-0
round 2: 6-4 =, 5-3 0-1, 1-2 1-0
round 3: 2-6 =, 3-1 =, 4-5 =
round 4: 6-5 =, 1-4 1-0, 2-3 1-0
round 5: 3-6 1-0, 4-2 0-1, 5-1 0-1
)";

TEST(TiedGroup, DirectEncounterEarliestDifferenceAndLowestOpponents) {
    struct Row { int16_t rule; int a, b, c; };
    // Direct encounter: A beat B and drew C, B beat C. Earliest difference: A lost round 1
    // (ranks first), B lost round 2. Lowest opponents: against Z (the lowest opponent where
    // they differ) A scored nothing, B a half, C a full point.
    const Row rows[] = {{TieBreakDirectEncounter, 3, 2, 1}, {TieBreakEarliestDifference, 3, 2, 1},
                        {TieBreakLowestOpponents, 2, 1, 0}};
    ASSERT_TRUE(buildTournament(threeWayTie));
    for (const char* p : {"A", "B", "C"}) ASSERT_EQ(tournament.players[playerByName(p)].score, 7);
    for (const Row& row : rows) {
        useSlots({row.rule});
        computeAll();
        EXPECT_EQ(value("A"), row.a) << row.rule;
        EXPECT_EQ(value("B"), row.b) << row.rule;
        EXPECT_EQ(value("C"), row.c) << row.rule;
        ViewMode = 114;
        SortEntrants();
        EXPECT_EQ(tournament.order[0], playerByName("A")) << row.rule;
        EXPECT_EQ(tournament.order[1], playerByName("B")) << row.rule;
        EXPECT_EQ(tournament.order[2], playerByName("C")) << row.rule;
        // A caller computing the slot entrant by entrant itself gets the same values: each
        // computed entrant counts for the tied ones after it.
        ASSERT_TRUE(PrepareTieBreaks());
        for (int e = 0; e < tournament.playerCount; ++e) ComputeTieBreak(e, 0);
        EXPECT_EQ(value("A"), row.a) << row.rule;
        EXPECT_EQ(value("B"), row.b) << row.rule;
        EXPECT_EQ(value("C"), row.c) << row.rule;
    }
    // Outside the round robins the lowest-opponents rule gives nothing.
    tournament.event.pairingSystem = 0;
    useSlots({TieBreakLowestOpponents});
    computeAll();
    EXPECT_EQ(value("A"), 0);
}

TEST(TiedGroup, ComparesAfterEarlierSlotsAreComplete) {
    // Direct encounter in the second slot, behind a slot in which the three are level: the
    // values must be those of the three-way group, whatever order a sort visits them in.
    ASSERT_TRUE(buildTournament(threeWayTie));
    useSlots({TieBreakManual, TieBreakDirectEncounter});
    ViewMode = 114;
    SortEntrants();
    EXPECT_EQ(value("A", 1), 3);
    EXPECT_EQ(value("B", 1), 2);
    EXPECT_EQ(value("C", 1), 1);
    // A's first-slot value now differs: B and C are level only with each other.
    tournament.players[playerByName("A")].manualTieBreak = 1;
    SortEntrants();
    EXPECT_EQ(value("A", 1), 0);
    EXPECT_EQ(value("B", 1), 2);
    EXPECT_EQ(value("C", 1), 0);
    EXPECT_EQ(tournament.order[0], playerByName("A"));
}

TEST(TieBreakTable, SizedForTeamsWhenThereAreMoreTeamsThanPlayers) {
    ASSERT_TRUE(buildTournament("tournament system=1 team=1\nplayers\n A\n"));
    for (int t = 0; t < 3; ++t) ASSERT_GE(appendTeam("T" + std::to_string(t)), 0);
    teamView = true;
    useSlots({TieBreakManual, TieBreakRandom});
    computeAll();
    EXPECT_GE(tournament.tieBreaks.size(), size_t(3 * TieBreakSlots));
    EXPECT_GE(TieBreakValue(2, 1), 1);
}

TEST(GamePointRules, MatchSystemsOnly) {
    // Four teams entered as entrants of a Swiss of matches on four boards.
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=2 system=1 team=0 boards=4
players
  A
  B
  C
  D
round 1: 1-2 1-0, 3-4 1-0
round 2: 1-3 =, 2-4 1-0
)"));
    Tournament& t = tournament;
    // Encounter scores 3-1, 2.5-1.5, then 2-2, 4-0, in half points.
    const int games[4][2] = {{6, 4}, {2, 8}, {5, 4}, {3, 0}};
    for (int p = 0; p < 4; ++p) {
        t.players[p].gamePoints = 0;
        for (int r = 0; r < 2; ++r) {
            t.encounterGames[static_cast<size_t>(p) * t.roundCapacity + r] = static_cast<int16_t>(games[p][r]);
            t.players[p].gamePoints = static_cast<int16_t>(t.players[p].gamePoints + games[p][r]);
        }
    }
    useSlots({TieBreakGameBuchholz, TieBreakGameMedianBuchholz, TieBreakGameSonnebornBerger, TieBreakGameProgressive});
    struct Row { int16_t system, teamTournament; int buchholz, median, sonnebornBerger, progressive; };
    const Row rows[] = {
        // A met B (10 game points) and C (9): 6 x 10 + 4 x 9; progressive 6 x 2 + 4 x 1.
        {1, 0, 19, 19, 96, 16},
        {0, 0, 0, 0, 0, 0},
        // The player list of a team tournament has no game-point rules.
        {1, 1, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        t.event.pairingSystem = row.system;
        t.event.teamTournament = row.teamTournament;
        computeAll();
        EXPECT_EQ(value("A", 0), row.buchholz) << row.system << row.teamTournament;
        EXPECT_EQ(value("A", 1), row.median) << row.system << row.teamTournament;
        EXPECT_EQ(value("A", 2), row.sonnebornBerger) << row.system << row.teamTournament;
        EXPECT_EQ(value("A", 3), row.progressive) << row.system << row.teamTournament;
    }
}

TEST(GamePointRules, BoardRoundRobinAsTeamsCountsEveryBoard) {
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
)"));
    teamView = true;
    useSlots({TieBreakBuchholz, TieBreakGameBuchholz, TieBreakGameSonnebornBerger, TieBreakDirectEncounter});
    computeAll();
    // X1 beat Y1 (0 points), X2 drew Y2 (1 half point).
    EXPECT_EQ(TieBreakValue(0, 0), 0);
    EXPECT_EQ(TieBreakValue(0, 1), 0 + 1);
    EXPECT_EQ(TieBreakValue(0, 2), 2 * 0 + 1 * 1);
    EXPECT_EQ(TieBreakValue(0, 3), 0);
}
