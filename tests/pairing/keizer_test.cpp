#include "pairing/keizer.h"

#include "pairing/pairround.h"
#include "pairing/rules.h"
#include "pairing/swiss.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Keizer : public HeadlessTest {};

std::string players(int n) {
    std::string s = "players\n";
    for (int i = 1; i <= n; i++) s += "  P" + std::to_string(i) + " " + std::to_string(2400 - 10 * i) + "\n";
    return s;
}

int value(int number) { return tournament.players[number - 1].keizerValue; }
int score(int number) { return tournament.players[number - 1].systemScore; }

TEST_F(Keizer, ValuesFollowThePlaceInTheSection) {
    for (int n : {10, 11}) {
        ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(n)));
        recomputeKeizer();
        int top = n == 10 ? 30 : 34;
        for (int i = 1; i <= n; i++) {
            EXPECT_EQ(value(i), top - 2 * (i - 1)) << n << " players, number " << i;
            EXPECT_EQ(score(i), value(i));
        }
    }
}

TEST_F(Keizer, ScoresAddTheValuesEarned) {
    // 10 players: 2 beats 1 and draws with 3 in the next round.
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(10) +
                                "round 1: 2-1 1-0, 3-4 1-0, 5-6 1-0, 7-8 1-0, 9-10 1-0\n"));
    recomputeKeizer();
    // The winners lead with their own value plus the loser's; each loser keeps his own value.
    for (int w : {2, 3, 5, 7, 9}) EXPECT_EQ(score(w), value(w) + value(w + (w == 2 ? -1 : 1))) << w;
    EXPECT_EQ(score(1), value(1));
    EXPECT_EQ(value(2), 30); // the beaten leader was worth the most: his conqueror is now top

    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(10) +
                                "round 1: 1-2 =, 3-4 =, 5-6 =, 7-8 =, 9-10 =\n"));
    recomputeKeizer();
    EXPECT_EQ(score(1), value(1) + value(2) / 2);
    EXPECT_EQ(score(2), value(2) + value(1) / 2);
}

TEST_F(Keizer, ByesAndAbsencesEarnAShareOfTheOwnValue) {
    // Player 4 is absent three times: a third of his value for each counted absence only.
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(4) +
                                "round 1: 1-2 1-0, 3 bye, 4 absent\n"
                                "round 2: 1-3 1-0, 2 bye, 4 absent\n"
                                "round 3: 1-2 1-0, 3 half, 4 absent\n"));
    tournament.keizerCountedAbsences = 2;
    recomputeKeizer();
    EXPECT_EQ(score(4), value(4) + 2 * (value(4) / 3));
    tournament.keizerCountedAbsences = 3;
    recomputeKeizer();
    EXPECT_EQ(score(4), value(4) + 3 * (value(4) / 3));
    // Full and half byes both earn two thirds.
    EXPECT_EQ(score(3), value(3) + 2 * (value(3) * 2 / 3));
}

// The pairing of a round as "W-B, W-B, N bye" by pairing numbers, white first, in list order.
std::string pairingOf(int roundIndex) { return describeRound(roundIndex); }

TEST_F(Keizer, FirstRoundPairsNeighboursWithAlternatingColours) {
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(6)));
    expectDialog("COLORSELDLG").click(420).press(idOk);
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(tournament.roundsPaired, 1);
    // Board indices count from the bottom pair, so the top pair sits on an even board here.
    EXPECT_EQ(pairingOf(0), "1-2, 4-3, 5-6");
    EXPECT_FALSE(neededFallback(lastPairingFallbacks));
}

TEST_F(Keizer, NoRematchesAndTheByeToTheLowestEligible) {
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(7) +
                                "round 1: 1-2 1-0, 3-4 1-0, 5-6 1-0, 7 bye\n"));
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    std::string round2 = pairingOf(1);
    // 7 already had the bye: the lowest other player gets it, and nobody meets again.
    EXPECT_EQ(round2.find("7 bye"), std::string::npos) << round2;
    EXPECT_NE(round2.find(" bye"), std::string::npos) << round2;
    for (const char* rematch : {"1-2", "2-1", "3-4", "4-3", "5-6", "6-5"})
        EXPECT_EQ(round2.find(rematch), std::string::npos) << round2;
}

TEST_F(Keizer, ByeCreditsTwoThirdsOfTheRealValue) {
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(5)));
    presetFirstBoardColour = 0;
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    presetFirstBoardColour = -1;
    // Five players: values 16, 14, 12, 10, 8; the bottom player gets the bye and two thirds of 8,
    // not of a list position.
    EXPECT_EQ(pairingOf(0), "1-2, 4-3, 5 bye");
    EXPECT_EQ(value(5), 8);
    EXPECT_EQ(score(5), 8 + 8 * 2 / 3);
}

