// Commands beside each other and against a disk that says no: parallel writers keep or refuse
// every change, a refused save names its cause and leaves the file as it was, a damaged file is
// refused or told, and the same commands on the same file number and draw the same.

#include "tests/cli/cli_fixture.h"

#include <ctime>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class CliSaves : public Cli {
  protected:
    // Runs a shell script in the test's folder with HOME inside it; the program is "$B".
    int shell(const std::string& script) {
        const std::string command = "cd '" + dir + "' && export HOME='" + dir + "home' XDG_CONFIG_HOME= B='" + program +
                                    "bravoni-cli' && { " + script + "; }";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs every command at once, each as its own process; their exit codes and stderr.
    std::vector<CliRun> atOnce(const std::vector<std::string>& commands) {
        std::string script;
        for (size_t i = 0; i < commands.size(); ++i) {
            const std::string n = std::to_string(i);
            script += "( \"$B\" " + commands[i] + " >o" + n + " 2>e" + n + "; echo $? >c" + n + " ) & ";
        }
        shell(script + "wait");
        std::vector<CliRun> runs(commands.size());
        for (size_t i = 0; i < commands.size(); ++i) {
            const std::string n = std::to_string(i);
            runs[i].code = std::atoi(file("c" + n).c_str());
            runs[i].err = file("e" + n);
            for (const char* f : {"o", "e", "c"}) std::remove((dir + f + n).c_str());
        }
        return runs;
    }
    // Sets the two bytes at `at` of a file.
    void patch16(const std::string& name, size_t at, int value) {
        std::string bytes = file(name);
        ASSERT_GT(bytes.size(), at + 1);
        bytes[at] = char(value & 0xff);
        bytes[at + 1] = char((value >> 8) & 0xff);
        writeFile(dir + name, bytes);
    }
};

constexpr size_t seedOffset = 84, firstPlayer = 142, playerRecord = 45;

} // namespace

TEST_F(CliSaves, ParallelWritersKeepOrRefuseEveryChangeButNeverLoseOne) {
    struct Case {
        const char* what;
        const char* prepare;
        std::string (*command)(int i);
        const char* listing; // the command whose JSON counts what was kept
        const char* field;
        const char* unkept; // the value of that field where nothing was kept
    } cases[] = {
        {"20 new players", "new t.vaz --seed 5",
         [](int i) { return "add-player t.vaz --rating 1500 --name P" + std::to_string(i); }, "players t.vaz",
         "name", nullptr},
        {"20 results of one round", "generate t.vaz --players 40 --rounds 2 --seed 3 --no-last-results --force",
         [](int i) { return "result t.vaz --board " + std::to_string(i + 1) + " --type 1-0"; }, "pairings t.vaz",
         "resultType", "0"},
    };
    for (const Case& c : cases) {
        ok(c.prepare);
        std::vector<std::string> commands;
        for (int i = 0; i < 20; ++i) commands.push_back(c.command(i));
        int done = 0;
        for (const CliRun& r : atOnce(commands)) {
            if (r.code == 0) {
                ++done;
                continue;
            }
            // Refused after waiting: said so, exit 1.
            EXPECT_EQ(r.code, 1) << c.what << ": " << r.err;
            EXPECT_NE(r.err.find("another program is changing this file"), std::string::npos) << c.what << ": " << r.err;
        }
        std::vector<std::string> listed = values(ok(c.listing).out, c.field);
        const int kept = c.unkept ? int(listed.size() - std::count(listed.begin(), listed.end(), c.unkept))
                                  : int(listed.size());
        EXPECT_EQ(kept, done) << c.what;
        EXPECT_GT(done, 0) << c.what;
    }
}

