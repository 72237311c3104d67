#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "results/ranking.h"
#include "results/scoring.h"
#include "results/tiebreak.h"
#include "tests/support/fixture.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

// Four teams of two boards.
const std::string fourTeams = R"(
players
  N1
  N2
  S1
  S2
  E1
  E2
  W1 2000
  W2 2000
teams
  North 1 2
  South 3 4
  East 5 6
  West 7 8
)";

// Two rounds of them. North wins a match and draws one; the others draw.
const std::string teamEvent = "tournament rounds=3 system=1 boards=2" + fourTeams + R"(
round 1: 1-3 1-0, 4-2 =, 5-7 =, 8-6 =
round 2: 1-5 =, 6-2 =, 3-7 1-0, 8-4 1-0
)";

std::string teamOrder(int view) {
    ViewMode = static_cast<int16_t>(view);
    SortEntrants();
    std::string names;
    for (int i = 0; i < tournament.teamCount; ++i) {
        if (!names.empty()) names += ' ';
        names += std::string(teamName(tournament.order[i]));
    }
    return names;
}

} // namespace

TEST(TeamStandings, BoardOrMatchPointsThenRatingOrTieBreaks) {
    ASSERT_TRUE(buildTournament(teamEvent));
    teamView = true;
    listMode = true;
    // Board points: North 2.5, East 2, West 2, South 1.5; match points 3, 2, 2, 1 half points.
    ASSERT_EQ(tournament.teams[0].boardPoints, 5);
    ASSERT_EQ(tournament.teams[0].matchPoints, 3);
    // Without tie-breaks East and West are separated by the average rating.
    EXPECT_EQ(teamOrder(113), "North West East South");
    // Team Buchholz over the opponents' match points: East met West and North (2 + 3), West met
    // East and South (2 + 1).
    tournament.tieBreakOrder[0] = TieBreakBuchholz;
    tournament.tieBreakOrder[1] = TieBreakDirectEncounter;
    tournament.tieBreakOrder[2] = 0;
    EXPECT_EQ(teamOrder(114), "North East West South");
    EXPECT_EQ(TieBreakValue(2, 0), 5);
    EXPECT_EQ(TieBreakValue(3, 0), 3);
    // North met only South and East, level with nobody: no direct encounter among the tied.
    EXPECT_EQ(TieBreakValue(0, 1), 0);
    tournament.event.rankByBoardPoints = 0;
    EXPECT_EQ(teamOrder(113), "North West East South");
}

TEST(TeamStandings, PairingListOfAnEarlierRoundByTeams) {
    ASSERT_TRUE(buildTournament(teamEvent));
    rebuildPairingList(0);
    // Before round 1 every team has 0: the higher-rated West lists its match first, each board
    // once, from West's side.
    ASSERT_EQ(tournament.boardCount, 4);
    const char* expected[][2] = {{"E1", "W1"}, {"W2", "E2"}, {"N1", "S1"}, {"S2", "N2"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tournament.shownPairings[i].white, playerByName(expected[i][0])) << i;
        EXPECT_EQ(tournament.shownPairings[i].black, playerByName(expected[i][1])) << i;
    }
    EXPECT_FALSE(teamView);
}

// A board lost by forfeit, by one side or both, is still a board of its round: the list of an
// earlier round shows it as the current round's list did (whichever side the list is built
// from, in the Swiss and in the round robin of teams).
TEST(TeamStandings, PairingListOfAnEarlierRoundKeepsTheForfeitedBoards) {
    for (const char* system : {"1", "3"})
        for (const char* forfeit : {"+-", "-+", "--"}) {
            const std::string f = forfeit;
            ASSERT_TRUE(buildTournament("tournament rounds=3 boards=2 system=" + std::string(system) +
                                        fourTeams + "round 1: 1-3 " + f + ", 4-2 " + f + ", 5-7 " + f +
                                        ", 8-6 " + f + "\nround 2: 1-5, 6-2, 3-7, 8-4\n"));
            rebuildPairingList(0);
            ASSERT_EQ(tournament.boardCount, 4) << system << " " << forfeit;
            std::string seen(8, '.');
            for (int i = 0; i < 4; ++i) {
                const PairingEntry& e = tournament.shownPairings[i];
                ASSERT_TRUE(e.white >= 0 && e.black >= 0) << system << " " << forfeit;
                seen[size_t(e.white)] = seen[size_t(e.black)] = 'x';
                EXPECT_EQ(e.boardResult, f == "+-"   ? resultWhiteWinsByForfeit
                                         : f == "-+" ? resultBlackWinsByForfeit
                                                     : resultBothForfeit)
                    << system << " " << forfeit << " board " << i;
            }
            EXPECT_EQ(seen, "xxxxxxxx") << system << " " << forfeit;
        }
}

