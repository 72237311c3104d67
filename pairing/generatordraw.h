// Chance for the random tournament generator: its own seeded engine (so that generating an event
// never disturbs the program's lot generator), a realistic rating spread and game results drawn
// from the rating expectation.
#pragma once

#include <cstdint>

// A small, fast generator with 64 bits of state; the same seed gives the same stream on every
// compiler and library (nothing of <random>'s distributions is used, their output differs
// between libraries).
struct GeneratorRandom {
    uint64_t state = 0;
    explicit GeneratorRandom(uint64_t seed) : state(seed) {}
    uint64_t next();
    // Uniform in 0 .. bound - 1; 0 when bound is 0 or less.
    int below(int bound);
    // Uniform in [0, 1).
    double unit();
    // Standard normal deviate.
    double normal();
};

// A rating for one player of an open event: roughly normal around 1750 with a spread of 330,
// kept between 1000 and 2750, and 0 (no rating) for about one player in twelve.
int drawRating(GeneratorRandom& random);

// The rating used to decide a game: unrated players play as 1150.
int playingStrength(int rating);

// Expected score of a player of rating a against one of rating b, 0..1 (the usual logistic
// curve with a 400-point scale).
double expectedScore(int a, int b);

// Outcome of one game from white's point of view: 1 white wins, 0 draw, -1 black wins.
// White plays as if 35 points stronger; draws are most frequent between equals and in strong
// games (about 30 % at 1600 and 45 % at 2500 between equals), rarer as the gap grows.
int drawGameOutcome(GeneratorRandom& random, int whiteRating, int blackRating);
