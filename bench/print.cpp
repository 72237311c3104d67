// Printing a 999-player standings list: the pages drawn onto recording canvases (the print loop
// and the renderer alone) and, in builds with Qt, written to a PDF file by Qt's PDF writer.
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
    if (!built) {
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
#endif

} // namespace

BENCHMARK_MAIN();
