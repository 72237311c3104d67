#pragma once
// Round robins: the Berger schedule, the pairing of a round of the round-robin systems
// (single games, matches, team round robins) and of the board round robin, the drawing of lots
// before round 1, the round-robin options, the forecast of the final standings and the question
// that proposes the number of rounds.

#include <cstdint>
#include <vector>

// One game of a schedule round, as positions (0-based) in the entrants of a section.
// `black` is -1 when `white` has the bye. `board` is the 0-based board index (-1 for the bye).
struct ScheduleGame {
    int white;
    int black;
    int board;
};

// The games of schedule round r (0-based, any value >= 0) for n entrants: the Berger table of n
// (odd n: of n + 1, the missing entrant being the bye), white first, colours reversed in every
// second cycle. With an odd n the bye comes first in `games`. Nothing for n < 1 or r < 0.
void roundRobinSchedule(int n, int r, std::vector<ScheduleGame>& games);

// Number of rounds one cycle of a round robin of n entrants needs: n - 1 for an even n, n for
// an odd n (at least 1).
int roundRobinCycleLength(int n);

// Pairs round `roundsPaired` (0-based index) of the round robin (systems 2 and 3, team round
// robins included) from the order list; the pairing cannot fail.
void pairRoundRobin();

// Pairs round `roundsPaired` of the board round robin (system 9): the players of each board
// number play their own round robin.
void pairBoardRoundRobin();

// Lot numbers of the teams before round 1 of the board round robin (when `clubAvoidance` is
// set): teams of one club or federation get lots that meet only in the first schedule rounds
// after the planned rounds x boards the event plays, so club mates do not meet.
void assignTeamLots();

struct Dialog;
struct DialogMessage;

// Dialog procedures of the drawing of lots (template "SHUFFLEPLAYERS") and of the round-robin
// options (template "PAIRROUNDROBIN").
int SHUFFLEPLAYERS(Dialog& dialog, const DialogMessage& message);
int PAIRROBINDLG(Dialog& dialog, const DialogMessage& message);

// Answers given in advance, for callers without a user (the generator, the command line):
// `presetLengthAnswer` -1 asks the length question (the start value), 0 keeps the numbers,
// 1 takes the proposal; `presetLotsChoice` -1 shows the drawing of lots, 640 draws, 642 keeps
// the numbers.
extern int presetLengthAnswer;
extern int presetLotsChoice;

// Before round 1 of a round robin: the drawing of lots. Returns true when the pairing may go
// on; false when it is cancelled, also when the lots are to be entered by hand (command 122 is
// then sent to the main window).
bool drawRoundRobinLots();

// Round-robin options: `maxMeetings` (at least 1) and, for the board round robin,
// `clubAvoidance` (club-aware lots). Returns 1 on OK, 0 on cancel.
int openRoundRobinOptions();

// Forecast of the final standings (view 121): writes the schedule and predicted results of the
// rounds not yet played into the round matrix (results of kind 0) and the predicted totals
// (half points) into `forecastTotals`, one per entrant (teams in a team tournament).
void forecastStandings();


// The number of rounds proposed before round 1 of a round robin of n present entrants with
// `maxMeetings` cycles: between 1 and 200.
int proposedRoundRobinLength(int presentEntrants, int meetings);

// The round-robin length question before round 1 (systems 2 and 3): proposes the number of
// rounds and, on Yes, makes it the number of rounds of the tournament. No keeps the numbers.
void askRoundRobinLength();

// OK with the first button of the drawing of lots: the lot numbers (pairing numbers) of the
// teams of a team tournament, or of the players otherwise, are shuffled with the program's
// random generator.
void shuffleLots();
