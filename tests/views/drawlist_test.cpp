// The frame of every list: the header line, the margins, printed pages scaled from the screen,
// the visible band, the splash logo and the device pixel ratio.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/render.h"

#include "platform/headless/recording_canvas.h"
#include "results/ranking.h"
#include "tournament/dates.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DrawListFrame : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        prepareViews();
    }
    void show(int view) {
        ViewMode = static_cast<int16_t>(view);
        listMode = view >= 110;
        SortEntrants();
    }
};

const char* const fourPlayers = R"(
    players
      Anand 2780
      Carlsen 2850
      Caruana 2800
      Ding 2790
    round 1: 1-2 1-0, 3-4 =
)";

std::string manyPlayers(int n) {
    std::string text = "players\n";
    for (int i = 1; i <= n; ++i) text += "  P" + std::to_string(i) + " " + std::to_string(1000 + i) + "\n";
    return text;
}

TEST_F(DrawListFrame, HeaderLineJoinsTheItemsTheOptionsAskForAndLeavesOutEmptyOnes) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    EventBlock& e = tournament.event;
    setText(e.eventName, "Club Open");
    setText(e.place, "Utrecht");
    e.startDate = ParseDate("3-5-1994");
    e.endDate = ParseDate("5-5-1994");
    ListOptions& o = settings.listOptions;
    o.showDates = 1;
    show(90);
    struct Case {
        int16_t ListOptions::*option;
        const char* line;
    } cases[] = {
        {nullptr, "Club Open in Utrecht from 03-05-1994 to 05-05-1994"},
        {&ListOptions::showEventName, " in Utrecht from 03-05-1994 to 05-05-1994"},
        {&ListOptions::showPlace, "Club Open from 03-05-1994 to 05-05-1994"},
        {&ListOptions::showDates, "Club Open in Utrecht"},
    };
    for (const Case& c : cases) {
        ListOptions saved = o;
        if (c.option) o.*(c.option) = 0;
        EXPECT_EQ(rowText(paintList(), 16), c.line);
        o = saved;
    }
    // One day: no end date; no place typed: neither its joining text.
    e.endDate = e.startDate;
    e.place[0] = 0;
    EXPECT_EQ(rowText(paintList(), 16), "Club Open from 03-05-1994");
}

TEST_F(DrawListFrame, APageTwiceTheScreenWidthDoublesTheFontAndEveryColumn) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    settings.listOptions.pairingShowNumber = 0;
    show(90);
    RecordingCanvas screen = paintList();
    const int screenCharWidth = charWidth, screenLine = lineHeight;
    ASSERT_EQ(screenCharWidth, 8);
    const CanvasOp* name = screen.findText("Carlsen");
    ASSERT_NE(name, nullptr);

    // A page of 2048 pixels over 271 mm: the margins stay 10 mm of the page.
    DeviceCaps page;
    page.horzRes = 2048;
    page.vertRes = 2896;
    page.widthMm = 271;
    page.heightMm = 383;
    RecordingCanvas paper(page);
    DrawList(paper, 0, 0, 2048, 2896);
    const CanvasOp* printed = paper.findText("Carlsen");
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(RecordingCanvas::heightOf(printed->font), 32);
    EXPECT_EQ(RecordingCanvas::charWidthOf(printed->font), 16);
    const int margin = 2048 * 10 / 271, topMargin = 2896 * 10 / 383;
    EXPECT_EQ(printed->x1 - margin, 2 * (name->x1 - testMargin));
    EXPECT_EQ(printed->y1 - topMargin, 2 * name->y1);
    // The window's metrics are the screen's again.
    EXPECT_EQ(charWidth, screenCharWidth);
    EXPECT_EQ(lineHeight, screenLine);
}

TEST_F(DrawListFrame, ThePagesOfAListContinueWhereTheLastOneEnded) {
    ASSERT_TRUE(buildTournament(manyPlayers(120)));
    show(112);
    // Pages twice the screen's width, within margins of 10 mm at top and bottom.
    DeviceCaps page;
    page.horzRes = 2048;
    page.vertRes = 2000;
    page.widthMm = 271;
    page.heightMm = 271;
    const int margin = 2000 * 10 / 271;
    const int pageHeight = 2000 - 2 * margin;
    int rowsSeen = 0;
    for (int p = 0; p < 3; ++p) {
        RecordingCanvas paper(page);
        DrawList(paper, 0, -pageHeight * p, 2048, pageHeight);
        for (const CanvasOp& op : paper.ops) {
            if (op.kind != CanvasOp::textOp || op.text.rfind('P', 0) != 0) continue;
            ++rowsSeen;
            EXPECT_GE(op.y1, margin);
            EXPECT_LT(op.y1, margin + pageHeight);
            // Row k of the list lies where the doubled screen picture puts it.
            const int k = std::stoi(op.text.substr(1)) - 1;
            EXPECT_EQ(op.y1, margin - pageHeight * p + 2 * 16 * (k + 5));
        }
    }
    EXPECT_EQ(rowsSeen, 120); // every row on exactly one page
}

