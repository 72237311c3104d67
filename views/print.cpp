/*
 * Works out page geometry and page counts, runs the print loop and reports how it ended. Device
 * measures give the geometry, and a page count with the dialog's choices gives the run that the
 * loop sends to the job. Lists are counted by drawing them on a canvas that only measures, forms
 * by arithmetic on their entries. The pages themselves come from a callback, so the loop knows
 * nothing of their content.
 */
#include "views/print.h"

#include "platform/messages.h"
#include "results/norms.h"
#include "results/selection.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/forms.h"
#include "views/reports.h"

#include <algorithm>

PrintState printState;

namespace {

constexpr int captionPrinting = 71;
constexpr int textNoPrinter = 75;
constexpr int textStartFailed = 76;
constexpr int textPrintIncomplete = 3400;
constexpr int textNothingToPrint = 3401;

// A canvas that measures with the printer's own fonts and draws nothing; it counts what would
// have been drawn.
class MeasuringCanvas : public Canvas {
  public:
    explicit MeasuringCanvas(Canvas& device) : device(device) {}
    int drawn = 0;
    DrawnExtent extent; // the largest x and y reached

    DeviceCaps caps() const override { return device.caps(); }
    // The font is selected on the real device, so the measures are the printer's own. It stays
    // selected after the measuring canvas is gone, and callers can read its height from the
    // device.
    void selectFont(const Font& font) override { device.selectFont(font); }
    TextMetrics textMetrics() override { return device.textMetrics(); }
    TextSize textExtent(std::string_view text) override { return device.textExtent(text); }
    void drawText(int x, int y, std::string_view text) override {
        ++drawn;
        const TextSize size = device.textExtent(text);
        reach(x + size.width, y + size.height);
    }
    void setTextColour(Colour) override {}
    void setBackgroundColour(Colour) override {}
    void setBackgroundMode(BackgroundMode) override {}
    void setPen(Colour, int, PenStyle) override {}
    void setBrush(Colour, BrushStyle) override {}
    void drawLine(int x1, int y1, int x2, int y2) override {
        ++drawn;
        reach(std::max(x1, x2), std::max(y1, y2));
    }
    void drawRectangle(int, int, int right, int bottom) override {
        ++drawn;
        reach(right, bottom);
    }
    void fillRectangle(int, int, int right, int bottom, Colour) override {
        ++drawn;
        reach(right, bottom);
    }
    void invertRectangle(int, int, int, int) override {}
    void drawBitmap(const Bitmap&, int x, int y, int width, int height, StretchMode) override {
        ++drawn;
        reach(x + width, y + height);
    }

  private:
    void reach(int x, int y) {
        extent.right = std::max(extent.right, x);
        extent.bottom = std::max(extent.bottom, y);
    }
    Canvas& device;
};

} // namespace

int marginPixelsOf(const DeviceCaps& caps, int marginMm) {
    if (caps.heightMm < 2) return 20;
    // Multiplied before dividing, in 64 bits, to keep precision without overflow: 3300 pixels on
    // 279 mm with a 10 mm margin give 33000 / 279 = 118.
    return static_cast<int>(static_cast<long long>(caps.vertRes) * marginMm / caps.heightMm);
}

PageGeometry pageGeometryOf(int command, const DeviceCaps& caps) {
    PageGeometry g;
    g.marginPixels = marginPixelsOf(caps, settings.layout.marginMm);
    // The renderer adds the top margin to every page; the band it shows ends at the bottom
    // margin, so a form laid out in the band never runs off the paper.
    g.pageHeight = std::max(0, caps.vertRes - 2 * g.marginPixels);
    g.printableWidth = std::max(0, caps.horzRes - 2 * g.marginPixels);
    if (command == 129) {
        // An old settings file may hold 0 sheets a page; the settings clamp it, and so do we.
        const int sheets = std::max<int>(1, settings.layout.sheetsPerPage);
        // The page height is cut to a whole number of sheets: 3001 pixels with 3 sheets give
        // sheets of 1000 and a page of 3000. Page offsets are multiples of this height, so the
        // remainder would otherwise shift the sheets further on every page.
        g.sheetHeight = g.pageHeight / sheets;
        g.pageHeight = g.sheetHeight * sheets;
    }
    return g;
}

int smallestListTextHeight(const DeviceCaps& caps) {
    if (caps.heightMm <= 0) return 0;
    // 25 / 10 stands for 2.5 mm: 3300 pixels on 279 mm give 82500 / 2790 = 29.
    return static_cast<int>(static_cast<long long>(caps.vertRes) * 25 / (10LL * caps.heightMm));
}

