// Pairing one Keizer round after eight played rounds, for 50 to 999 players: the whole pair-round
// operation (the recomputation of the Keizer values, the ordering and the search); the same with
// rematches allowed and club mates kept apart; a small club field late in a long season, where
// most pairs have met; and the recomputation of the values alone.
#include "pairing/generator.h"
#include "pairing/keizer.h"
#include "pairing/pairround.h"
#include "platform/headless/headless.h"
#include "tournament/tournament.h"

#include <benchmark/benchmark.h>

namespace {

// An event of `roundsPlayed` rounds with the next one planned; maxMeetings 2 with clubs allows
// one rematch and never pairs club mates (newTournament keeps the pairing options a case before
// may have set, so every option the search reads is set here).
Tournament playedEvent(int players, int roundsPlayed, uint64_t seed, bool fromBothEnds,
                       bool rematchesAndClubs) {
    GeneratorOptions o;
    setUnscriptedPolicy(UnscriptedPolicy::confirm);
    allocateFixedTables();
    newTournament(true);
    tournament.keizerFromBothEnds = fromBothEnds ? 1 : 0;
    tournament.maxMeetings = rematchesAndClubs ? 2 : 1;
    tournament.clubAvoidance = rematchesAndClubs ? 2 : 0;
    o.seed = seed;
    o.entrants = players;
    o.rounds = roundsPlayed;
    o.pairingSystem = 6;
    o.absencePercent = 3;
    o.clubs = rematchesAndClubs ? 6 : 0;
    generateTournament(o);
    tournament.event.plannedRounds = static_cast<int16_t>(roundsPlayed + 1);
    return tournament;
}

// Pairs the planned round of `played` again and again.
void timePairing(benchmark::State& state, const Tournament& played) {
    int fallbacks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tournament = played;
        state.ResumeTiming();
        benchmark::DoNotOptimize(pairRound(80));
        fallbacks += neededFallback(lastPairingFallbacks) || lastPairingFallbacks.secondSearch;
    }
    state.counters["fallbacks"] = fallbacks;
}

void pairNinthRound(benchmark::State& state) {
    timePairing(state, playedEvent(static_cast<int>(state.range(0)), 8, 2024, state.range(1) != 0, false));
}
void pairNinthRoundRematchesClubs(benchmark::State& state) {
    timePairing(state, playedEvent(static_cast<int>(state.range(0)), 8, 2024, state.range(1) != 0, true));
}

// 61 players with one meeting allowed, the given number of rounds played and the next one paired.
void pairLateRound(benchmark::State& state) {
    timePairing(state,
                playedEvent(61, static_cast<int>(state.range(0)) - 1, 2025, state.range(1) != 0, false));
}

void recomputeValues(benchmark::State& state) {
    playedEvent(static_cast<int>(state.range(0)), 8, 2024, false, false);
    for (auto _ : state)
        recomputeKeizer();
}

} // namespace

BENCHMARK(pairNinthRound)
    ->ArgsProduct({{50, 200, 500, 999}, {0, 1}})
    ->ArgNames({"players", "bothEnds"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(pairNinthRoundRematchesClubs)
    ->ArgsProduct({{200, 999}, {0, 1}})
    ->ArgNames({"players", "bothEnds"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(pairLateRound)
    ->ArgsProduct({{25, 30, 40}, {0, 1}})
    ->ArgNames({"round", "bothEnds"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(recomputeValues)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(999)
    ->ArgName("players")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
