#include <gtest/gtest.h>

#include "results/norms.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

#include <sstream>
#include <string>

namespace {

// A candidate (player 1, always white) and one opponent a round. An opponent is written
// "title/rating/FED/result" with an optional "/f" for a woman; the result is the candidate's:
// 1, =, 0, + (won by forfeit), - (lost by forfeit) or ? (no result yet).
std::string normEvent(const std::string& candidate, const std::string& opponents, int rounds = 0,
                      const std::string& others = "") {
    std::istringstream in(opponents);
    std::ostringstream players, games;
    int n = 0;
    for (std::string item; in >> item;) {
        ++n;
        std::istringstream fields(item);
        std::string title, rating, fed, result, sex;
        std::getline(fields, title, '/');
        std::getline(fields, rating, '/');
        std::getline(fields, fed, '/');
        std::getline(fields, result, '/');
        std::getline(fields, sex, '/');
        players << "  O" << n << " title=" << title << " fide=" << rating << " " << fed
                << (sex == "f" ? " sex=f" : " sex=m") << "\n";
        const char* board = result == "1" ? " 1-0" : result == "=" ? " =" : result == "0" ? " 0-1"
                          : result == "+" ? " +-" : result == "-" ? " -+" : "";
        games << "round " << n << ": 1-" << n + 1 << board << "\n";
    }
    std::ostringstream text;
    text << "tournament rounds=" << (rounds ? rounds : n) << "\nplayers\n  Cand " << candidate << "\n"
         << players.str() << others << games.str();
    return text.str();
}

// Three grandmasters, six IMs: player and opponents average 2455 (see the first case below).
const char* nineMasters = "8/2550/GER/1 8/2550/FRA/1 8/2550/ENG/1 6/2400/USA/1 6/2400/RUS/1 "
                          "6/2400/HUN/= 6/2400/ESP/= 6/2400/SWE/= 6/2450/NOR/=";

} // namespace

TEST(NormPointsNeeded, FollowsTheAverageInSteps) {
    // 9 games at 2455 for the IGM level: 27 - (9 x 24) / 15 = 13 half points.
    EXPECT_EQ(normPointsNeeded(9, 2455, 2600), 13);
    EXPECT_EQ(normPointsNeeded(9, 2455, 2450), 9);
    // Never below three fifths of the games: a very strong field still asks 5.5 of 9.
    EXPECT_EQ(normPointsNeeded(9, 2800, 2450), (27 + 4) / 5);
    EXPECT_EQ(normPointsNeeded(0, 0, 2600), 0);
}

TEST(CheckTitleNorms, TableOfEdgeCases) {
    struct Row {
        const char* what;
        const char* candidate;
        std::string opponents;
        NormResult expected;
    };
    const std::string masters = nineMasters;
    const Row rows[] = {
        {"7 of 9 at an average of 2455 reaches the IGM norm", "title=1 fide=2450 NED sex=m", masters,
         normIgmSelected},
        {"6.5 of 9 is exactly the 13 half points needed", "title=1 fide=2450 NED sex=m",
         "8/2550/GER/1 8/2550/FRA/1 8/2550/ENG/1 6/2400/USA/1 6/2400/RUS/= 6/2400/HUN/= "
         "6/2400/ESP/= 6/2400/SWE/= 6/2450/NOR/=",
         normIgmSelected},
        {"6 of 9 falls short of the IGM norm, not of the IM norm", "title=1 fide=2450 NED sex=m",
         "8/2550/GER/1 8/2550/FRA/1 8/2550/ENG/1 6/2400/USA/= 6/2400/RUS/= 6/2400/HUN/= "
         "6/2400/ESP/= 6/2400/SWE/= 6/2450/NOR/=",
         normImSelected},
        {"an average of 2400 is 200 below the IGM level: no IGM norm even with 9 of 9",
         "title=1 fide=2400 NED sex=m",
         "8/2500/GER/1 8/2500/FRA/1 8/2500/ENG/1 6/2350/USA/1 6/2350/RUS/1 6/2350/HUN/1 "
         "6/2350/ESP/1 6/2350/SWE/1 6/2350/NOR/1",
         normImSelected},
        {"eight games give no norm, only the rated games", "title=1 fide=2450 NED sex=m",
         "8/2550/GER/1 8/2550/FRA/1 8/2550/ENG/1 6/2400/USA/1 6/2400/RUS/1 6/2400/HUN/1 "
         "6/2400/ESP/1 6/2400/SWE/1",
         normRatedGames},
        {"a forfeit is no game: eight games played", "title=1 fide=2450 NED sex=m",
         "8/2550/GER/1 8/2550/FRA/1 8/2550/ENG/1 6/2400/USA/1 6/2400/RUS/1 6/2400/HUN/= "
         "6/2400/ESP/= 6/2400/SWE/= 6/2450/NOR/+",
         normRatedGames},
        {"an IM never receives an IM result", "title=6 fide=2450 NED sex=m",
         "8/2550/GER/= 8/2550/FRA/= 8/2550/ENG/= 6/2400/USA/1 6/2400/RUS/= 6/2400/HUN/= "
         "6/2400/ESP/= 6/2400/SWE/= 6/2450/NOR/0",
         normRatedGames},
        {"an IM can still make the IGM norm", "title=6 fide=2450 NED sex=m", masters, normIgmSelected},
        {"a grandmaster gets no norm at all", "title=8 fide=2600 NED sex=m", masters, normRatedGames},
        {"an unrated player who met four rated opponents may get a first rating",
         "title=0 fide=0 NED sex=m", "1/2000/NED/0 1/2000/NED/1 1/2000/NED/= 1/2000/NED/0", normFirstRating},
        {"an unrated player with three rated opponents gets nothing", "title=0 fide=0 NED sex=m",
         "1/2000/NED/0 1/2000/NED/1 0/0/NED/= 1/2000/NED/0", normNone},
        {"a rated player with one rated opponent", "title=1 fide=1900 NED sex=m", "0/0/NED/1 1/1800/NED/0",
         normRatedGames},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(buildTournament(normEvent(row.candidate, row.opponents))) << row.what;
        EXPECT_EQ(CheckTitleNorms(0, true, false), row.expected) << row.what;
    }
}

