#pragma once
// What a result is worth. Every game, bye and absence is kept twice: as a ResultType on the
// board of the pairing list and as a result code (tournament/tournament.h: 5 x half points +
// kind) in the cell of each player concerned. Scores follow every entry incrementally.

#include <cstdint>

// Board results of a pairing entry.
enum ResultType : int {
    resultNone = 0,
    resultWhiteWins = 1,
    resultDraw = 2,
    resultBlackWins = 3,
    resultWhiteWinsByForfeit = 4,
    resultBlackWinsByForfeit = 5,
    resultBothForfeit = 6,
    resultPointEach = 7,           // not played, one point each
    resultPointAndHalf = 8,        // not played, one point to white, a half to black
    resultHalfAndPoint = 9,        // not played, a half to white, one point to black
    resultHalfEach = 10,           // not played, a half point each
    resultFullBye = 11,            // black slot is -1
    resultHalfBye = 12,            // black slot is -1
};
constexpr int resultTypeCount = 13;

// The codes a board result puts into white's and black's cells (black's is 0 for the byes).
struct ResultCodes {
    uint8_t white;
    uint8_t black;
};
ResultCodes resultTypeCodes(int type); // types outside 0-12 give {0, 0}

// Positions in the tournament's specialPoints (values in half points, except `on`).
struct SpecialPoints {
    enum : int {
        on = 0,          // 1 exactly when a value differs from its default
        win = 1,         // codes 10, 11, 12, 13
        draw = 2,        // codes 5, 6, 8
        loss = 3,        // code 1
        forfeitLoss = 4, // code 2
        fullBye = 5,     // code 14
        halfBye = 6,     // code 9
    };
};

// Recomputes specialPoints[on] from the six values (after they were edited).
void updateSpecialPointsSwitch();

// Half points a result code is worth, with the special points when they are on.
int16_t ResultPoints(int code);

// Enters a board result (type 0-10) on entry `entry` of the shown pairing list in round
// `roundIndex` (0-based): scores, team points and the American systemScore follow. Negative
// indices, an entry beyond the list, a type outside 0-10 and a one-player line change nothing.
// Clearing (type 0) a round that is not the last one paired is refused with text 24 (caption
// 25). Returns whether the result was entered.
bool EnterResult(int roundIndex, int entry, int type);

// Whether a result was entered in round `roundIndex` (0-based): some player's code there is
// neither "no result" (kind 0), nor "not paired" (code 2), nor a bye (kind 4). Such a round
// can no longer be paired again, exchanged, or take the line-ups of its teams.
bool roundHasEnteredResult(int roundIndex);
// Whether some player of round `roundIndex` (0-based) has a result code of kind 0 (a game
// without result yet).
bool roundHasOpenResult(int roundIndex);

// Label index (0-12, see resultLabel) of a player's result in a round, from his own point of
// view; 0 for a negative round or a player without a cell.
int ResultLabel(int player, int opponent, int roundIndex);

// The same board result seen from the other side: 1-0 and 0-1 change places, and so do the
// forfeits and the unplayed 1-½ and ½-1; the rest stay.
int mirroredResultType(int type);
// Whether board `entry` of the shown pairing list is shown with its black player on the left:
// team colours swapped (`teamColoursSwapped`) in the pairing list of a team tournament other
// than the board round robin, on every second board of a match, never on a line of one player.
// The result keys, the result bar and the result dialog then take the result as the line
// shows it, from the left-hand player's side.
bool shownWithColoursSwapped(int entry);

// The 6-character label of a result type (index 0-13; others give ""). Labels 7-10 are the
// language texts 60-63 of the active module, padded or cut to 6 characters; loadResultLabels
// reads them again (resultLabel does so itself, so a change of language shows at once).
const char* resultLabel(int index);
void loadResultLabels();

// The American round bonus of a round (0-based) for the current americanBonus mode and
// roundCount; 0 when roundCount is 0 or less.
int americanRoundBonus(int roundIndex);

// The board of round `roundIndex` (0-based) between `white` and `black` now has its colours the
// other way round: the rating-difference term it received moves with it (a correction of the
// result later undoes exactly that term).
void swapAmericanTerm(int roundIndex, int white, int black);

// round10 of the American rating-difference term: x / 10 rounded half away from zero.
int americanRound10(int x);

