// Standings with tie-breaks and the pairing sort of a full field: 999 players after 15 rounds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "results/ranking.h"
#include "results/scoring.h"
#include "results/tiebreak.h"
#include "bench/field.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

namespace {

void sortInView(benchmark::State& state, int view, int16_t swissMethod) {
    if (!buildBenchField()) {
        state.SkipWithError("the field could not be built");
        return;
    }
    tournament.swissMethod = swissMethod;
    for (auto _ : state) {
        ViewMode = static_cast<int16_t>(view);
        SortEntrants();
        benchmark::DoNotOptimize(tournament.order.data());
    }
}

// Standings with five tie-break slots (view 114).
void StandingsWithTieBreaks(benchmark::State& state) { sortInView(state, 114, 0); }
// The order in which the Swiss search pairs the next round, by tie-breaks.
void PairingSortByTieBreaks(benchmark::State& state) { sortInView(state, 80, 1); }
// The same without tie-breaks.
void PairingSort(benchmark::State& state) { sortInView(state, 80, 0); }

} // namespace

BENCHMARK(StandingsWithTieBreaks)->Unit(benchmark::kMillisecond);
BENCHMARK(PairingSortByTieBreaks)->Unit(benchmark::kMillisecond);
BENCHMARK(PairingSort)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
