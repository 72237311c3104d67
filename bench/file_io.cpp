// Loading and saving the largest tournament a file can describe: 999 players, 200 rounds, every
// round paired and played. In memory (encode, decode) and through the disk (write, read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/support/fixture.h"
#include "results/load.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "results/trf.h"

namespace {

constexpr int players = 999;
constexpr int rounds = 200;

// The matrix is laid out directly: a file may hold more rounds than the pairing would let the
// matrix grow to, and the reader must cope with the largest one.
void buildLargest() {
    resetTournament();
    Tournament& t = tournament;
    for (int p = 0; p < players; ++p) {
        int i = appendPlayer("Player number " + std::to_string(p + 1));
        t.players[size_t(i)].nationalRating = int16_t(2400 - p);
        t.players[size_t(i)].fideRating = int16_t(2400 - p);
        t.players[size_t(i)].title = 1;
        // Days stay within 1 to 28, so the date exists in whichever month it falls.
        t.players[size_t(i)].birthDate = packDate(1 + p % 28, 1 + p % 12, 70 + p % 40);
    }
    t.event.plannedRounds = rounds;
    // No create or grow call runs here, so these counts must agree by hand with the arrays
    // assigned below: 999 players by 200 rounds is 199800 cells.
    t.roundCount = rounds;
    t.roundCapacity = rounds;
    t.playerCapacity = players;
    t.cellCount = players * rounds;
    t.pairingCapacity = (players + 1) / 2;
    t.matrix.assign(size_t(t.cellCount), RoundCell{});
    t.currentPairings.assign(size_t(players), PairingEntry{});
    t.shownPairings.assign(size_t(players), PairingEntry{});
    // Circle schedule of 1000 places, place 999 being the bye.
    const int n = players + 1;
    for (int r = 0; r < rounds; ++r) {
        int board = 0;
        for (int k = 0; k < n / 2; ++k) {
            // Place 999 stays fixed while the others turn around it. In round 0 the pairs are 999
            // and 0, 1 and 998, and so on to 499 and 500, so player r meets place 999 in round r
            // and has the bye.
            int a = k == 0 ? n - 1 : (r + k) % (n - 1);
            int b = (r + n - 1 - k) % (n - 1);
            if (a == n - 1 || b == n - 1) {
                int p = a == n - 1 ? b : a;
                cell(p, r) = RoundCell{-1, 0, codeFullBye};
                // Only the last round fills the current pairing list. The bye comes up at k = 0
                // and so takes entry 0, with the games after it.
                if (r == rounds - 1) t.currentPairings[size_t(board++)] = PairingEntry{int16_t(p), -1, 11};
                continue;
            }
            int result = (a + b + r) % 3;
            cell(a, r) = RoundCell{int16_t(b), 1, uint8_t(result == 0 ? 11 : result == 1 ? 6 : 1)};
            cell(b, r) = RoundCell{int16_t(a), -1, uint8_t(result == 0 ? 1 : result == 1 ? 6 : 11)};
            if (r == rounds - 1) t.currentPairings[size_t(board++)] = PairingEntry{int16_t(a), int16_t(b), 0};
        }
        // One date a round, in months of 28 days: round index 27 falls on day 28 of month 1, index
        // 28 on day 1 of month 2.
        t.roundDates[size_t(r)] = packDate(1 + r % 28, 1 + (r / 28) % 12, 117);
    }
    t.roundsPaired = rounds;
    // 500 boards: 499 games and the bye, as many as the last round put into currentPairings.
    t.boardCount = int16_t((players + 1) / 2);
}

// The first call builds the tournament and encodes it; later calls return the same bytes and leave
// the global tournament as it is. A benchmark that needs the tournament itself must therefore fill
// it again.
std::vector<uint8_t>& image() {
    static std::vector<uint8_t> bytes = [] {
        buildLargest();
        return encodeTournament(FileLayout::current);
    }();
    return bytes;
}

void BM_EncodeTournament(benchmark::State& state) {
    // Called first so that the one-time encoding stays out of the timing. buildLargest follows
    // because an earlier benchmark may have left another tournament in the global state.
    image();
    buildLargest();
    for (auto _ : state) benchmark::DoNotOptimize(encodeTournament(FileLayout::current));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image().size()));
}
BENCHMARK(BM_EncodeTournament)->Unit(benchmark::kMillisecond);

void BM_DecodeTournament(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = image();
    for (auto _ : state)
        if (decodeTournament(bytes.data(), bytes.size()) != FileReadStatus::ok) state.SkipWithError("refused");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeTournament)->Unit(benchmark::kMillisecond);

void BM_SaveTournamentFile(benchmark::State& state) {
    image();
    buildLargest();
    // The process id keeps two runs at the same time from writing to one file.
    std::string path = "/tmp/bravoni_bench_" + std::to_string(::getpid()) + ".VAZ";
    for (auto _ : state)
        if (!writeTournamentFile(path, FileLayout::current)) state.SkipWithError("not written");
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveTournamentFile)->Unit(benchmark::kMillisecond);

void BM_LoadTournamentFile(benchmark::State& state) {
    std::string path = "/tmp/bravoni_bench_load_" + std::to_string(::getpid()) + ".VAZ";
    // Written once before the loop, so only the loading is timed. The file is fresh, so its reads
    // usually come from the system's cache and not from the disk itself.
    writeFileSafely(path, image());
    for (auto _ : state)
        if (loadTournamentFile(path) != FileReadStatus::ok) state.SkipWithError("refused");
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadTournamentFile)->Unit(benchmark::kMillisecond);

void BM_ExportTrf(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = image();
    // The export reads the global tournament, so the image is decoded into it first, outside the
    // timing.
    decodeTournament(bytes.data(), bytes.size());
    for (auto _ : state) benchmark::DoNotOptimize(exportTrf());
}
BENCHMARK(BM_ExportTrf)->Unit(benchmark::kMillisecond);

// A real open of 357 players and 9 rounds, from its TRF.
void BM_ImportTrf(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    readWholeFile(std::string(BRAVONI_SOURCE_DIR) + "/tests/data/trf/prague-2026-group-d-r09.trf", bytes);
    // The reset runs once, so from the second pass on each import starts with the tournament that
    // the one before it left.
    resetTournament();
    for (auto _ : state)
        if (!importTrf(bytes.data(), bytes.size())) state.SkipWithError("refused");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ImportTrf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
