#include "results/tiebreak.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/clock.h"
#include "results/ratings.h"
#include "results/scoring.h"
#include "tournament/random.h"
#include "tournament/tournament.h"

namespace {

// What the rules read, fixed by PrepareTieBreaks so that every value of one recomputation sees
// the same scores (the ranking takes last-round byes out of scores while it compares).
struct TeamRound {
    int16_t opponent = -1;  // team met on the first board; -1 none
    uint8_t code = 0;       // rule-1 view of the round: 2 or 12 when every member has it, else
                            // the match result 11, 6 or 1
    bool hasResult = false; // some member has a result
    int16_t rawHalves = 0;  // members' raw half points
    int16_t points = 0;     // members' points
    int16_t adjusted = 0;   // match result points, forfeits and byes as a half point each
    int16_t adjustedGames = 0; // members' points, forfeits and byes as draws
};

struct Context {
    bool ready = false;
    bool teams = false;   // team standings of a team tournament
    int entrants = 0;
    int rounds = 0;       // R: rounds played
    int system = 0;
    bool matchSystem = false;
    bool playerTableTeams = false; // match systems whose player table holds teams
    std::vector<int16_t> adjustedScore;  // per player: score with forfeits and byes as draws
    std::vector<int16_t> teamOfPlayer;   // per round and player: team, -1 none
    std::vector<TeamRound> teamRounds;   // per team and round
    std::vector<int16_t> teamAdjusted;      // per team: sum of TeamRound::adjusted
    std::vector<int16_t> teamAdjustedGames; // per team: sum of TeamRound::adjustedGames
};

Context ctx;

bool countsAsDrawForOpponents(int code) {
    return code == codeForfeitWin || code == codeFullBye || code == codeForfeitLoss;
}

bool validPlayer(int p) { return p >= 0 && p < tournament.playerCount; }

int encounterGames(int player, int r) {
    const Tournament& t = tournament;
    size_t at = static_cast<size_t>(player) * t.roundCapacity + r;
    if (player < 0 || r < 0 || r >= t.roundCapacity || at >= t.encounterGames.size()) return -1;
    return t.encounterGames[at];
}

int matchCode(int halves, int members) { return halves > members ? int(codeWin) : halves < members ? int(codeLoss) : int(codeDraw); }

const TeamRound& teamRound(int team, int r) { return ctx.teamRounds[static_cast<size_t>(team) * ctx.rounds + r]; }

void buildTeamRounds() {
    const Tournament& t = tournament;
    int R = ctx.rounds, n = std::max<int>(t.playerCount, 0), teams = std::max<int>(t.teamCount, 0);
    ctx.teamOfPlayer.assign(static_cast<size_t>(R) * n, -1);
    for (int r = 0; r < R; ++r)
        for (int team = 0; team < t.teamCount; ++team)
            for (int b = 0; b < t.teams[team].memberCount; ++b) {
                int p = lineUpPlayer(team, b, r);
                if (validPlayer(p)) ctx.teamOfPlayer[static_cast<size_t>(r) * n + p] = static_cast<int16_t>(team);
            }
    ctx.teamRounds.assign(static_cast<size_t>(teams) * R, TeamRound{});
    ctx.teamAdjusted.assign(teams, 0);
    ctx.teamAdjustedGames.assign(teams, 0);
    for (int team = 0; team < t.teamCount; ++team) {
        int members = t.teams[team].memberCount;
        for (int r = 0; r < R; ++r) {
            TeamRound& tr = ctx.teamRounds[static_cast<size_t>(team) * R + r];
            bool allForfeited = members > 0, allForfeitWon = members > 0;
            int adjustedHalves = 0;
            for (int b = 0; b < members; ++b) {
                int p = lineUpPlayer(team, b, r);
                int code = validPlayer(p) ? cell(p, r).result : int(codeNone);
                allForfeited = allForfeited && code == codeForfeitLoss;
                allForfeitWon = allForfeitWon && code == codeForfeitWin;
                if (resultKind(code) != kindNone) tr.hasResult = true;
                tr.rawHalves += code / 5;
                tr.points += ResultPoints(code);
                adjustedHalves += countsAsDrawForOpponents(code) ? 1 : code / 5;
                tr.adjustedGames += ResultPoints(countsAsDrawForOpponents(code) ? codeDraw : code);
            }
            tr.code = static_cast<uint8_t>(allForfeited ? int(codeForfeitLoss) : allForfeitWon ? int(codeForfeitWin) : matchCode(tr.rawHalves, members));
            int first = lineUpPlayer(team, 0, r);
            int opponent = validPlayer(first) ? cell(first, r).opponent : -1;
            if (validPlayer(opponent)) tr.opponent = ctx.teamOfPlayer[static_cast<size_t>(r) * n + opponent];
            if (tr.hasResult) {
                tr.adjusted = ResultPoints(matchCode(adjustedHalves, members));
                ctx.teamAdjusted[team] += tr.adjusted;
                ctx.teamAdjustedGames[team] += tr.adjustedGames;
            }
        }
    }
}

void buildContext() {
    const Tournament& t = tournament;
    ctx.ready = true;
    ctx.teams = TieBreaksForTeams();
    ctx.entrants = std::max<int>(ctx.teams ? t.teamCount : t.playerCount, 0);
    ctx.rounds = std::max(0, std::min<int>(t.roundsPaired, t.roundCapacity));
    ctx.system = t.event.pairingSystem;
    ctx.matchSystem = ctx.system % 2 == 1;
    ctx.playerTableTeams = ctx.matchSystem && !t.event.teamTournament;
    ctx.adjustedScore.assign(std::max<int>(t.playerCount, 0), 0);
    for (int p = 0; p < t.playerCount; ++p) {
        int v = t.players[p].score;
        for (int r = 0; r < ctx.rounds; ++r) {
            int code = cell(p, r).result;
            if (countsAsDrawForOpponents(code)) v += ResultPoints(codeDraw) - ResultPoints(code);
        }
        ctx.adjustedScore[p] = static_cast<int16_t>(v);
    }
    if (t.event.teamTournament) buildTeamRounds();
}

int16_t& slotOf(int entrant, int slot) { return tournament.tieBreaks[static_cast<size_t>(entrant) * TieBreakSlots + slot]; }

uint8_t& countOf(int entrant) {
    return ctx.teams ? tournament.teams[entrant].tieBreakCount : tournament.players[entrant].tieBreakCount;
}

// ---- The Buchholz family -------------------------------------------------------------------

// One round of the Buchholz family: the value of the counted opponent and the factor of
// Sonneborn-Berger (quarter points when multiplied).
struct Term {
    int value;
    int factor;
};

enum class Counted { none, virtualOpponent, self, real };

// The counted opponent of a round from the own code and whether there is an opponent.
Counted countedOpponent(bool hasOpponent, int code) {
    const Tournament& t = tournament;
    int unplayedWith = t.buchholzOptions[0], forfeitWinOpponent = t.buchholzOptions[1],
        unplayedWithout = t.buchholzOptions[2];
    if (!hasOpponent) {
        if (code >= 5) return unplayedWith == 1 ? Counted::virtualOpponent : Counted::self;
        return unplayedWithout == 0 ? Counted::self : Counted::none;
    }
    if (code == codeForfeitLoss) return unplayedWithout == 0 ? Counted::self : unplayedWithout == 1 ? Counted::real : Counted::none;
    if (code == codeForfeitWin && forfeitWinOpponent == 0) return Counted::self;
    return Counted::real;
}

// A player's round (individual entrants, boards of a board round robin, and with `games` the
// match systems whose player table holds teams).
Term playerTerm(int a, int r, bool games) {
    const Tournament& t = tournament;
    const RoundCell& c = cell(a, r);
    bool hasOpponent = validPlayer(c.opponent);
    Counted q = countedOpponent(hasOpponent, c.result);
    int boards = t.event.boardsPerTeam;
    auto valueOf = [&](int x) { return games ? t.players[x].gamePoints : ctx.adjustedScore[x]; };
    int draw = games ? ResultPoints(codeDraw) * boards : ResultPoints(codeDraw);
    switch (q) {
    case Counted::none: return {0, draw};
    case Counted::virtualOpponent: return {draw * ctx.rounds, draw};
    case Counted::self: return {valueOf(a), draw};
    case Counted::real:
        if (games) return {valueOf(c.opponent), std::max(0, encounterGames(a, r))};
        return {valueOf(c.opponent), ResultPoints(c.result)};
    }
    return {0, 0};
}

// A team's round in the team standings of a team tournament.
Term teamTerm(int a, int r, bool games) {
    const TeamRound& tr = teamRound(a, r);
    int members = tournament.teams[a].memberCount;
    Counted q = countedOpponent(tr.opponent >= 0, tr.code);
    auto valueOf = [&](int x) { return games ? ctx.teamAdjustedGames[x] : ctx.teamAdjusted[x]; };
    int draw = games ? ResultPoints(codeDraw) * members : ResultPoints(codeDraw);
    switch (q) {
    case Counted::none: return {0, draw};
    case Counted::virtualOpponent: return {draw * ctx.rounds, draw};
    case Counted::self: return {valueOf(a), draw};
    case Counted::real: return {valueOf(tr.opponent), games ? tr.points : ResultPoints(matchCode(tr.rawHalves, members))};
    }
    return {0, 0};
}

// Rules 1-3 (games false) and 10-12 (games true): kind 0 Buchholz, 1 median, 2 Sonneborn-Berger.
int buchholzFamily(int a, int kind, bool games) {
    const Tournament& t = tournament;
    std::vector<Term> terms;
    terms.reserve(ctx.rounds * 2);
    bool perBoard = ctx.teams && ctx.system == 9;
    if (perBoard) {
        for (int r = 0; r < ctx.rounds; ++r)
            for (int b = 0; b < t.teams[a].memberCount; ++b) {
                int p = lineUpPlayer(a, b, r);
                if (validPlayer(p)) terms.push_back(playerTerm(p, r, false));
            }
    } else {
        for (int r = 0; r < ctx.rounds; ++r)
            terms.push_back(ctx.teams ? teamTerm(a, r, games) : playerTerm(a, r, games));
    }
    int sum = 0;
    if (kind == 2) {
        for (const Term& term : terms) sum += term.factor * term.value;
        return sum;
    }
    for (const Term& term : terms) sum += term.value;
    if (kind == 1) {
        int spread = perBoard ? ctx.rounds * t.teams[a].memberCount : ctx.rounds;
        int c = std::min(3, spread / 4);
        // The c highest and c lowest terms themselves. Starting the lists from 0 and from a full
        // score gives the same within those bounds, but initial points can lift an opponent
        // above a full score, and then the bound would be cut instead of his value.
        std::vector<int> values;
        values.reserve(terms.size());
        for (const Term& term : terms) values.push_back(term.value);
        std::sort(values.begin(), values.end());
        c = std::min<int>(c, static_cast<int>(values.size()) / 2);
        for (int i = 0; i < c; ++i) sum -= values[i] + values[values.size() - 1 - i];
    }
    return sum;
}

// ---- Comparisons among the tied -------------------------------------------------------------

// The entrants already computed for this slot that are level with a on points and in every
// earlier slot, in index order.
std::vector<int> tiedBefore(int a, int slot) {
    const Tournament& t = tournament;
    std::vector<int> tied;
    for (int p = 0; p < ctx.entrants; ++p) {
        if (p == a || countOf(p) <= slot) continue;
        if (ctx.teams) {
            if (t.teams[p].matchPoints != t.teams[a].matchPoints || t.teams[p].boardPoints != t.teams[a].boardPoints)
                continue;
        } else if (t.players[p].score != t.players[a].score) {
            continue;
        }
        bool level = true;
        for (int s = 0; s < slot && level; ++s) level = slotOf(p, s) == slotOf(a, s);
        if (level) tied.push_back(p);
    }
    return tied;
}

// Points of entrant x in round r: its own points, or a team's members' points.
int roundPoints(int x, int r) { return ctx.teams ? teamRound(x, r).points : ResultPoints(cell(x, r).result); }

// Points x took from its opponent in round r (a team: its match result), and who that was.
int opponentIn(int x, int r) {
    if (ctx.teams) return teamRound(x, r).opponent;
    int o = cell(x, r).opponent;
    return validPlayer(o) ? o : -1;
}
int pointsTaken(int x, int r) {
    if (ctx.teams) {
        const TeamRound& tr = teamRound(x, r);
        return ResultPoints(matchCode(tr.rawHalves, tournament.teams[x].memberCount));
    }
    return ResultPoints(cell(x, r).result);
}

int entrantScore(int x) { return ctx.teams ? tournament.teams[x].matchPoints : tournament.players[x].score; }

void directEncounter(int a, int slot) {
    std::vector<int> tied = tiedBefore(a, slot);
    bool unmet = false;
    for (int p : tied) {
        if (slotOf(p, slot) == -1) {
            slotOf(a, slot) = -1;
            return;
        }
        int r = 0;
        while (r < ctx.rounds && opponentIn(a, r) != p) ++r;
        if (r == ctx.rounds) {
            unmet = true;
            break;
        }
        slotOf(a, slot) = static_cast<int16_t>(slotOf(a, slot) + pointsTaken(a, r));
        slotOf(p, slot) = static_cast<int16_t>(slotOf(p, slot) + pointsTaken(p, r));
    }
    if (unmet) {
        slotOf(a, slot) = -1;
        for (int p : tied) slotOf(p, slot) = -1;
    }
}

void earliestDifference(int a, int slot) {
    slotOf(a, slot) = 1;
    for (int p : tiedBefore(a, slot)) {
        if (slotOf(p, slot) < slotOf(a, slot)) continue;
        for (int r = 0; r < ctx.rounds; ++r) {
            int own = roundPoints(a, r), other = roundPoints(p, r);
            if (own == other) continue;
            if (own > other) slotOf(p, slot) = static_cast<int16_t>(slotOf(p, slot) + 1);
            else slotOf(a, slot) = static_cast<int16_t>(slotOf(p, slot) + 1);
            break;
        }
    }
}

// Points taken from each opponent over all rounds, by opponent index.
std::vector<std::pair<int, int>> pointsByOpponent(int x) {
    std::vector<std::pair<int, int>> taken;
    for (int r = 0; r < ctx.rounds; ++r) {
        int o = opponentIn(x, r);
        if (o >= 0) taken.emplace_back(o, pointsTaken(x, r));
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}

void lowestOpponents(int a, int slot) {
    slotOf(a, slot) = 0;
    std::vector<std::pair<int, int>> own = pointsByOpponent(a);
    for (int p : tiedBefore(a, slot)) {
        if (slotOf(p, slot) < slotOf(a, slot)) continue;
        std::vector<std::pair<int, int>> other = pointsByOpponent(p);
        // Only opponents with a nonzero difference move the level, so walking the opponents of
        // the two in index order is the same as walking the whole field.
        int level = 999, d = 0;
        size_t i = 0, j = 0;
        while (i < own.size() || j < other.size()) {
            int o = std::min(i < own.size() ? own[i].first : 1 << 30, j < other.size() ? other[j].first : 1 << 30);
            int q = 0;
            for (; i < own.size() && own[i].first == o; ++i) q += own[i].second;
            for (; j < other.size() && other[j].first == o; ++j) q -= other[j].second;
            int score = entrantScore(o);
            if (q == 0 || score > level) continue;
            if (score < level) {
                level = score;
                d = 0;
            }
            d += q;
        }
        if (d > 0) slotOf(p, slot) = static_cast<int16_t>(slotOf(p, slot) + 1);
        else if (d < 0) slotOf(a, slot) = static_cast<int16_t>(slotOf(p, slot) + 1);
    }
}

// ---- The other rules ------------------------------------------------------------------------

int winsAndDraws(int a) {
    int sum = 0;
    for (int r = 0; r < ctx.rounds; ++r) {
        if (ctx.teams) {
            const TeamRound& tr = teamRound(a, r);
            int m = tournament.teams[a].memberCount;
            sum += tr.rawHalves > m ? 3 : tr.rawHalves == m ? 1 : 0;
        } else {
            int code = cell(a, r).result;
            sum += code / 10 + code / 5;
        }
    }
    return sum;
}

int progressive(int a) {
    int sum = 0;
    for (int r = 0; r < ctx.rounds; ++r) {
        int weight = ctx.rounds - r;
        if (ctx.teams) {
            const TeamRound& tr = teamRound(a, r);
            if (tr.hasResult) sum += ResultPoints(matchCode(tr.rawHalves, tournament.teams[a].memberCount)) * weight;
        } else {
            sum += ResultPoints(cell(a, r).result) * weight;
        }
    }
    return sum;
}

int gameProgressive(int a) {
    int sum = 0;
    for (int r = 0; r < ctx.rounds; ++r) {
        int weight = ctx.rounds - r;
        if (ctx.teams) sum += teamRound(a, r).points * weight;
        else sum += std::max(0, encounterGames(a, r)) * weight;
    }
    return sum;
}

int opponentRating(int a) {
    const Tournament& t = tournament;
    int32_t sum = 0;
    int count = 0;
    for (int r = 0; r < ctx.rounds; ++r) {
        int rating = 0;
        if (ctx.teams) {
            const TeamRound& tr = teamRound(a, r);
            if (resultKind(tr.code) == kindNotPlayed || tr.opponent < 0) continue;
            rating = TeamAverageRating(tr.opponent);
        } else {
            const RoundCell& c = cell(a, r);
            if (resultKind(c.result) == kindNotPlayed || !validPlayer(c.opponent)) continue;
            rating = PlayerRating(t.players[c.opponent], t.ratingChoice);
        }
        if (rating == 0) continue;
        sum += rating;
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

void computeSlot(int entrant, int slot) {
    const Tournament& t = tournament;
    int16_t& value = slotOf(entrant, slot);
    value = 0;
    int rule = t.tieBreakOrder[slot];
    bool boardRoundRobinTeams = ctx.teams && ctx.system == 9;
    bool gameRules = ctx.matchSystem && (ctx.teams || ctx.playerTableTeams);
    int v = 0;
    switch (rule) {
    case TieBreakBuchholz:
    case TieBreakMedianBuchholz:
    case TieBreakSonnebornBerger:
        if (!boardRoundRobinTeams) v = buchholzFamily(entrant, rule - TieBreakBuchholz, false);
        break;
    case TieBreakGameBuchholz:
    case TieBreakGameMedianBuchholz:
    case TieBreakGameSonnebornBerger:
        if (gameRules) v = buchholzFamily(entrant, rule - TieBreakGameBuchholz, true);
        break;
    case TieBreakWinsAndDraws: v = winsAndDraws(entrant); break;
    case TieBreakProgressive: v = progressive(entrant); break;
    case TieBreakGameProgressive:
        if (gameRules) v = gameProgressive(entrant);
        break;
    case TieBreakDirectEncounter:
        if (!boardRoundRobinTeams) directEncounter(entrant, slot);
        return;
    case TieBreakOpponentRating: v = opponentRating(entrant); break;
    case TieBreakManual: v = ctx.teams ? t.teams[entrant].manualTieBreak : t.players[entrant].manualTieBreak; break;
    case TieBreakRandom: v = nextRandom() / 33 + 1; break;
    case TieBreakEarliestDifference: earliestDifference(entrant, slot); return;
    case TieBreakLowestOpponents:
        if (ctx.system == 2 || ctx.system == 3) lowestOpponents(entrant, slot);
        return;
    default: break;
    }
    value = static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

} // namespace

// ---- Public ---------------------------------------------------------------------------------

TieBreakDisplay TieBreakDisplayOf(int rule) {
    switch (rule) {
    case TieBreakBuchholz:
    case TieBreakMedianBuchholz:
    case TieBreakProgressive:
    case TieBreakDirectEncounter:
    case TieBreakManual:
    case TieBreakGameBuchholz:
    case TieBreakGameMedianBuchholz:
    case TieBreakGameProgressive: return TieBreakShownHalfPoints;
    case TieBreakSonnebornBerger:
    case TieBreakGameSonnebornBerger: return TieBreakShownQuarterPoints;
    default: return TieBreakShownInteger;
    }
}

std::string FormatTieBreak(int rule, int value) {
    char text[32];
    switch (TieBreakDisplayOf(rule)) {
    case TieBreakShownHalfPoints:
        if (value < 0) return "  ---";
        std::snprintf(text, sizeof text, "%5.1f", value / 2.0);
        break;
    case TieBreakShownQuarterPoints: std::snprintf(text, sizeof text, "%5.2f", value / 4.0); break;
    default: std::snprintf(text, sizeof text, "%4d", value); break;
    }
    return text;
}

int ActiveTieBreakSlots() {
    for (int s = 0; s < TieBreakSlots; ++s)
        if (tournament.tieBreakOrder[s] == 0) return s;
    return TieBreakSlots;
}

bool TieBreaksForTeams() { return teamView && tournament.event.teamTournament; }

void fixRandomSeed() {
    Tournament& t = tournament;
    // Taken unsigned and halved, the clock can never give a negative seed.
    if (t.randomSeed < 0) t.randomSeed = static_cast<int16_t>(static_cast<uint16_t>(secondsOfDay()) / 2);
}

bool PrepareTieBreaks() {
    Tournament& t = tournament;
    // Team standings index the table by team: room for whichever table is larger.
    size_t entrants = std::max<int>({static_cast<int>(t.playerCount), static_cast<int>(t.teamCount), 0});
    t.tieBreaks.assign(entrants * TieBreakSlots, 0);
    for (int p = 0; p < t.playerCount; ++p) t.players[p].tieBreakCount = 0;
    for (int team = 0; team < t.teamCount; ++team) t.teams[team].tieBreakCount = 0;
    fixRandomSeed();
    seedRandom(static_cast<uint16_t>(t.randomSeed));
    buildContext();
    return true;
}

void ComputeTieBreak(int entrant, int slot) {
    const Tournament& t = tournament;
    if (!ctx.ready) return;
    // Entrants registered since the table was prepared must not read past what was fixed then.
    if (ctx.adjustedScore.size() != static_cast<size_t>(std::max<int>(t.playerCount, 0)) ||
        (t.event.teamTournament && ctx.teamAdjusted.size() != static_cast<size_t>(std::max<int>(t.teamCount, 0))))
        buildContext();
    if (entrant < 0 || entrant >= ctx.entrants || slot < 0 || slot >= TieBreakSlots) return;
    if (t.tieBreaks.size() < static_cast<size_t>(ctx.entrants) * TieBreakSlots) return;
    computeSlot(entrant, slot);
    // The entrant now counts as computed for this slot, so that the tied entrants after it
    // compare with it whoever calls (the sort, the comparator, or a caller going slot by slot).
    uint8_t& count = countOf(entrant);
    if (count <= slot) count = static_cast<uint8_t>(slot + 1);
}

void ComputeAllTieBreaks() {
    if (!ctx.ready) return;
    int slots = ActiveTieBreakSlots();
    for (int s = 0; s < slots; ++s)
        for (int e = 0; e < ctx.entrants; ++e) {
            ComputeTieBreak(e, s);
            countOf(e) = static_cast<uint8_t>(s + 1);
        }
}

int16_t TieBreakValue(int entrant, int slot) {
    const Tournament& t = tournament;
    size_t at = static_cast<size_t>(entrant) * TieBreakSlots + slot;
    if (entrant < 0 || slot < 0 || slot >= TieBreakSlots || at >= t.tieBreaks.size()) return 0;
    return t.tieBreaks[at];
}
