// The forecast of the final standings of a round robin: the rounds not yet played are written
// into the matrix from the schedule, every open game gets a predicted result from the strength
// of both sides, and the predictions are refined a few times.
//
// The schedule is written cell by cell rather than through the recording of a real pairing, so
// that the pairing state of the next real round (float markers, absences, scores) stays as it is.

#include "pairing/roundrobin.h"

#include "pairing/rules.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cmath>

namespace {

struct Forecast {
    bool teams = false;                  // entrants are the teams of a team tournament
    bool matches = false;                // an individual match system: each game is an encounter
    bool perGame = false;                // the score counts game points, so x is taken per game
    int games = 1;                       // games per encounter
    int count = 0;                       // entrants
    int lastRound = 0;                   // rounds 0 .. lastRound - 1 are forecast
    std::vector<int> order;              // lot order
    std::vector<int> pos;                // entrant -> position in `order`
    std::vector<int16_t> predictedGames; // match systems: game points per player and round
    int realRounds = 0;                  // rounds already paired (0 .. realRounds - 1)
    std::vector<int8_t> predictedCodes;  // open games of those rounds: predicted code, -1 none
};

// Open games of rounds already paired keep their code 0 in the matrix: everything that reads
// real rounds (scores, tie-breaks, result entry) must not meet a prediction there. Their
// predictions live in the forecast only; rounds not yet paired take them in the matrix.
int predictedCode(const Forecast& f, int p, int r) {
    if (r < f.realRounds) {
        const int c = f.predictedCodes[static_cast<size_t>(p) * f.realRounds + r];
        if (c >= 0) return c;
    }
    return cell(p, r).result;
}

void setPredicted(Forecast& f, int p, int r, int code) {
    if (r < f.realRounds)
        f.predictedCodes[static_cast<size_t>(p) * f.realRounds + r] = static_cast<int8_t>(code);
    else
        cell(p, r).result = static_cast<uint8_t>(code);
}

int teamBoards(int team) {
    return std::clamp<int>(tournament.teams[team].memberCount, 0,
                           std::max<int>(0, tournament.event.boardsPerTeam));
}

// 0 before the tables exist; the matrix stride and the number of rounds both bound it.
int forecastRounds() {
    if (tournament.roundsPaired < 1 || tournament.roundCapacity <= 0 || tournament.matrix.empty()) return 0;
    return std::clamp<int>(tournament.roundCount, 0, tournament.roundCapacity);
}

void writePlayerGame(Forecast& f, int white, int black, int r) {
    if (white < 0 || black < 0 || white >= tournament.playerCount || black >= tournament.playerCount) return;
    cell(white, r) = RoundCell{static_cast<int16_t>(black), 1, codeNone};
    cell(black, r) = RoundCell{static_cast<int16_t>(white), -1, codeNone};
    if (f.matches) {
        f.predictedGames[static_cast<size_t>(white) * f.lastRound + r] = 0;
        f.predictedGames[static_cast<size_t>(black) * f.lastRound + r] = 0;
    }
}

void writePlayerBye(const Forecast& f, int player, int r) {
    if (player < 0 || player >= tournament.playerCount) return;
    cell(player, r) = RoundCell{-1, 0, static_cast<uint8_t>(f.matches ? codeHalfBye : codeFullBye)};
}

void writeScheduleRound(Forecast& f, int r) {
    std::vector<ScheduleGame> games;
    roundRobinSchedule(f.count, r, games);
    for (const ScheduleGame& g : games) {
        const int a = f.order[g.white];
        const int b = g.black < 0 ? -1 : f.order[g.black];
        if (!f.teams) {
            if (b < 0)
                writePlayerBye(f, a, r);
            else
                writePlayerGame(f, a, b, r);
            continue;
        }
        const int boards = b < 0 ? teamBoards(a) : std::min(teamBoards(a), teamBoards(b));
        for (int i = 0; i < boards; ++i) {
            const int pa = lineUpPlayer(a, i, r);
            if (b < 0) {
                if (pa >= 0 && pa < tournament.playerCount) cell(pa, r) = RoundCell{-1, 0, codeHalfBye};
                continue;
            }
            const int pb = lineUpPlayer(b, i, r);
            if (i % 2 == 0)
                writePlayerGame(f, pa, pb, r);
            else
                writePlayerGame(f, pb, pa, r);
        }
    }
}

bool openGame(int player, int r) {
    if (player < 0 || player >= tournament.playerCount) return false;
    const RoundCell& c = cell(player, r);
    return c.opponent >= 0 && c.opponent < tournament.playerCount && resultKind(c.result) == kindNone;
}

// The team that plays team t in round r: the team of the first opponent found on its boards.
int opposingTeam(int t, int r, const std::vector<int>& teamOfPlayer) {
    for (int i = 0; i < teamBoards(t); ++i) {
        const int p = lineUpPlayer(t, i, r);
        if (p < 0 || p >= tournament.playerCount) continue;
        const int o = cell(p, r).opponent;
        if (o >= 0 && o < tournament.playerCount && teamOfPlayer[o] >= 0 && teamOfPlayer[o] != t)
            return teamOfPlayer[o];
    }
    return -1;
}

// Expected share of the points: f(x) = x (2 - x^2 (3 - x^2) / 2) runs from -1 at x = -1 to +1
// at x = 1. Beyond that the polynomial grows without bound and would predict more points than a
// game holds, so x is kept within [-1, 1].
double share(double x) {
    x = std::clamp(x, -1.0, 1.0);
    return x * (2.0 - 0.5 * x * x * (3.0 - x * x));
}

void predictPlayerGame(Forecast& f, int e, int o, int r, double x) {
    if (!f.matches) {
        const int code = 5 * std::clamp(static_cast<int>(std::max(0.0, share(x) + 1.5)), 0, 2);
        setPredicted(f, e, r, code);
        setPredicted(f, o, r, codeProjectedWin - code);
        return;
    }
    const int g = f.games;
    const int gp =
        std::clamp(static_cast<int>(g * std::max(0.0, share(x / (f.perGame ? g : 1)) + 1.0) + 0.5), 0, 2 * g);
    f.predictedGames[static_cast<size_t>(e) * f.lastRound + r] = static_cast<int16_t>(gp);
    f.predictedGames[static_cast<size_t>(o) * f.lastRound + r] = static_cast<int16_t>(2 * g - gp);
    const int code = gp > g ? codeProjectedWin : gp < g ? codeNone : codeProjectedDraw;
    setPredicted(f, e, r, code);
    setPredicted(f, o, r, codeProjectedWin - code);
}

void predictEncounter(int t, int o, int r, double x, Forecast& f) {
    const int boards = std::min(teamBoards(t), teamBoards(o));
    std::vector<int> open;
    for (int i = 0; i < boards; ++i) {
        const int p = lineUpPlayer(t, i, r);
        if (openGame(p, r)) open.push_back(p);
    }
    if (open.empty() || boards == 0) return;
    const int gp =
        std::clamp(static_cast<int>(boards * std::max(0.0, share(x / (f.perGame ? boards : 1)) + 1.0) + 0.5),
                   0, 2 * boards);
    // The open boards get their share of the predicted game points, the better boards first.
    int left = (gp * static_cast<int>(open.size()) + boards / 2) / boards;
    for (int p : open) {
        const int half = std::min(2, left);
        left -= half;
        setPredicted(f, p, r, 5 * half);
        setPredicted(f, cell(p, r).opponent, r, 5 * (2 - half));
    }
}

// A bye the forecast wrote into a round not yet paired: its points are not in the score yet.
bool forecastBye(int player, int r) {
    if (r < tournament.roundsPaired || player < 0 || player >= tournament.playerCount) return false;
    const RoundCell& c = cell(player, r);
    return c.opponent < 0 && resultKind(c.result) == kindBye;
}

int byePoints(const Forecast& f, int boards) {
    const int half = ResultPoints(codeHalfBye);
    if (f.teams) return tournament.event.rankByBoardPoints == 1 ? half * boards : half;
    if (f.matches) return f.perGame ? half * f.games : half;
    return ResultPoints(codeFullBye);
}

int predictedTotal(const Forecast& f, int e) {
    int total = pairingScore(e);
    if (!f.teams) {
        for (int r = 0; r < f.lastRound; ++r) {
            if (forecastBye(e, r)) total += byePoints(f, 1);
            if (!openGame(e, r)) continue;
            if (f.matches && f.perGame)
                total += f.predictedGames[static_cast<size_t>(e) * f.lastRound + r];
            else
                total += ResultPoints(predictedCode(f, e, r));
        }
        return total;
    }
    for (int r = 0; r < f.lastRound; ++r) {
        if (forecastBye(lineUpPlayer(e, 0, r), r)) total += byePoints(f, teamBoards(e));
        bool open = false, played = false;
        int predicted = 0, real = 0, all = 0;
        for (int i = 0; i < teamBoards(e); ++i) {
            const int p = lineUpPlayer(e, i, r);
            if (p < 0 || p >= tournament.playerCount) continue;
            const int code = predictedCode(f, p, r);
            all += code / 5;
            if (openGame(p, r)) {
                open = true;
                predicted += ResultPoints(code);
            } else if (resultKind(code) != kindNone) {
                played = true;
                real += code / 5;
            }
        }
        if (!open) continue;
        if (tournament.event.rankByBoardPoints == 1) {
            total += predicted;
            continue;
        }
        // The match result of a half-played encounter is provisional in the team's points:
        // replace it by the result with the predicted boards.
        if (played) {
            const int boards = teamBoards(e);
            total -= ResultPoints(real > boards ? codeWin : real < boards ? codeLoss : codeDraw);
        }
        const int boards = teamBoards(e);
        total += ResultPoints(all > boards ? codeWin : all < boards ? codeLoss : codeDraw);
    }
    return total;
}

} // namespace

