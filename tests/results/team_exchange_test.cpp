// Exchanging two entrants in the pairing of a round or in the list by number.

#include "results/exchange.h"
#include "platform/texts.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

namespace {

// Players are numbered from 1 in this text but from 0 in the code: P5, who has the full-point bye,
// is index 4. The boards have no results yet, so the bye's two half points are the only score.
const char* const fivePlayers = R"(
players
  P1
  P2
  P3
  P4
  P5
round 1: 1-2, 3-4, 5 bye
)";

// Pick of a player in the shown list: 2 x board + side.
int pickOf(int player) {
    // P3 is white in entry 1, so his pick is 2 x 1 + 0 = 2, and P4's is 3. A bye receiver stands
    // as white with -1 as black. An exchange changes the list, so picks must be looked up again
    // after it.
    for (int e = 0; e < tournament.boardCount; ++e) {
        if (tournament.shownPairings[e].white == player) return 2 * e;
        if (tournament.shownPairings[e].black == player) return 2 * e + 1;
    }
    // Not in the list; an exchange given this pick changes nothing.
    return -1;
}

// Exchanges in round index 0 directly, without the question that ExchangeEntrants asks first.
void exchange(int a, int b) {
    exchangeEntrantsNow(a, b, pickOf(a), pickOf(b), 0);
}

TEST(ExchangeEntrants, PairingOfTheRound) {
    struct Case {
        const char* what;
        int a, b;
        const char* round;
    } cases[] = {
        {"the two players of one board swap colours only", 0, 1, "2-1, 3-4, 5 bye"},
        {"two players of different boards swap opponents", 0, 2, "1-4, 3-2, 5 bye"},
        {"the bye moves to the player who takes the receiver's place", 4, 2, "1-2, 5-4, 3 bye"},
        {"the same, picked the other way round", 2, 4, "1-2, 5-4, 3 bye"},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, since an exchange alters the round the next case has to start
        // from.
        ASSERT_TRUE(buildTournament(fivePlayers));
        exchange(c.a, c.b);
        EXPECT_EQ(describeRound(0), c.round) << c.what;
        // Both lists show the new boards.
        for (int e = 0; e < tournament.boardCount; ++e) {
            // The only paired round is both the shown and the current one, so an exchange has to
            // update the two lists alike.
            EXPECT_EQ(tournament.shownPairings[e].white, tournament.currentPairings[e].white) << c.what;
            EXPECT_EQ(tournament.shownPairings[e].black, tournament.currentPairings[e].black) << c.what;
        }
    }
}

TEST(ExchangeEntrants, FullPointByeFollowsTheExchange) {
    ASSERT_TRUE(buildTournament(fivePlayers));
    exchange(4, 2);
    // The bye's two half points leave P5 and go to P3, while P5 takes P3's place against P4.
    EXPECT_EQ(tournament.players[4].score, 0);
    EXPECT_EQ(tournament.players[2].score, 2);
    EXPECT_EQ(cell(4, 0).result, codeNone);
    EXPECT_EQ(cell(2, 0).result, codeFullBye);
    EXPECT_EQ(cell(3, 0).opponent, 4);
    // Halving a pick drops the side and leaves the entry in the list.
    const PairingEntry& bye = tournament.shownPairings[pickOf(2) / 2];
    EXPECT_EQ(bye.black, -1);
    EXPECT_EQ(bye.boardResult, 11);
}

TEST(ExchangeEntrants, AmericanScoreFollowsTheBye) {
    ASSERT_TRUE(buildTournament("tournament system=4 rounds=5 bonus=0\n" + std::string(fivePlayers)));
    // Read after the build has credited the bye, so that only the change made by the exchange is
    // compared.
    const int receiver = tournament.players[4].systemScore;
    const int taker = tournament.players[2].systemScore;
    exchange(4, 2);
    // Bonus mode 0: ten points a round on top of the fifty of the bye.
    EXPECT_EQ(tournament.players[4].systemScore, receiver - 60);
    EXPECT_EQ(tournament.players[2].systemScore, taker + 60);
}

