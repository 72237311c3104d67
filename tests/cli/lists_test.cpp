// The window's lists and their settings from the command line: the club groups of an individual
// event and their options, the boards put in standings order, an entrant's pairing history, and
// the list options and page layout that exports and printouts take.

#include "tests/cli/cli_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

TEST_F(Cli, ClubGroupsAreRankedAsTheGroupDialogSetsThem) {
    ok("new g.vaz --no-settings --seed 4");
    // Club 1 has three players, club 2 two, Egon has no club.
    for (const char* p : {"Anna --rating 1900 --club 1 --federation NED", "Bert --rating 1800 --club 1",
                          "Cor --rating 1700 --club 1", "Dirk --rating 1600 --club 2 --federation NED",
                          "Egon --rating 1500", "Fred --rating 1400 --club 2"})
        ok(std::string("add-player g.vaz --name ") + p);
    ok("pair g.vaz");
    for (const char* board : {"1", "2", "3"}) ok(std::string("result g.vaz --type 1-0 --board ") + board);

    // Three players make a group by default: only club 1.
    CliRun groups = ok("standings g.vaz --groups");
    EXPECT_EQ(value(groups.out, "groups"), "true");
    EXPECT_EQ(values(groups.out, "players"), std::vector<std::string>{"3"});
    CliRun two = ok("set g.vaz --group-min 2 --group-counted 2");
    EXPECT_NE(two.out.find("\"groups\": {\"by\": \"club\", \"minPlayers\": 2, \"countedPlayers\": 2}"),
              std::string::npos)
        << two.out;
    EXPECT_EQ(values(ok("standings g.vaz --groups").out, "players"), (std::vector<std::string>{"3", "2"}));
    // By federation: the four of the country's default and the two of NED, by their names.
    ok("set g.vaz --group-by federation");
    CliRun federations = ok("standings g.vaz --groups");
    EXPECT_EQ(values(federations.out, "name").front(), "\"Belgium\"");
    EXPECT_EQ(values(federations.out, "players"), (std::vector<std::string>{"4", "2"}));
    CliRun exported = ok("export g.vaz - --groups --no-header --separator tab");
    EXPECT_NE(exported.out.find("\tBelgium\t"), std::string::npos) << exported.out;

    expectRefusals("g.vaz", {
                                {"set g.vaz --group-by town", 2, "--group-by"},
                                {"set g.vaz --group-counted 1", 2, "--group-counted"},
                                {"standings g.vaz --groups --players", 2, "exclude each other"},
                                {"export g.vaz - --teams", 2, "not a team tournament"},
                                {"export g.vaz - --view pairings --groups", 2, "lists of entrants"},
                                {"export g.vaz - --view forecast", 1, "round robins"},
                            });
}

TEST_F(Cli, TheBoardsAreSetInStandingsOrderAndTheHistoryShowsEveryRound) {
    ok("generate e.vaz --players 10 --rounds 3 --seed 6 --no-last-results");
    const std::vector<std::string> paired = values(ok("pairings e.vaz").out, "name");
    // Exchanged players stand on each other's boards; the list in standings order puts the
    // stronger pair on the first board again.
    ok("exchange e.vaz --numbers " + std::string("1,10"));
    const std::vector<std::string> exchanged = values(ok("pairings e.vaz").out, "name");
    EXPECT_NE(exchanged, paired);
    CliRun ordered = ok("order-boards e.vaz");
    EXPECT_EQ(values(ordered.out, "name"), values(ok("pairings e.vaz").out, "name"));
    EXPECT_NE(values(ordered.out, "name"), exchanged);

    CliRun history = ok("history e.vaz --number 3");
    EXPECT_EQ(values(history.out, "number").front(), "3");
    EXPECT_NE(value(history.out, "header"), "\"\"");
    const size_t open = history.out.find("\"lines\": ["), close = history.out.find(']', open);
    ASSERT_NE(open, std::string::npos);
    const std::string lines = history.out.substr(open, close - open);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '"'), 2 + 2 * 3) << history.out; // three rounds
    expectRefusals("e.vaz", {{"history e.vaz", 2, "--number or --team"},
                             {"history e.vaz --number 11", 2, "no player has the number 11"},
                             {"history e.vaz --team 1", 2, "--team"}});
    ok("new n.vaz --no-settings");
    expectRefusals("n.vaz", {{"order-boards n.vaz", 1, "no round has been paired"}});
}

TEST_F(Cli, ListOptionsAndThePageLayoutAreWhatExportsTake) {
    ok("generate e.vaz --players 8 --rounds 2 --seed 2");
    CliRun changed = ok("settings --show fide-id,birth-date --hide club-name,games-played --separator comma "
                        "--margin 1.5 --standings-spacing double --team-colours swapped --age-rule start-day");
    EXPECT_EQ(value(changed.out, "written"), "true");
    const std::string shown = changed.out.substr(changed.out.find("\"listOptions\": ["));
    const std::string listOptions = shown.substr(0, shown.find(']'));
    EXPECT_NE(listOptions.find("\"fide-id\""), std::string::npos) << listOptions;
    EXPECT_EQ(listOptions.find("\"club-name\""), std::string::npos) << listOptions;
    EXPECT_EQ(value(changed.out, "marginMm"), "15");
    EXPECT_EQ(value(changed.out, "separator"), "\"comma\"");
    EXPECT_EQ(value(changed.out, "standingsSpacing"), "\"double\"");
    EXPECT_EQ(value(changed.out, "teamColours"), "\"swapped\"");
    EXPECT_EQ(value(changed.out, "ageRule"), "\"start-day\"");
    // The next command reads them: the export's columns and separator.
    const std::string list = ok("export e.vaz - --no-header").out;
    const std::string heading = list.substr(0, list.find('\n', list.find("Name")));
    EXPECT_NE(heading.find("FIDE"), std::string::npos) << heading;
    EXPECT_EQ(heading.find("Club"), std::string::npos) << heading;
    EXPECT_NE(heading.find(",Name,"), std::string::npos) << heading;
    // The number after the names in a pairing list is the rating once that is asked for.
    const std::string pairing = ok("settings --show pairing-rating").out;
    EXPECT_NE(pairing.find("\"pairing-rating\""), std::string::npos);
    EXPECT_EQ(pairing.find("\"pairing-number\""), std::string::npos);

    const std::string before = readFile(program + "BRAVONI.INI");
    for (const char* args : {"settings --show colour", "settings --show rating --hide rating", "settings --margin 11",
                             "settings --sheets-per-page 0", "settings --sheet-order random",
                             "settings --team-colours mixed", "settings --age-rule 3"})
        EXPECT_EQ(run(args).code, 2) << args;
    EXPECT_EQ(readFile(program + "BRAVONI.INI"), before);
}
