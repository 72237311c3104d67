#include "pairing/keizer.h"

#include "pairing/leastbroken.h"
#include "pairing/matching.h"

#include "pairing/pairround.h"
#include "pairing/rules.h"
#include "pairing/swiss.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "results/ranking.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr int standingsView = 113;
constexpr int lastKeizerPass = 20;

// Runs of equal section code in the order list (the standings order lists sections together).
template <typename F> void forEachSection(const std::vector<int>& order, F&& f) {
    size_t start = 0;
    while (start < order.size()) {
        size_t end = start + 1;
        if (tournament.pairBySection) {
            int code = tournament.players[order[start]].section;
            while (end < order.size() && tournament.players[order[end]].section == code)
                end++;
        } else {
            end = order.size();
        }
        f(start, end);
        start = end;
    }
}

std::vector<int> standingsOrder() {
    int16_t savedView = ViewMode;
    bool savedTeamView = teamView;
    ViewMode = standingsView;
    teamView = false;
    SortEntrants();
    std::vector<int> order(tournament.order.begin(), tournament.order.begin() + tournament.playerCount);
    ViewMode = savedView;
    teamView = savedTeamView;
    return order;
}

// Adds what the paired rounds earn to every player's systemScore, from the current values.
void addRoundCredits() {
    const int rounds = tournament.roundsPaired;
    const int counted = tournament.keizerCountedAbsences;
    for (int p = 0; p < tournament.playerCount; p++) {
        PlayerRecord& player = tournament.players[p];
        int own = player.keizerValue;
        int absences = 0;
        int credit = 0;
        for (int r = 0; r < rounds; r++) {
            const RoundCell& c = cell(p, r);
            int opponent = c.opponent;
            bool hasOpponent = opponent >= 0 && opponent < tournament.playerCount;
            switch (c.result) {
            case codeWin:
                if (hasOpponent) credit += tournament.players[opponent].keizerValue;
                break;
            case codeDraw:
                if (hasOpponent) credit += tournament.players[opponent].keizerValue / 2;
                break;
            case codeHalfCredited:
            case codeHalfBye:
            case codeForfeitWin:
            case codeFullCredited:
            case codeFullBye:
                credit += own * 2 / 3;
                break;
            case codeForfeitLoss:
                if (absences++ < counted) credit += own / 3;
                break;
            default:
                break;
            }
        }
        player.systemScore = static_cast<int16_t>(player.systemScore + credit);
    }
}

} // namespace

void recomputeKeizer() {
    const int count = tournament.playerCount;
    if (count <= 0) return;

    std::vector<int> order = standingsOrder();
    forEachSection(order, [&](size_t start, size_t end) {
        int16_t base = static_cast<int16_t>(2 * (end - start));
        for (size_t i = start; i < end; i++) {
            tournament.players[order[i]].keizerValue = base;
            tournament.players[order[i]].systemScore = base;
        }
    });
    addRoundCredits();

    for (int pass = 1; pass <= lastKeizerPass; pass++) {
        order = standingsOrder();
        bool changed = false;
        forEachSection(order, [&](size_t start, size_t end) {
            int a = static_cast<int>(end - start);
            int v = 3 * a + a % 2;
            for (size_t i = start; i < end; i++, v -= 2) {
                PlayerRecord& player = tournament.players[order[i]];
                if (player.keizerValue != v) changed = true;
                player.keizerValue = static_cast<int16_t>(v);
                player.systemScore = static_cast<int16_t>(v);
            }
        });
        addRoundCredits();
        if (!changed) break;
    }
}

namespace {

constexpr int textNoPairing = 27;
constexpr int captionPairing = 26;
// Steps between two looks at the clock: often enough for Escape and the timer to be served
// within a fraction of a second, rare enough not to slow the search.
constexpr unsigned serviceInterval = 64;

// The Keizer search runs on window timer 160: `budget` ticks of it, each lowering the budget.
void startKeizerTimer(int budget) {
    pairingRun.budget = pairingRun.stopRequested ? 0 : budget;
    startPairingTimer(keizerPairingTimer);
}

// Serves Escape (only Escape: every other input waits for the end of the command) and the
// timer's ticks.
void serviceKeizerTimer() {
    servePairingSearch();
}

// Open addressing: a large search keeps millions of states, and a lookup that walks a chain of
// separately allocated nodes costs more than the step it saves. Key 0 is stored as 1.
template <typename Value> struct OpenTable {
    struct Entry {
        uint64_t key = 0; // 0 = empty
        Value value;
    };
    std::vector<Entry> entries;
    size_t count = 0;

    static uint64_t stored(uint64_t key) { return key ? key : 1; }
    size_t slotOf(uint64_t key) const {
        size_t mask = entries.size() - 1;
        size_t i = static_cast<size_t>(key ^ (key >> 29)) & mask;
        while (entries[i].key != 0 && entries[i].key != key)
            i = (i + 1) & mask;
        return i;
    }
    const Value* find(uint64_t key) const {
        if (entries.empty()) return nullptr;
        const Entry& e = entries[slotOf(stored(key))];
        return e.key ? &e.value : nullptr;
    }
    Value& operator[](uint64_t key) {
        key = stored(key);
        if ((count + 1) * 2 > entries.size()) grow();
        Entry& e = entries[slotOf(key)];
        if (e.key == 0) {
            e.key = key;
            count++;
        }
        return e.value;
    }
    void grow() {
        std::vector<Entry> old;
        old.swap(entries);
        entries.assign(old.empty() ? 1024 : old.size() * 2, Entry{});
        for (const Entry& e : old)
            if (e.key) entries[slotOf(e.key)] = e;
    }
    void clear() {
        if (count) std::fill(entries.begin(), entries.end(), Entry{});
        count = 0;
    }
    size_t size() const { return count; }
};

// One section being searched. Slots are the section's list positions (0 = its top); a pair's
// rank distance is the difference of its slots. Failed states are remembered by a hash of the
// set of players already placed, so that backtracking never explores the same rest twice.
struct KeizerSection {
    int start = 0;            // list position of slot 0
    int n = 0;                // players in the section
    int limit = 1;            // largest rank distance allowed
    bool commit = false;      // record what is found (else only test)
    std::vector<int> entrant; // player index of every slot
    std::vector<char> used;
    std::vector<uint64_t> slotKey;
    uint64_t usedKey = 0;
    unsigned steps = 0;
    // What is known of a state (within one distance limit): the largest cost budget with which
    // its rest failed, and the smallest with which it was solved (tests only; a commit has to
    // record its pairs). The end-alternating search has no cost: 0 stands for any.
    struct Known {
        int failedUpTo = INT_MIN;
        int solvedFrom = INT_MAX;
    };
    OpenTable<Known> known;

