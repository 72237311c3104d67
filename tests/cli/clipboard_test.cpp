// Players moved between tournaments as the window's clipboard moves them: copied into a file,
// pasted into another tournament with every field, a name that is there already added, written
// over or left out, and a cut that is whole or refused.

#include "tests/cli/cli_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A field of every player, in the order players lists them.
std::vector<std::string> fieldOfPlayers(const CliRun& players, const char* field) { return values(players.out, field); }

} // namespace

TEST_F(Cli, PlayersAreCopiedIntoAnotherTournamentWithEveryField) {
    ok("new from.vaz --no-settings --seed 1");
    ok("add-player from.vaz --name 'Anna, A' --rating 1900 --fide-rating 1950 --sex f --birth 2-3-1990 "
       "--federation NED --club 12 --fide-id 4711 --title WFM");
    ok("add-player from.vaz --name 'Bert, B' --rating 1700");
    ok("add-player from.vaz --name 'Çelik, Ömer' --rating 1600");
    ok("new to.vaz --no-settings --seed 2");
    ok("add-player to.vaz --name 'Bert, B' --rating 1200");

    CliRun copied = ok("copy-players from.vaz clip.txt --numbers 1-3");
    EXPECT_EQ(values(copied.out, "name").size(), 3u);
    // The clipboard's own text, in UTF-8 as the desktop's clipboard holds it.
    EXPECT_EQ(file("clip.txt").rfind("Bravoni   3", 0), 0u) << file("clip.txt");
    EXPECT_NE(file("clip.txt").find("Çelik"), std::string::npos);

    // Bert is there already: left out, written over, or added again.
    struct Case {
        const char* existing;
        int players;
        const char* bertsRating; // of the first Bert
    } cases[] = {{"skip", 3, "1200"}, {"replace", 3, "1700"}, {"add", 4, "1200"}};
    const std::string start = file("to.vaz");
    for (const Case& c : cases) {
        writeFile(dir + "to.vaz", start);
        CliRun pasted = ok(std::string("paste-players to.vaz clip.txt --existing ") + c.existing);
        EXPECT_NE(pasted.err.find("Bert, B is registered already"), std::string::npos) << c.existing << pasted.err;
        CliRun players = ok("players to.vaz");
        EXPECT_EQ(value(pasted.out, "players"), std::to_string(c.players)) << c.existing;
        const std::vector<std::string> names = fieldOfPlayers(players, "name");
        const std::vector<std::string> ratings = fieldOfPlayers(players, "rating");
        ASSERT_EQ(names.size(), size_t(c.players)) << c.existing;
        EXPECT_EQ(ratings[0], c.bertsRating) << c.existing;
        // Anna came with every field the clipboard carries.
        const size_t anna = size_t(std::find(names.begin(), names.end(), "\"Anna, A\"") - names.begin());
        ASSERT_LT(anna, names.size());
        EXPECT_EQ(fieldOfPlayers(players, "fideRating")[anna], "1950");
        EXPECT_EQ(fieldOfPlayers(players, "sex")[anna], "\"f\"");
        EXPECT_EQ(fieldOfPlayers(players, "birthDate")[anna], "\"02-03-1990\"");
        EXPECT_EQ(fieldOfPlayers(players, "federation")[anna], "\"NED\"");
        EXPECT_EQ(fieldOfPlayers(players, "club")[anna], "12");
        EXPECT_EQ(fieldOfPlayers(players, "fideId")[anna], "4711");
        EXPECT_EQ(fieldOfPlayers(players, "title")[anna], "3");
        EXPECT_NE(std::find(names.begin(), names.end(), "\"Çelik, Ömer\""), names.end()) << c.existing;
    }

    writeFile(dir + "other.txt", "not a list of players\n");
    expectRefusals("to.vaz", {
                                 {"paste-players to.vaz other.txt", 1, "no players of this program"},
                                 {"paste-players to.vaz missing.txt", 3, "no such file"},
                                 {"paste-players to.vaz clip.txt --existing merge", 2, "--existing"},
                                 {"copy-players to.vaz c.txt --numbers 9", 2, "no player has the number 9"},
                                 {"copy-players to.vaz c.txt --numbers 2-1", 2, "--numbers"},
                                 {"copy-players to.vaz c.txt", 2, "--numbers is required"},
                             });
}

TEST_F(Cli, ACutDeletesTheCopiedPlayersOrNoneOfThem) {
    ok("new t.vaz --no-settings --seed 1");
    for (const char* p : {"Anna --rating 1900", "Bert --rating 1800", "Cor --rating 1700", "Dirk --rating 1600"})
        ok(std::string("add-player t.vaz --name ") + p);
    CliRun cut = ok("copy-players t.vaz - --numbers 2,4 --cut");
    EXPECT_EQ(cut.out.rfind("Bravoni   2", 0), 0u) << cut.out;
    EXPECT_EQ(values(ok("players t.vaz").out, "name"), (std::vector<std::string>{"\"Anna\"", "\"Cor\""}));

    // Once they have played a player stays, and so does the rest of the cut.
    ok("add-player t.vaz --name Egon --rating 1500");
    ok("pair t.vaz");
    ok("add-player t.vaz --name Fred --rating 1400");
    expectRefusals("t.vaz", {{"copy-players t.vaz cut.txt --numbers 1,4 --cut", 1, "cannot be deleted"}});
    EXPECT_FALSE(std::filesystem::exists(dir + "cut.txt"));
    EXPECT_EQ(values(ok("players t.vaz").out, "name").size(), 4u);
}
