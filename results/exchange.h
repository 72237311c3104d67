#pragma once
// Exchanging two entrants: in the pairing of the current round (who plays whom, before results
// are entered), or in the list by number of a round robin (two lot numbers). Scores, full-point
// byes, float markers and the American score stay consistent.

// Asks (text 58, the name of a, text 59, the name of b; caption 70; Yes/No) and on Yes exchanges
// entrants a and b (indices). `pickA` and `pickB` are where they were picked: in a round, 2 x
// board index + side (0 white, 1 black) in the pairing list; in the list, positions in the
// order list. `roundIndex` is the 0-based round whose pairing changes, or negative for an
// exchange of numbers in the list. The main window is repainted at the end. Returns whether
// the exchange was made.
bool ExchangeEntrants(int a, int b, int pickA, int pickB, int roundIndex);

// The exchange itself, without the question and the repaint.
void exchangeEntrantsNow(int a, int b, int pickA, int pickB, int roundIndex);

// Swaps the colours of board `board` of the shown pairing list (round `shownRound`): white and
// black change places in the list and in their cells of that round, the board's result is
// read again from the new white's side, and the current round's list follows when it is that
// round. Results stay with the players who had them. A line without two players, a board
// outside the list or a list that is not the round's changes nothing. Returns whether the
// colours were swapped (the tournament is then modified).
bool swapColours(int board);

// Whether the pairing of the current round may be changed by exchanges (command 82): a round is
// paired, the tournament is no team tournament (its boards follow the line-ups), and a round
// robin only in its first round (the later ones follow its schedule).
bool exchangeInRoundAvailable();
// Whether the colours of a board may be swapped (command 83): a round is paired and the
// tournament is no team tournament.
bool swapColoursAvailable();
// Whether lot numbers may be exchanged in the list by number (view 122): not in a round robin
// once a round is paired.
bool lotExchangeAvailable();
