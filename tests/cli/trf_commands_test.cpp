// TRF from the command line: real files through import, the tournament file and export again;
// what the import replaced told on stderr; an export refused when the import could not read it.

#include "tests/cli/cli_fixture.h"

#include <string>
#include <vector>

TEST_F(Cli, RealTrfFilesComeBackTheSameFromTheFirstExportOn) {
    for (const char* name :
         {"aeroflot-open-2026-r09", "prague-2026-group-d-r09", "lichess-swiss-bullet", "generated-15x5"}) {
        const std::string in = std::string("'" BRAVONI_SOURCE_DIR "/tests/data/trf/") + name + ".trf'";
        CliRun imported = ok("import-trf " + in + " a.vaz --force");
        EXPECT_TRUE(imported.err.empty()) << name << ": " << imported.err;
        EXPECT_NE(imported.out.find("\"notes\": []"), std::string::npos) << name;
        ok("export-trf a.vaz a.trf");
        ok("import-trf a.trf b.vaz --force");
        ok("export-trf b.vaz b.trf");
        EXPECT_EQ(file("a.trf"), file("b.trf")) << name;
    }
    // The colour the file asks for is the first board's in round 1.
    writeFile(dir + "c.trf",
              "XXC black1\r"
              "001    1      Anna                              1800                             0.0    1\r"
              "001    2      Bert                              1700                             0.0    2\r");
    ok("import-trf c.trf c.vaz");
    CliRun paired = ok("pair c.vaz");
    EXPECT_EQ(values(paired.out, "name"), (std::vector<std::string>{"\"Bert\"", "\"Anna\""}));
}

TEST_F(Cli, TheImportTellsWhatItReplacedAndTheExportRefusesWhatCannotComeBack) {
    writeFile(dir + "u.trf",
              "012 Turniej \xC5\x81\xC3\xB3"
              "d\xC5\xBA\r"
              "001    1      Anna                              1800                             0.0    1\r");
    CliRun imported = ok("import-trf u.trf u.vaz");
    EXPECT_EQ(std::count(imported.err.begin(), imported.err.end(), '\n'), 1) << imported.err;
    EXPECT_NE(imported.err.find("u.trf: line 1: U+0141 at column 13, U+017A at column 16"), std::string::npos)
        << imported.err;
    EXPECT_EQ(values(imported.out, "notes").size(), 1u);
    EXPECT_EQ(value(imported.out, "event"), "\"Turniej ?\xC3\xB3"
                                            "d?\"");

    ok("new big.vaz --no-settings");
    ok("add-player big.vaz --name A --initial-points 100.5");
    // Refused, whether the file is new or there is one to replace.
    expectRefusals("big.vaz", {{"export-trf big.vaz new.trf", 1, "100.5 points do not fit"},
                               {"export-trf big.vaz - ", 1, "100.5 points do not fit"}});
    EXPECT_FALSE(std::filesystem::exists(dir + "new.trf"));
    writeFile(dir + "big.trf", "left as it was");
    EXPECT_EQ(run("export-trf big.vaz big.trf").code, 1);
    EXPECT_EQ(file("big.trf"), "left as it was");
}
