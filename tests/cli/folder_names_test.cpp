// bravoni-cli on files in folders named with letters beyond ASCII: every path reaches the file
// system as it was given, and the JSON and the messages write its real letters.

#include "tests/cli/cli_fixture.h"

#include <filesystem>
#include <string>

TEST_F(Cli, FilesInFoldersNamedBeyondAsciiAreUsedAndNamedWithTheirOwnLetters) {
    std::filesystem::create_directories(dir + "hélène");
    std::filesystem::create_directories(dir + "Турнир");
    const std::string event = "Турнир/Open Zürich.vaz";
    EXPECT_EQ(value(ok("generate '" + event + "' --players 8 --rounds 3 --seed 2").out, "file"),
              "\"" + event + "\"");
    EXPECT_EQ(value(ok("info '" + event + "'").out, "players"), "8");
    struct Case {
        std::string args, field, path; // the command, the field that names its output, that output
    } cases[] = {
        {"convert '" + event + "' 'hélène/Копия.vaz'", "to", "hélène/Копия.vaz"},
        {"export '" + event + "' 'hélène/Stand é.txt' --view standings", "to", "hélène/Stand é.txt"},
        {"export-trf '" + event + "' 'Турнир/Таблица.trf'", "to", "Турнир/Таблица.trf"},
        {"import-trf 'Турнир/Таблица.trf' 'hélène/Из TRF.vaz'", "file", "hélène/Из TRF.vaz"},
        {"print '" + event + "' --view standings --pdf 'Турнир/Таблица.pdf'", "pdf", "Турнир/Таблица.pdf"},
    };
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        if (r.code == 1 && r.err.find("not available in this build") != std::string::npos) continue; // no PDF
        EXPECT_EQ(r.code, 0) << c.args << "\n" << r.err;
        EXPECT_EQ(value(r.out, c.field), "\"" + c.path + "\"") << c.args;
        EXPECT_TRUE(std::filesystem::exists(dir + c.path)) << c.path;
    }

    // A message that names a path prints it with its letters (a missing TRF file was named
    // once more after the cause, as "Ð¢ÑƒÑ€Ð½Ð¸Ñ€").
    CliRun failed = run("convert '" + event + "' 'Турнир/нет/Zürich.vaz'");
    EXPECT_EQ(failed.code, 3);
    EXPECT_NE(failed.err.find("Турнир/нет/Zürich.vaz ("), std::string::npos) << failed.err;
    CliRun missing = run("import-trf 'Турнир/нет.trf' 'hélène/x.vaz'");
    EXPECT_EQ(missing.code, 3);
    EXPECT_EQ(missing.err, "bravoni-cli: Турнир/нет.trf: there is no such file\n");
    // The printer's text alone ("could not start the document") named neither the file nor why.
    CliRun pdf = run("print '" + event + "' --view standings --pdf 'Турнир/нет/Таблица.pdf'");
    if (pdf.err.find("not available in this build") == std::string::npos) {
        EXPECT_EQ(pdf.code, 3);
        EXPECT_EQ(pdf.err,
                  "bravoni-cli: Турнир/нет/Таблица.pdf: the PDF file could not be written (the folder does "
                  "not exist)\n");
    }
}

TEST_F(Cli, TheRatingListPathKeepsItsLettersAndOneTooLongIsRefused) {
    const std::string list = "/srv/Турнир/PLAYER.DBF";
    EXPECT_EQ(value(ok("settings --rating-list '" + list + "'").out, "ratingList"), "\"" + list + "\"");
    EXPECT_EQ(value(ok("settings").out, "ratingList"), "\"" + list + "\"");
    // 62 letters but 64 bytes: the preferences refuse it, and the file stays as it was.
    const std::string tooLong = "/home/hélène/" + std::string(49, 'x');
    const std::string before = readFile(program + "BRAVONI.INI");
    CliRun refused = run("settings --rating-list '" + tooLong + "'");
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find(tooLong), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(program + "BRAVONI.INI"), before);
}