    // For the cost bound: every slot's distance to the nearest slot it may meet within the
    // limit (limit + 1 when none), their sum over the slots still free, and their largest.
    std::vector<int> nearest;
    int nearestFree = 0;
    int nearestMax = 0;

    // Every slot above topFree and below bottomFree is taken: the ends are found without a
    // walk over the whole section.
    int topFree = 0;
    int bottomFree = 0;

    void take(int slot) {
        used[slot] = 1;
        usedKey ^= slotKey[slot];
        nearestFree -= nearest[slot];
    }
    void give(int slot) {
        used[slot] = 0;
        topFree = std::min(topFree, slot);
        bottomFree = std::max(bottomFree, slot);
        usedKey ^= slotKey[slot];
        nearestFree += nearest[slot];
    }

    // A pair costs at least the mean of its two nearest distances, and the last step of the
    // search is not held to the budget: so the rest costs at least half the free sum, less the
    // largest distance for the last pair and, with an odd number left, once more for the bye.
    // The smallest cost budget that can pass this bound with r players left.
    int leastBudget(int r) const {
        int rest = (nearestFree - (r % 2 ? 3 : 2) * nearestMax) / 2 + (r % 2 ? 0 : 1);
        return std::max((r + 1) / 2, rest);
    }

    // A sharper bound for the two-ended search. Its pairs are formed from the top and from the
    // bottom in turn, and while the two ends are far apart no pair formed at one end touches a
    // slot the other end can reach: the first endMoves pairs of each end are formed exactly as
    // that end would form them alone. So the cheapest way for each end alone to its endMoves
    // pairs is a part of any completion; every further pair costs at least 1 and the last pair
    // of all is not held to the budget. What each end alone needs is remembered by its front.
    // Each end alone may use all the rematches still allowed; beyond a few, as many as it likes.
    static constexpr int widestEndLimit = 16; // the front's free-slot mask is limit bits wide
    static constexpr int anyRematches = 4;    // an end's rematch allowance above 3
    int endMoves = 0;
    int byeSlot = -1; // the slot given the bye in the attempt under way, -1 = none
    OpenTable<int> endCost[2];

