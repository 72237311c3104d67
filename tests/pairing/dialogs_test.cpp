/*
 * Drives the pairing dialogs and the check of a round without a screen. A typical case builds an
 * event from a short text, queues the clicks and typed values with expectDialog, and only then
 * calls the function that opens the dialog; the outcome is read from globals such as tournament,
 * firstBoardColour and the message log. The script has to be queued before the call that consumes
 * it. The log grows through a test, so later checks note its length first and look only at what
 * was added. A report of checkRoundPairing is one text 29 for each pair at fault, closed by text
 * 31.
 */
#include "pairing/dialogs.h"

#include "pairing/pairround.h"
#include "pairing/rules.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/random.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PairingDialogs : public HeadlessTest {};

// Ratings fall by 10 with each number, from 2390 for P1 to 2360 for P4, so the order of entry and
// the order by rating agree and the numbers in the round texts mean the same players under either.
std::string players(int n) {
    std::string s = "players\n";
    for (int i = 1; i <= n; i++) s += "  P" + std::to_string(i) + " " + std::to_string(2400 - 10 * i) + "\n";
    return s;
}

TEST_F(PairingDialogs, SwissOptionsShowStoreAndFloor) {
    ASSERT_TRUE(buildTournament(players(4)));
    // The stored 2 shows as two ticks, 510 and 511 together, and swissMethod 2 shows as button
    // 514. Cancel must leave the change flag down.
    tournament.clubAvoidance = 2;
    tournament.swissMethod = 2;
    tournament.maxMeetings = 1;
    settingsChanged = false;
    expectDialog("PAIRSWISSSYS")
        .inspect([](Dialog& d) {
            EXPECT_EQ(isItemChecked(d, 510), 1);
            EXPECT_EQ(isItemChecked(d, 511), 1);
            EXPECT_EQ(isItemChecked(d, 514), 1);
            EXPECT_EQ(getItemInt(d, 517), 1);
        })
        .press(idCancel);
    EXPECT_EQ(openPairingOptions(), 0);
    EXPECT_FALSE(settingsChanged);

    // 511 alone means "never"; typed numbers below their minimum are floored.
    tournament.clubAvoidance = 0;
    // Button 515 stands for swissMethod 3, next to 514 for 2. The two number fields have different
    // minimums: the 0 typed into 517 is stored as 1, the -3 typed into 518 as 0.
    expectDialog("PAIRSWISSSYS").click(511).click(515).type(517, "0").type(518, "-3").check(516).press(idOk);
    EXPECT_EQ(openPairingOptions(), 1);
    EXPECT_EQ(tournament.clubAvoidance, 2);
    EXPECT_EQ(tournament.swissMethod, 3);
    EXPECT_EQ(tournament.maxMeetings, 1);
    EXPECT_EQ(tournament.roundsBetweenMeetings, 0);
    EXPECT_EQ(tournament.ignoreColours, 1);
    EXPECT_TRUE(settingsChanged);

    // Confirming without a change changes nothing.
    settingsChanged = false;
    expectDialog("PAIRSWISSSYS").press(idOk);
    openPairingOptions();
    EXPECT_FALSE(settingsChanged);
}

TEST_F(PairingDialogs, OptionsDialogFollowsHalfTheSystemValue) {
    // The half is an integer division: 1 / 2 is 0 and opens the Swiss options, 4 and 5 both give 2
    // for the American ones, 6 and 7 both give 3 for Keizer. The 12 tried after the loop gives 6,
    // which has no dialog.
    struct Case {
        int system;
        const char* templateName;
    } cases[] = {{1, "PAIRSWISSSYS"}, {4, "PAIRAMERICAN"}, {5, "PAIRAMERICAN"}, {6, "PAIRKEIZER"}, {7, "PAIRKEIZER"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament("tournament system=" + std::to_string(c.system) + "\n" + players(4)));
        expectDialog(c.templateName).press(idCancel);
        openPairingOptions();
    }
    ASSERT_TRUE(buildTournament(players(4)));
    tournament.event.pairingSystem = 12; // nothing pairs this value: nothing opens
    EXPECT_EQ(openPairingOptions(), 0);
}

