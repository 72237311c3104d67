#include "views/printcommands.h"

#include "platform/messages.h"
#include "platform/window.h"
#include "results/norms.h"
#include "results/ranking.h"
#include "results/reportdialogs.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/forms.h"
#include "views/printstrips.h"
#include "views/reports.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int textNoRound = 105, captionNoRound = 106;
constexpr int textNotFinished = 118;
constexpr int captionFideReport = 120, captionBelgianReport = 121;
constexpr int textNoRow = 157;
constexpr int textNotRated = 159;
constexpr int textNoNorm = 161, textNoRatedGames = 156;
constexpr int captionNorms = 169, textTooManyRounds = 170;
constexpr int captionCertificates = 210, captionResultForm = 211;

// Pages the print dialog offers at most for a list (it may hold more than the estimate).
constexpr int listPageLimit = 100;
// Pages a list is measured over at most.
constexpr int measuredPageLimit = 100000;

void knowDefaultPrinter() {
    if (printState.defaultQueried) return;
    printState.defaultQueried = true;
    DeviceCaps caps;
    if (defaultPrinterCaps(printState.setup, caps)) printState.printer = caps;
}

// The row order and view a printout is drawn in, for the time of the print; the list shown
// before comes back afterwards.
class PrintView {
  public:
    explicit PrintView(int command) : command(command), savedView(ViewMode), savedTeamView(teamView) {
        // The forms are of players, whatever the window shows.
        if (command >= 129 && command <= 133 && command != 132) teamView = false;
        if (command == 131 || command == 130 || command == 133) {
            ViewMode = command == 131 && belgianFormIsCrossTable() ? 113 : 112;
            SortEntrants();
            sorted = true;
        }
        if (command == 129 && tournament.roundsPaired > 0) rebuildPairingList(tournament.roundsPaired - 1);
        if (command != 0) ViewMode = static_cast<int16_t>(command);
    }
    ~PrintView() {
        ViewMode = savedView;
        teamView = savedTeamView;
        if (sorted) SortEntrants();
        if (command == 129 && tournament.shownRound > 0) rebuildPairingList(tournament.shownRound - 1);
        resultSheetHeight = 0;
    }

  private:
    int command;
    int16_t savedView;
    bool savedTeamView;
    bool sorted = false;
};

// The printed list is the screen picture scaled to the paper: the renderer scales by the
// printable width over the width of the screen picture. A list wider than the window would
// lose its right end on paper, so for the time of the print the picture is taken as wide as
// the list with its margins. Without a window (the command line) the picture is as wide as the
// screen; and it is never exactly as wide as the paper, which the renderer would take for the
// screen itself.
class PrintedPicture {
  public:
    PrintedPicture(int command, int printableWidth) : saved(screenClientWidth) {
        const DeviceCaps screen = screenCaps();
        int width = screenClientWidth > 0 ? screenClientWidth : (screen.horzRes > 0 ? screen.horzRes : 1024);
        if (command == 0 || command == 128) {
            const int margin = screen.widthMm > 0 ? screen.horzRes * settings.layout.marginMm / screen.widthMm : 0;
            width = std::max(width, listWidth + margin);
        }
        if (width == printableWidth) ++width;
        screenClientWidth = width;
    }
    ~PrintedPicture() { screenClientWidth = saved; }

  private:
    int saved;
};

class WaitCursor {
  public:
    WaitCursor() : saved(cursorKind()) { setCursorKind(CursorKind::wait); }
    ~WaitCursor() { setCursorKind(saved); }

  private:
    CursorKind saved;
};

bool measuredByDrawing(int command) { return command == 0 || command == 128; }

PageDrawer drawerFor(int value, const PageGeometry& g) {
    return [value, g](Canvas& canvas, int page) {
        DrawList(canvas, value, -static_cast<int32_t>(g.pageHeight) * (page - 1), g.printableWidth, g.pageHeight);
    };
}

// The top margin the renderer gives a printed page.
int topMarginOf(const DeviceCaps& caps) {
    return caps.heightMm > 0 ? static_cast<int>(static_cast<long long>(caps.vertRes) * settings.layout.marginMm / caps.heightMm) : 0;
}