    void prepareEnds() {
        endCost[0].clear();
        endCost[1].clear();
        reachedRematches = -1;
        endMoves = 0;
        if (tabled == limit && limit <= widestEndLimit) endMoves = std::max(0, (n - 2 * limit) / 4 - 2);
    }
    // Bit d - 1 of a front's mask: the slot d places beyond the front (below it at the top end,
    // above it at the bottom end) is taken. The key is exact (the multiplication by an odd
    // number only spreads it over the table).
    uint64_t endKey(int front, uint32_t mask, int pairsDone, int bye, int rematches) const {
        uint64_t key = mask | static_cast<uint64_t>(front) << 16 | static_cast<uint64_t>(pairsDone) << 26 |
                       static_cast<uint64_t>(bye + 1) << 36 | static_cast<uint64_t>(rematches) << 46 |
                       1ull << 63;
        return key * 0x9E3779B97F4A7C15ull;
    }
    // The least the top end alone pays for its pairs from number pairsDone + 1 to endMoves, its
    // first free slot being t. The bye's slot is known to the front's mask once it is within the
    // limit; only a front that can still reach it ahead is remembered apart for it.
    int endReach(int pairsDone) const { return 2 * (endMoves - pairsDone) + 2 * limit + 2; }
    static int endRematches(int allowance) { return std::min(allowance, anyRematches); }
    // Whether an end alone may pair two slots at distance d with its allowance, and its allowance after.
    bool endMayMeet(int upper, int d, int& rematches) const {
        switch (meetKind[static_cast<size_t>(upper) * tabled + d - 1]) {
        case 1:
            return true;
        case 2:
            if (rematches == 0) return false;
            if (rematches < anyRematches) rematches--;
            return true;
        default:
            return false;
        }
    }
    int topEndCost(int t, uint32_t mask, int pairsDone, int rematches) {
        if (pairsDone >= endMoves) return 0;
        int bye = byeSlot > t && byeSlot <= t + endReach(pairsDone) ? byeSlot : -1;
        if (bye >= 0 && bye <= t + limit) {
            mask |= 1u << (bye - t - 1);
            bye = -1;
        }
        const uint64_t key = endKey(t, mask, pairsDone, bye, rematches);
        if (const int* known = endCost[0].find(key)) return *known;
        int best = neverEnough;
        for (int d = 1; d <= limit && t + d < n; d++) {
            int left = rematches;
            if ((mask >> (d - 1) & 1) || t + d == bye || !endMayMeet(t, d, left)) continue;
            uint32_t m = mask | 1u << (d - 1);
            int next = t + 1;
            while (next < n && ((m & 1) || next == bye)) {
                next++;
                m >>= 1;
            }
            if (next < n) best = std::min(best, d + topEndCost(next, m >> 1, pairsDone + 1, left));
        }
        endCost[0][key] = best;
        return best;
    }
    // The same for the bottom end, b being its last free slot.
    int bottomEndCost(int b, uint32_t mask, int pairsDone, int rematches) {
        if (pairsDone >= endMoves) return 0;
        int bye = byeSlot >= 0 && byeSlot < b && byeSlot >= b - endReach(pairsDone) ? byeSlot : -1;
        if (bye >= 0 && bye >= b - limit) {
            mask |= 1u << (b - bye - 1);
            bye = -1;
        }
        const uint64_t key = endKey(b, mask, pairsDone, bye, rematches);
        if (const int* known = endCost[1].find(key)) return *known;
        int best = neverEnough;
        for (int d = 1; d <= limit && b - d >= 0; d++) {
            int left = rematches;
            if ((mask >> (d - 1) & 1) || b - d == bye || !endMayMeet(b - d, d, left)) continue;
            uint32_t m = mask | 1u << (d - 1);
            int next = b - 1;
            while (next >= 0 && ((m & 1) || next == bye)) {
                next--;
                m >>= 1;
            }
            if (next >= 0) best = std::min(best, d + bottomEndCost(next, m >> 1, pairsDone + 1, left));
        }
        endCost[1][key] = best;
        return best;
    }
    // Right after a bye given far above the bottom, the bottom end starts from the last slot
    // with nothing else taken, whichever slot has the bye, and its pairs cannot touch that slot
    // before its front comes within the limit of it. So the cheapest ways from there to every
    // front are found once, pair by pair, and the cost with the bye at a given slot is the
    // cheapest way to a front that first comes within the limit of it plus the cost on from
    // there, or the cheapest way that never gets so far.
    struct Reached {
        int front;
        uint32_t mask;
        int rematches;
        int pairsDone;
        int cost;
    };
    std::vector<std::vector<Reached>> reachedAt; // by front
    std::vector<int> endedFrom;                  // least cost of the ways ended at a front >= f
    std::vector<int> afterFarBye;                // by bye slot, -1 = not known yet
    int reachedRematches = -1;                   // allowance the table was made for, -1 = none

    void reachFromBottom(int rematches) {
        reachedRematches = rematches;
        reachedAt.assign(n, {});
        endedFrom.assign(n + 1, neverEnough);
        afterFarBye.assign(n, -1);
        std::vector<Reached> layer{{n - 1, 0, rematches, 0, 0}}, next;
        OpenTable<int> index;
        for (int done = 0; !layer.empty(); done++) {
            next.clear();
            index.clear();
            for (const Reached& r : layer) {
                if (done >= endMoves) {
                    endedFrom[r.front] = std::min(endedFrom[r.front], r.cost);
                    continue;
                }
                reachedAt[r.front].push_back(r);
                for (int d = 1; d <= limit && r.front - d >= 0; d++) {
                    int left = r.rematches;
                    if ((r.mask >> (d - 1) & 1) || !endMayMeet(r.front - d, d, left)) continue;
                    uint32_t m = r.mask | 1u << (d - 1);
                    int front = r.front - 1;
                    while (front >= 0 && (m & 1)) {
                        front--;
                        m >>= 1;
                    }
                    if (front < 0) continue;
                    Reached to{front, m >> 1, left, done + 1, r.cost + d};
                    int& at = index[endKey(to.front, to.mask, to.pairsDone, -1, to.rematches)];
                    if (at == 0) {
                        next.push_back(to);
                        at = static_cast<int>(next.size());
                    } else {
                        next[at - 1].cost = std::min(next[at - 1].cost, to.cost);
                    }
                }
            }
            layer.swap(next);
        }
        for (int f = n - 1; f >= 0; f--)
            endedFrom[f] = std::min(endedFrom[f], endedFrom[f + 1]);
    }
    // The least the bottom end alone pays from the last slot with the bye at slot bye, more than
    // the limit above it.
    int bottomCostAfterFarBye(int bye, int rematches) {
        if (reachedRematches != rematches) reachFromBottom(rematches);
        if (afterFarBye[bye] >= 0) return afterFarBye[bye];
        int best = endedFrom[std::min(n, bye + limit + 1)];
        for (int f = bye + limit + 1; f <= std::min(n - 1, bye + 2 * limit + 1); f++)
            for (const Reached& r : reachedAt[f])
                for (int d = 1; d <= limit; d++) {
                    int left = r.rematches;
                    if ((r.mask >> (d - 1) & 1) || !endMayMeet(f - d, d, left)) continue;
                    uint32_t m = r.mask | 1u << (d - 1);
                    int front = f - 1;
                    while (front >= 0 && (m & 1)) {
                        front--;
                        m >>= 1;
                    }
                    if (front > bye + limit) continue; // not yet within the limit of the bye
                    m >>= 1;
                    if (front == bye) { // the bye's slot is taken: the front moves on
                        front--;
                        while (front >= 0 && (m & 1)) {
                            front--;
                            m >>= 1;
                        }
                        m >>= 1;
                    } else {
                        m |= 1u << (front - bye - 1);
                    }
                    if (front < 0) continue;
                    best = std::min(best, r.cost + d + bottomEndCost(front, m, r.pairsDone + 1, left));
                }
        afterFarBye[bye] = best;
        return best;
    }

