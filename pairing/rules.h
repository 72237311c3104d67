#pragma once
// The rules every automatic pairing obeys, whatever the pairing system: the colour values and
// float history derived just before a round is paired, whether two entrants may meet, colour
// complementarity and allocation, bye eligibility, and the recording of a board, a bye and an
// unpaired entrant in the round matrix.
//
// Entrants are players, or teams in a team tournament (see pairingByTeams), addressed by their
// 0-based index. Every rule has a player form and a team form; the form follows the tournament.
// Colours are +1 white, -1 black, 0 none. Colour preferences: +3 / -3 absolute (must have white /
// black), +2 / -2 strong, +1 / -1 mild, 0 none. Float markers: -1 floated down or received the
// bye, +1 floated up, 0 neither.

#include <cstdint>

// State of the pairing run in progress, shared by the searches and the rules. One instance
// (`pairingRun`); a search sets it up with beginPairingRun and reads and writes it directly.
struct PairingRun {
    int roundIndex = 0;   // 0-based round being paired; earlier rounds are 0 .. roundIndex - 1
    int position = 0;     // first list position not yet recorded; recordPairing adds 2, recordBye 1
    int presentCount = 0; // entrants to pair: the present ones at the head of the order list
    int scoreLevel = 0;   // pairing score of the score group being searched (last-round exception)
    int byeLevel = -1;    // -1: no bye; byeForcedBeforeSearch: the bye was handed out before the
                          // search (recordBye then keeps `position`); else the lowest score a bye
                          // receiver may have (byeNobodyEligible when nobody may receive it)
    int budget = 0;       // 1 or more while the search may run; the pairing timer and Escape
                          // lower it; 0 (or less) aborts every search step

    // Search flags.
    bool clubPass = false;           // the pass that keeps club mates apart where possible runs
    bool relaxColours = false;       // colour complementarity is not required
    bool lastRoundException = false; // two equal absolute preferences may meet above 50 %
    bool keizerSearch = false;       // the Keizer search runs: rematches need an allowance
    int rematchAllowance = 0;        // Keizer search: rematches still allowed; mayMeet uses one
                                     // unit for every rematch it allows
    bool forecast = false;           // the round-robin forecast fills future rounds: byes credit
                                     // no score
    bool stopRequested = false;      // Escape was pressed: no further search in this command
};
extern PairingRun pairingRun;

// Colour parity for entrants without preference, chosen before round 1 (0 or 1): the
// first-listed entrant of board k gets white when k + firstBoardColour is even. Not kept in the
// tournament file.
extern int firstBoardColour;

constexpr int byeForcedBeforeSearch = -7;
constexpr int byeNobodyEligible = 9999;

// Resets `pairingRun` for a pairing of round `tournament.roundsPaired` (0-based): flags off,
// position 0, budget 1, byeLevel -1.
void beginPairingRun();

// True when the entrants being paired are teams (a team tournament other than the board round
// robin, which pairs the players of each board).
bool pairingByTeams();
int entrantCount(); // teams or players, as pairingByTeams says

// Systems, tested by value / 2 so that stored values 5, 7 and 8 behave like their group.
bool isAmericanSystem(); // pairingSystem / 2 == 2
bool isKeizerSystem();   // pairingSystem / 2 == 3
bool isMatchSystem();    // odd pairingSystem: each pairing is an encounter of boardsPerTeam games
bool isRoundRobinSystem(); // 2, 3 and the board round robin (value / 2 == 1 or 4)

// The pairing score of an entrant (integers; half points for the point scores): American and
// Keizer `systemScore`; teams `boardPoints` when ranking by board points, else `matchPoints`;
// players of a match system ranked by game points `gamePoints`; otherwise `score`.
int pairingScore(int entrant);

// Per-entrant pairing state, read in the entrant's own form.
int colourPreferenceOf(int entrant);
// The pairing score of an entrant with half the points after `roundIndex` rounds, in the scale
// pairingScore uses: an entrant above it is above 50 % (the American system: its start score).
int halfwayScore(int roundIndex);
int colourBalanceOf(int entrant);
bool mayBePairedThisRound(int entrant); // not marked absent
int clubOf(int entrant);                // 0 = none (teams of kind 1 have none)
int sectionOf(int entrant);

// Colour the entrant had in an earlier round: 0 when it did not play there (no opponent, a
// result of kind 2, or colour 0). A team has the colour of its first board that played, negated
// when that board's index is odd.
int colourInRound(int entrant, int roundIndex);

