/*
 * Checks the path from a board's result type to a pair of per-player codes, from a code to points,
 * and from there to the running scores and the printed label. EnterResult drives most tests: it is
 * given a round index, an entry of the shown pairing list and a type, and the players' cells and
 * scores are read back. Scores count half points, so a win is 2 and a draw 1. The tests share the
 * global tournament and settings, so they build or reset the tournament first and set options
 * afterwards, before a result is entered.
 */
#include <gtest/gtest.h>

#include "results/scoring.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

int score(int player) { return tournament.players[player].score; }
int systemScore(int player) { return tournament.players[player].systemScore; }
int code(int player, int roundIndex) { return cell(player, roundIndex).result; }

// Values fill the array from index 1: win, draw, loss, forfeit loss, full bye, half bye. The
// switch is derived from them, so it has to be updated after they are all stored.
void setSpecialPoints(std::initializer_list<int16_t> values) {
    int i = 1;
    for (int16_t v : values) tournament.specialPoints[i++] = v;
    updateSpecialPointsSwitch();
}

// Four players; board 1 is 1-2, board 2 is 3-4, no results yet.
const char* const twoBoards = R"(
players
  A
  B
  C
  D
round 1: 1-2, 3-4
)";

} // namespace

// Types 1 and 3, 4 and 5, and 8 and 9 are mirror images, with the two codes swapped. The
// one-player types 11 and 12 give black code 0, and types outside the table, here 13 and -1, give
// 0 to both sides.
TEST(ResultTypes, CodesOfEveryBoardResult) {
    struct Row {
        int type, white, black;
    } rows[] = {{0, 0, 0},   {1, 11, 1},  {2, 6, 6},   {3, 1, 11},  {4, 12, 2},  {5, 2, 12}, {6, 2, 2},
                {7, 13, 13}, {8, 13, 8},  {9, 8, 13},  {10, 8, 8},  {11, 14, 0}, {12, 9, 0}, {13, 0, 0},
                {-1, 0, 0}};
    for (const Row& r : rows) {
        ResultCodes c = resultTypeCodes(r.type);
        EXPECT_EQ(c.white, r.white) << "type " << r.type;
        EXPECT_EQ(c.black, r.black) << "type " << r.type;
    }
}

// With default values the points are the code divided by 5, fraction dropped, for codes 0 to 14: 9
// gives 1 and 10 gives 2. Code 15 breaks the pattern and gives 0.
TEST(ResultPoints, DefaultAndSpecialPoints) {
    resetTournament();
    //                   code:  0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15
    const int plain[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0};
    const int preset[] = {0, 2, 0, 0, 0, 4, 4, 0, 4, 4, 6, 6, 6, 6, 6, 0};
    for (int c = 0; c <= 15; ++c) EXPECT_EQ(ResultPoints(c), plain[c]) << "code " << c;
    EXPECT_EQ(tournament.specialPoints[SpecialPoints::on], 0);

    // The 3-2-1 preset: a forfeit loss keeps forfeitLoss, byes take their own values.
    setSpecialPoints({6, 4, 2, 0, 6, 4});
    EXPECT_EQ(tournament.specialPoints[SpecialPoints::on], 1);
    for (int c = 0; c <= 15; ++c) EXPECT_EQ(ResultPoints(c), preset[c]) << "code " << c;
    // The last three values now differ from each other and from 6, 4 and 2, so a forfeit loss or
    // bye that borrowed another entry's value would show up here.
    setSpecialPoints({6, 4, 2, 1, 5, 3});
    EXPECT_EQ(ResultPoints(codeForfeitLoss), 1);
    EXPECT_EQ(ResultPoints(codeFullBye), 5);
    EXPECT_EQ(ResultPoints(codeHalfBye), 3);

    // The round-robin projection counts an open game as a loss.
    ViewMode = 121;
    // The 2 is the third special value, the one for a loss; outside this view code 0 is worth
    // nothing.
    EXPECT_EQ(ResultPoints(codeNone), 2);
    // ViewMode is global, so it is put back before anything else reads points.
    ViewMode = 110;

    // These are the default points written out as special values, so the switch goes off again
    // even though every entry was set.
    setSpecialPoints({2, 1, 0, 0, 2, 1});
    EXPECT_EQ(tournament.specialPoints[SpecialPoints::on], 0);
}

