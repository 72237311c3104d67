// The mouse on the main window, and what a paint draws: rows and boards chosen by a click, a
// range dragged in the left margin, players and lots exchanged by two clicks, double and right
// clicks, the marks, and a paint of a long list drawing only what is in view.
#include "tests/shell/window_fixture.h"

#include "platform/choices.h"
#include "results/scoring.h"
#include "views/drawlist.h"
#include "views/listgeometry.h"

#include <set>
#include <string>

namespace {

// A point on the line of position k (a row, or a board), `dx` right of the list's left edge.
struct Point {
    int x, y;
};
Point at(int k, int dx = 60) {
    return {listLeft() + dx, static_cast<int>(positionTop(k, listTop())) + 2};
}

void click(Point p) {
    WindowTest::send(WindowEvent::leftDown, 0, p.x, p.y);
    WindowTest::send(WindowEvent::leftUp, 0, p.x, p.y);
}

std::string players(int n) {
    std::string text = "tournament rounds=5\nplayers\n";
    for (int i = 1; i <= n; ++i)
        text += " P" + std::to_string(1000 + i) + " club=" + std::to_string(i % 5 + 1) + "\n";
    return text;
}

TEST_F(WindowTest, AClickChoosesTheRowUnderItAndOutsideTheListNothing) {
    load(players(8).c_str());
    paintWindow();
    click(at(3));
    EXPECT_EQ(selectedRow, 3);
    const RecordingCanvas& shown = paintWindow();
    const MarkRect mark = selectionMark(3, listLeft(), listTop());
    bool framed = false;
    for (const CanvasOp& op : shown.ops)
        framed |= op.kind == CanvasOp::rectangleOp && op.x1 == mark.left && op.y1 == mark.top;
    EXPECT_TRUE(framed) << "the selected row is framed";
    click({listLeft() + 60, static_cast<int>(listTop()) + 2}); // the header line
    EXPECT_EQ(selectedRow, -1);
    click(at(40)); // below the last row
    EXPECT_EQ(selectedRow, -1);
}

TEST_F(WindowTest, ARangeIsDraggedInTheLeftMarginAndCopied) {
    load(players(120).c_str());
    paintWindow();
    send(WindowEvent::leftDown, 0, at(2, 3).x, at(2, 3).y);
    EXPECT_EQ(cursorKind(), CursorKind::select);
    send(WindowEvent::mouseMove, 0, at(5, 3).x, at(5, 3).y, modLeftButton);
    send(WindowEvent::leftUp, 0, at(5, 3).x, at(5, 3).y);
    EXPECT_EQ(rangeStart, 2);
    EXPECT_EQ(rangeEnd, 5);
    bool inverted = false;
    for (const CanvasOp& op : paintWindow().ops)
        inverted |= op.kind == CanvasOp::invertOp;
    EXPECT_TRUE(inverted);
    command(72);
    std::string text;
    ASSERT_TRUE(getClipboardText(text));
    EXPECT_EQ(text.substr(0, 11), "Bravoni   4");

    // Dragged below the window the list scrolls on, a page at a time.
    send(WindowEvent::leftDown, 0, at(0, 3).x, at(0, 3).y);
    send(WindowEvent::nonClientMouseMove, 0, at(0, 3).x, toolbarOffset() + clientHeight + 30, modLeftButton);
    EXPECT_GT(scrollY, 0);
    EXPECT_GT(rangeEnd, 30);
    send(WindowEvent::nonClientLeftUp, 0, at(0, 3).x, toolbarOffset() + clientHeight + 30);
    EXPECT_FALSE(timerRunning(162));
    // A click to the right of the margin ends the range.
    click(at(1));
    EXPECT_EQ(rangeStart, -1);
}

// The group view of an individual tournament lists fewer rows (its club groups) than the order
// list has entries (every player): in the round-by-round table, which keeps the order list
// whole, a click or a drag below the groups is on no row.
TEST_F(WindowTest, BelowTheGroupsOfTheGroupViewThereIsNoRow) {
    load(players(10).c_str()); // five clubs of two players
    tournament.groupMinPlayers = 2;
    command(116);
    command(118);
    ASSERT_EQ(listedEntrantCount(), 5);
    paintWindow();
    ASSERT_EQ(tournament.orderCount, 10);
    click(at(7));
    EXPECT_EQ(selectedRow, -1);
    click(at(4));
    EXPECT_EQ(selectedRow, 4);
    send(WindowEvent::leftDown, 0, at(1, 3).x, at(1, 3).y);
    send(WindowEvent::mouseMove, 0, at(8, 3).x, at(8, 3).y, modLeftButton);
    send(WindowEvent::leftUp, 0, at(8, 3).x, at(8, 3).y);
    EXPECT_EQ(rangeStart, 1);
    EXPECT_EQ(rangeEnd, 1) << "below the groups the range stays where it was";
}

const char* const roundWithBye = R"(
    tournament rounds=5
    players
      Anna
      Bert
      Cees
      Dirk
      Eva
    round 1: 1-2, 3-4, 5 bye)";