TEST(CheckTitleNorms, WomenTitles) {
    // Strong women and titled men: three players of title above WIM, nine rated opponents.
    const std::string field = "8/2450/GER/1 7/2350/FRA/1 6/2350/ENG/= 1/2300/USA/=/f 1/2250/RUS/1/f "
                              "1/2250/HUN/= 1/2200/ESP/= 1/2200/SWE/= 1/2250/NOR/";
    // Average (22850 + 5) / 10 = 2285: the WGM norm asks 12 half points, the WIM norm 9.
    struct Row {
        const char* what;
        const char* candidate;
        const char* lastGame;
        NormResult expected;
    };
    const Row rows[] = {
        {"6 of 9: a woman reaches the WGM norm", "title=1 fide=2250 NED sex=f", "=", normWgmSelected},
        {"5.5 of 9: the WIM norm", "title=1 fide=2250 NED sex=f", "0", normWimSelected},
        {"a man never receives a WGM or WIM result", "title=1 fide=2250 NED sex=m", "=", normRatedGames},
        {"a WGM cannot make a woman's norm again", "title=7 fide=2250 NED sex=f", "=", normRatedGames},
        {"a WIM can still make the WGM norm", "title=5 fide=2250 NED sex=f", "=", normWgmSelected},
        {"a WIM cannot make the WIM norm again", "title=5 fide=2250 NED sex=f", "0", normRatedGames},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(buildTournament(normEvent(row.candidate, field + row.lastGame))) << row.what;
        EXPECT_EQ(CheckTitleNorms(0, false, false), row.expected) << row.what;
    }
}

TEST(CheckTitleNorms, WinsAgainstOpponentsAtTheFloorAreLeftOutOfTheSelectedVariant) {
    // Floor 2200 (an event before 1993). The ninth opponent, at 2200, is on the floor.
    const std::string base = "8/2600/GER/1 8/2600/FRA/1 8/2600/ENG/1 8/2550/USA/= 6/2500/RUS/= "
                             "6/2500/HUN/= 6/2500/ESP/= 6/2450/SWE/=";
    // Won: the selected variant keeps 8 games, too few; the variant over all games decides.
    ASSERT_TRUE(buildTournament(normEvent("title=1 fide=2450 NED sex=m", base + " 6/2200/NOR/1")));
    EXPECT_EQ(CheckTitleNorms(0, true, false), normIgmAll);
    // Drawn: the game stays in, and the selected variant is reached.
    ASSERT_TRUE(buildTournament(normEvent("title=1 fide=2450 NED sex=m", base + " 6/2200/NOR/=")));
    EXPECT_EQ(CheckTitleNorms(0, true, false), normIgmSelected);
    // The floor follows the start year: 2000 from 1994 on, so 2200 is above it and the win counts.
    ASSERT_TRUE(buildTournament(normEvent("title=1 fide=2450 NED sex=m", base + " 6/2200/NOR/1")));
    tournament.startYear = 1994;
    EXPECT_EQ(ratingFloor(), 2000);
    EXPECT_EQ(CheckTitleNorms(0, true, false), normIgmSelected);
    tournament.startYear = 1993;
    EXPECT_EQ(ratingFloor(), 2100);
    // The start date decides where there is one.
    tournament.event.startDate = packDate(1, 7, 1992 - tournament.dateBaseYear);
    EXPECT_EQ(ratingFloor(), 2200);
}

