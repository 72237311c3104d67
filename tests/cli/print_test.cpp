// bravoni-cli print and norms: a PDF of every kind of printout, page ranges and copies, the
// refusals in one line, and the norms of a round robin.

#include "tests/cli/cli_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// Whether this build writes PDF files (builds without Qt keep the command and say so).
bool pdfBuilt(const CliRun& r) {
    if (r.code == 1 && r.err.find("not available in this build") != std::string::npos) return false;
    EXPECT_EQ(r.code, 0) << r.err;
    return true;
}

} // namespace

TEST_F(Cli, PrintWritesAPdfOfEveryView) {
    ok("generate event.vaz --players 30 --rounds 5 --seed 4");
    CliRun first = run("print event.vaz --view standings --pdf standings.pdf");
    if (!pdfBuilt(first)) return;
    EXPECT_EQ(value(first.out, "pages"), "1");
    EXPECT_EQ(file("standings.pdf").rfind("%PDF-", 0), 0u);
    struct Case {
        const char* args;
        const char* pages;
    } cases[] = {
        {"--view pairings --round 2", "1"},
        {"--view all-pairings", nullptr},
        {"--view by-name --paper letter", "1"},
        {"--view cross-table --language french", "1"},
        {"--view result-sheets", "3"},            // 15 boards, six a page, interleaved
        {"--view score-cards", "8"},              // 30 cards, four a page
        {"--view score-cards --pages 2-3", "2"},
        {"--view score-cards --pages 7-9", "2"},  // the range ends at the last page
        {"--view score-cards --pages 2 --copies 3", "3"},
        {"--view belgian-form", "2"},             // 18 and 12
        {"--view result-form --player 4", "1"},
        {"--view alphabetical", "1"},
        {"--view players --no-score", "1"},
        {"--view standings --groups", nullptr},
    };
    for (const Case& c : cases) {
        CliRun r = ok(std::string("print event.vaz --pdf out.pdf ") + c.args);
        if (c.pages) {
            EXPECT_EQ(value(r.out, "pages"), c.pages) << c.args;
        }
        EXPECT_EQ(file("out.pdf").rfind("%PDF-", 0), 0u) << c.args;
    }
}

TEST_F(Cli, PrintRefusesInOneLine) {
    ok("generate event.vaz --players 10 --rounds 3 --seed 5");
    CliRun probe = run("print event.vaz --view players --pdf p.pdf");
    if (!pdfBuilt(probe)) {
        EXPECT_EQ(std::count(probe.err.begin(), probe.err.end(), '\n'), 1);
        return;
    }
    expectRefusals("event.vaz", {
        {"print event.vaz --view cards --pdf x.pdf", 2, "--view must be one of"},
        {"print event.vaz --view standings", 2, "--pdf"},
        {"print event.vaz --view result-form --pdf x.pdf", 2, "--player"},
        {"print event.vaz --view score-cards --groups --pdf x.pdf", 2, "belongs to the lists"},
        {"print event.vaz --view standings --teams --pdf x.pdf", 2, "not a team tournament"},
        {"print event.vaz --view standings --pdf x.pdf --pages 3-2", 2, "--pages"},
        {"print event.vaz --view standings --pdf x.pdf --paper a3", 2, "--paper"},
        {"print event.vaz --view fide-form --pdf x.pdf", 1, "not rated"},
        {"print event.vaz --view norms --pdf x.pdf", 1, "not rated"},
        {"print event.vaz --view standings --pdf /nonexistent/dir/x.pdf", 3, "could not"},
    });
    EXPECT_FALSE(std::filesystem::exists(dir + "x.pdf"));

    // Not over a pipe or a write-protected file: the PDF writer renamed its file into their
    // place (and as root into the place of /dev/null).
    ASSERT_EQ(::mkfifo((dir + "pipe.pdf").c_str(), 0600), 0);
    std::ofstream(dir + "kept.pdf") << "kept";
    std::filesystem::permissions(dir + "kept.pdf", std::filesystem::perms::owner_read);
    expectRefusals("event.vaz", {
        {"print event.vaz --view standings --pdf pipe.pdf", 3, "not a file"},
        {"print event.vaz --view standings --pdf kept.pdf", 3, "write-protected"},
    });
    EXPECT_TRUE(std::filesystem::is_fifo(dir + "pipe.pdf"));
    EXPECT_EQ(file("kept.pdf"), "kept");

    // A file size limit ends the printout with a refusal, not the program with a signal.
    const std::string limited = "cd '" + dir + "' && ulimit -f 4 && HOME='" + dir + "home' '" + program +
                                "bravoni-cli' print event.vaz --view score-cards --pdf x.pdf 2>err.txt";
    const int status = std::system(limited.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 3);
    const std::string err = file("err.txt");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(std::filesystem::exists(dir + "x.pdf"));
}

