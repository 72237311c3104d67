/*
 * Exercises the pair-round operation on small tournaments built from text, with messages and
 * dialogs answered by script instead of a user. Command 80 pairs the next round and 81 pairs the
 * last one again. The tests read the outcome from the returned status, the message log and the
 * global tournament, which buildTournament sets up anew for each case. Answers and dialog steps
 * must be queued before the call that will ask for them, and a presetFirstBoardColour of 0 stands
 * in for the colour dialog until it is put back to -1.
 */
#include "pairing/pairround.h"

#include "pairing/checker.h"
#include "pairing/keizer.h"
#include "pairing/rules.h"
#include "results/scoring.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PairRound : public HeadlessTest {};

// Builds the players section of a tournament text. Ratings fall by 10 per player, so number order
// is also rating order: players(4) gives 2390, 2380, 2370 and 2360. The text ends in a newline, so
// a round or teams section can be appended directly.
std::string players(int n) {
    std::string s = "players\n";
    for (int i = 1; i <= n; i++) s += "  P" + std::to_string(i) + " " + std::to_string(2400 - 10 * i) + "\n";
    return s;
}

TEST_F(PairRound, ChecksRefuseWithTheirTexts) {
    struct Case {
        const char* what;
        std::string text;
        int command;
        int textNumber, captionNumber;
    } cases[] = {
        {"all rounds paired", "tournament rounds=1\n" + players(4) + "round 1: 1-2 1-0, 3-4 0-1\n", 80, 16, 18},
        {"every pair has met", "tournament rounds=5\n" + players(2) + "round 1: 1-2 1-0\n", 80, 17, 18},
        {"results missing", "tournament rounds=5\n" + players(4) + "round 1: 1-2 1-0, 3-4\n", 80, 19, 18},
        {"results entered", "tournament rounds=5\n" + players(4) + "round 1: 1-2 1-0, 3-4\n", 81, 20, 21},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament(c.text)) << c.what;
        // Remembered before the call because the cases start with different numbers of paired
        // rounds; a refusal must leave the number as it was.
        int paired = tournament.roundsPaired;
        EXPECT_EQ(pairRound(c.command), PairRoundStatus::refused) << c.what;
        EXPECT_EQ(lastMessage().textNumber, c.textNumber) << c.what;
        EXPECT_EQ(lastMessage().captionNumber, c.captionNumber) << c.what;
        EXPECT_EQ(tournament.roundsPaired, paired) << c.what;
    }

    ASSERT_TRUE(buildTournament(players(4)));
    // Set after the build, so the tournament is otherwise ready to pair and the missing number of
    // rounds is what the refusal is about.
    tournament.event.plannedRounds = 0;
    EXPECT_EQ(pairRound(80), PairRoundStatus::refused);
    EXPECT_EQ(lastMessage().textNumber, 173);

    ASSERT_TRUE(buildTournament(players(4)));
    // The log still holds the refusals from above, so silence is checked by its length and not by
    // the last message. No round is paired yet, which leaves command 81 nothing to pair again.
    size_t shown = messageLog().size();
    EXPECT_EQ(pairRound(81), PairRoundStatus::nothing);
    EXPECT_EQ(pairRound(82), PairRoundStatus::nothing);
    EXPECT_EQ(messageLog().size(), shown);
}

TEST_F(PairRound, TeamsAreCountedAsTheEntrantsThatMeet) {
    // Two teams can meet only once with maxMeetings 1, however many players they field.
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=1 boards=2\n" + players(4) +
                                "teams\n  A 1 2\n  B 3 4\nround 1: 1-3 1-0, 4-2 1-0\n"));
    // Players 1 and 4 have not met, so a count by players would still find a possible pairing.
    // Text 17 shows that the teams were counted, and A and B have already met.
    EXPECT_EQ(pairRound(80), PairRoundStatus::refused);
    EXPECT_EQ(lastMessage().textNumber, 17);
}

TEST_F(PairRound, FirstRoundAsksForTheColourOfBoardOne) {
    // Button 420 gives parity 0 and 421 gives parity 1. Both runs pair 1 with 3 and 2 with 4; only
    // the colours are reversed.
    for (int button : {420, 421}) {
        ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(4)));
        expectDialog("COLORSELDLG").click(button).press(idOk);
        ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
        EXPECT_EQ(tournament.roundsPaired, 1);
        EXPECT_EQ(tournament.shownRound, 1);
        EXPECT_EQ(firstBoardColour, button - 420);
        EXPECT_EQ(ViewMode, 80);
        // The top board's first-listed player has white exactly when the parity is 0.
        EXPECT_EQ(describeRound(0), button == 420 ? "1-3, 4-2" : "2-4, 3-1");
    }
}

