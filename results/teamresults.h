#pragma once
// Team points. In a team tournament every team collects board points (the points of its
// players) and match points (the result of each encounter, derived from the board points); both
// follow every result entry. In the match systems of an individual tournament the entrants of
// the player table are themselves teams: the score of an encounter is entered in game points
// (half points) and the encounter's result and the entrants' scores follow from it.

// The step for teams of EnterResult for the board of `white` and `black` in a round (0-based):
// `direction` -1 removes the board's contribution to both players' teams before the cells
// change, +1 adds it after they are written. Nothing outside a team tournament.
void enterTeamResultStep(int roundIndex, int white, int black, int direction);

// Result code of a team's encounter in a round (0-based): 11 won, 6 drawn, 1 lost, by the sum
// of its members' raw half points (code div 5) against its number of boards.
int MatchResultCode(int team, int roundIndex);

// Enters the score of an encounter on entry `entry` of the shown pairing list in a round
// (0-based); `whiteGames` and `blackGames` are game points in half points. whiteGames -7 moves
// half a game point from black to white; a negative score clears the encounter. Scores (match
// points) and game points follow. Returns whether anything changed; a bye line, a round not yet
// paired, an index out of range or a round without encounter table change nothing.
bool EnterEncounterScore(int roundIndex, int entry, int whiteGames, int blackGames);

// The encounter-games value of an entrant in a round (0-based): game points in half points, -1
// when no score is entered, and also for a round or entrant outside the table.
int encounterGamesOf(int player, int roundIndex);

// Special white score: move half a game point from black to white.
constexpr int moveHalfGamePoint = -7;

// The encounter score (half points) that digit key `digit` (0-9) gives with the half-point
// toggle `halfToggle` (0 or 1) for `boards` boards per encounter; false when either side would
// be negative (the key is then ignored).
bool encounterScoreOfDigit(int digit, int halfToggle, int boards, int& white, int& black);

// The encounter score that result-bar button `button` (0-10, 0 = clear) gives for `boards`
// boards: white and black in half points, a negative black for clear, white -7 for "move half
// a game point". False when the button has no entry for that board count.
bool encounterScoreOfResultButton(int button, int boards, int& white, int& black);

// Outcome of a digit key or result-bar button in the match systems.
enum EncounterInput : int {
    encounterIgnored = 0, // nothing for this input
    encounterEntered = 1, // the score was entered
    encounterRefused = 2, // clearing an earlier round: refused with a warning
};

// Digit key with the half-point toggle on the entry of the shown round (0-based); uses
// `boardsPerTeam`. The caller resets its toggle after every entry.
EncounterInput enterEncounterDigit(int roundIndex, int entry, int digit, int halfToggle);

// Result-bar button 0-10 on the entry of the shown round (0-based). Clearing (button 0) a round
// that is not the last one paired is refused with text 24, caption 25.
EncounterInput enterEncounterResultButton(int roundIndex, int entry, int button);

// Ranking points of a team of a team tournament (half points): the primary key is board points
// when `rankByBoardPoints` is 1, else match points; the secondary key is the other one.
int teamPrimaryPoints(int team);
int teamSecondaryPoints(int team);