    // The least budget of a two-ended state with an even number left and pairsFormed pairs
    // formed since the bye.
    int endsBudget(int pairsFormed) {
        if (endMoves <= 0) return 0;
        const int topDone = (pairsFormed + 1) / 2, bottomDone = pairsFormed / 2;
        int least = 1;
        if (topDone < endMoves) {
            int t = top();
            uint32_t mask = 0;
            for (int d = 1; d <= limit && t + d < n; d++)
                if (used[t + d]) mask |= 1u << (d - 1);
            least += topEndCost(t, mask, topDone, endRematches(pairingRun.rematchAllowance));
        }
        if (bottomDone < endMoves) {
            int b = bottom();
            uint32_t mask = 0;
            for (int d = 1; d <= limit && b - d >= 0; d++)
                if (used[b - d]) mask |= 1u << (d - 1);
            const int rematches = endRematches(pairingRun.rematchAllowance);
            if (bottomDone == 0 && b == n - 1 && mask == 0 && byeSlot >= 0 && byeSlot < n - 1 - limit)
                least += bottomCostAfterFarBye(byeSlot, rematches);
            else
                least += bottomEndCost(b, mask, bottomDone, rematches);
        }
        if (least >= neverEnough) return neverEnough;
        const int counted = n / 2 - 1 - pairsFormed; // pairs still held to the budget
        const int byEnds = std::max(0, endMoves - topDone) + std::max(0, endMoves - bottomDone);
        return least + std::max(0, counted - byEnds);
    }

    void measureNearest() {
        nearest.assign(n, limit + 1);
        // Rematches are counted as possible here, so that the bound never refuses a pairing the
        // allowance would permit.
        bool keizer = pairingRun.keizerSearch;
        pairingRun.keizerSearch = false;
        for (int i = 0; i < n; i++)
            for (int d = 1; d <= limit && d < nearest[i]; d++) {
                if ((i - d >= 0 && meet(i - d, i)) || (i + d < n && meet(i, i + d))) nearest[i] = d;
            }
        pairingRun.keizerSearch = keizer;
        nearestMax = 0;
        for (int v : nearest)
            nearestMax = std::max(nearestMax, v);
    }
    int top() {
        while (topFree < n && used[topFree])
            topFree++;
        return topFree < n ? topFree : -1;
    }
    int bottom() {
        while (bottomFree >= 0 && used[bottomFree])
            bottomFree--;
        return bottomFree;
    }
    uint64_t stateKey(int extra) const {
        uint64_t k = usedKey ^ (static_cast<uint64_t>(pairingRun.rematchAllowance) * 0x9E3779B97F4A7C15ull);
        return k ^ (static_cast<uint64_t>(extra) * 0xC2B2AE3D27D4EB4Full);
    }
    // What a state needs is the smallest cost budget with which its rest can be paired; more
    // budget never makes a rest fail. Every search of a state leaves in `need` a bound on it:
    // after a failure one that the state needs at least (above the budget it had), after a
    // success one that is enough. A failed state is remembered with that bound, not with the
    // budget that failed, so a later attempt with a larger budget is refused at once wherever
    // the state is known to need more still; the top state answers the budget halving itself.
    static constexpr int neverEnough = INT_MAX / 4;
    static constexpr int alwaysEnough = INT_MIN / 4;
    int need = 0;

    // Answers a state from what is known: 1 solved, 0 failed, -1 unknown.
    int recall(uint64_t key, int cost) {
        const Known* k = known.find(key);
        if (!k) return -1;
        if (cost <= k->failedUpTo) {
            need = k->failedUpTo + 1;
            return 0;
        }
        if (!commit && cost >= k->solvedFrom) {
            need = k->solvedFrom;
            return 1;
        }
        return -1;
    }
    bool failed(uint64_t key, int least) {
        need = least;
        if (pairingRun.budget <= 0) return false; // an aborted search proves nothing
        Known& k = known[key];
        k.failedUpTo = std::max(k.failedUpTo, least - 1);
        return false;
    }
    bool solved(uint64_t key, int enough) {
        need = enough;
        if (!commit) {
            Known& k = known[key];
            k.solvedFrom = std::min(k.solvedFrom, enough);
        }
        return true;
    }

    // Serves Escape and the pairing timer now and then; false once the budget is spent.
    bool step() {
        if (++steps % serviceInterval == 0) serviceKeizerTimer();
        return pairingRun.budget > 0;
    }

    int score(int slot) const { return tournament.players[entrant[slot]].systemScore; }

    // Whether the higher-listed of two slots may meet the other; the rematch allowance that
    // mayMeet uses up stays used only when the caller keeps the pair.
    // Nothing mayMeet looks at changes while a section is searched, so its answers for the
    // pairs within the distance limit are asked once: 0 never, 1 always, 2 a rematch that uses
    // up one of the allowance.
    static constexpr int tabledLimit = 64;
    std::vector<char> meetKind;
    int tabled = 0; // the distance limit meetKind holds

