#pragma once
// The one file operation behind every save, export and rating report, and the commands that
// reach it from the window: the text and web exports (74, 75) and the rating report files of
// FIDE, the Dutch and the Belgian federation (76, 77, 78).

#include <string>

// What `WriteTournamentOutput` writes.
enum OutputKind : int {
    outputTournament = 0,        // the tournament file in the current layout
    outputCurrentList = 1,       // export of the list shown
    outputAllRounds = 2,         // export of the standings with tie-breaks and every round's pairings
    outputDutchReport = 3,       // Dutch rating report (text)
    outputTournament210 = 4,     // the tournament file in the layout "2.10"
    outputFideReport = 5,        // FIDE rating report (dBase III)
    outputBelgianReport = 6,     // Belgian rating report (text, French)
};

// Kinds 1 and 2 as text (separated as the layout settings say) or as a web page.
enum class ExportFormat { text, html };

// Writes the output of `kind` to `path` through a temporary file beside it that is renamed only
// when every byte was written and the file closed; a failed write leaves no half file and an
// earlier file of that name whole. With the wait cursor. Returns 1 on success, 0 on failure:
// text 14 and the file name (warning) when the file could not be written, or the report's own
// message when it refused (an incomplete date, a value that does not fit).
int WriteTournamentOutput(const std::string& path, int kind, ExportFormat format = ExportFormat::text);

// The output's bytes without writing them; false when the report refused (with its message).
bool buildTournamentOutput(int kind, ExportFormat format, std::string& bytes);

// Filter index of the save dialog's web page entry (text 110's fifth pair).
constexpr int webPageFilterIndex = 5;
// The format a chosen file name and filter ask for: a web page for the web filter or a name
// ending in ".htm" or ".html" (in any case), else text.
ExportFormat exportFormatOf(const std::string& path, int filterIndex);

// Commands 74 (standings with all rounds) and 75 (the list shown): the save dialog with an empty
// name and the text files' filter; the tournament's own file name stays.
void exportListCommand(int command);

// The checks before a rating report (commands 76, 77, 78): FIDE needs a rated event (text 159)
// and, like the other two, a finished tournament (text 118; captions 120 and 121); the Dutch and
// Belgian reports do nothing in a match system ranked by match points. False: stop.
bool ratingReportAllowed(int command);

// Commands 76, 77, 78: the checks, the federation's dialog ("ELOFIDE", or "ELOHOLLANDDLG" for the
// Dutch and Belgian reports; Cancel ends the command), the save dialog (the Belgian report
// proposes its file name from the dialog's number), then the file.
void ratingReportCommand(int command);
