// Pairing round robins through the pair-round operation: the questions before round 1, the
// schedule of the present entrants, the board round robin, team round robins run to the end.

#include "pairing/checker.h"
#include "pairing/dialogs.h"
#include "pairing/generator.h"
#include "pairing/pairround.h"
#include "pairing/roundrobin.h"
#include "platform/texts.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class RoundRobin : public HeadlessTest {};

// The lots stay and the proposed number of rounds is taken.
void answerRoundOne(int proposedAnswer = answerYes) {
    answerMessage(proposedAnswer, 232);
    expectDialog("SHUFFLEPLAYERS").click(642).press(idOk);
}

const char* const fourPlayers = R"(
tournament system=2 rounds=9
players
  P1
  P2
  P3
  P4
)";

TEST_F(RoundRobin, FourPlayersFollowTheBergerTableAndTheProposedLength) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    answerRoundOne();
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(messageLog().front().text, loadText(232) + "4" + loadText(233) + "3 ?");
    EXPECT_EQ(tournament.roundCount, 3);
    EXPECT_EQ(tournament.event.plannedRounds, 3);
    EXPECT_EQ(describeRound(0), "1-4, 2-3");
    // Later rounds need no results in a round robin.
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(describeRound(1), "1-2, 4-3");
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(describeRound(2), "2-4, 3-1");
    EXPECT_EQ(pairRound(80), PairRoundStatus::refused);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(checkPairing(r).empty()) << r;
}

TEST_F(RoundRobin, DeclinedLengthKeepsThePlannedRoundsAndADoubleCycleReversesColours) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    tournament.event.plannedRounds = 6;
    tournament.maxMeetings = 2;
    answerRoundOne(answerNo);
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(tournament.roundCount, 6);
    for (int r = 1; r < 6; ++r)
        ASSERT_EQ(pairRound(80), PairRoundStatus::paired) << r;
    EXPECT_EQ(describeRound(3), "3-2, 4-1");
    EXPECT_EQ(describeRound(4), "2-1, 3-4");
    EXPECT_EQ(describeRound(5), "1-3, 4-2");
}

TEST_F(RoundRobin, AnAbsentEntrantShrinksTheFieldForThatRound) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=2 rounds=5
players
  P1
  P2
  P3
  P4
  P5
)"));
    tournament.players[4].absent = 1;
    answerRoundOne(answerNo);
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(describeRound(0), "1-4, 2-3, 5 absent");
    tournament.players[4].absent = 0;
    // Round 2 of five entrants: the bye goes to position 3 (the fourth lot).
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(describeRound(1), "1-2, 5-3, 4 bye");
}

TEST_F(RoundRobin, CancelledLotsCancelThePairing) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    answerMessage(answerNo, 232);
    expectDialog("SHUFFLEPLAYERS").press(idCancel);
    EXPECT_EQ(pairRound(80), PairRoundStatus::cancelled);
    EXPECT_EQ(tournament.roundsPaired, 0);

    // Lots by hand: the dialog ends the command and asks the window for the list of lots.
    answerMessage(answerNo, 232);
    expectDialog("SHUFFLEPLAYERS").click(641).press(idOk);
    EXPECT_EQ(pairRound(80), PairRoundStatus::cancelled);
}

TEST_F(RoundRobin, DrawnLotsDecideThePositions) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    answerMessage(answerYes, 232);
    expectDialog("SHUFFLEPLAYERS").click(640).press(idOk);
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    std::vector<int> byLot(4, -1);
    for (int p = 0; p < 4; ++p)
        byLot[tournament.players[p].pairingNumber - 1] = p;
    EXPECT_EQ(cell(byLot[0], 0).opponent, byLot[3]);
    EXPECT_EQ(cell(byLot[0], 0).colour, 1);
    EXPECT_EQ(cell(byLot[1], 0).opponent, byLot[2]);
}

TEST_F(RoundRobin, BoardRoundRobinWithTwoBoards) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=9 boards=2 rounds=3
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
)"));
    expectDialog("SHUFFLEPLAYERS").click(642).press(idOk);
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    // Board 1 follows schedule round 0 (A-D, B-C), board 2 schedule round 1 (D-C, A-B).
    EXPECT_EQ(describeRound(0), "1-7, 2-4, 3-5, 8-6");
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(tournament.players[p].absent, 0) << p;
    playGeneratedResults(1, 0);
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    // Event round 2: schedule rounds 2 and 3; round 3 is in the second cycle of four lots.
    EXPECT_EQ(describeRound(1), "3-7, 5-1, 6-4, 8-2");
}