// Preparing the round (run once per pairing command, after the entrants are ordered). With
// command 81 (re-pairing, ViewMode 81) shiftFloatHistory only clears floatThisRound and
// recomputeColourValues keeps the values of the first pairing of the round.
void shiftFloatHistory();
void recomputeColourValues();
// Team tournaments: every player's cell of the round being paired becomes not paired
// (opponent -1, colour 0, result 2), the player absent and his floatThisRound 0; the team
// pairing then fills the boards.
void prepareTeamPlayersForRound();

// Colour values of one entrant from its earlier rounds (signed 8-bit results).
int8_t computeColourBalance(int entrant);
int8_t computeColourPreference(int entrant);

// Whether a and b may be paired in the round being paired (club rule, earlier meetings,
// absolute colours, the Keizer rematch allowance).
bool mayMeet(int a, int b);

// The rules of mayMeet that a pairing of a and b breaks, as bits (the Keizer allowance aside).
enum : unsigned {
    ruleSameClub = 1,        // club mates while clubAvoidance is 2 (or the club pass runs)
    ruleMetEnough = 2,       // they have met maxMeetings times
    ruleMetTooSoon = 4,      // not more than roundsBetweenMeetings rounds since they last met
    ruleSameColours = 8,     // a rematch that would repeat the colours of their last game
    ruleAbsoluteColours = 16 // both must have the same colour, outside the last-round exception
};
unsigned rulesBrokenBy(int a, int b);

// Colour complementarity while searching. `surplus` is the sum over the still unpaired members
// of the group of the sign of their preference; a neutral entrant may only absorb a preference
// that points the same way as the surplus. Always true with `ignoreColours`.
bool coloursFit(int a, int b, int surplus);

// The surplus left after a and b are paired.
int removeFromSurplus(int surplus, int a, int b);

// The colour (+1 or -1) that a, the entrant listed first, receives against b. `board` is the
// 0-based board index and decides for two entrants without preference (white when board +
// firstBoardColour is even).
int allocateColour(int a, int b, int board);

// No earlier bye of any value and no point without play (code 12); for a team, its first board
// had no bye and never did all its boards score a point without play.
bool mayReceiveBye(int entrant);

// Recording in the round being paired. `scoreDifference` non-zero marks a as floating down and
// b as floating up (not in the American and Keizer systems). recordPairing advances
// pairingRun.position by 2; recordBye by 1, except while byeLevel is byeForcedBeforeSearch.
void recordPairing(int a, int b, int board, int scoreDifference);
void recordBye(int entrant);
void recordUnpaired(int entrant);
// Takes back a bye recordBye wrote in the round being paired, credits included; the entrant is
// then as before it (present, not paired, no float marker).
void withdrawBye(int entrant);

// Whether the float marker of the last round (roundsBack 1) or of the round before
// (roundsBack 2) equals value.
bool floatedIn(int entrant, int roundsBack, int value);

// The pairing timer and the Escape key: a tick lowers the budget by one and answers whether the
// timer is to be killed (budget 0 or below); Escape sets the budget to 0 and keeps the rest of
// the command from searching again.
constexpr int swissPairingTimer = 161;
constexpr int keizerPairingTimer = 160;
constexpr int pairingTimerPeriod = 30000; // milliseconds
bool pairingTimerTick();
void stopPairingSearch();

// Starts window timer `id` (swissPairingTimer or keizerPairingTimer) with pairingTimerPeriod
// for the search that is about to run, again whenever a search raises its budget. A tick of
// the timer already waiting in the queue is dropped: it belongs to an earlier budget. The timer
// is left running after the command; the window procedure's tick kills it (pairingTimerMessage).
void startPairingTimer(int id);

// Called by a search between its steps: runs pairingMessagePump at the first call after
// startPairingTimer and then whenever pairingPumpInterval milliseconds of the platform clock
// have passed, so that a search step costs no look at the queue.
constexpr int pairingPumpInterval = 20; // milliseconds
void servePairingSearch();

// The search's message pump: takes out of the queue only the Escape key (stopPairingSearch)
// and the ticks of the timer started last (pairingTimerTick, which kills the timer when it
// answers true). Every other message stays queued, in order, for the message loop after the
// search. A test may wrap it (advance the clock, then call servePairingMessages).
extern void (*pairingMessagePump)();
void servePairingMessages();

// The window procedure's timer case: whether `id` is a pairing timer, and one tick of it
// (lowers the budget; kills the timer at 0 or below). A tick of a timer no longer running is
// ignored.
bool isPairingTimer(int id);
void pairingTimerMessage(int id);