void forecastStandings() {
    Forecast f;
    f.teams = tournament.event.teamTournament != 0;
    f.count = f.teams ? tournament.teamCount : tournament.playerCount;
    f.matches = !f.teams && tournament.event.pairingSystem % 2 == 1;
    f.games = f.teams || f.matches ? std::max<int>(1, tournament.event.boardsPerTeam) : 1;
    f.perGame = tournament.event.rankByBoardPoints == 1 && (f.teams || f.matches);
    forecastTotals.assign(static_cast<size_t>(std::max(0, f.count)), 0);
    if (f.count <= 0) return;

    // Lot order; an entrant the order list misses (or lists twice) is put at the end, so every
    // position holds exactly one real entrant.
    const int16_t oldView = ViewMode;
    const bool oldTeamView = teamView;
    ViewMode = 112;
    teamView = f.teams;
    SortEntrants();
    ViewMode = oldView;
    teamView = oldTeamView;
    f.pos.assign(f.count, -1);
    for (int i = 0; i < f.count && i < static_cast<int>(tournament.order.size()); ++i) {
        const int e = tournament.order[i];
        if (e < 0 || e >= f.count || f.pos[e] >= 0) continue;
        f.pos[e] = static_cast<int>(f.order.size());
        f.order.push_back(e);
    }
    for (int e = 0; e < f.count; ++e)
        if (f.pos[e] < 0) {
            f.pos[e] = static_cast<int>(f.order.size());
            f.order.push_back(e);
        }

    f.lastRound = forecastRounds();
    if (f.matches) f.predictedGames.assign(static_cast<size_t>(tournament.playerCount) * f.lastRound, 0);
    f.realRounds = std::min<int>(tournament.roundsPaired, f.lastRound);
    f.predictedCodes.assign(static_cast<size_t>(tournament.playerCount) * f.realRounds, -1);
    if (f.lastRound > 0) {
        for (int r = tournament.roundsPaired; r < f.lastRound; ++r)
            writeScheduleRound(f, r);
    }

    std::vector<int> teamOfPlayer;
    std::vector<int> realGames(f.count, 0);
    int played = 0;
    for (int r = 0; r < std::min<int>(tournament.roundsPaired, f.lastRound); ++r) {
        for (int e = 0; e < f.count; ++e) {
            const int p = f.teams ? lineUpPlayer(e, 0, r) : e;
            if (p < 0 || p >= tournament.playerCount) continue;
            const RoundCell& c = cell(p, r);
            if (resultKind(c.result) == kindNone) continue;
            if (c.opponent < 0 && c.result == codeForfeitLoss) continue; // not paired
            ++played;
        }
    }
    const int g = std::max(1, (played + f.count / 2) / f.count);

    std::vector<int> current(f.count), predicted(f.count);
    for (int e = 0; e < f.count; ++e)
        predicted[e] = current[e] = pairingScore(e);

    // How much stronger e is than o: e's predicted total against o's current score, and the
    // same seen from o, so that two equal sides are even whichever of them is listed first.
    auto strength = [&](int e, int o) {
        return ((predicted[e] - current[o]) - (predicted[o] - current[e])) / 2.0;
    };
    for (int pass = 0; pass < 7 && f.lastRound > 0; ++pass) {
        const double divisor = 2.0 * (pass == 0 ? g : std::max<int>(1, tournament.roundCount));
        for (int r = 0; r < f.lastRound; ++r) {
            if (f.teams) {
                teamOfPlayer.assign(tournament.playerCount, -1);
                for (int t = 0; t < f.count; ++t)
                    for (int i = 0; i < teamBoards(t); ++i) {
                        const int p = lineUpPlayer(t, i, r);
                        if (p >= 0 && p < tournament.playerCount) teamOfPlayer[p] = t;
                    }
            }
            for (int e : f.order) {
                if (f.teams) {
                    const int o = opposingTeam(e, r, teamOfPlayer);
                    if (o < 0 || f.pos[o] < f.pos[e]) continue;
                    predictEncounter(e, o, r, strength(e, o) / divisor, f);
                    continue;
                }
                if (!openGame(e, r)) continue;
                const int o = cell(e, r).opponent;
                // Each game is decided once, from the side listed first.
                if (f.pos[o] < f.pos[e]) continue;
                predictPlayerGame(f, e, o, r, strength(e, o) / divisor);
            }
        }
        bool changed = false;
        for (int e = 0; e < f.count; ++e) {
            const int total = predictedTotal(f, e);
            changed = changed || total != predicted[e];
            predicted[e] = total;
        }
        if (!changed) break;
    }
    for (int e = 0; e < f.count; ++e)
        forecastTotals[e] = static_cast<int16_t>(predicted[e]);
}