TEST_F(RoundRobin, BoardRoundRobinWithAnOddNumberOfTeams) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=9 boards=2 rounds=3
players
  A1
  A2
  B1
  B2
  C1
  C2
teams
  A 1 2
  B 3 4
  C 5 6
)"));
    expectDialog("SHUFFLEPLAYERS").click(642).press(idOk);
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    // Schedule round 0 gives A's board 1 the bye, round 1 gives C's board 2 the bye: the two
    // play each other (the held player White) instead of taking byes.
    EXPECT_EQ(describeRound(0), "1-6, 2-4, 3-5");
}

TEST_F(RoundRobin, LineUpFollowsANewNumberOfRoundsBeforeTheFirstPairing) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=3 boards=2 rounds=3
players
  A1
  A2
  B1
  B2
teams
  A 1 2
  B 4 3
)"));
    // The event settings planned more rounds than are in force: the line-up is laid out anew
    // when the pairing takes the planned number.
    tournament.event.plannedRounds = 5;
    answerMessage(answerNo, 232);
    expectDialog("SHUFFLEPLAYERS").click(642).press(idOk);
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(tournament.roundCount, 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(lineUpPlayer(1, 0, r), 3) << r;
        EXPECT_EQ(lineUpPlayer(1, 1, r), 2) << r;
    }
    EXPECT_EQ(describeRound(0), "1-4, 3-2");
    // Whoever sits on a board plays, so he is not absent.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(tournament.players[p].absent, 0) << p;
}

TEST_F(RoundRobin, OptionsDialog) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    settingsChanged = false;
    tournament.maxMeetings = 2;
    expectDialog("PAIRROUNDROBIN")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 517), "2");
            EXPECT_EQ(isItemChecked(d, 510), 0);
        })
        .type(517, "0")
        .check(510)
        .press(idOk);
    EXPECT_EQ(openPairingOptions(), 1);
    EXPECT_EQ(tournament.maxMeetings, 1); // at least one cycle
    EXPECT_EQ(tournament.clubAvoidance, 1);
    EXPECT_TRUE(settingsChanged);

    settingsChanged = false;
    expectDialog("PAIRROUNDROBIN").type(517, "3").press(idCancel);
    EXPECT_EQ(openPairingOptions(), 0);
    EXPECT_EQ(tournament.maxMeetings, 1);
    EXPECT_FALSE(settingsChanged);
}

TEST_F(RoundRobin, LineUpFollowsTheRoundsLoweredToTheMatrixLimit) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=1 boards=2 rounds=3 expected=900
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
  B 4 3
  C 5 6
  D 8 7
round 1: 1-4 1-0, 3-2 1-0, 5-8 =, 7-6 =
)"));
    // 30 rounds do not fit a matrix for 950 players: the rounds are lowered to 17, and the
    // line-up is laid out for 17 rounds, not left at the stride of 30.
    tournament.event.plannedRounds = 30;
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(tournament.roundCount, 16381 / tournament.playerCapacity);
    for (int r = 0; r < tournament.roundCount; ++r) {
        EXPECT_EQ(lineUpPlayer(1, 0, r), 3) << r;
        EXPECT_EQ(lineUpPlayer(1, 1, r), 2) << r;
        EXPECT_EQ(lineUpPlayer(3, 1, r), 6) << r;
    }
    EXPECT_TRUE(checkPairing(1).empty());
}

// Generator hook: every rule the round breaks fails the test; `checked` (an int) counts rounds.
void failOnViolations(int r, const GeneratedRound&, void* checked) {
    for (const PairingViolation& v : checkPairing(r))
        ADD_FAILURE() << "round " << r + 1 << ": " << describeViolation(v);
    ++*static_cast<int*>(checked);
}

