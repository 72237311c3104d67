// bravoni-cli takes the user's settings file as the window does (language, country mode, the
// options of a new tournament), or the defaults with --no-settings.

#include "tests/cli/cli_fixture.h"

#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A settings file in the Dutch module and mode, whose new tournaments keep club mates apart.
std::string dutchSettings() {
    allocateFixedTables();
    settingsDefaults();
    settings.languageModule = "BRAVNED.DLL";
    tournament.countryMode = 1;
    tournament.clubAvoidance = 2;
    std::vector<uint8_t> bytes = encodeSettings();
    settingsDefaults();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(Cli, TheUsersSettingsFileIsReadUnlessTheCommandSaysNoSettings) {
    CliRun none = ok("settings");
    EXPECT_EQ(value(none.out, "read"), "false");
    EXPECT_EQ(value(none.out, "writesTo"), "\"" + program + "BRAVONI.INI\"");

    writeFile(program + "BRAVONI.INI", dutchSettings());
    CliRun read = ok("settings");
    EXPECT_EQ(value(read.out, "read"), "true");
    EXPECT_EQ(value(read.out, "language"), "\"BRAVNED.DLL\"");
    EXPECT_EQ(value(read.out, "clubAvoidance"), "2");
    // A new tournament starts with the settings' country; its refusals speak their language.
    EXPECT_EQ(value(ok("new nl.vaz").out, "country"), "\"nl\"");
    for (const char* name : {"A", "B", "C", "D"})
        ok(std::string("add-player nl.vaz --name ") + name);
    ok("pair nl.vaz");
    CliRun refused = run("pair nl.vaz");
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("Nog niet alle uitslagen"), std::string::npos) << refused.err;

    CliRun plain = ok("settings --no-settings");
    EXPECT_EQ(value(plain.out, "read"), "false");
    EXPECT_EQ(value(plain.out, "clubAvoidance"), "0");
    EXPECT_EQ(value(ok("new be.vaz --no-settings").out, "country"), "\"be\"");
    CliRun english = run("pair nl.vaz --no-settings");
    EXPECT_NE(english.err.find("Not every result"), std::string::npos) << english.err;
    // Reading never writes: the file is as it was put there.
    EXPECT_EQ(readFile(program + "BRAVONI.INI"), dutchSettings());
}

TEST_F(Cli, AProgramDirectoryThatCannotBeWrittenTakesTheSettingsFromTheUsersFolder) {
    // The super-user may write into any folder, so only an ordinary user can see this.
    if (::geteuid() == 0) GTEST_SKIP() << "run as the super-user";
    std::filesystem::create_directories(dir + "config/bravoni");
    writeFile(dir + "config/bravoni/BRAVONI.INI", dutchSettings());
    ::chmod(program.c_str(), 0555);
    CliRun r = run("settings", "XDG_CONFIG_HOME='" + dir + "config'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(value(r.out, "file"), "\"" + dir + "config/bravoni/BRAVONI.INI\"");
    EXPECT_EQ(value(r.out, "country"), "\"nl\"");
    // Changed settings go there too.
    CliRun w = run("settings --country be", "XDG_CONFIG_HOME='" + dir + "config'");
    EXPECT_EQ(w.code, 0) << w.err;
    EXPECT_FALSE(std::filesystem::exists(program + "BRAVONI.INI"));
    EXPECT_EQ(value(run("settings", "XDG_CONFIG_HOME='" + dir + "config'").out, "country"), "\"be\"");
}

TEST_F(Cli, TheSettingsAreChangedThroughTheWindowsDialogsAndWrittenWhereTheProgramKeepsThem) {
    CliRun changed =
        ok("settings --country nl --input-checking off --numbering-order youngest --language french");
    EXPECT_EQ(value(changed.out, "written"), "true");
    EXPECT_EQ(value(changed.out, "country"), "\"nl\"");
    EXPECT_EQ(value(changed.out, "language"), "\"BRAVFRA.DLL\"");
    ASSERT_TRUE(std::filesystem::exists(program + "BRAVONI.INI"));
    CliRun read = ok("settings");
    EXPECT_EQ(value(read.out, "read"), "true");
    EXPECT_EQ(value(read.out, "inputChecking"), "false");
    EXPECT_EQ(value(read.out, "numberingOrder"), "2");
    // A new tournament starts with them.
    EXPECT_EQ(value(ok("new n.vaz").out, "country"), "\"nl\"");

    // Locked numbering: the preferences' own refusal, and the file stays as it was.
    ok("settings --numbering-locked on");
    const std::string before = readFile(program + "BRAVONI.INI");
    CliRun refused = run("settings --numbering-order lot");
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(readFile(program + "BRAVONI.INI"), before);
    EXPECT_EQ(run("settings --language latin").code, 2);
}