TEST_F(PairRound, RepairingWithdrawsTheByesAfterAskingFirst) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(5)));
    presetFirstBoardColour = 0;
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    presetFirstBoardColour = -1;
    // With five players one is left over and gets the bye. Its holder is found by the kind of
    // result, and the assertion after the loop keeps -1 from being used as an index.
    int byePlayer = -1;
    for (int p = 0; p < 5; p++)
        if (resultKind(cell(p, 0).result) == kindBye) byePlayer = p;
    ASSERT_GE(byePlayer, 0);
    EXPECT_EQ(tournament.players[byePlayer].score, 2);

    // Answering No must stop the command before anything is withdrawn, so both the round and the
    // bye's score of 2 (one point, counted in halves) remain.
    answerMessage(answerNo, 22);
    EXPECT_EQ(pairRound(81), PairRoundStatus::cancelled);
    EXPECT_EQ(tournament.roundsPaired, 1);
    EXPECT_EQ(tournament.players[byePlayer].score, 2);

    // Yes: round 1 is paired again (the colour is asked again) and the bye counts once.
    answerMessage(answerYes, 22);
    expectDialog("COLORSELDLG").click(420).press(idOk);
    EXPECT_EQ(pairRound(81), PairRoundStatus::paired);
    EXPECT_EQ(tournament.roundsPaired, 1);
    // The new bye may go to another player, so the scores are summed. No game has a result yet, so
    // the bye is the sole source of points: 2 in total, where a first bye left in place would make
    // 4.
    int total = 0;
    for (int p = 0; p < 5; p++) total += tournament.players[p].score;
    EXPECT_EQ(total, 2);
}

TEST_F(PairRound, AmericanByeIsWithdrawnWithItsBonus) {
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=4 bonus=0\n" + players(3)));
    presetFirstBoardColour = 0;
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    int before = 0;
    // Summed over all players so that the comparison after re-pairing holds whoever gets the bye.
    for (int p = 0; p < 3; p++) before += tournament.players[p].systemScore;
    EXPECT_EQ(before, 3000 + 50 + 10);
    answerMessage(answerYes, 22);
    ASSERT_EQ(pairRound(81), PairRoundStatus::paired);
    presetFirstBoardColour = -1;
    int after = 0;
    for (int p = 0; p < 3; p++) after += tournament.players[p].systemScore;
    EXPECT_EQ(after, before);
}

TEST_F(PairRound, MoreRoundsGrowTheMatrix) {
    ASSERT_TRUE(buildTournament("tournament rounds=3\n" + players(4) + "round 1: 1-3 1-0, 4-2 0-1\n"));
    // Raised after the build, so the matrix is still laid out for 3 rounds and the pairing itself
    // has to take over the 12.
    tournament.event.plannedRounds = 12;
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(tournament.roundCount, 12);
    EXPECT_GE(tournament.roundCapacity, 12);
    EXPECT_EQ(tournament.roundsPaired, 2);
    // The first round survived the move to the new stride.
    EXPECT_EQ(cell(0, 0).opponent, 2);
    EXPECT_EQ(cell(0, 0).result, codeWin);
}

// Integer halving puts neighbouring values together: 5 / 2 and 4 / 2 both give 2, while 7 / 2
// gives 3.
TEST_F(PairRound, SystemsDispatchByHalfTheirValue) {
    // Stored values 5 and 7 behave as the American and the Keizer system.
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=7 boards=2\n" + players(6)));
    presetFirstBoardColour = 0;
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    EXPECT_EQ(tournament.players[0].keizerValue, 18);
    EXPECT_EQ(describeRound(0), "1-2, 4-3, 5-6");

    ASSERT_TRUE(buildTournament("tournament rounds=5 system=5 boards=2 bonus=0\n" + players(5)));
    // The colour preset from the first event is still 0, so this pairing needs no dialog script
    // either.
    ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
    presetFirstBoardColour = -1;
    int total = 0;
    for (int p = 0; p < 5; p++) total += tournament.players[p].systemScore;
    EXPECT_EQ(total, 5000 + 50 + 10); // the American bye

    // Keizer pairs players: a file holding 7 with teams gets nothing paired, not a team pairing
    // made of player numbers.
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=7 boards=2\n" + players(4) + "teams\n  A 1 2\n  B 3 4\n"));
    presetFirstBoardColour = 0;
    EXPECT_EQ(pairRound(80), PairRoundStatus::failed);
    presetFirstBoardColour = -1;
    EXPECT_EQ(tournament.roundsPaired, 0);
}

} // namespace

#include "shell/mainwindow.h"

