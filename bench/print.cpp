// Printing a 999-player standings list: the pages drawn onto recording canvases (the print loop
// and the renderer alone) and, in builds with Qt, written to a PDF file by Qt's PDF writer. And
// the grid cross table of a 169-player Swiss, too wide for the paper: measured at the smallest
// size, cut into strips, every page drawn twice (the headings and the band of rows).
#include <benchmark/benchmark.h>

#include "pairing/generator.h"
#include "platform/headless/headless.h"
#include "platform/pdf.h"
#include "results/ranking.h"
#include "tests/support/fixture.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/printcommands.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

bool standingsOf999() {
    static bool built = false;
    if (!built || tournament.playerCount != 999) {
        resetTournament();
        GeneratorOptions o;
        o.entrants = 999;
        o.rounds = 9;
        if (generateTournament(o).size() != 9u) return false;
        built = true;
    }
    ViewMode = 114;
    teamView = false;
    listMode = true;
    SortEntrants();
    splashCounter = 0;
    screenClientWidth = 1024;
    RecordingCanvas screen;
    DrawList(screen, 0, 0, 1024, 768);
    return true;
}

bool gridOf169() {
    resetTournament();
    GeneratorOptions o;
    o.entrants = 169;
    o.rounds = 8;
    if (generateTournament(o).size() != 8u) return false;
    ViewMode = 113;
    standingsLayout = 2;
    teamView = false;
    listMode = true;
    SortEntrants();
    splashCounter = 0;
    screenClientWidth = 1024;
    RecordingCanvas screen;
    DrawList(screen, 0, 0, 1024, 768);
    return true;
}

void PrintWideGridToRecordedPages(benchmark::State& state) {
    if (!gridOf169()) return state.SkipWithError("the event could not be generated");
    setHeadlessPrinter(DeviceCaps{2480, 3508, 210, 297, 300, 300});
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<PrintJob> job = openPrintJob(PrintSetup{});
        if (printDisplayOn(*job, PrintSetup{}, &pages) != PrintOutcome::printed) return state.SkipWithError("not printed");
        resetHeadless();
    }
    state.counters["pages"] = pages;
    standingsLayout = 0;
}
BENCHMARK(PrintWideGridToRecordedPages)->Unit(benchmark::kMillisecond);

void PrintStandingsToRecordedPages(benchmark::State& state) {
    if (!standingsOf999()) return state.SkipWithError("the event could not be generated");
    const DeviceCaps a4{2480, 3508, 210, 297, 300, 300};
    setHeadlessPrinter(a4);
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<PrintJob> job = openPrintJob(PrintSetup{});
        if (printDisplayOn(*job, PrintSetup{}, &pages) != PrintOutcome::printed) return state.SkipWithError("not printed");
        resetHeadless();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(PrintStandingsToRecordedPages)->Unit(benchmark::kMillisecond);

#if BRAVONI_PDF
void PrintStandingsToPdf(benchmark::State& state) {
    if (!standingsOf999()) return state.SkipWithError("the event could not be generated");
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bravoni-bench-" + std::to_string(::getpid()) + ".pdf")).string();
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<PrintJob> job = openPdfJob(path, Paper::a4);
        if (printDisplayOn(*job, PrintSetup{}, &pages) != PrintOutcome::printed) return state.SkipWithError("not written");
    }
    std::error_code error;
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
    std::filesystem::remove(path, error);
}
BENCHMARK(PrintStandingsToPdf)->Unit(benchmark::kMillisecond);

void PrintWideGridToPdf(benchmark::State& state) {
    if (!gridOf169()) return state.SkipWithError("the event could not be generated");
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bravoni-bench-grid-" + std::to_string(::getpid()) + ".pdf")).string();
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<PrintJob> job = openPdfJob(path, Paper::a4);
        if (printDisplayOn(*job, PrintSetup{}, &pages) != PrintOutcome::printed) return state.SkipWithError("not written");
    }
    std::error_code error;
    state.counters["pages"] = pages;
    std::filesystem::remove(path, error);
    standingsLayout = 0;
}
BENCHMARK(PrintWideGridToPdf)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
