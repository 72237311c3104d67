#include "results/ratings.h"

#include <cmath>

int PerformanceDifference(double p) {
    double x = (p - 0.5) * 1.772454;
    double m = x * x;
    // The series of the inverse error function; the exponential factor only lifts the values
    // close to a full score, where the truncated series falls short.
    double d = 400.0 * x * (1.0 + m / 3.0 + 7.0 * m * m / 30.0 + 0.2015873 * m * m * m) *
               (1.0 + std::exp(25.0 * (p - 1.055)));
    return static_cast<int>(d);
}

float ScoreMinusExpectedOfGame(double w, int ratingDifference) {
    // W - (1/2 + 1/2 erf(D / 403.9)), with erf taken from its power series.
    double z = ratingDifference / 100.0;
    float k = static_cast<float>(w - 0.5);
    double power = z;          // z^(2j+1)
    double base = 4.039;       // 4.039^(2j+1)
    double factorial = 1.0;    // j!
    for (int j = 0; j < 17; ++j) {
        if (j > 0) {
            power *= z * z;
            base *= 4.039 * 4.039;
            factorial *= j;
        }
        double term = power / (base * 1.772454 * (2 * j + 1) * factorial);
        if (j % 2 == 0) term = -term;
        k += static_cast<float>(term);
        if (!(j + 1 < 4 || std::fabs(term) > 0.0001)) break;
    }
    return k;
}

int32_t NationalNumberCheckDigit(int32_t n) {
    if (n <= 0) return 0;
    int32_t s = 5 * (n / 1000) + 4 * (n / 100 % 10) + 3 * (n / 10 % 10) + 2 * (n % 10);
    // A true modulo: numbers beyond four digits must not give a negative digit.
    int32_t check = ((132 - s) % 11 + 11) % 11;
    if (check == 0) check = 1;
    else if (check == 10) check = 0;
    return n * 10 + check;
}

bool NationalNumberIsValid(int32_t number) {
    if (number <= 0) return true;
    return NationalNumberCheckDigit(number / 10) % 10 == number % 10;
}