TEST(EnterResult, EntryCorrectionAndClearingFollowTheScores) {
    ASSERT_TRUE(buildTournament(twoBoards));
    ASSERT_TRUE(EnterResult(0, 0, resultDraw));
    EXPECT_EQ(score(0), 1);
    EXPECT_EQ(score(1), 1);
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultDraw);

    // 1-0 over the draw: white from 1 to 2, black from 1 to 0; and back again.
    ASSERT_TRUE(EnterResult(0, 0, resultWhiteWins));
    EXPECT_EQ(score(0), 2);
    EXPECT_EQ(score(1), 0);
    EXPECT_EQ(code(0, 0), codeWin);
    EXPECT_EQ(code(1, 0), codeLoss);
    ASSERT_TRUE(EnterResult(0, 0, resultDraw));
    EXPECT_EQ(score(0), 1);
    EXPECT_EQ(score(1), 1);

    // Clearing in the last round removes the points and writes code 0.
    ASSERT_TRUE(EnterResult(0, 0, resultNone));
    EXPECT_EQ(score(0), 0);
    EXPECT_EQ(score(1), 0);
    EXPECT_EQ(code(0, 0), codeNone);
    EXPECT_EQ(code(1, 0), codeNone);
    // The result is kept in the current pairing list as well as in the shown one, and clearing has
    // to reach both.
    EXPECT_EQ(tournament.currentPairings[0].boardResult, resultNone);

    // The other board was never touched.
    EXPECT_EQ(score(2) + score(3), 0);
}

// The tournament is rebuilt for each type so that the scores start from 0 and show this one result
// alone.
TEST(EnterResult, EveryTypeGivesBothPlayersTheirPoints) {
    for (int type = resultWhiteWins; type <= resultHalfEach; ++type) {
        ASSERT_TRUE(buildTournament(twoBoards));
        ASSERT_TRUE(EnterResult(0, 1, type));
        ResultCodes c = resultTypeCodes(type);
        EXPECT_EQ(code(2, 0), c.white) << "type " << type;
        EXPECT_EQ(code(3, 0), c.black) << "type " << type;
        // Integer division turns a code into its default half points: 11 / 5 = 2, 8 / 5 = 1, 2 / 5
        // = 0.
        EXPECT_EQ(score(2), c.white / 5) << "type " << type;
        EXPECT_EQ(score(3), c.black / 5) << "type " << type;
        EXPECT_EQ(ResultLabel(2, 3, 0), type) << "the board's label is its type";
    }
}

// The headless fixture records message boxes, which lets the test read the warning through
// lastMessage().
class Clearing : public HeadlessTest {};

