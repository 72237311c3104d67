/*
 * Compares round counts first and reads individual results only when the last paired round is the
 * reported one.
 */
#include "results/finished.h"

#include "tournament/tournament.h"

bool tournamentFinished(int reportedRounds) {
    const Tournament& t = tournament;
    if (reportedRounds <= 0 || t.roundsPaired < reportedRounds) return false;
    // A later paired round settles the answer without reading any results.
    if (t.roundsPaired != reportedRounds) return true;
    for (int p = 0; p < t.playerCount; ++p)
        if (resultKind(cell(p, t.roundsPaired - 1).result) == kindNone) return false;
    return true;
}