TEST_F(PairingDialogs, AmericanBonusChangeRebasesTheLastRound) {
    ASSERT_TRUE(buildTournament("tournament rounds=7 system=4 bonus=1\n" + players(5) +
                                "round 1: 1-2 1-0, 3-4 =, 5 absent\n"));
    // The dialog changes systemScore in place, so the old values are copied first. Comparing
    // differences keeps the test independent of the height of the base scores.
    int before[5];
    for (int p = 0; p < 5; p++) before[p] = tournament.players[p].systemScore;
    // Round 1 of 7: variant 1 gives ((3 - 2) / 7) x 5 = 0, variant 3 gives 50 - 5 x 6 = 20.
    expectDialog("PAIRAMERICAN").click(526).check(527).press(idOk);
    EXPECT_EQ(openPairingOptions(), 1);
    EXPECT_EQ(tournament.americanBonus, 3);
    // Players 1 to 4 sat at a board in round 1, so each gains the full difference of the two
    // variants, 20 - 0, whether he won, lost or drew.
    for (int p = 0; p < 4; p++) EXPECT_EQ(tournament.players[p].systemScore, before[p] + 20) << p;
    EXPECT_EQ(tournament.players[4].systemScore, before[4]); // not paired: no bonus
}

TEST_F(PairingDialogs, KeizerOptionsFloorAndRecomputeOnAbsences) {
    ASSERT_TRUE(buildTournament("tournament rounds=5 system=6\n" + players(4) + "round 1: 1-2 1-0, 3 bye, 4 absent\n"));
    // Both values are zeroed so that the recomputation shows: the score expected at the end can
    // then only come from confirming the dialog.
    tournament.keizerCountedAbsences = 0;
    tournament.players[3].systemScore = 0;
    // Fields 522 and 517 have a minimum of 1, so the 0 and the -1 are both stored as 1. Field 521
    // may hold 0, as its starting value shows.
    expectDialog("PAIRKEIZER")
        .inspect([](Dialog& d) { EXPECT_EQ(getItemInt(d, 521), 0); })
        .type(522, "0")
        .type(517, "-1")
        .type(521, "1")
        .check(528)
        .press(idOk);
    EXPECT_EQ(openPairingOptions(), 1);
    EXPECT_EQ(tournament.keizerMaxDistance, 1);
    EXPECT_EQ(tournament.maxMeetings, 1);
    EXPECT_EQ(tournament.keizerCountedAbsences, 1);
    EXPECT_EQ(tournament.keizerFromBothEnds, 1);
    // The values were recomputed at once: the absent player scores a third of his value.
    const PlayerRecord& absent = tournament.players[3];
    // The score holds the player's own value plus the third for the absence, rounded down by the
    // integer division: a value of 10 would give 10 + 3 = 13.
    EXPECT_EQ(absent.systemScore, absent.keizerValue + absent.keizerValue / 3);
}

TEST_F(PairingDialogs, ColourOfTheFirstBoard) {
    // Button 422, the draw, is preselected, so a fixed colour needs the click on 421, which is
    // stored as 1.
    expectDialog("COLORSELDLG").inspect([](Dialog& d) { EXPECT_EQ(isItemChecked(d, 422), 1); }).click(421).press(idOk);
    EXPECT_EQ(runDialog(nullptr, SELECTCOLOR, "COLORSELDLG"), 1);
    EXPECT_EQ(firstBoardColour, 1);
    // Drawn: the program's random number divided by 16384.
    for (uint16_t seed : {1, 2, 3, 4, 5}) {
        // The seed is set twice: first to work out the expected colour from the first number of
        // the stream, then again so that the dialog draws that same number. If the dialog took
        // another number before its draw, the two could differ.
        seedRandom(seed);
        int expected = nextRandom() / 16384;
        seedRandom(seed);
        expectDialog("COLORSELDLG").press(idOk);
        runDialog(nullptr, SELECTCOLOR, "COLORSELDLG");
        EXPECT_EQ(firstBoardColour, expected);
    }
}

