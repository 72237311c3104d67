// The event and its options from the command line, each through the dialog the window opens
// for it: the event settings and type, the pairing options, tie-breaks, special points,
// preferences, the selection and the round dates.

#include "tests/cli/cli_fixture.h"

#include <string>
#include <vector>

namespace {

// Every test in this group starts from the same tournament, e.vaz, with four players and nothing
// paired yet, so a test can change settings that are closed once a round is paired.
class EventSettings : public Cli {
  protected:
    // Overriding SetUp replaces the base class's version, so that one is called explicitly, and
    // before the first command runs.
    void SetUp() override {
        Cli::SetUp();
        ok("new e.vaz --no-settings --rounds 5 --start 1-3-2010 --end 5-3-2010");
        // The players differ in sex, club, federation and rating so that each selection criterion
        // picks out a different group. Bert and Dirk are given no sex, yet the selection test
        // expects them under --sex m.
        for (const char* p : {"Anna --rating 1900 --sex f --club 3", "Bert --rating 1800 --club 3",
                              "Cor --rating 1700 --sex f --federation NED", "Dirk --rating 1600"})
            ok(std::string("add-player e.vaz --name ") + p);
    }
};

} // namespace

TEST_F(EventSettings, TheEventAndItsOptionsAreSetThroughTheirDialogs) {
    CliRun event =
        ok("set e.vaz --name 'Winter open' --place Gent --arbiter 'J. Arbiter' --rounds 6 --rated on "
           "--start 2-3-2010 --end 7-3-2010 --expected 30");
    // Values are compared as they stand in the JSON, so a text keeps its quotation marks while a
    // number or true has none.
    EXPECT_EQ(value(event.out, "event"), "\"Winter open\"");
    EXPECT_EQ(value(event.out, "roundCount"), "6");
    EXPECT_EQ(value(event.out, "startDate"), "\"02-03-2010\"");
    EXPECT_EQ(value(event.out, "rated"), "true");
    // New event dates spread the round dates again, as the dialog's OK does.
    EXPECT_EQ(values(ok("round-dates e.vaz").out, "date").back(), "\"07-03-2010\"");

    // Set while no round is paired: the special points are refused later, once one is.
    CliRun options = ok("set e.vaz --club-avoidance 2 --max-meetings 2 --swiss-method 3 --tiebreaks "
                        "buchholz,lots,progressive --buchholz 1,1,2 --special-points 3,1,0,0,3,1 "
                        "--numbering-order youngest --rating-choice higher --sections on");
    EXPECT_EQ(value(options.out, "clubAvoidance"), "2");
    EXPECT_EQ(value(options.out, "maxMeetings"), "2");
    EXPECT_EQ(value(options.out, "swissMethod"), "3");
    // The names come back as numbers in the order given, here buchholz 1, lots 9 and progressive
    // 5, with 0 in the unused slots of the five. A later list replaces the whole row: naming only
    // progressive and buchholz gives 5, 1, 0, 0, 0, and lots is gone.
    EXPECT_NE(options.out.find("\"tieBreaks\": [1, 9, 5, 0, 0]"), std::string::npos) << options.out;
    EXPECT_NE(options.out.find("\"buchholz\": [1, 1, 2]"), std::string::npos) << options.out;
    EXPECT_EQ(value(options.out, "win"), "3.0");
    EXPECT_EQ(value(options.out, "numberingOrder"), "2");
    EXPECT_EQ(value(options.out, "ratingChoice"), "2");
    EXPECT_EQ(value(options.out, "pairBySection"), "true");
    // A rule already in a later slot moves there from its place.
    EXPECT_NE(ok("set e.vaz --tiebreaks progressive,buchholz").out.find("\"tieBreaks\": [5, 1, 0, 0, 0]"),
              std::string::npos);
    EXPECT_EQ(value(ok("set e.vaz --special-points off").out, "on"), "false");

    CliRun type = ok("set e.vaz --system keizer");
    EXPECT_EQ(value(type.out, "system"), "\"keizer\"");
    EXPECT_EQ(value(ok("set e.vaz --keizer-distance 12 --keizer-both-ends on").out, "keizerMaxDistance"),
              "12");
    // Each row holds a command, its exit code and a part of its message. Several rows depend on
    // what was set above: an --end or --start given alone is measured against the stored 2 to 7
    // March, and --swiss-method is refused because the event is now Keizer. Six tie-breaks are
    // refused for their count, although none of the names is known either.
    expectRefusals("e.vaz", {
                                {"set e.vaz", 2, "nothing to set"},
                                {"set e.vaz --rounds 300", 2, "--rounds must be"},
                                {"set e.vaz --start 31-2-2010", 2, "not a date"},
                                {"set e.vaz --start 5-3-2010 --end 1-3-2010", 2, "before --start"},
                                {"set e.vaz --end 1-3-2010", 2, "before the first day, 02-03-2010"},
                                {"set e.vaz --start 8-3-2010", 2, "after the last day, 07-03-2010"},
                                {"set e.vaz --rated maybe", 2, "on or off"},
                                {"set e.vaz --system chaos", 2, "unknown pairing system"},
                                {"set e.vaz --system american-matches", 2, "no american-matches"},
                                {"set e.vaz --swiss-method 1", 2, "Swiss system only"},
                                {"set e.vaz --tiebreaks buchholz,buchholz", 2, "twice"},
                                {"set e.vaz --tiebreaks a,b,c,d,e,f", 2, "at most 5"},
                                {"set e.vaz --tiebreaks nothing", 2, "unknown tie-break"},
                                {"set e.vaz --buchholz 1,1", 2, "three values"},
                                {"set e.vaz --buchholz 2,0,0", 2, "three values"},
                                {"set e.vaz --special-points 1,2", 2, "six points"},
                                {"set e.vaz --special-points 1,0.3,0,0,1,0.5", 2, "whole or half points"},
                                {"set e.vaz --numbering-order sometimes", 2, "--numbering-order must be"},
                            });
    // This has to come before the pairing, after which the system can no longer be changed.
    ok("set e.vaz --system swiss");
    // One paired round is also what makes --rounds 0 end up as 1 below.
    ok("pair e.vaz");
    // Once a round is paired the event type and the special points stay: the dialogs' own refusal.
    expectRefusals("e.vaz", {{"set e.vaz --system round-robin", 1, "once a round has been paired"},
                             {"set e.vaz --name X --system round-robin", 1, "once a round has been paired"},
                             {"set e.vaz --special-points preset", 1, "once a round has been paired"}});
    // Fewer rounds than are paired is raised to them, as the dialog does.
    EXPECT_EQ(value(ok("set e.vaz --rounds 0").out, "roundCount"), "1");
}

