// Swapping the colours of a board: the list, both cells and the board's result follow, and an
// American term moves with the board so that a later correction undoes it exactly.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include "results/exchange.h"
#include "results/scoring.h"
#include "tournament/tournament.h"

namespace {

class SwapColours : public HeadlessTest {};

TEST_F(SwapColours, ThePlayersChangeSidesAndKeepTheirResults) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=5
        players
          A
          B
          C
          D
          E
        round 1: 1-2 1-0, 3-4, 5 bye)"));
    const int a = 0, b = 1;
    ASSERT_EQ(tournament.shownPairings[0].white, a);
    ASSERT_TRUE(swapColours(0));
    const PairingEntry& e = tournament.shownPairings[0];
    EXPECT_EQ(e.white, b);
    EXPECT_EQ(e.black, a);
    EXPECT_EQ(e.boardResult, resultBlackWins) << "A still won";
    EXPECT_EQ(cell(b, 0).colour, 1);
    EXPECT_EQ(cell(a, 0).colour, -1);
    EXPECT_EQ(tournament.players[a].score, 2);
    EXPECT_EQ(tournament.currentPairings[0].white, b) << "the current round's list follows";

    // Nothing to swap on a bye line or beyond the list.
    const int byeLine = tournament.boardCount - 1;
    ASSERT_LT(tournament.shownPairings[byeLine].black, 0);
    EXPECT_FALSE(swapColours(byeLine));
    EXPECT_FALSE(swapColours(tournament.boardCount));
    EXPECT_FALSE(swapColours(-1));
}

TEST_F(SwapColours, AnAmericanTermMovesWithTheBoard) {
    const char* const event = R"(
        tournament system=4 rounds=5
        players
          A 1800
          B 1500
        round 1: 1-2)";
    ASSERT_TRUE(buildTournament(event));
    // A difference whose term the correction could not find again from the scores alone: the
    // scores after a term of -40 fit one of -39 as well.
    tournament.players[0].systemScore = 1000;
    tournament.players[1].systemScore = 604;
    const int16_t before[2] = {tournament.players[0].systemScore, tournament.players[1].systemScore};
    ASSERT_TRUE(EnterResult(0, 0, resultWhiteWins));
    ASSERT_TRUE(swapColours(0));
    // Corrected from the other side: the draw the new white gets undoes exactly the old term.
    ASSERT_TRUE(EnterResult(0, 0, resultNone));
    EXPECT_EQ(tournament.players[0].systemScore, before[0]);
    EXPECT_EQ(tournament.players[1].systemScore, before[1]);
}

} // namespace
