// Lot numbers before round 1: drawn at random, or, in the board round robin, chosen so that
// teams of one club or federation would meet only in the schedule rounds after those the event
// plays (planned rounds x boards), that is not at all.

#include "pairing/roundrobin.h"

#include "tournament/random.h"
#include "tournament/tournament.h"

#include <algorithm>

namespace {

// Teams of one club or federation: both federation teams of one code, or both club teams of one
// club. A team without club (or without federation) is nobody's club mate.
bool sameClub(const TeamRecord& a, const TeamRecord& b) {
    if (a.teamKind != b.teamKind) return false;
    if (a.teamKind == 1)
        return a.federation[0] != 0 && a.federation[0] != ' ' &&
               std::equal(a.federation, a.federation + 3, b.federation);
    return a.club != 0 && a.club == b.club;
}

} // namespace

void assignTeamLots() {
    const int n = tournament.teamCount;
    if (n < 2) return;
    const int d = n + n % 2;
    const int reach = std::max(0, static_cast<int>(tournament.event.plannedRounds)) *
                      std::max(0, static_cast<int>(tournament.event.boardsPerTeam));
    std::vector<char> used(d + 1, 0);
    std::vector<int> lot(n, 0);
    auto partner = [&](int e, int d0) {
        int f = ((d + d0 - e - 1) % (d - 1)) + 1;
        return f == e ? d : f;
    };
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (!sameClub(tournament.teams[i], tournament.teams[j])) continue;
            if (lot[i] == 0) {
                for (int e = 1; e <= d; ++e) {
                    if (used[e]) continue;
                    const int f = partner(e, reach + 1);
                    if (f == e || used[f]) continue;
                    lot[i] = e;
                    lot[j] = f;
                    used[e] = used[f] = 1;
                    break;
                }
            } else if (lot[j] == 0) {
                // Each step of d0 is one schedule round later; d - 1 steps visit every lot.
                for (int step = 0; step < d - 1; ++step) {
                    const int f = partner(lot[i], reach + 1 + step);
                    if (f == lot[i] || used[f]) continue;
                    lot[j] = f;
                    used[f] = 1;
                    break;
                }
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        if (lot[i] != 0) continue;
        for (int e = 1; e <= d; ++e)
            if (!used[e]) {
                lot[i] = e;
                used[e] = 1;
                break;
            }
    }
    for (int i = 0; i < n; ++i)
        tournament.teams[i].pairingNumber = static_cast<int16_t>(lot[i]);
    tournament.modified = true;
}

void shuffleLots() {
    const bool teams = tournament.event.teamTournament != 0;
    const int count = teams ? tournament.teamCount : tournament.playerCount;
    // The last step draws too, so that a stored seed gives the same lots again.
    for (int i = 0; i < count; ++i) {
        const int j = i + nextRandom() % (count - i);
        if (j == i) continue;
        if (teams)
            std::swap(tournament.teams[i].pairingNumber, tournament.teams[j].pairingNumber);
        else
            std::swap(tournament.players[i].pairingNumber, tournament.players[j].pairingNumber);
    }
    tournament.modified = true;
}
