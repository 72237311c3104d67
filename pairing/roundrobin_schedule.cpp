// The Berger schedule: computed for every round, never stored, so that a re-pairing or a
// changed field gives the table of the entrants present at that moment.

#include "pairing/roundrobin.h"

#include <algorithm>

// Kept apart from the forecast itself, so that the lists can read the totals on their own.

void roundRobinSchedule(int n, int r, std::vector<ScheduleGame>& games) {
    games.clear();
    if (n < 1 || r < 0) return;
    const int boards = (n + 1) / 2;
    int t = 0;
    int field = n;
    if (n % 2 == 1) {
        t = (r / 2 + (r % 2 == 1 ? boards : 0)) % n;
        games.push_back({t, -1, -1});
        field = n + 1;
    } else if (r % 2 == 0) {
        t = (r / 2) % (n - 1);
        games.push_back({t, n - 1, 0});
    } else {
        t = (r / 2 + boards) % (n - 1);
        games.push_back({n - 1, t, 0});
    }
    if (field < 2) return;
    const int rest = field - 1;
    const bool secondCycle = (r / rest) % 2 == 1;
    for (int i = 1; i < boards; ++i) {
        const int p = (t + i) % rest;
        const int q = (t - i + rest) % rest;
        if (secondCycle)
            games.push_back({q, p, i});
        else
            games.push_back({p, q, i});
    }
}

int roundRobinCycleLength(int n) {
    return std::max(1, n + n % 2 - 1);
}

int proposedRoundRobinLength(int presentEntrants, int meetings) {
    const long long proposed =
        static_cast<long long>(roundRobinCycleLength(presentEntrants)) * std::max(1, meetings);
    return static_cast<int>(std::clamp<long long>(proposed, 1, 200));
}
