/*
 * Puts players or teams into the order the current list view asks for, and lists the boards of a
 * round from such an order. SortEntrants and CompareEntrants first load the view and the event
 * settings into the shared `keys`; compareInView then picks the comparison by view number. The
 * result is an index list in tournament.order, which the row lookups at the end read.
 * rebuildPairingListInBoardOrder borrows the same machinery: it switches the global view to board
 * order, sorts, walks that order through the round matrix, then restores the view and sorts again.
 * Because the state is global, two sorts must not overlap.
 */
#include "results/ranking.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>
#include <vector>

#include "results/ratings.h"
#include "results/scoring.h"
#include "results/selection.h"
#include "results/tiebreak.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

// Keys that do not depend on the pair compared, computed once per sort.
struct SortKeys {
    int view = 0;
    bool teams = false; // the entrants are teams (team view)
    bool teamTournament = false;
    int system = 0;
    bool roundRobin = false; // systems 2 and 3
    bool matchSystem = false;
    bool byGamePoints = false;  // match systems without team tournament ranked by game points
    bool withTieBreaks = false; // the standings go on to the tie-break slots
    int slots = 0;
    int boardRound = 0;                // board order: the displayed round, 1-based
    std::vector<int32_t> teamRating;   // average rating per team
    std::vector<int16_t> byeOut;       // per entrant: last-round bye points taken out of the score
    std::vector<int16_t> byeOutSecond; // ... of the secondary points (game or board points)
    std::vector<std::string> names;    // alphabetical keys
    std::vector<int32_t> boardPrimary, boardSecondary; // board order: measures before the round
    std::vector<int16_t> boardPosition;                // board round robin: board of the player in his team
};

// Shared by all the comparisons below and refilled by prepareView. A comparison made before
// prepareView has run for the current view would read the settings of the previous one.
SortKeys keys;
// 1-based round that view 91 sorts by in place of the shown round; 0 means no override. Set only
// while rebuildPairingListInBoardOrder sorts.
int boardOrderRoundOverride = 0;

// Opponents and line-up places hold a negative index when nobody is there, so this test comes
// before an index is used on the player array.
bool validPlayer(int p) {
    return p >= 0 && p < tournament.playerCount;
}

// Negative means a goes first, as std::sort's comparator below expects; this one puts the larger
// value first, cmpAsc the smaller.
int cmpDesc(int a, int b) {
    return a > b ? -1 : a < b ? 1 : 0;
}
int cmpAsc(int a, int b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Spaces are dropped and letters raised to upper case, so "de Boer" and "Deboer" both give
// "DEBOER" and count as equal names.
std::string nameKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ') continue;
        // Code page 1252 upper case: ASCII, and the accented letters 0xE0-0xFE (not 0xF7) map
        // 32 down, 0x9A/0x9C/0x9E map 16 down, 0xFF to 0x9F.
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c = static_cast<unsigned char>(c - 32);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            c = static_cast<unsigned char>(c - 16);
        else if (c == 0xFF)
            c = 0x9F;
        key.push_back(static_cast<char>(c));
    }
    return key;
}