namespace {

TEST_F(PairRound, TheWindowCommandsReachTheOperations) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(6)));
    // Switched on beforehand so that the check after command 80 can see the pairing turn it off.
    listMode = true;
    runCommand(93); // no pairing list yet: nothing to find
    EXPECT_EQ(lastMessage().textNumber, 115);
    EXPECT_EQ(lastMessage().captionNumber, 114);
    EXPECT_EQ(lastMessage().icon, MessageIcon::warning);
    expectDialog("COLORSELDLG").click(420).press(idOk);
    runCommand(80);
    EXPECT_EQ(tournament.roundsPaired, 1);
    EXPECT_FALSE(listMode);
    runCommand(85);
    EXPECT_EQ(lastMessage().textNumber, 31);
    // Six players fill three boards, so 9 lies beyond the list, and command 93 now answers with
    // text 113 instead of the 115 it gave before any pairing.
    expectDialog("SELECTPAIRDLG").type(470, "9").press(idOk);
    runCommand(93);
    EXPECT_EQ(lastMessage().textNumber, 113);
    expectDialog("PAIRSWISSSYS").press(idCancel);
    runCommand(144);
}

} // namespace

namespace {

// Sums over the whole field, so two pairings of a round compare equal even when the bye moves to
// another player or team.
struct Totals {
    int score = 0, gamePoints = 0, boardPoints = 0, matchPoints = 0;
    bool operator==(const Totals&) const = default;
};
Totals totals() {
    Totals t;
    for (int p = 0; p < tournament.playerCount; p++) {
        t.score += tournament.players[p].score;
        t.gamePoints += tournament.players[p].gamePoints;
    }
    for (int e = 0; e < tournament.teamCount; e++) {
        t.boardPoints += tournament.teams[e].boardPoints;
        t.matchPoints += tournament.teams[e].matchPoints;
    }
    return t;
}

TEST_F(PairRound, RepairingTakesBackExactlyWhatTheByeGave) {
    const std::string events[] = {
        // Swiss of matches between players: the bye is half the games of an encounter.
        "tournament rounds=5 system=1 boards=2 team=0\n" + players(5),
        // Team Swiss with three teams: the bye is on the members and in the team's points.
        "tournament rounds=3 system=1 boards=2\n" + players(6) + "teams\n  A 1 2\n  B 3 4\n  C 5 6\n",
        // The team with the bye fields one player on two boards: the empty board was credited too.
        "tournament rounds=3 system=1 boards=2\n" + players(5) + "teams\n  A 1 2\n  B 3 4\n  C 5\n",
    };
    for (const std::string& text : events) {
        ASSERT_TRUE(buildTournament(text));
        presetFirstBoardColour = 0;
        ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
        Totals once = totals();
        // Guards the comparison below: if the bye credited nothing, both sums would be zero and
        // the test would pass without having checked any withdrawal.
        EXPECT_NE(once, Totals{});
        answerMessage(answerYes, 22);
        ASSERT_EQ(pairRound(81), PairRoundStatus::paired);
        presetFirstBoardColour = -1;
        EXPECT_EQ(totals(), once);
    }
}

} // namespace

namespace {

// A team whose first board the line-up leaves empty still carries its bye on the other boards:
// three teams in three rounds each get one bye, and the checker finds each round sound.
TEST_F(PairRound, ATeamWithAnEmptyFirstBoardHasOneByeLikeTheOthers) {
    ASSERT_TRUE(buildTournament("tournament rounds=3 system=1 boards=2\n" + players(6) +
                                "teams\n  A 1 2\n  B 3 4\n  C 5 6\n"));
    // Empties the first board of team C (index 2) in every round, before the first pairing reads
    // the line-up.
    for (int r = 0; r < 3; r++) tournament.lineUp[size_t(lineUpIndex(2, 0, r))] = -1;
    presetFirstBoardColour = 0;
    int byes[3] = {};
    for (int r = 0; r < 3; r++) {
        ASSERT_EQ(pairRound(80), PairRoundStatus::paired) << r;
        EXPECT_TRUE(checkPairing(r).empty()) << "round " << r + 1 << ": " << describeRound(r);
        for (int team = 0; team < 3; team++) {
            // Looks at the second board, since team C has nobody on its first and a player index
            // of -1 could not be used with cell.
            int h = lineUpPlayer(team, 1, r);
            byes[team] += resultKind(cell(h, r).result) == kindBye;
        }
        for (int i = 0; i < tournament.boardCount; i++) {
            const PairingEntry& board = tournament.shownPairings[size_t(i)];
            // Command 80 refuses a round while results are missing, so each game is drawn before
            // the next pass. A negative index marks a side without a player, and such a board has
            // no game to enter.
            if (board.white >= 0 && board.black >= 0) EnterResult(r, i, resultDraw);
        }
    }
    presetFirstBoardColour = -1;
    // Three rounds hand out three byes, one per round, so a second bye for one team would leave
    // another with none.
    EXPECT_EQ(byes[0], 1);
    EXPECT_EQ(byes[1], 1);
    EXPECT_EQ(byes[2], 1);
}

} // namespace