TEST_F(Cli, NormsOfARoundRobin) {
    ok("new rr.vaz --system round-robin --rounds 9 --expected 10 --rated --start 01-07-2026");
    struct Player {
        const char* name;
        int rating;
        const char* title;
        const char* federation;
        const char* sex;
    } players[] = {
        {"Adams", 2600, "GM", "ENG", "m"}, {"Bacrot", 2580, "GM", "FRA", "m"},    {"Carlsson", 2560, "GM", "SWE", "m"},
        {"Dgebuadze", 2480, "IM", "BEL", "m"}, {"Eliet", 2450, "IM", "FRA", "m"}, {"Fodor", 2430, "IM", "HUN", "m"},
        {"Geirnaert", 2380, "FM", "BEL", "m"}, {"Hovhannisyan", 2350, "rated", "ARM", "m"},
        {"Iturrizaga", 2300, "WIM", "BEL", "f"}, {"Jacobs", 2250, "rated", "BEL", "f"},
    };
    int id = 100;
    for (const Player& p : players)
        ok(std::string("add-player rr.vaz --no-checks --name ") + p.name + " --fide-rating " + std::to_string(p.rating) +
           " --title " + p.title + " --federation " + p.federation + " --sex " + p.sex + " --fide-id " + std::to_string(++id));
    // Before round 1: nine rounds remain, nothing projected.
    CliRun early = ok("norms rr.vaz");
    EXPECT_EQ(value(early.out, "roundsLeft"), "9");
    EXPECT_EQ(values(early.out, "projected")[0], "null");
    EXPECT_EQ(value(early.out, "foreignRule"), "true");
    EXPECT_EQ(value(early.out, "ratingFloor"), "2000");
    // Every game drawn but Hovhannisyan's, who wins them all: 9 of 9 at an average of 2438.
    for (int round = 1; round <= 9; ++round) {
        ok("pair rr.vaz --lots keep");
        CliRun list = ok("pairings rr.vaz");
        const std::vector<std::string> boards = values(list.out, "board");
        const std::vector<std::string> names = values(list.out, "name");
        for (size_t b = 0; b < boards.size(); ++b) {
            const std::string white = names[2 * b], black = names[2 * b + 1];
            const char* type = white == "\"Hovhannisyan\"" ? "1-0" : black == "\"Hovhannisyan\"" ? "0-1" : "=";
            ok("result rr.vaz --board " + boards[b] + " --type " + type);
        }
    }
    CliRun done = ok("norms rr.vaz");
    const std::vector<std::string> results = values(done.out, "result"), norms = values(done.out, "norm");
    ASSERT_EQ(results.size(), 10u);
    EXPECT_EQ(results[7], "10");
    EXPECT_EQ(norms[7], "\"IGM\"");
    EXPECT_EQ(results[0], "1");
    EXPECT_EQ(norms[0], "null");
    // Finished: the projection lists the norm reached with nothing left to get.
    EXPECT_NE(done.out.find("\"open\": [{\"title\": \"IGM\", \"titledOpponentsNeeded\": 0"), std::string::npos);
}