    void tableMeetings() {
        tabled = 0;
        if (limit > tabledLimit) return;
        meetKind.assign(static_cast<size_t>(n) * limit, 0);
        const bool keizer = pairingRun.keizerSearch;
        const int allowance = pairingRun.rematchAllowance;
        for (int i = 0; i < n; i++)
            for (int d = 1; d <= limit && i + d < n; d++) {
                pairingRun.keizerSearch = false;
                if (!mayMeet(entrant[i], entrant[i + d])) continue;
                pairingRun.keizerSearch = true;
                pairingRun.rematchAllowance = 1;
                char kind = 0;
                if (mayMeet(entrant[i], entrant[i + d])) kind = pairingRun.rematchAllowance == 1 ? 1 : 2;
                meetKind[static_cast<size_t>(i) * limit + d - 1] = kind;
            }
        pairingRun.keizerSearch = keizer;
        pairingRun.rematchAllowance = allowance;
        tabled = limit;
    }

    bool meet(int upper, int lower) {
        int d = lower - upper;
        if (tabled == 0 || d > tabled || !pairingRun.keizerSearch)
            return mayMeet(entrant[upper], entrant[lower]);
        switch (meetKind[static_cast<size_t>(upper) * tabled + d - 1]) {
        case 1:
            return true;
        case 2:
            if (pairingRun.rematchAllowance <= 0) return false;
            --pairingRun.rematchAllowance;
            return true;
        default:
            return false;
        }
    }

    void recordPair(int upper, int lower) {
        if (!commit) return;
        int board = (pairingRun.presentCount - pairingRun.position - 2) / 2;
        recordPairing(entrant[upper], entrant[lower], board, score(upper) - score(lower));
    }
    void recordByeOf(int slot) {
        if (commit) recordBye(entrant[slot]);
    }

    // Top-down search: the top remaining player takes the first workable player below him.
    bool plain(int r, int cost) {
        if (!step()) return false;
        if (r <= 0) {
            need = alwaysEnough;
            return true;
        }
        const int least = leastBudget(r);
        if (cost < least) {
            need = least;
            return false;
        }
        int q = top();
        if (r % 2 && score(q) < pairingRun.byeLevel) {
            need = neverEnough;
            return false;
        }
        uint64_t key = stateKey(0);
        if (int r0 = recall(key, cost); r0 >= 0) return r0;
        if (!restPairable(r)) return failed(key, neverEnough);
        int best = neverEnough; // the least any candidate tried needs
        take(q);
        int last = std::min(n - 1, q + limit);
        for (int j = q + 1; j <= last; j++) {
            if (used[j]) continue;
            int allowance = pairingRun.rematchAllowance;
            if (meet(q, j)) {
                take(j);
                if (plain(r - 2, cost - (j - q))) {
                    recordPair(q, j);
                    return solved(key, std::max(least, j - q + need));
                }
                best = std::min(best, j - q + need);
                give(j);
            }
            pairingRun.rematchAllowance = allowance;
            if (pairingRun.budget <= 0) break;
        }
        if (r % 2 && pairingRun.budget > 0 && mayReceiveBye(entrant[q])) {
            if (plain(r - 1, cost - (n - q))) {
                recordByeOf(q);
                return solved(key, std::max(least, n - q + need));
            }
            best = std::min(best, n - q + need);
        }
        give(q);
        return failed(key, std::max(least, best));
    }

    // Two-ended search: an odd number gives the bye first, from the bottom up; then pairs are
    // formed alternately from the top and from the bottom of what remains.
    bool fromEnds(int r, int cost, int pairsFormed) {
        if (!step()) return false;
        if (r <= 0) {
            need = alwaysEnough;
            return true;
        }
        int least = leastBudget(r);
        if (cost >= least && r % 2 == 0) least = std::max(least, endsBudget(pairsFormed));
        if (cost < least) {
            need = least;
            return false;
        }
        uint64_t key = stateKey(1 + pairsFormed % 2);
        if (int r0 = recall(key, cost); r0 >= 0) return r0;
        int best = neverEnough; // the least any candidate tried needs
        if (r % 2) {
            for (int j = n - 1; j >= 0 && pairingRun.budget > 0; j--) {
                if (used[j] || !mayReceiveBye(entrant[j])) continue;
                take(j);
                byeSlot = j;
                bool done = fromEnds(r - 1, cost - (n - j), pairsFormed);
                byeSlot = -1;
                if (done) {
                    recordByeOf(j);
                    return solved(key, std::max(least, n - j + need));
                }
                best = std::min(best, n - j + need);
                give(j);
            }
        } else if (pairsFormed % 2 == 0) {
            int q = top();
            take(q);
            int last = std::min(n - 1, q + limit);
            for (int j = q + 1; j <= last; j++) {
                if (used[j]) continue;
                int allowance = pairingRun.rematchAllowance;
                if (meet(q, j)) {
                    take(j);
                    if (fromEnds(r - 2, cost - (j - q), pairsFormed + 1)) {
                        recordPair(q, j);
                        return solved(key, std::max(least, j - q + need));
                    }
                    best = std::min(best, j - q + need);
                    give(j);
                }
                pairingRun.rematchAllowance = allowance;
                if (pairingRun.budget <= 0) break;
            }
            give(q);
        } else {
            int q = bottom();
            take(q);
            int first = std::max(0, q - limit);
            for (int j = q - 1; j >= first; j--) {
                if (used[j]) continue;
                int allowance = pairingRun.rematchAllowance;
                if (meet(j, q)) {
                    take(j);
                    if (fromEnds(r - 2, cost - (q - j), pairsFormed + 1)) {
                        recordPair(j, q);
                        return solved(key, std::max(least, q - j + need));
                    }
                    best = std::min(best, q - j + need);
                    give(j);
                }
                pairingRun.rematchAllowance = allowance;
                if (pairingRun.budget <= 0) break;
            }
            give(q);
        }
        return failed(key, std::max(least, best));
    }

