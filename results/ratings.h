#pragma once
// Rating figures computed from the players' ratings and the round matrix: the rating used for
// every calculation and ordering, team averages, the tournament performance, the score minus
// expected score (the factor a rating office multiplies by K), and the Belgian national number's
// check digit.

#include <cstdint>

struct PlayerRecord;

// The rating of a player chosen by `ratingChoice`: 0 international (national when there is
// none), 1 national when above 0 (else international), 2 the higher, other values international.
int32_t PlayerRating(const PlayerRecord& player, int ratingChoice);

// The rating used for calculations of an entrant: a player index, or a team index while the
// team view is on in list mode (then the team's average, 0 outside team tournaments).
int32_t RatingForCalculation(int entrant);

// Average rating of team t over its line-up of the round being prepared, truncated; 0 when the
// team has no boards.
int32_t TeamAverageRating(int team);

// Tournament performance of a player over his games played over the board up to the first
// round without a result; 0 without such a game.
int16_t PerformanceRating(int player);

// Sum over the rated games played (same rounds as the performance) of score minus expected
// score; 0 when the player's own rating is 0.
float ScoreMinusExpected(int player);

// The rating difference that a fraction p (0..1) of the points is worth, truncated toward zero:
// +667 at 1, -532 at 0, +190 at 0.75.
int PerformanceDifference(double fraction);

// W - We for one game: score w (0, 0.5 or 1) at rating difference d (own minus opponent's).
float ScoreMinusExpectedOfGame(double score, int ratingDifference);

// Belgian national number of a four-digit number n: n * 10 + check digit; 0 for n = 0.
int32_t NationalNumberCheckDigit(int32_t n);

// Whether the last digit of a five-digit national number is the check digit of the first four.
// A number of 0 or less means none and is valid.
bool NationalNumberIsValid(int32_t number);
