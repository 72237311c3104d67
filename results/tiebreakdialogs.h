// The order of the tie-breaks, the Buchholz options and the special points, and the commands that
// open them (48 and 143 of the main window).
#pragma once

struct Dialog;
struct DialogMessage;

// Command 48: the tie-break order (and from it the Buchholz options). In the standings with
// tie-breaks (ViewMode 114) the list is sorted again and the selected row stays on its entrant;
// the tournament is modified when it was confirmed. Returns whether it was confirmed.
bool tieBreakCommand();

// Command 143: the special points; refused once a round is paired (text 217, caption 116).
// Returns whether they were confirmed.
bool specialPointsCommand();

// The special points as OK stores a typed value: half points of x, (x x 2 + 0.5) truncated
// toward zero, within 16 bits.
int specialPointsOfTyped(double points);

int SETTIERULES(Dialog& dialog, const DialogMessage& message);        // "TIEBREAKDLG"
int BUCHOLTZOPTIONS(Dialog& dialog, const DialogMessage& message);    // "BUCHOLTZOPTIONS"
int SPECIALPOINTSSETUP(Dialog& dialog, const DialogMessage& message); // "SPECIALPOINTS"