int estimatedListPages(int lineHeight, int listLines, int screenWidth, int printerWidth, int pageHeight) {
    // With no printer or no window yet there is nothing to scale by: any page count will do.
    if (screenWidth <= 0 || pageHeight <= 0 || printerWidth <= 0) return 1;
    // Screen lines are scaled by the ratio of the widths: 20 pixels on a 1200 wide screen become
    // 40 on 2400. A hundred lines then take 4000 pixels, which on pages of 3000 gives 4000 / 3000
    // + 1 = 2.
    const long long printedLine = static_cast<long long>(lineHeight) * printerWidth / screenWidth;
    return static_cast<int>(std::max(1LL, printedLine * std::max(0, listLines) / pageHeight + 1));
}

int formPageCount(int command) {
    const Tournament& t = tournament;
    switch (command) {
    case 129: {
        const int sheets = std::max<int>(1, settings.layout.sheetsPerPage);
        return (resultSheetCount() + sheets - 1) / sheets;
    }
    case 130: return (countPlayersWhere(onScoreCard) + 3) / 4;
    case 131:
        if (belgianFormIsCrossTable()) return std::max<int>(1, t.maxMeetings);
        // Rounds (reported + 2) / 20 up: 18 entries fit on one page, 19 need two, and an empty
        // report still has one.
        return (static_cast<int>(belgianFormNumbering().reported.size()) + 21) / 20;
    case 133: return (countPlayersWhere(onFideForm) + fideFormPlayersPerPage - 1) / fideFormPlayersPerPage;
    case 132:
    case 134:
    case 135: return 1;
    default: return 0;
    }
}

PageRun pageRunOf(const PrintSetup& setup, int pageCount) {
    PageRun run;
    run.copies = std::max(1, setup.copies);
    run.firstPage = 1;
    run.lastPage = pageCount;
    if (setup.pageRange) {
        run.firstPage = setup.fromPage <= 0 ? 1 : setup.fromPage;
        run.lastPage = setup.toPage <= 0 ? pageCount : setup.toPage;
    }
    // Only the end is limited. Pages 7 to 9 of a 5-page printout become 7 to 5, an empty run that
    // runPrintJob answers with nothing.
    run.lastPage = std::min(run.lastPage, pageCount);
    return run;
}

PrintOutcome runPrintJob(PrintJob& job, const std::string& documentName, const PageRun& run,
                         const PageDrawer& draw) {
    // Checked before the document is started, so an empty run leaves the job untouched.
    if (run.lastPage < run.firstPage || run.copies < 1) return PrintOutcome::nothing;
    if (!job.startDocument(documentName)) return PrintOutcome::startFailed;
    for (int copy = 0; copy < run.copies; ++copy) {
        for (int page = run.firstPage; page <= run.lastPage; ++page) {
            draw(job.canvas(), page);
            // A page the printer did not take is a printout with a hole in it: stop there.
            if (!job.newFrame()) {
                job.abortDocument();
                return PrintOutcome::pageFailed;
            }
        }
    }
    if (!job.endDocument()) return PrintOutcome::endFailed;
    return PrintOutcome::printed;
}

void reportPrintOutcome(PrintOutcome outcome) {
    switch (outcome) {
    case PrintOutcome::noDevice: messageBox(textNoPrinter, captionPrinting, MessageIcon::none); break;
    case PrintOutcome::startFailed: messageBox(textStartFailed, captionPrinting, MessageIcon::error); break;
    case PrintOutcome::pageFailed:
    case PrintOutcome::endFailed: messageBox(textPrintIncomplete, captionPrinting, MessageIcon::error); break;
    case PrintOutcome::nothing: messageBox(textNothingToPrint, captionPrinting, MessageIcon::information); break;
    default: break;
    }
}

// The first page that draws nothing ends the count, so a printout must have no blank page in its
// middle. drawn restarts for each page while the extent grows over all of them. The result is at
// least 1, even when nothing was drawn.
int countDrawnPages(Canvas& canvas, const PageDrawer& draw, int limit, DrawnExtent* extent) {
    MeasuringCanvas measure(canvas);
    int pages = 0;
    while (pages < limit) {
        measure.drawn = 0;
        draw(measure, pages + 1);
        if (measure.drawn == 0) break;
        ++pages;
    }
    if (extent) *extent = measure.extent;
    return std::max(1, pages);
}
