/*
 * Moves one entrant to its place in a numbering from 1 to count and shifts the others by one. The
 * two assign functions hand placeByRating access to the number field and a comparison, which falls
 * back on tieByOption when ratings (and titles, for players) settle nothing. The entrant's record
 * must already hold its new rating, while oldNumber still names the place it had.
 */
#include "registration/numbering.h"

#include "results/ranking.h"
#include "results/ratings.h"
#include "tournament/random.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <functional>

bool titledFirst = false;

bool numberedByRating() {
    // Integer division makes 2 / 2 and 3 / 2 both 1, so systems 2, 3 and 9 give false.
    const int system = tournament.event.pairingSystem;
    return system / 2 != 1 && system != 9;
}

namespace {

// Negative: x is numbered before y; positive: after; 0: no rule decides.
using Precedes = std::function<int(int x, int y)>;

int tieByOption(int x, int y, const std::function<int(int, int)>& byName, bool players) {
    switch (tournament.numberingOrder) {
    case 1:
        // Asking twice about one pair can give two answers; placeByRating asks at most once per
        // pair.
        return (nextRandom() & 1) ? -1 : 1;
    case 2:
        if (players) {
            const PackedDate bx = tournament.players[x].birthDate;
            const PackedDate by = tournament.players[y].birthDate;
            if (bx != by) return bx > by ? -1 : 1;
        }
        return byName(x, y);
    case 3:
    case 4:
        // A 0 leaves the range in placeByRating as it is, so the entrant lands behind those it
        // ties with.
        return 0;
    default:
        return byName(x, y);
    }
}

// Names compare as in the alphabetical lists, for players or teams.
int compareNames(int x, int y, bool teams) {
    const bool oldTeamView = teamView;
    teamView = teams;
    const int order = CompareEntrantNames(x, y);
    teamView = oldTeamView;
    return order;
}

// The one numbering rule for players and teams.
void placeByRating(int a, int oldNumber, int count, const std::function<int16_t&(int)>& number,
                   const Precedes& precedes) {
    if (a < 0 || a >= count) return;
    for (int q = 0; q < count; ++q)
        if (q != a && number(q) > oldNumber) --number(q);
    // Example: the others hold 1 to 4 with ratings 2400, 2300, 2200 and 2100, and the entrant has
    // 2250. The first two raise low to 3, the third lowers high to 3 and the loop stops; then 3
    // and 4 become 4 and 5, and the entrant gets 3.
    int low = 1, high = count;
    for (int q = 0; q < count && low != high; ++q) {
        if (q == a) continue;
        const int order = precedes(a, q);
        if (order < 0)
            high = std::min<int>(high, number(q));
        else if (order > 0)
            low = std::max<int>(low, number(q) + 1);
    }
    for (int q = 0; q < count; ++q)
        if (q != a && number(q) >= high) ++number(q);
    number(a) = static_cast<int16_t>(high);
}

} // namespace

void assignPairingNumber(int player, int oldNumber) {
    auto rating = [](int p) { return PlayerRating(tournament.players[p], tournament.ratingChoice); };
    auto byName = [](int x, int y) { return compareNames(x, y, false); };
    placeByRating(
        player, oldNumber, tournament.playerCount,
        [](int p) -> int16_t& { return tournament.players[p].pairingNumber; },
        [&](int x, int y) {
            const PlayerRecord& px = tournament.players[x];
            const PlayerRecord& py = tournament.players[y];
            if (titledFirst && (px.title != 0) != (py.title != 0)) return px.title != 0 ? -1 : 1;
            const int rx = rating(x), ry = rating(y);
            if (rx != ry) return rx > ry ? -1 : 1;
            if (px.title != py.title) return px.title > py.title ? -1 : 1;
            return tieByOption(x, y, byName, true);
        });
    tournament.modified = true;
}

void assignTeamPairingNumber(int team, int oldNumber) {
    auto byName = [](int x, int y) { return compareNames(x, y, true); };
    placeByRating(
        team, oldNumber, tournament.teamCount,
        [](int t) -> int16_t& { return tournament.teams[t].pairingNumber; },
        [&](int x, int y) {
            const int rx = TeamAverageRating(x), ry = TeamAverageRating(y);
            if (rx != ry) return rx > ry ? -1 : 1;
            return tieByOption(x, y, byName, false);
        });
    tournament.modified = true;
}
