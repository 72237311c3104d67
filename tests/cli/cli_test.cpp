// bravoni-cli from the shell: a whole Swiss event, the round-robin questions answered by
// options, and bad arguments that must end with one line and a non-zero exit.

#include "platform/texts.h"
#include "tests/cli/cli_fixture.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The command names of the overall help: the first word of each indented line of its list of
// commands, which ends at the first empty line.
std::vector<std::string> commandNames(const std::string& help) {
    std::vector<std::string> out;
    size_t start = help.find("commands:\n");
    if (start == std::string::npos) return out;
    size_t stop = help.find("\n\n", start);
    for (size_t at = help.find("\n  ", start); at != std::string::npos && at < stop;
         at = help.find("\n  ", at + 1)) {
        size_t begin = at + 3, end = help.find(' ', begin);
        if (end == std::string::npos || end == begin) break;
        out.push_back(help.substr(begin, end - begin));
    }
    return out;
}

} // namespace

TEST_F(Cli, AWholeSwissEventFromTheShell) {
    ok("new open.vaz --name 'Zomer open' --rounds 4 --place Utrecht --country nl --start 1-7-2026 --end "
       "4-7-2026");
    const char* players[] = {"'Jansen, Piet' --rating 1900",
                             "'de Vries, Anna' --rating 1850 --sex f",
                             "'Bakker, Cor' --rating 1800 --title FM --fide-rating 2100 --fide-id 1503014",
                             "'Smit, Dirk' --rating 1750",
                             "'Visser, Els' --rating 1700 --sex f",
                             "'Mulder, Frans' --rating 1650",
                             "'Bos, Gerrit' --rating 1600 --birth 3-4-1990",
                             "'Dekker, Hans' --rating 1550"};
    for (const char* p : players)
        ok(std::string("add-player open.vaz --name ") + p);
    CliRun list = ok("players open.vaz");
    // Numbered by rating: the FM with the international rating leads.
    EXPECT_EQ(values(list.out, "number").size(), 8u);
    EXPECT_NE(
        list.out.find("\"name\": \"Bakker, Cor\", \"rating\": 1800, \"fideRating\": 2100, \"title\": 4"),
        std::string::npos);

    const char* results[] = {"1-0", "=", "0-1", "1-0"};
    for (int round = 1; round <= 4; ++round) {
        // Number 8 withdraws from the last round: he is not paired, and the odd one out gets the bye.
        if (round == 4) {
            EXPECT_EQ(values(ok("absent open.vaz --number 8").out, "absent"),
                      std::vector<std::string>{"true"});
        }
        CliRun paired = ok("pair open.vaz --colour white");
        EXPECT_EQ(values(paired.out, "round"), std::vector<std::string>{std::to_string(round)});
        std::vector<std::string> boards = values(paired.out, "board"), blacks = values(paired.out, "black");
        ASSERT_EQ(boards.size(), 4u) << paired.out;
        if (round == 4) {
            EXPECT_EQ(paired.out.find("\"number\": 8,"), std::string::npos) << paired.out;
            EXPECT_EQ(std::count(blacks.begin(), blacks.end(), "null"), 1);
        }
        for (size_t b = 0; b < boards.size(); ++b) {
            if (blacks[b] == "null") continue; // the bye needs no result
            ok("result open.vaz --round " + std::to_string(round) + " --board " + boards[b] + " --type " +
               results[(b + size_t(round)) % 4]);
        }
        // The next round may not be paired before every result is in.
        if (round == 1) {
            CliRun early = run("result open.vaz --board 1 --type clear");
            EXPECT_EQ(early.code, 0) << early.err;
            CliRun refused = run("pair open.vaz");
            EXPECT_EQ(refused.code, 1);
            EXPECT_FALSE(refused.err.empty());
            ok("result open.vaz --board 1 --type " + std::string(results[1]));
        }
    }
    EXPECT_EQ(values(ok("absent open.vaz --number 8 --present").out, "absent"),
              std::vector<std::string>{"false"});
    CliRun check = ok("check open.vaz");
    EXPECT_EQ(values(check.out, "violations").back(), "0");

    CliRun standings = ok("standings open.vaz --tiebreaks");
    std::vector<std::string> scores = values(standings.out, "score");
    ASSERT_EQ(scores.size(), 8u);
    double total = 0;
    for (const std::string& s : scores)
        total += std::stod(s);
    EXPECT_EQ(total, 16.0); // four rounds of four games or byes, each worth one point

    // Reopened, the file says the same.
    CliRun info = ok("info open.vaz");
    EXPECT_EQ(values(info.out, "roundsPaired"), std::vector<std::string>{"4"});
    EXPECT_EQ(values(info.out, "event"), std::vector<std::string>{"\"Zomer open\""});

    // TRF: the export matches the tournament, and reads back to the same export.
    ok("export-trf open.vaz open.trf");
    std::string trf = readFile(dir + "open.trf");
    EXPECT_EQ(trf.find('\n'), std::string::npos);
    EXPECT_NE(trf.find("012 Zomer open\r"), std::string::npos);
    EXPECT_NE(trf.find("XXR 4\r"), std::string::npos);
    CliRun listed = ok("players open.vaz");
    std::vector<std::string> names = values(listed.out, "name"), numbers = values(listed.out, "number"),
                             points = values(listed.out, "score");
    for (size_t i = 0; i < names.size(); ++i) {
        std::string name = names[i].substr(1, names[i].size() - 2);
        size_t at = trf.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        std::string line = trf.substr(trf.rfind('\r', at) + 1, 120);
        EXPECT_EQ(std::stoi(line.substr(4, 4)), std::stoi(numbers[i])) << name;
        EXPECT_EQ(std::stod(line.substr(80, 4)), std::stod(points[i])) << name;
    }
    ok("import-trf open.trf again.vaz");
    CliRun again = ok("export-trf again.vaz -");
    EXPECT_EQ(again.out, trf);
    EXPECT_EQ(ok("standings again.vaz").out.substr(0, 40), ok("standings open.vaz").out.substr(0, 40));

    // Written in the older layout, the file still opens.
    ok("convert open.vaz old.vaz --layout 2.10");
    EXPECT_EQ(readFile(dir + "old.vaz").substr(0, 4), "2.10");
    // Another tournament under the name is replaced only when asked for; the same one may be.
    expectRefusals("old.vaz", {{"convert open.vaz old.vaz", 2, "use --force"}});
    ok("convert old.vaz old.vaz --layout 2.10");
    CliRun oldInfo = ok("info old.vaz");
    EXPECT_EQ(values(oldInfo.out, "roundsPaired"), std::vector<std::string>{"4"});
    EXPECT_EQ(values(oldInfo.out, "version"), std::vector<std::string>{"\"2.10\""});
    // A change saves it in the current layout, and says so.
    CliRun changed = ok("absent old.vaz --number 1");
    EXPECT_NE(changed.err.find("old.vaz: written in the layout " + std::string(programVersion) + " (it was 2.10)"),
              std::string::npos)
        << changed.err;
    EXPECT_EQ(readFile(dir + "old.vaz").substr(0, 4), programVersion);
}

