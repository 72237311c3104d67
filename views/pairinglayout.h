#pragma once
// The lines of a pairing list below its round heading, shared by the drawing and the window's
// geometry: per board whether a new section begins there (a half-line gap, numbering starts
// again) and whether a team match begins there (a team heading line before the board).

#include <cstdint>

struct PairingLine {
    bool sectionGap = false; // a half line before the board
    int teamHeading = -1;    // team whose match begins on this board (its board-1 player is white)
    int opposingTeam = -1;   // team whose board-1 player is the black player, -1 none
    int boardNumber = 0;     // the number shown
};

class PairingLayout {
  public:
    // For the shown pairing list of round `roundIndex` (0-based).
    void prepare(int roundIndex);
    // The line of board i; boards are asked in order from 0.
    PairingLine line(int board);
    // Team in whose line-up of the round a player sits, -1 none.
    int teamOf(int player) const;

  private:
    int round = 0;
    bool teams = false;
    int previousSection = -1;
    int firstOfSection = 0;
};

// Whether a board of a team pairing list shows its black player on the left: with the team
// colours swapped, the boards whose index is odd within their match.
bool coloursShownSwapped(int board);
// The side (0 white, 1 black) shown on the left (0) or the right (1) of a board.
inline int realSide(int board, int shownSide) { return coloursShownSwapped(board) ? 1 - shownSide : shownSide; }