TEST_F(WindowTest, AClickOnABoardSelectsItButAByeLineKeepsTheSelection) {
    load(roundWithBye);
    command(90);
    paintWindow();
    click(at(1));
    EXPECT_EQ(selectedRow, 1);
    EXPECT_TRUE(boardSelected);
    int bye = -1;
    for (int b = 0; b < tournament.boardCount; ++b)
        if (tournament.shownPairings[b].black < 0) bye = b;
    ASSERT_GE(bye, 0);
    click(at(bye));
    EXPECT_EQ(selectedRow, 1);
    click({listLeft() + 60, static_cast<int>(listTop()) + 40 * lineHeight}); // below the list
    EXPECT_EQ(selectedRow, -1);
    EXPECT_FALSE(boardSelected);
}

TEST_F(WindowTest, TwoClicksInExchangeModeExchangeThePlayers) {
    load(roundWithBye);
    command(82);
    paintWindow();
    const int white0 = tournament.shownPairings[0].white, black1 = tournament.shownPairings[1].black;
    click(at(0, boardColumnX + 2));
    EXPECT_EQ(pickedSide, 0);
    answerMessage(answerYes, 58);
    click(at(1, boardColumnX + boardColumnWidth + 2));
    EXPECT_EQ(pickedSide, -1);
    EXPECT_EQ(tournament.shownPairings[0].white, black1);
    EXPECT_EQ(tournament.shownPairings[1].black, white0);
    EXPECT_EQ(cell(black1, 0).opponent, tournament.shownPairings[0].black);
    // A click beside the names picks nobody; Escape takes a pick back.
    click(at(0, boardColumnX - 20));
    EXPECT_EQ(pickedSide, -1);
    click(at(1, boardColumnX + 2));
    EXPECT_EQ(pickedSide, 2);
    press(keyEscape);
    EXPECT_EQ(pickedSide, -1);
}

TEST_F(WindowTest, TwoClicksInTheListOfLotsExchangeTheNumbers) {
    load(players(6).c_str());
    command(122);
    paintWindow();
    const int first = tournament.order[0], third = tournament.order[2];
    click(at(0));
    EXPECT_EQ(pickedSide, 0);
    EXPECT_EQ(selectedRow, -1) << "a click picks a lot, it selects no row";
    answerMessage(answerNo, 58);
    click(at(2));
    EXPECT_EQ(tournament.players[first].pairingNumber, 1);
    click(at(0));
    answerMessage(answerYes, 58);
    click(at(2));
    EXPECT_EQ(tournament.players[first].pairingNumber, 3);
    EXPECT_EQ(tournament.players[third].pairingNumber, 1);
}

// The list of lots leaves out the players the selection does not show: a first pick follows its
// player to his row, and goes when he is left out.
TEST_F(WindowTest, AFirstPickOfTheLotsFollowsItsPlayerThroughTheSelection) {
    load(R"(
        players
          Anna sex=f
          Bert sex=m
          Cees sex=m
          Dora sex=f)");
    command(122);
    paintWindow();
    const int dora = tournament.order[3];
    click(at(3));
    ASSERT_EQ(pickedSide, 3);
    tournament.selection.sexFilter = 2; // women only
    paintWindow();
    ASSERT_EQ(listedEntrantCount(), 2);
    EXPECT_EQ(pickedSide, 1);
    EXPECT_EQ(tournament.order[1], dora);
    click(at(1)); // the same name again takes the pick back
    EXPECT_EQ(pickedSide, -1);
    click(at(0));
    tournament.selection.sexFilter = 1; // men only: Anna is left out
    paintWindow();
    EXPECT_EQ(pickedSide, -1);
}

