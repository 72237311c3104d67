// The row geometry the window uses for its marks and clicks agrees with what DrawList drew:
// every board and row is found where its text lies, and the lines between them are none.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/render.h"

#include "platform/headless/recording_canvas.h"
#include "results/ranking.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/listgeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RowGeometry : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        prepareViews();
        settings.listOptions.pairingShowNumber = 0;
    }
    void showPairings() {
        tournament.shownRound = tournament.roundsPaired;
        rebuildPairingList(tournament.roundsPaired - 1);
        ViewMode = 90;
        listMode = false;
    }
};

// Every board's number is drawn at the top positionTop gives, and positionAt finds it over its
// whole line height and nowhere else.
void expectBoardsWhereDrawn(const RecordingCanvas& canvas, int32_t listTop) {
    int found = 0;
    for (int k = 0; k < tournament.boardCount; ++k) {
        const PairingEntry& e = tournament.shownPairings[static_cast<size_t>(k)];
        const CanvasOp* name = canvas.findText(std::string(playerName(e.white)));
        ASSERT_NE(name, nullptr) << k;
        EXPECT_EQ(positionTop(k, listTop), name->y1) << k;
        EXPECT_EQ(positionAt(name->y1, listTop), k);
        EXPECT_EQ(positionAt(name->y1 + lineHeight - 1, listTop), k);
        ++found;
    }
    EXPECT_EQ(found, tournament.boardCount);
    EXPECT_EQ(positionAt(listTop + 4 * lineHeight, listTop), -1); // the line under the heading
    EXPECT_EQ(positionAt(positionTop(tournament.boardCount - 1, listTop) + lineHeight, listTop), -1);
}