TEST_F(Cli, RoundRobinQuestionsAreAnsweredByOptions) {
    for (const char* length : {"accept", "decline"}) {
        ok("new rr.vaz --force --system round-robin --rounds 3");
        for (int i = 1; i <= 6; ++i)
            ok("add-player rr.vaz --name P" + std::to_string(i) + " --rating " +
               std::to_string(2000 - 10 * i));
        CliRun paired = ok(std::string("pair rr.vaz --lots keep --length ") + length);
        EXPECT_EQ(values(paired.out, "board").size(), 3u);
        std::string rounds = length == std::string("accept") ? "5" : "3";
        EXPECT_EQ(values(ok("info rr.vaz").out, "roundCount"), std::vector<std::string>{rounds}) << length;
    }
    // Round 1 paired again draws its lots again when asked to; kept otherwise.
    const std::string lots = ok("lots rr.vaz").out;
    ok("repair rr.vaz");
    EXPECT_EQ(ok("lots rr.vaz").out, lots);
    ok("repair rr.vaz --lots shuffle");
    EXPECT_NE(ok("lots rr.vaz").out, lots);
}

TEST_F(Cli, BadArgumentsAndFilesEndWithOneLine) {
    ok("new t.vaz");
    ok("add-player t.vaz --name A");
    ok("add-player t.vaz --name B");
    ok("pair t.vaz");
    std::ofstream(dir + "cut.vaz", std::ios::binary) << readFile(dir + "t.vaz").substr(0, 90);
    ASSERT_EQ(::mkfifo((dir + "fifo.vaz").c_str(), 0644), 0);
    std::ofstream(dir + "bad.trf", std::ios::binary)
        << "001    1      A                                  1500\r"
           "001    1      B                                  1500\r";
    struct Case {
        const char* args;
        int code;
    } cases[] = {
        {"", 2},
        {"nonsense", 2},
        {"info", 2},
        {"info a.vaz b.vaz", 2},
        {"info missing.vaz", 3},
        {"info cut.vaz", 3},
        {"pairings t.vaz --round 7", 2},
        {"pairings t.vaz --round x", 2},
        {"pairings t.vaz --colour white", 2},
        {"result t.vaz --board 1", 2},
        {"result t.vaz --board 9 --type 1-0", 2},
        {"result t.vaz --board 1 --type 3-3", 2},
        {"new t.vaz", 2},
        {"new n.vaz --system chaos", 2},
        {"new n.vaz --rounds 999", 2},
        {"new n.vaz --team", 2},
        {"new n.vaz --team --system keizer-matches", 2},
        {"generate g.vaz --team --system keizer-matches", 2},
        {"add-player t.vaz", 2},
        {"add-player t.vaz --name C --federation NETH", 2},
        {"add-player t.vaz --name C --name D", 2},
        {"add-player t.vaz --name C --birth nothing", 2},
        {"add-player t.vaz --name C --birth 31-2-2000", 2},
        {"add-player t.vaz --name C --birth 1-1-1800", 2},
        {"new n.vaz --start 99-99-2000", 2},
        {"new n.vaz --start 2000", 2},
        {"new n.vaz --start 1-3-2026 --end 30-2-2026", 2},
        {"new n.vaz --start 5-3-2026 --end 1-3-2026", 2},
        {"new /no/such/directory/n.vaz", 3},
        {"pair t.vaz --colour green", 2},
        {"pair t.vaz", 1},
        {"repair t.vaz --colour", 2},
        {"convert t.vaz o.vaz --layout 1.00", 2},
        {"import-trf bad.trf o.vaz", 3},
        {"import-trf missing.trf o.vaz", 3},
        {"export-trf missing.vaz o.trf", 3},
        {"check t.vaz --round 0", 2},
        {"generate g.vaz --players 1", 2},
        {"generate g.vaz --team", 2},
        {"generate g.vaz --players 300 --system swiss-matches --team", 1},
        {"generate g.vaz --players 200 --system swiss-matches --team --rounds 25", 1},
        {"absent t.vaz", 2},
        {"absent t.vaz --number 3", 2},
        // A line break or a tab in a text would break every line that shows it.
        // Only a plain file is read: a named pipe waited for a writer, /dev/zero never ended.
        {"info fifo.vaz", 3},
        {"result fifo.vaz --board 1 --type 1-0", 3},
        {"import-trf fifo.vaz o.vaz", 3},
        {"info /dev/zero", 3},
        {"add-player t.vaz --name \"$(printf 'C\\nD')\"", 2},
        {"set t.vaz --place \"$(printf 'a\\tb')\"", 2},
    };
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
        ASSERT_FALSE(r.err.empty()) << c.args;
        EXPECT_EQ(r.err.rfind("bravoni-cli: ", 0), 0u) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
    // Nothing of this touched the tournament, and no event that does not fit was written.
    EXPECT_EQ(values(ok("info t.vaz").out, "players"), std::vector<std::string>{"2"});
    struct stat st;
    EXPECT_NE(::stat((dir + "g.vaz").c_str(), &st), 0);
}