// A checker-clean run of a generated event through the pair-round operation.
void expectCleanRun(const GeneratorOptions& options, int rounds) {
    resetTournament();
    setUnscriptedPolicy(UnscriptedPolicy::confirm);
    int checked = 0;
    const std::vector<GeneratedRound> played = generateTournament(options, failOnViolations, &checked);
    setUnscriptedPolicy(UnscriptedPolicy::fail);
    EXPECT_EQ(checked, rounds);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().status, PairRoundStatus::paired);
    EXPECT_EQ(tournament.roundsPaired, rounds);
}

TEST_F(RoundRobin, DoubleRoundRobinsOfEverySizeRunCleanToTheEnd) {
    for (int n = 3; n <= 14; ++n) {
        resetTournament();
        tournament.maxMeetings = 2;
        GeneratorOptions o;
        o.seed = static_cast<uint64_t>(n);
        o.entrants = n;
        o.rounds = 2 * roundRobinCycleLength(n);
        o.pairingSystem = 2;
        // The second cycle of an odd field gives everyone his second bye: no fault.
        int checked = 0;
        generateTournament(o, failOnViolations, &checked);
        EXPECT_EQ(checked, o.rounds) << n << " players";
        // Every player meets every other twice, once with each colour.
        for (int p = 0; p < n; ++p) {
            int white = 0;
            for (int r = 0; r < o.rounds; ++r)
                white += cell(p, r).colour == 1;
            EXPECT_LE(std::abs(2 * white - (o.rounds - (n % 2 ? 2 : 0))), 2)
                << n << " players, player " << p + 1;
        }
    }
}

TEST_F(RoundRobin, OnlyASecondByeWithinOneCycleIsAFault) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=2 rounds=6
players
  P1
  P2
  P3
)"));
    tournament.maxMeetings = 2;
    answerRoundOne();
    for (int r = 0; r < 6; ++r)
        ASSERT_EQ(pairRound(80), PairRoundStatus::paired) << r;
    for (int r = 0; r < 6; ++r)
        EXPECT_TRUE(checkPairing(r).empty()) << r;
    // The bye of round 1 given again in round 2, inside the first cycle.
    for (int p = 0; p < 3; ++p)
        cell(p, 1) = cell(p, 0);
    const std::vector<PairingViolation> faults = checkPairing(1);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].fault, PairingFault::secondBye);
}

TEST_F(RoundRobin, TeamRoundRobinOfTenTeamsRunsToTheEnd) {
    GeneratorOptions o;
    o.seed = 7;
    o.entrants = 10;
    o.rounds = 9;
    o.pairingSystem = 3;
    o.teamTournament = true;
    o.boardsPerTeam = 4;
    expectCleanRun(o, 9);
    // Every team met every other exactly once, and board and match points add up.
    int board = 0, match = 0;
    for (int t = 0; t < tournament.teamCount; ++t) {
        board += tournament.teams[t].boardPoints;
        match += tournament.teams[t].matchPoints;
    }
    EXPECT_EQ(board, 10 / 2 * 9 * 4 * 2);
    EXPECT_EQ(match, 10 / 2 * 9 * 2);
}

TEST_F(RoundRobin, DoubleTeamRoundRobinOfAnOddFieldRunsClean) {
    GeneratorOptions o;
    o.seed = 5;
    o.entrants = 5;
    o.rounds = 10;
    o.pairingSystem = 3;
    o.teamTournament = true;
    o.boardsPerTeam = 2;
    resetTournament();
    tournament.maxMeetings = 2;
    int checked = 0;
    generateTournament(o, failOnViolations, &checked);
    EXPECT_EQ(checked, 10);
}

TEST_F(RoundRobin, TeamSwissRunsToTheEnd) {
    for (int teams : {12, 11}) {
        GeneratorOptions o;
        o.seed = 11;
        o.entrants = teams;
        o.rounds = 7;
        o.pairingSystem = 1;
        o.teamTournament = true;
        o.boardsPerTeam = 4;
        o.absencePercent = 5;
        expectCleanRun(o, 7);
    }
}

TEST_F(RoundRobin, BoardRoundRobinRunsToTheEnd) {
    for (int teams : {6, 5}) {
        GeneratorOptions o;
        o.seed = 3;
        o.entrants = teams;
        o.rounds = 2;
        o.pairingSystem = 9;
        o.boardsPerTeam = 4;
        expectCleanRun(o, 2);
    }
}

} // namespace
