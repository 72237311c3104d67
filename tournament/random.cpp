/*
 * Steps one process-wide 32-bit state; from seed 0 the first draw is 38.
 */
#include "tournament/random.h"

namespace {
uint32_t state = 0;
}

void seedRandom(uint16_t v) { state = v; }

int nextRandom() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 32767u);
}

uint32_t randomState() { return state; }
