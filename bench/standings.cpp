// Standings with tie-breaks and the pairing sort of a full field: 999 players after 15 rounds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "results/ranking.h"
#include "results/scoring.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

namespace {

constexpr int players = 999;
constexpr int rounds = 15;

// A circle schedule (player r has the bye in round r) with results drawn from a fixed seed.
bool buildField() {
    resetTournament();
    Tournament& t = tournament;
    for (int p = 0; p < players; ++p) {
        int at = appendPlayer("Player " + std::to_string(p + 1));
        if (at < 0) return false;
        t.players[at].nationalRating = static_cast<int16_t>(1200 + (p * 7919) % 1300);
    }
    t.roundCount = 10;
    if (!createRoundTables()) return false;
    t.roundCount = rounds;
    if (!growRoundCapacity() || t.roundCapacity != rounds) return false;
    uint32_t x = 12345;
    for (int r = 0; r < rounds; ++r) {
        for (int k = 1; k <= players / 2; ++k) {
            int w = (r + k) % players, b = (r - k + players) % players;
            if (k % 2) std::swap(w, b);
            x = x * 214013u + 2531011u;
            int draw = (x >> 16) % 3;
            uint8_t cw = draw == 0 ? codeWin : draw == 1 ? codeDraw : codeLoss;
            uint8_t cb = draw == 0 ? codeLoss : draw == 1 ? codeDraw : codeWin;
            cell(w, r) = RoundCell{static_cast<int16_t>(b), 1, cw};
            cell(b, r) = RoundCell{static_cast<int16_t>(w), -1, cb};
            t.players[w].score = static_cast<int16_t>(t.players[w].score + ResultPoints(cw));
            t.players[b].score = static_cast<int16_t>(t.players[b].score + ResultPoints(cb));
        }
        cell(r, r) = RoundCell{-1, 0, codeFullBye};
        t.players[r].score = static_cast<int16_t>(t.players[r].score + ResultPoints(codeFullBye));
    }
    t.roundsPaired = rounds;
    const int16_t slots[5] = {TieBreakBuchholz, TieBreakMedianBuchholz, TieBreakSonnebornBerger,
                              TieBreakProgressive, TieBreakDirectEncounter};
    for (int s = 0; s < 5; ++s) t.tieBreakOrder[s] = slots[s];
    return true;
}

void sortInView(benchmark::State& state, int view, int16_t swissMethod) {
    if (!buildField()) {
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
