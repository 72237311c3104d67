#pragma once
// Tie-breaks: up to five rules from a catalogue of sixteen, placed in the tournament's ordered
// slots (`tieBreakOrder`, 0 ends the list). Values live in the tie-break table, five signed
// 16-bit values per entrant (player, or team in the team standings of a team tournament).

#include <cstdint>
#include <string>

enum TieBreakRule : int16_t {
    TieBreakNone = 0,
    TieBreakBuchholz = 1,             // half points
    TieBreakMedianBuchholz = 2,       // half points
    TieBreakSonnebornBerger = 3,      // quarter points
    TieBreakWinsAndDraws = 4,         // 3 a win, 1 a draw
    TieBreakProgressive = 5,          // half points
    TieBreakDirectEncounter = 6,      // half points, -1 = not all of the tied met
    TieBreakOpponentRating = 7,       // average rating of the opponents
    TieBreakManual = 8,               // half points, typed by the user
    TieBreakRandom = 9,               // 1..993
    TieBreakGameBuchholz = 10,        // match systems: half game points
    TieBreakGameMedianBuchholz = 11,  // match systems: half game points
    TieBreakGameSonnebornBerger = 12, // match systems: quarter game points
    TieBreakGameProgressive = 13,     // match systems: half game points
    TieBreakEarliestDifference = 14,  // larger ranks first
    TieBreakLowestOpponents = 15,     // round robins only; larger ranks first
    TieBreakRuleCount = 16
};

constexpr int TieBreakSlots = 5;

enum TieBreakDisplay { TieBreakShownInteger, TieBreakShownHalfPoints, TieBreakShownQuarterPoints };

// How values of a rule are shown: integer "%4d", half points "%5.1f" ("  ---" when negative),
// quarter points "%5.2f".
TieBreakDisplay TieBreakDisplayOf(int rule);
std::string FormatTieBreak(int rule, int value);

// Number of active slots: the index of the first slot holding 0 (5 if none does).
int ActiveTieBreakSlots();

// Whether the tie-breaks of the current list are those of teams (team view of a team tournament).
bool TieBreaksForTeams();

// Gives a negative `randomSeed` its value from the clock (seconds of the day / 2); a seed
// already fixed stays. The drawing of lots then gives the same values whenever it is repeated.
void fixRandomSeed();

// Reallocates the table for the larger of the player and team counts, zeroes every entrant's
// `tieBreakCount`, fixes a negative `randomSeed` and seeds the generator with it. Returns
// whether the table exists.
bool PrepareTieBreaks();

// Computes slot `slot` (0-based) of an entrant into the table and raises its `tieBreakCount` to
// at least slot + 1. Entrants must be computed slot by slot, and within a slot in increasing
// index order: direct encounter, earliest difference and lowest-scored opponents compare with
// the tied entrants computed before.
void ComputeTieBreak(int entrant, int slot);

// Computes slots 0 .. ActiveTieBreakSlots() - 1 for every entrant in that order and sets each
// `tieBreakCount`; after it the table can be read in any order.
void ComputeAllTieBreaks();

// The value of an entrant in a slot; 0 when the table does not hold it.
int16_t TieBreakValue(int entrant, int slot);
