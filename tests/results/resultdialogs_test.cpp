// The result of a board, the score of an encounter and the result-key window, as a user works
// them on the selected board of the shown round.
#include "results/resultdialogs.h"

#include "platform/texts.h"
#include "platform/window.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

namespace {

class ResultDialogs : public HeadlessTest {};

// The pairing list of round `round` (1-based) shown, board `board` selected.
void showBoard(int round, int board) {
    tournament.shownRound = static_cast<int16_t>(round);
    rebuildPairingList(round - 1);
    listMode = false;
    selectedRow = board;
}

const char* const twoRounds = R"(
players
  A
  B
  C
  D
  E
round 1: 1-2 1-0, 3-4 =, 5 bye
round 2: 2-3, 4-5, 1 bye
)";

TEST_F(ResultDialogs, ResultOfABoardAndClearingOnlyTheLastRound) {
    ASSERT_TRUE(buildTournament(twoRounds));
    settings.advanceAfterResult = 1;
    showBoard(2, 0);
    expectDialog("RESULTDLG")
        .inspect([](Dialog& d) { EXPECT_EQ(isItemChecked(d, 330), 1); })
        .click(333)
        .press(idOk);
    EXPECT_EQ(openResultDialogForSelectedBoard(), 1);
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultBlackWins);
    EXPECT_EQ(selectedRow, 1); // advanced
    EXPECT_TRUE(tournament.modified);

    // The last board: the selection stays; "clear" is taken in the last round paired.
    selectedRow = 0;
    expectDialog("RESULTDLG").click(330).press(idOk);
    openResultDialogForSelectedBoard();
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultNone);

    // An earlier round refuses "clear" and keeps the button it had.
    showBoard(1, 1);
    const int scoreC = tournament.players[2].score;
    expectDialog("RESULTDLG")
        .click(330)
        .inspect([](Dialog& d) {
            EXPECT_EQ(isItemChecked(d, 332), 1);
            EXPECT_EQ(isItemChecked(d, 330), 0);
        })
        .press(idOk);
    openResultDialogForSelectedBoard();
    EXPECT_EQ(messageLog().back().textNumber, 24);
    EXPECT_EQ(messageLog().back().captionNumber, 25);
    EXPECT_EQ(tournament.players[2].score, scoreC);

    // A bye line, a list view or no board: nothing opens.
    showBoard(1, 2);
    EXPECT_EQ(openResultDialogForSelectedBoard(), 0);
    showBoard(1, 0);
    listMode = true;
    EXPECT_EQ(openResultDialogForSelectedBoard(), 0);
    EXPECT_EQ(nextResultBoard(1), 1); // the bye line is no board to move to
}

const char* const fourBoards = R"(
tournament boards=4 system=1 team=0 rounds=3
players
  North
  South
  East
  West
  Centre
round 1: 1-2 1-0, 3-4 =, 5 bye
round 2: 1-3, 4-5, 2 bye
)";

