// Pairing one round of a Swiss event after eight played rounds, for fields of 50 to 999 players,
// with each group-pairing method. The events come from the tournament generator (ratings spread,
// results by rating expectation); the 999th player joins late, because the round matrix is
// first created for at most 998 players.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>

#include "pairing/generator.h"
#include "pairing/rules.h"
#include "pairing/swiss.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

namespace {

const Tournament& eventAfterEightRounds(int players, int system, int method) {
    static std::map<std::pair<int, int>, Tournament> prepared;
    auto key = std::make_pair(players * 10 + system, method);
    auto found = prepared.find(key);
    if (found != prepared.end()) return found->second;

    resetTournament();
    tournament.swissMethod = static_cast<int16_t>(method);
    GeneratorOptions options;
    options.seed = 20261222 + players;
    options.entrants = std::min(players, 998);
    options.rounds = 8;
    options.pairingSystem = system;
    generateTournament(options);
    if (players > tournament.playerCount) {
        if (tournament.playerCount >= tournament.playerCapacity) growPlayerCapacity(players - tournament.playerCount);
        while (tournament.playerCount < players) appendPlayer("Late Entrant");
    }
    tournament.event.plannedRounds = 9;
    tournament.roundCount = 9;
    growRoundCapacity();
    return prepared.emplace(key, tournament).first->second;
}

void pairRoundNine(benchmark::State& state, int system) {
    int players = static_cast<int>(state.range(0));
    int method = static_cast<int>(state.range(1));
    const Tournament& prepared = eventAfterEightRounds(players, system, method);
    pairingWarning = nullptr;
    long long steps = 0;
    int fallbacks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tournament = prepared;
        ViewMode = 80;
        state.ResumeTiming();
        pairSwissRound();
        steps = swissOutcome.steps;
        fallbacks = swissOutcome.timedOut + swissOutcome.sequential + swissOutcome.listOrder;
    }
    state.counters["players"] = tournament.playerCount;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["fallbacks"] = fallbacks;
}

void BM_SwissRoundNine(benchmark::State& state) { pairRoundNine(state, 0); }
void BM_AmericanRoundNine(benchmark::State& state) { pairRoundNine(state, 4); }

void fields(benchmark::internal::Benchmark* b) {
    for (int method : {0, 2, 3})
        for (int players : {50, 200, 500, 999}) b->Args({players, method});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_SwissRoundNine)->Apply(fields);
// The American system keeps nearly every score apart, so its groups are tiny and its searches
// deep; fields of 500 and more still spend the budget in some rounds (see ARCHITECTURE.md).
BENCHMARK(BM_AmericanRoundNine)->Args({50, 0})->Args({200, 0})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