TEST_F(Keizer, NobodyMayReceiveTheByeGivesWarning27AndListOrder) {
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(3) +
                                "round 1: 1-2 1-0, 3 bye\nround 2: 1-3 1-0, 2 bye\nround 3: 2-3 1-0, 1 bye\n"));
    tournament.maxMeetings = 2;
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(lastPairingFallbacks.listOrder, 1);
    EXPECT_EQ(lastMessage().textNumber, 27);
    EXPECT_EQ(lastMessage().captionNumber, 26);
    // First with second, the one left over gets the bye.
    std::string round4 = pairingOf(3);
    EXPECT_NE(round4.find(" bye"), std::string::npos) << round4;
}

TEST_F(Keizer, RematchesOnlyWithinTheAllowanceOfTheSearch) {
    // Four players who have all met: a fourth round needs two rematches.
    ASSERT_TRUE(buildTournament("tournament rounds=6 system=6\n" + players(4) +
                                "round 1: 1-2 1-0, 3-4 1-0\nround 2: 1-3 1-0, 2-4 1-0\nround 3: 1-4 1-0, 2-3 1-0\n"));
    tournament.maxMeetings = 2;
    tournament.alternateColoursOnRematch = 0;
    // Outside the search a rematch within maxMeetings is simply allowed.
    beginPairingRun();
    EXPECT_TRUE(mayMeet(0, 1));
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(lastPairingFallbacks.listOrder, 0);
    EXPECT_FALSE(pairingRun.keizerSearch);
    EXPECT_EQ(pairingRun.rematchAllowance, 0);
    std::string round4 = pairingOf(3);
    EXPECT_EQ(round4.find("bye"), std::string::npos) << round4;
    EXPECT_EQ(round4.size(), 8u) << round4; // two boards, "a-b, c-d"
}

TEST_F(Keizer, FromBothEndsPairsTheBottomToo) {
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(9) +
                                "round 1: 1-2 1-0, 3-4 1-0, 5-6 1-0, 7-8 1-0, 9 bye\n"));
    tournament.keizerFromBothEnds = 1;
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_FALSE(neededFallback(lastPairingFallbacks));
    std::string round2 = pairingOf(1);
    EXPECT_EQ(round2.find("9 bye"), std::string::npos) << round2;
    for (const char* rematch : {"1-2", "2-1", "3-4", "4-3", "5-6", "6-5", "7-8", "8-7"})
        EXPECT_EQ(round2.find(rematch), std::string::npos) << round2;
}

// The search's pump with one timer period passing before every look at the queue: each look
// finds one tick of timer 160. It notes whether the window's input was held back meanwhile.
bool inputHeldThroughout = true;
void pumpAfterAPeriod() {
    inputHeldThroughout = inputHeldThroughout && inputHeldBack();
    advanceClock(pairingTimerPeriod);
    servePairingMessages();
}

// 400 players after a first round of 1-2, 3-4, ...: a section that takes many search steps.
bool buildLargeSection() {
    std::string round = "round 1:";
    for (int i = 1; i < 400; i += 2) round += (i > 1 ? ", " : " ") + std::to_string(i) + "-" + std::to_string(i + 1) + " 1-0";
    return buildTournament("tournament rounds=5 system=6\n" + players(400) + round + "\n");
}

TEST_F(Keizer, BothSearchesAreBoundedByTheTimer) {
    // A period passes between every two looks at the queue: the ticks spend the first search's
    // three and then the second search's fresh one; Escape, waiting in the queue, stops both.
    // The round then ends in list order with the budget spent; the tick that spent it killed
    // timer 160, which Escape leaves running for the window's next tick.
    struct Case {
        const char* what;
        void (*pump)();
        bool escape;
    } cases[] = {{"timer", pumpAfterAPeriod, false}, {"escape", servePairingMessages, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(buildLargeSection());
        setClock(2026, 12, 22, 14, 0, 0);
        if (c.escape) {
            queueMessage(WindowEvent::command, 41);
            queueMessage(WindowEvent::keyDown, keyEscape);
        }
        pairingMessagePump = c.pump;
        PairRoundStatus status = pairRound(80);
        pairingMessagePump = servePairingMessages;
        ASSERT_EQ(status, PairRoundStatus::paired) << c.what;
        EXPECT_EQ(lastPairingFallbacks.listOrder, 1) << c.what;
        EXPECT_EQ(lastMessage().textNumber, 27) << c.what;
        EXPECT_EQ(timerRunning(keizerPairingTimer), c.escape) << c.what;
        EXPECT_LE(pairingRun.budget, 0) << c.what;
        EXPECT_FALSE(inputHeldBack()) << c.what;
        if (c.escape) {
            // Other input waited in the queue for the message loop.
            WindowMessage waiting;
            ASSERT_TRUE(takeQueuedMessage(waiting));
            EXPECT_EQ(waiting.event, WindowEvent::command);
            EXPECT_EQ(waiting.code, 41);
        } else {
            EXPECT_TRUE(inputHeldThroughout);
        }
        releaseClock();
    }
    // With time to spare the same round needs no fallback.
    ASSERT_TRUE(buildLargeSection());
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_FALSE(neededFallback(lastPairingFallbacks));
    EXPECT_EQ(lastPairingFallbacks.secondSearch, 0);
}

} // namespace
