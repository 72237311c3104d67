// A list too wide for the paper: the smallest printed size, the cuts between its columns, the
// names repeated on every strip, and nothing of the picture lost or printed twice.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/render.h"

#include "results/ranking.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/print.h"
#include "views/printcommands.h"
#include "views/printstrips.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A table line: a number, a name and `cells` cells of `cellWidth`, from x = 100.
void addLine(std::vector<DrawnText>& texts, int y, int nameWidth, int cells, int cellWidth = 30) {
    texts.push_back({1, y, 100, 120});
    texts.push_back({1, y, 130, 130 + nameWidth});
    for (int c = 0; c < cells; ++c) texts.push_back({1, y, 400 + c * cellWidth + 5, 400 + c * cellWidth + 25});
}

} // namespace

TEST(PlanStrips, CutsBetweenColumnsBesideTheNames) {
    struct Row {
        const char* what;
        int cells, width;
        int strips;   // expected strips (0: printed whole)
        int keyRight; // expected end of the key
    };
    const Row rows[] = {
        {"a table that fits is printed whole", 20, 1000, 0, 100},
        // 40 cells of 30 pixels after a key of names that end by 360: 1200 pixels beside it, in
        // strips of at most 595.
        {"two strips beside the names", 40, 900, 3, 405},
        {"a key wider than half the paper is not repeated", 40, 500, 4, 100},
    };
    for (const Row& row : rows) {
        std::vector<DrawnText> texts;
        // The header line runs over the columns; it must not move the cuts.
        texts.push_back({1, 0, 100, 900});
        for (int y = 20; y < 100; y += 20) addLine(texts, y, 150 + y, row.cells);
        const StripPlan plan = planStrips(texts, 100, row.width, 10);
        EXPECT_EQ(static_cast<int>(plan.strips.size()), row.strips) << row.what;
        if (row.strips == 0) continue;
        EXPECT_EQ(plan.keyRight, row.keyRight) << row.what;
        const int room = row.width - (plan.keyRight - 100);
        int widest = 0, narrowest = room;
        for (size_t k = 0; k < plan.strips.size(); ++k) {
            const StripPlan::Strip& s = plan.strips[k];
            EXPECT_EQ(s.from, k == 0 ? plan.keyRight : plan.strips[k - 1].to) << row.what;
            EXPECT_LE(s.to - s.from, room) << row.what;
            if (k + 1 < plan.strips.size()) narrowest = std::min(narrowest, s.to - s.from);
            widest = std::max(widest, s.to - s.from);
            // No text of a table line is cut.
            for (const DrawnText& t : texts)
                EXPECT_FALSE(t.y > 0 && t.left < s.to && s.to < t.right) << row.what << ": cut at " << s.to;
        }
        // Even strips: none is much narrower than the widest.
        EXPECT_LE(widest - narrowest, 30) << row.what;
    }
}

TEST(StripCanvas, ShowsTheKeyAndItsOwnPartMovedBesideIt) {
    StripPlan plan;
    plan.left = 100;
    plan.keyRight = 300;
    plan.strips = {{300, 600}, {600, 900}};
    RecordingCanvas device;
    StripCanvas second(device, plan, 1);
    second.drawText(110, 0, "Name");                  // the key: where it is
    second.drawText(110, 20, std::string(40, 'x'));   // the header line, wider than the key: left out
    second.drawText(650, 0, "12");                    // the strip's own: moved to 350
    second.drawText(400, 0, "early");                 // the first strip's: left out
    second.drawText(900, 0, "late");                  // the next strip's: left out
    second.drawLine(100, 40, 1000, 40);               // a rule across: the key's part and the strip's
    second.drawLine(900, 40, 900, 80);                // the strip's right border is drawn
    second.drawLine(950, 40, 950, 80);                // a rule of the next strip is not
    second.fillRectangle(580, 50, 620, 60, colourBlack);

    std::vector<std::string> texts;
    for (const CanvasOp& op : device.ops)
        if (op.kind == CanvasOp::textOp) texts.push_back(op.text + "@" + std::to_string(op.x1));
    EXPECT_EQ(texts, (std::vector<std::string>{"Name@110", "12@350"}));
    std::vector<std::vector<int>> lines, fills;
    for (const CanvasOp& op : device.ops) {
        if (op.kind == CanvasOp::lineOp) lines.push_back({op.x1, op.y1, op.x2, op.y2});
        if (op.kind == CanvasOp::fillOp) fills.push_back({op.x1, op.x2});
    }
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{{100, 40, 300, 40}, {300, 40, 600, 40}, {600, 40, 600, 80}}));
    EXPECT_EQ(fills, (std::vector<std::vector<int>>{{300, 320}}));

    // The first strip is the picture itself up to its end.
    device.clear();
    StripCanvas first(device, plan, 0);
    first.drawText(110, 20, std::string(40, 'x'));
    first.drawText(400, 0, "early");
    first.drawText(650, 0, "12");
    ASSERT_EQ(device.ops.size(), 2u);
    EXPECT_EQ(device.ops[1].x1, 400);
}

