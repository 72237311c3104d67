#pragma once
// Registering players: the player dialog (template "NEWPLAYER", procedure INPUTNEWPLAYER) for
// new and edited players, deleting players (with CONFIRMDELETE), the absence switch and the
// renumbering by rating, as the main window's commands 61 to 64 use them.
//
// National numbers: Belgian mode stores the typed five-digit number without its check digit
// (number / 10, 16 bits); Dutch mode stores the whole number in 24 bits (`nationalId` low 16,
// `nationalIdHigh` high 8).

#include <string>

struct Dialog;
struct DialogMessage;
struct PlayerRecord;

// The national number as the player dialog shows it and takes it typed: the whole Dutch
// number, or the Belgian one with its check digit; 0 for none.
long nationalNumberAsTyped(const PlayerRecord& player);

// Dialog procedure of "NEWPLAYER". Works on the player runPlayerDialog chose.
int INPUTNEWPLAYER(Dialog& dialog, const DialogMessage& message);

// Runs the player dialog: `edit` false for a new player (the record at index playerCount),
// true for player `player`. Returns 1 when the player was stored; otherwise every change the
// dialog made is undone.
int runPlayerDialog(bool edit, int player);

// Command 61: a new player, with room made in the round tables first; refused with text 5
// when the table or the round matrix is full. Returns the index of the new player, or -1.
// A player added after some rounds counts as not paired in them.
int newPlayerCommand();
// Command 63: edits the player at row `row` of the order list (players only: nothing while the
// team view is on). Returns 1 when stored.
int editPlayerCommand(int row);
// Command 62: deletes the player at row `row` of the order list, asking with a yes/no question
// (nothing while the team view is on). Returns what deletePlayer returns.
int deletePlayerCommand(int row);
// Command 64: switches the absence of the player (or, in team view, the team) at row `row`.
// False when the row is empty.
bool toggleAbsentCommand(int row);

// Deletes the player at list position `row`. Mode 0 asks a yes/no question, 1 shows
// CONFIRMDELETE, 2 asks nothing. Returns -1 (cancel everything), 0 (not deleted), 1 (deleted)
// or 2 (deleted; delete the rest without asking). A player with an opponent in any paired
// round, or in a team line-up, is never deleted (text 8 or 234, caption 9).
int deletePlayer(int row, int mode);
// The same for player index `player`.
int deletePlayerByIndex(int player, int mode);

// Dialog procedure of "CONFIRMDELETE": the name in 653; 650 ends with 1, 651 with 2, 652 with 0,
// Cancel with -1.
int CONFIRMDELETE(Dialog& dialog, const DialogMessage& message);

// Every player numbered again by rating (1..playerCount).
void renumberAll();

// Whether one more player fits: below 999 players and, while rounds exist, within the round
// matrix (grown when needed). Shows text 5 (caption 0) when not.
bool roomForOneMorePlayer();

// A warning box of language texts.
void playerWarning(int text, int caption);

// Language texts the player lines and lists use, loaded once per copy.
struct PlayerLineTexts {
    std::string male;      // text 82, its first letter
    std::string female;    // text 83, its first letter
    std::string blanks;    // text 144
    std::string titles[9]; // texts 180..188
};
PlayerLineTexts loadPlayerLineTexts();