TEST(ExchangeEntrants, TwoByeReceiversMoveNothing) {
    ASSERT_TRUE(buildTournament(R"(
players
  P1
  P2
  P3
  P4
round 1: 1-2, 3 bye, 4 bye
)"));
    // Each would hand over a bye and receive one, so both must keep their two half points.
    exchange(2, 3);
    EXPECT_EQ(tournament.players[2].score, 2);
    EXPECT_EQ(tournament.players[3].score, 2);
    EXPECT_EQ(describeRound(0), "1-2, 3 bye, 4 bye");
}

TEST(ExchangeEntrants, FloatMarkersOfTheNewPairs) {
    ASSERT_TRUE(buildTournament(R"(
players
  P1
  P2
  P3
  P4
  P5
  P6
round 1: 1-2 1-0, 3-4 1-0, 5-6 1-0
round 2: 1-3, 5-2, 4-6
)"));
    // P3 (2 points, against P1 with 2) and P6 (0 points, against P4 with 0): the scores of
    // both the exchanged and their opponents differ, so both new pairs are marked.
    exchangeEntrantsNow(2, 5, pickOf(2), pickOf(5), 1);
    // The text goes by the white player's number here: 4-3 comes before 5-2, although the round
    // was entered the other way round.
    EXPECT_EQ(describeRound(1), "1-6, 4-3, 5-2");
    // -1 marks the player with more points than his opponent, 1 the one with fewer: P3 (2) now
    // meets P4 (0), and P1 (2) meets P6 (0).
    EXPECT_EQ(tournament.players[2].floatThisRound, -1);
    EXPECT_EQ(tournament.players[3].floatThisRound, 1);
    EXPECT_EQ(tournament.players[5].floatThisRound, 1);
    EXPECT_EQ(tournament.players[0].floatThisRound, -1);
}

TEST(ExchangeEntrants, RoundRobinLotsFollowTheExchange) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=2
players
  P1
  P2
  P3
  P4
round 1: 1-4, 2-3
)"));
    exchange(0, 2);
    // In this system the two players trade their pairing numbers, 1 and 3, along with their places
    // on the boards.
    EXPECT_EQ(tournament.players[0].pairingNumber, 3);
    EXPECT_EQ(tournament.players[2].pairingNumber, 1);
}

TEST(ExchangeEntrants, PicksThatDoNotShowTheEntrantsChangeNothing) {
    ASSERT_TRUE(buildTournament(fivePlayers));
    exchangeEntrantsNow(0, 2, pickOf(2), pickOf(0), 0); // picks the wrong way round
    exchangeEntrantsNow(0, 2, -1, 99, 0);
    // The picks are right this time, so the round index alone must stop the exchange.
    exchangeEntrantsNow(0, 2, pickOf(0), pickOf(2), 1); // a round not paired
    EXPECT_EQ(describeRound(0), "1-2, 3-4, 5 bye");
    EXPECT_EQ(tournament.shownPairings[0].white, 0);
    EXPECT_EQ(tournament.shownPairings[1].white, 2);
}

TEST(ExchangeEntrants, NumbersInTheList) {
    ASSERT_TRUE(buildTournament(fivePlayers));
    // Round -1 means the list by number: the picks are then positions in this order, not 2 x board
    // + side.
    tournament.order = {0, 1, 2, 3, 4};
    exchangeEntrantsNow(1, 3, 1, 3, -1);
    EXPECT_EQ(tournament.order[1], 3);
    EXPECT_EQ(tournament.order[3], 1);
    // The number is the new position plus one: P2 moves to position 3 and gets 4. The round
    // already paired keeps its players.
    EXPECT_EQ(tournament.players[1].pairingNumber, 4);
    EXPECT_EQ(tournament.players[3].pairingNumber, 2);
    EXPECT_EQ(describeRound(0), "1-2, 3-4, 5 bye");
}

class ExchangeQuestion : public HeadlessTest {};

TEST_F(ExchangeQuestion, NoChangesNothingYesExchanges) {
    ASSERT_TRUE(buildTournament(fivePlayers));
    // The answer is set before the call, because the question is asked and answered inside it.
    answerMessage(answerNo, 58);
    EXPECT_FALSE(ExchangeEntrants(0, 2, pickOf(0), pickOf(2), 0));
    EXPECT_EQ(lastMessage().text, loadText(58) + "P1" + loadText(59) + "P3");
    EXPECT_EQ(lastMessage().captionNumber, 70);
    EXPECT_EQ(describeRound(0), "1-2, 3-4, 5 bye");
    answerMessage(answerYes, 58);
    EXPECT_TRUE(ExchangeEntrants(0, 2, pickOf(0), pickOf(2), 0));
    EXPECT_EQ(describeRound(0), "1-4, 3-2, 5 bye");
}

TEST_F(ExchangeQuestion, TeamNumbersInTheTeamList) {
    ASSERT_TRUE(buildTournament(R"(
tournament system=3 boards=1
players
  A
  B
teams
  North 1
  South 2
)"));
    // With the team view on, 0 and 1 mean teams: the question names the teams and their numbers
    // change, while player A keeps number 1.
    teamView = true;
    tournament.order = {0, 1};
    answerMessage(answerYes, 58);
    EXPECT_TRUE(ExchangeEntrants(0, 1, 0, 1, -1));
    EXPECT_EQ(lastMessage().text, loadText(58) + "North" + loadText(59) + "South");
    EXPECT_EQ(tournament.teams[0].pairingNumber, 2);
    EXPECT_EQ(tournament.teams[1].pairingNumber, 1);
    EXPECT_EQ(tournament.players[0].pairingNumber, 1);
    // The flag is global and would otherwise still be on for tests that run later.
    teamView = false;
}

} // namespace
