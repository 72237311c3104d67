// Export of the standings with tie-breaks and every round's pairing list (kind 2) of a full field:
// 999 players after 15 rounds, as text and as a web page.
#include <benchmark/benchmark.h>

#include "bench/field.h"
#include "tournament/settings.h"
#include "views/export.h"

namespace {

void exportAllRounds(benchmark::State& state, bool html) {
    if (!buildBenchField()) {
        state.SkipWithError("the field could not be built");
        return;
    }
    ListOptions& o = settings.listOptions;
    o.showTieBreaks = o.showGamesPlayed = o.showPerformance = o.showScoreMinusExpected = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        ExportDocument document;
        ExportStandingsWithAllRounds(document);
        std::string out = html ? exportHtml(document) : exportText(document, separatorPadded);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(bytes);
}

void AllRoundsAsText(benchmark::State& state) { exportAllRounds(state, false); }
void AllRoundsAsWebPage(benchmark::State& state) { exportAllRounds(state, true); }

} // namespace

BENCHMARK(AllRoundsAsText)->Unit(benchmark::kMillisecond);
BENCHMARK(AllRoundsAsWebPage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
