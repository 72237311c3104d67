#include "pairing/swiss.h"

#include <algorithm>
#include <bit>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pairing/leastbroken.h"
#include "pairing/matching.h"
#include "pairing/rules.h"
#include "pairing/searchmemory.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "results/ranking.h"
#include "tournament/tournament.h"

SwissOutcome swissOutcome;

namespace {

void showLastResortWarning();

void showWarning(int text, int number) {
    if (text == 27)
        showLastResortWarning();
    else if (number >= 0)
        messageBoxWith(text, std::to_string(number), 26, MessageIcon::warning);
    else
        messageBox(text, 26, MessageIcon::warning);
}

} // namespace

void (*pairingWarning)(int text, int number) = showWarning;

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

// When the search counts as struggling: the cuts below cost more than they save in most
// searches, so they start only once a section, a group or its exchanges have taken this much.
// A build with BRAVONI_OPEN_SEARCH_GATES starts them at once, to check that they only drop what
// cannot succeed (the pairings must stay the same).
#ifdef BRAVONI_OPEN_SEARCH_GATES
constexpr long long sectionStruggles = 0, groupStruggles = 0;
constexpr int exchangesBeforeRunningAhead = 0;
#else
constexpr long long sectionStruggles = 4096, groupStruggles = 20000;
constexpr int exchangesBeforeRunningAhead = 256;
#endif

constexpr int downMask = 0xFFF;
constexpr int childrenRestrictedBit = 1 << 12;
constexpr int restrictedBit = 1 << 13;

enum Match { matchFailed, matchFound, matchCut };

// The state of one run of the search over one section (the fields the search shares between
// its steps; `pairingRun` holds the ones the rules read as well).
struct Search {
    std::vector<int> list;        // the order list, rearranged in place
    std::vector<int> score;       // pairing score by entrant, taken before any bye is credited
    std::vector<int8_t> pref;     // colour preference by entrant
    std::vector<uint8_t> floater; // 1 while the entrant is an incoming floater being paired
    std::vector<int> partner;     // position each recorded position was paired with, -1 none
    int sectionStart = 0;
    int sectionEnd = -1;
    int groupEnd = -1;
    int groupSize = 0;
    int incoming = 0;
    bool lastGroup = false;
    int requestedFloaters = 0;
    int fallbackPosition = -1;
    bool completeReached = false;
    int method = 0;
    bool lastRound = false;
    int lookAheadThreshold = 0;
    // Arrangements of a group whose continuation below is known to fail (see pairNextGroup).
    // What the search has decided: continuations that fail or (tried ahead) succeed, and the
    // failed states of the group-pairing methods, within one fixed budget (see searchmemory.h).
    SearchMemory memory;
    uint64_t sectionSerial = 0; // the continuations of one section are apart from another's
    uint64_t ledgerSerial = 0;  // the states of one run of a method are apart from another's
    // Who may meet whom in the section at all, in any pass and colour order: bits by section
    // slot (`meetSlot`), `meetWords` words a row; the second table with the last-round exception
    // for equal absolute preferences. Built when the search first struggles.
    bool meetBuilt = false;
    int meetWords = 0;
    std::vector<int> meetSlot;
    std::vector<uint64_t> meetPlain, meetException;
    long long sectionFirstStep = 0;
    PerfectPairing pairing;
    int probing = 0; // continuations are being tried ahead: nothing is credited, no fallback runs
    std::unordered_map<int64_t, int> minimumIncomingAt; // of the section, by position and flags
    int forcedByeAt = -1;                   // list position of the bye handed out before the search
    bool leastBroken = false;               // a section of the round needed the last resort
    std::vector<LeastBrokenBoard> broken;   // its boards that break rules
};
Search S;

int& position() {
    return pairingRun.position;
}

// Text 27 with the boards of the last resort that break rules.
void showLastResortWarning() {
    messageBoxText(leastBrokenWarning(S.broken), loadText(26), MessageIcon::warning, MessageButtons::ok, 27, 26);
}
int at(int p) {
    return S.list[p];
}

// The window timer 161 bounds the search; its ticks and Escape are served between steps.
void startTimer() {
    startPairingTimer(swissPairingTimer);
}

void tick() {
    if ((++swissOutcome.steps & 63) == 0) servePairingSearch();
}

bool searching() {
    tick();
    return pairingRun.budget > 0 && S.requestedFloaters == 0;
}

void warn(int text, int number = -1) {
    if (pairingWarning) pairingWarning(text, number);
}

int scoreOf(int e) {
    return S.score[e];
}
int prefOf(int e) {
    return S.pref[e];
}

// A candidate must complement X's colour unless colours are relaxed or X's preference points
// the way of the surplus.
bool colourRequired(int x, int surplus) {
    return !pairingRun.relaxColours && (surplus / 2) * prefOf(x) <= 0;
}

bool mayMeetInPass(int a, int b, bool clubPass) {
    bool saved = pairingRun.clubPass;
    pairingRun.clubPass = clubPass;
    bool ok = mayMeet(a, b);
    pairingRun.clubPass = saved;
    return ok;
}

bool sameClub(int a, int b) {
    int c = clubOf(a);
    return c != 0 && c == clubOf(b);
}

bool pairNextGroup(int incomingArg, bool restricted);

// ---- Sequential pairing ------------------------------------------------------------------

// Pairing in sequence (the fallbacks) has no score group: the last-round exception for two who
// must have the same colour holds only where both stand above 50 %.
bool mayMeetInSequence(int a, int b) {
    if (!S.lastRound) return mayMeet(a, b);
    int level = pairingRun.scoreLevel;
    pairingRun.scoreLevel = std::min(scoreOf(a), scoreOf(b));
    bool ok = mayMeet(a, b);
    pairingRun.scoreLevel = level;
    return ok;
}

// Pairs the last `count` entrants of the section, each with the first later one it may meet.
bool pairSequentially(int count, bool commit) {
    if (commit && pairingRun.budget <= 0) return false;
    if (!commit && count > pairingRun.roundIndex + 1) return true;
    if (count <= 0) return true;
    tick();
    int p = S.sectionEnd + 1 - count;
    if ((count & 1) && scoreOf(at(p)) < pairingRun.byeLevel) return false;
    if (S.lastRound) pairingRun.lastRoundException = true;
    int a = at(p);
    for (int q = p + 1; q <= S.sectionEnd; ++q) {
        if (!(commit ? mayMeetInSequence(a, at(q)) : mayMeet(a, at(q)))) continue;
        std::swap(S.list[p + 1], S.list[q]);
        bool ok = pairSequentially(count - 2, commit);
        if (ok && commit) {
            int b = at(p + 1);
            recordPairing(a, b, (pairingRun.presentCount - position() - 2) / 2, scoreOf(a) - scoreOf(b));
        }
        std::swap(S.list[p + 1], S.list[q]);
        if (ok) return true;
        if (commit && pairingRun.budget <= 0) return false;
    }
    if ((count & 1) && mayReceiveBye(a) && pairSequentially(count - 1, commit)) {
        if (commit) recordBye(a);
        return true;
    }
    return false;
}

// ---- Look-ahead --------------------------------------------------------------------------

// The fewest floaters the entrants from `from` to the section end need from above: for the
// absolute colour preferences among them and for those who may meet nobody else there.
int minimumIncoming(int from) {
    // The entrants from `from` on are the same whenever a group starts its residents there (the
    // groups above float their leftovers in front of them), so the answer is kept by position
    // and by what mayMeet looks at.
    bool exception = pairingRun.lastRoundException && pairingRun.scoreLevel > halfwayScore(pairingRun.roundIndex);
    int64_t key = (static_cast<int64_t>(from) << 2) | (pairingRun.clubPass ? 1 : 0) | (exception ? 2 : 0);
    auto known = S.minimumIncomingAt.find(key);
    if (known != S.minimumIncomingAt.end()) return known->second;
    int white = 0, black = 0, lonely = 0, n = 0;
    for (int p = from; p <= S.sectionEnd; ++p) {
        int e = at(p);
        ++n;
        if (prefOf(e) == 3) ++white;
        if (prefOf(e) == -3) ++black;
        bool partner = false;
        for (int q = from; q <= S.sectionEnd && !partner; ++q)
            if (q != p && mayMeet(e, at(q))) partner = true;
        if (!partner) ++lonely;
    }
    int par = (S.sectionEnd - S.sectionStart + 1) % 2;
    int least = std::max({0, 2 * white - n - par, 2 * black - n - par, lonely - par});
    S.minimumIncomingAt.emplace(key, least);
    return least;
}

// ---- Whether the rest of the section can be paired at all ---------------------------------

void buildMeetGraph() {
    S.meetBuilt = true;
    int n = S.sectionEnd - S.sectionStart + 1;
    S.meetWords = (n + 63) / 64;
    S.meetSlot.assign(S.list.size(), -1);
    for (int i = 0; i < n; ++i)
        S.meetSlot[at(S.sectionStart + i)] = i;
    S.meetPlain.assign(static_cast<size_t>(n) * S.meetWords, 0);
    S.meetException.assign(static_cast<size_t>(n) * S.meetWords, 0);
    bool club = pairingRun.clubPass, exception = pairingRun.lastRoundException;
    int level = pairingRun.scoreLevel;
    pairingRun.clubPass = false;
    auto set = [](std::vector<uint64_t>& rows, int i, int j) {
        rows[static_cast<size_t>(i) * S.meetWords + j / 64] |= uint64_t(1) << (j % 64);
        rows[static_cast<size_t>(j) * S.meetWords + i / 64] |= uint64_t(1) << (i % 64);
    };
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            int a = at(S.sectionStart + i), b = at(S.sectionStart + j);
            pairingRun.lastRoundException = false;
            if (mayMeet(a, b) || mayMeet(b, a)) set(S.meetPlain, i, j);
            pairingRun.lastRoundException = true;
            pairingRun.scoreLevel = halfwayScore(pairingRun.roundIndex) + 1;
            if (mayMeet(a, b) || mayMeet(b, a)) set(S.meetException, i, j);
            pairingRun.scoreLevel = level;
        }
    pairingRun.clubPass = club;
    pairingRun.lastRoundException = exception;
}

// Whether the entrants from `start` to the section end can be paired among themselves at all,
// each pair one that may meet in some pass of the search below (which never raises the score
// level), and with a bye to one of them when their number is odd. When not, the search below
// cannot succeed whatever it tries.
bool restMayBePaired(int start) {
    if (!S.meetBuilt) buildMeetGraph();
    bool exception = S.lastRound && pairingRun.scoreLevel > halfwayScore(pairingRun.roundIndex);
    const std::vector<uint64_t>& rows = exception ? S.meetException : S.meetPlain;
    int n = S.sectionEnd - start + 1;
    // Most rests pair at once: each unpaired one in turn takes the first unpaired partner the
    // table allows (the one left over of an odd number taking the bye). Only where that leaves
    // someone without a partner is the exact matching asked.
    std::vector<uint64_t> unpaired(S.meetWords, 0);
    for (int i = 0; i < n; ++i) {
        int si = S.meetSlot[at(start + i)];
        unpaired[si / 64] |= uint64_t(1) << (si % 64);
    }
    bool greedy = true, byeTaken = false;
    for (int i = 0; i < n && greedy; ++i) {
        int si = S.meetSlot[at(start + i)];
        if (!(unpaired[si / 64] >> (si % 64) & 1)) continue;
        unpaired[si / 64] &= ~(uint64_t(1) << (si % 64));
        const uint64_t* row = rows.data() + static_cast<size_t>(si) * S.meetWords;
        int w = 0;
        while (w < S.meetWords && !(row[w] & unpaired[w]))
            ++w;
        if (w < S.meetWords) {
            uint64_t bits = row[w] & unpaired[w];
            unpaired[w] &= ~(bits & (~bits + 1)); // the lowest one is the partner
            continue;
        }
        if ((n & 1) && !byeTaken && mayReceiveBye(at(start + i)))
            byeTaken = true;
        else
            greedy = false;
    }
    if (greedy) return true;
    auto& g = S.pairing.neighbours;
    g.resize(n + (n & 1));
    for (auto& v : g)
        v.clear();
    for (int i = 0; i < n; ++i) {
        int si = S.meetSlot[at(start + i)];
        const uint64_t* row = rows.data() + static_cast<size_t>(si) * S.meetWords;
        for (int j = i + 1; j < n; ++j) {
            int sj = S.meetSlot[at(start + j)];
            if (row[sj / 64] >> (sj % 64) & 1) {
                g[i].push_back(j);
                g[j].push_back(i);
            }
        }
        if ((n & 1) && mayReceiveBye(at(start + i))) {
            g[i].push_back(n);
            g[n].push_back(i);
        }
    }
    return S.pairing.exists();
}

