/*
 * Checks that buildTournament() turns a short text into the global tournament: players with their
 * attributes, teams, rounds and the scores that follow from them. The tests build from a text,
 * then read the records directly and through helpers such as describeRound() and lineUpPlayer().
 * Players and rounds count from 1 in the text and from 0 in the checks. Texts with a mistake must
 * fail with a message that contains "fixture line".
 */
#include <gtest/gtest.h>

#include <gtest/gtest-spi.h>

#include "tests/support/fixture.h"
#include "tournament/tournament.h"
#include "tournament/dates.h"

TEST(Fixture, BuildsWhatTheTextSays) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=5   # more rounds planned than given
players
  Anand   2780 IND club=12 section=2 title=8 fide=2790
  Carlsen 2850 NOR sex=f born=30-11-1990 points=1.5
  "van Wely" 2600 absent
  Dora
  Eve
round 1: 1-2 1-0, 3-4 =, 5 bye
round 2
  2-1 0-1
  4-5 +-
  3 half
)"));
    const Tournament& t = tournament;
    EXPECT_EQ(t.playerCount, 5);
    EXPECT_EQ(t.roundCount, 5);
    EXPECT_EQ(t.roundsPaired, 2);
    EXPECT_EQ(t.shownRound, 2);
    EXPECT_EQ(t.event.teamTournament, 0);
    EXPECT_EQ(playerName(2), "van Wely");
    EXPECT_EQ(playerByName("Dora"), 3);
    const PlayerRecord& anand = t.players[0];
    EXPECT_EQ(anand.nationalRating, 2780);
    EXPECT_EQ(std::string(anand.federation, 3), "IND");
    EXPECT_EQ(anand.club, 12);
    EXPECT_EQ(anand.section, 2);
    EXPECT_EQ(anand.title, 8);
    EXPECT_EQ(anand.fideRating, 2790);
    EXPECT_EQ(t.players[1].sex, 2);
    EXPECT_EQ(FormatDate(t.players[1].birthDate), "30-11-1990");
    // Points are kept in halves: points=1.5 gives 3.
    EXPECT_EQ(t.players[1].initialPoints, 3);
    EXPECT_EQ(t.players[2].absent, 1);
    EXPECT_EQ(std::string(t.players[3].federation, 3), "BEL");

    EXPECT_EQ(describeRound(0), "1-2 1-0, 3-4 =, 5 bye");
    EXPECT_EQ(describeRound(1), "2-1 0-1, 4-5 +-, 3 half");
    // Two wins of 2 half points each, as white in round 1 and as black in round 2.
    EXPECT_EQ(anand.score, 4);
    EXPECT_EQ(t.players[1].score, 3); // initial points only
    EXPECT_EQ(t.players[2].score, 2);
    // A draw (1) and a win by forfeit (2).
    EXPECT_EQ(t.players[3].score, 3);
    EXPECT_EQ(t.players[4].score, 2);
    EXPECT_EQ(t.boardCount, 3);
    EXPECT_FALSE(t.modified);
}

TEST(Fixture, TeamsAndUnnamedPlayers) {
    ASSERT_TRUE(buildTournament(R"(
tournament boards=2 system=1
players
  A
  B
  C
  D
  E
teams
  North 1 2 club=7
  South 3 4
round 1: 1-3 1-0, 2-4
)"));
    EXPECT_EQ(tournament.event.teamTournament, 1);
    EXPECT_EQ(teamName(0), "North");
    EXPECT_EQ(tournament.teams[0].club, 7);
    // South's second board in the third round: D, number 4 in the text and index 3 here.
    EXPECT_EQ(lineUpPlayer(1, 1, 2), 3);
    // Player 5 is not named in the round and comes out as absent.
    EXPECT_EQ(describeRound(0), "1-3 1-0, 2-4, 5 absent");
    EXPECT_EQ(tournament.encounterGames.size(), tournament.matrix.size());
}

TEST(Fixture, MistakesFailWithTheirLine) {
    const char* const wrong[] = {
        "players\n A\nround 1: 1-2 1-0\n",    // no player 2
        "players\n A\n B\nround 1: 1-2 2-0\n", // no such result
        "players\n A\n B\nround 1: 1-2, 2 bye\n",
        "players\n A\n B\nround 1: 1 nap\n",
        "players\n A planet=3\n",
        "A B C\n",
    };
    for (const char* text : wrong) EXPECT_NONFATAL_FAILURE(buildTournament(text), "fixture line");
}
