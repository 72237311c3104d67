// Printing: the geometry and page count of every printout, page ranges and copies, the print
// loop's failures, and the print commands through the headless printer.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include "results/ranking.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/forms.h"
#include "views/print.h"
#include "views/printcommands.h"

#include <string>
#include <vector>

namespace {

// Fields run pixels across and down, millimetres across and down, then dots per inch both ways. At
// 300 dots an inch 210 mm is 2480 pixels, so the 10 mm margin comes to 10 * 2480 / 210 = 118.
DeviceCaps a4() { return {2480, 3508, 210, 297, 300, 300}; }
DeviceCaps letter() { return {2550, 3300, 216, 279, 300, 300}; }

// A job that records which pages it was given and fails where it is told to.
class FakeJob : public PrintJob {
  public:
    RecordingCanvas page;
    std::vector<int> frames; // page numbers in the order printed
    // The default of -1 means no frame is refused; 0 refuses the very first.
    int failFrameAfter = -1; // frames accepted before newFrame fails
    // The first two are set by a test before the run; the last three record how far the print loop
    // got.
    bool failStart = false, failEnd = false, started = false, ended = false, aborted = false;
    // The page number last handed to the drawer. The job is not told page numbers itself, so the
    // test's drawer writes this and newFrame copies it.
    int current = 0;

    Canvas& canvas() override { return page; }
    // A single = on purpose: started takes the result that is returned, so it stays false both
    // when the start is refused and when it is not asked for.
    bool startDocument(const std::string&) override { return started = !failStart; }
    bool newFrame() override {
        // Counts the frames accepted so far over the whole job, copies included. With
        // failFrameAfter 1 the first call finds 0 frames and passes, the second finds 1 and fails
        // without recording anything.
        if (failFrameAfter >= 0 && static_cast<int>(frames.size()) >= failFrameAfter) return false;
        // Depends on the loop drawing a page before it calls newFrame. Called the other way round,
        // this would store the number of the previous page.
        frames.push_back(current);
        return true;
    }
    bool endDocument() override { return ended = !failEnd; }
    void abortDocument() override { aborted = true; }
};

class Printing : public HeadlessTest {
  protected:
    // The tournament and printState are globals that outlive a test, so both are cleared here; the
    // last print set-up would otherwise carry over into the next test's expectations.
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        printState = PrintState{};
    }
};

} // namespace

TEST(PageGeometry, BandsBetweenTheMarginsOnA4AndLetter) {
    resetTournament();
    struct Row {
        const char* what;
        DeviceCaps caps;
        int command, sheets, margin, pageHeight, width, sheetHeight;
    };
    // The margin is 10 mm on both papers, so 236 pixels go from either direction. Only command 129
    // has a sheet height in these rows. Without a usable size in millimetres the margin falls back
    // to 20 pixels: 3508 - 40 = 3468 and 2480 - 40 = 2440, while a printer of no pixels gives 0
    // and not a negative size.
    const Row rows[] = {
        {"A4, a list", a4(), 0, 6, 118, 3508 - 236, 2480 - 236, 0},
        {"Letter, a list", letter(), 0, 6, 118, 3300 - 236, 2550 - 236, 0},
        // 3272 / 6 = 545 a sheet, the page trimmed to six whole sheets.
        {"A4, six result sheets", a4(), 129, 6, 118, 545 * 6, 2480 - 236, 545},
        {"Letter, four result sheets", letter(), 129, 4, 118, 766 * 4, 2550 - 236, 766},
        {"sheets per page 0 from an old settings file", a4(), 129, 0, 118, 3272, 2480 - 236, 3272},
        {"no printer at all", DeviceCaps{0, 0, 0, 0, 0, 0}, 129, 6, 20, 0, 0, 0},
        {"a driver that reports no size", DeviceCaps{2480, 3508, 0, 1, 300, 300}, 130, 6, 20, 3468, 2440, 0},
    };
    for (const Row& row : rows) {
        // pageGeometryOf has no parameter for the sheets on a page; it reads this global, so the
        // row's value has to be in place before the call. 0 counts as one sheet, which gets the
        // whole 3272 pixels.
        settings.layout.sheetsPerPage = static_cast<int16_t>(row.sheets);
        const PageGeometry g = pageGeometryOf(row.command, row.caps);
        EXPECT_EQ(g.marginPixels, row.margin) << row.what;
        EXPECT_EQ(g.pageHeight, row.pageHeight) << row.what;
        EXPECT_EQ(g.printableWidth, row.width) << row.what;
        EXPECT_EQ(g.sheetHeight, row.sheetHeight) << row.what;
    }
}

