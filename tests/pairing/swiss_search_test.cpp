// The Swiss search on small tournaments, one situation per case: round 1, the forced bye, floats,
// the bye nobody may receive, sections, the last-round exception, the group-pairing methods, the
// time budget, teams, matches and the American system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pairing/checker.h"
#include "results/scoring.h"
#include "pairing/rules.h"
#include "pairing/swiss.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

namespace {

std::vector<std::pair<int, int>> warnings;
void recordWarning(int text, int number) { warnings.push_back({text, number}); }

class SwissSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        warnings.clear();
        pairingWarning = recordWarning;
        firstBoardColour = 0;
    }
    void TearDown() override {
        pairingWarning = nullptr;
        pairingMessagePump = servePairingMessages;
        firstBoardColour = 0;
        resetMessageQueue();
        releaseClock();
    }
};

// Pairs the next round as command 80 does around the search; returns the round as the fixture
// writes it (boards by white's number, then the one-player lines).
std::string pairNext() {
    if (tournament.roundCapacity == 0) createRoundTables();
    ViewMode = 80;
    pairSwissRound();
    ++tournament.roundsPaired;
    return describeRound(tournament.roundsPaired - 1);
}

// The boards of the last paired round as unordered pairs of numbers, "1-3 2-5 ...".
std::string pairsOfLastRound() {
    int r = tournament.roundsPaired - 1;
    std::vector<std::string> pairs;
    for (int p = 0; p < tournament.playerCount; ++p) {
        int o = cell(p, r).opponent;
        if (o > p) pairs.push_back(std::to_string(p + 1) + "-" + std::to_string(o + 1));
    }
    std::sort(pairs.begin(), pairs.end());
    std::string out;
    for (const std::string& s : pairs) out += (out.empty() ? "" : " ") + s;
    return out;
}

std::string players(int n) {
    std::string text = "players\n";
    for (int i = 0; i < n; ++i) text += " P" + std::to_string(i + 1) + " " + std::to_string(2400 - 10 * i) + "\n";
    return text;
}

TEST_F(SwissSearch, RoundOneHalvesWithColoursAlternatingFromTheFirstBoard) {
    struct Case {
        int firstColour;
        const char* round;
    } cases[] = {{0, "1-4, 3-6, 5-2"}, {1, "2-5, 4-1, 6-3"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(6)));
        firstBoardColour = c.firstColour;
        EXPECT_EQ(pairNext(), c.round);
        EXPECT_TRUE(warnings.empty());
    }
}

// Player 2 alone has no point: he gets the bye before the search. The two leaders have met
// nobody they could play but each other... and 3 and 4 drew already, so both leaders float
// down into a group of four, which pairs them as ordinary members.
TEST_F(SwissSearch, ForcedByeThenAWholeGroupFloatsDown) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(5) + "round 1: 1-2 1-0, 3-4 =, 5 bye\n"));
    EXPECT_EQ(pairNext(), "4-1, 5-3, 2 bye");
    EXPECT_EQ(tournament.players[0].floatThisRound, -1);
    EXPECT_EQ(tournament.players[4].floatThisRound, -1);
    EXPECT_EQ(tournament.players[3].floatThisRound, 1);
    EXPECT_EQ(tournament.players[1].floatThisRound, -1); // the bye
    EXPECT_TRUE(checkPairing(1).empty());
    EXPECT_TRUE(warnings.empty());
}

// Everybody had a bye: no pairing within the rules exists, so the section gets the pairing that
// breaks the fewest rules (a second bye, one rematch, and not 1-2, whose colours would repeat)
// and warning 27.
TEST_F(SwissSearch, ByeNobodyMayReceiveFallsBackToTheLeastBrokenPairing) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(3) +
                                "round 1: 1-2 1-0, 3 bye\n"
                                "round 2: 3-1 0-1, 2 bye\n"
                                "round 3: 2-3 1-0, 1 bye\n"));
    EXPECT_EQ(pairNext(), "1-3, 2 bye");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].first, 27);
    EXPECT_EQ(swissOutcome.listOrder, 1);
}

TEST_F(SwissSearch, SectionsArePairedApartEachWithItsOwnBye) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\nplayers\n A section=1\n B section=2\n C section=1\n"
                                " D section=2\n E section=1\n F section=2\n"));
    tournament.pairBySection = 1;
    pairNext();
    EXPECT_EQ(pairsOfLastRound(), "1-3 2-4");
    EXPECT_EQ(cell(4, 0).result, codeFullBye);
    EXPECT_EQ(cell(5, 0).result, codeFullBye);
    EXPECT_TRUE(checkPairing(0).empty());
}

