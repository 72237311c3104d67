// The dialogs around pairing: the options of the active pairing system, the first board's
// colour before round 1, an entrant's pairing history, the board finder, and the check of the
// current round against the pairing rules. Each dialog procedure returns nonzero when it
// handled the message; runDialog returns 1 for OK and 0 for Cancel.
#pragma once

#include <string>
#include <vector>

struct Dialog;
struct DialogMessage;

// Opens the options dialog of the tournament's pairing system (by pairingSystem / 2: Swiss,
// round robins, American, Keizer; other values open nothing). Returns 1 when it was confirmed
// (the caller repaints), 0 otherwise.
int openPairingOptions();

int PAIRSWISSDLG(Dialog& dialog, const DialogMessage& message);    // template "PAIRSWISSSYS"
int PAIRAMERICANDLG(Dialog& dialog, const DialogMessage& message); // template "PAIRAMERICAN"
int PAIRKEIZERDLG(Dialog& dialog, const DialogMessage& message);   // template "PAIRKEIZER"
int SELECTCOLOR(Dialog& dialog, const DialogMessage& message);     // template "COLORSELDLG"
int SHOWPAIRINGS(Dialog& dialog, const DialogMessage& message);    // template "SHOWPAIRINGS"
int SELECTPAIRDLG(Dialog& dialog, const DialogMessage& message);   // template "SELECTPAIRDLG"

// The pairing history window shows the entrant at order-list position
// pairingHistoryRow + viewOffset (players, or teams in the team view); the caller sets the row
// (the selected row of the list) before opening it, and viewOffset starts at 0.
extern int pairingHistoryRow;
extern int viewOffset;

// The history lines of SHOWPAIRINGS for an entrant (code page 1252): the header of control 460
// and one line per paired round for list 461.
struct PairingHistory {
    std::string header;
    std::vector<std::string> lines;
};
PairingHistory pairingHistory(int entrant, bool team);

// The board finder (command 93) in the pairing list: asks for a board number and answers the
// 0-based board to select, or -1 when cancelled or when the number is not a board of the list
// (text 113, caption 114, for a number outside 1 .. boardCount).
int askBoardNumber();

// Checks the last paired round against the rules (command 85): a warning for every pair that
// may not meet (text 29, caption 28) and, from the second round on, for every pair whose
// colours differ from the allocation (text 30); then the closing note (text 31).
void checkRoundPairing();