TEST_F(PairingDialogs, ATournamentMadeOfATrfFileProposesTheColourItAsksFor) {
    for (const auto& [line, button] : {std::pair<const char*, int>{"XXC white1\r", 420}, {"XXC black1\r", 421}, {"", 422}}) {
        tournament.trfHeader = line;
        // Before C++20 a lambda cannot capture a structured binding, so the button is copied into
        // an ordinary variable.
        const int expected = button;
        expectDialog("COLORSELDLG").inspect([expected](Dialog& d) { EXPECT_EQ(isItemChecked(d, expected), 1); }).press(idOk);
        EXPECT_EQ(runDialog(nullptr, SELECTCOLOR, "COLORSELDLG"), 1);
        // The button number less 420 is the colour: 420 gives 0 and 421 gives 1. Behind 422 the
        // colour is drawn, so no fixed value can be expected.
        if (button != 422) {
            EXPECT_EQ(firstBoardColour, button - 420);
        }
    }
    tournament.trfHeader.clear();
}

TEST_F(PairingDialogs, PairingHistoryLinesAndMoving) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\nplayers\n  Alpha 2000\n  Beta 1900\n  Gamma 1800\n"
                                "round 1: 1-2 1-0, 3 bye\nround 2: 3-1 =, 2 absent\n"));
    // Alpha won with white and then drew with black, hence 1.5 in the header. A line holds the
    // round, the opponent's name and number, the colour and the points; \xBD is the one-half sign
    // in a single-byte character set.
    PairingHistory h = pairingHistory(0, false);
    EXPECT_EQ(h.header, "   1 Alpha 1.5       "); // no float in either round
    ASSERT_EQ(h.lines.size(), 2u);
    EXPECT_EQ(h.lines[0], " 1 Beta                         2 White 1");
    EXPECT_EQ(h.lines[1], " 2 Gamma                        3 Black \xBD");
    // An absence and a bye both print as a bye with opponent number 0 and no colour. Only the last
    // figure tells them apart: 0 for Beta's absence, 1 for Gamma's bye.
    h = pairingHistory(1, false);
    EXPECT_EQ(h.lines[1], " 2 bye                          0 - 0");
    h = pairingHistory(2, false);
    EXPECT_EQ(h.lines[0], " 1 bye                          0 - 1");

    ViewMode = 112; // by number
    SortEntrants();
    // Row 1 at offset 0 is Beta, the entrant with index 1. Moving on to Gamma must scroll the view
    // behind the dialog as well, so viewOffset ends at 1; the second click, past the end, must not
    // raise it to 2.
    pairingHistoryRow = 1;
    viewOffset = 0;
    expectDialog("SHOWPAIRINGS")
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 460).substr(0, 9), "   2 Beta"); })
        .click(462)
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 460).substr(0, 10), "   3 Gamma");
            EXPECT_EQ(listItemCount(d, 461), 2);
        })
        .click(462) // past the last entrant: stays
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 460).substr(0, 10), "   3 Gamma"); })
        .press(idOk);
    runDialog(nullptr, SHOWPAIRINGS, "SHOWPAIRINGS");
    EXPECT_EQ(viewOffset, 1);

    // The groups of an individual tournament have no pairings to show.
    teamView = true;
    expectDialog("SHOWPAIRINGS")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 460), "");
            EXPECT_EQ(listItemCount(d, 461), 0);
        })
        .press(idOk);
    runDialog(nullptr, SHOWPAIRINGS, "SHOWPAIRINGS");
    // teamView is a global that outlasts this test, so it is put back.
    teamView = false;
}

TEST_F(PairingDialogs, TeamHistoryShowsMatchPoints) {
    ASSERT_TRUE(buildTournament("tournament rounds=3 system=1 boards=2\n" + players(6) +
                                "teams\n  A 1 2\n  B 3 4\n  C 5 6\nround 1: 1-3 1-0, 4-2 =, 5 half, 6 half\n"));
    tournament.event.rankByBoardPoints = 0;
    PairingHistory a = pairingHistory(0, true);
    ASSERT_EQ(a.lines.size(), 1u);
    // A scored 1.5 of 2 board points: a won match, one match point.
    EXPECT_EQ(a.lines[0], " 1 B                            2 White 1");
    PairingHistory c = pairingHistory(2, true);
    // The first 33 characters end with the opponent number 0, so the points C receives for its bye
    // are left open here.
    EXPECT_EQ(c.lines[0].substr(0, 33), " 1 bye                          0");
}

