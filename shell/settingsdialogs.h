// The dialogs that describe the event and set the program's preferences, and the window
// commands that open them. Each command function runs its dialog from the active language
// module and applies what the user confirmed; the window (shell/mainwindow.cpp) and the
// command line (which types into the dialogs through the headless host, as add-player does)
// call the same functions, so the floors, clamps and effects are the same for both.
#pragma once

struct Dialog;
struct DialogMessage;

// ---- Commands ----------------------------------------------------------------------------

// What command 41 did.
struct NewTournamentOutcome {
    bool created = false;       // the event type was confirmed and a new tournament started
    bool parityChanged = false; // pairingSystem went from odd to even or back (the toolbar's
                                // result buttons differ)
};
// Command 41 after askToSave: a list view 110-114 becomes 110; the event type dialog; when it is
// confirmed, the file name is emptied, the round tables of the old system freed, a new
// tournament started (keeping the event type), the event settings dialog run (its Cancel stores
// too: it is the first set-up) and `modified` cleared. The window does the rest (title, menu).
NewTournamentOutcome newTournamentCommand();

// Command 46: the event settings dialog; `modified` when confirmed. Returns the dialog's result.
int eventSettingsCommand();

// Command 47: the round-date dialog (it closes only with OK); sets `modified`.
void roundDatesCommand();

// Command 142: the preferences. Sets `modified`; outside the round robins and the board round
// robin a change of numberingOrder, ratingChoice or titledFirst renumbers every player and
// sorts again. Returns whether the window must be repainted (that change, one of ageRule or of
// pairBySection).
bool preferencesCommand();

// Command 145: the list options. Returns whether they were confirmed (the window repaints).
bool listOptionsCommand();

// Command 146: the page layout. Returns whether a margin or a line spacing changed (the window
// repaints).
bool layoutCommand();

// Command 124: the selection. After OK the list is sorted again and the selected row stays on
// its entrant; sets `modified`. Returns whether it was confirmed.
bool selectionCommand();

// ---- Dialog procedures (templates in the language modules) -------------------------------

int EVENTTYPESELECT(Dialog& dialog, const DialogMessage& message);    // "EVENTTYPE"
int TOURNAMENTSETTINGS(Dialog& dialog, const DialogMessage& message); // "SETTINGS"
int SETROUNDDATES(Dialog& dialog, const DialogMessage& message);      // "ROUNDDATES"
int SETPREFERENCES(Dialog& dialog, const DialogMessage& message);     // "CUSTOM"
int LISTOPTIONS(Dialog& dialog, const DialogMessage& message);        // "LISTOPTIONS"
int CUSTOMTEXT(Dialog& dialog, const DialogMessage& message);         // "CUSTOMTEXT"
int SELECTIONDLG(Dialog& dialog, const DialogMessage& message);       // "SELECTIONDLG"

// ---- Rules the dialogs apply ---------------------------------------------------------------

// The pairingSystem values of the event type dialog's radio buttons 600-606, and the button
// that shows a stored value (a value without a button of its own shows its nearest one).
inline constexpr int eventTypeSystems[7] = {0, 2, 4, 6, 1, 3, 9};
int eventTypeButton(int pairingSystem);

// teamTournament as the event type forces it: 1 for the board round robin (9), 0 for every
// even system, else as chosen.
int forcedTeamTournament(int pairingSystem, int chosen);

// Boards per encounter as the dialog stores them: at least 1, at most 100 (what the tournament
// file takes).
int boardsPerTeamOfTyped(long typed);

// The number of rounds the event settings store for `typed`, or -1 when it is more than the
// round-date table holds (the dialog then says so and stays open): raised to 1 (a number read
// as a signed 16-bit value below 1) and to roundsPaired.
int plannedRoundsOfTyped(long typed, int roundsPaired);

// The average rating of field 262: the sum over all players of RatingForCalculation (team view
// off), a player without one counting `unratedRating`, divided by playerCount; 0 without players.
long averageRating(int unratedRating);