TEST(TeamStandings, LastRoundTeamByeLeftOutUntilABoardHasAResult) {
    // B has the bye of round 2 (a half-point bye on both boards); no board of the round has a
    // result yet. Special points make a half-point bye worth more than a drawn match.
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3 system=1 boards=2
players
  A1 2000
  A2 2000
  B1 1500
  B2 1500
  C1 1800
  C2 1800
teams
  A 1 2
  B 3 4
  C 5 6
round 1: 1-3 1-0, 4-2 1-0, 5 half, 6 half
round 2: 1-5, 6-2, 3 half, 4 half
)"));
    Tournament& t = tournament;
    const int16_t points[7] = {1, 2, 1, 0, 0, 2, 3}; // half-point bye: 3 half points
    std::copy(points, points + 7, t.specialPoints);
    // What the pairing credits for the byes: three half points a board and as match points.
    struct Points { int16_t board, match; };
    const Points teams[] = {{2, 1}, {2 + 6, 1 + 3}, {6, 3}};
    for (int i = 0; i < 3; ++i) {
        t.teams[i].boardPoints = teams[i].board;
        t.teams[i].matchPoints = teams[i].match;
    }
    teamView = true;
    listMode = true;
    settings.listOptions.showGamesPlayed = 0;
    struct Row { int16_t byBoards; const char* provisional; };
    // Without B's bye: boards C 6, A 2, B 2; matches C 3, A 1, B 1 (then by rating).
    for (Row row : {Row{1, "C A B"}, Row{0, "C A B"}}) {
        t.event.rankByBoardPoints = row.byBoards;
        EXPECT_EQ(teamOrder(113), row.provisional) << row.byBoards;
    }
    // A result on one board: the bye counts (matches B 4, C 3, A 2).
    ASSERT_TRUE(EnterResult(1, 0, resultWhiteWins));
    EXPECT_EQ(teamOrder(113), "B C A");
}

TEST(TeamStandings, TieBreaksOfTeamsFollowTheirMatches) {
    ASSERT_TRUE(buildTournament(teamEvent));
    teamView = true;
    listMode = true;
    const int16_t rules[5] = {TieBreakDirectEncounter, TieBreakWinsAndDraws, TieBreakProgressive,
                              TieBreakGameProgressive, TieBreakOpponentRating};
    std::copy(rules, rules + 5, tournament.tieBreakOrder);
    teamOrder(114);
    // North won and drew (3 + 1; 2 x 2 + 1 x 1; game points 3 x 2 + 2 x 1); its opponents
    // are unrated. South lost, then drew with the rated West. East and West drew both matches
    // and each other, so the direct encounter gives each the draw.
    struct Row { const char* team; int encounter, winsAndDraws, progressive, games, rating; };
    const Row rows[] = {{"North", 0, 4, 5, 8, 0},
                        {"South", 0, 1, 1, 1 * 2 + 2 * 1, 2000},
                        {"East", 1, 2, 3, 6, 2000},
                        {"West", 1, 2, 3, 6, 0}};
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        ASSERT_EQ(teamName(i), row.team);
        EXPECT_EQ(TieBreakValue(i, 0), row.encounter) << row.team;
        EXPECT_EQ(TieBreakValue(i, 1), row.winsAndDraws) << row.team;
        EXPECT_EQ(TieBreakValue(i, 2), row.progressive) << row.team;
        EXPECT_EQ(TieBreakValue(i, 3), row.games) << row.team;
        EXPECT_EQ(TieBreakValue(i, 4), row.rating) << row.team;
    }
}
