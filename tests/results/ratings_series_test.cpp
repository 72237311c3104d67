#include <gtest/gtest.h>

#include "results/ratings.h"

TEST(RatingSeries, PerformanceDifferenceAtTheKnownFractions) {
    struct Row { double fraction; int difference; };
    for (Row row : {Row{1.0, 667}, Row{0.0, -532}, Row{0.75, 190}, Row{0.25, -190}, Row{0.5, 0}})
        EXPECT_EQ(PerformanceDifference(row.fraction), row.difference) << row.fraction;
}

TEST(RatingSeries, ExpectedScoreAtPlusTwoHundred) {
    // We = 0.758 at +200: a win is worth +0.242, a loss -0.758, a draw -0.258.
    EXPECT_NEAR(ScoreMinusExpectedOfGame(1.0, 200), 0.242, 0.0005);
    EXPECT_NEAR(ScoreMinusExpectedOfGame(0.0, 200), -0.758, 0.0005);
    EXPECT_NEAR(ScoreMinusExpectedOfGame(0.5, 200), -0.258, 0.0005);
    // Symmetric around an equal rating.
    EXPECT_NEAR(ScoreMinusExpectedOfGame(1.0, -200), 0.758, 0.0005);
    EXPECT_FLOAT_EQ(ScoreMinusExpectedOfGame(0.5, 0), 0.0f);
}

TEST(RatingSeries, LargeRatingDifferencesStayWithinOnePoint) {
    // Where the series would not converge, the expected score still approaches 1.
    for (int d : {900, 1000, 1500, 3000}) {
        EXPECT_NEAR(ScoreMinusExpectedOfGame(1.0, d), 0.0, 0.001) << d;
        EXPECT_NEAR(ScoreMinusExpectedOfGame(0.0, -d), 0.0, 0.001) << d;
        EXPECT_NEAR(ScoreMinusExpectedOfGame(0.0, d), -1.0, 0.001) << d;
    }
    EXPECT_NEAR(ScoreMinusExpectedOfGame(1.0, 800), 0.0025, 0.0001);
}

TEST(NationalNumber, CheckDigitAndValidation) {
    struct Row { int32_t n; int32_t number; };
    // 1234: 5 + 8 + 9 + 8 = 30, (132 - 30) mod 11 = 3. 0 is no number. 14 gives a check of 0,
    // which becomes 1; 6 gives 10, which becomes 0.
    for (Row row : {Row{1234, 12343}, Row{0, 0}, Row{14, 141}, Row{6, 60}, Row{9, 94}}) {
        EXPECT_EQ(NationalNumberCheckDigit(row.n), row.number) << row.n;
        EXPECT_TRUE(NationalNumberIsValid(row.number)) << row.number;
    }
    EXPECT_FALSE(NationalNumberIsValid(12344));
    EXPECT_FALSE(NationalNumberIsValid(5));
    EXPECT_TRUE(NationalNumberIsValid(-3));
    // Numbers beyond four digits still give a digit, never a negative one.
    int32_t big = NationalNumberCheckDigit(65535);
    EXPECT_GE(big % 10, 0);
    EXPECT_TRUE(NationalNumberIsValid(big));
}