TEST_F(Cli, EveryCommandDocumentsItsOptionsAndOutput) {
    CliRun all = ok("--help");
    std::vector<std::string> names = commandNames(all.out);
    for (const char* command :
         {"info", "new", "players", "add-player", "pair", "result", "standings", "import-trf"})
        EXPECT_NE(std::find(names.begin(), names.end(), command), names.end()) << command;
    for (const std::string& name : names) {
        CliRun help = ok(name + " --help");
        EXPECT_NE(help.out.find("prints JSON:"), std::string::npos) << name;
    }
    EXPECT_EQ(ok("--version").out, std::string("bravoni-cli ") + programVersion + "\n");
}

TEST_F(Cli, GenerateAndCheckEveryRound) {
    // Entrants sit rounds out: the check of earlier rounds must not take them for left out.
    for (const char* event :
         {"--players 40 --rounds 6 --seed 7 --absent 10 --clubs 5",
          "--players 9 --rounds 5 --system swiss-matches --team --boards 2 --absent 15 --seed 4"}) {
        CliRun g = ok(std::string("generate g.vaz --force ") + event);
        std::vector<std::string> paired = values(g.out, "paired");
        EXPECT_EQ(paired, std::vector<std::string>(paired.size(), "true")) << event;
        CliRun c = ok("check g.vaz");
        EXPECT_EQ(values(c.out, "round").size(), paired.size()) << event;
        EXPECT_EQ(values(c.out, "violations").back(), "0") << event << c.out;
    }
}