// 1 and 3 both had white twice and lead alone. In the last round they meet (the exception for a
// group above 50 %) before anyone floats; in an earlier round both float down instead.
TEST_F(SwissSearch, LastRoundExceptionForTwoAbsolutePreferencesAboveHalf) {
    const char* history = "round 1: 1-2 1-0, 3-4 1-0, 5-6 =\n"
                          "round 2: 1-5 1-0, 3-6 1-0, 4-2 =\n";
    ASSERT_TRUE(buildTournament(std::string("tournament rounds=3\n") + players(6) + history));
    pairNext();
    EXPECT_EQ(cell(0, 2).opponent, 2);
    EXPECT_TRUE(warnings.empty());

    ASSERT_TRUE(buildTournament(std::string("tournament rounds=5\n") + players(6) + history));
    pairNext();
    EXPECT_EQ(pairsOfLastRound(), "1-6 2-3 4-5");
    EXPECT_TRUE(checkPairing(2).empty());
}

// Six players on equal points, 1 has met 4, 5 and 6 already (colours ignored). The standard
// halves need an exchange; near pairing and the method that lets the upper half pair among
// itself find another pairing.
TEST_F(SwissSearch, MethodsPairTheSameGroupTheirOwnWay) {
    struct Case {
        int method;
        const char* pairs;
    } cases[] = {{0, "1-3 2-5 4-6"}, {2, "1-3 2-4 5-6"}, {3, "1-3 2-4 5-6"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament("tournament rounds=6\n" + players(6) +
                                    "round 1: 1-4 =, 2-6 =, 3-5 =\n"
                                    "round 2: 5-1 =, 3-4 =, 6-2 =\n"
                                    "round 3: 1-6 =, 2-3 =, 4-5 =\n"));
        tournament.ignoreColours = 1;
        tournament.swissMethod = static_cast<int16_t>(c.method);
        pairNext();
        EXPECT_EQ(pairsOfLastRound(), c.pairs) << "method " << c.method;
        EXPECT_TRUE(checkPairing(3).empty());
    }
}

TEST_F(SwissSearch, NearPairingTakesOpponentsAFifthOfTheGroupAway) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(8)));
    tournament.swissMethod = 2;
    EXPECT_EQ(pairNext(), "1-3, 4-7, 5-2, 8-6");
}

// The search's pump, with the platform clock moved on by `pumpAdvance` ms before each of the
// first `advancingPumps` looks at the queue, as if the search took that long between them.
int pumpCalls = 0;
int advancingPumps = 0;
int pumpAdvance = 0;
int ticksTaken = 0;
int budgetBeforeTick = 0;
void pumpWithTimePassing() {
    ++pumpCalls;
    if (pumpCalls <= advancingPumps) advanceClock(pumpAdvance);
    int before = pairingRun.budget;
    bool running = timerRunning(swissPairingTimer);
    servePairingMessages();
    if (running && !timerRunning(swissPairingTimer)) {
        ++ticksTaken;
        budgetBeforeTick = before;
    }
}

void usePumpWithTimePassing(int pumps, int advance) {
    setClock(2026, 12, 22, 14, 0, 0);
    pumpCalls = 0;
    ticksTaken = 0;
    budgetBeforeTick = 0;
    advancingPumps = pumps;
    pumpAdvance = advance;
    pairingMessagePump = pumpWithTimePassing;
}

// 200 players after a first round of wins and draws: the search takes long enough to be cut.
std::string longSearch() {
    std::string text = "tournament rounds=7\n" + players(200) + "round 1:";
    for (int i = 1; i <= 100; ++i) text += " " + std::to_string(i) + "-" + std::to_string(i + 100) + (i % 3 ? " 1-0," : " =,");
    text.pop_back();
    return text + "\n";
}

