#include "results/norms.h"

#include "tournament/tournament.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

OpenNorm OpenNormTable[openNormEntries];

int ratingFloor() {
    const Tournament& t = tournament;
    // The start year is the start date's; `startYear` is the copy the file keeps of it.
    const int year = t.event.startDate != 0 ? t.dateBaseYear + dateYears(t.event.startDate) : t.startYear;
    return 2200 - 100 * std::min(2, std::max(0, year - 1992));
}

namespace {

bool isPlayer(int p) { return p >= 0 && p < tournament.playerCount; }

std::string federationOf(const PlayerRecord& p) { return std::string(p.federation, 3); }

// The host federation as the players' codes are written: upper case, three characters, padded
// with NULs as a player's field is.
std::string hostFederation() {
    std::string host(3, '\0');
    const char* field = tournament.event.hostFederation;
    for (int i = 0; i < 3 && field[i]; ++i)
        host[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(field[i])));
    return host;
}

int countPlayers(const std::function<bool(const PlayerRecord&)>& test) {
    int n = 0;
    for (int p = 0; p < tournament.playerCount; ++p)
        if (test(tournament.players[p])) ++n;
    return n;
}

// How strong a player is for the opposition counts: M (strong enough for IGM and IM) and N
// (for WGM and WIM). A titled player counts in both; a rated one by his rating.
void countStrength(const PlayerRecord& p, int& m, int& n) {
    if (p.title > 2) {
        ++m;
        ++n;
    } else if (p.title > 0) {
        if (p.fideRating > 2300) ++m;
        if (p.fideRating > 2100) ++n;
    }
}

// What NormScore needs besides its own arguments.
struct NormContext {
    bool project = false;
    int rem = 0;           // rounds still to be paired
    int remHalf = 0;       // rem, plus one while the current round's game has no result
    int projectedSum = 0;  // the ratings the projection added to every sum
    int entries = 0;       // entries of OpenNormTable in use
    bool tableClosed = false;
};

// A candidate norm: n games, p half points, level L, rating sum S (the player's own rating
// included), k titled opponents of the kind the title asks for. Answers whether the score
// reaches the norm; in projection mode records what is still open.
bool NormScore(NormContext& c, bool record, int n, int p, int level, int sum, int titled, int code,
               int floor) {
    const int average = (sum + (n + 2) / 2) / (n + 1);
    const int need = normPointsNeeded(n, average, level);
    if (average <= level - 200 || p < need) return false;
    if (!c.project || !record || c.tableClosed || c.entries >= openNormEntries) return true;

    const int pointsSoFar = p - 2 * c.remHalf;
    auto requiredAverage = [&](int needed) {
        if (n <= 0) return floor;
        const int q = ((3 * n - needed) * 15 + n - 1) / n;
        const int value = ((n + 1) * (25 * q + level - 749) - (sum - c.projectedSum)) / c.rem;
        return std::max(value, floor);
    };
    OpenNorm& e = OpenNormTable[c.entries++];
    e.title = static_cast<int16_t>(code);
    if (c.rem <= 0) {
        // The event is over: nothing is open any more, and nothing after this entry either.
        c.tableClosed = true;
        return true;
    }
    e.titledNeeded = static_cast<int16_t>(std::max(0, 3 - titled));
    e.averageNeeded = static_cast<int16_t>(requiredAverage(need));
    e.pointsNeeded = static_cast<int16_t>(need - pointsSoFar);
    if (e.pointsNeeded < 2 * c.remHalf && c.entries < openNormEntries) {
        // With one half point more the remaining opponents may be weaker.
        OpenNorm& more = OpenNormTable[c.entries++];
        more.title = e.title;
        more.titledNeeded = e.titledNeeded;
        more.averageNeeded = static_cast<int16_t>(requiredAverage(need + 1));
        more.pointsNeeded = static_cast<int16_t>(e.pointsNeeded + 1);
    }
    return true;
}

} // namespace

int normPointsNeeded(int games, int average, int level) {
    const int need = 3 * games - (games * ((average - level + 749) / 25)) / 15;
    return std::max(need, (3 * games + 4) / 5);
}