// The bands of rows of a list whose bands after the first begin with a heading `heading` high:
// band b (1-based) shows the picture from bandStart, below the heading.
PageDrawer bandsDrawer(int value, const PageGeometry& g, int heading) {
    return [value, g, heading](Canvas& canvas, int band) {
        if (band <= 1 || heading <= 0) {
            DrawList(canvas, value, -bandStart(band - 1, g.pageHeight, heading), g.printableWidth, g.pageHeight);
            return;
        }
        BandCanvas below(canvas, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), heading);
        DrawList(below, value, -bandStart(band - 1, g.pageHeight, heading), g.printableWidth, g.pageHeight - heading);
    };
}

// The estimate shown in the print dialog, from the last printer known.
int estimatedPages(int command) {
    const PageGeometry g = pageGeometryOf(command, printState.printer);
    resultSheetHeight = g.sheetHeight;
    if (command == 0)
        return estimatedListPages(lineHeight, listLines, screenClientWidth, g.printableWidth, g.pageHeight);
    if (command == 128) {
        const int lines = (tournament.playerCount / 2 + 3) * tournament.roundsPaired + 3;
        return estimatedListPages(lineHeight, lines, screenClientWidth, g.printableWidth, g.pageHeight);
    }
    return formPageCount(command);
}

// The pages of a list on the printer. Text is as wide as the printer's fonts make it, which the
// screen picture cannot tell exactly: a list that would still cross the right margin is taken
// as a wider picture (smaller on paper) until it fits, but never smaller than the smallest text
// a printed list has. A list that does not fit then, or whose picture would print smaller than
// that (a window much wider than the paper), is printed at that size and cut into strips beside
// its names (`plan`), each strip on pages of its own: a page is a band of rows of one strip,
// the strips of a band one after the other. A row whose top lies on a page is drawn there
// whole, so the band of a page ends one row before the bottom margin.
int measureList(Canvas& device, int value, PageGeometry& g, StripPlan& plan) {
    plan = StripPlan{};
    const int rightEdge = g.marginPixels + g.printableWidth;
    const int bottomEdge = g.marginPixels + g.pageHeight;
    const int smallest = smallestListTextHeight(device.caps());
    DrawnExtent extent;
    int pages = 0, text = 0;
    auto measure = [&] {
        pages = countDrawnPages(device, drawerFor(value, g), measuredPageLimit, &extent);
        // The renderer leaves the list font selected.
        text = device.textMetrics().height;
    };
    measure();
    if (g.printableWidth <= 0 || g.pageHeight <= 0) return pages;
    auto setPicture = [&](long long width) {
        screenClientWidth = static_cast<int>(std::clamp<long long>(width, 1, 1 << 30));
        if (screenClientWidth == g.printableWidth) ++screenClientWidth;
    };
    for (int attempt = 0; attempt < 6 && extent.right > rightEdge; ++attempt) {
        const long long wider = static_cast<long long>(screenClientWidth) * (extent.right - g.marginPixels) / g.printableWidth;
        const long long width = std::max<long long>(screenClientWidth + 1, wider + 1);
        // Text shrinks with the picture's width: at the smallest size the rest goes to strips.
        if (smallest > 0 && static_cast<long long>(text) * screenClientWidth / width < smallest) break;
        setPicture(width);
        measure();
    }
    if (smallest > 0 && text > 0 && text < smallest) {
        // The widest picture whose text is not below the smallest size. Fonts come in whole
        // pixels, so the size is searched for rather than computed; a page tells it.
        auto textAt = [&](long long width) {
            setPicture(width);
            countDrawnPages(device, drawerFor(value, g), 1);
            return device.textMetrics().height;
        };
        long long tooSmall = screenClientWidth, large = std::max<long long>(1, tooSmall * text / smallest / 2);
        if (textAt(large) >= smallest) {
            while (tooSmall - large > 1) {
                const long long middle = (large + tooSmall) / 2;
                (textAt(middle) >= smallest ? large : tooSmall) = middle;
            }
        }
        setPicture(large);
        measure();
    }
    for (int attempt = 0; attempt < 6 && extent.bottom > bottomEdge; ++attempt) {
        g.pageHeight = std::max(1, g.pageHeight - (extent.bottom - bottomEdge));
        measure();
    }
    if (extent.right > rightEdge) {
        const int charWidth = (device.textExtent("wwaa  uuww").width + 9) / 10;
        plan = planStrips(drawnTexts(device, drawerFor(value, g), pages), g.marginPixels, g.printableWidth, charWidth);
        if (plan.headingHeight() <= 0 || plan.headingHeight() > g.pageHeight / 4) {
            plan.headingTop = plan.headingBottom = 0;
        } else {
            // The bands after the first are shorter by the heading above them: counted again,
            // and a row reaching into the bottom margin ends the bands one row earlier.
            for (int attempt = 0; attempt < 6; ++attempt) {
                pages = countDrawnPages(device, bandsDrawer(value, g, plan.headingHeight()), measuredPageLimit, &extent);
                if (extent.bottom <= bottomEdge) break;
                g.pageHeight = std::max(plan.headingHeight() + 1, g.pageHeight - (extent.bottom - bottomEdge));
            }
        }
    }
    return pages * plan.count();
}

