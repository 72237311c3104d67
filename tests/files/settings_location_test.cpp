// Where the settings live: the program directory while it can be written, the user's
// configuration folder otherwise; and the folder the save dialog proposes for a tournament.

#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Moves HOME, XDG_CONFIG_HOME and the global programDirectory into a scratch tree for each test,
// then checks which settings file is chosen, read and written and which folder is proposed for
// saving. The tests steer the choice through programDirectoryWritableAnswer, where 0 and 1 stand
// for a program directory that cannot or can be written, whatever the disk would say. These are
// process-wide, so TearDown has to put them back before the next test runs.
class SettingsLocation : public HeadlessTest {
  protected:
    std::string dir, program;
    std::string oldHome, oldXdg;
    bool hadHome = false, hadXdg = false;

    void SetUp() override {
        HeadlessTest::SetUp();
        // The process id keeps test programs running side by side out of each other's tree. The
        // closing slash matters: every path below is made by plain concatenation.
        dir = ::testing::TempDir() + "bravoni_settings_" + std::to_string(::getpid()) + "/";
        program = dir + "program/";
        fs::remove_all(dir);
        fs::create_directories(program);
        fs::create_directories(dir + "home");
        // A flag beside each saved value tells an unset variable from an empty one, a difference
        // TearDown has to restore. It also keeps a null from getenv out of std::string.
        hadHome = std::getenv("HOME") != nullptr;
        hadXdg = std::getenv("XDG_CONFIG_HOME") != nullptr;
        if (hadHome) oldHome = std::getenv("HOME");
        if (hadXdg) oldXdg = std::getenv("XDG_CONFIG_HOME");
        ::setenv("HOME", (dir + "home").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        programDirectory = program;
        allocateFixedTables();
    }
    void TearDown() override {
        programDirectoryWritableAnswer = -1;
        if (hadHome)
            ::setenv("HOME", oldHome.c_str(), 1);
        else
            ::unsetenv("HOME");
        if (hadXdg)
            ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        programDirectory = BRAVONI_BIN_DIR "/";
        fs::remove_all(dir);
        HeadlessTest::TearDown();
    }
};

} // namespace

TEST_F(SettingsLocation, TheUsersFolderTakesTheFileWhenTheProgramDirectoryCannotBeWritten) {
    struct Case {
        bool writable;
        const char* xdg; // nullptr: not set
        bool home;
        std::string expected;
    } cases[] = {
        {true, nullptr, true, program + "BRAVONI.INI"},
        {false, nullptr, true, dir + "home/.config/bravoni/BRAVONI.INI"},
        {false, "/srv/config", true, "/srv/config/bravoni/BRAVONI.INI"},
        {false, "/srv/config/", true, "/srv/config/bravoni/BRAVONI.INI"},
        // A relative XDG_CONFIG_HOME does not count; without any home there is no user's folder.
        {false, "relative", true, dir + "home/.config/bravoni/BRAVONI.INI"},
        {false, "", false, program + "BRAVONI.INI"},
    };
    for (const Case& c : cases) {
        // Both variables are set or removed in every round, so no row inherits the environment of
        // the row before it.
        if (c.xdg)
            ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        if (c.home)
            ::setenv("HOME", (dir + "home").c_str(), 1);
        else
            ::unsetenv("HOME");
        EXPECT_EQ(settingsFileFor(c.writable), c.expected) << c.writable << " " << (c.xdg ? c.xdg : "-");
    }
}

TEST_F(SettingsLocation, AnInstalledProgramKeepsTheShippedSettingsAndWritesTheUsersOwn) {
    ::setenv("XDG_CONFIG_HOME", (dir + "config").c_str(), 1);
    // The scratch directory can in fact be written, which lets the test place the shipped file
    // there itself while the program is told otherwise.
    programDirectoryWritableAnswer = 0;
    // The installation ships settings in its read-only folder: Dutch mode.
    settingsDefaults();
    tournament.countryMode = 1;
    ASSERT_TRUE(writeFileSafely(program + "BRAVONI.INI", encodeSettings()));
    const std::vector<uint8_t> shipped = encodeSettings();

    settingsDefaults();
    settingsLoaded = false;
    ASSERT_TRUE(loadOrSaveSettings());
    EXPECT_EQ(tournament.countryMode, 1);
    const std::string own = dir + "config/bravoni/BRAVONI.INI";
    ASSERT_TRUE(fs::exists(own));
    EXPECT_EQ(fs::status(dir + "config/bravoni").permissions() & fs::perms::all, fs::perms::owner_all);

    // From now on the user's file is read and written; the shipped one stays as it was.
    tournament.countryMode = 0;
    // settingsLoaded is not reset here, unlike before the two loading calls, so this call is the
    // one that saves mode 0.
    settingsChanged = false;
    ASSERT_TRUE(loadOrSaveSettings());
    settingsDefaults();
    // Memory and the shipped file both hold 1 now; a 0 after loading can only have come from the
    // user's file.
    tournament.countryMode = 1;
    settingsLoaded = false;
    ASSERT_TRUE(loadOrSaveSettings());
    EXPECT_EQ(tournament.countryMode, 0);
    std::vector<uint8_t> stillShipped;
    ASSERT_TRUE(readWholeFile(program + "BRAVONI.INI", stillShipped));
    EXPECT_EQ(stillShipped, shipped);
}

TEST_F(SettingsLocation, TheSaveDialogNeverProposesAProgramDirectoryThatCannotBeWritten) {
    const std::string home = dir + "home/";
    const std::string elsewhere = dir + "tournaments/";
    fs::create_directories(elsewhere);
    struct Case {
        // An int, since it is copied straight into programDirectoryWritableAnswer.
        int writable;
        std::string current, expected;
    } cases[] = {
        {1, "", ""}, {1, program, program}, {0, "", home}, {0, program, home}, {0, elsewhere, elsewhere},
    };
    for (const Case& c : cases) {
        programDirectoryWritableAnswer = c.writable;
        EXPECT_EQ(tournamentFolderProposal(c.current), c.expected) << c.writable << " " << c.current;
    }
}