    // The second search: no cost budget; the bottom and the top player take turns by the size
    // of what remains.
    bool alternating(int r) {
        if (!step()) return false;
        if (r <= 0) return true;
        uint64_t key = stateKey(3);
        if (int r0 = recall(key, 0); r0 >= 0) return r0;
        if (r % 2) {
            for (int j = n - 1; j >= 0 && pairingRun.budget > 0; j--) {
                if (used[j] || !mayReceiveBye(entrant[j])) continue;
                take(j);
                if (alternating(r - 1)) {
                    recordByeOf(j);
                    return solved(key, 0);
                }
                give(j);
            }
        } else if ((r - 1) % 4 == 1) {
            int q = bottom();
            take(q);
            for (int j = q - 1; j >= std::max(0, q - limit); j--) {
                if (used[j]) continue;
                int allowance = pairingRun.rematchAllowance;
                if (meet(j, q)) {
                    take(j);
                    if (alternating(r - 2)) {
                        recordPair(j, q);
                        return solved(key, 0);
                    }
                    give(j);
                }
                pairingRun.rematchAllowance = allowance;
                if (pairingRun.budget <= 0) break;
            }
            give(q);
        } else {
            int q = top();
            take(q);
            for (int j = q + 1; j <= std::min(n - 1, q + limit); j++) {
                if (used[j]) continue;
                int allowance = pairingRun.rematchAllowance;
                if (meet(q, j)) {
                    take(j);
                    if (alternating(r - 2)) {
                        recordPair(q, j);
                        return solved(key, 0);
                    }
                    give(j);
                }
                pairingRun.rematchAllowance = allowance;
                if (pairingRun.budget <= 0) break;
            }
            give(q);
        }
        return failed(key, 1);
    }

    // A fresh attempt: nobody placed, recording or testing. What is known of the states holds
    // while the distance limit stays the same.
    void reset(bool record) {
        std::fill(used.begin(), used.end(), 0);
        topFree = 0;
        bottomFree = n - 1;
        usedKey = 0;
        nearestFree = 0;
        for (int v : nearest)
            nearestFree += v;
        commit = record;
        pairingRun.position = start;
    }

    bool tryPlain(int cost, int allowance, bool record) {
        reset(record);
        pairingRun.rematchAllowance = allowance;
        return plain(n, cost);
    }
    bool tryFromEnds(int cost, int allowance, bool record) {
        reset(record);
        pairingRun.rematchAllowance = allowance;
        return fromEnds(n, cost, 0);
    }

    // The largest, over all players, of the distance to the nearest player he may meet.
    int nearestMeetingDistance() {
        int widest = 0;
        pairingRun.rematchAllowance = 0;
        for (int i = 0; i < n; i++) {
            int d = 1;
            for (; d < n; d++) {
                if (i - d >= 0 && meet(i - d, i)) break;
                if (i + d < n && meet(i, i + d)) break;
            }
            widest = std::max(widest, d);
        }
        return widest;
    }

    // Every pairing of the section (within the limit, the bye to one who may receive it) can be
    // formed from the two ends in turn, and the budget it needs is 1 more than its whole cost
    // less its last pair. The last pair is where the ends meet: the top end has formed
    // T = ceil((pairs - 1) / 2) pairs by then, all above it or within the limit below it, and
    // the bottom end can have taken only slots within the limit above it, so its upper slot
    // lies within the limit (and the bye) of slot 2T. So with the cheapest whole cost C, and the
    // cheapest whole cost F when one pair with its upper slot there is free, a two-ended test
    // succeeds from budget C on and fails below F + 1 (and below the number of boards); only
    // the budgets in between are searched. Both are found by one pass down the section with the
    // slots among the next limit already taken; rematches are counted when the allowance can
    // run out.
    static constexpr int widestCheapestLimit = 12;
    static constexpr int mostCountedRematches = 8;
    int cheapestAllowance = -1; // the allowance cheapest was found for, -1 = none
    int cheapest = 0;           // neverEnough when nothing pairs the section, -1 when not found
    int cheapestOneFree = 0;

