// Entering and correcting every result of a full tournament: 999 players, 15 rounds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "results/scoring.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

namespace {

constexpr int players = 999;
constexpr int rounds = 15;

// The boards of every round, in the circle schedule: player r has the bye in round r.
std::vector<std::vector<PairingEntry>> schedule;

bool buildTournament999(int pairingSystem) {
    resetTournament();
    Tournament& t = tournament;
    t.event.pairingSystem = static_cast<int16_t>(pairingSystem);
    t.americanHandicap = 1;
    for (int p = 0; p < players; ++p) appendPlayer("Player " + std::to_string(p + 1));
    // The first matrix holds 999 players for at most 10 rounds; it then grows to 15.
    t.roundCount = 10;
    if (!createRoundTables()) return false;
    t.roundCount = rounds;
    if (!growRoundCapacity() || t.roundCapacity != rounds) return false;
    schedule.assign(rounds, {});
    for (int r = 0; r < rounds; ++r) {
        auto& boards = schedule[r];
        for (int k = 1; k <= players / 2; ++k) {
            int w = (r + k) % players, b = (r - k + players) % players;
            if (k % 2) std::swap(w, b);
            cell(w, r) = RoundCell{static_cast<int16_t>(b), 1, codeNone};
            cell(b, r) = RoundCell{static_cast<int16_t>(w), -1, codeNone};
            boards.push_back(PairingEntry{static_cast<int16_t>(w), static_cast<int16_t>(b), resultNone});
        }
        cell(r, r) = RoundCell{-1, 0, codeFullBye};
        boards.push_back(PairingEntry{static_cast<int16_t>(r), -1, resultFullBye});
    }
    t.roundsPaired = rounds;
    return true;
}

// Every round shown in turn; every board entered, then corrected to another result.
void enterAndCorrectAll(benchmark::State& state, int pairingSystem) {
    if (!buildTournament999(pairingSystem)) {
        state.SkipWithError("the tournament could not be built");
        return;
    }
    Tournament& t = tournament;
    long entered = 0;
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            const auto& boards = schedule[r];
            std::copy(boards.begin(), boards.end(), t.shownPairings.begin());
            t.boardCount = static_cast<int16_t>(boards.size());
            for (int i = 0; i + 1 < static_cast<int>(boards.size()); ++i) {
                entered += EnterResult(r, i, 1 + (i + r) % 3);
                entered += EnterResult(r, i, 1 + (i + r + 1) % 10);
            }
        }
    }
    benchmark::DoNotOptimize(entered);
    state.counters["results"] = benchmark::Counter(static_cast<double>(entered), benchmark::Counter::kIsRate);
}

void BM_EnterAndCorrectSwiss(benchmark::State& state) { enterAndCorrectAll(state, 0); }
void BM_EnterAndCorrectAmerican(benchmark::State& state) { enterAndCorrectAll(state, 4); }

} // namespace

BENCHMARK(BM_EnterAndCorrectSwiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterAndCorrectAmerican)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
