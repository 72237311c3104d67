#pragma once
// Teams of a team tournament: registering and editing them (template "NEWTEAM"), deleting them,
// their line-up per round (templates "ASSIGNMEMBERS" for up to 4 boards, "ASSIGNMEM8" for more),
// and the options of the club and federation ranking of an individual tournament
// ("TEAMRANKDLG").

#include <string>
#include <vector>

struct Dialog;

// Dialog procedures (the names the templates are run with).
int INPUTNEWTEAM(Dialog& dialog, const struct DialogMessage& message);
int ASSIGNMEMBERS(Dialog& dialog, const struct DialogMessage& message);
int TEAMSETUP(Dialog& dialog, const struct DialogMessage& message);

// The team dialog for a new team (`team` -1) or for editing team `team` (0-based). Returns 1
// when the team was stored; the stored team's index is in `storedTeam` (may be null).
int runTeamDialog(int team, int* storedTeam = nullptr);

// Whether another team may be added: refused with text 229 (caption 230) while there are at
// least half as many teams as players.
bool newTeamAllowed();

// Deletes the team shown at `listPosition` of the order list (team view). `mode` 0 asks a Yes/No
// question, 1 shows the confirmation dialog of the player deletion, 2 asks nothing. Returns -1
// (cancel everything), 0 (not deleted), 1 (deleted) or 2 (deleted, ask no more). A team whose
// players have a game in a paired round is not deleted (text 8, caption 9).
int deleteTeam(int listPosition, int mode);

// Removes team t (0-based) with its name and line-up rows; later teams move down one place.
// Pairing numbers are kept.
void removeTeam(int team);

// Whether a player on one of team t's boards has an opponent in a paired round.
bool teamHasGames(int team);

// The round (0-based) whose line-up the line-up dialog edits: 0 before the first round; the
// last paired round, or the next one once a result has been entered in it. Equal to
// `roundCount` when there is nothing to edit.
int lineUpRound();

// Players who may play for team t, in the order the line-up lists them: players in alphabetical
// order, first those of the team's federation (federation team) or first club, then those of
// its second and third club; then, board by board, whoever stands in the team's line-up of the
// line-up round without being one of them.
std::vector<int> teamMemberCandidates(int team);

// Sets the players of team t for a round (0-based), board by board (-1 nobody); the later rounds
// take the same line-up until it is changed for them.
void setTeamLineUp(int team, int roundIndex, const std::vector<int>& players);

// The line-up dialog for team t. Returns 1 on OK.
int runLineUpDialog(int team);

// Re-lays the line-up table after `boardsPerTeam` changed from `oldBoards` (the caller has set
// the new count): every team keeps its players on the boards both counts have, and plays on no
// more boards than the new count; new boards are empty. False (nothing changed, message) when the new layout does not fit the table.
bool changeBoardsPerTeam(int oldBoards, int newBoards);

// Options of the club and federation ranking. Returns 1 on OK, 0 on cancel.
int runTeamRankingDialog();