TEST_F(ResultDialogs, EncounterScoreFillsBlackAndEntersBoardAfterBoard) {
    ASSERT_TRUE(buildTournament(fourBoards));
    // Paired, no score yet: the pairing marks the encounters of round 2 so.
    for (int p = 0; p < 5; ++p)
        tournament.encounterGames[static_cast<size_t>(p) * tournament.roundCapacity + 1] = -1;
    showBoard(2, 0);
    const int northBefore = tournament.players[0].gamePoints;
    expectDialog("TEAMRESULTS")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 620), "North");
            EXPECT_EQ(getItemText(d, 622), "East");
            EXPECT_EQ(getItemText(d, 621), ""); // no score yet
            EXPECT_EQ(d.focus, 621);
        })
        .type(621, "2.5")
        .leave()
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 623), "1.5"); })
        .click(624) // entered; the next board is shown
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 620), "West");
            EXPECT_EQ(getItemText(d, 621), "");
        })
        .type(621, "1")
        .type(623, "4") // more than the encounter's games
        .click(624)
        .type(623, "")
        .click(624) // black gets the rest: 1-3; no board follows the bye
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 620), "West");
            EXPECT_EQ(getItemText(d, 621), "1.0");
            EXPECT_EQ(getItemText(d, 623), "3.0");
        })
        .press(idCancel);
    EXPECT_EQ(openResultDialogForSelectedBoard(), 0);
    EXPECT_EQ(encounterGamesOf(0, 1), 5);
    EXPECT_EQ(encounterGamesOf(2, 1), 3);
    EXPECT_EQ(encounterGamesOf(3, 1), 2);
    EXPECT_EQ(encounterGamesOf(4, 1), 6);
    EXPECT_EQ(tournament.players[0].gamePoints, northBefore + 5);
    EXPECT_EQ(messageLog().back().textNumber, 3210);
    EXPECT_EQ(selectedRow, 1);

    // A negative score clears the last round's encounter, and is refused in an earlier round.
    showBoard(2, 0);
    expectDialog("TEAMRESULTS").type(621, "-1").press(idOk);
    openResultDialogForSelectedBoard();
    EXPECT_EQ(encounterGamesOf(0, 1), -1);
    showBoard(1, 0);
    ASSERT_TRUE(EnterEncounterScore(0, 0, 6, 2));
    expectDialog("TEAMRESULTS")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 621), "3.0");
            EXPECT_EQ(getItemText(d, 623), "1.0");
        })
        .type(621, "-1")
        .press(idOk)
        .press(idCancel);
    openResultDialogForSelectedBoard();
    EXPECT_EQ(messageLog().back().textNumber, 24);
}

TEST_F(ResultDialogs, AnEncounterWithNeitherScoreTypedIsLeftAsItIs) {
    ASSERT_TRUE(buildTournament(fourBoards));
    for (int p = 0; p < 5; ++p)
        tournament.encounterGames[static_cast<size_t>(p) * tournament.roundCapacity + 1] = -1;
    struct Case {
        int button;
        int result;
        int selectedAfter; // the next board with 624, the same after OK
    } cases[] = {{idOk, 0, 0}, {624, 0, 1}};
    for (const auto& c : cases) {
        showBoard(2, 0);
        tournament.modified = false;
        DialogScript& s = expectDialog("TEAMRESULTS").click(c.button);
        if (c.button == 624) s.inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 620), "West"); }).press(idCancel);
        EXPECT_EQ(openResultDialogForSelectedBoard(), c.result) << c.button;
        EXPECT_EQ(encounterGamesOf(0, 1), -1) << c.button; // no 0-4
        EXPECT_EQ(encounterGamesOf(2, 1), -1) << c.button;
        EXPECT_FALSE(tournament.modified) << c.button;
        EXPECT_EQ(selectedRow, c.selectedAfter) << c.button;
    }
}

TEST_F(ResultDialogs, ResultHelpOpensOnceAndForgetsItselfWhenClosed) {
    settings.showResultHelp = 0;
    showResultHelpForRound();
    EXPECT_EQ(resultHelpWindow, nullptr);
    settings.showResultHelp = 1;
    showResultHelpForRound();
    ASSERT_NE(resultHelpWindow, nullptr);
    Dialog* first = resultHelpWindow;
    openResultHelp(); // command 94 while it is open
    EXPECT_EQ(resultHelpWindow, first);
    EXPECT_EQ(modelessDialogs().size(), 1u);
    EXPECT_EQ(first->title, "Result keys");

    DialogScript close("HELPRESDLG");
    close.press(idCancel);
    playOnDialog(*first, close);
    EXPECT_EQ(resultHelpWindow, nullptr);
    EXPECT_TRUE(modelessDialogs().empty());

    // The main window takes it along.
    ASSERT_TRUE(
        createMainWindow("Test:MAIN", "Test", Menu{}, [](const WindowMessage&) -> long { return 0; }));
    openResultHelp();
    ASSERT_NE(resultHelpWindow, nullptr);
    destroyMainWindow();
    EXPECT_EQ(resultHelpWindow, nullptr);
}

} // namespace
