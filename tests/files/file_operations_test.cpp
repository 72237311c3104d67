// Saving, opening, the automatic backup and the settings file's start-up and exit procedure, as
// the window's commands use them: files on disk, messages out.

#include "platform/window.h"
#include "shell/mainwindow.h"
#include "results/load.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class FileOperations : public HeadlessTest {
  protected:
    std::string dir;
    void SetUp() override {
        HeadlessTest::SetUp();
        dir = ::testing::TempDir() + "bravoni_files_" + std::to_string(::getpid()) + "/";
        ::mkdir(dir.c_str(), 0755);
        resetTournament();
        currentFileName.clear();
        currentDirectory = dir;
        for (std::string& f : settings.recentFiles) f.clear();
    }
    void TearDown() override {
        fileWriteFaultAfter = -1;
        for (const char* name : {"CLUB.VAZ", "OTHER.VAZ", "AUTOSAVE.VAZ", "BAD.VAZ", "BRAVONI.INI"})
            std::remove((dir + name).c_str());
        ::rmdir(dir.c_str());
        HeadlessTest::TearDown();
    }
    std::vector<uint8_t> bytesOf(const std::string& name) {
        std::vector<uint8_t> b;
        readWholeFile(dir + name, b);
        return b;
    }
};

const char* twoRounds = R"(
players
  Anna 1800
  Bert 1700
  Cor 1650
  Dirk 1600
round 1: 1-2 1-0, 3-4 =
round 2: 3-1 0-1, 2-4
)";

} // namespace

TEST_F(FileOperations, AFailedSaveKeepsTheOldFileAndTheChanges) {
    ASSERT_TRUE(buildTournament(twoRounds));
    ASSERT_TRUE(writeTournamentFile(dir + "CLUB.VAZ", FileLayout::current));
    EXPECT_FALSE(tournament.modified);
    const std::vector<uint8_t> saved = bytesOf("CLUB.VAZ");

    setText(tournament.event.eventName, "Changed");
    tournament.modified = true;
    fileWriteFaultAfter = 300;
    EXPECT_FALSE(writeTournamentFile(dir + "CLUB.VAZ", FileLayout::current));
    EXPECT_TRUE(tournament.modified);
    EXPECT_EQ(lastMessage().textNumber, 14);
    EXPECT_NE(lastMessage().text.find("CLUB.VAZ"), std::string::npos);
    EXPECT_EQ(bytesOf("CLUB.VAZ"), saved);
    // No temporary file is left beside it.
    struct stat st;
    EXPECT_NE(::stat((dir + "CLUB.VAZ." + std::to_string(::getpid()) + ".tmp").c_str(), &st), 0);
}

TEST_F(FileOperations, TheAutomaticBackupLeavesTheSaveQuestionAndTheName) {
    ASSERT_TRUE(buildTournament(twoRounds));
    currentFileName = "CLUB.VAZ";
    tournament.modified = true;
    backupMark = 1000;
    EXPECT_FALSE(considerAutomaticBackup(1300)); // 300 seconds are not yet more than 300
    EXPECT_TRUE(considerAutomaticBackup(1301));
    EXPECT_TRUE(tournament.modified);
    EXPECT_EQ(currentFileName, "CLUB.VAZ");
    EXPECT_EQ(backupMark, 1301 - 120);
    EXPECT_FALSE(considerAutomaticBackup(1301 + 179)); // the next one follows 180 seconds later
    EXPECT_TRUE(considerAutomaticBackup(1301 + 181));
    std::vector<uint8_t> backup = bytesOf("AUTOSAVE.VAZ");
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(decodeTournament(backup.data(), backup.size()), FileReadStatus::ok);
    EXPECT_EQ(tournament.playerCount, 4);
}

TEST_F(FileOperations, OpeningByNameAndFromTheRecentFiles) {
    ASSERT_TRUE(buildTournament(twoRounds));
    ASSERT_TRUE(writeTournamentFile(dir + "CLUB.VAZ", FileLayout::current));
    resetTournament();
    ASSERT_TRUE(buildTournament("players\n  Xavier 1500\n"));
    ASSERT_TRUE(writeTournamentFile(dir + "OTHER.VAZ", FileLayout::current));

    ASSERT_TRUE(openTournament(42, dir + "CLUB.VAZ"));
    EXPECT_EQ(tournament.playerCount, 4);
    EXPECT_EQ(tournament.shownRound, 2);
    EXPECT_EQ(currentFileName, "CLUB.VAZ");
    EXPECT_EQ(currentDirectory, dir);
    EXPECT_EQ(settings.recentFiles[0], dir + "CLUB.VAZ");
    ASSERT_TRUE(openTournament(42, dir + "OTHER.VAZ"));
    EXPECT_EQ(settings.recentFiles[0], dir + "OTHER.VAZ");
    EXPECT_EQ(settings.recentFiles[1], dir + "CLUB.VAZ");
    EXPECT_EQ(ViewMode, 110); // no round paired in OTHER.VAZ

    // The second recent file moves to the top when opened from the list.
    ASSERT_TRUE(openTournament(52, ""));
    EXPECT_EQ(tournament.playerCount, 4);
    EXPECT_EQ(settings.recentFiles[0], dir + "CLUB.VAZ");
    EXPECT_EQ(settings.recentFiles[1], dir + "OTHER.VAZ");
    EXPECT_EQ(windowTitle().substr(windowTitle().size() - 8), "CLUB.VAZ");
}