// The same, kept: below the `floaters` that came from the group above, the entrants are the same
// whenever a group starts its residents at one place, so the floaters and that place decide it.
bool restMayBePaired(int start);
bool restMayBePairedKnown(int start, int floaters) {
    bool exception = S.lastRound && pairingRun.scoreLevel > halfwayScore(pairingRun.roundIndex);
    std::string key;
    key.push_back(exception ? 1 : 0);
    auto put = [&key](int v) {
        key.push_back(static_cast<char>(v & 0xFF));
        key.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    put(start + floaters);
    std::vector<int> incoming(S.list.begin() + start, S.list.begin() + start + floaters);
    std::sort(incoming.begin(), incoming.end());
    for (int e : incoming)
        put(e);
    SearchKey k = mixedKey(searchKeyOf(4, key), S.sectionSerial);
    int known = S.memory.find(k);
    if (known >= 0) return known == 1;
    bool ok = restMayBePaired(start);
    S.memory.remember(k, ok ? 1 : 0, 1 << 12);
    return ok;
}

// The exact test above costs more than most searches take: it starts once the search of a
// section has taken some steps without finding its pairing.
bool searchStruggles() {
    return swissOutcome.steps - S.sectionFirstStep > sectionStruggles;
}

// ---- The end of a group's arrangement ----------------------------------------------------

bool leftoverAcceptable(int e, int strictness) {
    if (S.lastGroup && !mayReceiveBye(e)) return false;
    if (strictness >= 2 && floatedIn(e, 1, -1)) return false;
    if ((strictness & 1) && floatedIn(e, 2, -1)) return false;
    return true;
}

std::string continuationKey(const std::vector<int>& leftovers, bool childrenRestricted) {
    std::string key;
    key.reserve(16 + 2 * leftovers.size());
    auto put = [&key](int v) {
        key.push_back(static_cast<char>(v & 0xFF));
        key.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    put(pairingRun.scoreLevel);
    put(pairingRun.scoreLevel >> 16);
    put(S.groupEnd + 1 - static_cast<int>(leftovers.size()));
    put((childrenRestricted ? 1 : 0) | (pairingRun.lastRoundException ? 2 : 0) |
        (pairingRun.clubPass ? 4 : 0));
    for (int e : leftovers)
        put(e);
    return key;
}

// What is known of the continuation of `key` (continuationKey): it fails below, it was tried
// ahead and succeeds, or nothing.
enum class Continuation { unknown, fails, succeeds };
SearchKey continuationMemoryKey(const std::string& key) {
    return mixedKey(searchKeyOf(1, key), S.sectionSerial);
}
Continuation knownContinuation(const std::string& key) {
    int v = S.memory.find(continuationMemoryKey(key));
    return v == 1 ? Continuation::fails : v == 2 ? Continuation::succeeds : Continuation::unknown;
}
bool continuationFails(const std::string& key) {
    return knownContinuation(key) == Continuation::fails;
}
void rememberContinuation(const std::string& key, Continuation c, long long cost) {
    S.memory.remember(continuationMemoryKey(key), c == Continuation::fails ? 1 : 2, cost);
}

// Whether entrants with p white, n black and z no preferences (the leftovers adding `leftSigns`
// to the surplus) could be paired among themselves under the strict colour rules at all, in
// any order and whoever meets whom. Pairs of opposite colours and of neutrals are always
// allowed; two of one colour need a surplus of 2 their way, a neutral with a preference a
// surplus of 0 or more that way. So an excess of one colour must be worked off while the
// surplus still points its way.
bool colourCountsAllowPairing(int p, int n, int z, int leftSigns) {
    if (pairingRun.relaxColours || tournament.ignoreColours) return true;
    int d = p - n;
    if (d < 0) {
        d = -d;
        leftSigns = -leftSigns;
    }
    if (d == 0) return true;
    if (leftSigns < -1) return false;
    if (leftSigns == -1 && d % 2 == 0 && z < 2) return false;
    return true;
}

// Counts the preferences of the entrants `each` visits and asks the rule above.
template <class Each> bool colourCountsAllow(int leftSigns, Each&& each) {
    int p = 0, n = 0, z = 0;
    each([&](int e) {
        int v = prefOf(e);
        if (v > 0)
            ++p;
        else if (v < 0)
            ++n;
        else
            ++z;
    });
    return colourCountsAllowPairing(p, n, z, leftSigns);
}

// Whether every left vertex can get a right vertex of its own at once: rows of candidate bits
// (right vertices 0 .. right - 1, `words` words a row), greedy first, then augmenting paths.
struct BitMatching {
    int words = 0, rights = 0, lefts = 0;
    std::vector<uint64_t> rows, seen;
    std::vector<int> matchOfRight, open;

    uint64_t* start(int leftCount, int rightCount) {
        lefts = leftCount;
        rights = rightCount;
        words = (rightCount + 63) / 64;
        rows.assign(static_cast<size_t>(leftCount) * words, 0);
        return rows.data();
    }
    uint64_t* row(int i) { return rows.data() + static_cast<size_t>(i) * words; }

    bool augment(int i) {
        const uint64_t* c = row(i);
        for (int w = 0; w < words; ++w) {
            uint64_t free = c[w] & ~seen[w];
            while (free) {
                int j = w * 64 + std::countr_zero(free);
                free &= free - 1;
                seen[w] |= uint64_t(1) << (j % 64);
                if (matchOfRight[j] < 0 || augment(matchOfRight[j])) {
                    matchOfRight[j] = i;
                    return true;
                }
            }
        }
        return false;
    }

    bool saturates() {
        if (lefts > rights) return false;
        matchOfRight.assign(rights, -1);
        open.clear();
        for (int i = 0; i < lefts; ++i) {
            const uint64_t* c = row(i);
            bool placed = false, any = false;
            for (int w = 0; w < words && !placed; ++w) {
                any |= c[w] != 0;
                for (uint64_t v = c[w]; v && !placed; v &= v - 1) {
                    int j = w * 64 + std::countr_zero(v);
                    if (matchOfRight[j] < 0) {
                        matchOfRight[j] = i;
                        placed = true;
                    }
                }
            }
            if (!placed && !any) return false;
            if (!placed) open.push_back(i);
        }
        for (int i : open) {
            seen.assign(words, 0);
            if (!augment(i)) return false;
        }
        return true;
    }
};

// Who could still be paired with whom in one run of a group-pairing method, whatever the
// search does first: the meeting rules, and the colour rules as far as the surplus allows. The
// surplus of the unpaired members never rises to 2 from below (nor falls to -2 from above), so
// two entrants of one colour can only pair while it is already beyond. A pairing that is
// impossible here is impossible in the search, which lets a failing search stop early.
struct RelaxedPairs {
    std::vector<int> members;   // residents of the group
    std::vector<int> slot;      // by entrant: index in members, -1 when not a member
    std::vector<uint64_t> rows; // adjacency bits, `words` words per member
    int words = 0;
    bool built = false;
    int surplus = 0;
    bool relax = false;

    bool sameColourApart(int a, int b) const {
        if (relax || tournament.ignoreColours) return false;
        int same = sign(prefOf(a)) * sign(prefOf(b));
        return same > 0 && ((prefOf(a) > 0 && surplus < 2) || (prefOf(a) < 0 && surplus > -2));
    }

    // The pairs as bits by resident, `words` words a row; once the section's table of who may
    // meet whom exists, read from it instead of asking the rules for every pair of every group
    // again.
    void build() {
        built = true;
        int n = static_cast<int>(members.size());
        words = (n + 63) / 64;
        rows.assign(static_cast<size_t>(n) * words, 0);
        slot.assign(S.list.size(), -1);
        for (int i = 0; i < n; ++i)
            slot[members[i]] = i;
        whites.assign(words, 0);
        blacks.assign(words, 0);
        for (int i = 0; i < n; ++i) {
            if (prefOf(members[i]) > 0) whites[i / 64] |= uint64_t(1) << (i % 64);
            if (prefOf(members[i]) < 0) blacks[i / 64] |= uint64_t(1) << (i % 64);
        }
        if (S.meetBuilt || searchStruggles()) {
            if (!S.meetBuilt) buildMeetGraph();
            bool exception =
                pairingRun.lastRoundException && pairingRun.scoreLevel > halfwayScore(pairingRun.roundIndex);
            const std::vector<uint64_t>& table = exception ? S.meetException : S.meetPlain;
            // the members' table slots and colours looked up once, not once a pair
            std::vector<int> slotOf(n);
            std::vector<int8_t> colourOf(n);
            for (int j = 0; j < n; ++j) {
                slotOf[j] = S.meetSlot[members[j]];
                colourOf[j] = static_cast<int8_t>(sign(prefOf(members[j])));
            }
            bool colours = !relax && !tournament.ignoreColours;
            for (int i = 0; i < n; ++i) {
                int si = slotOf[i];
                if (si < 0) continue;
                const uint64_t* row = table.data() + static_cast<size_t>(si) * S.meetWords;
                int ci = colourOf[i];
                // sameColourApart for every partner of i's colour
                bool apart = colours && ((ci > 0 && surplus < 2) || (ci < 0 && surplus > -2));
                uint64_t* out = rows.data() + static_cast<size_t>(i) * words;
                for (int j = 0; j < n; ++j) {
                    int sj = slotOf[j];
                    if (j == i || sj < 0 || !(row[sj / 64] >> (sj % 64) & 1) || (apart && colourOf[j] == ci))
                        continue;
                    out[j / 64] |= uint64_t(1) << (j % 64);
                }
            }
            return;
        }
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                int a = members[i], b = members[j];
                if (sameColourApart(a, b)) continue;
                if (!mayMeet(a, b) && !mayMeet(b, a)) continue;
                rows[static_cast<size_t>(i) * words + j / 64] |= uint64_t(1) << (j % 64);
                rows[static_cast<size_t>(j) * words + i / 64] |= uint64_t(1) << (i % 64);
            }
    }

    std::vector<uint64_t> whites, blacks; // residents by the sign of their preference

    // Whether a and b may meet as far as anything but their colours goes (pairs of one colour
    // that the surplus keeps apart count as meeting here).
    bool meetsAsideColours(int a, int b) {
        if (!built) build();
        return sameColourApart(a, b) || edge(a, b);
    }

    bool edge(int a, int b) const {
        int i = slot[a], j = slot[b];
        return i >= 0 && j >= 0 && (rows[static_cast<size_t>(i) * words + j / 64] >> (j % 64) & 1);
    }

    // Whether every entrant of `left` can get a partner of `right` at once (each at most one).
    // With left and right the same set this is the necessary condition for a pairing among
    // themselves (a pairing of the set is a matching of its double cover).
    // `now` is the surplus of the unpaired at this point of the search: once it is below 2 two
    // of one colour can no longer meet (nor two of the other above -2).
    BitMatching matching;
    std::vector<uint64_t> rightBits;
    bool saturates(const std::vector<int>& left, const std::vector<int>& right, int now) {
        if (!built) build();
        int nl = static_cast<int>(left.size());
        if (nl > static_cast<int>(right.size())) return false;
        bool whitesApart = !relax && !tournament.ignoreColours && now < 2;
        bool blacksApart = !relax && !tournament.ignoreColours && now > -2;
        rightBits.assign(words, 0);
        for (int e : right)
            if (slot[e] >= 0) rightBits[slot[e] / 64] |= uint64_t(1) << (slot[e] % 64);
        matching.start(nl, static_cast<int>(members.size()));
        for (int i = 0; i < nl; ++i) {
            int l = slot[left[i]];
            if (l < 0) return false;
            uint64_t* c = matching.row(i);
            const uint64_t* r = rows.data() + static_cast<size_t>(l) * words;
            int pl = prefOf(left[i]);
            for (int w = 0; w < words; ++w) {
                uint64_t v = r[w] & rightBits[w];
                if (whitesApart && pl > 0) v &= ~whites[w];
                if (blacksApart && pl < 0) v &= ~blacks[w];
                c[w] = v;
            }
        }
        return matching.saturates();
    }

    // Whether `pairs` disjoint pairs can be formed among `among` at once.
    bool canFormPairs(const std::vector<int>& among, int pairs, PerfectPairing& pairing) {
        if (!built) build();
        int n = static_cast<int>(among.size());
        // Most sets give their pairs at once: each unpaired one in turn with the first unpaired
        // partner of its row. Only when that falls short is the exact matching asked.
        std::vector<uint64_t> unpaired(words, 0);
        for (int e : among)
            if (slot[e] >= 0) unpaired[slot[e] / 64] |= uint64_t(1) << (slot[e] % 64);
        int formed = 0;
        for (int e : among) {
            int i = slot[e];
            if (i < 0 || !(unpaired[i / 64] >> (i % 64) & 1)) continue;
            unpaired[i / 64] &= ~(uint64_t(1) << (i % 64));
            const uint64_t* r = rows.data() + static_cast<size_t>(i) * words;
            for (int w = 0; w < words; ++w)
                if (uint64_t bits = r[w] & unpaired[w]) {
                    unpaired[w] &= ~(bits & (~bits + 1));
                    ++formed;
                    break;
                }
        }
        if (formed >= pairs) return true;
        auto& g = pairing.neighbours;
        g.resize(n);
        for (auto& v : g)
            v.clear();
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (edge(among[i], among[j])) {
                    g[i].push_back(j);
                    g[j].push_back(i);
                }
        return pairing.pairsAtLeast(pairs);
    }

};

// What one run of a group-pairing method knows about the search below its arrangements. The
// search below depends only on who floats down and in which order, so an arrangement that
// leaves the same floaters as one that already failed fails the same way, and a method all of
// whose possible floaters are known to fail cannot succeed.
struct Ledger {
    int down = 0;
    int from = 0;
    int strictness = 0;
    bool childrenRestricted = false;
    bool probe = false;        // only find out whether a complete arrangement exists
    bool deadEmpty = false;    // down 0: the continuation without floaters fails
    bool fixedDead = false;    // methods with fixed floaters: their continuation fails
    std::vector<uint8_t> dead; // down 1: by entrant, floating that entrant fails
    bool pruned = false;       // arrangements were skipped as known to fail
    bool struggling = false;   // a step failed: from now on impossible steps are skipped early
    bool probed = false;       // the continuations of single floaters were tried ahead
    RelaxedPairs* relaxed = nullptr;
    std::vector<int> slotOf; // by entrant: index among the residents, -1 for others
    int leftSigns = 0;       // methods with fixed floaters: the sum of their preference signs
    // States of the method's own search that are known to fail, with how they ended (a Match;
    // 8 added when a same-club candidate was refused below, which the club pass must learn),
    // kept in the search's memory under this run's own serial. The colour states are those
    // none of whose unpaired pairs is kept apart by anything but colours, named by the colour
    // signs of the unpaired in list order (see HalvesMatcher::colourKey).
    uint64_t serial = ++S.ledgerSerial;
    long long remembered = 0;
    std::vector<int> members;     // the group's residents, in their order when the run began
    int continuationsFailed = 0;  // arrangements whose floaters failed below
    std::vector<int> carriedMates; // the kept pairing of the last exchange set, by resident slot
    // A key part for each resident, one as an unpaired member of S1 and one of S2 (halves
    // matching): the key of a state is the exclusive or of its unpaired members' parts.
    std::vector<SearchKey> memberKeys;
    void makeMemberKeys() {
        memberKeys.resize(2 * static_cast<size_t>(residentCount));
        for (size_t i = 0; i < memberKeys.size(); ++i)
            memberKeys[i] = mixedKey(SearchKey{0x6A09E667F3BCC908ull, 0xBB67AE8584CAA73Bull}, i);
    }
    SearchKey stateMemoryKey(const std::string& key, bool colours) const {
        return mixedKey(searchKeyOf(colours ? 3 : 2, key), serial);
    }
    int knownState(const std::string& key) const { return knownState(stateMemoryKey(key, false)); }
    void rememberState(const std::string& key, int value, long long cost) {
        rememberState(stateMemoryKey(key, false), value, cost);
    }
    // A key made by the method itself (it holds this run's serial).
    int knownState(SearchKey key) const { return S.memory.find(key); }
    void rememberState(SearchKey key, int value, long long cost) {
        S.memory.remember(key, value, cost);
        ++remembered;
    }
    // By pass (0 plain, 1 club rule) and pair of residents' slots (first, second): 0 not yet
    // asked, 1 they may meet in that order, 2 they may not. Asked afresh when the rules' view
    // of the last-round exception has changed since.
    std::vector<uint8_t> apartTable[2];
    int residentCount = 0;
    bool apartException = false;
    int apartLevel = 0;

    bool apart(int first, int second, bool clubPass) {
        if (apartException != pairingRun.lastRoundException || apartLevel != pairingRun.scoreLevel) {
            apartException = pairingRun.lastRoundException;
            apartLevel = pairingRun.scoreLevel;
            apartTable[0].clear();
            apartTable[1].clear();
        }
        std::vector<uint8_t>& table = apartTable[clubPass ? 1 : 0];
        if (table.empty()) table.assign(static_cast<size_t>(residentCount) * residentCount, 0);
        uint8_t& v = table[static_cast<size_t>(slotOf[first]) * residentCount + slotOf[second]];
        if (v == 0)
            v = mayMeetInPass(first, second, clubPass) && relaxed->meetsAsideColours(first, second) ? 1 : 2;
        return v == 2;
    }

    // A key for the unpaired residents: who they are, and in which order when the order can
    // matter (the colours of a rematch depend on who is listed first).
    template <class Unpaired> std::string stateKey(int extra, Unpaired&& unpaired) const {
        std::string key(static_cast<size_t>((slotOf.size() + 7) / 8 + 1), '\0');
        key.back() = static_cast<char>(extra);
        bool ordered = tournament.maxMeetings > 1;
        unpaired([&](int e) {
            int i = slotOf[e];
            key[i / 8] = static_cast<char>(key[i / 8] | (1 << (i % 8)));
            if (ordered) {
                key.push_back(static_cast<char>(i & 0xFF));
                key.push_back(static_cast<char>(i >> 8));
            }
        });
        return key;
    }

    // Runs `search` from the state of `key` unless that state is known to fail, and remembers
    // the state when it fails (a failure cut short by the budget or a request proves nothing).
    template <class Search> bool unlessKnownToFail(std::string key, Search&& search) {
        if (!probe && knownState(key) >= 0) return false;
        long long first = swissOutcome.steps;
        bool ok = search();
        if (!ok && !probe && pairingRun.budget > 0 && !S.requestedFloaters)
            rememberState(key, 0, swissOutcome.steps - first);
        return ok;
    }

    bool known(const std::vector<int>& leftovers) const {
        return continuationFails(continuationKey(leftovers, childrenRestricted));
    }

    void prepare(const std::vector<int>& residents) {
        if (down == 0) deadEmpty = known({});
        if (down == 1) {
            dead.assign(S.list.size(), 0);
            for (int e : residents)
                dead[e] = !leftoverAcceptable(e, strictness) || known({e});
        }
        if (down == 2 && S.method < 2) {
            // Two float down: by pair of residents (the first listed first, as the halves leave
            // them over), whether floating them is known to fail.
            int n = static_cast<int>(residents.size());
            pairWords = (n + 63) / 64;
            deadPairs.assign(static_cast<size_t>(n) * pairWords, 0);
            for (int i = 0; i < n; ++i) {
                bool deadFirst = !leftoverAcceptable(residents[i], strictness);
                for (int j = i + 1; j < n; ++j)
                    if (deadFirst || !leftoverAcceptable(residents[j], strictness) || known({residents[i], residents[j]}))
                        markPair(i, j);
            }
        }
    }

    std::vector<uint64_t> deadPairs;
    int pairWords = 0;
    void markPair(int i, int j) {
        ++deadPairCount;
        deadPairs[static_cast<size_t>(i) * pairWords + j / 64] |= uint64_t(1) << (j % 64);
        deadPairs[static_cast<size_t>(j) * pairWords + i / 64] |= uint64_t(1) << (i % 64);
    }
    bool pairDead(int a, int b) const {
        int i = slotOf[a], j = slotOf[b];
        return deadPairs[static_cast<size_t>(i) * pairWords + j / 64] >> (j % 64) & 1;
    }
    // Whether two of `among` may float together without being known to fail.
    bool alivePairAmong(const std::vector<int>& among) const {
        for (size_t i = 0; i < among.size(); ++i)
            for (size_t j = i + 1; j < among.size(); ++j)
                if (!pairDead(among[i], among[j])) return true;
        return false;
    }

    bool allDead(const std::vector<int>& residents) {
        if (down == 0) return deadEmpty;
        if (down == 1) {
            // Alive: floating it is not known to fail, and the others' colours allow them to pair.
            int p = 0, n = 0, z = 0;
            for (int e : residents) {
                int v = prefOf(e);
                p += v > 0;
                n += v < 0;
                z += v == 0;
            }
            for (int e : residents) {
                if (dead[e]) continue;
                int v = sign(prefOf(e));
                if (colourCountsAllowPairing(p - (v > 0), n - (v < 0), z - (v == 0), v)) return false;
            }
            return true;
        }
        if (down == 2 && !deadPairs.empty()) return !viablePairAmong(residents);
        return false;
    }

    // Whether two residents may float together without being known to fail while the others can
    // still form their pairs (in any split into halves: a pairing of the others). Asked again
    // only when a pair has died since.
    int deadPairCount = 0, viableCheckedAt = -1;
    bool viableAnswer = true;
    std::vector<int> others;
    bool viablePairAmong(const std::vector<int>& residents) {
        if (viableCheckedAt == deadPairCount) return viableAnswer;
        viableCheckedAt = deadPairCount;
        viableAnswer = false;
        int n = static_cast<int>(residents.size());
        bool meetings = searchStruggles() && n <= 48;
        for (int i = 0; i < n && !viableAnswer; ++i)
            for (int j = i + 1; j < n && !viableAnswer; ++j) {
                if (pairDead(residents[i], residents[j])) continue;
                if (!meetings) {
                    viableAnswer = true;
                    break;
                }
                others.clear();
                for (int k = 0; k < n; ++k)
                    if (k != i && k != j) others.push_back(residents[k]);
                viableAnswer = relaxed->canFormPairs(others, (n - 2) / 2, S.pairing);
            }
        return viableAnswer;
    }

    bool fixedLeftoversDead(const std::vector<int>& leftovers) {
        for (int e : leftovers)
            if (!leftoverAcceptable(e, strictness)) return true;
        return known(leftovers);
    }

    void died(const std::vector<int>& leftovers) {
        fixedDead = true;
        if (leftovers.empty()) deadEmpty = true;
        if (leftovers.size() == 1 && down == 1) dead[leftovers[0]] = 1;
        if (leftovers.size() == 2 && down == 2 && !deadPairs.empty())
            markPair(slotOf[leftovers[0]], slotOf[leftovers[1]]);
    }
};

void probeSingleLeftovers(Ledger& ledger, const std::vector<int>& residents);
void probeLeftoverPairs(Ledger& ledger, const std::vector<int>& residents);

// All pairs of the group's residents are formed: writes the arrangement into the list from
// `from` (firsts then seconds, or pair after pair with near pairing) followed by the leftovers,
// which float to the next group.
bool completeArrangement(const std::vector<int>& firsts, const std::vector<int>& seconds,
                         const std::vector<int>& leftovers, bool adjacent, Ledger& ledger) {
    S.completeReached = true;
    if (ledger.probe) return true;
    for (int e : leftovers)
        if (!leftoverAcceptable(e, ledger.strictness)) {
            ledger.died(leftovers);
            return false;
        }
    std::string key = continuationKey(leftovers, ledger.childrenRestricted);
    if (continuationFails(key)) {
        ledger.died(leftovers);
        return false;
    }

    int p = ledger.from;
    int n = static_cast<int>(firsts.size());
    if (adjacent) {
        for (int i = 0; i < n; ++i) {
            S.list[p++] = firsts[i];
            S.list[p++] = seconds[i];
        }
    } else {
        for (int i = 0; i < n; ++i)
            S.list[p++] = firsts[i];
        for (int i = 0; i < n; ++i)
            S.list[p++] = seconds[i];
    }
    for (int e : leftovers)
        S.list[p++] = e;

    long long first = swissOutcome.steps;
    if (pairNextGroup(static_cast<int>(leftovers.size()), ledger.childrenRestricted)) return true;
    if (pairingRun.budget > 0 && S.requestedFloaters == 0) {
        rememberContinuation(key, Continuation::fails, swissOutcome.steps - first);
        ledger.died(leftovers);
        // Once several floaters have failed below, the others are tried ahead: the search then
        // leaves off the arrangements that can only float failures, instead of finding an
        // arrangement for each of them first.
        if (++ledger.continuationsFailed == 8 && !ledger.probed && !S.probing) {
            ledger.probed = true;
            if (ledger.down == 1) probeSingleLeftovers(ledger, ledger.members);
            if (ledger.down == 2 && !ledger.deadPairs.empty() && ledger.members.size() <= 48)
                probeLeftoverPairs(ledger, ledger.members);
        }
    }
    return false;
}

// ---- Methods 0 and 1: halves with exchanges ----------------------------------------------

// A pairing of the unpaired of S1 into the unpaired of S2 kept from state to state of the
// halves matching, along the pairs of RelaxedPairs and the colours the surplus keeps apart: a
// step that pairs a member with its partner here costs nothing, another step one search for a
// path, and every change is undone when the search backs up. Vertices are resident slots.
struct KeptPairing {
    RelaxedPairs* pairs = nullptr;
    int words = 0;
    std::vector<int> mate;          // by resident slot, the slot it is paired with here, -1 none
    std::vector<uint64_t> unpaired1, unpaired2, seen, reach, frontier;
    std::vector<std::pair<int, int>> undo; // slot, its mate before
    bool started = false;

    void reset(RelaxedPairs& relaxed) {
        pairs = &relaxed;
        if (!relaxed.built) relaxed.build();
        words = relaxed.words;
        mate.assign(relaxed.members.size(), -1);
        unpaired1.assign(words, 0);
        unpaired2.assign(words, 0);
        undo.clear();
        started = false;
    }
    static void setBit(std::vector<uint64_t>& b, int i, bool on) {
        if (on)
            b[i / 64] |= uint64_t(1) << (i % 64);
        else
            b[i / 64] &= ~(uint64_t(1) << (i % 64));
    }
    void setMate(int v, int m) {
        undo.push_back({v, mate[v]});
        mate[v] = m;
    }
    void unpair(int v) {
        int m = mate[v];
        if (m < 0) return;
        setMate(v, -1);
        setMate(m, -1);
    }
    // A member of S1 (first) or S2 joins or leaves the unpaired.
    void mark(bool first, int v, bool unpairedNow) {
        setBit(first ? unpaired1 : unpaired2, v, unpairedNow);
        if (!unpairedNow) unpair(v);
    }
    void rollBack(size_t to) {
        while (undo.size() > to) {
            mate[undo.back().first] = undo.back().second;
            undo.pop_back();
        }
    }

    // The candidates of resident v on the other side under the colours of surplus `now`.
    void candidates(int v, const std::vector<uint64_t>& side, int now, uint64_t* out) const {
        bool relaxColours = pairs->relax || tournament.ignoreColours;
        bool whitesApart = !relaxColours && now < 2, blacksApart = !relaxColours && now > -2;
        int pv = prefOf(pairs->members[v]);
        const uint64_t* row = pairs->rows.data() + static_cast<size_t>(v) * words;
        for (int w = 0; w < words; ++w) {
            uint64_t c = row[w] & side[w];
            if (whitesApart && pv > 0) c &= ~pairs->whites[w];
            if (blacksApart && pv < 0) c &= ~pairs->blacks[w];
            out[w] = c;
        }
    }
    bool allowed(int a, int b, int now) const {
        bool relaxColours = pairs->relax || tournament.ignoreColours;
        int pa = prefOf(pairs->members[a]), pb = prefOf(pairs->members[b]);
        if (!relaxColours && pa > 0 && pb > 0 && now < 2) return false;
        if (!relaxColours && pa < 0 && pb < 0 && now > -2) return false;
        return pairs->rows[static_cast<size_t>(a) * words + b / 64] >> (b % 64) & 1;
    }

    std::vector<uint64_t> scratch;
    bool augment(int v, int now) {
        scratch.resize(static_cast<size_t>(words) * (pairs->members.size() + 1));
        uint64_t* c = scratch.data() + static_cast<size_t>(v) * words;
        candidates(v, unpaired2, now, c);
        // A partner left free is taken at once; only then are paths searched.
        for (int w = 0; w < words; ++w)
            for (uint64_t free = c[w] & ~seen[w]; free; free &= free - 1) {
                int j = w * 64 + std::countr_zero(free);
                if (mate[j] < 0) {
                    seen[w] |= uint64_t(1) << (j % 64);
                    setMate(v, j);
                    setMate(j, v);
                    return true;
                }
            }
        for (int w = 0; w < words; ++w) {
            uint64_t free = c[w] & ~seen[w];
            while (free) {
                int j = w * 64 + std::countr_zero(free);
                free &= free - 1;
                seen[w] |= uint64_t(1) << (j % 64);
                int holder = mate[j];
                if (holder < 0 || augment(holder, now)) {
                    setMate(v, j);
                    setMate(j, v);
                    return true;
                }
            }
        }
        return false;
    }

    // Whether every unpaired member of S1 has a partner among the unpaired of S2 at once, the
    // pairing mended from the one kept.
    bool saturates(int now) {
        started = true;
        for (int w = 0; w < words; ++w)
            for (uint64_t v = unpaired1[w]; v; v &= v - 1) {
                int i = w * 64 + std::countr_zero(v);
                if (mate[i] >= 0 && !allowed(i, mate[i], now)) unpair(i);
            }
        for (int w = 0; w < words; ++w)
            for (uint64_t v = unpaired1[w]; v; v &= v - 1) {
                int i = w * 64 + std::countr_zero(v);
                if (mate[i] >= 0) continue;
                seen.assign(words, 0);
                if (!augment(i, now)) return false;
            }
        return true;
    }

    // After saturates: the unpaired of S2 that can be the ones left without a partner in some
    // such pairing (reached from those left now along alternating paths), as bits in `reach`.
    void leftOverReach(int now) {
        reach.assign(words, 0);
        frontier.assign(words, 0);
        for (int w = 0; w < words; ++w)
            for (uint64_t v = unpaired2[w]; v; v &= v - 1) {
                int j = w * 64 + std::countr_zero(v);
                if (mate[j] < 0) setBit(frontier, j, true);
            }
        std::vector<uint64_t> c(words);
        bool more = true;
        while (more) {
            more = false;
            for (int w = 0; w < words; ++w) {
                uint64_t f = frontier[w] & ~reach[w];
                reach[w] |= frontier[w];
                frontier[w] = 0;
                for (; f; f &= f - 1) {
                    int j = w * 64 + std::countr_zero(f);
                    candidates(j, unpaired1, now, c.data());
                    for (int u = 0; u < words; ++u)
                        for (uint64_t g = c[u]; g; g &= g - 1) {
                            int i = u * 64 + std::countr_zero(g);
                            int m = mate[i];
                            if (m >= 0 && !(reach[m / 64] >> (m % 64) & 1)) {
                                setBit(frontier, m, true);
                                more = true;
                            }
                        }
                }
            }
        }
    }
};

struct HalvesMatcher {
    std::vector<int> s1, s2;
    std::vector<uint8_t> used1, used2;
    std::vector<int> firsts, seconds;
    int half = 0;
    Ledger* ledger = nullptr;
    int aliveUnused = 0; // down 1: unused members of s2 whose floating is not known to fail
    bool clubPass = false;
    bool clubMet = false;         // a same-club candidate was refused by the club pass
    std::vector<int> left, right; // scratch for the check whether everyone can still be paired

    bool alive(int e) const { return ledger->down == 1 && !ledger->dead[e]; }

    // Once the search struggles without floaters, the pairs of the halves kept apart by anything
    // but colours are counted among the unpaired. A state without any may pair anyone of S1 with
    // anyone of S2, so its colour signs in list order decide all it ends with, and a failure is
    // remembered for every state with the same signs (the exchange sets of a big group reach
    // the same colours over and over with other members).
    bool apartCounted = false;
    bool countedException = false;
    bool countedRelax = false;
    int countedLevel = 0;
    int apartUnpaired = 0;
    std::vector<std::vector<int>> apart1, apart2; // by index in s1 (s2): indices in s2 (s1)

    // What a state without pairs kept apart can reach ignoring everything but the colour rules and
    // the order in which S1 is taken: S1 is always taken by its first unpaired member of some
    // colour, so it is S1 less the first k of each colour, and S2 counts only by colours. When no
    // complete arrangement can be reached, the search of the state cannot find one whatever the
    // order of S2, so it ends (failed or cut) as every state with the same S1 and the same colour
    // counts in S2 does, and is remembered by those.
    std::vector<int> bySign1[3];   // positions in s1 of each colour class (sign + 1), in list order
    int sample2[3] = {-1, -1, -1}; // a member of s2 of each colour class
    std::unordered_map<uint64_t, bool> reachable;

    bool reach(int* k, int* b, int surplus, int direction) {
        int formed = k[0] + k[1] + k[2];
        if (formed == half) return true;
        uint64_t key = static_cast<uint64_t>(direction + 1);
        for (int c = 0; c < 3; ++c)
            key = key << 20 | static_cast<uint64_t>(k[c]) << 10 | static_cast<uint64_t>(b[c]);
        auto known = reachable.find(key);
        if (known != reachable.end()) return known->second;
        bool balanced = surplus / 2 == 0;
        if (direction == 0 && balanced && 2 * (half - formed) > 16) direction = surplus < 0 ? -1 : 1;
        int xi = -1;
        if (direction != 0 && k[direction + 1] < static_cast<int>(bySign1[direction + 1].size()))
            xi = bySign1[direction + 1][k[direction + 1]];
        if (xi < 0)
            for (int c = 0; c < 3; ++c)
                if (k[c] < static_cast<int>(bySign1[c].size()) && (xi < 0 || bySign1[c][k[c]] < xi))
                    xi = bySign1[c][k[c]];
        int x = s1[xi];
        int cx = sign(prefOf(x)) + 1;
        bool colours = colourRequired(x, surplus);
        bool found = false;
        for (int c = 0; c < 3 && !found; ++c) {
            if (b[c] == 0) continue;
            int e = sample2[c];
            if (colours && !coloursFit(x, e, surplus)) continue;
            ++k[cx];
            --b[c];
            found = reach(k, b, removeFromSurplus(surplus, x, e), direction);
            --k[cx];
            ++b[c];
        }
        reachable.emplace(key, found);
        return found;
    }

    // The key of the state by S1 and the colour counts of S2 when nothing complete is reachable
    // from it (empty otherwise).
    std::string unreachableKey(int surplus, int direction) {
        if (half >= 1024) return {};
        int k[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            for (int i : bySign1[c])
                if (used1[i]) ++k[c];
            for (int j = 0; j < k[c]; ++j)
                if (!used1[bySign1[c][j]]) return {}; // not S1 less the first of each colour
        }
        for (size_t j = 0; j < s2.size(); ++j)
            if (!used2[j]) ++b[sign(prefOf(s2[j])) + 1];
        if (reach(k, b, surplus, direction)) return {};
        std::string key;
        key.push_back(static_cast<char>(direction + 1 + (ledger->deadEmpty ? 8 : 0) + 16 +
                                        (pairingRun.relaxColours ? 32 : 0)));
        auto put = [&key](int v) {
            key.push_back(static_cast<char>(v & 0xFF));
            key.push_back(static_cast<char>((v >> 8) & 0xFF));
        };
        put(surplus);
        for (int c = 0; c < 3; ++c)
            put(b[c]);
        int bits = 0, filled = 0;
        for (int i = 0; i < half; ++i) {
            if (used1[i]) continue;
            bits |= (sign(prefOf(s1[i])) + 1) << (2 * filled);
            if (++filled == 4) {
                key.push_back(static_cast<char>(bits));
                bits = filled = 0;
            }
        }
        if (filled) key.push_back(static_cast<char>(bits));
        return key;
    }

    void countApart() {
        apartCounted = true;
        countedException = pairingRun.lastRoundException;
        countedRelax = pairingRun.relaxColours;
        countedLevel = pairingRun.scoreLevel;
        reachable.clear();
        for (auto& v : bySign1)
            v.clear();
        for (int i = 0; i < half; ++i)
            bySign1[sign(prefOf(s1[i])) + 1].push_back(i);
        for (int e : s2)
            sample2[sign(prefOf(e)) + 1] = e;
        apart1.assign(half, {});
        apart2.assign(s2.size(), {});
        apartUnpaired = 0;
        for (int i = 0; i < half; ++i)
            for (size_t j = 0; j < s2.size(); ++j)
                if (ledger->apart(s1[i], s2[j], clubPass)) {
                    apart1[i].push_back(static_cast<int>(j));
                    apart2[j].push_back(i);
                    if (!used1[i] && !used2[j]) ++apartUnpaired;
                }
    }

    // Marks s1[i] (first) or s2[i] (second) used or unused, keeping the count above.
    SearchKey unpairedKey; // exclusive or of the member keys of the unpaired of S1 and S2
    void toggleKey(bool first, int i) {
        const SearchKey& k = ledger->memberKeys[2 * ledger->slotOf[first ? s1[i] : s2[i]] + (first ? 0 : 1)];
        unpairedKey.a ^= k.a;
        unpairedKey.b ^= k.b;
    }

    KeptPairing kept;
    // The kept pairing starts when the search first struggles, from the state it is in then;
    // the states above it unpair and pair their members back as the search backs up through
    // them, so it stays true.
    // The pairs the last exchange set's pairing held between its halves start this one where
    // they still join S1 to S2: the next set differs in few members.
    void keepPairing() {
        kept.reset(*ledger->relaxed);
        for (int i = 0; i < half; ++i)
            if (!used1[i]) KeptPairing::setBit(kept.unpaired1, ledger->slotOf[s1[i]], true);
        for (size_t j = 0; j < s2.size(); ++j)
            if (!used2[j]) KeptPairing::setBit(kept.unpaired2, ledger->slotOf[s2[j]], true);
        const std::vector<int>& carried = ledger->carriedMates;
        if (carried.size() != kept.mate.size()) return;
        for (int w = 0; w < kept.words; ++w)
            for (uint64_t v = kept.unpaired1[w]; v; v &= v - 1) {
                int i = w * 64 + std::countr_zero(v);
                int m = carried[i];
                if (m >= 0 && (kept.unpaired2[m / 64] >> (m % 64) & 1)) {
                    kept.mate[i] = m;
                    kept.mate[m] = i;
                }
            }
    }

    void use(bool first, int i, bool on) {
        (first ? used1 : used2)[i] = on ? 1 : 0;
        toggleKey(first, i);
        if (kept.pairs) kept.mark(first, ledger->slotOf[first ? s1[i] : s2[i]], !on);
        if (!apartCounted) return;
        int n = 0;
        for (int k : (first ? apart1 : apart2)[i])
            if (!(first ? used2 : used1)[k]) ++n;
        apartUnpaired += on ? -n : n;
    }

    bool colourRegime() const {
        return ledger->down == 0 && !ledger->probe && static_cast<int>(s2.size()) == half &&
               !pairingRun.keizerSearch;
    }

    std::string colourKey(int surplus, int direction) const {
        std::string key;
        key.push_back(static_cast<char>(direction + 1 + (clubPass ? 4 : 0) + (ledger->deadEmpty ? 8 : 0) +
                                        (pairingRun.relaxColours ? 32 : 0)));
        key.push_back(static_cast<char>(surplus & 0xFF));
        key.push_back(static_cast<char>((surplus >> 8) & 0xFF));
        int bits = 0, filled = 0;
        auto put = [&](int code) {
            bits |= code << (2 * filled);
            if (++filled == 4) {
                key.push_back(static_cast<char>(bits));
                bits = filled = 0;
            }
        };
        for (int i = 0; i < half; ++i)
            if (!used1[i]) put(sign(prefOf(s1[i])) + 1);
        put(3); // the end of S1 (no sign gives 3)
        for (size_t j = 0; j < s2.size(); ++j)
            if (!used2[j]) put(sign(prefOf(s2[j])) + 1);
        if (filled) key.push_back(static_cast<char>(bits));
        return key;
    }

    void start() {
        used1.assign(s1.size(), 0);
        used2.assign(s2.size(), 0);
        kept.pairs = nullptr;
        unpairedKey = {};
        for (int i = 0; i < half; ++i)
            toggleKey(true, i);
        for (size_t j = 0; j < s2.size(); ++j)
            toggleKey(false, static_cast<int>(j));
        apartCounted = false;
        aliveUnused = 0;
        for (int e : s2)
            if (alive(e)) ++aliveUnused;
    }

    // What this state ends with when nothing below it can succeed, if that is known without
    // searching (-1 when only the search can tell): the colour ordering of large balanced groups
    // gives up whole branches, and a state that the ordering cannot reach ends as it would.
    int endingWithoutSuccess(int surplus, int direction, int formed) const {
        if (formed == 0) return matchFailed; // at the top an ending of the ordering is a failure
        bool balanced = surplus / 2 == 0;
        int dir = direction;
        if (dir == 0 && balanced && 2 * (half - formed) > 16) dir = surplus < 0 ? -1 : 1;
        if (dir != 0) {
            bool member = false;
            for (int i = 0; i < half && !member; ++i)
                if (!used1[i] && sign(prefOf(s1[i])) == dir) member = true;
            if (!member) return matchCut;
        }
        if (!balanced || dir == 0) return matchFailed;
        return -1;
    }

    // While the colour ordering of a large balanced group runs, its members of the ordering's
    // colour are paired first, and under strict colours the surplus stays balanced: each pairs
    // with the other colour, or with a neutral while the surplus still allows (one such pair
    // for each step the surplus may still move the ordering's way, and one more). A state from
    // which they cannot all be paired ends neither in an arrangement nor in the end of the
    // ordering, which is what cuts a branch: it fails.
    bool orderedColourMayBePaired(int surplus, int direction) const {
        if (pairingRun.relaxColours || tournament.ignoreColours) return true;
        int dir = direction != 0 ? direction : surplus < 0 ? -1 : 1;
        int members = 0, opposite = 0, neutral = 0;
        for (int i = 0; i < half; ++i)
            if (!used1[i] && sign(prefOf(s1[i])) == dir) ++members;
        for (size_t j = 0; j < s2.size(); ++j) {
            if (used2[j]) continue;
            int v = sign(prefOf(s2[j]));
            if (v == -dir) ++opposite;
            if (v == 0) ++neutral;
        }
        return members <= opposite + std::min(neutral, std::max(0, 1 + dir * surplus));
    }

    // The same along who may meet whom in this pass, exactly: a pairing of the ordering's
    // members into S2 exists with no more neutrals than the surplus allows (those beyond are
    // taken by stand-ins that may take any neutral).
    BitMatching ordered;
    std::vector<int> orderedRight;
    bool orderedMembersMayBePaired(int surplus, int direction) {
        if (pairingRun.relaxColours || tournament.ignoreColours) return true;
        int dir = direction != 0 ? direction : surplus < 0 ? -1 : 1;
        orderedRight.clear();
        int neutrals = 0;
        for (size_t j = 0; j < s2.size(); ++j) {
            if (used2[j]) continue;
            int v = sign(prefOf(s2[j]));
            if (v == dir) continue;
            orderedRight.push_back(static_cast<int>(j));
            neutrals += v == 0;
        }
        int members = 0;
        for (int i = 0; i < half; ++i)
            if (!used1[i] && sign(prefOf(s1[i])) == dir) ++members;
        int standIns = std::max(0, neutrals - std::max(0, 1 + dir * surplus));
        int r = static_cast<int>(orderedRight.size());
        ordered.start(members + standIns, r);
        int row = 0;
        for (int i = 0; i < half; ++i) {
            if (used1[i] || sign(prefOf(s1[i])) != dir) continue;
            uint64_t* bits = ordered.row(row++);
            for (int k = 0; k < r; ++k)
                if (!ledger->apart(s1[i], s2[orderedRight[k]], clubPass)) bits[k / 64] |= uint64_t(1) << (k % 64);
        }
        for (int b = 0; b < standIns; ++b) {
            uint64_t* bits = ordered.row(row++);
            for (int k = 0; k < r; ++k)
                if (prefOf(s2[orderedRight[k]]) == 0) bits[k / 64] |= uint64_t(1) << (k % 64);
        }
        return ordered.saturates();
    }

    Match skip(int ending) {
        ledger->pruned = true;
        // The pass without the club rule must still follow, as a search would have found out.
        if (clubPass) clubMet = true;
        return static_cast<Match>(ending);
    }

    // Nothing can succeed below this state when every possible floater is known to fail below,
    // when the colours cannot be complemented, or (`thorough`, once the search struggles) when
    // the remaining members cannot all be given a partner at once.
    bool nothingCanSucceed(int surplus, bool thorough = true) {
        if (!ledger->probe && ((ledger->down == 0 && ledger->deadEmpty) || (ledger->down == 1 && aliveUnused == 0)))
            return true;
        if (ledger->down == 1 && !ledger->probe && !ledger->struggling && !aliveMayBeLeftOver(false, surplus)) return true;
        if (ledger->down == 2 && !ledger->probe && !ledger->deadPairs.empty() && !alivePairMayBeLeftOver(false, surplus))
            return true;
        if (ledger->down == 0 && !colourCountsAllow(0, [&](auto put) {
                for (int i = 0; i < half; ++i)
                    if (!used1[i]) put(s1[i]);
                for (size_t j = 0; j < s2.size(); ++j)
                    if (!used2[j]) put(s2[j]);
            }))
            return true;
        if (thorough && ledger->struggling && ledger->relaxed) {
            if (!kept.pairs) keepPairing();
            if (!kept.saturates(surplus)) return true;
            if (ledger->down == 1 && !ledger->probe && !aliveMayBeLeftOver(true, surplus)) return true;
            if (ledger->down == 2 && !ledger->probe && !ledger->deadPairs.empty() && !alivePairMayBeLeftOver(true, surplus))
                return true;
        }
        return false;
    }

    SearchKey stateKeyOf(SearchKey unpaired, int direction) const {
        return mixedKey(mixedKey(unpaired, static_cast<uint64_t>(direction + 1 + (clubPass ? 4 : 0))), ledger->serial);
    }

    // A large balanced group under strict colours sets its colour ordering at once and keeps
    // it: the search pairs the ordering's members first, each with its first workable partner
    // (when that pairs them all, it is the first way the search finds), and then goes down one
    // chain of first choices, where the last member tries every partner. Followed step by step
    // here without the search's memory and checks, it ends the same (-1: the first choices did
    // not pair the ordering's members, and the search has to find out).
    int followOrdering(int surplus) {
        if (ledger->probe || pairingRun.relaxColours || tournament.ignoreColours || surplus / 2 != 0 || 2 * half <= 16)
            return -1;
        int dir = surplus < 0 ? -1 : 1;
        std::vector<uint8_t> taken(s2.size(), 0);
        firsts.clear();
        seconds.clear();
        bool metBefore = clubMet;
        auto firstPartner = [&](int x, int now, size_t from) -> int {
            bool colours = colourRequired(x, now);
            for (size_t j = from; j < s2.size(); ++j) {
                if (taken[j]) continue;
                int c = s2[j];
                if (colours && !coloursFit(x, c, now)) continue;
                if (!mayMeetInPass(x, c, clubPass)) {
                    if (clubPass && sameClub(x, c)) clubMet = true;
                    continue;
                }
                return static_cast<int>(j);
            }
            return -1;
        };
        int now = surplus;
        for (int i = 0; i < half; ++i) {
            if (sign(prefOf(s1[i])) != dir) continue;
            int j = firstPartner(s1[i], now, 0);
            if (j < 0) {
                firsts.clear();
                seconds.clear();
                clubMet = metBefore;
                return -1;
            }
            taken[j] = 1;
            firsts.push_back(s1[i]);
            seconds.push_back(s2[j]);
            now = removeFromSurplus(now, s1[i], s2[j]);
        }
        auto leftovers = [&] {
            std::vector<int> left;
            for (size_t j = 0; j < s2.size(); ++j)
                if (!taken[j]) left.push_back(s2[j]);
            return left;
        };
        Match result = matchCut;
        std::vector<int> rest;
        for (int i = 0; i < half; ++i)
            if (sign(prefOf(s1[i])) != dir) rest.push_back(s1[i]);
        if (rest.empty()) {
            result = completeArrangement(firsts, seconds, leftovers(), false, *ledger) ? matchFound : matchFailed;
        } else {
            for (size_t r = 0; r < rest.size(); ++r) {
                int x = rest[r];
                if (r + 1 < rest.size()) {
                    int j = firstPartner(x, now, 0);
                    if (j < 0) break;
                    taken[j] = 1;
                    firsts.push_back(x);
                    seconds.push_back(s2[j]);
                    now = removeFromSurplus(now, x, s2[j]);
                    continue;
                }
                // The last member tries every partner; each ends an arrangement.
                for (int j = firstPartner(x, now, 0); j >= 0 && result != matchFound;
                     j = firstPartner(x, now, j + 1)) {
                    taken[j] = 1;
                    firsts.push_back(x);
                    seconds.push_back(s2[j]);
                    if (completeArrangement(firsts, seconds, leftovers(), false, *ledger)) result = matchFound;
                    firsts.pop_back();
                    seconds.pop_back();
                    taken[j] = 0;
                    if (!searching()) break;
                }
            }
        }
        if (result != matchFound) ledger->struggling = true;
        firsts.clear();
        seconds.clear();
        return result;
    }

    bool hasUnpairedOfSign(int direction) const {
        for (int i = 0; i < half; ++i)
            if (!used1[i] && sign(prefOf(s1[i])) == direction) return true;
        return false;
    }

    Match level(int surplus, int direction) {
        if (!searching()) return matchFailed;
        int formed = static_cast<int>(firsts.size());
        if (formed < half) {
            int ending = endingWithoutSuccess(surplus, direction, formed);
            if (ending >= 0) {
                if (nothingCanSucceed(surplus)) return skip(ending);
            } else if (!orderedColourMayBePaired(surplus, direction)) {
                return skip(matchFailed);
            } else if (!pairingRun.relaxColours && !tournament.ignoreColours) {
                if (nothingCanSucceed(surplus, false)) {
                    // Under strict colours this state stays balanced below: with nothing to
                    // succeed, it ends as the first end of its ordering does (a cut), or fails
                    // when the ordering cannot end (or its end is an arrangement).
                    int dir = direction != 0 ? direction : surplus < 0 ? -1 : 1;
                    bool othersLeft = false;
                    for (int i = 0; i < half && !othersLeft; ++i)
                        othersLeft = !used1[i] && sign(prefOf(s1[i])) != dir;
                    return skip(othersLeft && orderedMembersMayBePaired(surplus, direction) ? matchCut : matchFailed);
                }
            }
        }
        if (formed == half) {
            std::vector<int> leftovers;
            for (size_t j = 0; j < s2.size(); ++j)
                if (!used2[j]) leftovers.push_back(s2[j]);
            bool wasAlive = leftovers.size() == 1 && alive(leftovers[0]);
            bool ok = completeArrangement(firsts, seconds, leftovers, false, *ledger);
            if (!ok && wasAlive && !alive(leftovers[0])) --aliveUnused;
            return ok ? matchFound : matchFailed;
        }
        // The rest of the search depends only on who is still unpaired (and the ordering).
        // Both halves keep list order whatever the exchanges, so the two sets decide it. Under
        // strict colours a balanced state whose ordering has run out of its colour goes down
        // one chain of first choices (each failure there cuts the branch): deciding it again
        // costs less than remembering it.
        bool chain = direction != 0 && !pairingRun.relaxColours && !tournament.ignoreColours && surplus / 2 == 0 &&
                     !hasUnpairedOfSign(direction);
        SearchKey key = stateKeyOf(unpairedKey, direction);
        if (!ledger->probe && !chain) {
            int known = ledger->knownState(key);
            if (known >= 0) {
                if (known & 8) clubMet = true;
                return static_cast<Match>(known & 7);
            }
        }
        if (ledger->struggling && !apartCounted && colourRegime()) countApart();
        bool byColours = apartCounted && apartUnpaired == 0 &&
                         countedException == pairingRun.lastRoundException &&
                         countedRelax == pairingRun.relaxColours && countedLevel == pairingRun.scoreLevel;
        if (byColours) {
            // The club pass must also learn whether a club mate was refused below, which the order
            // of S2 decides: there only the exact colour order is remembered.
            std::string counted = clubPass ? std::string() : unreachableKey(surplus, direction);
            key = ledger->stateMemoryKey(counted.empty() ? colourKey(surplus, direction) : counted, true);
            int known = ledger->knownState(key);
            if (known >= 0) {
                if (known & 8) clubMet = true;
                return static_cast<Match>(known & 7);
            }
        }
        bool metBefore = clubMet;
        clubMet = false;
        long long first = swissOutcome.steps;
        Match outcome = choosePartner(surplus, direction, formed);
        bool metHere = clubMet;
        clubMet = metBefore || metHere;
        // A state decided in a step or two costs less to decide again than to look up.
        if (outcome != matchFound && !ledger->probe && !chain && pairingRun.budget > 0 && !S.requestedFloaters &&
            swissOutcome.steps - first > 2)
            ledger->rememberState(key, outcome | (metHere ? 8 : 0), swissOutcome.steps - first);
        return outcome;
    }

    // With one floater, the one left over must be a member whose floating is not known to fail,
    // and the others must still be able to pair: by their colours, and (once the search
    // struggles, `left` holding the unpaired of s1) by who may meet whom.
    // The same with two floaters: two of S2 whose floating together is not known to fail, with
    // colours that leave the others pairable, and (with `meetings`) the others able to pair
    // when each of those two is one of some such pair.
    // The colours of the unpaired of both halves: with a preference for white, for black, none.
    void countUnpairedColours(int& p, int& n, int& z) const {
        p = n = z = 0;
        auto count = [&](int e) {
            int v = prefOf(e);
            p += v > 0;
            n += v < 0;
            z += v == 0;
        };
        for (int i = 0; i < half; ++i)
            if (!used1[i]) count(s1[i]);
        for (size_t k = 0; k < s2.size(); ++k)
            if (!used2[k]) count(s2[k]);
    }

    bool alivePairMayBeLeftOver(bool meetings, int surplus) {
        int p, n, z;
        countUnpairedColours(p, n, z);
        others.clear();
        for (size_t k = 0; k < s2.size(); ++k)
            if (!used2[k]) others.push_back(s2[k]);
        bool allowed[3][3];
        for (int v = -1; v <= 1; ++v)
            for (int w = -1; w <= 1; ++w)
                allowed[v + 1][w + 1] = colourCountsAllowPairing(p - (v > 0) - (w > 0), n - (v < 0) - (w < 0),
                                                                 z - (v == 0) - (w == 0), v + w);
        leftOver.clear();
        for (size_t i = 0; i < others.size(); ++i) {
            bool inPair = false;
            for (size_t j = 0; j < others.size() && !inPair; ++j)
                if (j != i && allowed[sign(prefOf(others[i])) + 1][sign(prefOf(others[j])) + 1] &&
                    !ledger->pairDead(others[i], others[j]))
                    inPair = true;
            if (inPair) leftOver.push_back(others[i]);
        }
        if (leftOver.size() < 2) return false;
        if (!meetings) return true;
        // Both left over are among those some pairing of the unpaired of S1 leaves over.
        kept.leftOverReach(surplus);
        int reached = 0;
        for (int e : leftOver) {
            int v = ledger->slotOf[e];
            reached += kept.reach[v / 64] >> (v % 64) & 1;
        }
        return reached >= 2;
    }

    std::vector<int> others, leftOver;
    bool aliveMayBeLeftOver(bool meetings, int surplus) {
        int p, n, z;
        countUnpairedColours(p, n, z);
        // By the sign of the one left over: whether the others' colours still allow them to pair.
        bool allowed[3];
        for (int v = -1; v <= 1; ++v)
            allowed[v + 1] = colourCountsAllowPairing(p - (v > 0), n - (v < 0), z - (v == 0), v);
        others.clear();
        leftOver.clear();
        for (size_t j = 0; j < s2.size(); ++j) {
            if (used2[j]) continue;
            others.push_back(s2[j]);
            if (alive(s2[j]) && allowed[sign(prefOf(s2[j])) + 1]) leftOver.push_back(s2[j]);
        }
        if (leftOver.empty()) return false;
        if (!meetings) return true;
        // With the unpaired of S1 all paired (nothingCanSucceed asked first), the ones of S2 that
        // some such pairing leaves over: those it leaves now, then those reached from them.
        for (int e : leftOver)
            if (kept.mate[ledger->slotOf[e]] < 0) return true;
        kept.leftOverReach(surplus);
        for (int e : leftOver) {
            int v = ledger->slotOf[e];
            if (kept.reach[v / 64] >> (v % 64) & 1) return true;
        }
        return false;
    }

    Match choosePartner(int surplus, int direction, int formed) {
        bool balanced = surplus / 2 == 0;
        // Large balanced groups pair the members of one colour first, so that the last pairs
        // still find complementary colours.
        if (direction == 0 && balanced && 2 * (half - formed) > 16) direction = surplus < 0 ? -1 : 1;
        int xi = -1;
        bool cutOnFailure = false;
        if (direction != 0) {
            for (int i = 0; i < half && xi < 0; ++i)
                if (!used1[i] && sign(prefOf(s1[i])) == direction) xi = i;
            if (xi < 0) cutOnFailure = true;
        }
        if (xi < 0)
            for (int i = 0; i < half && xi < 0; ++i)
                if (!used1[i]) xi = i;
        int x = s1[xi];
        use(true, xi, true);
        bool colours = colourRequired(x, surplus);
        Match result = cutOnFailure ? matchCut : matchFailed;
        for (size_t j = 0; j < s2.size(); ++j) {
            if (used2[j]) continue;
            int c = s2[j];
            if (colours && !coloursFit(x, c, surplus)) continue;
            if (!mayMeetInPass(x, c, clubPass)) {
                if (clubPass && sameClub(x, c)) clubMet = true;
                continue;
            }
            size_t mark = kept.undo.size();
            use(false, static_cast<int>(j), true);
            if (alive(c)) --aliveUnused;
            firsts.push_back(x);
            seconds.push_back(c);
            Match r = level(removeFromSurplus(surplus, x, c), direction);
            firsts.pop_back();
            seconds.pop_back();
            use(false, static_cast<int>(j), false);
            kept.rollBack(mark);
            if (alive(c)) ++aliveUnused;
            if (r == matchFound) {
                use(true, xi, false);
                return matchFound;
            }
            if (r == matchCut && balanced) {
                result = matchCut;
                break;
            }
            if (pairingRun.budget <= 0 || S.requestedFloaters) {
                result = matchFailed;
                break;
            }
        }
        use(true, xi, false);
        ledger->struggling = true;
        return result;
    }
};

struct Exchange {
    int t, u;
};

void probeSingleLeftovers(Ledger& ledger, const std::vector<int>& residents);
enum class Ahead { fails, succeeds, unknown };
Ahead continuationAhead(int from, const std::vector<int>& members, int x, bool childrenRestricted);
Ahead continuationAhead(int from, const std::vector<int>& members, const std::vector<int>& floating,
                        bool childrenRestricted);
void probeLeftoverPairs(Ledger& ledger, const std::vector<int>& residents);

struct StandardMethod {
    std::vector<int> residents;
    int half = 0;
    int size = 0;
    int surplus = 0;
    bool topMayMove = false;
    Ledger* ledger = nullptr;
    Exchange chosen[64];
    int chosenCount = 0;
    int setsTried = 0;

    bool matchHalves() {
        // Once this group has tried many exchanges, the continuation of each possible floater is
        // tried ahead (earlier it costs more than it saves: most groups find theirs at once).
        ++setsTried;
        if (ledger->down == 1 && setsTried > exchangesBeforeRunningAhead && !ledger->probed && !ledger->probe && !S.probing) {
            ledger->probed = true;
            probeSingleLeftovers(*ledger, residents);
            if (!searching()) return false;
        }
        if (ledger->down == 2 && !ledger->deadPairs.empty() && setsTried > exchangesBeforeRunningAhead &&
            !ledger->probed && !ledger->probe && !S.probing && residents.size() <= 48) {
            ledger->probed = true;
            probeLeftoverPairs(*ledger, residents);
            if (!searching()) return false;
        }
        HalvesMatcher m;
        std::vector<uint8_t> moved(size, 0);
        for (int i = 0; i < chosenCount; ++i)
            moved[chosen[i].t] = moved[chosen[i].u] = 1;
        for (int i = 0; i < half; ++i)
            if (!moved[i]) m.s1.push_back(residents[i]);
        for (int i = 0; i < chosenCount; ++i)
            m.s1.push_back(residents[chosen[i].u]);
        for (int i = chosenCount - 1; i >= 0; --i)
            m.s2.push_back(residents[chosen[i].t]);
        for (int i = half; i < size; ++i)
            if (!moved[i]) m.s2.push_back(residents[i]);
        m.half = half;
        m.ledger = ledger;
        auto run = [&] {
            m.start();
            int followed = m.followOrdering(surplus);
            if (followed >= 0) {
                // Arrangements were left to the following: reachability is asked afresh.
                ledger->pruned = true;
                return static_cast<Match>(followed);
            }
            Match r = m.level(surplus, 0);
            if (m.kept.pairs) ledger->carriedMates = m.kept.mate;
            return r;
        };
        if (tournament.clubAvoidance == 1) {
            m.clubPass = true;
            if (run() == matchFound) return true;
            if (!searching() || !m.clubMet) return false;
            m.clubPass = false;
        }
        return run() == matchFound;
    }

    // Chooses the exchanges of a set one after another, each nested outside the previous one.
    bool choose(int index, int remainingK, int remainingL, int prevT, int prevU, int prevD) {
        if (remainingK == 0) return remainingL == 0 && matchHalves();
        int dMin = index == 0 ? 1 : prevD + 2;
        int dMax = remainingK == 1 ? remainingL : remainingL / remainingK - remainingK + 1;
        if (remainingK == 1) {
            if (remainingL < dMin) return false;
            dMin = remainingL;
        }
        int tLow = topMayMove ? 0 : 1;
        for (int d = dMin; d <= dMax; ++d) {
            for (int t = std::min(prevT - 1, half - 1); t >= tLow; --t) {
                int u = t + d;
                if (u >= size) continue;
                if (u < half || u <= prevU) break;
                chosen[index] = {t, u};
                chosenCount = index + 1;
                if (choose(index + 1, remainingK - 1, remainingL - d, t, u, d)) return true;
                chosenCount = index;
                if (!searching()) return false;
                if (!ledger->probe && ledger->allDead(residents)) {
                    ledger->pruned = true;
                    return false;
                }
            }
        }
        return false;
    }

    bool run(int mode) {
        int kLimit = std::max(1, std::min(half + 1, size - half));
        kLimit = std::min(kLimit, 64);
        for (int k = 0; k < kLimit; ++k) {
            int lMax = mode != 0 ? k * (size - k) : k * (size - 1 - k);
            for (int l = k * k; l <= lMax; ++l) {
                chosenCount = 0;
                if (choose(0, k, l, half, half - 1, -1)) return true;
                if (!searching()) return false;
                if (!ledger->probe && ledger->allDead(residents)) {
                    ledger->pruned = true;
                    return false;
                }
            }
        }
        return false;
    }
};

// ---- Method 2: near pairing --------------------------------------------------------------

// Near pairing takes its entrants in order, so the only one of `p` white, `b` black and one
// without preference who stands an even `distance` behind the first keeps its place until a
// partner takes it or it is first: it is paired within distance / 2 pairs. Until then only pairs
// of one colour move the surplus (by 2 towards 0, from 2 or more down, from -2 or less up), and
// its own pair needs a surplus of 0 or more with a white partner, 0 or less with a black one.
// Whether some surplus it can reach in time leaves colours that the rest can pair with.
bool loneNeutralMayBePaired(int p, int b, int distance, int leftSigns) {
    int surplus = p - b + leftSigns;
    for (int j = 0; 2 * j <= distance; ++j) {
        int down = surplus - 2 * j, up = surplus + 2 * j;
        if (down >= 0 && 2 * j <= p) {
            if (p - 2 * j >= 1 && colourCountsAllowPairing(p - 2 * j - 1, b, 0, leftSigns)) return true;
            if (down == 0 && b >= 1 && colourCountsAllowPairing(p - 2 * j, b - 1, 0, leftSigns)) return true;
        }
        if (up <= 0 && 2 * j <= b) {
            if (b - 2 * j >= 1 && colourCountsAllowPairing(p, b - 2 * j - 1, 0, leftSigns)) return true;
            if (up == 0 && p >= 1 && colourCountsAllowPairing(p - 1, b - 2 * j, 0, leftSigns)) return true;
        }
        if (j > 0 && down < 0 && up > 0) break;
    }
    return false;
}

// The same exactly, as far as colours go: a window holds the colours (-1, 0, 1) of the entrants
// from the first up to the one without preference (the last, at an even distance), and `whites`
// and `blacks` count the others. Near pairing pairs the first with any partner and moves the
// entrant behind the first to the partner's place; the states are the windows and counts this
// leaves. Windows are kept two bits an entrant (colour + 1, the first lowest) with their length.
// The answers are kept for the whole run of the method (up to a fixed number); a question gives
// up (true: not known to fail) once it has looked at `statesPerQuestion` states, so that it
// costs little where it cannot decide.
struct NeutralWindow {
    using Bits = unsigned __int128;
    static constexpr int longest = 64;
    int leftSigns = 0;
    static constexpr long long statesPerQuestion = 20000;
    static constexpr size_t mostKept = size_t(1) << 18; // about 16 MB: then it starts afresh
    long long budget = 0;
    struct Key {
        Bits window;
        uint32_t counts;
        bool operator==(const Key& o) const { return window == o.window && counts == o.counts; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = (static_cast<uint64_t>(k.window) * 0x9E3779B97F4A7C15ull) ^
                         (static_cast<uint64_t>(k.window >> 64) * 0xC2B2AE3D27D4EB4Full) ^
                         (uint64_t(k.counts) * 0x165667B19E3779F9ull);
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    std::unordered_map<Key, bool, KeyHash> known;

    static int colourAt(Bits bits, int i) { return static_cast<int>(bits >> (2 * i) & 3) - 1; }
    static Key keyOf(Bits bits, int n, int whites, int blacks) {
        return {bits, static_cast<uint32_t>(n) << 20 | static_cast<uint32_t>(whites) << 10 |
                          static_cast<uint32_t>(blacks)};
    }

    // Whether the window of `n` and the counts may still be paired; true where it gave up.
    bool ask(Bits bits, int n, int whites, int blacks) {
        if (known.size() > mostKept) known.clear();
        budget = statesPerQuestion;
        bool ok = mayBePaired(bits, n, whites, blacks);
        if (budget < 0) known.emplace(keyOf(bits, n, whites, blacks), true);
        return ok;
    }

    bool mayBePaired(Bits bits, int n, int whites, int blacks) {
        int p = whites, b = blacks;
        for (int i = 0; i < n; ++i) {
            int c = colourAt(bits, i);
            p += c > 0;
            b += c < 0;
        }
        int surplus = p - b + leftSigns;
        int first = colourAt(bits, 0);
        if (first == 0)
            return (surplus >= 0 && p >= 1 && colourCountsAllowPairing(p - 1, b, 0, leftSigns)) ||
                   (surplus <= 0 && b >= 1 && colourCountsAllowPairing(p, b - 1, 0, leftSigns));
        Key key = keyOf(bits, n, whites, blacks);
        auto found = known.find(key);
        if (found != known.end()) return found->second;
        if (--budget < 0) return true;
        bool required = (surplus / 2) * first <= 0;
        auto allowed = [&](int partner) {
            if (!required) return true;
            if (partner == 0 && first * surplus < 0) return false;
            return first * partner <= 0;
        };
        bool ok = false;
        int behind = colourAt(bits, 1);
        for (int c = 1; c < n && !ok; ++c) {
            int partner = colourAt(bits, c);
            if (!allowed(partner)) continue;
            if (partner == 0) {
                // the one without preference: the rest has none
                ok = colourCountsAllowPairing(p - (first > 0), b - (first < 0), 0, leftSigns);
                continue;
            }
            Bits next = bits;
            if (c > 1) {
                next &= ~(Bits(3) << (2 * c));
                next |= Bits(behind + 1) << (2 * c);
            }
            ok = mayBePaired(next >> 4, n - 2, whites, blacks);
        }
        for (int partner = -1; partner <= 1 && !ok; partner += 2) {
            if ((partner > 0 ? whites : blacks) < 1 || !allowed(partner)) continue;
            ok = mayBePaired(bits >> 4, n - 2, whites - (partner > 0) + (behind > 0),
                             blacks - (partner < 0) + (behind < 0));
        }
        if (budget < 0) return true;
        known.emplace(key, ok);
        return ok;
    }
};

// The same when the first of them, of colour `first` (-1, 1), is paired first: with a partner of
// each colour its preference and the surplus allow (as colourRequired and coloursFit have it),
// the one without preference standing `distance` (even, 2 or more) behind it.
bool loneNeutralMayBePairedAfter(int first, int p, int b, int distance, int leftSigns) {
    int surplus = p - b + leftSigns;
    if (first > 0) --p;
    else --b;
    bool required = (surplus / 2) * first <= 0;
    for (int partner = -1; partner <= 1; ++partner) {
        if (required && ((partner == 0 && first * surplus < 0) || first * partner > 0)) continue;
        if (partner == 0) {
            // the one without preference itself: the rest has none
            if (colourCountsAllowPairing(p, b, 0, leftSigns)) return true;
            continue;
        }
        int pw = p - (partner > 0), pb = b - (partner < 0);
        if (pw < 0 || pb < 0) continue;
        if (loneNeutralMayBePaired(pw, pb, distance - 2, leftSigns)) return true;
    }
    return false;
}

struct NearMethod {
    std::vector<int> slots; // residents that are paired (the leftovers excluded)
    NeutralWindow neutralWindow;
    std::vector<int> leftovers;
    Ledger* ledger = nullptr;
    bool clubPass = false;
    bool clubMet = false;

    bool level(int q, int surplus) {
        if (!searching()) return false;
        if (!ledger->probe && ledger->fixedDead) {
            ledger->pruned = true;
            return false;
        }
        int n = static_cast<int>(slots.size());
        if (q < n &&
            (!colourCountsAllow(ledger->leftSigns,
                                [&](auto put) {
                                    for (int i = q; i < n; ++i)
                                        put(slots[i]);
                                }) ||
             (ledger->struggling &&
              !ledger->relaxed->saturates(std::vector<int>(slots.begin() + q, slots.end()),
                                          std::vector<int>(slots.begin() + q, slots.end()), surplus)))) {
            ledger->pruned = true;
            if (clubPass) clubMet = true;
            return false;
        }
        if (q >= n) {
            std::vector<int> firsts, seconds;
            for (int i = 0; i + 1 < n; i += 2) {
                firsts.push_back(slots[i]);
                seconds.push_back(slots[i + 1]);
            }
            return completeArrangement(firsts, seconds, leftovers, true, *ledger);
        }
        std::string key = ledger->stateKey(clubPass ? 1 : 0, [&](auto put) {
            for (int i = q; i < n; ++i)
                put(slots[i]);
        });
        return ledger->unlessKnownToFail(std::move(key), [&] { return chooseNear(q, surplus); });
    }

    // Whether the lone entrant without preference at `at` of the entrants from `from` on (`whites`
    // and `blacks` besides it, the first of colour `first`) can still be paired in time (see
    // loneNeutralMayBePaired); always so at an odd distance, where it can still change places.
    bool neutralInTime(int from, int at, int whites, int blacks, int first) {
        int distance = at - from;
        if (distance % 2 != 0) return true;
        if (distance >= 2 && distance < NeutralWindow::longest && whites < 1024 && blacks < 1024) {
            NeutralWindow::Bits window = 0;
            int p = whites, b = blacks;
            for (int i = from; i <= at; ++i) {
                int c = sign(prefOf(slots[i]));
                window |= NeutralWindow::Bits(c + 1) << (2 * (i - from));
                p -= c > 0;
                b -= c < 0;
            }
            return neutralWindow.ask(window, distance + 1, p, b);
        }
        if (distance == 0 || first == 0)
            return loneNeutralMayBePaired(whites, blacks, distance, ledger->leftSigns);
        return loneNeutralMayBePairedAfter(first, whites, blacks, distance, ledger->leftSigns);
    }

    // Cutting a state changes nothing but the time when it leaves the flags as its search would:
    // in the pass that keeps clubs apart, only once a club has been met anyway.
    bool neutralCutAllowed() const {
        return !pairingRun.relaxColours && !tournament.ignoreColours && (!clubPass || clubMet);
    }

    bool chooseNear(int q, int surplus) {
        int n = static_cast<int>(slots.size());
        int pairsLeft = (n - q) / 2;
        // The first candidate lies a fifth of the group below; never the entrant himself.
        int d = std::max(1, std::min(pairsLeft, (n + 2) / 5));
        int x = slots[q];
        bool colours = colourRequired(x, surplus);
        // Whether the rest a partner leaves passes the colour count test of the next level
        // depends only on the partner's colour: asked once a colour instead of once a candidate,
        // and a candidate that fails it is refused here as the next level would refuse it.
        int after[3] = {0, 0, 0}; // by sign of preference + 1, of the entrants behind x
        int neutralBehind = -1;
        for (int i = q + 1; i < n; ++i) {
            int k = sign(prefOf(slots[i])) + 1;
            ++after[k];
            if (k == 1) neutralBehind = i;
        }
        int8_t restPasses[3] = {-1, -1, -1};
        auto restPassesCounts = [&](int e) {
            int k = sign(prefOf(e)) + 1;
            if (restPasses[k] < 0) {
                int c[3] = {after[0], after[1], after[2]};
                --c[k];
                restPasses[k] = colourCountsAllowPairing(c[2], c[0], c[1], ledger->leftSigns) ? 1 : 0;
            }
            return restPasses[k] == 1;
        };
        // A lone entrant without preference that cannot be paired in time fails the state as the
        // search of every partner would fail it, only without that search.
        bool neutralCut = neutralCutAllowed();
        if (neutralCut && after[1] + (prefOf(x) == 0) == 1) {
            int whites = after[2] + (prefOf(x) > 0), blacks = after[0] + (prefOf(x) < 0);
            if (!neutralInTime(q, prefOf(x) == 0 ? q : neutralBehind, whites, blacks, sign(prefOf(x)))) {
                ledger->pruned = true;
                ledger->struggling = true;
                return false;
            }
        }
        // The same for the rest a partner leaves: it depends on the partner's colour, unless the
        // one without preference stands right behind x and moves to the partner's place.
        int8_t neutralPasses[3] = {-1, -1, -1};
        auto restNeutralInTime = [&](int e, int c) {
            int k = sign(prefOf(e)) + 1;
            int whites = after[2] - (k == 2), blacks = after[0] - (k == 0);
            // the one behind x moves to the partner's place
            int at = neutralBehind == q + 1 ? c : neutralBehind;
            if (neutralBehind == q + 1 || c <= at) {
                std::swap(slots[q + 1], slots[c]);
                bool ok = neutralInTime(q + 2, at, whites, blacks, sign(prefOf(slots[q + 2])));
                std::swap(slots[q + 1], slots[c]);
                return ok;
            }
            if (neutralPasses[k] < 0) {
                bool ok = neutralInTime(q + 2, at, whites, blacks, sign(prefOf(slots[q + 2])));
                neutralPasses[k] = ok ? 1 : 0;
            }
            return neutralPasses[k] == 1;
        };
        auto attempt = [&](int c) {
            int e = slots[c];
            if (colours && !coloursFit(x, e, surplus)) return false;
            if (!mayMeetInPass(x, e, clubPass)) {
                if (clubPass && sameClub(x, e)) clubMet = true;
                return false;
            }
            if (q + 2 < n && !restPassesCounts(e)) {
                if (!searching()) return false;
                if (!ledger->probe && ledger->fixedDead) {
                    ledger->pruned = true;
                    return false;
                }
                ledger->pruned = true;
                if (clubPass) clubMet = true;
                return false;
            }
            if (neutralCut && after[1] == 1 && prefOf(e) != 0 && !restNeutralInTime(e, c)) {
                if (!searching()) return false;
                ledger->pruned = true;
                ledger->struggling = true;
                return false;
            }
            std::swap(slots[q + 1], slots[c]);
            bool ok = level(q + 2, removeFromSurplus(surplus, x, e));
            std::swap(slots[q + 1], slots[c]);
            return ok;
        };
        for (int c = q + d; c < n; ++c) {
            if (attempt(c)) return true;
            if (!searching()) return false;
        }
        if (pairsLeft >= 2)
            for (int c = q + d - 1; c >= q + 1; --c) {
                if (attempt(c)) return true;
                if (!searching()) return false;
            }
        ledger->struggling = true;
        return false;
    }
};

// ---- Method 3: the upper half may pair among itself --------------------------------------

struct UpperHalfMethod {
    std::vector<int> members; // residents that are paired (the leftovers excluded)
    std::vector<uint8_t> used;
    std::vector<int> firsts, seconds;
    std::vector<int> leftovers;
    int half = 0;
    Ledger* ledger = nullptr;
    bool clubPass = false;
    bool clubMet = false;

    bool tryPair(int xi, int ci, int surplus) {
        int x = members[xi], c = members[ci];
        if (colourRequired(x, surplus) && !coloursFit(x, c, surplus)) return false;
        if (!mayMeetInPass(x, c, clubPass)) {
            if (clubPass && sameClub(x, c)) clubMet = true;
            return false;
        }
        used[ci] = 1;
        firsts.push_back(x);
        seconds.push_back(c);
        bool ok = level(removeFromSurplus(surplus, x, c));
        firsts.pop_back();
        seconds.pop_back();
        used[ci] = 0;
        return ok;
    }

    bool level(int surplus) {
        if (!searching()) return false;
        if (!ledger->probe && ledger->fixedDead) {
            ledger->pruned = true;
            return false;
        }
        int n = static_cast<int>(members.size());
        int formed = static_cast<int>(firsts.size());
        if (2 * formed < n) {
            std::vector<int> rest;
            for (int i = 0; i < n; ++i)
                if (!used[i]) rest.push_back(members[i]);
            if (!colourCountsAllow(ledger->leftSigns,
                                   [&](auto put) {
                                       for (int e : rest)
                                           put(e);
                                   }) ||
                (ledger->struggling && !ledger->relaxed->saturates(rest, rest, surplus))) {
                ledger->pruned = true;
                if (clubPass) clubMet = true;
                return false;
            }
        }
        if (2 * formed >= n) return completeArrangement(firsts, seconds, leftovers, false, *ledger);
        std::string key = ledger->stateKey(clubPass ? 1 : 0, [&](auto put) {
            for (int i = 0; i < n; ++i)
                if (!used[i]) put(members[i]);
        });
        return ledger->unlessKnownToFail(std::move(key), [&] { return chooseUpper(surplus, formed); });
    }

    bool chooseUpper(int surplus, int formed) {
        int n = static_cast<int>(members.size());
        int xi = 0;
        while (used[xi])
            ++xi;
        used[xi] = 1;
        bool ok = false;
        for (int ci = std::max(half, xi + 1); ci < n && !ok; ++ci) {
            if (used[ci]) continue;
            ok = tryPair(xi, ci, surplus);
            if (!ok && !searching()) break;
        }
        if (!ok && n / 2 - formed >= 2)
            for (int ci = half - 1; ci > xi && !ok; --ci) {
                if (used[ci]) continue;
                ok = tryPair(xi, ci, surplus);
                if (!ok && !searching()) break;
            }
        used[xi] = 0;
        if (!ok) ledger->struggling = true;
        return ok;
    }
};

bool runMethodOnce(Ledger& ledger, int mode, const std::vector<int>& residents, int half, int surplus) {
    int down = ledger.down;
    int size = static_cast<int>(residents.size());
    if (S.method == 2 || S.method == 3) {
        // The last `down` residents float; they are never candidates.
        std::vector<int> paired(residents.begin(), residents.end() - down);
        std::vector<int> leftovers(residents.end() - down, residents.end());
        ledger.leftSigns = 0;
        for (int e : leftovers)
            ledger.leftSigns += sign(prefOf(e));
        if (!ledger.probe && ledger.fixedLeftoversDead(leftovers)) {
            ledger.fixedDead = true;
            ledger.pruned = true;
            return false;
        }
        bool clubFirst = tournament.clubAvoidance == 1;
        for (int pass = clubFirst ? 0 : 1; pass < 2; ++pass) {
            bool ok = false, clubMet = false;
            if (S.method == 2) {
                NearMethod m;
                m.slots = paired;
                m.leftovers = leftovers;
                m.ledger = &ledger;
                m.neutralWindow.leftSigns = ledger.leftSigns;
                m.clubPass = pass == 0;
                ok = m.level(0, surplus);
                clubMet = m.clubMet;
            } else {
                UpperHalfMethod m;
                m.members = paired;
                m.used.assign(paired.size(), 0);
                m.leftovers = leftovers;
                m.half = half;
                m.ledger = &ledger;
                m.clubPass = pass == 0;
                ok = m.level(surplus);
                clubMet = m.clubMet;
            }
            if (ok) return true;
            if (!searching() || (pass == 0 && !clubMet)) return false;
        }
        return false;
    }
    if (!ledger.probe && ledger.allDead(residents)) {
        ledger.pruned = true;
        return false;
    }
    StandardMethod m;
    m.residents = residents;
    m.half = half;
    m.size = size;
    m.surplus = surplus;
    m.topMayMove = size > 2 * half;
    m.ledger = &ledger;
    return m.run(mode);
}

// `reachable`: whether the method can reach a complete arrangement of these residents at all
// (-1 not known yet), which does not depend on the strictness.
bool runMethod(int strictness, int mode, const std::vector<int>& residents, int from, int half, int surplus,
               RelaxedPairs& relaxed, int& reachable) {
    Ledger ledger;
    ledger.down = mode & downMask;
    ledger.from = from;
    ledger.strictness = strictness;
    ledger.childrenRestricted = (mode & childrenRestrictedBit) != 0;
    ledger.prepare(residents);
    ledger.slotOf.assign(S.list.size(), -1);
    for (size_t i = 0; i < residents.size(); ++i)
        ledger.slotOf[residents[i]] = static_cast<int>(i);
    ledger.residentCount = static_cast<int>(residents.size());
    ledger.members = residents;
    ledger.makeMemberKeys();
    ledger.relaxed = &relaxed;
    if (runMethodOnce(ledger, mode, residents, half, surplus)) return true;
    // Arrangements skipped as known to fail still count as reached: find out whether one exists.
    // Without floaters nobody asks: the remainder stops after one strictness either way.
    if (ledger.pruned && !S.completeReached && ledger.down != 0 && searching()) {
        if (reachable >= 0) {
            S.completeReached = reachable == 1;
        } else {
            ledger.probe = true;
            runMethodOnce(ledger, mode, residents, half, surplus);
            if (searching()) reachable = S.completeReached ? 1 : 0;
        }
    }
    return false;
}

// ---- pairRemainder -----------------------------------------------------------------------

// Whether `pairs` pairs can be formed among `among` (RelaxedPairs::canFormPairs), kept by the set
// of entrants (their order plays no part), the surplus and the colour rule in force: the
// arrangements of the floaters above leave the same residents over and over.
bool canFormPairsKnown(RelaxedPairs& relaxed, const std::vector<int>& among, int pairs) {
    SearchKey set{0, 0};
    for (int e : among) {
        SearchKey m = mixedKey(SearchKey{0x510E527FADE682D1ull, 0x9B05688C2B3E6C1Full}, static_cast<uint64_t>(e));
        set.a ^= m.a;
        set.b ^= m.b;
    }
    bool exception =
        pairingRun.lastRoundException && pairingRun.scoreLevel > halfwayScore(pairingRun.roundIndex);
    uint64_t rule = static_cast<uint64_t>(pairs) | static_cast<uint64_t>(relaxed.surplus + 4096) << 20 |
                    uint64_t(exception) << 40 | uint64_t(relaxed.relax) << 41 |
                    static_cast<uint64_t>(among.size()) << 42;
    SearchKey key = mixedKey(mixedKey(mixedKey(set, rule), 5), S.sectionSerial);
    int known = S.memory.find(key);
    if (known >= 0) return known == 1;
    bool ok = relaxed.canFormPairs(among, pairs, S.pairing);
    S.memory.remember(key, ok ? 1 : 0, static_cast<long long>(among.size()) * among.size() / 16);
    return ok;
}

// Pairs the group's residents among themselves; the `down` left over float to the next group.
bool pairRemainder(int mode) {
    if (!searching()) return false;
    int down = mode & downMask;
    bool childrenRestricted = (mode & childrenRestrictedBit) != 0;
    bool restricted = (mode & restrictedBit) != 0;
    mode &= ~restrictedBit;
    int from = position() + 2 * S.incoming;
    int size = S.groupSize - 2 * S.incoming + down;
    int half = S.groupSize / 2 - S.incoming;
    if (size < 0 || half < 0 || from + size - 1 > S.sectionEnd) return false;
    std::vector<int> residents(S.list.begin() + from, S.list.begin() + from + size);
    int surplus = 0;
    for (int e : residents)
        surplus += sign(prefOf(e));

    // Without floaters the children's mode makes no difference: the tries with unrestricted
    // children cover it, unless this group is restricted itself and has no other tries.
    if (down == 0 && childrenRestricted && !restricted) return false;
    RelaxedPairs relaxed;
    relaxed.members = residents;
    relaxed.surplus = surplus;
    relaxed.relax = pairingRun.relaxColours;
    // When the residents cannot form their pairs at all (the leftovers being fixed in the methods
    // that float the last ones), no method finds an arrangement, at any strictness: first by
    // their colours (what those methods and a group without floaters look at first), then, once
    // the search struggles, by who may meet whom.
    bool fixedLeftovers = S.method == 2 || S.method == 3;
    if (fixedLeftovers || down == 0) {
        int leftSigns = 0;
        for (int i = size - (fixedLeftovers ? down : 0); i < size; ++i)
            leftSigns += sign(prefOf(residents[i]));
        bool colours = colourCountsAllow(leftSigns, [&](auto put) {
            for (int i = 0; i < size - (fixedLeftovers ? down : 0); ++i)
                put(residents[i]);
        });
        if (!colours) {
            S.completeReached = false;
            return false;
        }
    }
    // Floating the fixed leftovers is known to fail: so does every strictness.
    if (fixedLeftovers && down > 0 &&
        continuationFails(continuationKey(std::vector<int>(residents.end() - down, residents.end()), childrenRestricted))) {
        S.completeReached = false;
        return false;
    }
    if (searchStruggles()) {
        std::vector<int> paired(residents.begin(), residents.end() - (fixedLeftovers ? down : 0));
        if (!canFormPairsKnown(relaxed, paired, half)) {
            S.completeReached = false;
            return false;
        }
    }
    bool ok = false;
    int reachable = -1;
    for (int strictness = 3; strictness >= 0 && !ok; --strictness) {
        S.completeReached = false;
        ok = runMethod(strictness, mode, residents, from, half, surplus, relaxed, reachable);
        if (ok || !searching()) break;
        if (down == 0 || !S.completeReached) break;
    }
    if (!ok) std::copy(residents.begin(), residents.end(), S.list.begin() + from);
    return ok;
}

// ---- pairFloaters ------------------------------------------------------------------------

// Positions before p hold boards all of whose players stand before p, so the section can be
// completed from p without leaving anyone paired with an entrant paired again.
bool closedCut(int p) {
    for (int q = p; q < position(); ++q)
        if (S.partner[q] >= 0 && S.partner[q] < p) return false;
    return true;
}

// The budget is spent: the rest of the section is paired sequentially from the latest
// position that works.
bool completeAfterTimeout() {
    pairingRun.budget = 1;
    startTimer();
    int saved = position();
    for (int p = saved; p > S.sectionStart; p -= 2) {
        if (!closedCut(p)) continue;
        position() = p;
        if (pairSequentially(S.sectionEnd - p + 1, true)) {
            S.fallbackPosition = p;
            pairingRun.budget = 0;
            return true;
        }
        position() = saved;
        if (pairingRun.budget <= 0) break;
    }
    position() = saved;
    pairingRun.budget = 0;
    return false;
}

// Whether every arrangement the floaters still to pair can lead to floats down a set known to
// fail. Without floaters down the continuation is the same for all. When the last resident
// floats (near pairing, upper half allowed), the one left over is the entrant at the group's end
// unless a floater's partner is taken from there; then it is one of those the remaining floater
// steps move out of their slots.
bool floaterBranchHopeless(int remaining, int mode, int fpos) {
    int down = mode & downMask;
    bool childrenRestricted = (mode & childrenRestrictedBit) != 0;
    if (down == 0) return continuationFails(continuationKey({}, childrenRestricted));
    if (down != 1) return false;
    auto mayFloat = [&](int e) {
        return !S.floater[e] && !(S.lastGroup && !mayReceiveBye(e)) &&
               !continuationFails(continuationKey({e}, childrenRestricted));
    };
    // The standard methods may leave over any member not yet taken.
    if (S.method < 2) {
        for (int p = fpos; p <= S.groupEnd; ++p)
            if (mayFloat(at(p))) return false;
        return true;
    }
    if (mayFloat(at(S.groupEnd))) return false;
    for (int p = fpos; p < fpos + 2 * remaining && p <= S.groupEnd; ++p)
        if (mayFloat(at(p))) return false;
    return true;
}

// Whether the residents the floaters still to pair leave behind may pass the colour test of
// pairRemainder at all, whoever the floaters take and whoever is left over at the end: each of
// the `remaining` floaters takes one resident, and the methods that float the last residents
// keep `down` of them out of the pairs.
bool floatersMayLeaveColoursThatPair(int remaining, int mode, int fpos) {
    int down = mode & downMask;
    bool fixedLeftovers = S.method == 2 || S.method == 3;
    if (!fixedLeftovers && down != 0) return true; // the remainder looks at no colours first
    if (down > 4) return true;
    // Those left over stand at the group's end now, or are moved there from the slots that the
    // floaters still to pair take their partners into (see floaterBranchHopeless).
    int p = 0, n = 0, z = 0, lp = 0, ln = 0, lzs = 0;
    for (int q = fpos; q <= S.groupEnd; ++q) {
        int e = at(q);
        if (S.floater[e]) continue;
        int v = prefOf(e);
        p += v > 0;
        n += v < 0;
        z += v == 0;
        if (q > S.groupEnd - down || q < fpos + 2 * remaining) {
            lp += v > 0;
            ln += v < 0;
            lzs += v == 0;
        }
    }
    for (int lw = 0; lw <= std::min(down, lp); ++lw)
        for (int lb = 0; lw + lb <= down && lb <= ln; ++lb) {
            int lz = down - lw - lb;
            if (lz > lzs) continue;
            for (int a = 0; a <= remaining; ++a)
                for (int b = 0; a + b <= remaining; ++b) {
                    int c = remaining - a - b;
                    if (lw + a > p || lb + b > n || lz + c > z) continue;
                    if (colourCountsAllowPairing(p - a - lw, n - b - lb, z - c - lz, lw - lb)) return true;
                }
        }
    return false;
}

bool floaterLevel(int remaining, int mode, int surplus) {
    if (pairingRun.budget <= 0) return !S.probing && completeAfterTimeout();
    if (!searching()) return false;
    if (remaining == 0) return pairRemainder(mode);

    int fpos = position() + 2 * (S.incoming - remaining);
    if (floaterBranchHopeless(remaining, mode, fpos)) return false;
    if (!floatersMayLeaveColoursThatPair(remaining, mode, fpos)) return false;
    int s = fpos + 1;
    // The next unpaired floater stands at fpos, its opponent comes right behind it.
    int fp = fpos;
    while (fp <= S.groupEnd && !S.floater[at(fp)])
        ++fp;
    if (fp > S.groupEnd) return false;
    std::swap(S.list[fpos], S.list[fp]);
    int f = at(fpos);
    bool colours = colourRequired(f, surplus);
    bool clubFirst = tournament.clubAvoidance == 1;

    auto inPass = [&](int pass, int c) {
        bool up1 = floatedIn(c, 1, 1), up2 = floatedIn(c, 2, 1);
        bool fits = coloursFit(f, c, surplus);
        switch (pass) {
        case 0:
            return !up1 && !up2 && (!colours || fits);
        case 1:
            return !up1 && !up2 && (!colours || fits) && (!clubFirst || sameClub(f, c));
        case 2:
            return !up1 && up2 && (!colours || fits);
        case 3:
            return up1 && !up2 && (!colours || fits);
        case 4:
            return up1 && up2 && (!colours || fits);
        default:
            return colours && !fits;
        }
    };

    bool ok = false;
    for (int pass = clubFirst ? 0 : 1; pass <= 5 && !ok; ++pass) {
        for (int q = s; q <= S.groupEnd && !ok; ++q) {
            int c = at(q);
            if (S.floater[c] || !inPass(pass, c)) continue;
            if (!mayMeetInPass(f, c, pass == 0)) continue;
            std::swap(S.list[s], S.list[q]);
            S.floater[f] = 0;
            ok = floaterLevel(remaining - 1, mode, removeFromSurplus(surplus, f, c));
            S.floater[f] = 1;
            if (!ok) std::swap(S.list[s], S.list[q]);
            if (!ok && S.requestedFloaters) break;
        }
        if (S.requestedFloaters) break;
    }
    if (!ok) std::swap(S.list[fpos], S.list[fp]);
    return ok;
}

// Moves the floater at p to the end of the floater block, where it becomes a resident.
void demoteFloater(int p) {
    int end = position() + S.incoming - 1;
    std::rotate(S.list.begin() + p, S.list.begin() + p + 1, S.list.begin() + end + 1);
    --S.incoming;
}

// Pairs the incoming floaters one by one with residents of the group, then the residents.
bool pairFloaters(int mode, int surplus, bool struggling) {
    if (pairingRun.budget <= 0) return !S.probing && completeAfterTimeout();
    if (!searching()) return false;
    int start = position();
    int savedIncoming = S.incoming;
    std::vector<int> block(S.list.begin() + start, S.list.begin() + start + S.incoming);

    if (pairingRun.scoreLevel < pairingRun.byeLevel)
        for (int p = start + S.incoming - 1; p >= start; --p)
            if (mayReceiveBye(at(p))) {
                demoteFloater(p);
                break;
            }
    std::vector<int> floaters(S.list.begin() + start, S.list.begin() + start + S.incoming);
    for (int f : floaters) {
        bool partner = false;
        for (int q = start + S.incoming; q <= S.groupEnd && !partner; ++q)
            partner = mayMeet(f, at(q));
        if (partner) continue;
        if (mode & restrictedBit) {
            std::copy(block.begin(), block.end(), S.list.begin() + start);
            S.incoming = savedIncoming;
            return false;
        }
        int p = start;
        while (at(p) != f)
            ++p;
        demoteFloater(p);
    }

    // A struggling group with one floater down first tries ahead which of its members may float
    // (the floaters' choices are not tried for nothing below).
    if ((mode & downMask) == 1 && S.method < 2 && S.incoming > 0 && !S.probing && struggling) {
        std::vector<int> members(S.list.begin() + start, S.list.begin() + S.groupEnd + 1);
        for (int q = start + S.incoming; q <= S.groupEnd && searching(); ++q) {
            int x = at(q);
            if (S.lastGroup && !mayReceiveBye(x)) continue;
            continuationAhead(start, members, x, (mode & childrenRestrictedBit) != 0);
        }
    }
    for (int p = start; p < start + S.incoming; ++p)
        S.floater[at(p)] = 1;
    bool ok = floaterLevel(S.incoming, mode, surplus);
    for (int p = start; p <= S.groupEnd; ++p)
        S.floater[at(p)] = 0;
    if (!ok) {
        std::copy(block.begin(), block.end(), S.list.begin() + start);
        S.incoming = savedIncoming;
    }
    return ok;
}

// ---- pairNextGroup -----------------------------------------------------------------------

struct Saved {
    int position, incoming, groupSize, groupEnd, scoreLevel;
    bool lastGroup, relaxColours, lastRoundException, completeReached, clubPass;
};

Saved save() {
    return {position(),
            S.incoming,
            S.groupSize,
            S.groupEnd,
            pairingRun.scoreLevel,
            S.lastGroup,
            pairingRun.relaxColours,
            pairingRun.lastRoundException,
            S.completeReached,
            pairingRun.clubPass};
}

void restore(const Saved& v) {
    for (int p = v.position; p < position(); ++p) {
        int e = at(p);
        if (pairingByTeams())
            tournament.teams[e].pairedThisRound = 0;
        else
            tournament.players[e].pairedThisRound = 0;
        S.partner[p] = -1;
    }
    position() = v.position;
    S.incoming = v.incoming;
    S.groupSize = v.groupSize;
    S.groupEnd = v.groupEnd;
    pairingRun.scoreLevel = v.scoreLevel;
    S.lastGroup = v.lastGroup;
    pairingRun.relaxColours = v.relaxColours;
    pairingRun.lastRoundException = v.lastRoundException;
    S.completeReached = v.completeReached;
    pairingRun.clubPass = v.clubPass;
}

void recordBoard(int pa, int pb, int scoreDifference) {
    S.partner[pa] = pb;
    S.partner[pb] = pa;
    recordPairing(at(pa), at(pb), position() / 2, scoreDifference);
}

// A group that floats one member may search long for arrangements whose floater then fails
// below. Trying the continuation of each possible floater first tells which ones fail, so the
// search skips their arrangements; it still finds its arrangements in its own order.
// Whether the search below fails when `x` alone floats from the group whose members from `from`
// on are `members`, found by running it ahead: nothing is credited and no fallback runs, and the
// tables are left as they were. The answer is remembered with the arrangements.
Ahead continuationAhead(int from, const std::vector<int>& members, int x, bool childrenRestricted) {
    return continuationAhead(from, members, std::vector<int>{x}, childrenRestricted);
}

Ahead continuationAhead(int from, const std::vector<int>& members, const std::vector<int>& floating,
                        bool childrenRestricted) {
    std::string key = continuationKey(floating, childrenRestricted);
    Continuation known = knownContinuation(key);
    if (known == Continuation::fails) return Ahead::fails;
    if (known == Continuation::succeeds) return Ahead::succeeds;
    long long first = swissOutcome.steps;
    std::vector<int> snapshot(S.list.begin() + from, S.list.begin() + S.sectionEnd + 1);
    int p = from;
    for (int e : members)
        if (std::find(floating.begin(), floating.end(), e) == floating.end()) S.list[p++] = e;
    for (int e : floating)
        S.list[p++] = e;
    Saved saved = save();
    ++S.probing;
    bool ok = pairNextGroup(static_cast<int>(floating.size()), childrenRestricted);
    --S.probing;
    if (ok) restore(saved);
    std::copy(snapshot.begin(), snapshot.end(), S.list.begin() + from);
    if (S.requestedFloaters) {
        // The search asks for the same floaters again when it gets there.
        S.requestedFloaters = 0;
        return Ahead::unknown;
    }
    if (ok) {
        rememberContinuation(key, Continuation::succeeds, swissOutcome.steps - first);
        return Ahead::succeeds;
    }
    if (pairingRun.budget <= 0) return Ahead::unknown;
    rememberContinuation(key, Continuation::fails, swissOutcome.steps - first);
    return Ahead::fails;
}

// A group that floats one member may search long for arrangements whose floater then fails
// below. Trying the continuation of each possible floater first tells which ones fail, so the
// search skips their arrangements; it still finds its arrangements in its own order.
void probeSingleLeftovers(Ledger& ledger, const std::vector<int>& residents) {
    for (int x : residents) {
        if (ledger.dead[x]) continue;
        if (!searching()) break;
        if (continuationAhead(ledger.from, residents, x, ledger.childrenRestricted) == Ahead::fails)
            ledger.dead[x] = 1;
    }
}

// The same for the pairs of residents of a group that floats two (those the halves can leave
// over: the first listed first).
void probeLeftoverPairs(Ledger& ledger, const std::vector<int>& residents) {
    for (size_t i = 0; i < residents.size(); ++i)
        for (size_t j = i + 1; j < residents.size(); ++j) {
            if (ledger.pairDead(residents[i], residents[j])) continue;
            if (!searching()) return;
            if (continuationAhead(ledger.from, residents, {residents[i], residents[j]}, ledger.childrenRestricted) ==
                Ahead::fails)
                ledger.markPair(static_cast<int>(i), static_cast<int>(j));
        }
}

// Records what the group above arranged: its floaters with the residents behind them, then its
// other pairs.
void recordGroupAbove() {
    for (int i = 0; i < S.incoming; ++i) {
        int p = position();
        recordBoard(p, p + 1, 1);
    }
    int count = S.groupSize / 2 - S.incoming;
    if (count <= 0) return;
    if (S.method == 2) {
        for (int i = 0; i < count; ++i) {
            int p = position();
            recordBoard(p, p + 1, 0);
        }
    } else {
        int p0 = position();
        for (int i = 0; i < count; ++i)
            recordBoard(p0 + i, p0 + i + count, scoreOf(at(p0 + i)) - scoreOf(at(p0 + i + count)));
    }
}

// The next score group starts at `position`; it ends before the first entrant below the score
// level, which drops until the group's last entrant has exactly that score.
void findGroup() {
    int start = position();
    int cur = start;
    int level = pairingRun.scoreLevel - 1;
    for (;;) {
        while (cur <= S.sectionEnd && scoreOf(at(cur)) >= level)
            ++cur;
        if (cur > S.sectionEnd) {
            S.lastGroup = true;
            break;
        }
        if (cur > start && scoreOf(at(cur - 1)) == level) break;
        level = scoreOf(at(cur)); // the level at which the group grows next
    }
    pairingRun.scoreLevel = level;
    S.groupEnd = cur - 1;
}

bool pairNextGroup(int incomingArg, bool restricted) {
    if (!searching()) return false;
    Saved saved = save();
    recordGroupAbove();
    S.incoming = incomingArg;
    S.completeReached = false;
    if (saved.lastGroup) {
        if (incomingArg == 0) return true;
        if (incomingArg == 1) {
            if (!S.probing) recordBye(at(position()));
            return true;
        }
        restore(saved);
        return false;
    }

    findGroup();
    int start = position();
    int members = S.groupEnd - start + 1;
    if (pairingRun.scoreLevel < S.lookAheadThreshold) {
        int c = minimumIncoming(start + S.incoming);
        if (S.incoming < c) {
            S.requestedFloaters = c + ((c + S.incoming) % 2);
            restore(saved);
            return false;
        }
    }
    if (2 * S.incoming >= members) S.incoming = 0;
    int surplus = 0;
    for (int p = start; p <= S.groupEnd; ++p)
        surplus += sign(prefOf(at(p)));
    int down = members % 2;
    if (pairingRun.scoreLevel <= pairingRun.byeLevel && down == 0) down = 2;
    S.groupSize = members - down;

    struct Try {
        bool childrenRestricted, relax, lastRound;
    };
    static const Try tries[] = {{true, false, false}, {true, true, false}, {false, false, false},
                                {false, true, false}, {true, true, true},  {false, true, true}};
    bool pairable = !searchStruggles() || restMayBePairedKnown(start, incomingArg);
    long long groupFirstStep = swissOutcome.steps;
    for (;;) {
        bool feasible = pairable && pairSequentially(S.sectionEnd - start + 1, false);
        if (feasible) {
            for (const Try& t : tries) {
                if (t.lastRound && !S.lastRound) break;
                // With a restricted group "children like this group" repeats the restricted tries.
                if (restricted && !t.childrenRestricted) continue;
                pairingRun.relaxColours = t.relax;
                pairingRun.lastRoundException = t.lastRound;
                int mode = down | (t.childrenRestricted ? childrenRestrictedBit : 0) |
                           (restricted ? restrictedBit : 0);
                // The group struggles when its own tries took many steps already.
                bool struggling = swissOutcome.steps - groupFirstStep > groupStruggles;
                if (pairFloaters(mode, surplus, struggling)) return true;
                if (S.requestedFloaters) break;
            }
        }
        if (S.requestedFloaters) {
            int requested = S.requestedFloaters;
            S.requestedFloaters = 0;
            int size = S.groupSize + down - requested;
            if (size < 0) break;
            S.groupSize = size;
            down = requested;
            if (S.groupSize < 2 * S.incoming) S.incoming = S.groupSize / 2;
            continue;
        }
        if (S.lastGroup || S.groupSize < 2 || !feasible || restricted) break;
        S.groupSize -= 2;
        down += 2;
        if (S.groupSize < 2 * S.incoming) S.incoming = S.groupSize / 2;
    }
    restore(saved);
    return false;
}

// ---- The command -------------------------------------------------------------------------

// Whether the sequential method can pair the section at all: the pairs it may form (mayMeet as
// it asks it) and a bye to one who may have it with at least the bye level, when the number is
// odd. When not, it would only search until it had tried every way.
bool sequentialMayPair(int start) {
    bool exception = pairingRun.lastRoundException;
    if (S.lastRound) pairingRun.lastRoundException = true;
    int n = S.sectionEnd - start + 1;
    S.pairing.reset(n + (n & 1));
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j)
            if (mayMeetInSequence(at(start + i), at(start + j)) || mayMeetInSequence(at(start + j), at(start + i)))
                S.pairing.join(i, j);
        if ((n & 1) && mayReceiveBye(at(start + i)) && scoreOf(at(start + i)) >= pairingRun.byeLevel) S.pairing.join(i, n);
    }
    pairingRun.lastRoundException = exception;
    return S.pairing.exists();
}

// The last resort: the pairing of the section that breaks the fewest rules (a bye handed out
// before the search is taken back: another may keep the rules). Its boards that break rules are
// named in the warning once the round's list is rebuilt.
void pairLeastBroken(int start) {
    if (S.forcedByeAt >= 0) {
        withdrawBye(at(S.forcedByeAt));
        S.sectionEnd = S.forcedByeAt;
        S.forcedByeAt = -1;
        pairingRun.byeLevel = byeNobodyEligible;
    }
    std::vector<int> entrants(S.list.begin() + start, S.list.begin() + S.sectionEnd + 1);
    LeastBrokenPairing least = leastBrokenPairing(entrants);
    position() = start;
    for (const LeastBrokenBoard& b : least.boards) {
        if (b.b >= 0)
            recordPairing(b.a, b.b, position() / 2, scoreOf(b.a) - scoreOf(b.b));
        else
            recordBye(b.a);
        if (b.broken) S.broken.push_back(b);
    }
}

// Whether the search can hand out the bye of an odd section at all. The last group is always
// the incoming floaters with the section's lowest score block, which no group above ever
// touches. Where the last entrants float (near pairing, upper half allowed) the one left over
// there is the section's last entrant, unless floaters stay floaters (fewer than the block) and
// one of them takes him as partner: then it is an entrant moved from the slots behind the
// floaters, which are the block's first entrants and floaters made residents. So with a block
// of one, or of two whose first cannot take the bye either, only the last entrant could get it.
bool searchMayGiveTheBye() {
    if (S.method < 2 || pairingRun.byeLevel < 0) return true;
    int last = at(S.sectionEnd);
    if (mayReceiveBye(last)) return true;
    int block = 0;
    while (S.sectionEnd - block >= S.sectionStart && scoreOf(at(S.sectionEnd - block)) == scoreOf(last))
        ++block;
    if (block == 1) return false;
    if (block == 2) return mayReceiveBye(at(S.sectionEnd - 1));
    return true;
}

void pairSection(int start, int end) {
    S.sectionStart = start;
    S.sectionEnd = end;
    ++S.sectionSerial;
    S.memory.nextGeneration();
    S.meetBuilt = false;
    S.minimumIncomingAt.clear();
    S.forcedByeAt = -1;
    S.sectionFirstStep = swissOutcome.steps;
    ++swissOutcome.sections;
    pairingRun.budget = pairingRun.stopRequested ? 0 : 1;

    int size = end - start + 1;
    if (size % 2 == 0) {
        pairingRun.byeLevel = -1;
    } else {
        int threshold = byeNobodyEligible, counted = 0, highest = -1;
        for (int p = end; p >= start; --p) {
            int e = at(p);
            if (scoreOf(e) > threshold) break;
            if (mayReceiveBye(e)) {
                threshold = scoreOf(e);
                ++counted;
                highest = p;
            }
        }
        if (counted == 1) {
            pairingRun.byeLevel = byeForcedBeforeSearch;
            recordBye(at(highest));
            std::swap(S.list[highest], S.list[end]);
            S.forcedByeAt = end;
            S.sectionEnd = --end;
        } else {
            pairingRun.byeLevel = threshold;
        }
    }
    if (S.sectionEnd < start) return;

    pairingRun.scoreLevel = scoreOf(at(start)) + 1;
    position() = start;
    S.incoming = 0;
    S.groupSize = 0;
    S.groupEnd = start - 1;
    S.lastGroup = false;
    S.fallbackPosition = -1;
    S.requestedFloaters = 0;
    S.completeReached = false;
    startTimer();

    if (searchMayGiveTheBye() && pairNextGroup(0, false)) {
        if (S.fallbackPosition >= 0) {
            ++swissOutcome.timedOut;
            swissOutcome.fallbackPosition = S.fallbackPosition;
            warn(224, S.fallbackPosition);
        }
        return;
    }
    S.requestedFloaters = 0;
    position() = start;
    pairingRun.budget = 1;
    startTimer();
    if (sequentialMayPair(start) && pairSequentially(S.sectionEnd - start + 1, true)) {
        ++swissOutcome.sequential;
        if (!isAmericanSystem()) warn(160);
        return;
    }
    ++swissOutcome.listOrder;
    S.leastBroken = true;
    pairLeastBroken(start);
}

} // namespace

