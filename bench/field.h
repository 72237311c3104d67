/*
 * Fills the global tournament in place, so a benchmark calls buildBenchField once before its timed
 * loop and then works on that shared state. Players come first, then the round tables, then the
 * results, since a game is written into two cells of those tables and added to both scores. A
 * false return leaves the tournament partly built, so the caller has to stop there.
 */
#pragma once
// A full field for the benchmarks: 999 players after 15 rounds of a circle schedule (player r has
// the bye in round r), results drawn from a fixed seed, five tie-break slots.

#include <cstdint>
#include <string>
#include <utility>

#include "results/scoring.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

constexpr int benchPlayers = 999;
constexpr int benchRounds = 15;

inline bool buildBenchField() {
    resetTournament();
    Tournament& t = tournament;
    for (int p = 0; p < benchPlayers; ++p) {
        int at = appendPlayer("Player " + std::to_string(p + 1));
        if (at < 0) return false;
        t.players[at].nationalRating = static_cast<int16_t>(1200 + (p * 7919) % 1300);
    }
    // Ten rounds of 999 players take 9990 cells, which the first matrix can hold; 15 rounds need
    // 14985, so it is grown afterwards.
    t.roundCount = 10;
    if (!createRoundTables()) return false;
    t.roundCount = benchRounds;
    if (!growRoundCapacity() || t.roundCapacity != benchRounds) return false;
    uint32_t x = 12345;
    for (int r = 0; r < benchRounds; ++r) {
        for (int k = 1; k <= benchPlayers / 2; ++k) {
            // Round 0 with k = 1 gives 1 and 998, and the swap for odd k makes 998 White. Adding
            // benchPlayers keeps the left side of % from going negative when k exceeds r.
            int w = (r + k) % benchPlayers, b = (r - k + benchPlayers) % benchPlayers;
            if (k % 2) std::swap(w, b);
            x = x * 214013u + 2531011u;
            // The low bits of such a generator repeat quickly, so the upper ones are used.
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
    t.roundsPaired = benchRounds;
    const int16_t slots[5] = {TieBreakBuchholz, TieBreakMedianBuchholz, TieBreakSonnebornBerger,
                              TieBreakProgressive, TieBreakDirectEncounter};
    for (int s = 0; s < 5; ++s) t.tieBreakOrder[s] = slots[s];
    return true;
}