TEST(CheckTitleNorms, ForeignOpponentsAndTitledOpposition) {
    // The same nine opponents, all of the candidate's own federation.
    const std::string home = "8/2550/NED/1 8/2550/NED/1 8/2550/NED/1 6/2400/NED/1 6/2400/NED/1 "
                             "6/2400/NED/= 6/2400/NED/= 6/2400/NED/= 6/2450/NED/=";
    ASSERT_TRUE(buildTournament(normEvent("title=1 fide=2450 NED sex=m", home)));
    EXPECT_EQ(CheckTitleNorms(0, true, false), normRatedGames);
    EXPECT_EQ(CheckTitleNorms(0, false, false), normIgmSelected);
    // Two grandmasters met (and only two in the event): the IGM norm needs three.
    const std::string twoGms = "8/2600/GER/1 8/2600/FRA/1 6/2500/ENG/1 6/2400/USA/1 6/2400/RUS/1 "
                               "6/2400/HUN/= 6/2400/ESP/= 6/2400/SWE/= 6/2450/NOR/=";
    ASSERT_TRUE(buildTournament(normEvent("title=1 fide=2450 NED sex=m", twoGms)));
    EXPECT_EQ(CheckTitleNorms(0, true, false), normImSelected);
}

TEST(CheckTitleNorms, NoGamesDividesByNothing) {
    ASSERT_TRUE(buildTournament("tournament rounds=3\nplayers\n  A title=1 fide=2300\n  B title=1 fide=2300\n"));
    EXPECT_EQ(CheckTitleNorms(0, true, false), normNone);
    // The projection counts the remaining rounds as rated games, but no norm without games.
    EXPECT_LT(CheckTitleNorms(0, true, true), normWimAll);
    EXPECT_EQ(CheckTitleNorms(-1, true, true), normNone);
    EXPECT_EQ(CheckTitleNorms(5, true, true), normNone);
}

TEST(CheckTitleNorms, ProjectionFillsTheOpenNorms) {
    // 11 rounds, 9 played with 4 of 9 (the IM norm at 2455 asks 4.5); two grandmasters not yet
    // met. Projected: 11 games, 6 of 11, average (29730 + 6) / 12 = 2478. IGM asks 15 half
    // points: out of reach. IM asks 11: 3 more half points against an average of 2431, or 4
    // more against 2281.
    const std::string played = "8/2550/GER/= 8/2550/FRA/= 8/2550/ENG/= 6/2400/USA/= 6/2400/RUS/= "
                               "6/2400/HUN/= 6/2400/ESP/= 6/2400/SWE/= 6/2450/NOR/0";
    const std::string unmet = "  G1 title=8 fide=2600 ITA\n  G2 title=8 fide=2580 ARM\n  W title=1 fide=1500 NED\n";
    ASSERT_TRUE(buildTournament(normEvent("title=1 fide=2450 NED sex=m", played, 11, unmet)));
    EXPECT_EQ(CheckTitleNorms(0, true, true), normImSelected);
    const OpenNorm expected[] = {{6, 0, 2431, 3}, {6, 0, 2281, 4}, {}, {}};
    for (int i = 0; i < openNormEntries; ++i) {
        EXPECT_EQ(OpenNormTable[i].title, expected[i].title) << i;
        EXPECT_EQ(OpenNormTable[i].titledNeeded, expected[i].titledNeeded) << i;
        EXPECT_EQ(OpenNormTable[i].averageNeeded, expected[i].averageNeeded) << i;
        EXPECT_EQ(OpenNormTable[i].pointsNeeded, expected[i].pointsNeeded) << i;
    }
    // Without the projection the same event has only the rated games; the table stays empty.
    EXPECT_EQ(CheckTitleNorms(0, true, false), normRatedGames);
    EXPECT_EQ(OpenNormTable[0].title, 0);
}

TEST(CheckTitleNorms, ProjectionOfAFinishedEventListsTheNormReached) {
    ASSERT_TRUE(buildTournament(normEvent("title=1 fide=2450 NED sex=m", nineMasters)));
    EXPECT_EQ(CheckTitleNorms(0, true, true), normIgmSelected);
    // Nothing is open: one entry of the title with nothing left to get, and no more entries.
    EXPECT_EQ(OpenNormTable[0].title, titleIgm);
    EXPECT_EQ(OpenNormTable[0].averageNeeded, 0);
    EXPECT_EQ(OpenNormTable[0].pointsNeeded, 0);
    EXPECT_EQ(OpenNormTable[1].title, 0);
}