class WideListPrint : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        printState = PrintState{};
    }
};

TEST_F(WideListPrint, AGridPrintsReadablyOnStripsWithNamesAndHeadingsOnEach) {
    // 80 players in cells of three characters, 120 with three-digit numbers in wider ones.
    for (const int players : {80, 120}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        printState = PrintState{};
        // One round: every player has one game, every column a number.
        std::string text = "tournament rounds=5\nplayers\n";
        for (int i = 1; i <= players; ++i) text += "  Player" + std::to_string(i) + "\n";
        text += "round 1:";
        for (int b = 0; b < players / 2; ++b) text += (b ? ", " : " ") + std::to_string(2 * b + 1) + "-" + std::to_string(2 * b + 2) + " 1-0";
        ASSERT_TRUE(buildTournament(text + "\n"));
        prepareViews();
        ViewMode = 113;
        standingsLayout = 2;
        SortEntrants();
        paintList();
        const DeviceCaps a4{2480, 3508, 210, 297, 300, 300};
        setHeadlessPrinter(a4);
        answerPrintDialog(true);
        const size_t printed = printedDocuments().size();
        PrintDisplay();
        ASSERT_EQ(printedDocuments().size(), printed + 1);
        const std::vector<RecordingCanvas>& pages = printedDocuments().back().pages;

        const int margin = 118, right = 2480 - margin;
        const int smallest = smallestListTextHeight(a4);
        std::map<std::string, int> headings;           // a column number -> times printed
        std::map<std::string, std::set<size_t>> names; // a name -> the pages it is printed on
        int strips = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            for (const CanvasOp& op : pages[p].ops) {
                if (op.kind != CanvasOp::textOp) continue;
                EXPECT_GE(op.y2 - op.y1, smallest) << op.text;
                EXPECT_GE(op.x1, margin) << op.text << " on page " << p + 1;
                EXPECT_LE(op.x2, right) << op.text << " on page " << p + 1;
                if (op.text.rfind("Player", 0) == 0) names[op.text].insert(p);
            }
            if (pages[p].findText("Player1")) ++strips;
            // Every page has the column headings at its top, the later bands of rows too.
            const CanvasOp* name = pages[p].findText("Name");
            ASSERT_NE(name, nullptr) << "page " << p + 1;
            for (const CanvasOp& op : pages[p].ops) {
                const bool row = op.kind == CanvasOp::textOp && op.text.rfind("Player", 0) == 0;
                EXPECT_TRUE(!row || op.y1 >= name->y2) << op.text << " above the headings of page " << p + 1;
            }
            for (const CanvasOp* op : pages[p].textsOnRow(name->y1))
                if (op->text != "Name") ++headings[op->text];
        }
        ASSERT_GE(strips, 2);
        ASSERT_EQ(pages.size() % strips, 0u);
        const int bands = static_cast<int>(pages.size()) / strips;
        ASSERT_GE(bands, 2);
        // Every column is printed once a band of rows, on one strip; every name on every strip of its
        // band, and on no other page.
        for (int j = 1; j <= players; ++j) {
            char number[8];
            std::snprintf(number, sizeof number, players < 100 ? "%2d" : "%3d", j);
            EXPECT_EQ(headings[number], bands) << "column " << j;
        }
        EXPECT_EQ(names.size(), static_cast<size_t>(players));
        for (const auto& [name, on] : names) EXPECT_EQ(static_cast<int>(on.size()), strips) << name;
        // The window's own picture is not touched by the print.
        EXPECT_EQ(screenClientWidth, testClientWidth);
    }
}