TEST_F(Cli, APublishedEventPairsOnAfterTheExchange) {
    // Eight rounds of a real open, read from its TRF; round 9 is paired here and checked.
    ok("import-trf '" BRAVONI_SOURCE_DIR "/tests/data/trf/aeroflot-open-2026-r09.trf' aero.vaz");
    CliRun paired = ok("pair aero.vaz");
    EXPECT_EQ(values(paired.out, "round"), std::vector<std::string>{"9"});
    EXPECT_EQ(values(paired.out, "fallback"), std::vector<std::string>{"false"});
    EXPECT_EQ(values(ok("check aero.vaz --round 9").out, "violations").back(), "0");
    // Handed out again, every player line has its ninth round.
    std::string trf = ok("export-trf aero.vaz -").out;
    int lines = 0, withNine = 0;
    for (size_t at = trf.find("\r001 "); at != std::string::npos; at = trf.find("\r001 ", at + 1)) {
        size_t end = trf.find('\r', at + 1);
        std::string line = trf.substr(at + 1, end - at - 1);
        ++lines;
        withNine += line.size() >= 91 + 8 * 10 + 6; // opponent and colour; no result yet
    }
    EXPECT_EQ(lines, 169);
    EXPECT_EQ(withNine, 169);
}

TEST_F(Cli, AListedFederationIsChosenAndAnotherIsTypedWithItsReminder) {
    ok("new f.vaz");
    CliRun listed = ok("add-player f.vaz --name A --federation NED");
    EXPECT_EQ(values(listed.out, "federation"), std::vector<std::string>{"\"NED\""});
    EXPECT_EQ(listed.err.find("federation code"), std::string::npos) << listed.err;
    CliRun typed = ok("add-player f.vaz --name B --federation XYZ");
    EXPECT_EQ(values(typed.out, "federation"), std::vector<std::string>{"\"XYZ\""});
    EXPECT_NE(typed.err.find("federation code"), std::string::npos) << typed.err;
}

TEST_F(Cli, FileNamesThatStartWithADashFollowTwoDashes) {
    ok("new -- -t.vaz");
    ok("add-player --name A -- -t.vaz");
    EXPECT_EQ(values(ok("players -- -t.vaz").out, "name"), std::vector<std::string>{"\"A\""});
    // Without them such a name is taken for an option.
    EXPECT_EQ(run("players --t.vaz").code, 2);
}

TEST_F(Cli, NamesAreStoredInTheProgramsCharacterSetAndALossIsTold) {
    ok("new n.vaz");
    CliRun kept = ok("add-player n.vaz --name 'Çelik, Ömer'");
    EXPECT_EQ(values(kept.out, "name"), std::vector<std::string>{"\"Çelik, Ömer\""});
    EXPECT_TRUE(kept.err.empty()) << kept.err;
    CliRun lost = ok("add-player n.vaz --name 'Łukasz, Żak'");
    EXPECT_EQ(values(lost.out, "name"), std::vector<std::string>{"\"?ukasz, ?ak\""});
    EXPECT_NE(lost.err.find("--name"), std::string::npos) << lost.err;
    // A text longer than the dialog's field is kept as far as the field goes, and said.
    const std::string place(60, 'p');
    CliRun cut = ok("set n.vaz --place " + place);
    EXPECT_EQ(value(cut.out, "place").size(), 49u + 2) << cut.out;
    EXPECT_NE(cut.err.find("longer than its field"), std::string::npos) << cut.err;
}

namespace {

// The lot that breaks the last tie is drawn from the seed the file keeps. Each command is a
// process of its own, so a file whose seed stayed open gave tied players other places at every
// later standings: the seed is drawn once and kept by every command after it.
TEST_F(Cli, TheFileKeepsTheSeedOfTheDrawingOfLots) {
    auto seed = [this](const std::string& file) {
        std::string bytes = readFile(dir + file);
        return bytes.size() > 86 ? int(int16_t(uint8_t(bytes[84]) | uint8_t(bytes[85]) << 8)) : -2;
    };
    ok("new s.vaz --rounds 3");
    int drawn = seed("s.vaz");
    EXPECT_GE(drawn, 0);
    for (const char* name : {"A", "B", "C", "D"})
        ok(std::string("add-player s.vaz --rating 1800 --name ") + name);
    ok("pair s.vaz");
    ok("result s.vaz --board 1 --type =");
    ok("result s.vaz --board 2 --type =");
    EXPECT_EQ(seed("s.vaz"), drawn);
}

} // namespace
