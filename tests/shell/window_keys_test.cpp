// The keys of the main window: moving the selection, results typed on the selected board,
// scrolling, and the round keys.
#include "tests/shell/window_fixture.h"

#include "results/scoring.h"
#include "views/drawlist.h"

namespace {

const char* const roundWithBye = R"(
    tournament rounds=5
    players
      A 1800
      B 1700
      C 1600
      D 1500
      E 1400
    round 1: 1-2, 3-4, 5 bye)";

int mirroredIf(bool swapped, int type) {
    return swapped ? mirroredResultType(type) : type;
}

// The pairing list of the last round, nothing selected.
void showCurrentRound() {
    WindowTest::command(90);
    selectedRow = -1;
    boardSelected = false;
}

TEST_F(WindowTest, DownAndUpWalkTheBoardsOverTheByesAndStopAtEitherEnd) {
    load(roundWithBye);
    showCurrentRound();
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        press(keyDown);
        visited.push_back(selectedRow);
    }
    for (int board : visited) {
        ASSERT_GE(board, 0);
        EXPECT_NE(tournament.shownPairings[board].boardResult, resultFullBye) << "a bye line was selected";
    }
    EXPECT_EQ(visited.front(), 0);
    EXPECT_EQ(visited.back(), visited[visited.size() - 2]) << "the last board stays";
    EXPECT_TRUE(boardSelected);
    const int last = selectedRow;
    press(keyUp);
    EXPECT_LT(selectedRow, last);
    for (int i = 0; i < 5; ++i)
        press(keyUp);
    EXPECT_EQ(selectedRow, 0);
}

TEST_F(WindowTest, DigitsEnterTheResultOnTheSelectedBoardAndMoveOn) {
    struct Case {
        const char* what;
        bool unplayedHalf;
        int key;
        int expected; // board result of the first board
    } cases[] = {
        {"white wins", false, '1', resultWhiteWins},
        {"keypad draw", false, keyPad2, resultDraw},
        {"a point each, not played", false, '7', resultPointEach},
        {"unplayed count half", true, '7', resultHalfEach},
        {"unplayed count half, 9", true, '9', resultHalfEach},
    };
    for (const Case& c : cases) {
        load(roundWithBye);
        settings.unplayedCountHalf = c.unplayedHalf;
        showCurrentRound();
        press(keyDown);
        ASSERT_EQ(selectedRow, 0);
        press(c.key);
        EXPECT_EQ(tournament.shownPairings[0].boardResult, c.expected) << c.what;
        EXPECT_TRUE(tournament.modified) << c.what;
        EXPECT_EQ(selectedRow, 1) << c.what << ": the selection moves to the next board";
    }
}

// With the team colours swapped the second board of a match shows its black player on the
// left and its result from his side: a key, a result button and the result dialog take the
// result as the line reads, so what was typed is what the line shows.
TEST_F(WindowTest, ResultsOfABoardShownSwappedAreTakenAsTheLineReads) {
    const char* const match = R"(
        tournament boards=2 system=1 rounds=3
        players
          Ann club=1
          Bob club=1
          Cat club=2
          Dan club=2
        teams
          Rooks 1 2 club=1
          Knights 3 4 club=2
        round 1: 1-3, 4-2)";
    struct Case {
        const char* what;
        bool swapped;
        int expectedBoardResult; // of the stored board: white is Dan, black Bob
    } cases[] = {{"as paired", false, resultWhiteWins}, {"swapped", true, resultBlackWins}};
    for (const Case& c : cases) {
        load(match);
        settings.teamColoursSwapped = c.swapped;
        showCurrentRound();
        selectedRow = 1;
        boardSelected = true;
        press('1');
        EXPECT_EQ(tournament.shownPairings[1].boardResult, c.expectedBoardResult) << c.what;
        const RecordingCanvas& shown = paintWindow();
        ASSERT_NE(shown.findTextContaining("1-0"), nullptr) << c.what << ": the line shows what was typed";
        // The dialog shows the result as the line does, and OK with 0-1 gives the line 0-1.
        selectedRow = 1;
        expectDialog("RESULTDLG")
            .inspect([](Dialog& d) { EXPECT_TRUE(isItemChecked(d, 331)) << "1-0"; })
            .click(333)
            .press(idOk);
        press(keyEnter);
        EXPECT_EQ(tournament.shownPairings[1].boardResult, mirroredIf(c.swapped, resultBlackWins)) << c.what;
        EXPECT_NE(paintWindow().findTextContaining("0-1"), nullptr) << c.what;
    }
    settings.teamColoursSwapped = 0;
}

