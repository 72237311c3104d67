// Round robins at their largest: pairing a round, and the forecast of the final standings of a
// half-played round robin (every open game predicted, the unplayed rounds written from the
// schedule). Team round robins of 40 teams on 8 boards as well.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "pairing/generator.h"
#include "pairing/pairround.h"
#include "pairing/roundrobin.h"
#include "results/ranking.h"
#include "platform/headless/headless.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

namespace {

// A round robin of `entrants` played through half of its rounds.
void halfPlayed(int entrants, bool teams) {
    resetTournament();
    resetHeadless();
    useModule("ZIDEDER.DLL");
    GeneratorOptions o;
    o.seed = 5;
    o.entrants = entrants;
    o.rounds = (entrants - 1) / 2;
    o.pairingSystem = teams ? 3 : 2;
    o.teamTournament = teams;
    o.boardsPerTeam = teams ? 8 : 1;
    generateTournament(o);
    // The rest of the cycle is to be forecast.
    tournament.event.plannedRounds = static_cast<int16_t>(entrants - 1);
    tournament.roundCount = tournament.event.plannedRounds;
    growRoundCapacity();
    if (pendingDialogScripts() || pendingMessageAnswers() || tournament.roundsPaired != o.rounds)
        std::abort();
}

void Forecast(benchmark::State& state) {
    const int entrants = static_cast<int>(state.range(0));
    const bool teams = state.range(1) != 0;
    halfPlayed(entrants, teams);
    ViewMode = 121;
    for (auto _ : state) {
        forecastStandings();
        benchmark::DoNotOptimize(forecastTotals.data());
    }
    state.SetLabel(teams ? "teams x 8 boards" : "players");
}
BENCHMARK(Forecast)->Args({20, 0})->Args({100, 0})->Args({40, 1})->Unit(benchmark::kMillisecond);

void PairNextRound(benchmark::State& state) {
    const int entrants = static_cast<int>(state.range(0));
    const bool teams = state.range(1) != 0;
    halfPlayed(entrants, teams);
    ViewMode = 80;
    for (auto _ : state) {
        pairRoundRobin();
        benchmark::DoNotOptimize(tournament.shownPairings.data());
    }
    state.SetLabel(teams ? "teams x 8 boards" : "players");
}
BENCHMARK(PairNextRound)->Args({100, 0})->Args({40, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
