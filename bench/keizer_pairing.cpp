// Pairing one Keizer round after eight played rounds, for 50 to 999 players: the whole pair-round
// operation (the recomputation of the Keizer values, the ordering and the search).
#include "pairing/generator.h"
#include "pairing/keizer.h"
#include "pairing/pairround.h"
#include "platform/headless/headless.h"
#include "tournament/tournament.h"

#include <benchmark/benchmark.h>

namespace {

void pairNinthRound(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const bool fromBothEnds = state.range(1) != 0;
    GeneratorOptions o;
    setUnscriptedPolicy(UnscriptedPolicy::confirm);
    allocateFixedTables();
    newTournament(true);
    tournament.keizerFromBothEnds = fromBothEnds ? 1 : 0;
    o.seed = 2024;
    o.entrants = players;
    o.rounds = 8;
    o.pairingSystem = 6;
    o.absencePercent = 3;
    generateTournament(o);
    tournament.event.plannedRounds = 9;
    const Tournament played = tournament;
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

} // namespace

BENCHMARK(pairNinthRound)
    ->ArgsProduct({{50, 200, 500, 999}, {0, 1}})
    ->ArgNames({"players", "bothEnds"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
