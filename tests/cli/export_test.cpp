// bravoni-cli export and report: every list view, the three separators and the web page, and
// the reports with their refusals.

#include "tests/cli/cli_fixture.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

TEST_F(Cli, ExportEveryView) {
    ok("generate event.vaz --players 12 --rounds 4 --seed 3");
    struct Case {
        const char* args;
        const char* first; // what the first list line starts with (after the header block)
    } cases[] = {
        {"--view pairings --separator tab", "Round 4"},
        {"--view pairings --round 2 --separator comma", "Round 2"},
        {"--view by-name", "Pairings by name, Round 4"},
        {"--view players --separator padded", "Final standings"},
        {"--view standings", "Final standings"},
        {"--view tiebreaks", "Final standings"},
        {"--view round-table --separator padded", "     Name"},
        {"--view all-rounds", "Final standings"},
        // The lists by entry, by name and of the lots, as the List menu shows them.
        {"--view entry", "Final standings"},
        {"--view alphabetical", "Final standings"},
        {"--view lots", "Final standings"},
    };
    for (const Case& c : cases) {
        CliRun r = ok(std::string("export event.vaz list.txt --no-header ") + c.args);
        EXPECT_EQ(value(r.out, "to"), "\"list.txt\"");
        EXPECT_EQ(file("list.txt").rfind(c.first, 0), 0u) << c.args << "\n"
                                                          << file("list.txt").substr(0, 120);
    }
    CliRun page = ok("export event.vaz - --view all-rounds --html");
    EXPECT_EQ(page.out.rfind("<!DOCTYPE html>", 0), 0u);
    CliRun norms = run("export event.vaz list.txt --view norms");
    EXPECT_EQ(norms.code, 1) << "not a rated event";
    EXPECT_EQ(norms.err.rfind("bravoni-cli: Title norms: ", 0), 0u) << norms.err;
    EXPECT_EQ(run("export event.vaz list.txt --view cross").code, 2);
    EXPECT_EQ(run("export event.vaz list.txt --view standings --round 2").code, 2);

    // The rows follow the list's own order: by name, by number (the ratings), by entry.
    ok("new named.vaz --no-settings");
    for (const char* p : {"Cor --rating 1900", "Anna --rating 1500", "Bert --rating 1700"})
        ok(std::string("add-player named.vaz --name ") + p);
    auto names = [&](const char* view) {
        ok(std::string("export named.vaz list.txt --no-header --separator tab --view ") + view);
        std::vector<std::string> out;
        std::istringstream in(file("list.txt"));
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string c; std::getline(row, c, '\t');) cells.push_back(c);
            if (cells.size() > 2 && !cells[0].empty() && std::isdigit(uint8_t(cells[0].back())))
                out.push_back(cells[2]);
        }
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names("alphabetical"), (Names{"Anna", "Bert", "Cor"}));
    EXPECT_EQ(names("players"), (Names{"Cor", "Bert", "Anna"}));
    EXPECT_EQ(names("entry"), (Names{"Cor", "Anna", "Bert"}));
    // The list by number for the wall: no score columns.
    ok("export event.vaz list.txt --view players --no-score --no-header --separator tab");
    EXPECT_EQ(file("list.txt").find("Pts"), std::string::npos) << file("list.txt");
}

TEST_F(Cli, ReportsAndTheirRefusals) {
    ok("generate event.vaz --players 10 --rounds 3 --seed 5");
    CliRun notRated = run("report event.vaz fide.dbf --fide");
    EXPECT_EQ(notRated.code, 1);
    EXPECT_EQ(notRated.err,
              "bravoni-cli: FIDE rating report: The event is not rated. Mark it as rated in the event "
              "settings first.\n");
    EXPECT_EQ(run("report event.vaz x --fide --dutch").code, 2);

    CliRun dutch = ok("report event.vaz dutch.txt --dutch --sender \"J. Smit\"");
    EXPECT_EQ(value(dutch.out, "players"), "10");
    const std::string text = file("dutch.txt");
    EXPECT_NE(text.find("\r\n010\r\n03\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 9), "J. Smit\r\n");

    // Into a folder the Belgian report takes the name the federation expects.
    CliRun belgian = ok("report event.vaz . --belgian --number 7");
    const std::string to = value(belgian.out, "to");
    EXPECT_EQ(to.substr(to.size() - 5), ".007\"");
    EXPECT_EQ(file(to.substr(3, to.size() - 4)).rfind("Tournoi : ", 0), 0u);

    // The FIDE report's time controls are typed into its dialog and kept in the tournament.
    ok("set event.vaz --rated on");
    ok("report event.vaz fide.dbf --fide --first-period '90 minutes' --second-period '30 seconds'");
    const std::string kept = file("event.vaz");
    EXPECT_NE(kept.find("90 minutes"), std::string::npos);
    ok("report event.vaz fide.dbf --fide");
    EXPECT_EQ(file("event.vaz"), kept);
    expectRefusals("event.vaz", {{"report event.vaz d.txt --dutch --first-period x", 2, "belongs to --fide"},
                                 {"report event.vaz d.dbf --fide --sender x", 2, "belongs to --dutch"},
                                 {"report event.vaz d.txt --belgian --number 10000", 2, "--number"}});

    // A round still to be played: not finished.
    ok("generate open.vaz --players 10 --rounds 3 --seed 5 --no-last-results");
    CliRun open = run("report open.vaz dutch.txt --dutch");
    EXPECT_EQ(open.code, 1);
    EXPECT_NE(open.err.find("not finished"), std::string::npos);
}

TEST_F(Cli, NoOutputIsWrittenOverTheTournamentItself) {
    ok("generate event.vaz --players 10 --rounds 3 --seed 5");
    ok("set event.vaz --rated on");
    std::filesystem::create_symlink("event.vaz", dir + "link.vaz");
    expectRefusals("event.vaz",
                   {
                       {"export event.vaz event.vaz", 2, "the tournament file itself"},
                       {"export event.vaz ./link.vaz --html", 2, "the tournament file itself"},
                       {"export-trf event.vaz link.vaz", 2, "the tournament file itself"},
                       {"report event.vaz event.vaz --dutch", 2, "the tournament file itself"},
                       {"report event.vaz event.vaz --fide --first-period '90 minutes'", 2, "the tournament file itself"},
                       {"copy-players event.vaz event.vaz --numbers 1-3", 2, "the tournament file itself"},
                   });
    // A build without the PDF writer refuses every print anyway.
    const std::string before = file("event.vaz");
    CliRun pdf = run("print event.vaz --view standings --pdf link.vaz");
    if (pdf.err.find("not available in this build") == std::string::npos) {
        EXPECT_EQ(pdf.code, 2);
        EXPECT_NE(pdf.err.find("the tournament file itself"), std::string::npos) << pdf.err;
    }
    EXPECT_TRUE(file("event.vaz") == before);
    // Another name is written as before.
    ok("export event.vaz event.txt");
}
