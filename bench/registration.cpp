// Registration at full size: the linear search of a national rating list, copying and pasting
// 999 players through the clipboard text, and numbering 999 players by rating.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "registration/paste.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "tests/registration/dbf_builder.h"
#include "tests/support/fixture.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

// A rating list of `records` players in the shipped layout; no record holds 99999, so a search
// for it reads them all.
std::vector<uint8_t> ratingList(int records) {
    std::vector<DbfRow> rows;
    rows.reserve(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i) {
        // The number runs from 10000 to 99998 and then starts over: record 89998 gets 99998 and
        // record 89999 gets 10000 again, so a list of 100000 holds some numbers twice but still
        // not 99999. Keep the modulus below 90000, or the searches below could find a player and
        // stop early.
        rows.push_back(dbfRow(std::to_string(10000 + i % 89999), "PLAYER " + std::to_string(i), i % 3 ? "M" : "F",
                              std::to_string(100 + i % 400), "19800101", std::to_string(1000 + i % 1500), "   "));
    }
    return buildDbf(standardDbfFields(), rows);
}

void BM_RatingListSearch(benchmark::State& state) {
    const auto table = ratingList(static_cast<int>(state.range(0)));
    RatingListEntry found;
    for (auto _ : state) benchmark::DoNotOptimize(findInRatingList(table.data(), table.size(), 99999, found));
    // The number sought is absent, so each iteration counts the whole table as read; a number that
    // is found would make this rate too high.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.size()));
}
BENCHMARK(BM_RatingListSearch)->Arg(10000)->Arg(100000);

void BM_RatingListLookupFromFile(benchmark::State& state) {
    const auto table = ratingList(static_cast<int>(state.range(0)));
    const auto path = (std::filesystem::temp_directory_path() / "bravoni-bench-PLAYER.DBF").string();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the first lookup opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(table.data()),
                                                static_cast<std::streamsize>(table.size()));
    RatingListEntry found;
    for (auto _ : state) benchmark::DoNotOptimize(lookupPlayerInFile(path, 99999, found));
    std::filesystem::remove(path);
}
BENCHMARK(BM_RatingListLookupFromFile)->Arg(100000)->Unit(benchmark::kMillisecond);

void fill999() {
    resetTournament();
    for (int p = 0; p < maxPlayers; ++p) {
        const int i = appendPlayer("Player number " + std::to_string(p + 1));
        // 37 shares no factor with 1500, so the 999 ratings all differ and are spread out of entry
        // order: player 40 gets 2480, player 41 gets 1017.
        tournament.players[i].nationalRating = static_cast<int16_t>(1000 + (p * 37) % 1500);
        tournament.players[i].nationalId = static_cast<uint16_t>(1000 + p);
    }
    SortEntrants();
}

void BM_Copy999Players(benchmark::State& state) {
    fill999();
    std::vector<int> rows;
    // Rows are positions in the sorted order, not player indices, so they can be listed only after
    // fill999 has sorted.
    for (int r = 0; r < tournament.orderCount; ++r) rows.push_back(r);
    for (auto _ : state) benchmark::DoNotOptimize(copyPlayers(rows));
}
BENCHMARK(BM_Copy999Players)->Unit(benchmark::kMillisecond);

void BM_Paste999Players(benchmark::State& state) {
    fill999();
    std::vector<int> rows;
    for (int r = 0; r < tournament.orderCount; ++r) rows.push_back(r);
    const std::string text = copyPlayers(rows);
    for (auto _ : state) {
        state.PauseTiming();
        // Each paste must start from an empty tournament: names still registered from the previous
        // iteration would raise a question for every line. The resets stay outside the timing.
        resetTournament();
        resetHeadless();
        state.ResumeTiming();
        benchmark::DoNotOptimize(pastePlayers(text));
    }
}
BENCHMARK(BM_Paste999Players)->Unit(benchmark::kMillisecond);

void BM_ClubNamesOf999Players(benchmark::State& state) {
    fill999();
    programDirectory = std::string(BRAVONI_BIN_DIR) + "/";
    // Neighbouring players alternate between two clubs, 999 for even indices and 123 for odd ones,
    // so no two lookups in a row ask for the same number.
    for (int p = 0; p < maxPlayers; ++p) tournament.players[p].club = static_cast<int16_t>(p % 2 ? 123 : 999);
    for (auto _ : state) {
        size_t letters = 0;
        for (int p = 0; p < maxPlayers; ++p) letters += clubName(tournament.players[p].club).size();
        benchmark::DoNotOptimize(letters);
    }
}
BENCHMARK(BM_ClubNamesOf999Players)->Unit(benchmark::kMillisecond);

void BM_Renumber999Players(benchmark::State& state) {
    fill999();
    tournament.numberingOrder = 0;
    // Nothing is reset between iterations, so every pass after the first renumbers a field that is
    // already numbered.
    for (auto _ : state) renumberAll();
}
BENCHMARK(BM_Renumber999Players)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