// std::string compares its characters as unsigned bytes, so accented capitals (0xC0 and up) sort
// after Z rather than before A.
int compareKeys(const std::string& a, const std::string& b) {
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The pre-round measures of the board order: points (or game points) before round s.
int32_t preRoundPoints(int player, int s, bool games) {
    const Tournament& t = tournament;
    int32_t sum = t.players[player].initialPoints;
    // s is 1-based and r 0-based: for s = 4 the rounds 0, 1 and 2 are summed. Initial points are
    // included in both modes, game points too.
    int rounds = std::min<int>(s - 1, t.roundCapacity);
    for (int r = 0; r < rounds; ++r) {
        if (games) {
            // The game counts are one flat array, a row of roundCapacity entries per player. It
            // may be shorter than the matrix; an absent or negative entry adds nothing.
            size_t at = static_cast<size_t>(player) * t.roundCapacity + r;
            int g = at < t.encounterGames.size() ? t.encounterGames[at] : -1;
            if (g > 0) sum += g;
        } else {
            sum += ResultPoints(cell(player, r).result);
        }
    }
    return sum;
}

// Result code of a team's match in 0-based round r, built from its boards, or -1 when no board has
// a result yet. `points` may be null; otherwise it gets the sum of the board points, even when the
// answer is -1.
int teamMatchCode(int team, int r, int* points) {
    const Tournament& t = tournament;
    int halves = 0, sum = 0;
    bool any = false;
    for (int b = 0; b < t.teams[team].memberCount; ++b) {
        int p = lineUpPlayer(team, b, r);
        if (!validPlayer(p)) continue;
        int code = cell(p, r).result;
        if (resultKind(code) != kindNone) any = true;
        // Dividing by 5 turns a result code into half points, so code 5 adds 1 and code 10 adds 2.
        halves += code / 5;
        sum += ResultPoints(code);
    }
    if (points) *points = sum;
    if (!any) return -1;
    int m = t.teams[team].memberCount;
    // A match over m boards holds 2m half points, so more than m is a win: with four boards, 5
    // wins, 4 draws and 3 loses. Places without a player add nothing but still count in m.
    return halves > m ? int(codeWin) : halves < m ? int(codeLoss) : int(codeDraw);
}

// Counterpart of preRoundPoints for teams: initial points plus rounds 1 to s-1, in board points or
// match points, whichever ranks the event. A match without a result (-1) adds no match points.
int32_t teamPreRound(int team, int s) {
    const Tournament& t = tournament;
    int32_t sum = t.teams[team].initialPoints;
    int rounds = std::min<int>(s - 1, t.roundCapacity);
    for (int r = 0; r < rounds; ++r) {
        int points = 0;
        int code = teamMatchCode(team, r, &points);
        if (t.event.rankByBoardPoints)
            sum += points;
        else if (code >= 0)
            sum += ResultPoints(code);
    }
    return sum;
}

// Last-round byes while no game of that round has a result: their points are taken out.
void prepareByes(int count) {
    const Tournament& t = tournament;
    // Zeroed before any early return, because primaryKey and secondaryKey subtract these entries
    // without asking whether byes were found.
    keys.byeOut.assign(count, 0);
    keys.byeOutSecond.assign(count, 0);
    if (settings.listOptions.showGamesPlayed || t.roundsPaired <= 0 || t.roundsPaired > t.roundCapacity)
        return;
    int r = t.roundsPaired - 1;
    bool anyBye = false;
    for (int p = 0; p < t.playerCount; ++p) {
        int code = cell(p, r).result;
        int kind = resultKind(code);
        // A bye, an empty result or a forfeit loss can stand before the round is played. Any other
        // result means the round has begun, so the byes count as usual and nothing is taken out.
        if (kind == kindBye)
            anyBye = true;
        else if (kind != kindNone && code != codeForfeitLoss)
            return;
    }
    if (!anyBye) return;
    if (keys.teams) {
        // Club and federation groups are not ranked by match points, so no bye is taken out of
        // them.
        if (!keys.teamTournament) return;
        for (int team = 0; team < count; ++team) {
            int boardBye = 0, match = 0;
            bool bye = false;
            for (int b = 0; b < t.teams[team].memberCount; ++b) {
                int p = lineUpPlayer(team, b, r);
                if (!validPlayer(p) || resultKind(cell(p, r).result) != kindBye) continue;
                // A team's bye is worth the points of its members' bye code as match points,
                // not those of a drawn match (they differ under special points).
                if (!bye) match = ResultPoints(cell(p, r).result);
                bye = true;
                boardBye += ResultPoints(cell(p, r).result);
            }
            if (!bye) continue;
            // With four boards on a bye worth 2 points each, 8 board points and 2 match points
            // come out. Which one goes into the primary array follows the ranking, so that each is
            // subtracted from its own kind of score.
            keys.byeOut[team] = static_cast<int16_t>(t.event.rankByBoardPoints ? boardBye : match);
            keys.byeOutSecond[team] = static_cast<int16_t>(t.event.rankByBoardPoints ? match : boardBye);
        }
        return;
    }
    for (int p = 0; p < count; ++p) {
        int code = cell(p, r).result;
        if (resultKind(code) != kindBye) continue;
        int points = ResultPoints(code);
        // A bye in a match system is credited as if every board of the match had scored it: 2
        // points with four boards per match are 8 game points.
        int games = keys.matchSystem ? t.event.boardsPerTeam * points : 0;
        // The primary key of a match system ranked by game points is the game points.
        keys.byeOut[p] = static_cast<int16_t>(keys.byGamePoints ? games : points);
        keys.byeOutSecond[p] = static_cast<int16_t>(keys.byGamePoints ? points : games);
    }
}

// keys.teams must be set before this call, and prepareByes must come last here, since it reads the
// system flags set above it.
void prepareKeys(int count) {
    const Tournament& t = tournament;
    keys.view = ViewMode;
    keys.teamTournament = t.event.teamTournament != 0;
    keys.system = t.event.pairingSystem;
    keys.roundRobin = keys.system == 2 || keys.system == 3;
    // The odd system numbers are the match systems, the even ones single-game systems.
    keys.matchSystem = keys.system % 2 == 1;
    keys.byGamePoints = keys.matchSystem && !keys.teamTournament && t.event.rankByBoardPoints == 1;
    keys.slots = ActiveTieBreakSlots();
    // Emptied so that a lone comparison does not read the tables of an earlier sort; teamRatingOf
    // and compareNames compute the value themselves when the table is too short.
    keys.teamRating.clear();
    keys.names.clear();
    prepareByes(count);
}

// Per-entrant keys that a whole sort needs, computed once; a single comparison computes the
// two it needs instead.
void prepareSortTables(int count) {
    const Tournament& t = tournament;
    if (keys.teams) {
        keys.teamRating.resize(count);
        for (int team = 0; team < count; ++team)
            keys.teamRating[team] = keys.teamTournament ? TeamAverageRating(team) : 0;
    }
    // Names are needed by the alphabetical views, by the team lists of views 112 and 122 as the
    // last key, and by club or federation groups, whose standings end in the name.
    int view = keys.view;
    bool names = view == 86 || view == 111 || ((view == 112 || view == 122) && keys.teams) ||
                 (keys.teams && !t.event.teamTournament);
    if (!names) return;
    keys.names.resize(count);
    for (int e = 0; e < count; ++e)
        keys.names[e] = nameKey(keys.teams ? teamName(e) : playerName(e));
}

int32_t teamRatingOf(int team) {
    if (team < static_cast<int>(keys.teamRating.size())) return keys.teamRating[team];
    return keys.teamTournament ? TeamAverageRating(team) : 0;
}

int compareNames(int a, int b) {
    if (std::max(a, b) < static_cast<int>(keys.names.size()))
        return compareKeys(keys.names[a], keys.names[b]);
    auto name = [](int e) { return nameKey(keys.teams ? teamName(e) : playerName(e)); };
    return compareKeys(name(a), name(b));
}

// ---- Standings ------------------------------------------------------------------------------

int primaryKey(int e) {
    const Tournament& t = tournament;
    if (keys.teams) {
        const TeamRecord& tm = t.teams[e];
        return (t.event.rankByBoardPoints == 1 ? tm.boardPoints : tm.matchPoints) - keys.byeOut[e];
    }
    const PlayerRecord& p = t.players[e];
    // Systems 4 to 7 rank by their own score, from which no bye points are taken out.
    if (keys.system >= 4 && keys.system <= 7) return p.systemScore;
    return (keys.byGamePoints ? p.gamePoints : p.score) - keys.byeOut[e];
}

// The score that primaryKey did not use: match points where board points rank, and the reverse.
// The two must swap together, or one score would be compared twice.
int secondaryKey(int e) {
    const Tournament& t = tournament;
    if (keys.teams) {
        const TeamRecord& tm = t.teams[e];
        return (t.event.rankByBoardPoints == 1 ? tm.matchPoints : tm.boardPoints) - keys.byeOutSecond[e];
    }
    const PlayerRecord& p = t.players[e];
    return (keys.byGamePoints ? p.score : p.gamePoints) - keys.byeOutSecond[e];
}

// Computes a slot on first use. The count marks all slots up to this one as done, so slots must be
// asked for in rising order; asking for slot 2 first would leave 0 and 1 marked but not computed.
int tieBreakValueOf(int e, int slot) {
    uint8_t& count = keys.teams ? tournament.teams[e].tieBreakCount : tournament.players[e].tieBreakCount;
    if (count <= slot) {
        ComputeTieBreak(e, slot);
        count = static_cast<uint8_t>(slot + 1);
    }
    return TieBreakValue(e, slot);
}

// Sections come first when the event pairs by section, then the primary score. After that either
// the tie-break slots decide or, without them, pairing number or team rating. 0 means equal in all
// keys used; compareInView then falls back on the index.
int compareStandings(int a, int b) {
    const Tournament& t = tournament;
    int c = 0;
    if (t.pairBySection) {
        int sa = keys.teams ? t.teams[a].section : t.players[a].section;
        int sb = keys.teams ? t.teams[b].section : t.players[b].section;
        if ((c = cmpAsc(sa, sb))) return c;
    }
    if (keys.teams && !keys.teamTournament) {
        // Club or federation groups.
        if (settings.listOptions.showScore && (c = cmpDesc(t.teams[a].boardPoints, t.teams[b].boardPoints)))
            return c;
        if ((c = cmpDesc(t.teams[a].memberCount, t.teams[b].memberCount))) return c;
        return compareNames(a, b);
    }
    if ((c = cmpDesc(primaryKey(a), primaryKey(b)))) return c;
    if (keys.withTieBreaks) {
        if (keys.teams || (keys.matchSystem && !keys.teamTournament))
            c = cmpDesc(secondaryKey(a), secondaryKey(b));
        // The selection ranks the standings only: the pairing order by tie-breaks ignores it,
        // and the Swiss method changes nothing in the standings.
        if (!keys.teams && keys.view == 114) {
            // An exclusion replaces the outcome of the secondary score. Among players with equal
            // primary scores an excluded one goes behind the others, and two excluded ones go on
            // to the tie-breaks.
            bool xa = isExcluded(a), xb = isExcluded(b);
            if (xa || xb) c = cmpAsc(xa, xb);
        }
        if (c) return c;
        for (int s = 0; s < keys.slots; ++s)
            if ((c = cmpDesc(tieBreakValueOf(a, s), tieBreakValueOf(b, s)))) return c;
        return 0;
    }
    if (keys.teams) {
        if (keys.system == 3 || keys.system == 9)
            return cmpAsc(t.teams[a].pairingNumber, t.teams[b].pairingNumber);
        return cmpDesc(teamRatingOf(a), teamRatingOf(b));
    }
    return cmpAsc(t.players[a].pairingNumber, t.players[b].pairingNumber);
}

// Order for pairing: present entrants before absent ones, then section, then the standings. View
// 121 puts the forecast total ahead of the standings instead and does not look at absence.
int comparePairingOrder(int a, int b) {
    const Tournament& t = tournament;
    int c = 0;
    if (keys.view == 121) {
        // The forecast may hold fewer entries than there are entrants, or none; the missing ones
        // count as 0.
        auto projected = [](int e) {
            return e >= 0 && static_cast<size_t>(e) < forecastTotals.size()
                       ? forecastTotals[static_cast<size_t>(e)]
                       : 0;
        };
        if ((c = cmpDesc(projected(a), projected(b)))) return c;
    } else {
        int absentA = keys.teams ? t.teams[a].absent : t.players[a].absent;
        int absentB = keys.teams ? t.teams[b].absent : t.players[b].absent;
        if ((c = cmpAsc(absentA != 0, absentB != 0))) return c;
        if (t.pairBySection) {
            int sa = keys.teams ? t.teams[a].section : t.players[a].section;
            int sb = keys.teams ? t.teams[b].section : t.players[b].section;
            if ((c = cmpAsc(sa, sb))) return c;
        }
    }
    // Round robins go by pairing number, so the standings decide only between equal numbers.
    if (keys.roundRobin) {
        int na = keys.teams ? t.teams[a].pairingNumber : t.players[a].pairingNumber;
        int nb = keys.teams ? t.teams[b].pairingNumber : t.players[b].pairingNumber;
        if ((c = cmpAsc(na, nb))) return c;
    }
    return compareStandings(a, b);
}

// ---- Board order of a pairing list ------------------------------------------------------------

void prepareBoardOrder(int count) {
    // Fills the scores that board order compares. A round already paired uses the scores from
    // before it, so an old round keeps the order it had then; for a later round the current totals
    // are taken.
    const Tournament& t = tournament;
    int s = keys.boardRound;
    keys.boardPrimary.assign(count, 0);
    keys.boardSecondary.assign(count, 0);
    keys.boardPosition.clear();
    if (keys.teams) {
        for (int team = 0; team < count; ++team) {
            const TeamRecord& tm = t.teams[team];
            keys.boardPrimary[team] = s > t.roundsPaired
                                          ? (t.event.rankByBoardPoints ? tm.boardPoints : tm.matchPoints)
                                          : teamPreRound(team, s);
        }
        return;
    }
    bool american = keys.system >= 4 && keys.system <= 7;
    for (int p = 0; p < count; ++p) {
        const PlayerRecord& rec = t.players[p];
        bool paired = s <= t.roundsPaired;
        int32_t points = paired ? preRoundPoints(p, s, false) : rec.score;
        int32_t games = paired ? preRoundPoints(p, s, true) : rec.gamePoints;
        // The score of systems 4 to 7 is not replayed round by round; the current one serves for
        // every displayed round.
        if (american)
            keys.boardPrimary[p] = rec.systemScore;
        else
            keys.boardPrimary[p] = keys.byGamePoints ? games : points;
        keys.boardSecondary[p] = keys.byGamePoints ? points : games;
    }
    // Boards of the same number are listed together across all teams. The board comes from the
    // line-up of the displayed round, and players missing from it keep board 0.
    if (keys.system == 9 && s >= 1) {
        keys.boardPosition.assign(count, 0);
        for (int team = 0; team < t.teamCount; ++team)
            for (int b = 0; b < t.teams[team].memberCount; ++b) {
                int p = lineUpPlayer(team, b, s - 1);
                if (validPlayer(p) && p < count) keys.boardPosition[p] = static_cast<int16_t>(b);
            }
    }
}

// A player's cell in the displayed round; a neutral cell when the round has none.
RoundCell boardCell(int player) {
    int r = keys.boardRound - 1;
    if (r < 0 || r >= tournament.roundCapacity) return RoundCell{-1, 0, 0};
    return cell(player, r);
}

// Both players of a game appear in this order, and individualList lists the game at the first of
// them. So the order places each board by its better player and then by his opponent's score: with
// half points, a 6 against 6 comes before a 6 against 5.
int compareBoardOrderPlayers(int a, int b) {
    const Tournament& t = tournament;
    const PlayerRecord& pa = t.players[a];
    const PlayerRecord& pb = t.players[b];
    int c = 0;
    if (t.pairBySection && (c = cmpAsc(pa.section, pb.section))) return c;
    if (!keys.boardPosition.empty() && (c = cmpAsc(keys.boardPosition[a], keys.boardPosition[b]))) return c;
    if (keys.roundRobin) {
        c = cmpAsc(pa.pairingNumber, pb.pairingNumber);
        // Even rounds run the numbers backwards: 1, 2, 3 in round 1 becomes 3, 2, 1 in round 2.
        // The lists choose the listing colour by the same parity.
        if (keys.boardRound % 2 == 0) c = -c;
        if (c) return c;
    }
    RoundCell ca = boardCell(a), cb = boardCell(b);
    bool byeA = resultKind(ca.result) == kindBye, byeB = resultKind(cb.result) == kindBye;
    // cmpAsc on a flag puts false first, so byes go to the end of the list, and further down
    // players without an opponent go behind those with one.
    if ((c = cmpAsc(byeA, byeB))) return c;
    if ((c = cmpDesc(keys.boardPrimary[a], keys.boardPrimary[b]))) return c;
    if (keys.matchSystem && (c = cmpDesc(keys.boardSecondary[a], keys.boardSecondary[b]))) return c;
    bool aloneA = !validPlayer(ca.opponent), aloneB = !validPlayer(cb.opponent);
    if ((c = cmpAsc(aloneA, aloneB))) return c;
    if (!aloneA && !aloneB) {
        bool american = keys.system >= 4 && keys.system <= 7;
        int oa = american ? t.players[ca.opponent].systemScore : keys.boardPrimary[ca.opponent];
        int ob = american ? t.players[cb.opponent].systemScore : keys.boardPrimary[cb.opponent];
        if ((c = cmpDesc(oa, ob))) return c;
    }
    return cmpAsc(pa.pairingNumber, pb.pairingNumber);
}

// Same scheme for teams, except that equal scores are parted by pairing number or average rating
// instead of by the opponent.
int compareBoardOrderTeams(int a, int b) {
    const Tournament& t = tournament;
    const TeamRecord& ta = t.teams[a];
    const TeamRecord& tb = t.teams[b];
    int c = 0;
    if (t.pairBySection && (c = cmpAsc(ta.section, tb.section))) return c;
    if (keys.system == 3) {
        c = cmpAsc(ta.pairingNumber, tb.pairingNumber);
        if (keys.boardRound % 2 == 0) c = -c;
        if (c) return c;
    }
    // The player on the first board stands for the whole team: if he has a bye, the team is sorted
    // to the end.
    auto firstBoardBye = [&](int team) {
        int p = lineUpPlayer(team, 0, keys.boardRound - 1);
        return validPlayer(p) && resultKind(boardCell(p).result) == kindBye;
    };
    if ((c = cmpAsc(firstBoardBye(a), firstBoardBye(b)))) return c;
    if ((c = cmpDesc(keys.boardPrimary[a], keys.boardPrimary[b]))) return c;
    if (keys.system == 3 || keys.system == 9) return cmpAsc(ta.pairingNumber, tb.pairingNumber);
    return cmpDesc(teamRatingOf(a), teamRatingOf(b));
}

// ---- Dispatch ---------------------------------------------------------------------------------

int compareInView(int a, int b) {
    const Tournament& t = tournament;
    int c = 0;
    switch (keys.view) {
    case 80:
    case 81:
    case 85:
    case 121:
        c = comparePairingOrder(a, b);
        break;
    case 113:
    case 114:
        c = compareStandings(a, b);
        break;
    case 91:
        c = keys.teams ? compareBoardOrderTeams(a, b) : compareBoardOrderPlayers(a, b);
        break;
    case 86:
    case 111:
        c = compareNames(a, b);
        break;
    case 112:
    case 122:
        if (keys.teams) {
            if (keys.system == 3 || keys.system == 9)
                c = cmpAsc(t.teams[a].pairingNumber, t.teams[b].pairingNumber);
            else
                c = cmpDesc(teamRatingOf(a), teamRatingOf(b));
            if (!c) c = compareNames(a, b);
        } else {
            c = cmpAsc(t.players[a].pairingNumber, t.players[b].pairingNumber);
        }
        break;
    case 116:
        if (t.clubRankingByClub) {
            c = cmpDesc(keys.teams ? t.teams[a].club : t.players[a].club,
                        keys.teams ? t.teams[b].club : t.players[b].club);
        } else {
            // The federation is read as exactly three characters, so the field needs no
            // terminating zero. Equal groups are then ordered by score.
            std::string_view fa(keys.teams ? t.teams[a].federation : t.players[a].federation, 3);
            std::string_view fb(keys.teams ? t.teams[b].federation : t.players[b].federation, 3);
            c = fa < fb ? -1 : fa > fb ? 1 : 0;
        }
        if (!c) {
            if (keys.teams)
                c = cmpDesc(primaryKey(a), primaryKey(b));
            else
                c = cmpDesc(t.players[a].score, t.players[b].score);
        }
        break;
    default:
        break;
    }
    // Entrants equal in every key keep their index order, so the order is strict and total.
    return c ? c : cmpAsc(a, b);
}

// The board round robin (system 9) keeps players as entrants in views 85, 86 and 91 even in team
// view. Counts, keys and names all follow this answer, not teamView itself.
bool sortsTeams(int view) {
    if (!teamView) return false;
    if ((view == 85 || view == 86 || view == 91) && tournament.event.pairingSystem == 9) return false;
    return true;
}

int entrantCount(bool teams) {
    return std::max(0, static_cast<int>(teams ? tournament.teamCount : tournament.playerCount));
}

// Everything a comparison of the current view reads, before the first comparison.
int prepareView() {
    const Tournament& t = tournament;
    // The order of these steps matters: keys.teams decides the count and the bye handling, and
    // prepareBoardOrder needs the system flags from prepareKeys as well as the round.
    keys.teams = sortsTeams(ViewMode);
    int count = entrantCount(keys.teams);
    prepareKeys(count);
    keys.withTieBreaks = ViewMode == 114 || ((ViewMode == 80 || ViewMode == 81) && t.swissMethod == 1);
    if (ViewMode == 91) {
        keys.boardRound = boardOrderRoundOverride > 0 ? boardOrderRoundOverride : t.shownRound;
        prepareBoardOrder(count);
    }
    return count;
}

} // namespace