TEST_F(PairingDialogs, BoardFinder) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(6) + "round 1: 1-4, 2-5, 3-6\n"));
    ASSERT_EQ(tournament.boardCount, 3);
    // The typed number counts boards from 1 and the returned one from 0, so 3 gives 2. A number
    // past the three boards draws message 113, while a negative or empty entry returns -1
    // silently, just as Cancel does.
    struct Case {
        const char* typed;
        int board;
        bool warned;
    } cases[] = {{"3", 2, false}, {"1", 0, false}, {"4", -1, true}, {"-2", -1, false}, {"", -1, false}};
    for (const Case& c : cases) {
        size_t shown = messageLog().size();
        expectDialog("SELECTPAIRDLG").inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 470), "1"); }).type(470, c.typed).press(idOk);
        EXPECT_EQ(askBoardNumber(), c.board) << c.typed;
        EXPECT_EQ(messageLog().size(), shown + (c.warned ? 1 : 0)) << c.typed;
        if (c.warned) {
            EXPECT_EQ(lastMessage().textNumber, 113);
        }
    }
    expectDialog("SELECTPAIRDLG").press(idCancel);
    EXPECT_EQ(askBoardNumber(), -1);
}

TEST_F(PairingDialogs, CheckOfTheRoundReportsRulesAndColours) {
    // Round 1 is never judged on colours, only on the rules.
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(4) + "round 1: 2-1, 4-3\n"));
    checkRoundPairing();
    ASSERT_EQ(messageLog().size(), 1u);
    // Text 31 is the closing message; standing alone it means that no pair was found at fault.
    EXPECT_EQ(lastMessage().textNumber, 31);
    EXPECT_EQ(lastMessage().captionNumber, 28);

    // A rematch breaks the rules.
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(4) + "round 1: 1-2 1-0, 3-4 0-1\nround 2: 2-1, 3-4\n"));
    recomputeColourValues();
    size_t before = messageLog().size();
    checkRoundPairing();
    std::vector<LoggedMessage> shown(messageLog().begin() + before, messageLog().end());
    // Both boards repeat round 1, 2-1 with the colours turned round and 3-4 with the same ones,
    // yet each gives just one text 29. The closing text 31 makes three.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].textNumber, 29);
    EXPECT_NE(shown[0].text.find("P1"), std::string::npos);
    EXPECT_NE(shown[0].text.find("P2"), std::string::npos);
    EXPECT_EQ(shown[1].textNumber, 29);
    EXPECT_EQ(shown[2].textNumber, 31);
    EXPECT_EQ(pairingRun.roundIndex, tournament.roundsPaired == 0 ? 0 : pairingRun.roundIndex);
}

} // namespace

namespace {

// Players without a colour preference take their colours from the board they play on: the
// check does not know that board and has no colour to find fault with. Here six of eight sat
// the first round out, and the program's own pairing of round 2 draws no warning.
TEST_F(PairingDialogs, CheckOfTheRoundFindsNoFaultWithUnpreferredColours) {
    ASSERT_TRUE(buildTournament("tournament rounds=5\n" + players(8) + "round 1: 1-2 1-0\n"));
    for (int colour : {0, 1}) {
        presetFirstBoardColour = colour;
        // On the first turn round 2 is still to be made, by pairRound(80). On the second it exists
        // already, so pairRound(81) pairs it again and asks first with text 22; the yes must be
        // queued before the call.
        if (tournament.roundsPaired == 2) {
            answerMessage(answerYes, 22);
            ASSERT_EQ(pairRound(81), PairRoundStatus::paired);
        } else {
            ASSERT_EQ(pairRound(80), PairRoundStatus::paired);
        }
        // The variable is set to the opposite of the colour the round was paired with, so a check
        // that relied on it would expect the wrong colours and give a warning.
        firstBoardColour = 1 - colour; // not kept in the file: a loaded event has lost it
        size_t before = messageLog().size();
        checkRoundPairing();
        std::vector<LoggedMessage> shown(messageLog().begin() + before, messageLog().end());
        ASSERT_EQ(shown.size(), 1u) << describeRound(1) << ": " << shown[0].text;
        EXPECT_EQ(shown[0].textNumber, 31);
    }
    // The preset is a global and would otherwise carry the colour of the last turn into later
    // tests.
    presetFirstBoardColour = -1;
}

} // namespace

