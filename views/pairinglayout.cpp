/*
 * Turns the shown pairing list into display lines: section gaps, board numbers and the teams of a
 * match heading. prepare() must run first for the round; line() then carries the section state
 * from board to board. The player-to-team tables belong to the file, not to an object, so the
 * latest prepare() of a team list fills them for every layout.
 */
#include "views/pairinglayout.h"

#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <vector>

namespace {

// Per player of the prepared round: the team whose board 1 he is, and the team he plays for.
// Kept between calls so that a paint allocates nothing once the tables have their size.
std::vector<int16_t> boardOneOf;
std::vector<int16_t> memberOf;

bool teamHeadings() { return tournament.event.teamTournament && tournament.event.pairingSystem != 9; }

// Falls back to the black player when there is no valid white one, so a half-empty board stays in
// its section; 0 when neither is valid.
int sectionOf(const PairingEntry& e) {
    const Tournament& t = tournament;
    int p = e.white >= 0 && e.white < t.playerCount ? e.white : e.black;
    return p >= 0 && p < t.playerCount ? t.players[p].section : 0;
}

} // namespace

void PairingLayout::prepare(int roundIndex) {
    const Tournament& t = tournament;
    round = roundIndex;
    teams = teamHeadings();
    previousSection = -1;
    firstOfSection = 0;
    if (!teams) return;
    boardOneOf.assign(static_cast<size_t>(t.playerCount), -1);
    memberOf.assign(static_cast<size_t>(t.playerCount), -1);
    for (int team = 0; team < t.teamCount; ++team)
        for (int b = 0; b < t.event.boardsPerTeam; ++b) {
            int p = lineUpPlayer(team, b, roundIndex);
            if (p < 0 || p >= t.playerCount) continue;
            memberOf[static_cast<size_t>(p)] = static_cast<int16_t>(team);
            if (b == 0) boardOneOf[static_cast<size_t>(p)] = static_cast<int16_t>(team);
        }
}

int PairingLayout::teamOf(int player) const {
    if (!teams || player < 0 || static_cast<size_t>(player) >= memberOf.size()) return -1;
    return memberOf[static_cast<size_t>(player)];
}

PairingLine PairingLayout::line(int board) {
    const Tournament& t = tournament;
    PairingLine line;
    if (board < 0 || board >= t.boardCount || static_cast<size_t>(board) >= t.shownPairings.size()) return line;
    const PairingEntry& e = t.shownPairings[static_cast<size_t>(board)];
    if (t.pairBySection) {
        int section = sectionOf(e);
        // Board 0 gets no gap although its section differs from the starting -1. Asking for the
        // same board twice would lose its gap, because previousSection has already moved on.
        if (board > 0 && section != previousSection) {
            line.sectionGap = true;
            firstOfSection = board;
        }
        previousSection = section;
    }
    // With firstBoardNumber 1 and a section starting at index 4, boards 4 and 5 are numbered 1 and
    // 2.
    line.boardNumber = board - firstOfSection + t.firstBoardNumber;
    if (teams && e.white >= 0 && static_cast<size_t>(e.white) < boardOneOf.size()) {
        line.teamHeading = boardOneOf[static_cast<size_t>(e.white)];
        if (line.teamHeading >= 0 && e.black >= 0 && static_cast<size_t>(e.black) < boardOneOf.size())
            line.opposingTeam = boardOneOf[static_cast<size_t>(e.black)];
    }
    return line;
}

bool coloursShownSwapped(int board) {
    const int boards = tournament.event.boardsPerTeam;
    // The index counts within the match: with 3 boards a team, board 3 gives 0 and stays, board 4
    // gives 1 and swaps. Testing boards > 0 first avoids a division by zero.
    return teamHeadings() && settings.teamColoursSwapped && boards > 0 && board % boards % 2 == 1;
}