    int cheapestPairing(int allowance) {
        if (allowance == cheapestAllowance) return cheapest;
        cheapestAllowance = allowance;
        cheapest = -1;
        const bool anyRematch = allowance >= n / 2; // the allowance cannot run out
        const int counted = anyRematch ? 0 : allowance;
        if (n < 2 || tabled != limit || limit > widestCheapestLimit || counted > mostCountedRematches)
            return cheapest;
        const int masks = 1 << limit;
        const int byes = n % 2 + 1;
        const int meeting = 2 * ((n / 2) / 2); // 2T: the top end's slots before the last pair
        const int firstLast = meeting - limit, lastLast = meeting + limit + 1;
        const size_t states = static_cast<size_t>(masks) * byes * (counted + 1) * 2;
        auto at = [&](int mask, int bye, int rematches, int free) {
            return ((static_cast<size_t>(rematches) * byes + bye) * 2 + free) * masks + mask;
        };
        // Bit k of the mask: slot i + k is already paired with a slot above it.
        std::vector<int> now(states, neverEnough), next(states);
        now[at(0, 0, 0, 0)] = 0;
        for (int i = 0; i < n; i++) {
            std::fill(next.begin(), next.end(), neverEnough);
            const bool mayHaveBye = byes == 2 && mayReceiveBye(entrant[i]);
            for (int rematches = 0; rematches <= counted; rematches++)
                for (int bye = 0; bye < byes; bye++)
                    for (int free = 0; free < 2; free++)
                        for (int mask = 0; mask < masks; mask++) {
                            const int cost = now[at(mask, bye, rematches, free)];
                            if (cost >= neverEnough) continue;
                            if (mask & 1) {
                                int& to = next[at(mask >> 1, bye, rematches, free)];
                                to = std::min(to, cost);
                                continue;
                            }
                            if (mayHaveBye && bye == 0) {
                                int& to = next[at(mask >> 1, 1, rematches, free)];
                                to = std::min(to, cost + n - i);
                            }
                            for (int d = 1; d <= limit && i + d < n; d++) {
                                if (mask >> d & 1) continue;
                                int kind = meetKind[static_cast<size_t>(i) * tabled + d - 1];
                                if (kind == 0) continue;
                                int used = rematches;
                                if (kind == 2 && !anyRematch && ++used > counted) continue;
                                const int after = (mask | 1 << d) >> 1;
                                int& paid = next[at(after, bye, used, free)];
                                paid = std::min(paid, cost + d);
                                if (free == 0 && i >= firstLast && i <= lastLast) {
                                    int& unpaid = next[at(after, bye, used, 1)];
                                    unpaid = std::min(unpaid, cost);
                                }
                            }
                        }
            now.swap(next);
        }
        cheapest = cheapestOneFree = neverEnough;
        for (int rematches = 0; rematches <= counted; rematches++) {
            cheapest = std::min(cheapest, now[at(0, byes - 1, rematches, 0)]);
            cheapestOneFree = std::min(cheapestOneFree, now[at(0, byes - 1, rematches, 1)]);
        }
        // Every pairing has a pair there; should none be found, the bound of the limit holds.
        if (cheapestOneFree >= neverEnough) cheapestOneFree = cheapest - limit;
        return cheapest;
    }
    // A two-ended test of the whole section, searched only where the cheapest pairing leaves
    // its answer open.
    bool testFromEnds(int cost, int allowance) {
        const int whole = cheapestPairing(allowance);
        if (whole >= neverEnough) return false;
        if (whole >= 0) {
            const int boards = (n + 1) / 2;
            if (cost >= std::max(whole, boards)) return true;
            if (cost < std::max(cheapestOneFree + 1, boards)) return false;
        }
        return tryFromEnds(cost, allowance, false);
    }

    // Whether the section can be paired at all within the limit: every pair at most the limit
    // apart and allowed to meet (any rematch counted as allowed when rematches may be), the bye
    // (with an odd number) to one who may receive it. Both searches pair only so, whatever their
    // order and budget; when this fails, they would fail too, only after trying everything.
    // Large sections are not asked: their limits are passed quickly enough as it is.
    static constexpr int largestMatchedSection = 256;
    bool pairableWithinLimit(bool rematches) {
        if (tabled != limit || n > largestMatchedSection) return true;
        matching.reset(n + n % 2);
        for (int i = 0; i < n; i++) {
            for (int d = 1; d <= limit && i + d < n; d++) {
                const int kind = meetKind[static_cast<size_t>(i) * tabled + d - 1];
                if (kind == 1 || (kind == 2 && rematches)) matching.join(i, i + d);
            }
            if (n % 2 && mayReceiveBye(entrant[i])) matching.join(i, n);
        }
        return matching.exists();
    }
    // The same for the players still free, r of them, with the allowance as it stands. A rest
    // that cannot be paired is refused before the search tries every way of pairing it.
    PerfectPairing matching;
    std::vector<int> vertexOf;
    static constexpr int smallestMatchedRest = 8;
    bool restPairable(int r) {
        if (tabled != limit || n > largestMatchedSection || r < smallestMatchedRest) return true;
        vertexOf.assign(n, -1);
        int v = 0;
        for (int i = 0; i < n; i++)
            if (!used[i]) vertexOf[i] = v++;
        const bool rematches = pairingRun.rematchAllowance > 0;
        matching.reset(v + v % 2);
        for (int i = 0; i < n; i++) {
            if (used[i]) continue;
            for (int d = 1; d <= limit && i + d < n; d++) {
                if (used[i + d]) continue;
                const int kind = meetKind[static_cast<size_t>(i) * tabled + d - 1];
                if (kind == 1 || (kind == 2 && rematches)) matching.join(vertexOf[i], vertexOf[i + d]);
            }
            if (v % 2 && mayReceiveBye(entrant[i])) matching.join(vertexOf[i], v);
        }
        return matching.exists();
    }

    bool distanceBounded() {
        const bool rematches = tournament.maxMeetings > 1;
        int start = std::max<int>(1, tournament.keizerMaxDistance);
        if (tournament.maxMeetings == 1) start = std::max(start, nearestMeetingDistance());
        start = std::min(start, n - 1);
        const int c = (n + 1) / 2;
        const int whole = c * c;
        const int lastAllowance = rematches ? n / 2 : 0;
        for (limit = start; limit <= n - 1 && pairingRun.budget > 0; limit++) {
            known.clear();
            tableMeetings();
            measureNearest();
            prepareEnds();
            cheapestAllowance = -1;
            if (!pairableWithinLimit(rematches)) continue;
            if (tournament.keizerFromBothEnds && !testFromEnds(whole, lastAllowance)) continue;
            for (int x = 0; x <= lastAllowance && pairingRun.budget > 0; x++) {
                if (!tournament.keizerFromBothEnds) {
                    if (tryPlain(whole, x, true)) return true;
                    continue;
                }
                if (cheapestPairing(x) >= neverEnough) continue; // nothing to commit
                int lo = c, hi = whole;
                while (lo < hi && pairingRun.budget > 0) {
                    int mid = ((lo + hi) / 4) * 2;
                    if (testFromEnds(mid, x))
                        hi = mid;
                    else
                        lo = mid + 2;
                }
                if (tryFromEnds(lo, x, true)) return true;
            }
        }
        return false;
    }