// The drawer of a list's pages: the whole picture a band, or a band of one strip below the
// heading of the first page.
PageDrawer listDrawer(int value, const PageGeometry& g, const StripPlan& plan) {
    if (plan.strips.empty()) return drawerFor(value, g);
    return [value, g, plan](Canvas& canvas, int page) {
        const int strips = plan.count(), band = (page - 1) / strips, heading = plan.headingHeight();
        if (band > 0 && heading > 0) {
            BandCanvas top(canvas, plan.headingTop, plan.headingBottom, topMarginOf(canvas.caps()) - plan.headingTop);
            StripCanvas headings(top, plan, (page - 1) % strips);
            DrawList(headings, value, 0, g.printableWidth, g.pageHeight);
        }
        StripCanvas strip(canvas, plan, (page - 1) % strips);
        bandsDrawer(value, g, heading)(strip, band + 1);
    };
}

// The start-up logo belongs to the screen: a page always shows the list.
class NoSplash {
  public:
    NoSplash() : saved(splashCounter) { splashCounter = 0; }
    ~NoSplash() { splashCounter = saved; }

  private:
    int saved;
};

PrintOutcome printOn(PrintJob& job, int command, int value, const PrintSetup& range, int* pages) {
    NoSplash noSplash;
    const PageGeometry g = pageGeometryOf(command, job.canvas().caps());
    PrintedPicture picture(command, g.printableWidth);
    printState.printer = job.canvas().caps();
    resultSheetHeight = g.sheetHeight;
    PageGeometry measured = g;
    StripPlan strips;
    printState.pageCount =
        measuredByDrawing(command) ? measureList(job.canvas(), value, measured, strips) : formPageCount(command);
    printState.geometry = measured;
    const PageDrawer draw = listDrawer(value, measured, strips);
    const PageRun run = pageRunOf(range, printState.pageCount);
    printState.firstPage = run.firstPage;
    printState.lastPage = run.lastPage;
    if (pages) *pages = run.lastPage >= run.firstPage ? (run.lastPage - run.firstPage + 1) * run.copies : 0;
    WaitCursor wait;
    return runPrintJob(job, command == 0 ? printDisplayDocument : printPagesDocument, run, draw);
}

// The dialog, the job and the print, with the messages of what went wrong.
void printWithDialog(int command, int value) {
    knowDefaultPrinter();
    PrintView view(command);
    int estimate = 0;
    {
        PrintedPicture picture(command, pageGeometryOf(command, printState.printer).printableWidth);
        estimate = estimatedPages(command);
    }
    if (estimate <= 0) {
        reportPrintOutcome(PrintOutcome::nothing);
        return;
    }
    PrintSetup setup = printState.setup;
    setup.minPage = 1;
    setup.maxPage = measuredByDrawing(command) ? std::max(listPageLimit, estimate) : estimate;
    setup.fromPage = 1;
    setup.toPage = estimate;
    setup.pageRange = false;
    if (!printDialog(setup)) return;
    printState.setup = setup;
    std::unique_ptr<PrintJob> job = openPrintJob(setup);
    if (!job) {
        reportPrintOutcome(PrintOutcome::noDevice);
        return;
    }
    reportPrintOutcome(printOn(*job, command, value, setup, nullptr));
}

