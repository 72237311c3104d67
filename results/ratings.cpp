#include "results/ratings.h"

#include <algorithm>
#include <cmath>

#include "tournament/settings.h"
#include "tournament/tournament.h"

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
        if (!(j + 1 < 4 || std::fabs(term) > 0.0001)) return k;
    }
    // Seventeen terms do not converge beyond a difference of about 850 points (at 1500 the
    // partial sum is in the thousands): there the error function itself is taken.
    return static_cast<float>(w - (0.5 + 0.5 * std::erf(ratingDifference / 403.9)));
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

// ---- Ratings of players and teams ----------------------------------------------------------

int32_t PlayerRating(const PlayerRecord& p, int ratingChoice) {
    switch (ratingChoice) {
    case 0: return p.fideRating != 0 ? p.fideRating : p.nationalRating;
    case 1: return p.nationalRating > 0 ? p.nationalRating : p.fideRating;
    case 2: return std::max(p.fideRating, p.nationalRating);
    default: return p.fideRating;
    }
}

static bool validPlayer(int p) { return p >= 0 && p < tournament.playerCount; }

int32_t TeamAverageRating(int team) {
    const Tournament& t = tournament;
    if (team < 0 || team >= t.teamCount) return 0;
    const TeamRecord& rec = t.teams[team];
    if (rec.memberCount <= 0) return 0;
    int b = t.roundsPaired;
    if (t.roundsPaired > 0 && settings.listOptions.showScore) {
        for (int p = 0; p < t.playerCount; ++p)
            if (resultKind(cell(p, t.roundsPaired - 1).result) == kindNone) {
                b = t.roundsPaired - 1;
                break;
            }
    }
    if (t.event.plannedRounds == t.roundsPaired) b = t.roundsPaired - 1;
    // After the last round in force there is no later line-up to look at.
    b = std::max(std::min<int>(b, t.roundCount - 1), 0);
    int32_t sum = 0;
    for (int board = 0; board < rec.memberCount; ++board) {
        int player = lineUpPlayer(team, board, b);
        if (!validPlayer(player)) continue;
        if (t.ratingChoice >= 0 && t.ratingChoice <= 2) sum += PlayerRating(t.players[player], t.ratingChoice);
    }
    return static_cast<int32_t>(static_cast<double>(sum) / rec.memberCount);
}

int32_t RatingForCalculation(int entrant) {
    if (teamView && listMode) return tournament.event.teamTournament ? TeamAverageRating(entrant) : 0;
    if (!validPlayer(entrant)) return 0;
    return PlayerRating(tournament.players[entrant], tournament.ratingChoice);
}

// The games that count for rating figures: played over the board, with an opponent, up to the
// first round that has no result yet.
template <class Visit> static void forEachRatedGame(int player, Visit visit) {
    const Tournament& t = tournament;
    int rounds = std::min<int>(t.roundsPaired, t.roundCapacity);
    for (int r = 0; r < rounds; ++r) {
        const RoundCell& c = cell(player, r);
        int kind = resultKind(c.result);
        if (kind == kindNone) return;
        if (kind != kindPlayed || !validPlayer(c.opponent)) continue;
        visit(c.result, PlayerRating(t.players[c.opponent], t.ratingChoice));
    }
}

int16_t PerformanceRating(int player) {
    if (!validPlayer(player)) return 0;
    int32_t total = 0;
    int points = 0, games = 0;
    forEachRatedGame(player, [&](int code, int32_t opponentRating) {
        total += opponentRating != 0 ? opponentRating : tournament.event.unratedRating;
        points += code / 5;
        ++games;
    });
    if (games == 0) return 0;
    double p = points / static_cast<double>(games) / 2.0;
    return static_cast<int16_t>(PerformanceDifference(p) + total / games);
}

float ScoreMinusExpected(int player) {
    if (!validPlayer(player)) return 0.0f;
    int32_t own = PlayerRating(tournament.players[player], tournament.ratingChoice);
    if (own <= 0) return 0.0f;
    float sum = 0.0f;
    forEachRatedGame(player, [&](int code, int32_t opponentRating) {
        if (opponentRating <= 0) return;
        sum += ScoreMinusExpectedOfGame((code / 5) / 2.0, own - opponentRating);
    });
    return sum;
}
