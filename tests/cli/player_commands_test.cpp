// The players from the command line: edited through the player dialog, deleted while they
// have not played, numbered again by rating; every refusal leaves the file as it was.

#include "tests/cli/cli_fixture.h"

#include <string>
#include <vector>

namespace {

class PlayerCommands : public Cli {
  protected:
    void SetUp() override {
        Cli::SetUp();
        ok("new e.vaz --no-settings --rounds 3");
        for (const char* p :
             {"Anna --rating 1900", "Bert --rating 1800", "Cor --rating 1700", "Dirk --rating 1600"})
            ok(std::string("add-player e.vaz --name ") + p);
    }
    // name -> number, from the players list.
    std::vector<std::string> names() { return values(ok("players e.vaz").out, "name"); }
};

} // namespace

TEST_F(PlayerCommands, EditingGoesThroughThePlayerDialogAndKeepsWhatIsNotGiven) {
    CliRun edited =
        ok("edit-player e.vaz --number 2 --name Bea --rating 2000 --federation NED --birth 1-2-1990 "
           "--initial-points 1.5 --fide-id 12345 --club 7");
    EXPECT_EQ(value(edited.out, "name"), "\"Bea\"");
    // A higher rating moves her to the top of the numbers, as the dialog's OK does.
    EXPECT_EQ(value(edited.out, "number"), "1");
    EXPECT_EQ(value(edited.out, "federation"), "\"NED\"");
    EXPECT_EQ(value(edited.out, "birthDate"), "\"01-02-1990\"");
    EXPECT_EQ(value(edited.out, "score"), "1.5");
    EXPECT_EQ(value(edited.out, "club"), "7");
    EXPECT_EQ(value(edited.out, "initialPoints"), "1.5");
    CliRun renamed = ok("edit-player e.vaz --number 1 --name Beatrix --absent");
    EXPECT_EQ(value(renamed.out, "rating"), "2000");
    EXPECT_EQ(value(renamed.out, "fideId"), "12345");
    EXPECT_EQ(value(renamed.out, "absent"), "true");
    EXPECT_EQ(value(ok("edit-player e.vaz --number 1 --present --federation - --birth -").out, "federation"),
              "\"\"");
    EXPECT_EQ(names(), (std::vector<std::string>{"\"Anna\"", "\"Beatrix\"", "\"Cor\"", "\"Dirk\""}));
    // A rating of another scale is converted as the dialog's buttons say.
    EXPECT_EQ(value(ok("edit-player e.vaz --number 4 --rating 150 --rating-scale up").out, "rating"), "1800");
    EXPECT_EQ(value(ok("edit-player e.vaz --number 4 --rating 100 --rating-scale down").out, "rating"), "2040");

    expectRefusals("e.vaz",
                   {
                       {"edit-player e.vaz", 2, "--number is required"},
                       {"edit-player e.vaz --number 9 --rating 1500", 2, "no player has the number 9"},
                       {"edit-player e.vaz --number 1 --rating 5000", 1, "too high"},
                       {"edit-player e.vaz --number 1 --name ' '", 1, "Please enter a name"},
                       {"edit-player e.vaz --number 1 --name Anna", 1, "already registered"},
                       {"edit-player e.vaz --number 1 --birth 31-2-2000", 2, "not a date"},
                       {"edit-player e.vaz --number 1 --absent --present", 2, "exclude each other"},
                       // What the dialog's point fields would read as another number.
                       {"edit-player e.vaz --number 1 --initial-points x", 2, "--initial-points"},
                       {"edit-player e.vaz --number 1 --initial-points nan", 2, "whole or half points"},
                       {"edit-player e.vaz --number 1 --initial-points 0x10", 2, "whole or half points"},
                       {"edit-player e.vaz --number 1 --initial-points 0.25", 2, "whole or half points"},
                       {"edit-player e.vaz --number 1 --manual-tiebreak 1e1", 2, "whole or half points"},
                       {"add-player e.vaz --name '  '", 1, "Please enter a name"},
                       {"edit-player e.vaz --number 1 --rating-scale up", 2, "converts the --rating"},
                   });
}

TEST_F(PlayerCommands, DeletingTakesPlayersWhoHaveNotPlayedOneOrSeveral) {
    CliRun one = ok("delete-player e.vaz --number 4");
    EXPECT_EQ(values(one.out, "name"), std::vector<std::string>{"\"Dirk\""});
    EXPECT_EQ(value(one.out, "players"), "3");
    ok("add-player e.vaz --name Dirk --rating 1600");
    ok("add-player e.vaz --name Els --rating 1500");
    // Several at once are confirmed once; the numbers are those before the deletion.
    CliRun several = ok("delete-player e.vaz --numbers 1,3-4");
    EXPECT_EQ(values(several.out, "name"), (std::vector<std::string>{"\"Anna\"", "\"Cor\"", "\"Dirk\""}));
    EXPECT_EQ(names(), (std::vector<std::string>{"\"Bert\"", "\"Els\""}));
    EXPECT_EQ(values(ok("players e.vaz").out, "number"), (std::vector<std::string>{"1", "2"}));
    for (const char* p : {"Anna --rating 1900", "Cor --rating 1700", "Dirk --rating 1600"})
        ok(std::string("add-player e.vaz --name ") + p);
    ok("absent e.vaz --number 5");
    ok("pair e.vaz");

    expectRefusals("e.vaz",
                   {
                       {"delete-player e.vaz", 2, "give --number or --numbers"},
                       {"delete-player e.vaz --number 1 --numbers 2", 2, "give --number or --numbers"},
                       {"delete-player e.vaz --numbers 2,x", 2, "--numbers takes numbers"},
                       {"delete-player e.vaz --numbers 2,2", 2, "--numbers takes numbers"},
                       {"delete-player e.vaz --numbers 4-3", 2, "--numbers takes numbers"},
                       {"delete-player e.vaz --number 7", 2, "no player has the number 7"},
                       // A game in a paired round keeps a player, also among several.
                       {"delete-player e.vaz --number 1", 1, "has played a game"},
                       {"delete-player e.vaz --numbers 1,5", 1, "has played a game"},
                   });
    // The one who sat the round out may go.
    EXPECT_EQ(value(ok("delete-player e.vaz --number 5").out, "players"), "4");
}

TEST_F(PlayerCommands, RenumberingFollowsTheRatingsAndLeavesTheLotsOfARoundRobin) {
    // Start ranks read from a file need not follow the ratings.
    writeFile(dir + "s.trf", "001    1      Low                               1500\r"
                             "001    2      High                              2000\r"
                             "001    3      Middle                            1800\r");
    ok("import-trf s.trf s.vaz --no-settings");
    CliRun renumbered = ok("renumber s.vaz");
    EXPECT_EQ(values(renumbered.out, "name"),
              (std::vector<std::string>{"\"High\"", "\"Middle\"", "\"Low\""}));
    EXPECT_EQ(values(renumbered.out, "number"), (std::vector<std::string>{"1", "2", "3"}));
    // Only the name changes: the start ranks stay.
    EXPECT_EQ(value(ok("edit-player s.vaz --number 2 --name Medium").out, "number"), "2");
    EXPECT_EQ(values(ok("renumber s.vaz").out, "name"),
              (std::vector<std::string>{"\"High\"", "\"Medium\"", "\"Low\""}));
    ok("new r.vaz --no-settings --system round-robin");
    ok("add-player r.vaz --name A");
    expectRefusals("r.vaz", {{"renumber r.vaz", 1, "numbered by its lots"}});
}