    bool endAlternating() {
        const int lastAllowance = tournament.maxMeetings > 1 ? n / 2 : 0;
        int start = std::min<int>(std::max<int>(1, tournament.keizerMaxDistance), n - 1);
        for (limit = start; limit <= n - 1 && pairingRun.budget > 0; limit++) {
            known.clear();
            tableMeetings();
            for (int x = 0; x <= lastAllowance && pairingRun.budget > 0; x++) {
                reset(true);
                pairingRun.rematchAllowance = x;
                if (alternating(n)) return true;
            }
        }
        // A single player has no partner at any distance: only the bye remains.
        if (n == 1 && pairingRun.budget > 0) {
            known.clear();
            reset(true);
            return alternating(1);
        }
        return false;
    }

    // The last resort: the pairing of the section that breaks the fewest rules; its boards that
    // break rules go to `broken`.
    void leastBroken(std::vector<LeastBrokenBoard>& broken) {
        commit = true;
        pairingRun.position = start;
        LeastBrokenPairing least = leastBrokenPairing(entrant);
        auto slot = [&](int e) { return static_cast<int>(std::find(entrant.begin(), entrant.end(), e) - entrant.begin()); };
        for (const LeastBrokenBoard& b : least.boards) {
            if (b.b >= 0)
                recordPair(slot(b.a), slot(b.b));
            else
                recordByeOf(slot(b.a));
            if (b.broken) broken.push_back(b);
        }
    }
};

} // namespace

bool pairKeizerRound(int command) {
    if (pairingByTeams()) return false;
    lastPairingFallbacks = PairingFallbacks{};
    beginPairingRun();
    pairingRun.budget = 1;
    // Input during the search waits in the queue; the search's pump serves Escape from there.
    bool held = inputHeldBack();
    setInputHeldBack(true);
    SortEntrants();
    std::vector<int> order(tournament.order.begin(), tournament.order.begin() + tournament.playerCount);

    for (int p = 0; p < tournament.playerCount; p++)
        tournament.players[p].pairedThisRound = 0;
    int present = static_cast<int>(order.size());
    while (present > 0 && tournament.players[order[present - 1]].absent) {
        recordUnpaired(order[present - 1]);
        present--;
    }
    pairingRun.presentCount = present;
    if (command == 80) recomputeColourValues();

    pairingRun.keizerSearch = true;
    bool lastResort = false;
    std::vector<LeastBrokenBoard> broken;
    int sectionStart = 0;
    while (sectionStart < present) {
        int sectionEnd = sectionStart + 1;
        if (tournament.pairBySection) {
            int code = tournament.players[order[sectionStart]].section;
            while (sectionEnd < present && tournament.players[order[sectionEnd]].section == code)
                sectionEnd++;
        } else {
            sectionEnd = present;
        }

        KeizerSection s;
        s.start = sectionStart;
        s.n = sectionEnd - sectionStart;
        s.entrant.assign(order.begin() + sectionStart, order.begin() + sectionEnd);
        s.used.assign(s.n, 0);
        s.nearest.assign(s.n, 0);
        s.slotKey.resize(s.n);
        uint64_t mix = 0x243F6A8885A308D3ull;
        for (int i = 0; i < s.n; i++) {
            mix += 0x9E3779B97F4A7C15ull;
            uint64_t z = mix;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s.slotKey[i] = z ^ (z >> 31);
        }

        pairingRun.byeLevel = -1;
        if (s.n % 2) {
            pairingRun.byeLevel = byeNobodyEligible;
            for (int i = s.n - 1; i >= 0; i--)
                if (mayReceiveBye(s.entrant[i])) {
                    pairingRun.byeLevel = s.score(i);
                    break;
                }
        }

        startKeizerTimer(3);
        bool done = s.distanceBounded();
        if (!done) {
            // The second search gets a fresh budget of its own, and the timer starts over so
            // that it is bounded as well.
            startKeizerTimer(1);
            done = s.endAlternating();
            if (done) lastPairingFallbacks.secondSearch++;
        }
        if (!done) {
            lastPairingFallbacks.listOrder++;
            pairingRun.rematchAllowance = 0;
            s.leastBroken(broken);
            lastResort = true;
        }
        sectionStart = sectionEnd;
    }
    pairingRun.keizerSearch = false;
    pairingRun.rematchAllowance = 0;
    // The timer keeps running: its next tick finds the budget spent and kills it.
    pairingRun.budget = 0;
    setInputHeldBack(held);

    tournament.shownRound = static_cast<int16_t>(tournament.roundsPaired + 1);
    rebuildPairingList(tournament.roundsPaired);
    // The last resort's warning names boards of the list just rebuilt.
    if (lastResort)
        messageBoxText(leastBrokenWarning(broken), loadText(captionPairing), MessageIcon::warning, MessageButtons::ok,
                       textNoPairing, captionPairing);
    return true;
}