void pairSwissRound() {
    beginPairingRun();
    swissOutcome = SwissOutcome{};
    S.leastBroken = false;
    S.broken.clear();
    bool held = inputHeldBack();
    setInputHeldBack(true);
    bool teams = pairingByTeams();
    int n = entrantCount();

    bool savedTeamView = teamView;
    teamView = teams;
    SortEntrants();
    teamView = savedTeamView;
    if (teams) prepareTeamPlayersForRound();

    S.list.assign(n, 0);
    for (int i = 0; i < n; ++i)
        S.list[i] = i < static_cast<int>(tournament.order.size()) ? tournament.order[i] : i;
    for (int e = 0; e < n; ++e) {
        if (teams)
            tournament.teams[e].pairedThisRound = 0;
        else
            tournament.players[e].pairedThisRound = 0;
    }
    int present = n;
    while (present > 0 && !mayBePairedThisRound(at(present - 1)))
        recordUnpaired(at(--present));
    pairingRun.presentCount = present;

    shiftFloatHistory();
    recomputeColourValues();

    S.score.assign(n, 0);
    S.pref.assign(n, 0);
    S.floater.assign(n, 0);
    S.partner.assign(n, -1);
    for (int e = 0; e < n; ++e) {
        S.score[e] = pairingScore(e);
        S.pref[e] = static_cast<int8_t>(colourPreferenceOf(e));
    }
    S.method = std::clamp<int>(tournament.swissMethod, 0, 3);
    S.lastRound = pairingRun.roundIndex == tournament.roundCount - 1;
    if (isAmericanSystem())
        S.lookAheadThreshold = 1000;
    else if (isMatchSystem() && tournament.event.rankByBoardPoints && !teams)
        S.lookAheadThreshold = pairingRun.roundIndex * std::max<int>(1, tournament.event.boardsPerTeam);
    else
        S.lookAheadThreshold = pairingRun.roundIndex;

    for (int start = 0; start < present;) {
        int end = present - 1;
        if (tournament.pairBySection) {
            int section = sectionOf(at(start));
            end = start;
            while (end + 1 < present && sectionOf(at(end + 1)) == section)
                ++end;
        }
        pairSection(start, end);
        start = end + 1;
    }

    // The memory is the round's: given back for the next round to start empty.
    S.memory.release();
    tournament.shownRound = static_cast<int16_t>(pairingRun.roundIndex + 1);
    setInputHeldBack(held);
    rebuildPairingList(pairingRun.roundIndex);
    // The last resort's warning names boards of the list just rebuilt.
    if (S.leastBroken) warn(27);
    // The timer keeps running: its next tick finds the budget spent and kills it.
    pairingRun.budget = 0;
}