// One timer period passes during the search: timer 161's tick, taken from the queue by the
// search, spends the budget and kills the timer; the rest of the section is paired sequentially
// from a position that works (the timer started again) and warning 224 names it.
TEST_F(SwissSearch, ASpentBudgetCompletesTheSectionSequentially) {
    ASSERT_TRUE(buildTournament(longSearch()));
    usePumpWithTimePassing(1, pairingTimerPeriod);
    pairNext();
    ASSERT_EQ(swissOutcome.timedOut, 1) << swissOutcome.steps << " steps, " << pumpCalls << " pumps, " << warnings.size() << " warnings";
    EXPECT_EQ(ticksTaken, 1);
    EXPECT_EQ(budgetBeforeTick, 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].first, 224);
    EXPECT_GT(warnings[0].second, 0);
    EXPECT_EQ(warnings[0].second % 2, 0);
    EXPECT_TRUE(checkPairing(1).empty());
    // The timer keeps running after the command, with the budget spent.
    EXPECT_TRUE(timerRunning(swissPairingTimer));
    EXPECT_LE(pairingRun.budget, 0);
}

bool nothingWanted(const WindowMessage&) { return false; }

// A tick of the timer that the command before left running, queued when the next command
// starts, belongs to the spent budget: it must not cut the new search.
TEST_F(SwissSearch, ATickLeftFromTheCommandBeforeSpendsNothing) {
    ASSERT_TRUE(buildTournament(longSearch()));
    setClock(2026, 12, 22, 14, 0, 0);
    resetMessageQueue();
    setTimer(swissPairingTimer, pairingTimerPeriod);
    advanceClock(pairingTimerPeriod);
    WindowMessage m;
    ASSERT_FALSE(takeWaitingMessage(nothingWanted, m)); // the tick is queued now
    pairNext();
    EXPECT_EQ(swissOutcome.timedOut, 0);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(timerRunning(swissPairingTimer));
}

// Escape stops the search (it is served from the queue); a command that waits in the queue is
// not run in the middle of the search but stays there for the message loop.
TEST_F(SwissSearch, EscapeStopsTheSearchAndOtherInputWaits) {
    std::string text = "tournament rounds=7\n" + players(200) + "round 1:";
    for (int i = 1; i <= 100; ++i) text += " " + std::to_string(i) + "-" + std::to_string(i + 100) + " 1-0,";
    text.pop_back();
    ASSERT_TRUE(buildTournament(text + "\n"));
    resetMessageQueue();
    queueMessage(WindowEvent::command, 41);
    queueMessage(WindowEvent::keyDown, keyEscape);
    setClock(2026, 12, 22, 14, 0, 0);
    pairNext();
    EXPECT_EQ(swissOutcome.timedOut, 1);
    EXPECT_TRUE(checkPairing(1).empty());
    WindowMessage waiting;
    ASSERT_TRUE(takeQueuedMessage(waiting));
    EXPECT_EQ(waiting.event, WindowEvent::command);
    EXPECT_EQ(waiting.code, 41);
    EXPECT_FALSE(takeQueuedMessage(waiting));
    EXPECT_FALSE(inputHeldBack());
}

// Teams of two boards: the top half meets the bottom half, colours alternate board by board.
TEST_F(SwissSearch, TeamsArePairedAsEntrantsAndTheirBoardsFollow) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=5 boards=2 system=1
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
    EXPECT_EQ(pairNext(), "1-5, 4-8, 6-2, 7-3");
    EXPECT_TRUE(checkPairing(0).empty());
}

TEST_F(SwissSearch, MatchesAndTheAmericanSystemGiveTheirOwnBye) {
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=1 team=0 boards=4\n" + players(3)));
    pairNext();
    EXPECT_EQ(cell(2, 0).result, codeHalfBye);
    EXPECT_EQ(tournament.players[2].gamePoints, 4);

    ASSERT_TRUE(buildTournament("tournament rounds=7 system=4 bonus=3\n" + players(3)));
    for (int p = 0; p < 3; ++p) tournament.players[p].systemScore = 1000;
    pairNext();
    EXPECT_EQ(cell(2, 0).result, codeFullBye);
    EXPECT_EQ(tournament.players[2].systemScore, 1000 + 50 + 20);
    EXPECT_EQ(tournament.players[0].floatThisRound, 0);
    EXPECT_EQ(tournament.players[2].floatThisRound, 0);
}

TEST_F(SwissSearch, AbsentEntrantsAreRecordedUnpaired) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\nplayers\n A\n B absent\n C\n D\n E absent\n"));
    EXPECT_EQ(pairNext(), "1-3, 2 absent, 4 bye, 5 absent");
    EXPECT_EQ(tournament.players[1].pairedThisRound, 1);
}

} // namespace