TEST_F(FileOperations, FilesThatCannotBeReadAreReportedAndTheTournamentStays) {
    ASSERT_TRUE(buildTournament(twoRounds));
    tournament.modified = true;
    EXPECT_FALSE(openTournament(42, dir + "MISSING.VAZ"));
    EXPECT_EQ(lastMessage().textNumber, 50);
    EXPECT_EQ(lastMessage().captionNumber, 122);
    EXPECT_NE(lastMessage().text.find("MISSING.VAZ"), std::string::npos);

    ASSERT_TRUE(writeFileSafely(dir + "BAD.VAZ", std::vector<uint8_t>{'3', '.', '0', '8', 0, 0}));
    EXPECT_FALSE(openTournament(42, dir + "BAD.VAZ"));
    EXPECT_EQ(lastMessage().textNumber, 12);
    EXPECT_EQ(lastMessage().captionNumber, 122);
    std::vector<uint8_t> good;
    {
        good = encodeTournament(FileLayout::current);
        good.resize(good.size() / 2);
    }
    ASSERT_TRUE(writeFileSafely(dir + "BAD.VAZ", good));
    EXPECT_FALSE(openTournament(42, dir + "BAD.VAZ"));
    EXPECT_EQ(lastMessage().textNumber, 12);
    EXPECT_EQ(tournament.playerCount, 4);
    EXPECT_TRUE(tournament.modified);
    EXPECT_EQ(describeRound(1), "2-4, 3-1 0-1");
}

TEST_F(FileOperations, SettingsAtStartUpAndAtExit) {
    programDirectory = dir;
    std::string ini = dir + "BRAVONI.INI";
    std::remove(ini.c_str());

    // First start: no file, so the defaults are written.
    settingsLoaded = false;
    ASSERT_TRUE(loadOrSaveSettings());
    std::vector<uint8_t> first = bytesOf("BRAVONI.INI");
    ASSERT_EQ(first.size(), 710u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "3.07");
    EXPECT_EQ(settings.toolbarShown, 1);
    EXPECT_EQ(settings.languageModule, "ZIDEDER.DLL");

    // A start with a current file writes nothing: a byte the writer would not reproduce (after
    // the terminator of an empty recent file) is still there afterwards.
    std::vector<uint8_t> marked = first;
    marked[258 + 30] = 'Z';
    std::remove(ini.c_str());
    ASSERT_TRUE(writeFileSafely(ini, marked));
    settingsLoaded = false;
    ASSERT_TRUE(loadOrSaveSettings());
    EXPECT_EQ(bytesOf("BRAVONI.INI"), marked);
    // An older file is written again in the current layout.
    std::vector<uint8_t> older = marked;
    older[3] = '6';
    older.erase(older.begin() + 190, older.begin() + 192); // 3.06 has no team colour switch
    older.erase(older.begin() + 76, older.begin() + 78);   // and 28 list switches
    ASSERT_TRUE(writeFileSafely(ini, older));
    settingsLoaded = false;
    ASSERT_TRUE(loadOrSaveSettings());
    EXPECT_EQ(bytesOf("BRAVONI.INI"), first);

    // The directory of the last tournament becomes current at start-up, unless it is gone.
    for (const std::string& last : {dir, dir.substr(0, dir.size() - 1), dir + "gone/"}) {
        settingsDefaults();
        settings.currentDirectory = last;
        ASSERT_TRUE(writeSettings(ini));
        currentDirectory = "/elsewhere/";
        settingsLoaded = false;
        ASSERT_TRUE(loadOrSaveSettings());
        EXPECT_EQ(currentDirectory, last == dir + "gone/" ? "/elsewhere/" : dir) << last;
    }
    settingsDefaults();
    ASSERT_TRUE(writeFileSafely(ini, first));

    // At exit, No to question 228: the values come back from the file, the recent files of this
    // run stay, and the file is written.
    settings.layout.marginMm = 77;
    settings.recentFiles[0] = "/srv/THISRUN.VAZ";
    settingsChanged = true;
    answerMessage(answerNo, 228);
    ASSERT_TRUE(loadOrSaveSettings());
    EXPECT_EQ(settings.layout.marginMm, 10);
    EXPECT_EQ(settings.recentFiles[0], "/srv/THISRUN.VAZ");
    std::vector<uint8_t> written = bytesOf("BRAVONI.INI");
    settingsDefaults();
    ASSERT_EQ(decodeSettings(written.data(), written.size(), true, nullptr), SettingsReadStatus::ok);
    EXPECT_EQ(settings.recentFiles[0], "/srv/THISRUN.VAZ");
    EXPECT_EQ(settings.layout.marginMm, 10);

    // A file that cannot be written at exit is told, not lost in silence.
    settingsChanged = false;
    fileWriteFaultAfter = 10;
    EXPECT_FALSE(loadOrSaveSettings());
    EXPECT_EQ(lastMessage().textNumber, 50);
    EXPECT_EQ(lastMessage().captionNumber, 51);
}

