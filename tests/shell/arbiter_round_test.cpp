// An arbiter in the window alone: a new event by command 41, its players by command 61, the
// first round paired, and every result of the round entered with Enter on each board, through
// the result dialog or, in a match system of single entrants, the encounter dialog.
#include "tests/shell/window_fixture.h"

#include "platform/window.h"
#include "results/scoring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST_F(WindowTest, AnArbiterEntersARoundThroughTheResultDialogs) {
    struct Case {
        int systemButton;
        bool encounters;
    } cases[] = {{600, false}, {602, false}, {604, true}};
    for (const Case& c : cases) {
        if (tournament.modified) answerMessage(answerNo, 112);
        expectDialog("EVENTTYPE").click(c.systemButton).uncheck(608).press(idOk);
        expectDialog("SETTINGS").type(250, "Open").type(252, "5").press(idOk);
        command(41);
        for (int i = 0; i < 4; ++i) {
            expectDialog("NEWPLAYER")
                .type(220, "Player " + std::to_string(i + 1))
                .type(221, std::to_string(2000 - 100 * i))
                .press(idOk);
            command(61);
        }
        ASSERT_EQ(tournament.playerCount, 4);
        expectDialog("COLORSELDLG").press(idOk);
        command(80);
        ASSERT_EQ(tournament.roundsPaired, 1);
        press(keyDown); // the first board
        for (int board = 0; board < 2; ++board) {
            if (c.encounters)
                expectDialog("TEAMRESULTS").type(621, "2.5").press(idOk);
            else
                expectDialog("RESULTDLG").click(332).press(idOk);
            press(keyEnter); // the result dialog of the selected board; the next board follows
        }
        for (int board = 0; board < 2; ++board)
            EXPECT_EQ(tournament.currentPairings[board].boardResult,
                      c.encounters ? resultWhiteWins : resultDraw)
                << c.systemButton;
        EXPECT_TRUE(tournament.modified);
        command(80); // every result is in: the next round is paired
        EXPECT_EQ(tournament.roundsPaired, 2) << c.systemButton;
    }
}

// "Enter and next" of the encounter dialog enters a score and moves on; the list shows what
// was entered also when the dialog is then cancelled (it showed the boards as they were).
TEST_F(WindowTest, ScoresEnteredAndNextShowAfterTheEncounterDialogIsCancelled) {
    load(R"(
        tournament system=1 boards=4 rounds=3
        players
          Ajax
          Blauw
          Cobra
          Delta
        round 1: 1-2, 3-4)");
    command(90); // the current round, its first board selected
    ASSERT_EQ(selectedRow, 0);
    expectDialog("TEAMRESULTS")
        .type(621, "3")
        .type(623, "1")
        .click(624)
        .type(621, "1.5")
        .type(623, "2.5")
        .click(624)
        .press(idCancel);
    const int requests = repaintRequests();
    press(keyEnter);
    EXPECT_GT(repaintRequests(), requests) << "the list is painted again after the dialog";
    EXPECT_EQ(selectedRow, 1) << "the last board: enter and next stays on it";
    EXPECT_TRUE(tournament.modified);
    const RecordingCanvas& shown = paintWindow();
    EXPECT_NE(shown.findText("3.0 - 1.0"), nullptr);
    EXPECT_NE(shown.findText("1.5 - 2.5"), nullptr);
}

} // namespace
