/*
 * Checks the random source behind generated events and the ratings and results drawn from it. The
 * statistical cases draw thousands of values from a fixed seed, so a run repeats exactly and the
 * limits judge the shape of the distribution.
 */
#include "pairing/generatordraw.h"

#include <gtest/gtest.h>

namespace {

// All three generators advance together, since |= evaluates its right side even when differs is
// already true. A limit of zero or less must give 0.
TEST(GeneratorChance, SameSeedSameStream) {
    GeneratorRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; i++) {
        uint64_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.below(0), 0);
    EXPECT_EQ(a.below(-3), 0);
}

TEST(GeneratorChance, RatingSpreadOfAnOpenEvent) {
    GeneratorRandom random(7);
    // Unrated entries are counted apart, because their zeros would pull down the mean; about one
    // in twelve is expected.
    int unrated = 0, sum = 0, rated = 0, below1400 = 0, above2200 = 0;
    for (int i = 0; i < 12000; i++) {
        int r = drawRating(random);
        if (r == 0) {
            unrated++;
            continue;
        }
        ASSERT_GE(r, 1000);
        ASSERT_LE(r, 2750);
        sum += r;
        rated++;
        below1400 += r < 1400;
        above2200 += r > 2200;
    }
    EXPECT_NEAR(unrated, 1000, 150);
    EXPECT_NEAR(sum / rated, 1750, 25);
    // Both tails are well populated, as in an open event.
    EXPECT_GT(below1400, rated / 10);
    EXPECT_GT(above2200, rated / 20);
}

TEST(GeneratorChance, OutcomesFollowTheExpectation) {
    struct Row {
        int white, black;
        double minDraws, maxDraws, minScore, maxScore;
    } rows[] = {
        {1600, 1600, 0.25, 0.35, 0.50, 0.60}, // equals: about 30 % draws, white a little ahead
        {2500, 2500, 0.38, 0.50, 0.50, 0.60}, // strong equals draw more
        {2400, 1400, 0.00, 0.03, 0.97, 1.00}, // a 1000-point gap is nearly always won
        {1300, 2000, 0.00, 0.20, 0.00, 0.12},
        {0, 1150, 0.20, 0.35, 0.50, 0.60},    // unrated plays as 1150
    };
    for (const Row& row : rows) {
        GeneratorRandom random(11);
        int n = 20000, draws = 0, whitePoints = 0;
        for (int i = 0; i < n; i++) {
            int o = drawGameOutcome(random, row.white, row.black);
            draws += o == 0;
            // An outcome of -1, 0 or 1 becomes 0, 1 or 2 half points for white. With 8000 white
            // wins and 6000 draws in 20000 games the score is 22000 / 40000 = 0.55.
            whitePoints += o + 1;
        }
        double d = double(draws) / n, s = whitePoints / (2.0 * n);
        EXPECT_GE(d, row.minDraws) << row.white << "-" << row.black;
        EXPECT_LE(d, row.maxDraws) << row.white << "-" << row.black;
        EXPECT_GE(s, row.minScore) << row.white << "-" << row.black;
        EXPECT_LE(s, row.maxScore) << row.white << "-" << row.black;
    }
}

} // namespace
