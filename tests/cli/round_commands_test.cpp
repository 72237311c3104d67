// Rounds from the command line beyond board results: encounter scores of the systems of
// matches, the lots and the forecast of a round robin.

#include "tests/cli/cli_fixture.h"

#include <string>
#include <vector>

// Board 1 is scored four times, cleared and scored again, and the checks in between read what the
// last command left in the file, so the order of the commands matters.
TEST_F(Cli, EncounterScoresGiveTheMatchResultAndCanBeCleared) {
    ok("new m.vaz --no-settings --system swiss-matches --boards 4 --rounds 3");
    for (const char* t : {"T1 --rating 2000", "T2 --rating 1990", "T3 --rating 1980", "T4 --rating 1970"})
        ok(std::string("add-player m.vaz --name ") + t);
    ok("pair m.vaz");
    // The expected values are JSON text as printed: the result keeps its quotes and the points are
    // bare numbers with one decimal. With 4 games to a match, --white 2.5 alone leaves 4 - 2.5 =
    // 1.5 for Black.
    struct Case {
        const char* options;
        const char *result, *white, *black;
    } cases[] = {
        {"--white 2.5", "\"1-0\"", "2.5", "1.5"}, // the other side takes the rest of the boards
        {"--black 3", "\"0-1\"", "1.0", "3.0"},
        {"--white 2 --black 2", "\"1/2-1/2\"", "2.0", "2.0"},
        {"--white 0.5 --black 0", "\"1-0\"", "0.5", "0.0"},
    };
    // Each case overwrites the score before it. The last one, 0.5 to 0, stays on board 1 and is
    // what the standings below count, so a case added at the end would change them.
    for (const Case& c : cases) {
        CliRun r = ok(std::string("encounter m.vaz --board 1 ") + c.options);
        EXPECT_EQ(value(r.out, "result"), c.result) << c.options;
        EXPECT_EQ(value(r.out, "whiteGames"), c.white) << c.options;
        EXPECT_EQ(value(r.out, "blackGames"), c.black) << c.options;
    }
    ok("encounter m.vaz --board 2 --white 4");
    CliRun standings = ok("standings m.vaz");
    // Both winners have one match point, whether they won by 0.5-0 or 4-0. The two lists run in
    // the same order, so 0.5 standing before 4.0 shows that game points do not decide the order of
    // this tie.
    EXPECT_EQ(values(standings.out, "score"), (std::vector<std::string>{"1.0", "1.0", "0.0", "0.0"}));
    EXPECT_EQ(values(standings.out, "gamePoints"), (std::vector<std::string>{"0.5", "4.0", "0.0", "0.0"}));
    // A cleared encounter has null game points, which differs from the 0.0 of a side that scored
    // nothing.
    CliRun cleared = ok("encounter m.vaz --board 1 --clear");
    EXPECT_EQ(value(cleared.out, "whiteGames"), "null");
    EXPECT_EQ(value(cleared.out, "result"), "\"\"");
    // Board 1 gets a score again and round 2 is paired, so that round 1 is no longer the last
    // round when the refusals below try to clear it.
    ok("encounter m.vaz --board 1 --white 3");
    ok("pair m.vaz");

    // Each entry holds a command, its exit code and a part of its message. Options that are wrong
    // in themselves or out of range give 2; a request the event refuses gives 1. So --white 5 on 4
    // boards gives 2, while 3 and 3 are each in range but add up to 6 games and give 1.
    expectRefusals("m.vaz", {
                                {"encounter m.vaz --board 1", 2, "give --white (and --black) or --clear"},
                                {"encounter m.vaz --board 1 --white 5", 2, "half points from 0 to 4"},
                                {"encounter m.vaz --board 1 --white 1.2", 2, "whole or half points"},
                                {"encounter m.vaz --board 1 --white nan", 2, "whole or half points"},
                                // The encounter dialog's own refusal.
                                {"encounter m.vaz --board 1 --white 3 --black 3", 1, "exceed the games"},
                                {"encounter m.vaz --board 9 --white 1", 2, "--board must be"},
                                {"encounter m.vaz --board 1 --clear --white 1", 2, "--clear takes no scores"},
                                // Clearing is for the last paired round only.
                                {"encounter m.vaz --round 1 --board 1 --clear", 1, "last round"},
                                // A bare match result would leave the game points without it.
                                {"result m.vaz --board 1 --type 1-0", 1, "game points of each encounter"},
                            });
    // The round is paired first, so the refusal comes from the system of the event and not from a
    // missing round.
    ok("new s.vaz --no-settings");
    ok("add-player s.vaz --name A");
    ok("add-player s.vaz --name B");
    ok("pair s.vaz");
    expectRefusals("s.vaz", {{"encounter s.vaz --board 1 --white 1", 1, "systems of matches"}});
}