bool refuse(int text, int caption) {
    messageBox(text, caption, MessageIcon::information);
    return false;
}

// A selected row of players in list mode.
bool playerRowSelected(int caption) {
    if (!listMode || teamView || certificatePlayer() < 0) return refuse(textNoRow, caption);
    return true;
}

bool finished(int rounds, int caption) {
    return tournamentFinished(rounds) || refuse(textNotFinished, caption);
}

} // namespace

void PrintDisplay() { printWithDialog(0, 0); }

void PrintPages(int command, int value) { printWithDialog(command, value); }

PrintOutcome printDisplayOn(PrintJob& job, const PrintSetup& range, int* pages) {
    return printOn(job, 0, 0, range, pages);
}

PrintOutcome printPagesOn(PrintJob& job, int command, int value, const PrintSetup& range, int* pages) {
    PrintView view(command);
    return printOn(job, command, value, range, pages);
}

int printedPageCount(Canvas& device, int command, int value) {
    NoSplash noSplash;
    PrintView view(command);
    const PageGeometry g = pageGeometryOf(command, device.caps());
    PrintedPicture picture(command, g.printableWidth);
    resultSheetHeight = g.sheetHeight;
    PageGeometry measured = g;
    StripPlan strips;
    if (measuredByDrawing(command)) return measureList(device, value, measured, strips);
    return formPageCount(command);
}

int printCheck(int command) {
    switch (command) {
    case 129:
        if (tournament.roundsPaired <= 0) return refuse(textNoRound, captionNoRound), -1;
        return 0;
    case 131:
        if (!nationalReportsApply()) return -1;
        return finished(belgianForm.lastReportedRound, captionBelgianReport) ? 0 : -1;
    case 132:
        if (!playerRowSelected(captionResultForm) || !finished(tournament.roundCount, captionResultForm)) return -1;
        return 0;
    case 133:
        if (!tournament.event.ratedEvent) return refuse(textNotRated, captionFideReport), -1;
        return finished(tournament.roundCount, captionFideReport) ? 0 : -1;
    case 134:
    case 135: {
        if (!tournament.event.ratedEvent) return refuse(textNotRated, captionCertificates), -1;
        if (!playerRowSelected(captionCertificates) || !finished(tournament.roundCount, captionCertificates))
            return -1;
        const int player = certificatePlayer();
        if (command == 134) {
            const int norm = CheckTitleNorms(player, ForeignRuleApplies(), false);
            return norm >= normWimAll ? norm : (refuse(textNoNorm, captionCertificates), -1);
        }
        const int result = CheckTitleNorms(player, false, false);
        return result >= normRatedGames ? result : (refuse(textNoRatedGames, captionCertificates), -1);
    }
    default: return 0;
    }
}

void printFormCommand(int command) {
    if (command == 131) {
        if (!nationalReportsApply() || !askBelgianFormOptions()) return;
    }
    const int value = printCheck(command);
    if (value < 0) return;
    if (command == 133 && !askFideReportHeader()) return;
    PrintPages(command, value);
}

void printerSetupCommand() {
    knowDefaultPrinter();
    PrintSetup setup = printState.setup;
    if (!printDialog(setup, true)) return;
    printState.setup = setup;
    DeviceCaps caps;
    if (defaultPrinterCaps(setup, caps)) printState.printer = caps;
}

bool normOverviewAllowed() {
    if (!tournament.event.ratedEvent) return refuse(textNotRated, captionNorms);
    if (tournament.roundCount - tournament.roundsPaired > 4) return refuse(textTooManyRounds, captionNorms);
    return true;
}
