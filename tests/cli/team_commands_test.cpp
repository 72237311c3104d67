// Teams from the command line: registered and edited through the team dialog, lined up through
// the line-up dialog, deleted while their players have not played.

#include "tests/cli/cli_fixture.h"

#include <string>
#include <vector>

TEST_F(Cli, TeamsAreRegisteredLinedUpAndDeletedThroughTheirDialogs) {
    ok("new t.vaz --no-settings --system swiss-matches --team --boards 2 --rounds 3");
    // Club 1: numbers 1-3, club 2: 4-6 (by rating), club 3: 7-8.
    const char* players[] = {"A1 --rating 2000 --club 1", "A2 --rating 1990 --club 1",
                             "A3 --rating 1980 --club 1", "B1 --rating 1970 --club 2",
                             "B2 --rating 1960 --club 2", "B3 --rating 1950 --club 2",
                             "C1 --rating 1940 --club 3", "C2 --rating 1930 --club 3"};
    for (const char* p : players)
        ok(std::string("add-player t.vaz --name ") + p);
    CliRun added = ok("add-team t.vaz --name Ones --club 1 --initial-points 1");
    EXPECT_EQ(value(added.out, "name"), "\"Ones\"");
    // Ranked by match points: the points brought in count there.
    EXPECT_EQ(value(added.out, "matchPoints"), "1.0");
    ok("add-team t.vaz --name Twos --club 2");
    ok("add-team t.vaz --name Threes --club 3 --section 2");
    CliRun teams = ok("teams t.vaz");
    EXPECT_EQ(values(teams.out, "name"), (std::vector<std::string>{"\"Ones\"", "\"Twos\"", "\"Threes\""}));
    std::vector<std::string> numbers = values(teams.out, "number");
    ASSERT_EQ(numbers.size(), 3u);
    std::string ones = numbers[0], twos = numbers[1];

    CliRun edited = ok("edit-team t.vaz --team " + twos + " --name 'Twos B' --club2 3 --absent");
    EXPECT_EQ(value(edited.out, "name"), "\"Twos B\"");
    EXPECT_NE(edited.out.find("\"clubs\": [2, 3, 0]"), std::string::npos) << edited.out;
    EXPECT_EQ(value(edited.out, "absent"), "true");
    ok("edit-team t.vaz --team " + twos + " --present --club2 0");
    // An edited team is numbered again, and a tie among the teams (no ratings yet) is drawn: the
    // numbers may have moved.
    numbers = values(ok("teams t.vaz").out, "number");
    ASSERT_EQ(numbers.size(), 3u);
    ones = numbers[0];
    twos = numbers[1];

    // The line-up by pairing numbers, board by board; "-" keeps a board.
    CliRun lined = ok("line-up t.vaz --team " + ones + " --players 3,1");
    EXPECT_EQ(values(lined.out, "name"), (std::vector<std::string>{"\"Ones\"", "\"A3\"", "\"A1\""}));
    EXPECT_EQ(values(ok("line-up t.vaz --team " + ones + " --players -,2").out, "name"),
              (std::vector<std::string>{"\"Ones\"", "\"A3\"", "\"A2\""}));
    EXPECT_EQ(values(ok("line-up t.vaz --team " + ones).out, "name"),
              (std::vector<std::string>{"\"Ones\"", "\"A3\"", "\"A2\""}));

    expectRefusals("t.vaz",
                   {
                       {"add-team t.vaz", 2, "--name is required"},
                       {"add-team t.vaz --name ' '", 1, "Please enter a name"},
                       {"add-team t.vaz --name Fours --kind neither", 2, "--kind must be club or federation"},
                       {"edit-team t.vaz --team 9 --name X", 2, "no team has the number 9"},
                       {"edit-team t.vaz --team 1 --name ''", 2, "--name may not be empty"},
                       {"line-up t.vaz --team 1 --players 1,2,3", 2, "more players than the 2 boards"},
                       {"line-up t.vaz --team 1 --players 1,x", 2, "--players takes pairing numbers"},
                       {"delete-team t.vaz", 2, "--team is required"},
                   });
    // A player of another club may not play for the team.
    expectRefusals("t.vaz",
                   {{("line-up t.vaz --team " + ones + " --players 4").c_str(), 1, "may not play for Ones"}});

    ok("line-up t.vaz --team " + twos + " --players 4,5");
    ok("line-up t.vaz --team " + numbers[2] + " --players 7,8");
    ok("pair t.vaz");
    // Players with games keep their team; a team that sat the round out may go.
    CliRun paired = ok("pairings t.vaz");
    std::vector<std::string> blacks = values(paired.out, "black");
    ASSERT_FALSE(blacks.empty());
    expectRefusals("t.vaz", {{("delete-team t.vaz --team " + ones).c_str(), 1, "has played a game"}});

    ok("new i.vaz --no-settings");
    ok("add-player i.vaz --name A");
    ok("add-player i.vaz --name B");
    expectRefusals("i.vaz", {{"add-team i.vaz --name X", 1, "not a team tournament"},
                             {"line-up i.vaz --team 1", 1, "not a team tournament"}});
}

TEST_F(Cli, ATeamWithoutGamesIsDeleted) {
    ok("new t.vaz --no-settings --system swiss-matches --team --boards 1");
    for (const char* p : {"A --club 1", "B --club 2", "C --club 3", "D --club 4"})
        ok(std::string("add-player t.vaz --name ") + p);
    ok("add-team t.vaz --name One --club 1");
    ok("add-team t.vaz --name Two --club 2");
    // There cannot be more teams than half the players.
    expectRefusals("t.vaz", {{"add-team t.vaz --name Three --club 3", 1, "half the number of players"}});
    CliRun deleted = ok("delete-team t.vaz --team 1");
    EXPECT_EQ(value(deleted.out, "teams"), "1");
    EXPECT_EQ(values(ok("teams t.vaz").out, "name").size(), 1u);
}
