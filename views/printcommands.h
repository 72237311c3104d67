#pragma once
// The print commands: the shown list (127), the page-oriented printouts (128-135) with the
// checks each command makes first, the printer set-up (136) and the title-norm overview (123).
// Each shows its own messages; the window only calls them and repaints.

#include "platform/print.h"
#include "views/print.h"

#include <memory>

// Prints the list the main window shows, page after page cut from the screen picture scaled to
// the paper width, through the print dialog.
void PrintDisplay();

// Prints the printout of view `command` (128-135) through the print dialog. `value` reaches the
// renderer as its x offset (the norm code of the title certificate).
void PrintPages(int command, int value);

// The same two without a dialog, on a job the caller opened (a PDF file from the command line):
// the pages of `range` (pageRange off: every page), copies from the setup. The printed page
// count is returned through `pages` when given.
PrintOutcome printDisplayOn(PrintJob& job, const PrintSetup& range, int* pages = nullptr);
PrintOutcome printPagesOn(PrintJob& job, int command, int value, const PrintSetup& range, int* pages = nullptr);

// The pages a printout of `command` takes on a device (0: the shown list, 128-135), drawn with
// the device's fonts.
int printedPageCount(Canvas& device, int command, int value);

// What a printout requires before it is printed, with the message that refuses it: the value
// to print with (the norm code of the title certificate, the rating result of the rating
// certificate, else 0), or -1. 129 needs a paired round; 131 a finished event up to the last
// round chosen (and nothing at all in a match system ranked by match points); 132, 134 and 135
// a player selected in the list of a finished event, 134 and 135 a rated event and a norm or a
// rated game; 133 a rated, finished event. Every other printout needs nothing.
int printCheck(int command);

// The commands of the window: the checks, the dialog of the form where it has one, the print.
// 129 result sheets, 131 Belgian form, 132 result form, 133 FIDE form, 134 title certificate,
// 135 rating certificate.
void printFormCommand(int command);
// 136: the print dialog for the printer and its settings only.
void printerSetupCommand();

// 123: whether the title-norm overview may be shown: the event is rated and at most four rounds
// remain (messages 159 and 170 otherwise).
bool normOverviewAllowed();