TEST_F(WindowTest, KeysWithoutABoardOrOnAnEarlierRoundDoNothingOrWarn) {
    load(R"(
        tournament rounds=5
        players
          A
          B
          C
          D
        round 1: 1-2 1-0, 3-4 =
        round 2: 1-3, 2-4)");
    showCurrentRound();
    press('1'); // nothing selected
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultNone);
    EXPECT_FALSE(tournament.modified);
    command(91); // round 1
    ASSERT_EQ(tournament.shownRound, 1);
    selectedRow = 0;
    boardSelected = true;
    press('0');
    EXPECT_EQ(lastMessage().textNumber, 24);
    EXPECT_EQ(lastMessage().captionNumber, 25);
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultWhiteWins);
    // In a list of entrants the digits are nobody's result.
    command(110);
    selectedRow = 0;
    press('3');
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultWhiteWins);
}

TEST_F(WindowTest, ADigitOnAByeLineChangesNothing) {
    load(roundWithBye);
    showCurrentRound();
    int bye = -1;
    for (int b = 0; b < tournament.boardCount; ++b)
        if (tournament.shownPairings[b].black < 0) bye = b;
    ASSERT_GE(bye, 0);
    selectedRow = bye; // as the board finder may leave it
    boardSelected = true;
    const PairingEntry before = tournament.shownPairings[bye];
    const int16_t score = tournament.players[before.white].score;
    for (int key : {'0', '1', '3', '9'})
        press(key);
    EXPECT_EQ(tournament.shownPairings[bye].boardResult, before.boardResult);
    EXPECT_EQ(tournament.players[before.white].score, score);
    EXPECT_FALSE(tournament.modified);
}

TEST_F(WindowTest, InAMatchSystemTheDigitAndTheHalfKeyGiveTheEncounterScore) {
    load(R"(
        tournament system=1 boards=4 rounds=3
        players
          Alpha
          Beta
        round 1: 1-2)");
    showCurrentRound();
    press(keyDown);
    press('5'); // 10 of 8 game points: no such score
    EXPECT_EQ(tournament.players[0].gamePoints, 0);
    EXPECT_FALSE(tournament.modified);
    // The half-point key comes first and counts for the next digit only.
    press('.');
    press('3');
    EXPECT_EQ(tournament.players[0].gamePoints, 7);
    EXPECT_EQ(tournament.players[1].gamePoints, 1);
    EXPECT_FALSE(halfPoint);
    selectedRow = 0;
    press('2');
    EXPECT_EQ(tournament.players[0].gamePoints, 4);
    EXPECT_EQ(tournament.players[1].gamePoints, 4);
}

TEST_F(WindowTest, RoundKeysShowThePreviousNextAndCurrentRound) {
    load(R"(
        tournament rounds=5
        players
          A
          B
        round 1: 1-2 1-0
        round 2: 2-1 1-0
        round 3: 1-2)");
    struct Step {
        int key;
        int shown;
    } steps[] = {{keyF5, 2}, {keyF5, 1}, {keyF5, 1}, {keyF6, 2}, {keyF7, 3}, {keyF6, 3}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(tournament.shownRound, s.shown);
        EXPECT_FALSE(listMode);
    }
    EXPECT_EQ(ViewMode, 90);
}

