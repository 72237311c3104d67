#pragma once
// The order of every list: standings, standings with tie-breaks, pairing order, board order of
// a pairing list, alphabetical, by number, by team key, club or federation groups, forecast.
// The order list of the tournament holds entrant indices (players, or teams in team view).

#include <cstdint>
#include <vector>

// Refills the order list for the current `ViewMode` and `teamView`; `orderCount` becomes the
// number of players.
void SortEntrants();

// The row of the list of entrants that shows entrant `entrant` (one of the listedEntrantCount
// rows), or -1.
int orderPosition(int entrant);
// Rows of the list of entrants: the order list's entries (after a standings list only those it
// shows), at most the teams in team view (the order list keeps a row for every player).
int listedEntrantCount();
// The entrant of the selected row while a list of entrants is shown, or -1.
int selectedListEntrant();

// Negative when entrant a is listed before b in the current view, positive when after, 0 only
// for a == b: entrants equal in every key are ordered by index.
int CompareEntrants(int a, int b);

// Alphabetical comparison of two entrants' names (upper case, spaces removed, byte-wise):
// players, or teams while `teamView` is on.
int CompareEntrantNames(int a, int b);

// Rebuilds the shown pairing list of a round other than the current one in board order (the
// steps after the line count), and copies it into the current-round list when the round is the
// one being formed. Called by `rebuildPairingList`.
void rebuildPairingListInBoardOrder(int roundIndex);

// Fills the shown pairing list of a round (0-based) and sets boardCount: the current round
// from its pairing list, every other round from the matrix in board order.
void rebuildPairingList(int roundIndex);

// Predicted final totals of the last forecast (view 121), half points, indexed by entrant;
// the round-robin forecast writes them.
extern std::vector<int16_t> forecastTotals;