// Follows teamView alone and leaves `keys` untouched, so it works whatever the view is.
int CompareEntrantNames(int a, int b) {
    std::string_view na = teamView ? teamName(a) : playerName(a);
    std::string_view nb = teamView ? teamName(b) : playerName(b);
    return compareKeys(nameKey(na), nameKey(nb));
}

// Reloads all keys for each call, so it suits single comparisons; for a whole list use
// SortEntrants. An index out of range is compared as a plain number, without touching any record.
int CompareEntrants(int a, int b) {
    int count = prepareView();
    if (a < 0 || b < 0 || a >= count || b >= count) return cmpAsc(a, b);
    return compareInView(a, b);
}

// Sorts for the current view. Side effects callers see: the order list is rebuilt from the index
// order, and if the tie-breaks cannot be prepared, ViewMode drops from 114 to 113 or swissMethod
// is reset to 0.
void SortEntrants() {
    Tournament& t = tournament;
    // The list covers players and teams alike, whichever are sorted. With 40 players in 10 teams
    // it has 40 entries, and a team sort arranges only the first 10.
    int size = std::max(entrantCount(true), entrantCount(false));
    t.order.resize(std::max<size_t>(t.order.size(), size));
    std::iota(t.order.begin(), t.order.begin() + size, int16_t{0});
    t.orderCount = t.playerCount;

    // Settled before prepareView, which reads ViewMode and swissMethod again and so picks up the
    // fallback.
    bool tieBreaks = ViewMode == 114 || ((ViewMode == 80 || ViewMode == 81) && t.swissMethod == 1);
    if (tieBreaks && !PrepareTieBreaks()) {
        if (ViewMode == 114)
            ViewMode = 113;
        else
            t.swissMethod = 0;
        tieBreaks = false;
    }
    int count = prepareView();
    prepareSortTables(count);
    // Every slot is computed before the sort, slot by slot and entrant by entrant: computing
    // lazily in the comparator would visit entrants in the sort's order, not the one direct
    // encounter and earliest difference need.
    if (tieBreaks) ComputeAllTieBreaks();

    int view = ViewMode;
    bool sorted = view == 80 || view == 81 || view == 85 || view == 86 || view == 91 || view == 111 ||
                  view == 112 || view == 122 || view == 113 || view == 114 || view == 116 || view == 121;
    // Other views keep the plain index order.
    if (!sorted) return;
    std::sort(t.order.begin(), t.order.begin() + count,
              [](int16_t a, int16_t b) { return compareInView(a, b) < 0; });
}

