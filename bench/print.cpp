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

// A generated event of `entrants` after `rounds`, kept while it is the one asked for, shown as
// the window shows view `view` in `layout` on a 1024-pixel screen.
bool shownEvent(int entrants, int rounds, int16_t view, int layout) {
    if (tournament.playerCount != entrants || tournament.roundsPaired != rounds) {
        resetTournament();
        GeneratorOptions o;
        o.entrants = entrants;
        o.rounds = rounds;
        if (generateTournament(o).size() != static_cast<size_t>(rounds)) return false;
    }
    ViewMode = view;
    standingsLayout = layout;
    teamView = false;
    listMode = true;
    SortEntrants();
    splashCounter = 0;
    screenClientWidth = 1024;
    RecordingCanvas screen;
    DrawList(screen, 0, 0, 1024, 768);
    return true;
}

bool standingsOf999() { return shownEvent(999, 9, 114, 0); }
bool gridOf169() { return shownEvent(169, 8, 113, 2); }

// The list the window shows, printed onto the headless printer's recorded pages.
void printToRecordedPages(benchmark::State& state, bool (*prepare)()) {
    if (!prepare()) return state.SkipWithError("the event could not be generated");
    setHeadlessPrinter(DeviceCaps{2480, 3508, 210, 297, 300, 300});
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<PrintJob> job = openPrintJob(PrintSetup{});
        if (printDisplayOn(*job, PrintSetup{}, &pages) != PrintOutcome::printed) return state.SkipWithError("not printed");
        resetHeadless();
    }
    state.counters["pages"] = pages;
}

void PrintWideGridToRecordedPages(benchmark::State& state) { printToRecordedPages(state, gridOf169); }
BENCHMARK(PrintWideGridToRecordedPages)->Unit(benchmark::kMillisecond);

void PrintStandingsToRecordedPages(benchmark::State& state) { printToRecordedPages(state, standingsOf999); }
BENCHMARK(PrintStandingsToRecordedPages)->Unit(benchmark::kMillisecond);

#if BRAVONI_PDF
// The same written to a PDF file by Qt's PDF writer.
void printToPdf(benchmark::State& state, bool (*prepare)()) {
    if (!prepare()) return state.SkipWithError("the event could not be generated");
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

void PrintStandingsToPdf(benchmark::State& state) { printToPdf(state, standingsOf999); }
BENCHMARK(PrintStandingsToPdf)->Unit(benchmark::kMillisecond);

void PrintWideGridToPdf(benchmark::State& state) { printToPdf(state, gridOf169); }
BENCHMARK(PrintWideGridToPdf)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
