// The operations behind the main window's commands: each calls the layer that owns the rule
// and then sets the window's view, selection, scrolling and menu as the command asks. The
// command table (runCommand, shell/mainwindow.h) calls one of these per command.
#pragma once

#include <string>

// A new tournament (41), its settings (46) and the selection (124), with the window's view,
// title and menu following.
void newTournamentInWindow();
void eventSettingsInWindow();
void selectionInWindow();

// Files (42-45, 51-54) and the file given at start.
void openCommand(int command);
bool openStartFile(const std::string& path);
void saveCommand();
// False only when the chosen file could not be written (a cancelled dialog is not a failure).
bool saveAsCommand(bool version210);

// Help (32): the help page in the desktop's browser, or a message saying it could not be shown.
void helpCommand();

// Players and teams (61-68, 71-73); each acts on the selected row (or range) of the list.
void newPlayerCommandInWindow();
void deletePlayerInWindow();
void editPlayerInWindow();
void toggleAbsentInWindow();
void newTeamInWindow();
void deleteTeamInWindow();
void editTeamInWindow();
void lineUpInWindow();
void clipboardCommand(bool cut);
void pasteCommand();
void groupRankingCommand(); // 49

// Pairing (80-89, 93).
void pairCommand(int command);
void exchangeModeCommand();
void swapColoursCommand();
void boardsInStandingsOrderCommand();
void checkPairingCommand();
void pairingHistoryCommand();
void teamColoursCommand(bool swapped);
void findBoardCommand();

// Views: a round's pairing list (90-92, 95-102), the lists (86, 110-114, 121, 122), player or
// group view (115, 116), the layout (117-119), the list by number without scores (120).
void showRoundCommand(int command);
void showListCommand(int command);
void playerViewCommand();
void groupViewCommand();
void standingsLayoutCommand(int layout);
void listWithoutScoreCommand();

// Options (147, 151-153).
void listFontCommand();
void languageCommand(const char* module);

// Opens what is selected, as a double click does: the player or team of the row (list view), or
// the result of the board (pairing list). Nothing when nothing is selected.
void openSelectedEntry();
