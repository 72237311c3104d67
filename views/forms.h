#pragma once
// The printed forms DrawList draws for their views: the title-norm overview (123, also on the
// screen), the result sheets (129), the player score cards (130), the Belgian rating report
// form (131), the FIDE rating report form (133) and one player's result form and certificates
// (132, 134, 135). Each finds its page from the frame's y offset; the frame's width is the
// printable width and its height the page height.

#include "results/norms.h"
#include "results/reportdialogs.h"
#include "views/reports.h"

#include <string>
#include <vector>

struct ListFrame;

void DrawNormOverview(ListFrame& frame);

// One line of the title-norm overview: a norm still open for a player (the player's name on his
// first line only; -1 on the lines that follow).
struct NormOverviewLine {
    int player = -1;
    OpenNorm norm;
};
// Every present player of the order list whose projected result is a norm, one line for each norm
// still open (the drawing and the export list these).
std::vector<NormOverviewLine> normOverviewLines();
void DrawResultSheets(ListFrame& frame);
void DrawScoreCards(ListFrame& frame);
void DrawBelgianForm(ListFrame& frame);
void DrawFideForm(ListFrame& frame);
// 132 result form, 134 title certificate (normCode: the x offset), 135 rating certificate.
void DrawCertificate(ListFrame& frame, int viewMode, int normCode);

// Height of one result sheet on the page (view 129), pixels of the printer; set by the print
// job. 0: the page height divided by the sheets per page.
extern int resultSheetHeight;

// ---- What the forms print, for the page counts ----

// Boards of the shown pairing list that get a result sheet (both players present), in board
// order.
std::vector<int> resultSheetBoards();
int resultSheetCount();
// The items (0-based) on page `page` of `pages` when `count` items go `perPage` to a page:
// consecutive, or interleaved (page 1 holds items 0, pages, 2 x pages, ...).
std::vector<int> itemsOnPage(int page, int pages, int perPage, int count, bool interleaved);

// The players of the score cards: the order list without the players the selection leaves out.
bool onScoreCard(int player);
std::vector<int> scoreCardPlayers();

// The players of the FIDE report form: the order list, only those whose norm result is above 0.
bool onFideForm(int player);
std::vector<int> fideFormPlayers();

// Players of the tournament for whom `test` holds, whatever the order list holds now.
int countPlayersWhere(bool (*test)(int player));
constexpr int fideFormPlayersPerPage = 12;

// The Belgian form prints with the choices of its dialog (`belgianForm`, results/reportdialogs.h).
// A round robin of at most 24 expected players is reported as a cross table, one page a cycle.
bool belgianFormIsCrossTable();
// The numbering of the Belgian form: as the Belgian rating report numbers, absent players left
// out when the form's dialog says so (`leaveOutAbsent` of the selection block).
ReportNumbering belgianFormNumbering();
// The players the Belgian form reports, in the order list's order.
std::vector<int> belgianReportedPlayers();

// The player whose result form or certificate is printed: the entrant of the selected row of the
// order list; -1 when no row is selected.
int certificatePlayer();
