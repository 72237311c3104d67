#pragma once
// The program's one pseudo-random generator: a 32-bit linear congruential generator, so that a
// stored seed gives the same draws again (drawing of lots, colour draw, tie-break by lot).

#include <cstdint>

// x := v (the high half 0).
void seedRandom(uint16_t v);

// x := x * 214013 + 2531011 (mod 2^32); returns (x >> 16) & 32767.
int nextRandom();

// The current state, for tests and for saving a draw in progress.
uint32_t randomState();