TEST_F(WindowTest, DoubleAndRightClicksOpenThePlayerAndHisPairings) {
    load(roundWithBye);
    command(110);
    paintWindow();
    expectDialog("NEWPLAYER").press(idCancel);
    click(at(2));
    send(WindowEvent::leftDoubleClick, 0, at(2).x, at(2).y);
    expectDialog("SHOWPAIRINGS").press(idOk);
    send(WindowEvent::rightDown, 0, at(4).x, at(4).y);
    EXPECT_EQ(selectedRow, 4);
}

TEST_F(WindowTest, APaintOfALongListDrawsOnlyTheRowsInView) {
    load(players(999).c_str());
    command(113);
    const RecordingCanvas& shown = paintWindow();
    std::set<int> rows;
    for (const CanvasOp& op : shown.ops)
        if (op.kind == CanvasOp::textOp) rows.insert(op.y1);
    const int inView = (toolbarOffset() + clientHeight) / lineHeight + 2;
    EXPECT_LE(static_cast<int>(rows.size()), inView);
    EXPECT_GT(static_cast<int>(rows.size()), inView / 2);
    // Far down the list, the same.
    press(keyEnd);
    rows.clear();
    for (const CanvasOp& op : paintWindow().ops)
        if (op.kind == CanvasOp::textOp) rows.insert(op.y1);
    EXPECT_LE(static_cast<int>(rows.size()), inView);
}

} // namespace

namespace {
TEST_F(WindowTest, TheLogoShowsUntilTheFirstRepaintWhichShowsTheList) {
    load(players(4).c_str());
    splashCounter = 2;
    const RecordingCanvas& first = paintWindow();
    EXPECT_EQ(first.bitmaps().size(), 1u);
    EXPECT_EQ(first.findText("P1001"), nullptr);
    const RecordingCanvas& second = paintWindow();
    EXPECT_TRUE(second.bitmaps().empty());
    EXPECT_NE(second.findText("P1001"), nullptr) << "no blank paint between the logo and the list";
}
} // namespace

namespace {
// A team event as an arbiter works it: the team view on, a team clicked, its line-up and its
// record opened by their keys, the team standings drawn.
TEST_F(WindowTest, ATeamIsClickedAndWorkedWithTheTeamKeys) {
    load(R"(
        tournament boards=2 rounds=5
        players
          Ann club=1
          Bob club=1
          Cat club=2
          Dan club=2
          Eve club=1
          Fay club=2
        teams
          Rooks 1 2 club=1
          Knights 3 4 club=2
        round 1: 1-3 1-0, 2-4 =)");
    command(115);
    command(116);
    ASSERT_TRUE(teamView);
    EXPECT_EQ(listedEntrantCount(), 2);
    command(113);
    paintWindow();
    const int knights = tournament.order[0] == 1 ? 0 : 1;
    click(at(knights));
    ASSERT_EQ(selectedRow, knights);
    expectDialog("ASSIGNMEMBERS")
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 730), "Knights"); })
        .pick(732, std::string("Fay"))
        .press(idOk);
    press('M', modControl);
    EXPECT_EQ(lineUpPlayer(1, 0, 1), 5) << "Fay on board 1 for round 2";
    expectDialog("NEWTEAM")
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 710), "Knights"); })
        .press(idCancel);
    press(keyF10);
    // The team standings list the teams.
    const RecordingCanvas& shown = paintWindow();
    EXPECT_NE(shown.findText("Rooks"), nullptr);
    EXPECT_NE(shown.findText("Knights"), nullptr);
    EXPECT_EQ(shown.findText("Ann"), nullptr);
    // In the player view the team keys act on nobody.
    command(115);
    selectedRow = 0;
    press(keyF10);
    press('M', modControl);
}
} // namespace
