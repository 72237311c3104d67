/*
 * Turns one seeded stream of 64-bit numbers into ratings and game outcomes. Random values come
 * from next(), which advances the state, so adding, dropping or reordering a draw changes whatever
 * is drawn later from the same seed.
 */
#include "pairing/generatordraw.h"

#include <algorithm>
#include <cmath>

uint64_t GeneratorRandom::next() {
    // splitmix64: every seed, 0 included, gives a well mixed stream.
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int GeneratorRandom::below(int bound) {
    // Returns without advancing the stream.
    if (bound <= 0) return 0;
    return static_cast<int>(next() % static_cast<uint64_t>(bound));
}

// Keeps the top 53 bits, which a double holds exactly, and scales by 2^-53, so 1 is never reached.
double GeneratorRandom::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double GeneratorRandom::normal() {
    // Box-Muller; 1 - unit() keeps the logarithm away from 0.
    double u = 1.0 - unit();
    double v = unit();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

int drawRating(GeneratorRandom& random) {
    // An unrated player consumes one number, a rated one three.
    if (random.below(12) == 0) return 0;
    double r = 1750.0 + 330.0 * random.normal();
    return std::clamp(static_cast<int>(std::lround(r)), 1000, 2750);
}

int playingStrength(int rating) { return rating > 0 ? rating : 1150; }

double expectedScore(int a, int b) { return 1.0 / (1.0 + std::pow(10.0, (b - a) / 400.0)); }

int drawGameOutcome(GeneratorRandom& random, int whiteRating, int blackRating) {
    int w = playingStrength(whiteRating) + 35;
    int b = playingStrength(blackRating);
    double e = expectedScore(w, b);
    double level = std::clamp((w + b) / 2.0, 1000.0, 2800.0);
    double drawEqual = 0.30 + (level - 1600.0) * (0.15 / 900.0);
    drawEqual = std::clamp(drawEqual, 0.15, 0.50);
    // The draw share shrinks with the gap and never exceeds what the expectation leaves room for.
    double pDraw = drawEqual * (1.0 - std::fabs(2.0 * e - 1.0));
    pDraw = std::min(pDraw, 2.0 * std::min(e, 1.0 - e));
    // A draw is worth half a point, so this keeps white's mean score at e: 1600 against 1600 gives
    // e 0.55, draw 0.27, win 0.41.
    double pWin = e - pDraw / 2.0;
    double u = random.unit();
    if (u < pWin) return 1;
    if (u < pWin + pDraw) return 0;
    return -1;
}