TEST_F(WindowTest, ScrollBarsAndKeysMoveTheListWithinItsRange) {
    // Long names: the list is wider than the window.
    std::string text = "players\n";
    for (int i = 1; i <= 120; ++i)
        text += " P" + std::to_string(i) + std::string(140, 'x') + "\n";
    load(text.c_str());
    const int line = lineHeight;
    const int page = (clientHeight / line - 2) * line;
    ASSERT_GT(scrollMaxY, page);
    struct Step {
        WindowEvent event;
        int code; // scroll code, or a key
        int thumb;
        int y;
    } steps[] = {
        {WindowEvent::vScroll, static_cast<int>(ScrollCode::lineDown), 0, line},
        {WindowEvent::vScroll, static_cast<int>(ScrollCode::pageDown), 0, line + page},
        {WindowEvent::vScroll, static_cast<int>(ScrollCode::lineUp), 0, page},
        {WindowEvent::vScroll, static_cast<int>(ScrollCode::thumbPosition), line * 3 + 5, line * 3},
        {WindowEvent::keyDown, keyEnd, 0, scrollMaxY / line * line},
        {WindowEvent::keyDown, keyPageDown, 0, scrollMaxY / line * line},
        {WindowEvent::keyDown, keyHome, 0, 0},
        {WindowEvent::keyDown, keyPageUp, 0, 0},
        {WindowEvent::keyDown, keyPageDown, 0, page},
    };
    for (const Step& s : steps) {
        send(s.event, s.code, s.thumb);
        EXPECT_EQ(scrollY, s.y) << "after code " << s.code;
        EXPECT_EQ(scrollPosition(ScrollBar::vertical), s.y);
    }
    paintWindow();
    ASSERT_GT(listWidth, clientWidth);
    press(keyRight);
    EXPECT_EQ(scrollX, 10);
    send(WindowEvent::hScroll, static_cast<int>(ScrollCode::thumbPosition), 77);
    EXPECT_EQ(scrollX, 50);
    press(keyLeft);
    EXPECT_EQ(scrollX, 40);
    send(WindowEvent::hScroll, static_cast<int>(ScrollCode::top));
    EXPECT_EQ(scrollX, 0);
    // A list that fits the window does not move sideways.
    load("players\n A\n B\n");
    paintWindow();
    press(keyRight);
    EXPECT_EQ(scrollX, 0);
}

// End brings the last lines of the list into view, whatever the list: a pairing list of 40
// boards (its lines, not 3/2 lines a board) and a list that fits the window, which does not
// scroll at all.
TEST_F(WindowTest, EndShowsTheEndOfTheListAndAShortListStays) {
    std::string text = "tournament rounds=5\nplayers\n";
    for (int i = 1; i <= 80; ++i)
        text += " P" + std::to_string(1000 + i) + "\n";
    text += "round 1:";
    for (int i = 1; i <= 80; i += 2)
        text += (i > 1 ? ", " : " ") + std::to_string(i) + "-" + std::to_string(i + 1);
    load(text.c_str());
    command(90);
    paintWindow();
    press(keyEnd);
    ASSERT_GT(scrollY, 0);
    const RecordingCanvas& shown = paintWindow();
    const CanvasOp* last = shown.findText("P1079");
    ASSERT_NE(last, nullptr) << "the last board is drawn";
    EXPECT_GE(last->y1, toolbarOffset());
    EXPECT_LT(last->y1 + lineHeight, toolbarOffset() + clientHeight);

    load("players\n A\n B\n C\n");
    command(110);
    paintWindow();
    press(keyEnd);
    press(keyPageDown);
    EXPECT_EQ(scrollY, 0);
    EXPECT_NE(paintWindow().findText("C"), nullptr);
}

TEST_F(WindowTest, EnterOpensTheSelectedPlayer) {
    load(roundWithBye);
    command(110);
    press(keyDown);
    ASSERT_EQ(selectedRow, 0);
    expectDialog("NEWPLAYER").press(idCancel);
    press(keyEnter);
    EXPECT_TRUE(editExisting);
}

} // namespace