// ---- Pairing lists of other rounds ------------------------------------------------------------

namespace {

// Board result of a line with one player: what his own code says, 0 where the label needs the
// other player's code.
int16_t singleLineResult(int player, int r) {
    return static_cast<int16_t>(ResultLabel(player, -1, r));
}

// Expects tournament.order to be sorted by players for this round. Each game stands in two cells
// of the matrix, so the walk must drop one of them: by position in the order, or by colour in a
// round robin.
void individualList(int r, std::vector<PairingEntry>& list) {
    const Tournament& t = tournament;
    int count = std::max<int>(t.playerCount, 0);
    std::vector<int> position(count, 0);
    for (int i = 0; i < count; ++i)
        position[t.order[i]] = i;
    bool roundRobin = t.event.pairingSystem == 2 || t.event.pairingSystem == 3;
    for (int i = 0; i < count; ++i) {
        int f = t.order[i];
        const RoundCell& c = cell(f, r);
        if (!validPlayer(c.opponent)) {
            // A forfeit loss without an opponent is an absence and gets no line. The other lone
            // players do, with -1 in the empty seat, which is White's when the player has Black.
            if (c.result == codeForfeitLoss) continue;
            if (resultKind(c.result) == kindBye)
                list.push_back({int16_t(f), -1, singleLineResult(f, r)});
            else if (c.colour == -1)
                list.push_back({-1, int16_t(f), 0});
            else
                list.push_back({int16_t(f), -1, singleLineResult(f, r)});
            continue;
        }
        int o = c.opponent;
        if (!roundRobin && position[o] < i) continue;
        PairingEntry e{};
        if (c.colour == 1) {
            // With r counted from 0, even rounds are listed from White's cell and odd rounds from
            // Black's, so each game appears once, at the place of that player.
            if (roundRobin && r % 2 == 1) continue;
            e = {int16_t(f), int16_t(o), 0};
        } else if (c.colour == -1) {
            if (roundRobin && r % 2 == 0) continue;
            e = {int16_t(o), int16_t(f), 0};
        } else {
            continue;
        }
        e.boardResult = static_cast<int16_t>(ResultLabel(e.white, e.black, r));
        list.push_back(e);
    }
}

// Lists the boards team by team along the line-up, so a team's boards stay together in board
// order. A round without a line-up gives an empty list, which the caller takes as a sign to list
// by player.
void teamList(int r, std::vector<PairingEntry>& list) {
    const Tournament& t = tournament;
    int count = t.teamCount;
    std::vector<int> position(count, 0);
    for (int i = 0; i < count; ++i)
        position[t.order[i]] = i;
    std::vector<int> teamOf(t.playerCount, -1);
    for (int team = 0; team < count; ++team)
        for (int b = 0; b < t.teams[team].memberCount; ++b) {
            int p = lineUpPlayer(team, b, r);
            if (validPlayer(p)) teamOf[p] = team;
        }
    bool teamRoundRobin = t.event.pairingSystem == 3;
    for (int i = 0; i < count; ++i) {
        int team = t.order[i];
        for (int j = 0; j < t.teams[team].memberCount; ++j) {
            int h = lineUpPlayer(team, j, r);
            if (!validPlayer(h)) continue;
            const RoundCell& c = cell(h, r);
            // A forfeit loss without an opponent is an absence, no line; one against an
            // opponent is a board like any other.
            if (c.result == codeForfeitLoss && !validPlayer(c.opponent)) continue;
            if (resultKind(c.result) == kindBye) {
                list.push_back({int16_t(h), -1, singleLineResult(h, r)});
                continue;
            }
            int o = c.opponent;
            if (!validPlayer(o)) {
                list.push_back({int16_t(h), -1, singleLineResult(h, r)});
                continue;
            }
            if (!teamRoundRobin) {
                int other = teamOf[o];
                // The game was already listed from the other side only if that team came earlier
                // and had this opponent on the same board.
                if (other >= 0 && position[other] < i && lineUpPlayer(other, j, r) == o) continue;
            }
            PairingEntry e{};
            if (c.colour == 1) {
                // The colour that lists a game alternates with the board. In round 0, a team with
                // White on board 0 and Black on board 1 lists both games, and its opponents skip
                // both, so the match stays in one block.
                if (teamRoundRobin && (r + j) % 2 != 0) continue;
                e = {int16_t(h), int16_t(o), 0};
            } else if (c.colour == -1) {
                if (teamRoundRobin && (r + j) % 2 == 0) continue;
                e = {int16_t(o), int16_t(h), 0};
            } else {
                continue;
            }
            e.boardResult = static_cast<int16_t>(ResultLabel(e.white, e.black, r));
            list.push_back(e);
        }
    }
}

} // namespace