TEST(PageGeometry, ListEstimateNeverDividesByZero) {
    struct Row {
        int lineHeight, lines, screen, printer, page, expected;
    };
    // The columns are those of Row: line height, lines, screen width, printer width, page height,
    // expected pages. In the first rows 16 * 2440 / 1024 gives the 38 pixels; ten such lines are
    // 380 and fit one page. A zero screen, printer or page size has no scale to work with and must
    // give one page.
    const Row rows[] = {
        // 16-pixel lines on a 1024-pixel screen print 38 pixels high on 2440 pixels: 100 lines
        // are 3800 pixels, one page of 3272 and a second.
        {16, 100, 1024, 2440, 3272, 2},
        {16, 10, 1024, 2440, 3272, 1},
        {16, 100, 0, 2440, 3272, 1},
        {16, 100, 1024, 0, 0, 1},
        {16, 100, 1024, 2440, 0, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(estimatedListPages(r.lineHeight, r.lines, r.screen, r.printer, r.page), r.expected)
            << r.lines << " lines, screen " << r.screen << ", page " << r.page;
}

TEST(PageRun, RangesAndCopies) {
    struct Row {
        const char* what;
        bool range;
        int from, to, copies, pages;
        int first, last, expectedCopies;
    };
    // Columns: range chosen, from, to, copies, pages in the printout; then the expected first
    // page, last page and copies. The first row has 2 and 3 filled in without a range, to show
    // that the numbers are ignored unless the range is switched on.
    const Row rows[] = {
        {"every page", false, 2, 3, 1, 5, 1, 5, 1},
        {"pages 2 to 3 of 5", true, 2, 3, 1, 5, 2, 3, 1},
        {"an empty start is the first page", true, 0, 3, 1, 5, 1, 3, 1},
        {"an empty end is the last page", true, 2, 0, 1, 5, 2, 5, 1},
        {"a range past the end stops at the last page", true, 4, 9, 1, 5, 4, 5, 1},
        {"no copies count is one copy", false, 1, 1, 0, 5, 1, 5, 1},
        {"three copies", false, 1, 1, 3, 2, 1, 2, 3},
    };
    for (const Row& r : rows) {
        // A fresh set-up for each row, so that nothing but the four values below differs from the
        // defaults.
        PrintSetup setup;
        setup.pageRange = r.range;
        setup.fromPage = r.from;
        setup.toPage = r.to;
        setup.copies = r.copies;
        const PageRun run = pageRunOf(setup, r.pages);
        EXPECT_EQ(run.firstPage, r.first) << r.what;
        EXPECT_EQ(run.lastPage, r.last) << r.what;
        EXPECT_EQ(run.copies, r.expectedCopies) << r.what;
    }
}

TEST(RunPrintJob, TwoCopiesPrintTheWholeRangeTwice) {
    FakeJob job;
    // Tells the job which page is being drawn, which is how frames comes to hold page numbers.
    const PageDrawer draw = [&](Canvas&, int page) { job.current = page; };
    // The run reads first page, last page, copies: pages 2 to 4, twice. The expected order is
    // collated, the whole range before it starts again, not 2, 2, 3, 3.
    EXPECT_EQ(runPrintJob(job, "PrintPages", PageRun{2, 4, 2}, draw), PrintOutcome::printed);
    EXPECT_EQ(job.frames, (std::vector<int>{2, 3, 4, 2, 3, 4}));
    EXPECT_TRUE(job.ended);
}

TEST(RunPrintJob, FailuresStopTheJobAndSaySo) {
    // The outcomes below depend on the job's answers alone, so the drawer can leave the pages
    // blank.
    const PageDrawer draw = [](Canvas&, int) {};
    {
        FakeJob job;
        job.failStart = true;
        EXPECT_EQ(runPrintJob(job, "PrintPages", PageRun{1, 3, 1}, draw), PrintOutcome::startFailed);
        EXPECT_TRUE(job.frames.empty());
    }
    {
        FakeJob job;
        // Page 1 is accepted and page 2 refused. The document is open by then, so it has to be
        // aborted, and endDocument must not be called as if the job were complete.
        job.failFrameAfter = 1;
        EXPECT_EQ(runPrintJob(job, "PrintPages", PageRun{1, 3, 1}, draw), PrintOutcome::pageFailed);
        EXPECT_EQ(job.frames.size(), 1u);
        EXPECT_TRUE(job.aborted);
        EXPECT_FALSE(job.ended);
    }
    {
        FakeJob job;
        // The three pages go through and the closing call fails, which has an outcome of its own,
        // apart from a page that failed.
        job.failEnd = true;
        EXPECT_EQ(runPrintJob(job, "PrintPages", PageRun{1, 3, 1}, draw), PrintOutcome::endFailed);
    }
    {
        FakeJob job;
        // First page 4 after last page 3 is an empty run. It must be noticed before startDocument,
        // or the printer would get a document without pages.
        EXPECT_EQ(runPrintJob(job, "PrintPages", PageRun{4, 3, 1}, draw), PrintOutcome::nothing);
        // failStart is false here, so a call of startDocument would have set this to true.
        EXPECT_FALSE(job.started);
    }
}

TEST(CountDrawnPages, StopsAtTheFirstPageThatDrawsNothingAndDrawsNothingItself) {
    RecordingCanvas device(a4());
    // Pages 1 to 3 draw and measure; from page 4 on the drawer still measures. Measuring must not
    // count as drawing, or the count would run on to the limit.
    const PageDrawer draw = [](Canvas& c, int page) {
        if (page <= 3) c.drawText(0, 0, "row");
        c.textExtent("measured");
    };
    EXPECT_EQ(countDrawnPages(device, draw, 100), 3);
    // The drawer did draw three rows, so an empty record shows that the count kept them away from
    // the device.
    EXPECT_TRUE(device.ops.empty());
    // The last argument is a ceiling: the third page has text, but the count stops at 2.
    EXPECT_EQ(countDrawnPages(device, draw, 2), 2);
    // A drawer that draws nothing at all still counts as one page.
    EXPECT_EQ(countDrawnPages(device, [](Canvas&, int) {}, 100), 1);
}

TEST_F(Printing, FormPageCountsByCommand) {
    // 13 boards of round 1 and a bye.
    std::string text = "tournament rounds=3\nplayers\n";
    // Each third player is a woman: 3, 6, up to 27, nine in all, which the sex filter further down
    // relies on.
    for (int i = 1; i <= 27; ++i) text += "  P" + std::to_string(i) + " sex=" + (i % 3 ? "m" : "f") + "\n";
    text += "round 1:";
    // Board b, counted from 0, pairs players 2b+1 and 2b+2: 1-2 up to 25-26. Player 27 is left
    // over for the bye.
    for (int b = 0; b < 13; ++b) text += (b ? ", " : " ") + std::to_string(2 * b + 1) + "-" + std::to_string(2 * b + 2);
    text += ", 27 bye\n";
    ASSERT_TRUE(buildTournament(text));
    // The round is counted from 0 here, so this lists the pairings of round 1, from which the
    // result sheets are counted.
    rebuildPairingList(0);
    settings.layout.sheetsPerPage = 6;
    // The bye has no sheet. 13 sheets at six a page need three pages; with the setting at 0 a page
    // takes one sheet, hence 13 pages.
    EXPECT_EQ(resultSheetCount(), 13);
    EXPECT_EQ(formPageCount(129), 3);
    settings.layout.sheetsPerPage = 0;
    EXPECT_EQ(formPageCount(129), 13);
    EXPECT_EQ(formPageCount(130), 7); // 27 cards, four a page
    // This filter stays on for the rest of the test. Nine cards at four a page make three pages.
    tournament.selection.sexFilter = 2;
    EXPECT_EQ(formPageCount(130), 3); // the 9 women
    EXPECT_EQ(formPageCount(132), 1);
    EXPECT_EQ(formPageCount(134), 1);
    EXPECT_EQ(formPageCount(135), 1);
    // A command that is not one of the forms has no pages.
    EXPECT_EQ(formPageCount(127), 0);
    // The Belgian list: 18 players on the first page, 20 on each after it.
    EXPECT_EQ(formPageCount(131), 2);
}

TEST_F(Printing, PrintPagesPrintsTheRangeChosenOnceACopy) {
    std::string text = "tournament rounds=3\nplayers\n";
    for (int i = 1; i <= 18; ++i) text += "  P" + std::to_string(i) + "\n";
    ASSERT_TRUE(buildTournament(text));
    PrintSetup chosen;
    chosen.pageRange = true;
    chosen.fromPage = 2;
    chosen.toPage = 3;
    chosen.copies = 2;
    // The answer is queued before the command runs, because PrintPages asks for its set-up while
    // it is working.
    answerPrintDialog(true, &chosen);
    PrintPages(130, 0); // 18 cards: five pages
    ASSERT_EQ(printedDocuments().size(), 1u);
    const PrintedDocument& doc = printedDocuments()[0];
    EXPECT_EQ(doc.name, "PrintPages");
    EXPECT_TRUE(doc.ended);
    // Pages 2 and 3, twice over, in a single document: copies are printed as pages of their own.
    EXPECT_EQ(doc.pages.size(), 4u);
    // The set-up chosen is offered again next time.
    EXPECT_EQ(printState.setup.copies, 2);
    // This stays the size of the whole printout, 18 cards at four a page, although two pages were
    // chosen; the chosen range is in firstPage and lastPage.
    EXPECT_EQ(printState.pageCount, 5);
    EXPECT_EQ(printState.firstPage, 2);
    EXPECT_EQ(printState.lastPage, 3);
}

TEST_F(Printing, AFailedJobSaysWhy) {
    ASSERT_TRUE(buildTournament("players\n  A\n  B\n"));
    struct Row {
        HeadlessPrintFault fault;
        int text;
    };
    // A start that fails has text 76; a failure once the document is open, at a page or at the
    // end, has text 3400. The caption is 71 for the three of them.
    const Row rows[] = {
        {{HeadlessPrintFault::startDocument, 1}, 76},
        {{HeadlessPrintFault::newFrame, 1}, 3400},
        {{HeadlessPrintFault::endDocument, 1}, 3400},
    };
    for (const Row& row : rows) {
        setHeadlessPrintFault(row.fault);
        PrintPages(130, 0);
        EXPECT_EQ(lastMessage().textNumber, row.text);
        EXPECT_EQ(lastMessage().captionNumber, 71);
    }
    // Lifts the last fault, so that what follows is a working printer with an empty selection. Its
    // text 3401 differs from the 3400 of a failed page.
    setHeadlessPrintFault({});
    // Nothing to print: every player left out by the selection.
    tournament.selection.sexFilter = 2;
    PrintPages(130, 0);
    EXPECT_EQ(lastMessage().textNumber, 3401);
}

TEST_F(Printing, NoPrinterAtStartStillPrintsOnceOneIsChosen) {
    // Start-up finds no printer: the estimate has nothing to divide by.
    setHeadlessPrinter(DeviceCaps{}, false);
    ASSERT_TRUE(buildTournament("players\n  A\n  B\n"));
    PrintDisplay(); // the dialog has no printer to offer: nothing happens, nothing breaks
    EXPECT_TRUE(printedDocuments().empty());
    // From here on a printer exists. printState was filled while there was none, so the print has
    // to take over the new printer's measures.
    setHeadlessPrinter(letter(), true);
    answerPrintDialog(true);
    PrintPages(130, 0);
    ASSERT_EQ(printedDocuments().size(), 1u);
    // The width of the Letter printer, not the zero left from the start without a printer.
    EXPECT_EQ(printState.printer.horzRes, 2550);
}

TEST_F(Printing, CommandsRefuseWhatTheyCannotPrint) {
    // Two rounds are planned and one has been played, so the checks on a rated event and on
    // missing results can both be met in turn.
    ASSERT_TRUE(buildTournament("tournament rounds=2\nplayers\n  A title=1 fide=2000\n  B title=1 fide=2000\nround 1: 1-2 1-0\n"));
    struct Row {
        const char* what;
        int command, text, caption;
    };
    // The same refusal, text 159, appears under the caption that belongs to the form asked for.
    const Row rows[] = {
        {"title certificate of an unrated event", 134, 159, 210},
        {"FIDE form of an unrated event", 133, 159, 120},
    };
    for (const Row& row : rows) {
        printFormCommand(row.command);
        EXPECT_EQ(lastMessage().textNumber, row.text) << row.what;
        EXPECT_EQ(lastMessage().captionNumber, row.caption) << row.what;
    }
    // With the event rated, the first check passes and the later ones come into reach. The steps
    // from here on each remove one obstacle and meet the next.
    tournament.event.ratedEvent = 1;
    listMode = true;
    // No row selected: the certificate is for one player and cannot tell which, hence text 157.
    selectedRow = -1;
    printFormCommand(135);
    EXPECT_EQ(lastMessage().textNumber, 157);
    // selectedRow counts in the sorted list, so the list is sorted before row 0 is chosen.
    SortEntrants();
    selectedRow = 0;
    printFormCommand(135);
    EXPECT_EQ(lastMessage().textNumber, 118); // one round of two played
    printFormCommand(133);
    EXPECT_EQ(lastMessage().textNumber, 118);
    EXPECT_EQ(lastMessage().captionNumber, 120);
    // Lowering the number of rounds to the one played completes the event without entering more
    // results.
    tournament.roundCount = 1;
    // A has one rated game: the rating certificate prints; no norm for the title certificate.
    printFormCommand(134);
    EXPECT_EQ(lastMessage().textNumber, 161);
    answerPrintDialog(true);
    printFormCommand(135);
    // One document in total also shows that none of the refused commands above sent anything to
    // the printer.
    ASSERT_EQ(printedDocuments().size(), 1u);
    EXPECT_EQ(printedDocuments()[0].pages.size(), 1u);
    // Result sheets need a paired round.
    ASSERT_TRUE(buildTournament("players\n  A\n  B\n"));
    printFormCommand(129);
    EXPECT_EQ(lastMessage().textNumber, 105);
    EXPECT_EQ(lastMessage().captionNumber, 106);
}

// Both refusals come from the one function: first the unrated event, then the rounds left.
TEST_F(Printing, NormOverviewNeedsARatedEventAndAtMostFourRoundsLeft) {
    ASSERT_TRUE(buildTournament("tournament rounds=9\nplayers\n  A\n  B\nround 1: 1-2 1-0\n"));
    EXPECT_FALSE(normOverviewAllowed());
    EXPECT_EQ(lastMessage().textNumber, 159);
    EXPECT_EQ(lastMessage().captionNumber, 169);
    tournament.event.ratedEvent = 1;
    EXPECT_FALSE(normOverviewAllowed());
    EXPECT_EQ(lastMessage().textNumber, 170);
    // With one round played, nine rounds leave eight to go and are refused; five leave four, the
    // highest number allowed.
    tournament.roundCount = 5;
    EXPECT_TRUE(normOverviewAllowed());
}

namespace {

// Printers whose fonts do not keep the proportions of the stored font: characters 3/5 of the
// height less 2 pixels (wider at large sizes than the stored size tells), or text a fifth taller
// than the height asked for.
class OddFontPrinter : public RecordingCanvas {
  public:
    enum Kind { wide, tall } kind;
    OddFontPrinter(const DeviceCaps& caps, Kind kind) : RecordingCanvas(caps), kind(kind) {}
    // Integer arithmetic: a height of 16 gives 9 - 2 = 7, narrower than the stored font's 8, but a
    // height of 50 gives 30 - 2 = 28, more than half the height. Scaling the width found at a
    // small size therefore comes out too narrow. At least 1 pixel, so that tiny fonts keep a
    // width.
    int width() const { return kind == wide ? std::max(1, heightOf(current) * 3 / 5 - 2) : charWidthOf(current); }
    // A height of 40 asked for comes out as 48; the width is left as the recording canvas has it,
    // so either kind is odd in one direction.
    int height() const { return kind == tall ? heightOf(current) * 6 / 5 : heightOf(current); }
    // Overridden together with textExtent, so that code that lays out by the metrics and code that
    // measures a string get the same odd sizes.
    TextMetrics textMetrics() override {
        TextMetrics m = RecordingCanvas::textMetrics();
        m.height = height();
        m.averageCharWidth = m.maxCharWidth = width();
        return m;
    }
    TextSize textExtent(std::string_view text) override { return {static_cast<int>(text.size()) * width(), height()}; }
};

class OddFontJob : public PrintJob {
  public:
    explicit OddFontJob(OddFontPrinter::Kind kind) : page(a4(), kind) {}
    // One canvas for the whole job: newFrame does not clear it, so the test can look through the
    // texts of all the pages in one list.
    OddFontPrinter page;
    Canvas& canvas() override { return page; }
    bool startDocument(const std::string&) override { return true; }
    bool newFrame() override { return true; }
    bool endDocument() override { return true; }
    void abortDocument() override {}
};

// A round robin of `players` (even), every game played, white winning.
std::string roundRobin(int players, const char* extra = "") {
    std::string text = "tournament rounds=" + std::to_string(players - 1) + " system=2 expected=" +
                       std::to_string(players) + "\nplayers\n";
    // The first three players have title 8 and the others title 1; the ratings differ by one point
    // each, from 2401 up.
    for (int i = 1; i <= players; ++i)
        text += "  Player" + std::to_string(i) + " title=" + (i < 4 ? "8" : "1") + " fide=" + std::to_string(2400 + i) + " " + extra + "\n";
    // Player n, counted from 0, keeps his place while the others turn around him. The number must
    // be odd for the pairs below to take in everybody once, which is why the player count has to
    // be even.
    const int n = players - 1;
    for (int r = 0; r < n; ++r) {
        text += "round " + std::to_string(r + 1) + ":";
        std::vector<std::pair<int, int>> pairs = {{r, n}};
        // Pairs the players at equal distance on either side of r. With eight players n is 7:
        // round 1 is 1-8, 2-7, 3-6, 4-5 and round 2 is 2-8, 3-1, 4-7, 5-6. Adding n keeps the
        // remainder from going negative, since k is at most n / 2.
        for (int k = 1; k <= n / 2; ++k) pairs.push_back({(r + k) % n, (r - k + n) % n});
        for (size_t i = 0; i < pairs.size(); ++i)
            text += (i ? ", " : " ") + std::to_string(pairs[i].first + 1) + "-" + std::to_string(pairs[i].second + 1) + " 1-0";
        text += "\n";
    }
    return text;
}

} // namespace

TEST_F(Printing, FormsStayInsideThePaperWhateverTheFont) {
    struct Row {
        const char* what;
        int players; // a round robin of so many; 40 is reported on the Belgian list, 24 as its cross table
        std::vector<int> commands;
    };
    const Row rows[] = {
        {"the forms of a round robin of eight", 8, {130, 131, 132, 133, 134, 135}},
        {"the Belgian cross table of 24", 24, {131}},
        {"the Belgian list of 40", 40, {131}},
    };
    // The edges of the printable area on A4: 2362 across and 3390 down.
    const int right = 2480 - 118, bottom = 3508 - 118;
    for (const Row& row : rows) {
        ASSERT_TRUE(buildTournament(roundRobin(row.players, "BEL"))) << row.what;
        if (row.players > 24) tournament.event.expectedPlayers = 40;
        tournament.event.ratedEvent = 1;
        belgianForm = BelgianFormOptions{1, row.players - 1, 0, ""};
        listMode = true;
        ViewMode = 112;
        SortEntrants();
        // Row 0 of the list just sorted is the player for the forms that concern one person.
        selectedRow = 0;
        for (OddFontPrinter::Kind kind : {OddFontPrinter::wide, OddFontPrinter::tall})
            for (int command : row.commands) {
                // A new job for each form and font, so that the texts examined and counted belong
                // to this printout.
                OddFontJob job(kind);
                // printPagesOn is given the job directly, so the odd fonts take the place of the
                // headless printer and no dialog is involved.
                ASSERT_EQ(printPagesOn(job, command, command == 134 ? 9 : 0, PrintSetup{}), PrintOutcome::printed) << command;
                int texts = 0;
                for (const CanvasOp& op : job.page.ops) {
                    if (op.kind != CanvasOp::textOp) continue;
                    ++texts;
                    // Right and bottom are held to the margins, the left side to the paper's edge.
                    // Lines and fills were skipped above; only texts are judged.
                    const bool inside = op.x1 >= 0 && op.x2 <= right && op.y2 <= bottom;
                    EXPECT_TRUE(inside) << row.what << ", " << command << (kind == OddFontPrinter::wide ? " wide" : " tall")
                                        << ": " << op.text << " at " << op.x1 << "-" << op.x2 << ", " << op.y2;
                }
                // Without this a form that drew nothing would pass, as there would be no text to
                // find outside.
                EXPECT_GT(texts, 20) << command;
            }
    }
}