bool ForeignRuleApplies() {
    const int rated = countPlayers([](const PlayerRecord& p) { return p.title > 0; });
    const int masters = countPlayers([](const PlayerRecord& p) { return p.title == titleIm || p.title == titleIgm; });
    const std::string host = hostFederation();
    std::set<std::string> federations;
    for (int p = 0; p < tournament.playerCount; ++p) {
        const PlayerRecord& r = tournament.players[p];
        if (r.title > 0 && federationOf(r) != host) federations.insert(federationOf(r));
    }
    return !(rated >= 20 && masters >= 10 && federations.size() >= 3);
}

NormResult CheckTitleNorms(int player, bool foreignRule, bool project) {
    for (OpenNorm& e : OpenNormTable) e = OpenNorm{};
    if (!isPlayer(player)) return normNone;
    const Tournament& t = tournament;
    const PlayerRecord& a = t.players[player];
    const int floor = ratingFloor();

    // An event whose rounds were lowered below those paired has nothing left to play.
    const int rem = std::max(0, t.roundCount - t.roundsPaired);
    int remHalf = rem;
    if (t.roundsPaired > 0 && resultKind(cell(player, t.roundsPaired - 1).result) == kindNone) ++remHalf;

    int sumA = std::max<int>(a.fideRating, floor), sumB = sumA;
    int sumC = std::max<int>(a.fideRating, 2000), sumD = sumC;
    int games = 0, gB = 0, gD = 0, rated = 0, foreign = 0;
    int igm = 0, igmOrIm = 0, strongWomen = 0, titledWomen = 0, m = 0, n = 0;
    int pA = 0, pB = 0, pC = 0, pD = 0;
    countStrength(a, m, n);

    std::vector<bool> met(t.playerCount, false);
    const int rounds = std::min<int>(t.roundCount, t.roundsPaired);
    for (int r = 0; r < t.roundsPaired; ++r) {
        const int o = cell(player, r).opponent;
        if (isPlayer(o)) met[o] = true;
    }
    for (int r = 0; r < rounds; ++r) {
        const RoundCell& c = cell(player, r);
        const int kind = resultKind(c.result);
        if (!isPlayer(c.opponent) || (kind != kindNone && kind != kindPlayed)) continue;
        const PlayerRecord& o = t.players[c.opponent];
        const int w = c.result / 5;
        ++games;
        if (federationOf(o) != federationOf(a)) ++foreign;
        if (o.title == titleIgm) {
            ++igm;
            ++igmOrIm;
        } else if (o.title == titleIm) {
            ++igmOrIm;
        }
        if (o.title > titleWim) {
            ++strongWomen;
            ++titledWomen;
        } else {
            if (o.sex == 2 && o.title > 0 && o.fideRating >= 2300) {
                ++strongWomen;
                if (o.title != titleWim) ++titledWomen;
            }
            if (o.title == titleWim) ++titledWomen;
        }
        if (o.title < 1) {
            sumC += 2000;
            sumA += floor;
            pA += w;
            pC += w;
            if (w < 2) {
                ++gB;
                ++gD;
                sumB += o.fideRating;
                sumD += o.fideRating;
                pB += w;
                pD += w;
            }
        } else {
            sumC += o.fideRating;
            sumA += std::max<int>(o.fideRating, floor);
            pA += w;
            pC += w;
            ++rated;
            ++gD;
            sumD += o.fideRating;
            pD += w;
            // A win against an opponent at or below the floor may be left out of the
            // selected games; a loss or draw against him stays in.
            if (o.fideRating > floor || w <= 1) {
                ++gB;
                sumB += o.fideRating;
                pB += w;
            }
            countStrength(o, m, n);
        }
    }

    NormContext ctx;
    ctx.project = project;
    ctx.rem = rem;
    ctx.remHalf = remHalf;
    if (project) {
        games += rem;
        rated += rem;
        foreign += rem;
        m += rem;
        n += rem;
        gB += rem;
        // The projected games go into every sum, the selected WGM/WIM games included.
        gD += rem;
        pA += 2 * remHalf;
        pB += 2 * remHalf;
        pC += 2 * remHalf;
        pD += 2 * remHalf;
        std::vector<int> strongest;
        for (int p = 0; p < t.playerCount; ++p)
            if (p != player && !met[p]) strongest.push_back(std::max<int>(t.players[p].fideRating, 2000));
        std::sort(strongest.begin(), strongest.end(), std::greater<int>());
        // An event with fewer players left than rounds: the missing opponents count at the
        // minimum the projection gives anyone.
        for (int i = 0; i < std::min(rem, openNormEntries); ++i)
            ctx.projectedSum += i < static_cast<int>(strongest.size()) ? strongest[i] : 2000;
        sumA += ctx.projectedSum;
        sumB += ctx.projectedSum;
        sumC += ctx.projectedSum;
        sumD += ctx.projectedSum;
    }

    bool candidate[11] = {};
    auto clear = [&](int from, int to) {
        for (int v = from; v <= to; ++v) candidate[v] = false;
    };
    for (int v = normWimAll; v <= normIgmSelected; ++v) candidate[v] = true;
    if (games < 9) {
        clear(3, 10);
    } else {
        if ((rated + 1) * 5 / 4 < games + 1) clear(3, 10);
        if (2 * m < games + 1) clear(7, 10);
        if (2 * n < games + 1) clear(3, 6);
        if (gB < 9) candidate[10] = candidate[8] = false;
        if (gD < 9) candidate[6] = candidate[4] = false;
        if (foreignRule && 3 * foreign + 3 < games + 1) clear(3, 10);
    }
    switch (a.title) {
    case titleWim: clear(3, 4); break;
    case titleIm:
        clear(3, 4);
        clear(7, 8);
        break;
    case titleWgm: clear(3, 6); break;
    case titleIgm: clear(3, 10); break;
    default: break;
    }
    if (a.sex == 1) clear(3, 6);

    // The opposition the titles ask for; the remaining rounds may still bring it.
    const int extra = project ? rem : 0;
    const int igmsInEvent = countPlayers([](const PlayerRecord& p) { return p.title == titleIgm; });
    const int strongInEvent = countPlayers([](const PlayerRecord& p) { return p.title > titleWim; });
    if (igm + extra < 3 || igmsInEvent < 3) clear(9, 10);
    if (strongWomen + extra < 3 || strongInEvent < 3) clear(5, 6);
    if (igmOrIm + extra < 3 && (igm + extra < 2 || igmsInEvent < 2)) clear(7, 8);
    if (titledWomen + extra < 3 && (strongWomen + extra < 2 || strongInEvent < 2)) clear(3, 4);

    struct Candidate {
        int value, games, points, level, sum, titled, code, floor, recordUnless;
    };
    const Candidate order[] = {
        {10, gB, pB, 2600, sumB, igm, titleIgm, floor, 0},
        {9, games, pA, 2600, sumA, igm, titleIgm, floor, 10},
        {8, gB, pB, 2450, sumB, igmOrIm, titleIm, floor, 0},
        {7, games, pA, 2450, sumA, igmOrIm, titleIm, floor, 8},
        {6, gD, pD, 2400, sumD, strongWomen, titleWgm, 2000, 0},
        {5, games, pC, 2400, sumC, strongWomen, titleWgm, 2000, 6},
        {4, gD, pD, 2250, sumD, titledWomen, titleWim, 2000, 0},
        {3, games, pC, 2250, sumC, titledWomen, titleWim, 2000, 4},
    };
    for (const Candidate& k : order) {
        if (!candidate[k.value]) continue;
        // The variant over all games is listed only when the selected one is not reached.
        const bool record = k.recordUnless == 0 || !candidate[k.recordUnless];
        candidate[k.value] =
            NormScore(ctx, record, k.games, k.points, k.level, k.sum, k.titled, k.code, k.floor);
    }

    if (a.title > 0 ? rated >= 1 : rated >= 4) candidate[a.title > 0 ? 1 : 2] = true;
    for (int v = normIgmSelected; v >= normRatedGames; --v)
        if (candidate[v]) return v;
    return normNone;
}

const char* normTitleName(NormResult result) {
    switch (result) {
    case 3:
    case 4: return "WIM";
    case 5:
    case 6: return "WGM";
    case 7:
    case 8: return "IM";
    case 9:
    case 10: return "IGM";
    default: return "";
    }
}

int normLevel(NormResult result) {
    switch (result) {
    case 3:
    case 4: return 2250;
    case 5:
    case 6: return 2400;
    case 7:
    case 8: return 2450;
    case 9:
    case 10: return 2600;
    default: return 0;
    }
}