// Lists a round from the matrix into shownPairings. A round outside the matrix changes nothing.
void rebuildPairingListInBoardOrder(int roundIndex) {
    Tournament& t = tournament;
    if (roundIndex < 0 || roundIndex >= t.roundCapacity) return;
    int16_t savedView = ViewMode;
    bool savedTeamView = teamView;
    // The board round robin lists its boards player by player, as an individual event does.
    bool byTeams = t.event.teamTournament && t.event.pairingSystem != 9;
    teamView = byTeams;
    ViewMode = 91;
    boardOrderRoundOverride = roundIndex + 1;
    SortEntrants();
    std::vector<PairingEntry> list;
    if (byTeams) teamList(roundIndex, list);
    // The team list follows the line-up: a file from before line-ups (or one whose line-up was
    // lost) has games and no line-up, and the round would be listed without a single board.
    // Its games are then listed player by player, as an individual event's.
    if (!byTeams || list.empty()) {
        if (byTeams) {
            teamView = false;
            // The team sort arranged only the first entries of the order, so the players must be
            // sorted before they are listed.
            SortEntrants();
        }
        individualList(roundIndex, list);
    }
    // Cleared before the closing sort, which would otherwise order a restored view 91 by this
    // round instead of the shown one.
    boardOrderRoundOverride = 0;
    ViewMode = savedView;
    teamView = savedTeamView;
    SortEntrants();

    // The list holds every line the matrix has, also when a damaged file holds more lines than
    // the counted capacity.
    if (t.shownPairings.size() < list.size()) t.shownPairings.resize(list.size());
    std::copy(list.begin(), list.end(), t.shownPairings.begin());
    // The arrays only grow here, so entries beyond this count may be left over from a longer list.
    t.boardCount = static_cast<int16_t>(list.size());
    if (roundIndex == t.roundsPaired) {
        if (t.currentPairings.size() < list.size()) t.currentPairings.resize(list.size());
        std::copy(list.begin(), list.end(), t.currentPairings.begin());
    }
}

