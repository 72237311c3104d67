#pragma once
// Printing: the print state kept between jobs, the geometry and page count of every printout,
// and the print loop that sends pages to a print job. Every page is drawn by the list renderer
// with the page's canvas, a vertical offset that selects the page and the printable width, so
// that a page is a window onto the same picture the screen shows. Sizes are device pixels of
// the printer.

#include "platform/canvas.h"
#include "platform/print.h"

#include <cstdint>
#include <functional>
#include <string>

// Documents the printer is told about.
inline constexpr char printDisplayDocument[] = "PrintDisplay";
inline constexpr char printPagesDocument[] = "PrintPages";

// The geometry of a printout on one printer.
struct PageGeometry {
    int marginPixels = 0;   // page margin, from the vertical resolution
    int pageHeight = 0;     // height of the band one page shows
    int printableWidth = 0; // width handed to the renderer
    int sheetHeight = 0;    // one result sheet (view 129)
};

// What the program remembers of printing until it ends: the printer set-up chosen in the print
// dialog (handed back to it on the next call) and the measures of the last printer known.
struct PrintState {
    PrintSetup setup;
    DeviceCaps printer;         // the last printer known; all 0 when there is none
    bool defaultQueried = false; // the default printer was asked for once
    PageGeometry geometry;
    int pageCount = 0;
    int firstPage = 1, lastPage = 1;
};
extern PrintState printState;

// The margin in pixels of a device: vertical resolution x marginMm / height in millimetres; 20
// for a device that reports less than 2 mm (some drivers do).
int marginPixelsOf(const DeviceCaps& caps, int marginMm);

// The geometry of view `command` (0 = the shown list, printed by PrintDisplay; 128-135 the
// page-oriented printouts) on a printer. The band of a page is the printable height between
// the margins for every printout, so that nothing runs into the bottom margin; result sheets
// divide that height into `sheetsPerPage` sheets (at least one).
PageGeometry pageGeometryOf(int command, const DeviceCaps& caps);

// The smallest text height a printed list is drawn with on a device: 2.5 millimetres (a
// fixed-pitch font of about 5.5 points); 0 when the device does not tell its size.
int smallestListTextHeight(const DeviceCaps& caps);

// Pages of a list `listLines` lines of `lineHeight` screen pixels long, the screen being
// `screenWidth` wide, on a printer `printerWidth` wide with pages `pageHeight` high: the
// estimate shown before the printer is chosen. At least 1, whatever the measures.
int estimatedListPages(int lineHeight, int listLines, int screenWidth, int printerWidth, int pageHeight);

// Pages of a page-oriented printout (128 excluded, it is a list): result sheets, player cards,
// the two report forms, one page for a player's form or certificate; 0 for any other command.
int formPageCount(int command);

// The pages a print job prints: first..last, each `copies` times (the whole range once per
// copy, not each page twice).
struct PageRun {
    int firstPage = 1;
    int lastPage = 1;
    int copies = 1;
};
// The page range chosen in the print dialog, or every page: a value below 1 becomes 1 and the
// page count respectively, a range past the last page ends there.
PageRun pageRunOf(const PrintSetup& setup, int pageCount);

// Draws page `page` (1-based): the renderer with the page's canvas, the given x value, y offset
// -(pageHeight x (page - 1)), the printable width and the page height.
using PageDrawer = std::function<void(Canvas& canvas, int page)>;

enum class PrintOutcome {
    printed,
    cancelled,   // the user cancelled the print dialog
    noDevice,    // no printer to print on (text 75)
    startFailed, // the document could not be started (text 76): nothing printed
    pageFailed,  // a page could not be finished: the printout is incomplete
    endFailed,   // the document could not be finished (a PDF not written, a full disk)
    nothing,     // the printout has no page (or the range chosen lies past its end)
};

// Starts the document, draws every page of the run (copy by copy) with a new frame after each,
// and ends the document. A failure stops the job and aborts the document. A run without pages
// starts nothing.
PrintOutcome runPrintJob(PrintJob& job, const std::string& documentName, const PageRun& run,
                         const PageDrawer& draw);

// The message a print that did not happen shows (texts 75, 76, 3400 and 3401 with caption
// 71); nothing for printed and cancelled.
void reportPrintOutcome(PrintOutcome outcome);

// Pages a printout really takes on `canvas`: `draw` is asked page after page, on a canvas that
// measures as the printer does but draws nothing, until a page draws nothing (at most `limit`).
// `extent` (when given) receives the largest x and y any of those pages drew to.
struct DrawnExtent {
    int right = 0;
    int bottom = 0;
};
int countDrawnPages(Canvas& canvas, const PageDrawer& draw, int limit, DrawnExtent* extent = nullptr);
