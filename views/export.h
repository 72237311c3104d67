#pragma once
// Exports of the lists: what the window shows, written to a file for a word processor, a
// spreadsheet or a web page. One builder decides what an exported list holds (its lines and the
// cells of each line, with the screen's widths in characters); two writers format it: the text
// writer (padded columns, comma or tab separated, code page 1252 with CR LF) and the HTML
// writer (a self-contained UTF-8 page with one table per list).
//
// The exported views are the pairing list of the shown round (ViewMode 80-82, 90-92, 95-102),
// the player and standings lists (110-114, 121, 122; as the round-by-round table in the two
// cross-table layouts), the pairings by name (86) and the title-norm overview (123); any other
// view exports the header block alone.

#include <string>
#include <vector>

// ---- What an export holds ------------------------------------------------------------------

struct ExportCell {
    std::string text;    // code page 1252
    int width = 0;       // characters from this cell's start to the next cell's start
    int span = 1;        // columns of the rows below that a heading cell covers
    bool numeric = false; // a number (right-aligned on a web page)
    std::string label;   // the web page's name of a heading: said for an empty one, spelled out for a short one
    std::string trail;   // written after the text in the text export only (the header's commas)
    bool lead = false;   // the event's name in the header: the web page's main heading
};

enum class ExportLineKind {
    header,  // the header block: the event, place and dates; the arbiter and time control
    title,   // the title of a list ("Round 3", "Standings after round 5", ...)
    heading, // the column headings
    row,     // one row of a list
    group,   // a row that heads the boards of a team match
    gap,     // a gap between the sections of a pairing list (an empty line)
    blank,   // an empty line that ends a list
    note,    // a footnote
};

struct ExportLine {
    ExportLineKind kind = ExportLineKind::row;
    std::vector<ExportCell> cells;
    bool webOnly = false; // the text export has no such line (the pairing lists' column headings)
};

struct ExportDocument {
    std::vector<ExportLine> lines;
    std::string pageTitle; // the web page's title: the event and the first list's title
};

// ---- Building ------------------------------------------------------------------------------

// Appends the list of the current ViewMode, preceded by the header block when `withHeader` is
// set. The order list and the window's state are left as they were.
void ExportList(ExportDocument& document, bool withHeader);

// Kind 2: the standings with tie-breaks (ViewMode 114) with the header block, then the pairing
// list of every paired round. The shown round, the view and its order are restored.
void ExportStandingsWithAllRounds(ExportDocument& document, bool withHeader = true);

// ---- Writing -------------------------------------------------------------------------------

enum ExportSeparatorKind : int { separatorPadded = 0, separatorComma = 1, separatorTab = 2 };

// The gap after a cell: padded columns write `width` fill characters (text 144, a run of
// spaces), the comma and the tab one separator each.
void WriteSeparator(std::string& out, int width, int separator);

// The document as text in code page 1252, lines ended by CR LF. With the comma a cell that holds
// a comma or a double quote is put in double quotes (a quote doubled).
std::string exportText(const ExportDocument& document, int separator);

// The document as a web page: UTF-8, a small inline style sheet, every list a table with a
// caption and a header row.
std::string exportHtml(const ExportDocument& document);