TEST(ForeignRuleApplies, NeedsTwentyRatedTenMastersAndThreeForeignFederations) {
    struct Row {
        const char* what;
        int rated, masters;
        const char* federations; // federation of each rated player in turn, cycling
        const char* host;
        bool expected;
    };
    const Row rows[] = {
        {"20 rated, 10 masters, three foreign federations", 20, 10, "NED GER FRA ENG", "NED", false},
        {"19 rated", 19, 10, "NED GER FRA ENG", "NED", true},
        {"9 masters", 20, 9, "NED GER FRA ENG", "NED", true},
        {"two foreign federations", 20, 10, "NED GER FRA", "NED", true},
        {"the host is compared in upper case", 20, 10, "NED GER FRA ENG", "ned", false},
        {"the host written in lower case is still the host", 20, 10, "NED GER FRA", "ned", true},
    };
    for (const Row& row : rows) {
        std::istringstream feds(row.federations);
        std::vector<std::string> cycle;
        for (std::string f; feds >> f;) cycle.push_back(f);
        std::ostringstream text;
        text << "players\n";
        for (int i = 0; i < row.rated; ++i)
            text << "  P" << i << " title=" << (i < row.masters ? (i % 2 ? 6 : 8) : 1) << " fide=2300 "
                 << cycle[i % cycle.size()] << "\n";
        text << "  Unrated title=0 ITA\n";
        ASSERT_TRUE(buildTournament(text.str())) << row.what;
        setText(tournament.event.hostFederation, row.host);
        EXPECT_EQ(ForeignRuleApplies(), row.expected) << row.what;
    }
}

TEST(CheckTitleNorms, WholeEventsWithKnownNorms) {
    // A ten-player round robin: three grandmasters, three IMs, an FM, a WIM and two rated
    // players. Every player's own rating and his opponents' make the whole field, 24380, so the
    // average is 2438 for all: IGM asks 7 points, IM 5, WGM 4.5, WIM 3. Games are drawn except
    // the decisive ones listed (winner first).
    const char* players = R"(players
  A title=8 fide=2600 GER sex=m
  B title=8 fide=2580 FRA sex=m
  C title=8 fide=2560 ENG sex=m
  D title=6 fide=2480 USA sex=m
  E title=6 fide=2450 RUS sex=m
  F title=6 fide=2430 HUN sex=m
  G title=4 fide=2380 NED sex=m
  H title=1 fide=2350 NED sex=m
  I title=5 fide=2300 NED sex=f
  J title=1 fide=2250 BEL sex=f
)";
    const std::pair<char, char> decisive[] = {{'H', 'F'}, {'H', 'J'}, {'H', 'E'}, {'H', 'D'}, {'H', 'C'},
                                              {'A', 'F'}, {'A', 'J'}, {'B', 'F'}, {'C', 'J'}, {'G', 'E'}};
    std::ostringstream text;
    text << "tournament rounds=9 system=2\n" << players;
    for (int r = 0; r < 9; ++r) {
        // The circle method: player 10 stays, the others turn.
        text << "round " << r + 1 << ":";
        std::vector<std::pair<int, int>> pairs = {{r, 9}};
        for (int k = 1; k <= 4; ++k) pairs.push_back({(r + k) % 9, (r - k + 9) % 9});
        for (size_t i = 0; i < pairs.size(); ++i) {
            const char w = static_cast<char>('A' + pairs[i].first), b = static_cast<char>('A' + pairs[i].second);
            const char* result = " =";
            for (auto [winner, loser] : decisive) {
                if (winner == w && loser == b) result = " 1-0";
                if (winner == b && loser == w) result = " 0-1";
            }
            text << (i ? ", " : " ") << pairs[i].first + 1 << "-" << pairs[i].second + 1 << result;
        }
        text << "\n";
    }
    ASSERT_TRUE(buildTournament(text.str()));
    ASSERT_TRUE(ForeignRuleApplies());
    const struct {
        const char* name;
        int score; // half points
        NormResult expected;
    } rows[] = {
        {"A", 11, normRatedGames},   // grandmasters get no norm
        {"B", 10, normRatedGames},   {"C", 9, normRatedGames},
        {"D", 8, normRatedGames},    // an IM with 4: the IGM norm asks 7
        {"E", 7, normRatedGames},    {"F", 6, normRatedGames},
        {"G", 10, normImSelected},   // the FM with 5: IM norm
        {"H", 14, normIgmSelected},  // 7 of 9: IGM norm
        {"I", 9, normWgmSelected},   // the WIM with 4.5: WGM norm
        {"J", 6, normWimSelected},   // 3 of 9: WIM norm
    };
    for (const auto& row : rows) {
        const int p = playerByName(row.name);
        EXPECT_EQ(tournament.players[p].score, row.score) << row.name;
        EXPECT_EQ(CheckTitleNorms(p, ForeignRuleApplies(), false), row.expected) << row.name;
    }
}
