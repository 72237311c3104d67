// The round-by-round table and the grid cross table as drawn.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/render.h"

#include "platform/headless/recording_canvas.h"
#include "results/ranking.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class CrossTables : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        prepareViews();
    }
    RecordingCanvas show(int layout) {
        ViewMode = 113;
        listMode = true;
        standingsLayout = layout;
        SortEntrants();
        return paintList();
    }
};

TEST_F(CrossTables, RoundByRoundRowsWithOpponentsColoursPointsFloatsAndTotal) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=4
        players
          Anna
          Bert
          Cees
        round 1: 1-2 1-0, 3 bye
        round 2: 3-1 =, 2 absent
    )"));
    tournament.players[0].floatThisRound = -1;
    tournament.players[2].floatLastRound = 1;
    RecordingCanvas canvas = show(1);
    EXPECT_EQ(rowText(canvas, 4 * 16), "     Name  Round 1  Round 2");
    // Rows in standings order: Anna 1.5, Cees 1.5, Bert 0.
    EXPECT_EQ(rowText(canvas, 5 * 16), "  1  Anna    3 W 1    2 B \xBD  v   1.5");
    EXPECT_EQ(rowText(canvas, 6 * 16), "  2  Cees    0 - 1    1 W \xBD    ^ 1.5");
    EXPECT_EQ(rowText(canvas, 7 * 16), "  3  Bert    1 B 0    0 - 0      0.0");
    // The last round paired: no float markers.
    tournament.roundCount = 2;
    EXPECT_EQ(rowText(show(1), 5 * 16), "  1  Anna    3 W 1    2 B \xBD  1.5");
}

TEST_F(CrossTables, GridSumsEveryMeetingAndAddsAByeColumnForAnOddField) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=6 system=2
        players
          Anna
          Bert
          Cees
        round 1: 1-2 1-0, 3 bye
        round 2: 3-1 =, 2 bye
        round 3: 2-3 +-, 1 bye
        round 4: 2-1 =, 3 bye
    )"));
    RecordingCanvas canvas = show(2);
    const int row = 4 * 16 + 16 * 8 / 5; // the first row under the heading row
    const int drop = 16 * 3 / 10;
    EXPECT_EQ(rowText(canvas, 4 * 16 + drop), "    Name   1  2  3  B Tot");
    // Anna 1 + ½ against Bert over two games, ½ against Cees, and a bye.
    // The cells, each centred in its three characters: "#", "1½" (two games), "½", the bye
    // column "1", and the total.
    std::vector<std::string> cells;
    std::vector<int> left;
    for (const CanvasOp* op : canvas.textsOnRow(row + drop)) {
        cells.push_back(op->text);
        left.push_back(op->x1);
    }
    ASSERT_EQ(cells, (std::vector<std::string>{" 1", "Anna", "#", "1\xBD", "\xBD", "1", " 3"}));
    const int firstCell = left[2] - 8; // "#" stands one character into its cell
    EXPECT_EQ(left[3], firstCell + 24 + 4);
    EXPECT_EQ(left[4], firstCell + 48 + 8);
    EXPECT_EQ(left[5], firstCell + 72 + 8);
    // Bert's forfeit win over Cees is one game not played: "F" on both sides.
    EXPECT_NE(canvas.findText("F"), nullptr);
    // Rules: a horizontal one per row edge, vertical ones at both edges, around the number and
    // name columns and after each cell.
    int horizontal = 0, vertical = 0;
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == CanvasOp::lineOp) (op.y1 == op.y2 ? horizontal : vertical)++;
    EXPECT_EQ(horizontal, 3 + 2);
    EXPECT_EQ(vertical, 3 + (3 + 1) + 1);
}

TEST_F(CrossTables, GridColumnsWidenForThreeDigitNumbersSoThatNoTextsTouch) {
    struct Case {
        int players;
        int cellChars, numberChars; // 3 and 3 up to 99 entrants, as every smaller grid has them
    };
    for (const Case& c : {Case{99, 3, 3}, Case{100, 4, 4}, Case{169, 4, 4}}) {
        // One round in which the top half beats the bottom half: every row has a result in a
        // column of the other half, the winners' in the three-digit columns.
        std::string text = "tournament rounds=5\nplayers\n";
        for (int i = 1; i <= c.players; ++i) text += "  P" + std::to_string(i) + "\n";
        text += "round 1:";
        const int half = c.players / 2;
        for (int b = 1; b <= half; ++b) text += (b > 1 ? ", " : " ") + std::to_string(b) + "-" + std::to_string(b + half) + " 1-0";
        if (c.players % 2) text += ", " + std::to_string(c.players) + " bye";
        ASSERT_TRUE(buildTournament(text + "\n"));
        prepareViews();
        const RecordingCanvas canvas = [&] {
            ViewMode = 113;
            listMode = true;
            standingsLayout = 2;
            SortEntrants();
            return paintList(0, 30000);
        }();
        // The column numbers over the cells, right-aligned a half character in.
        const int headingRow = 4 * 16 + 16 * 3 / 10;
        std::vector<const CanvasOp*> heading = canvas.textsOnRow(headingRow);
        ASSERT_GE(heading.size(), 3u) << c.players;
        EXPECT_EQ(heading[0]->text, "Name");
        EXPECT_EQ(heading[0]->x1, testMargin + c.numberChars * 8 + 4) << c.players;
        EXPECT_EQ(heading[1]->text, std::string(static_cast<size_t>(c.cellChars - 2), ' ') + "1") << c.players;
        EXPECT_EQ(heading[2]->x1 - heading[1]->x1, c.cellChars * 8) << c.players;

        // On every line of the picture, a half character at least between neighbouring texts.
        std::map<int, std::vector<std::pair<int, int>>> lines;
        for (const CanvasOp& op : canvas.ops)
            if (op.kind == CanvasOp::textOp && op.y1 >= headingRow) lines[op.y1].emplace_back(op.x1, op.x2);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.players + 1)) << c.players;
        for (auto& [y, spans] : lines) {
            std::sort(spans.begin(), spans.end());
            for (size_t k = 1; k < spans.size(); ++k)
                EXPECT_GE(spans[k].first, spans[k - 1].second + 4)
                    << c.players << " players, line at " << y << ": " << rowText(canvas, y);
        }
    }
}

TEST_F(CrossTables, ClubGroupsHaveNoCrossTable) {
    ASSERT_TRUE(buildTournament(R"(
        players
          Anna club=1
          Bert club=1
          Cees club=1
        round 1: 1-2 1-0, 3 bye
    )"));
    teamView = true;
    tournament.teamCount = 0;
    appendTeam("Club 1");
    for (int layout : {1, 2}) {
        RecordingCanvas canvas = show(layout);
        EXPECT_EQ(canvas.findText("Club 1"), nullptr);
        for (const CanvasOp& op : canvas.ops) EXPECT_NE(op.kind, CanvasOp::lineOp);
    }
}

} // namespace