TEST_F(EventSettings, TheSelectionKeepsThePlayersOfItsCriteria) {
    // The names are listed in the order the command prints them, since the whole vectors are
    // compared: a missing, extra or misplaced player fails the row.
    struct Case {
        const char* options;
        std::vector<std::string> selected;
    } cases[] = {
        {"--sex f", {"\"Anna\"", "\"Cor\""}},
        {"--sex any --rating 1650-1850", {"\"Bert\"", "\"Cor\""}},
        {"--rating off --club 3", {"\"Anna\"", "\"Bert\""}},
        {"--club off --federation NED", {"\"Cor\""}},
        {"--federation off --sex m", {"\"Bert\"", "\"Dirk\""}},
        {"--sex any", {"\"Anna\"", "\"Bert\"", "\"Cor\"", "\"Dirk\""}},
    };
    // Each row after the first switches off the criterion of the row before it, so its result
    // rests on its own criterion alone. In the second, --sex any lifts the first row's f, and
    // 1650-1850 then leaves Bert with 1800 and Cor with 1700. Keep this in mind when adding or
    // moving rows.
    for (const Case& c : cases) {
        CliRun r = ok(std::string("select e.vaz ") + c.options);
        std::vector<std::string> names = values(r.out, "name");
        EXPECT_EQ(names, c.selected) << c.options;
    }
    // Without options the command still lists everyone, following the last row, which left no
    // criterion set.
    EXPECT_EQ(values(ok("select e.vaz").out, "name").size(), 4u);
    expectRefusals("e.vaz", {{"select e.vaz --sex x", 2, "m, f or any"},
                             {"select e.vaz --rating 2000", 2, "FROM-TO"},
                             {"select e.vaz --rating 2000-1000", 2, "FROM-TO"},
                             {"select e.vaz --federation NETH", 2, "3 letters"}});
}

TEST_F(EventSettings, RoundDatesAreShownAndSetPageByPage) {
    // Seven rounds are needed for the dates to run on to a second page.
    ok("set e.vaz --rounds 7");
    // One entry for each of the seven rounds; none leaves round 3 without a date, which is shown
    // as an empty text.
    CliRun set = ok("round-dates e.vaz --dates 1-3-2010,-,none,3-3-2010,4-3-2010,5-3-2010,6-3-2010");
    std::vector<std::string> dates = values(set.out, "date");
    // An assertion that stops the test, because the lines below index up to the seventh date.
    ASSERT_EQ(dates.size(), 7u);
    EXPECT_EQ(dates[0], "\"01-03-2010\"");
    EXPECT_EQ(dates[2], "\"\"");
    EXPECT_EQ(dates[6], "\"06-03-2010\""); // on the second page of the dialog
    // Asking again without --dates shows that the dates were stored in the file and not merely
    // echoed by the command that set them.
    EXPECT_EQ(values(ok("round-dates e.vaz").out, "date"), dates);
    // A faulty date is reported by its round, counted from 1. Eight entries for seven rounds are
    // refused for their number, before the complaint that 1 is no date.
    expectRefusals("e.vaz",
                   {{"round-dates e.vaz --dates 1-1-2010,30-2-2010", 2, "round 2's date is not a date"},
                    {"round-dates e.vaz --dates 1,2,3,4,5,6,7,8", 2, "8 dates for 7 rounds"}});
}
