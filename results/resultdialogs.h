// Entering results in dialogs: the result of the selected board (RESULTDLG), the score of an
// encounter in the match systems of an individual tournament (TEAMRESULTS, with enter-and-next),
// and the modeless window that lists the result keys (HELPRESDLG).
//
// The selected board is `selectedRow` (a board of the shown pairing list, 0-based) of the round
// `shownRound` (1-based), as the main window keeps them.
#pragma once

struct Dialog;
struct DialogMessage;

// Double click or Enter on a board: the encounter score dialog in a match system (odd
// pairingSystem) of an individual tournament, the result dialog otherwise. Nothing (0) unless a
// board with two entrants of a paired round is selected in a pairing list. After a confirmed
// entry the tournament is modified and, with advanceAfterResult, the selection moves to the next
// board. Returns the dialog's result (1 entered).
int openResultDialogForSelectedBoard();

// The board after `board` in the shown pairing list, skipping bye lines (a board result of 11 or
// 12); `board` itself when none follows.
int nextResultBoard(int board);

// The result-help window while it is open, else nullptr.
extern Dialog* resultHelpWindow;
// Command 94: opens the result-help window unless it is open, from the template of the active
// language's module file loaded for it alone.
void openResultHelp();
// Showing a round: the window opens when the preference showResultHelp is on.
void showResultHelpForRound();

// Private message that makes the encounter dialog show the selected board again.
constexpr int encounterRefresh = 1124;

int RESULTDLG(Dialog& dialog, const DialogMessage& message);     // "RESULTDLG"
int TEAMRESULTDLG(Dialog& dialog, const DialogMessage& message); // "TEAMRESULTS"
int RESULTHELP(Dialog& dialog, const DialogMessage& message);    // "HELPRESDLG", modeless