TEST_F(Clearing, AnEarlierRoundIsRefused) {
    ASSERT_TRUE(buildTournament(R"(
players
  A
  B
round 1: 1-2 1-0
round 2: 2-1 =
)"));
    EXPECT_FALSE(EnterResult(0, 0, resultNone)); // round 1 is no longer the last round
    EXPECT_EQ(lastMessage().textNumber, 24);
    EXPECT_EQ(lastMessage().captionNumber, 25);
    EXPECT_EQ(lastMessage().icon, MessageIcon::warning);
    // A still has 2 for the win and 1 for the draw. Clearing round 2 below takes away only the
    // draw, leaving 2.
    EXPECT_EQ(score(0), 3);
    EXPECT_EQ(code(0, 0), codeWin);
    EXPECT_TRUE(EnterResult(1, 0, resultNone));
    EXPECT_EQ(score(0), 2);
    EXPECT_EQ(score(1), 0);
}

TEST(EnterResult, ChangesNothingForInvalidRequests) {
    ASSERT_TRUE(buildTournament(R"(
players
  A
  B
  C
round 1: 1-2 1-0, 3 bye
)"));
    const int before[] = {score(0), score(1), score(2)};
    struct Row {
        int round, entry, type;
    } rows[] = {
        {-1, 0, 2}, {0, -1, 2}, {0, 0, -1}, {0, 0, 11}, {0, 0, 12}, // out of range
        {1, 0, 2},                                                  // a round not paired
        {0, 2, 2},                                                  // beyond the list
        {0, 1, 2}, {0, 1, 0},                                       // the bye's one-player line
    };
    for (const Row& r : rows) {
        EXPECT_FALSE(EnterResult(r.round, r.entry, r.type)) << r.round << " " << r.entry << " " << r.type;
        EXPECT_EQ(score(0), before[0]);
        EXPECT_EQ(score(1), before[1]);
        EXPECT_EQ(score(2), before[2]);
    }
    // A bye line has no second player, so neither a result nor clearing may touch it, even in the
    // last round.
    EXPECT_EQ(code(2, 0), codeFullBye);
    EXPECT_EQ(tournament.shownPairings[1].boardResult, resultFullBye);
}

TEST(EnterResult, RefusesAListOfAnotherRound) {
    ASSERT_TRUE(buildTournament(R"(
players
  A
  B
  C
  D
round 1: 1-2 1-0, 3-4 1-0
round 2: 1-3, 2-4
)"));
    // The shown list holds round 2; its first board is not a board of round 1.
    EXPECT_FALSE(EnterResult(0, 0, resultBlackWins));
    // A and C meet on the shown first board but won separate games in round 1. Accepting the entry
    // would have overwritten A's win with a loss from a game not played in that round.
    EXPECT_EQ(code(0, 0), codeWin);
    EXPECT_EQ(code(2, 0), codeWin);
}

TEST(EnterResult, UnplayedCountHalf) {
    for (int type : {resultPointEach, resultPointAndHalf, resultHalfAndPoint}) {
        ASSERT_TRUE(buildTournament(twoBoards));
        // Set after every build, before the result is entered. The last block builds again without
        // setting it and expects the ordinary points.
        settings.unplayedCountHalf = 1;
        ASSERT_TRUE(EnterResult(0, 0, type));
        EXPECT_EQ(tournament.shownPairings[0].boardResult, resultHalfEach) << type;
        EXPECT_EQ(code(0, 0), codeHalfCredited);
        EXPECT_EQ(code(1, 0), codeHalfCredited);
        EXPECT_EQ(score(0), 1);
        EXPECT_EQ(score(1), 1);
    }
    // Without the option type 8 is one point and a half.
    ASSERT_TRUE(buildTournament(twoBoards));
    ASSERT_TRUE(EnterResult(0, 0, resultPointAndHalf));
    EXPECT_EQ(score(0), 2);
    EXPECT_EQ(score(1), 1);
}

TEST(EnterResult, SpecialPointsFollowCorrections) {
    ASSERT_TRUE(buildTournament(twoBoards));
    setSpecialPoints({6, 4, 2, 0, 6, 4});
    ASSERT_TRUE(EnterResult(0, 0, resultBlackWins));
    EXPECT_EQ(score(0), 2);
    EXPECT_EQ(score(1), 6);
    // The correction takes off what the old code was worth and adds the new: white goes 2 - 2 + 0
    // = 0, because a forfeit loss has its own value, while black's forfeit win is still worth 6.
    ASSERT_TRUE(EnterResult(0, 0, resultBlackWinsByForfeit));
    EXPECT_EQ(score(0), 0);
    EXPECT_EQ(score(1), 6);
}

// In mode 3 the last round is worth 50 and each earlier one 5 less, but not below 10. With 10
// rounds the first would come to 50 - 45 = 5 and is raised to 10.
TEST(AmericanBonus, EveryMode) {
    resetTournament();
    struct Row {
        int mode, rounds;
        std::vector<int> bonus; // by round index
    } rows[] = {
        {0, 5, {10, 10, 10, 10, 10}},
        {1, 7, {0, 0, 5, 5, 5, 10, 10}},
        {2, 4, {0, 0, 0, 0}},
        {3, 7, {20, 25, 30, 35, 40, 45, 50}},
        {3, 10, {10, 10, 15, 20, 25, 30, 35, 40, 45, 50}},
        {3, 9, {10, 15, 20, 25, 30, 35, 40, 45, 50}},
        {0, 0, {0}}, // no rounds: no bonus
    };
    for (const Row& r : rows) {
        tournament.americanBonus = static_cast<int16_t>(r.mode);
        tournament.roundCount = static_cast<int16_t>(r.rounds);
        for (size_t i = 0; i < r.bonus.size(); ++i)
            EXPECT_EQ(americanRoundBonus(static_cast<int>(i)), r.bonus[i]) << "mode " << r.mode << " round " << i;
    }
    EXPECT_EQ(americanRoundBonus(-1), 0);
}

// From 1000, a win gives 50 plus the round bonus of 10, and a played loss gives 1000 - 50 + 10 =
// 960. A forfeit loss earns no bonus, hence 950.
TEST(AmericanScore, UpdateWithoutDifferenceTerm) {
    struct Row {
        int type, white, black;
    } rows[] = {
        {resultWhiteWins, 1060, 960},         {resultDraw, 1010, 1010},
        {resultBlackWins, 960, 1060},         {resultWhiteWinsByForfeit, 1060, 950},
        {resultBothForfeit, 950, 950},        {resultHalfEach, 1010, 1010},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(buildTournament("tournament system=4 bonus=0 handicap=0\n" + std::string(twoBoards)));
        ASSERT_TRUE(EnterResult(0, 0, r.type));
        EXPECT_EQ(systemScore(0), r.white) << "type " << r.type;
        EXPECT_EQ(systemScore(1), r.black) << "type " << r.type;
        ASSERT_TRUE(EnterResult(0, 0, resultNone));
        EXPECT_EQ(systemScore(0), 1000) << "clearing undoes type " << r.type;
        EXPECT_EQ(systemScore(1), 1000);
    }
}

TEST(AmericanScore, DifferenceTermAndExactUndo) {
    ASSERT_TRUE(buildTournament("tournament system=4 bonus=0 handicap=1\n" + std::string(twoBoards)));
    tournament.players[0].systemScore = 1200;
    ASSERT_TRUE(EnterResult(0, 0, resultWhiteWins));
    // The difference term is a tenth of the rating gap before the game: (1200 - 1000) / 10 = 20,
    // taken from the higher score and added to the lower.
    EXPECT_EQ(systemScore(0), 1200 + 50 + 10 - 20);
    EXPECT_EQ(systemScore(1), 1000 - 50 + 10 + 20);
    ASSERT_TRUE(EnterResult(0, 0, resultDraw)); // the correction starts from 1200 and 1000 again
    EXPECT_EQ(systemScore(0), 1200 + 10 - 20);
    EXPECT_EQ(systemScore(1), 1000 + 10 + 20);

    // Two pre-states that end in the same scores are each undone to their own.
    for (auto [w, b] : {std::pair{1000, 995}, std::pair{999, 996}}) {
        ASSERT_TRUE(buildTournament("tournament system=4 bonus=0 handicap=1\n" + std::string(twoBoards)));
        tournament.players[2].systemScore = static_cast<int16_t>(w);
        tournament.players[3].systemScore = static_cast<int16_t>(b);
        ASSERT_TRUE(EnterResult(0, 1, resultWhiteWins));
        // The term is rounded: a gap of 5 gives 1, so 1000 + 60 - 1 = 1059 and 995 - 40 + 1 = 956.
        // A gap of 3 gives 0, and 999 + 60 and 996 - 40 end at the same scores. The final scores
        // alone can't tell the two apart, so the undo needs the stored terms.
        EXPECT_EQ(systemScore(2), 1059);
        EXPECT_EQ(systemScore(3), 956);
        ASSERT_TRUE(EnterResult(0, 1, resultNone));
        EXPECT_EQ(systemScore(2), w);
        EXPECT_EQ(systemScore(3), b);
    }
}

TEST(AmericanScore, ResultsFromAFileAreUndoneByIteration) {
    ASSERT_TRUE(buildTournament("tournament system=4 bonus=0 handicap=1\n" + std::string(twoBoards)));
    tournament.players[0].systemScore = 1200;
    ASSERT_TRUE(EnterResult(0, 0, resultWhiteWins));
    // Without stored terms the earlier scores must be found from 1240 and 980. The pair 1200 and
    // 1000 fits, since its gap gives the term 20 and leads back to exactly those scores.
    tournament.americanTerms.clear(); // as after loading the tournament
    ASSERT_TRUE(EnterResult(0, 0, resultNone));
    EXPECT_EQ(systemScore(0), 1200);
    EXPECT_EQ(systemScore(1), 1000);
}

class ResultLabels : public HeadlessTest {};

TEST_F(ResultLabels, FromThePlayersPointOfView) {
    ASSERT_TRUE(buildTournament(R"(
players
  A
  B
  C
  D
  E
  F
  G
round 1: 1-2 +-, 3-4 --, 5-6 t9, 7 half
)"));
    struct Row {
        int player, opponent, label;
    } rows[] = {
        {0, 1, 4},   // 1-0ff
        {1, 0, 5},   // forfeit loss against a forfeit win: 0-1ff
        {2, 3, 6},   // both forfeited: 0-0ff
        {4, 5, 9},   // a half against one point
        {5, 4, 8},   // one point against a half
        {6, -1, 12}, // half-point bye
    };
    // The label is the result type with the asking player put first, whatever his colour: B, black
    // in a type 4 game, sees type 5.
    for (const Row& r : rows) EXPECT_EQ(ResultLabel(r.player, r.opponent, 0), r.label) << "player " << r.player;
    EXPECT_EQ(ResultLabel(0, 1, -1), 0);
    EXPECT_STREQ(resultLabel(2), "\xBD-\xBD   ");
    // The literal is split because a hex escape takes in every hex digit that follows, so the
    // letters ff would otherwise become part of \xBD. The non-empty labels checked here are padded
    // to six characters.
    EXPECT_STREQ(resultLabel(8), "1-\xBD""ff ");
    EXPECT_STREQ(resultLabel(12), "\xBD bye ");
    EXPECT_STREQ(resultLabel(14), "");
}