// Projected totals by entrant index, the first key of view 121.
std::vector<int16_t> forecastTotals;

// The last paired round keeps the boards as they stand in currentPairings and only refreshes the
// result labels; a negative round updates the board count alone.
void rebuildPairingList(int roundIndex) {
    Tournament& t = tournament;
    int boards = std::min<int>(pairingLineCount(roundIndex), static_cast<int>(t.shownPairings.size()));
    t.boardCount = static_cast<int16_t>(boards);
    if (roundIndex < 0) return;
    if (roundIndex == t.roundsPaired - 1) {
        // Both arrays are indexed in the loop, so the count is held to the shorter one.
        boards = std::min<int>(boards, static_cast<int>(t.currentPairings.size()));
        t.boardCount = static_cast<int16_t>(boards);
        for (int i = 0; i < boards; ++i) {
            PairingEntry& e = t.shownPairings[i];
            e.white = t.currentPairings[i].white;
            e.black = t.currentPairings[i].black;
            e.boardResult = static_cast<int16_t>(ResultLabel(e.white, e.black, roundIndex));
        }
        return;
    }
    // Any other round is listed again from the matrix, in board order.
    rebuildPairingListInBoardOrder(roundIndex);
}

// Row of an entrant in the current list, or -1 when he is not in it. In team view the argument is
// a team index.
int orderPosition(int entrant) {
    // Only the rows listed count: in team view the order list holds more entries than teams.
    for (int r = 0; r < listedEntrantCount(); ++r)
        if (tournament.order[r] == entrant) return r;
    return -1;
}

// Rows the current list really has. SortEntrants sets orderCount to the number of players, so team
// view is cut to the teams: 10 rows, not 40, for 10 teams of 4.
int listedEntrantCount() {
    const Tournament& t = tournament;
    const int rows = std::min<int>(t.orderCount, static_cast<int>(t.order.size()));
    return teamView ? std::min<int>(rows, t.teamCount) : rows;
}

// Entrant index of the selected row, a team or a player as the view has it; -1 outside list mode
// or when the row lies beyond the list, as it may after a change of view.
int selectedListEntrant() {
    if (!listMode || selectedRow < 0 || selectedRow >= listedEntrantCount()) return -1;
    return tournament.order[selectedRow];
}