TEST_F(CliSaves, ARefusedSaveNamesItsCauseAndLeavesTheFileAsItWas) {
    ok("generate t.vaz --players 60 --rounds 5 --seed 2");
    struct Case {
        const char* what;
        const char* script;
        const char* cause;
    } cases[] = {
        {"a write-protected file", "chmod 444 t.vaz && \"$B\" add-player t.vaz --name X", "the file is write-protected"},
        {"a file size limit", "ulimit -f 4 && \"$B\" add-player t.vaz --name X", "the file size limit was reached"},
        {"a folder under the name", "mkdir d.vaz && \"$B\" convert t.vaz d.vaz", "it is not a file"},
    };
    for (const Case& c : cases) {
        const std::string before = file("t.vaz");
        EXPECT_EQ(shell(std::string(c.script) + " >out.txt 2>err.txt"), 3) << c.what;
        const std::string err = file("err.txt");
        EXPECT_NE(err.find(c.cause), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        EXPECT_TRUE(file("t.vaz") == before) << c.what;
        ::chmod((dir + "t.vaz").c_str(), 0644);
        // No temporary file is left in the folder.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_NE(e.path().filename().string()[0], '.') << c.what << ": " << e.path();
    }
}

TEST_F(CliSaves, DamagedFilesAreRefusedOrToldAndCheckNamesTwoPlayersWithOneNumber) {
    ok("new t.vaz --seed 1 --start 1-5-2024");
    for (const char* player : {"A --rating 1500", "B --rating 1400", "C --rating 1300"})
        ok(std::string("add-player t.vaz --name ") + player);
    const std::string good = file("t.vaz");

    // The third player gets the first one's number.
    patch16("t.vaz", firstPlayer + 2 * playerRecord, 1);
    expectRefusals("t.vaz", {{"check t.vaz", 3, "two players have number 1 (entries 1 and 3)"},
                             {"add-player t.vaz --name D", 3, "two players have number 1"}});

    writeFile(dir + "t.vaz", good + std::string(1, '\0'));
    expectRefusals("t.vaz", {{"info t.vaz", 3, "1 bytes follow the end of the tournament"}});

    // Every date of the event in month 15: read as unknown, with a note for each kind.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int years = 2024 - (local.tm_year + 1900 - 117);
    const int day = years << 9 | 5 << 5 | 1;
    std::string bytes = good;
    const std::string packed = {char(day & 0xff), char(day >> 8)};
    const std::string impossible = {char((day & 0xff) | 0xe0), char((day >> 8) | 1)};
    int found = 0;
    for (size_t at = bytes.find(packed); at != std::string::npos; at = bytes.find(packed, at + 2), ++found)
        bytes.replace(at, 2, impossible);
    ASSERT_GE(found, 3); // start, end and the round dates
    writeFile(dir + "t.vaz", bytes);
    CliRun info = ok("info t.vaz");
    EXPECT_EQ(value(info.out, "startDate"), "\"\"");
    EXPECT_NE(info.err.find("t.vaz: the start date cannot be real; it is now unknown"), std::string::npos) << info.err;
    EXPECT_NE(info.err.find("t.vaz: round dates that cannot be real are now unknown: rounds 1, 2"), std::string::npos)
        << info.err;
}

// The seed of a file is fixed once and every later command draws from it: copies of one file
// given the same commands at different times of day (other time zones) stay the same byte
// for byte, also when the file kept no seed.
TEST_F(CliSaves, TheSameCommandsOnTheSameFileNumberAndDrawTheSame) {
    ok("new seeded.vaz --seed 77 --rounds 3");
    ok("new open.vaz --rounds 3");
    patch16("open.vaz", seedOffset, -1);
    for (const char* start : {"seeded.vaz", "open.vaz"}) {
        std::vector<std::string> results;
        for (const char* zone : {"UTC0", "XXX-5:30", "YYY+9"}) {
            ASSERT_EQ(shell(std::string("cp ") + start + " copy.vaz"), 0);
            std::string script = "export TZ=" + std::string(zone);
            // Unrated players tie on everything the numbering compares: the draw decides.
            for (const char* name : {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay"})
                script += std::string(" && \"$B\" add-player copy.vaz --name ") + name + " >/dev/null";
            script += " && \"$B\" pair copy.vaz >/dev/null";
            ASSERT_EQ(shell(script), 0) << start << " " << zone;
            results.push_back(file("copy.vaz"));
        }
        EXPECT_TRUE(results[0] == results[1] && results[1] == results[2]) << start;
    }
    // The file that kept no seed has one now, the same every time.
    EXPECT_NE(file("copy.vaz").substr(seedOffset, 2), std::string("\xff\xff"));
    // Two new events draw their own seeds, unless one is given.
    ok("new again.vaz --seed 77 --rounds 3");
    EXPECT_EQ(file("again.vaz").substr(seedOffset, 2), file("seeded.vaz").substr(seedOffset, 2));
    expectRefusals("seeded.vaz", {{"new x.vaz --seed 40000", 2, "--seed must be a whole number from 0 to 32767"}});
}
