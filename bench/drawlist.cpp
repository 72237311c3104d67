// Painting the lists: one screenful of the standings of 999 players with five tie-break
// columns (at the top and scrolled to the middle, and the whole list as on paper), and the grid
// cross table of a 24-player round robin. The canvas only counts its calls, so the figures are
// the renderer's own; the counters say how many texts and lines a paint draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "pairing/roundrobin.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

namespace {

// A device of fixed pitch (8 × 16) that draws nothing.
class CountingCanvas : public Canvas {
  public:
    DeviceCaps caps() const override { return {1024, 768, 271, 203, 96, 96}; }
    void selectFont(const Font& f) override { font = f; }
    TextMetrics textMetrics() override { return {height(), height() * 4 / 5, height() / 5, 0, width(), width()}; }
    TextSize textExtent(std::string_view text) override { return {static_cast<int>(text.size()) * width(), height()}; }
    void drawText(int, int, std::string_view) override { ++texts; }
    void setTextColour(Colour) override {}
    void setBackgroundColour(Colour) override {}
    void setBackgroundMode(BackgroundMode) override {}
    void setPen(Colour, int, PenStyle) override {}
    void setBrush(Colour, BrushStyle) override {}
    void drawLine(int, int, int, int) override { ++lines; }
    void drawRectangle(int, int, int, int) override {}
    void fillRectangle(int, int, int, int, Colour) override {}
    void invertRectangle(int, int, int, int) override {}
    void drawBitmap(const Bitmap&, int, int, int, int, StretchMode) override {}

    long texts = 0, lines = 0;

  private:
    int height() const { return font.height ? std::abs(font.height) : 16; }
    int width() const { return font.width ? std::abs(font.width) : height() / 2; }
    Font font;
};

// The round-robin schedule's first `rounds` rounds with results drawn from a fixed seed.
bool buildField(int players, int rounds, int system) {
    resetTournament();
    Tournament& t = tournament;
    t.event.pairingSystem = static_cast<int16_t>(system);
    for (int p = 0; p < players; ++p) {
        int at = appendPlayer("Player number " + std::to_string(p + 1));
        if (at < 0) return false;
        t.players[at].nationalRating = static_cast<int16_t>(1200 + (p * 7919) % 1300);
        setText(t.players[at].federation, 3, p % 2 ? "NED" : "BEL");
    }
    // The first matrix holds fewer cells than a full field of many rounds: grow it as pairing does.
    t.roundCount = static_cast<int16_t>(std::min(rounds, 10));
    if (!createRoundTables()) return false;
    t.roundCount = static_cast<int16_t>(rounds);
    t.event.plannedRounds = static_cast<int16_t>(rounds);
    if (!growRoundCapacity() || t.roundCapacity < rounds) return false;
    uint32_t x = 12345;
    std::vector<ScheduleGame> games;
    for (int r = 0; r < rounds; ++r) {
        roundRobinSchedule(players, r, games);
        for (const ScheduleGame& g : games) {
            if (g.black < 0) {
                cell(g.white, r) = RoundCell{-1, 0, codeFullBye};
                t.players[g.white].score = static_cast<int16_t>(t.players[g.white].score + ResultPoints(codeFullBye));
                continue;
            }
            x = x * 214013u + 2531011u;
            int draw = (x >> 16) % 3;
            uint8_t cw = draw == 0 ? codeWin : draw == 1 ? codeDraw : codeLoss;
            uint8_t cb = draw == 0 ? codeLoss : draw == 1 ? codeDraw : codeWin;
            cell(g.white, r) = RoundCell{static_cast<int16_t>(g.black), 1, cw};
            cell(g.black, r) = RoundCell{static_cast<int16_t>(g.white), -1, cb};
            t.players[g.white].score = static_cast<int16_t>(t.players[g.white].score + ResultPoints(cw));
            t.players[g.black].score = static_cast<int16_t>(t.players[g.black].score + ResultPoints(cb));
        }
    }
    t.roundsPaired = static_cast<int16_t>(rounds);
    t.shownRound = static_cast<int16_t>(rounds);
    return true;
}

void prepare(int view, int layout) {
    const int16_t slots[5] = {TieBreakBuchholz, TieBreakMedianBuchholz, TieBreakSonnebornBerger,
                              TieBreakProgressive, TieBreakDirectEncounter};
    for (int s = 0; s < 5; ++s) tournament.tieBreakOrder[s] = slots[s];
    settings.listOptions.showTieBreaks = 1;
    ViewMode = static_cast<int16_t>(view);
    listMode = true;
    standingsLayout = layout;
    SortEntrants();
    splashCounter = 0;
    screenClientWidth = 1024;
}

void paint(benchmark::State& state, int32_t scroll, int height) {
    CountingCanvas canvas;
    for (auto _ : state) DrawList(canvas, 0, -scroll, 1024, height);
    state.counters["texts"] = benchmark::Counter(static_cast<double>(canvas.texts) / state.iterations());
    state.counters["lines"] = benchmark::Counter(static_cast<double>(canvas.lines) / state.iterations());
}

void BM_Standings999FiveTieBreaks(benchmark::State& state) {
    if (!buildField(999, 15, 0)) return state.SkipWithError("the field could not be built");
    prepare(114, 0);
    const int32_t scroll = static_cast<int32_t>(state.range(0)) * 16;
    paint(state, scroll, state.range(1) ? 16 * 1010 : 768 + 16);
}
// A screenful at the top and scrolled to row 500; the whole list at once as a long page.
BENCHMARK(BM_Standings999FiveTieBreaks)->Args({0, 0})->Args({500, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

void BM_GridRoundRobin24(benchmark::State& state) {
    if (!buildField(24, 23, 2)) return state.SkipWithError("the field could not be built");
    prepare(113, 2);
    paint(state, 0, 768 + 16);
}
BENCHMARK(BM_GridRoundRobin24)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
