#include "pairing/generator.h"
#include "pairing/roundrobin.h"

#include "pairing/generatordraw.h"
#include "pairing/rules.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

int ratingOf(int player) {
    const PlayerRecord& p = tournament.players[player];
    return p.fideRating > 0 ? p.fideRating : p.nationalRating;
}

void addPlayers(const GeneratorOptions& o, GeneratorRandom& random, int count) {
    std::vector<int> ratings(count);
    for (int& r : ratings) r = drawRating(random);
    // Starting numbers follow the rating, as an arbiter would number an open event.
    std::sort(ratings.begin(), ratings.end(), std::greater<int>());
    for (int i = 0; i < count; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "Player %03d", i + 1);
        int p = appendPlayer(name);
        if (p < 0) break;
        PlayerRecord& player = tournament.players[p];
        player.fideRating = static_cast<int16_t>(ratings[i]);
        player.nationalRating = static_cast<int16_t>(ratings[i]);
        player.title = ratings[i] > 0 ? 1 : 0;
        player.club = static_cast<int16_t>(o.clubs > 0 ? 1 + random.below(o.clubs) : 0);
        player.section = static_cast<uint8_t>(1 + (o.sections > 1 ? i * o.sections / count : 0));
    }
}

void addTeams(const GeneratorOptions& o) {
    const int boards = tournament.event.boardsPerTeam;
    for (int t = 0; t < o.entrants; t++) {
        char name[32];
        std::snprintf(name, sizeof name, "Team %03d", t + 1);
        int team = appendTeam(name);
        if (team < 0) break;
        tournament.teams[team].memberCount = static_cast<int16_t>(boards);
        tournament.teams[team].section = static_cast<uint8_t>(1 + (o.sections > 1 ? t * o.sections / o.entrants : 0));
    }
    // Team t fields the players t, t + teams, t + 2 x teams, ...: every team gets strong and weak
    // boards, in board order.
    for (int t = 0; t < tournament.teamCount; t++)
        for (int b = 0; b < boards; b++)
            for (int r = 0; r < tournament.roundCount; r++) {
                int at = lineUpIndex(t, b, r);
                if (at >= 0) tournament.lineUp[at] = static_cast<int16_t>(b * tournament.teamCount + t);
            }
}

int drawAbsences(const GeneratorOptions& o, GeneratorRandom& random) {
    const bool teams = pairingByTeams();
    const int count = entrantCount();
    int absent = 0;
    for (int e = 0; e < count; e++) {
        bool away = o.absencePercent > 0 && random.below(100) < o.absencePercent && count - absent > 2;
        if (teams)
            tournament.teams[e].absent = away;
        else
            tournament.players[e].absent = away;
        absent += away;
    }
    return absent;
}

void clearAbsences() {
    for (int p = 0; p < tournament.playerCount; p++) tournament.players[p].absent = 0;
    for (int t = 0; t < tournament.teamCount; t++) tournament.teams[t].absent = 0;
}

} // namespace

void playGeneratedResults(uint64_t seed, int roundIndex) {
    GeneratorRandom random(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(roundIndex) + 1);
    const Tournament& t = tournament;
    const bool encounters = t.event.pairingSystem % 2 && !t.event.teamTournament;
    for (int i = 0; i < t.boardCount && i < static_cast<int>(t.shownPairings.size()); i++) {
        const PairingEntry& board = t.shownPairings[i];
        if (board.white < 0 || board.black < 0 || board.boardResult != resultNone) continue;
        if (encounters) {
            int white = 0;
            for (int g = 0; g < t.event.boardsPerTeam; g++) {
                // Colours alternate over the games of an encounter.
                int outcome = g % 2 ? -drawGameOutcome(random, ratingOf(board.black), ratingOf(board.white))
                                    : drawGameOutcome(random, ratingOf(board.white), ratingOf(board.black));
                white += outcome + 1;
            }
            EnterEncounterScore(roundIndex, i, white, 2 * t.event.boardsPerTeam - white);
            continue;
        }
        int outcome = drawGameOutcome(random, ratingOf(board.white), ratingOf(board.black));
        EnterResult(roundIndex, i, outcome > 0 ? resultWhiteWins : outcome < 0 ? resultBlackWins : resultDraw);
    }
}

std::vector<GeneratedRound> generateTournament(const GeneratorOptions& o, GeneratorRoundHook hook, void* context) {
    std::vector<GeneratedRound> rounds;
    GeneratorRandom random(o.seed);
    Tournament& t = tournament;
    freeRoundTables(t.event.pairingSystem);
    newTournament(true);
    t.event.pairingSystem = static_cast<int16_t>(o.pairingSystem);
    t.event.teamTournament = o.pairingSystem % 2 && o.teamTournament ? 1 : 0;
    if (o.pairingSystem == 9) t.event.teamTournament = 1;
    t.event.boardsPerTeam = static_cast<int16_t>(std::clamp(o.boardsPerTeam, 1, 99));
    t.event.plannedRounds = static_cast<int16_t>(std::clamp(o.rounds, 1, maxRounds));
    t.roundCount = t.event.plannedRounds;
    t.pairBySection = o.sections > 1 ? 1 : 0;
    // The drawing of lots among tied entrants would otherwise take the clock, and the order of
    // the pairing list with it: the same seed must give the same event.
    t.randomSeed = static_cast<int16_t>(o.seed % 30000);

    const bool teams = t.event.teamTournament != 0;
    int players = teams ? o.entrants * t.event.boardsPerTeam : o.entrants;
    // Teams whose boards need more players than the table holds would name players that were
    // never registered: such an event is not generated at all.
    if (teams && players > maxPlayers) return rounds;
    players = std::clamp(players, 0, maxPlayers);
    t.event.expectedPlayers = static_cast<int16_t>(players);
    addPlayers(o, random, players);
    if (teams) {
        if (!lineUpFits(o.entrants, t.event.boardsPerTeam, t.roundCount)) return rounds;
        addTeams(o);
    }

    presetFirstBoardColour = random.below(2);
    // Round robins keep the planned rounds and the numbers: no question is asked.
    presetLengthAnswer = 0;
    presetLotsChoice = 642;
    bool stopped = false;
    for (int r = 0; r < t.event.plannedRounds; r++) {
        GeneratedRound round;
        round.absent = drawAbsences(o, random);
        if (r == o.stopBeforeRound) {
            stopped = true;
            break;
        }
        auto started = std::chrono::steady_clock::now();
        round.status = pairRound(80);
        round.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        round.fallbacks = lastPairingFallbacks;
        rounds.push_back(round);
        if (round.status != PairRoundStatus::paired) break;
        if (hook) hook(r, round, context);
        clearAbsences();
        if (r + 1 < t.event.plannedRounds || o.playLastRound) playGeneratedResults(o.seed, r);
    }
    presetFirstBoardColour = -1;
    presetLengthAnswer = -1;
    presetLotsChoice = -1;
    // Stopped before a round, the event waits for its pairing with the absences of that round.
    if (!stopped) clearAbsences();
    return rounds;
}