TEST_F(DrawListFrame, APaintDrawsOnlyTheRowsInsideTheVisibleBand) {
    ASSERT_TRUE(buildTournament(manyPlayers(999)));
    settings.listOptions.showGamesPlayed = 0;
    show(112);
    RecordingCanvas top = paintList();
    const int visibleRows = testClientHeight / 16;
    auto rowsDrawn = [](const RecordingCanvas& c) {
        int n = 0;
        for (const CanvasOp& op : c.ops) n += op.kind == CanvasOp::textOp && op.text.rfind('P', 0) == 0;
        return n;
    };
    EXPECT_EQ(rowsDrawn(top), visibleRows - 5); // below the header, title and heading lines
    // Scrolled to the middle: one screenful, the first row shown being the one at the top.
    RecordingCanvas middle = paintList(16 * 500);
    EXPECT_EQ(rowsDrawn(middle), visibleRows);
    EXPECT_LE(middle.ops.size(), top.ops.size() + 40);
    EXPECT_EQ(listLines, 999 + 5);
}

TEST_F(DrawListFrame, TheSplashShowsOnceThenOnePaintIsEmptyThenTheList) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    show(110);
    splashCounter = 2;
    RecordingCanvas first = paintList();
    ASSERT_EQ(first.bitmaps().size(), 1u);
    const CanvasOp& logo = *first.bitmaps()[0];
    LogoRect expected = splashLogoRect(logo.bitmapWidth, logo.bitmapHeight, testClientWidth, testClientHeight);
    EXPECT_EQ(logo.x1, expected.x);
    EXPECT_EQ(logo.x2 - logo.x1, expected.width);
    EXPECT_EQ(logo.stretch, StretchMode::colourOnColour);
    EXPECT_TRUE(paintList().ops.empty());
    EXPECT_NE(paintList().findText("Carlsen"), nullptr);
    EXPECT_EQ(splashCounter, 0);
}

TEST_F(DrawListFrame, SplashScaleAndTheMenuBitmap) {
    struct Case {
        int bitmapWidth, bitmapHeight, clientWidth, clientHeight;
        LogoRect rect;
    } cases[] = {
        // 9/5 of the client over the bitmap in whole steps, halved: the height decides here,
        {200, 125, 1000, 700, {50, 69, 900, 562}}, // (1800 / 200 = 9, 1260 / 125 = 10) -> 9
        {200, 125, 300, 800, {50, 337, 200, 125}}, // the width: 540 / 200 = 2 -> the bitmap's size
        {200, 125, 100, 60, {0, 0, 0, 0}},         // no whole step fits: nothing
    };
    for (const Case& c : cases) {
        LogoRect r = splashLogoRect(c.bitmapWidth, c.bitmapHeight, c.clientWidth, c.clientHeight);
        EXPECT_EQ(r.width, c.rect.width) << c.clientWidth;
        EXPECT_EQ(r.height, c.rect.height) << c.clientWidth;
        if (r.width) {
            EXPECT_EQ(r.x, c.rect.x);
            EXPECT_EQ(r.y, c.rect.y);
        }
    }
    Bitmap b;
    b.width = 40;
    b.height = 20;
    b.pixels.assign(800, 0x123456);
    Bitmap menu = ScaleBitmapToMenuHeight(b, 30);
    EXPECT_EQ(menu.height, 30);
    EXPECT_EQ(menu.width, 60);
    EXPECT_TRUE(ScaleBitmapToMenuHeight(Bitmap{}, 30).empty());
}

TEST_F(DrawListFrame, AScreenOfTwiceTheDensityDrawsTheSameListTwiceAsLarge) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    settings.listFont.height = -16;
    show(90);
    DeviceCaps dense;
    dense.horzRes = 2048;
    dense.vertRes = 1536;
    dense.widthMm = 271;
    dense.heightMm = 203;
    dense.logPixelsX = dense.logPixelsY = 192;
    screenClientWidth = 2048;
    RecordingCanvas canvas(dense);
    DrawList(canvas, 0, 0, 2048, 1536);
    ASSERT_NE(canvas.findText("Carlsen"), nullptr);
    EXPECT_EQ(canvas.findText("Carlsen")->font.height, -32);
    EXPECT_EQ(lineHeight, 32);
    EXPECT_EQ(screenPixels(10), 20); // the margin of the marks and clicks
}

TEST_F(DrawListFrame, TheFormsGetTheirFontFromThePage) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    DeviceCaps page;
    page.horzRes = 8600;
    page.vertRes = 12000;
    page.widthMm = 210;
    page.heightMm = 297;
    struct Case {
        int view;
        int height; // of the font the form draws with (8 × 16 measured: height = 2 × width)
    } cases[] = {
        {130, 200}, // 8600 / 86 = 100 wide
        {133, 144}, // 8600 / 119 = 72
        {132, 220}, // 8600 / 78 = 110
        {131, 160}, // not a round robin: 12000 / 75
        {129, 222}, // six sheets: 12000 / 6 / 9
    };
    for (const Case& c : cases) {
        ViewMode = static_cast<int16_t>(c.view);
        RecordingCanvas paper(page);
        DrawList(paper, 0, 0, 8600, 12000);
        EXPECT_EQ(paper.current.height, c.height) << c.view;
        EXPECT_EQ(paper.current.width, 0) << c.view;
    }
}

} // namespace
