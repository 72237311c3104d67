// The rounds that once took the pairing search longest, each saved in tests/data/rounds as it
// stood before the round was paired (bench_pairing_sweep --only SEED --save-before ROUND FILE):
//
//   swiss-750-seed98-round9      --system 0 --seeds 10: Swiss, 750 entrants, default options
//   american-999-seed88-round8   the default sweep: American, 999 entrants
//   swiss-750-seed99-round3      --system 0 --seeds 10: two meetings, method 2, absences
//   american-999-seed63-round2   --system 4 --seeds 6: American, 999 entrants
//   swiss-333-seed76-round3      --system 0 --seeds 10: two sections
//   american-750-seed100-round9  --system 4 --seeds 10: American, 750 entrants
//   american-750-seed94-round11  --system 4 --seeds 10: near pairing, two meetings
//   american-750-seed100-round11 --system 4 --seeds 10
//   american-750-seed100-round13 --system 4 --seeds 10
//
// Each iteration pairs the round as command 80 does; the counters say which fallback the round
// needed, how many steps the Swiss search took and the peak resident memory of the process
// (Linux), which includes the tournament. `bravoni-cli pair FILE` pairs the same round alone.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

#include "pairing/pairround.h"
#include "pairing/swiss.h"
#include "platform/headless/headless.h"
#include "tournament/file.h"
#include "tournament/tournament.h"

namespace {

const char* const rounds[] = {
    "swiss-750-seed98-round9",     "american-999-seed88-round8",   "swiss-750-seed99-round3",
    "american-999-seed63-round2",  "swiss-333-seed76-round3",      "american-750-seed100-round9",
    "american-750-seed94-round11", "american-750-seed100-round11", "american-750-seed100-round13"};

double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_PairSavedRound(benchmark::State& state) {
    const std::string name = rounds[state.range(0)];
    setUnscriptedPolicy(UnscriptedPolicy::confirm);
    allocateFixedTables();
    if (readTournamentFile(std::string(BRAVONI_SOURCE_DIR) + "/tests/data/rounds/" + name + ".vaz") !=
        FileReadStatus::ok) {
        state.SkipWithError(("cannot read " + name).c_str());
        return;
    }
    const Tournament saved = tournament;
    int fallbacks = 0;
    long long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tournament = saved;
        presetFirstBoardColour = 0;
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        state.ResumeTiming();
        PairRoundStatus status = pairRound(80);
        benchmark::DoNotOptimize(status);
        fallbacks = neededFallback(lastPairingFallbacks);
        steps = swissOutcome.steps;
    }
    state.SetLabel(name);
    state.counters["fallback"] = fallbacks;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["peak MB"] = peakMegabytes();
}

} // namespace

BENCHMARK(BM_PairSavedRound)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