TEST_F(Cli, TheLotsOfARoundRobinAreSetBeforeRoundOneAndTheForecastLeavesTheFile) {
    ok("new r.vaz --no-settings --system round-robin --rounds 5");
    // The ratings fall from 1999 for P1 to 1994 for P6, so the order 6,5,4,3,2,1 below is the
    // exact reverse of the rating order.
    for (int i = 1; i <= 6; ++i)
        ok("add-player r.vaz --name P" + std::to_string(i) + " --rating " + std::to_string(2000 - i));
    // --order lists the present numbers in their new order: number 6 comes first, so P6 becomes
    // number 1.
    CliRun set = ok("lots r.vaz --order 6,5,4,3,2,1");
    EXPECT_EQ(values(set.out, "name"),
              (std::vector<std::string>{"\"P6\"", "\"P5\"", "\"P4\"", "\"P3\"", "\"P2\"", "\"P1\""}));
    EXPECT_EQ(values(set.out, "number"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(values(ok("lots r.vaz").out, "name"), values(set.out, "name"));
    // The outcome of a draw cannot be predicted, so only the numbers 1 to 6 are checked. The names
    // in drawn are kept to work out the pairing of round 1.
    ok("lots r.vaz --draw");
    CliRun drawn = ok("lots r.vaz");
    EXPECT_EQ(values(drawn.out, "number"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));

    // An order must name each of the six numbers once: a repeated 1 leaves out 6, and 7 is
    // nobody's number. The forecast is refused here because this still runs before the first
    // pairing.
    expectRefusals("r.vaz", {
                                {"lots r.vaz --order 1,2", 2, "names 2 of the 6"},
                                {"lots r.vaz --order 1,1,2,3,4,5", 2, "once"},
                                {"lots r.vaz --order 1,2,3,4,5,7", 2, "once"},
                                {"lots r.vaz --order 1,2,3,4,5,6 --draw", 2, "exclude each other"},
                                {"forecast r.vaz", 1, "no round has been paired yet"},
                            });
    ok("pair r.vaz --lots keep");
    // Round 1 pairs the lots 1-6, 2-5, 3-4.
    CliRun round = ok("pairings r.vaz");
    // The names come two to a board, so lots 1-6, 2-5 and 3-4 are the indexes 0 and 5, 1 and 4, 2
    // and 3 of the drawn list.
    EXPECT_EQ(values(round.out, "name"),
              (std::vector<std::string>{values(drawn.out, "name")[0], values(drawn.out, "name")[5],
                                        values(drawn.out, "name")[1], values(drawn.out, "name")[4],
                                        values(drawn.out, "name")[2], values(drawn.out, "name")[3]}));
    ok("result r.vaz --board 1 --type 1-0");
    const std::string before = file("r.vaz");
    CliRun forecast = ok("forecast r.vaz");
    EXPECT_EQ(file("r.vaz"), before);
    std::vector<std::string> totals = values(forecast.out, "forecast");
    ASSERT_EQ(totals.size(), 7u); // the list, and one total per player
    double sum = 0;
    // The count starts at 1 because the first match is the list itself, not a player's total.
    for (size_t i = 1; i < totals.size(); ++i)
        sum += std::stod(totals[i]);
    // A game shares out one point however it is forecast, so the sum is 5 x 3 = 15 whatever lots
    // were drawn.
    EXPECT_EQ(sum, 15.0); // five rounds of three games
    expectRefusals("r.vaz", {{"lots r.vaz --draw", 1, "fixed once round 1 is paired"}});

    ok("new s.vaz --no-settings");
    ok("add-player s.vaz --name A");
    expectRefusals("s.vaz",
                   {{"lots s.vaz --draw", 1, "round robins only"}, {"forecast s.vaz", 1, "round robins"}});
}

TEST_F(Cli, ExchangesAndSwappedColoursChangeThePairingBeforeItsResults) {
    ok("new x.vaz --no-settings");
    for (int i = 1; i <= 5; ++i)
        ok("add-player x.vaz --name P" + std::to_string(i) + " --rating " + std::to_string(2000 - i));
    // Before round 1 two lot numbers change places.
    CliRun lots = ok("exchange x.vaz --numbers 1,5");
    EXPECT_EQ(values(lots.out, "name"),
              (std::vector<std::string>{"\"P5\"", "\"P2\"", "\"P3\"", "\"P4\"", "\"P1\""}));
    ok("pair x.vaz");
    // The numbers run board by board: 0 and 1 are board 1, 2 and 3 are board 2, and 4 has the bye.
    // The checks below rely on these positions.
    std::vector<std::string> before = values(ok("pairings x.vaz").out, "number");
    ASSERT_EQ(before.size(), 5u); // two boards and the bye
    // The bye goes to the other player, who leaves his board to the one who had it.
    CliRun exchanged = ok("exchange x.vaz --numbers " + before[4] + "," + before[0]);
    std::vector<std::string> after = values(exchanged.out, "number");
    EXPECT_EQ(after, (std::vector<std::string>{before[4], before[1], before[2], before[3], before[0]}));
    CliRun standings = ok("standings x.vaz");
    // The player moved to the bye has its point before any game is played, so he leads the
    // standings.
    EXPECT_EQ(values(standings.out, "score")[0], "1.0");
    EXPECT_EQ(values(standings.out, "number")[0], before[0]);
    // After the exchange board 1 was before[4] against before[1]; the swap turns the two round.
    CliRun swapped = ok("swap-colours x.vaz --board 1");
    EXPECT_EQ(values(swapped.out, "number"), (std::vector<std::string>{before[1], before[4]}));
    ok("result x.vaz --board 1 --type 1-0");
    // Board 3 is the bye: it exists but has nobody to swap with, which gives 1. Board 4 does not
    // exist, which gives 2.
    expectRefusals("x.vaz", {
                                {"exchange x.vaz", 2, "--numbers is required"},
                                {"exchange x.vaz --numbers 2", 2, "two numbers"},
                                {"exchange x.vaz --numbers 2,2", 2, "two numbers"},
                                // The window's refusal once a result is in.
                                {"exchange x.vaz --numbers 2,3", 1, "before any result"},
                                {"swap-colours x.vaz", 2, "--board is required"},
                                {"swap-colours x.vaz --board 3", 1, "one entrant"},
                                {"swap-colours x.vaz --board 4", 2, "--board must be"},
                            });
    // The results stay with the players when the colours are swapped afterwards.
    CliRun late = ok("swap-colours x.vaz --board 1");
    // before[1] won 1-0 with White and now has Black, so the same win reads 0-1.
    EXPECT_EQ(value(late.out, "result"), "\"0-1\"");

    // Where the window's menu greys the commands, the command line refuses them.
    ok("new r.vaz --no-settings --system round-robin --rounds 3");
    // With one board to a match, a line-up of one player is enough for each team.
    ok("new t.vaz --no-settings --system swiss-matches --team --boards 1");
    for (const char* p : {"A --club 1", "B --club 2", "C --club 3", "D --club 4"}) {
        ok(std::string("add-player r.vaz --name ") + p);
        ok(std::string("add-player t.vaz --name ") + p);
    }
    for (int k = 1; k <= 2; ++k)
        ok("add-team t.vaz --name T" + std::to_string(k) + " --club " + std::to_string(k));
    // A team is paired with the players of its line-up: team k fields the player of club k.
    const std::vector<std::string> teams = values(ok("teams t.vaz").out, "number");
    // The team numbers are read from the list and indexed below, so the test stops here if there
    // are not two.
    ASSERT_EQ(teams.size(), 2u);
    expectRefusals("t.vaz", {{"pair t.vaz", 1, "Set the line-up first"}});
    for (int k = 1; k <= 2; ++k)
        ok("line-up t.vaz --team " + teams[size_t(k - 1)] + " --players " + std::to_string(k));
    ok("pair t.vaz");
    ok("pair r.vaz --lots keep --length decline");
    ok("exchange r.vaz --numbers 1,2");
    // Four players make two boards. With both results in, round 2 can follow; it has no results
    // itself, so the exchange is refused for the round alone.
    for (int board : {1, 2})
        ok("result r.vaz --board " + std::to_string(board) + " --type 1-0");
    ok("pair r.vaz");
    expectRefusals("r.vaz", {{"exchange r.vaz --numbers 1,2", 1, "first round only"}});
    // Round 1 of the team event is paired and has no results, so these refusals come from its
    // being a team event.
    expectRefusals("t.vaz", {{"exchange t.vaz --numbers 1,2", 1, "follow the line-ups"},
                             {"swap-colours t.vaz --board 1", 1, "teams' colours"}});
}