TEST_F(RowGeometry, BoardsAfterSectionGapsAndTeamHeadings) {
    ASSERT_TRUE(buildTournament(R"(
        tournament boards=2
        players
          A1 section=1
          A2 section=1
          B1 section=1
          B2 section=1
          C1 section=2
          C2 section=2
          D1 section=2
          D2 section=2
        teams
          Alfa 1 2
          Beta 3 4
          Gamma 5 6
          Delta 7 8
        round 1: 1-3, 4-2, 5-7, 8-6
    )"));
    tournament.pairBySection = 1;
    showPairings();
    for (int32_t top : {0, -48, 26}) {
        RecordingCanvas canvas;
        DrawList(canvas, 0, top, testClientWidth, testClientHeight);
        expectBoardsWhereDrawn(canvas, top);
        // The team heading of the second match and the half line before the new section.
        const int32_t heading = positionTop(2, top) - lineHeight;
        EXPECT_NE(canvas.findText("Gamma"), nullptr);
        EXPECT_EQ(canvas.findText("Gamma")->y1, heading);
        EXPECT_EQ(positionAt(heading, top), -1);
        EXPECT_EQ(positionAt(heading - lineHeight / 2, top), -1);
    }
}

TEST_F(RowGeometry, SidesOfABoardAndTheMarksAroundThem) {
    ASSERT_TRUE(buildTournament(R"(
        tournament boards=2
        players
          A1
          A2
          B1
          B2
        teams
          Alfa 1 2
          Beta 3 4
        round 1: 1-3, 4-2
    )"));
    settings.teamColoursSwapped = 1;
    showPairings();
    RecordingCanvas canvas = paintList();
    // Board 1 (index 1) shows A2, its black player, on the left.
    const CanvasOp* left = canvas.findText("A2");
    const CanvasOp* right = canvas.findText("B2");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->x1, boardColumnX);
    EXPECT_EQ(right->x1, boardColumnX + boardColumnWidth);
    struct Case {
        int x;
        int side;
    } cases[] = {{left->x1, 1}, {left->x1 + nameColumnWidth - 1, 1}, {right->x1, 0}, {left->x1 - 1, -1},
                 {left->x1 + nameColumnWidth, -1}, {right->x1 + nameColumnWidth, -1}};
    for (const Case& c : cases) EXPECT_EQ(boardSideAt(1, c.x, 0), c.side) << c.x;
    EXPECT_EQ(boardSideAt(0, left->x1, 0), 0); // board 0 is not swapped
    EXPECT_EQ(boardSideAt(7, left->x1, 0), -1);

    // A pick of black on board 1 is framed around the name on the left, short of the team
    // number that follows the name column.
    MarkRect pick = pickMark(2 * 1 + 1, 0, 0);
    EXPECT_EQ(pick.left, left->x1 - 5);
    EXPECT_GT(pick.right, left->x1 + 2 * charWidth);
    EXPECT_LT(pick.right, left->x1 + nameColumnWidth);
    EXPECT_EQ(pick.top, left->y1);
    EXPECT_EQ(pick.bottom - pick.top, textHeight);
    MarkRect selected = selectionMark(1, 0, 0);
    EXPECT_EQ(selected.left, 10);
    EXPECT_EQ(selected.right, 10 + listWidth);
    EXPECT_EQ(selected.top, left->y1);
    EXPECT_TRUE(selectionMark(2, 0, 0).empty());
}

TEST_F(RowGeometry, RowsOfTheListsAndOfTheGrid) {
    ASSERT_TRUE(buildTournament(R"(
        players
          Anna
          Bert
          Cees
        round 1: 1-2 1-0, 3 bye
    )"));
    ViewMode = 113;
    listMode = true;
    SortEntrants();
    for (int layout : {0, 1, 2}) {
        standingsLayout = layout;
        RecordingCanvas canvas = paintList(0);
        for (int k = 0; k < tournament.orderCount; ++k) {
            const CanvasOp* name = canvas.findText(std::string(playerName(tournament.order[k])));
            ASSERT_NE(name, nullptr);
            // The grid's text sits 3/10 of a line below its row's top.
            const int32_t top = positionTop(k, 0);
            EXPECT_EQ(name->y1 - top, layout == 2 ? lineHeight * 3 / 10 : 0) << layout;
            EXPECT_EQ(positionAt(name->y1, 0), k) << layout;
        }
        EXPECT_EQ(positionAt(positionTop(tournament.orderCount, 0), 0), -1);
        EXPECT_EQ(positionAt(2 * lineHeight, 0), -1);
        // Only the list layout marks its selected row.
        EXPECT_EQ(selectionMark(0, 0, 0).empty(), layout != 0);
    }
    // A range of rows, in either order.
    standingsLayout = 0;
    paintList(0);
    MarkRect range = rangeMark(2, 0, 0, 0);
    EXPECT_EQ(range.top, positionTop(0, 0));
    EXPECT_EQ(range.bottom, positionTop(2, 0) + lineHeight);
    EXPECT_TRUE(inRangeMargin(10, 0));
    EXPECT_FALSE(inRangeMargin(11, 0));
}

TEST_F(RowGeometry, LotNumbersFrameTheNameOfThePickedRow) {
    // The longest name fills its column but for the blank after it, and a four-digit rating
    // follows at once: the frame keeps clear of both.
    ASSERT_TRUE(buildTournament(R"(
        players
          Anna
          Bertrand 2551
    )"));
    ViewMode = 122;
    listMode = true;
    standingsLayout = 2; // the lot numbers are always the list
    SortEntrants();
    RecordingCanvas canvas = paintList();
    const CanvasOp* bert = canvas.findText("Bertrand");
    const CanvasOp* rating = canvas.findText("2551");
    ASSERT_NE(bert, nullptr);
    ASSERT_NE(rating, nullptr);
    MarkRect pick = pickMark(1, 0, 0);
    EXPECT_EQ(pick.left, bert->x1 - 5);
    EXPECT_EQ(pick.top, bert->y1);
    EXPECT_GT(pick.right, bert->x1 + 8 * charWidth);
    EXPECT_LT(pick.right, rating->x1);
    EXPECT_FALSE(selectionMark(1, 0, 0).empty());
}

} // namespace