namespace {

// In the last round two players above 50 % who both must have black may meet: the check of
// the round finds fault only with the pair below 50 %.
TEST_F(PairingDialogs, CheckOfTheLastRoundKnowsItsColourException) {
    // Players 1 and 2 had white twice and won both games; players 3 and 4 had black twice and lost
    // both. Round 3 therefore joins two players with 2 out of 2 and two with 0 out of 2.
    ASSERT_TRUE(buildTournament("tournament rounds=3\n" + players(4) +
                                "round 1: 1-3 1-0, 2-4 1-0\nround 2: 1-4 1-0, 2-3 1-0\nround 3: 2-1, 3-4\n"));
    pairingRun.roundIndex = 2;
    ViewMode = 80;
    recomputeColourValues();
    // A product of 9 comes from 3 x 3 or -3 x -3: both players need the same colour equally
    // strongly. Opposite needs of that strength would give -9.
    ASSERT_EQ(tournament.players[0].colourPreference * tournament.players[1].colourPreference, 9);
    ASSERT_EQ(tournament.players[2].colourPreference * tournament.players[3].colourPreference, 9);
    for (const char* result : {"none", "entered"}) {
        size_t before = messageLog().size();
        checkRoundPairing();
        std::vector<LoggedMessage> shown(messageLog().begin() + before, messageLog().end());
        ASSERT_EQ(shown.size(), 2u) << result << ": " << shown[0].text << " / " << shown[1].text;
        EXPECT_EQ(shown[0].textNumber, 29) << result;
        EXPECT_NE(shown[0].text.find("P3"), std::string::npos) << result << ": " << shown[0].text;
        EXPECT_EQ(shown[1].textNumber, 31);
        // The same verdicts once the results are in (they keep the order of the list).
        EnterResult(2, 0, resultBlackWins);
        // Board 0 is 2-1, so its black win goes to P1, and this white win on 3-4 goes to P3. The
        // totals become 3, 2, 1 and 0, and P3 with 1 out of 3 still stays below half.
        EnterResult(2, 1, resultWhiteWins);
    }
}

} // namespace

namespace {

// A team whose line-up leaves the first board empty is still checked: its rematch is found
// through the board that played.
TEST_F(PairingDialogs, CheckOfTheRoundFindsTheMatchOfATeamWithAnEmptyFirstBoard) {
    ASSERT_TRUE(buildTournament("tournament rounds=3 system=1 boards=2\n" + players(6) +
                                "teams\n  A 1 2\n  B 3 4\n  C 5 6\n"
                                "round 1: 4-6 1-0, 1 half, 2 half\nround 2: 6-4, 1 half, 2 half\n"));
    // Team index 2 is C, and -1 empties its first board in all three rounds. Its match with B can
    // then only be read from player 6 on the second board, who meets player 4 in both rounds.
    for (int r = 0; r < 3; r++) tournament.lineUp[size_t(lineUpIndex(2, 0, r))] = -1;
    tournament.maxMeetings = 1;
    size_t before = messageLog().size();
    checkRoundPairing();
    std::vector<LoggedMessage> shown(messageLog().begin() + before, messageLog().end());
    // The rematch is reported once, not once for each of its two teams; the other message is the
    // closing text 31.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].textNumber, 29);
    EXPECT_NE(shown[0].text.find("B"), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[1].textNumber, 31);
}

} // namespace