TEST_F(FileOperations, SettingsCommands148And149) {
    programDirectory = dir;
    settings.layout.marginMm = 31;
    ASSERT_TRUE(saveSettingsNow());
    EXPECT_EQ(lastMessage().textNumber, 53);
    EXPECT_EQ(lastMessage().captionNumber, 51);
    settings.layout.marginMm = 12;
    settings.recentFiles[1] = "/srv/KEEP.VAZ";
    ASSERT_TRUE(readSettingsNow());
    EXPECT_EQ(lastMessage().textNumber, 55);
    EXPECT_EQ(settings.layout.marginMm, 31);
    EXPECT_EQ(settings.recentFiles[1], "/srv/KEEP.VAZ");
    EXPECT_FALSE(settingsChanged);

    fileWriteFaultAfter = 0;
    EXPECT_FALSE(saveSettingsNow());
    EXPECT_EQ(lastMessage().textNumber, 50);
    fileWriteFaultAfter = -1;
    std::remove((dir + "BRAVONI.INI").c_str());
    EXPECT_FALSE(readSettingsNow());
    EXPECT_EQ(lastMessage().textNumber, 54);
    EXPECT_EQ(lastMessage().captionNumber, 52);
}

TEST_F(FileOperations, SaveAndOpenCommandsOfTheWindow) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=7
players
  Anna 1800
  Bert 1700
round 1: 1-2 1-0
round 2: 2-1 =
round 3: 1-2 0-1
)"));
    currentFileName = "CLUB.VAZ";
    currentDirectory = dir;
    tournament.modified = true;
    // Save after round 3: the name follows the round, so the save dialog proposes it.
    answerFileChoice(dir + "CLUB3.VAZ");
    runCommand(43);
    ASSERT_FALSE(fileChoiceLog().empty());
    EXPECT_EQ(fileChoiceLog().back().fileName, "CLUB3.VAZ");
    EXPECT_EQ(currentFileName, "CLUB3.VAZ");
    EXPECT_FALSE(tournament.modified);
    EXPECT_EQ(settings.recentFiles[0], dir + "CLUB3.VAZ");
    // Saved again in the same round, the name is used at once.
    tournament.modified = true;
    runCommand(43);
    EXPECT_EQ(fileChoiceLog().size(), 1u);
    EXPECT_FALSE(tournament.modified);
    // The older layout through command 45.
    answerFileChoice(dir + "OTHER.VAZ");
    runCommand(45);
    std::vector<uint8_t> old = bytesOf("OTHER.VAZ");
    ASSERT_GT(old.size(), 4u);
    EXPECT_EQ(std::string(old.begin(), old.begin() + 4), "2.10");

    resetTournament();
    answerFileChoice(dir + "CLUB3.VAZ");
    runCommand(42);
    EXPECT_EQ(tournament.playerCount, 2);
    EXPECT_EQ(tournament.roundsPaired, 3);
    EXPECT_EQ(currentFileName, "CLUB3.VAZ");
    std::remove((dir + "CLUB3.VAZ").c_str());

    // Reading a file of an older version marks the tournament changed; the open command that
    // read it ends with it unchanged, as after any open.
    ASSERT_EQ(readTournamentFile(dir + "OTHER.VAZ"), FileReadStatus::ok);
    EXPECT_TRUE(tournament.modified);
    tournament.modified = false;
    answerFileChoice(dir + "OTHER.VAZ");
    runCommand(42);
    EXPECT_EQ(currentFileName, "OTHER.VAZ");
    EXPECT_FALSE(tournament.modified);
}
