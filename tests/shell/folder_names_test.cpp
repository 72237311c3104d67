// Tournaments in folders named with letters beyond ASCII through the window's file commands:
// opened with the file dialog, from the recent files and from the start; saved and exported;
// and the title, the recent-file items and the messages that name them.
#include "tests/shell/window_fixture.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "platform/texts.h"

#include <filesystem>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

const char* const twoPlayers = R"(
    tournament rounds=5
    players
      Anna 1800
      Bert 1700
    round 1: 1-2)";

// A folder with a short path of its own: the settings file keeps paths of 63 bytes at most, and
// the test's own folder may be longer than that.
struct ShortFolder {
    ShortFolder() {
        char name[] = "/tmp/bvXXXXXX";
        if (::mkdtemp(name)) path = name;
    }
    ~ShortFolder() {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
    fs::path path;
};

const MenuItem* menuItem(int command) {
    return findMenuItem(const_cast<Menu&>(windowMenu()), command);
}

TEST_F(WindowTest, TournamentsInFoldersNamedBeyondAsciiAreOpenedSavedExportedAndShown) {
    ShortFolder base;
    ASSERT_FALSE(base.path.empty());
    struct Case {
        const char* folder; // the file system's names (UTF-8)
        const char* file;
        const char* copy;   // saved as
        const char* export_;
        const char* shownFile; // in the title and the menu (code page 1252)
        const char* shownCopy;
    } cases[] = {
        {"hélène", "Toernooi Zürich.vaz", "Zürich kopie.vaz", "Stand é.txt", "Toernooi Z\xFCrich.vaz",
         "Z\xFCrich kopie.vaz"},
        {"Турнир", "Открытый.vaz", "Копия.vaz", "Таблица", "????????.vaz", "?????.vaz"},
    };
    for (const Case& c : cases) {
        load(twoPlayers);
        const fs::path folder = base.path / c.folder;
        fs::create_directories(folder);
        const std::string path = (folder / c.file).string(), copy = (folder / c.copy).string();
        ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
        for (std::string& f : settings.recentFiles) f.clear();

        answerFileChoice(path);
        command(42);
        EXPECT_EQ(tournament.playerCount, 2) << path;
        EXPECT_EQ(windowTitle(), loadText(3) + c.shownFile);
        EXPECT_EQ(settings.recentFiles[0], path);
        EXPECT_EQ(settings.currentDirectory, folder.string() + "/");

        answerFileChoice(copy);
        command(44);
        EXPECT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(fileChoiceLog().back().directory, folder.string() + "/");
        EXPECT_EQ(windowTitle(), loadText(3) + c.shownCopy);
        EXPECT_EQ(settings.recentFiles[0], copy);
        ASSERT_NE(menuItem(52), nullptr);
        EXPECT_EQ(menuItem(51)->text, c.shownCopy);
        EXPECT_EQ(menuItem(52)->text, c.shownFile);
        // And with their own letters where the window system has them.
        EXPECT_EQ(menuItem(51)->utf8Text, c.copy);
        EXPECT_EQ(menuItem(52)->utf8Text, c.file);
        EXPECT_EQ(windowTitleUtf8(), utf8FromCp1252(loadText(3)) + c.copy);

        answerFileChoice((folder / c.export_).string());
        command(75);
        EXPECT_TRUE(fs::exists(folder / c.export_) || fs::exists(folder / (std::string(c.export_) + ".TXT")))
            << c.export_;

        // The recent file is opened under its own bytes.
        command(52);
        EXPECT_EQ(windowTitle(), loadText(3) + c.shownFile);
        EXPECT_EQ(settings.recentFiles[0], path);

        // And so is a file named on the command line.
        destroyMainWindow();
        resetTournament();
        bravoniMain(path);
        ASSERT_TRUE(mainWindowExists());
        EXPECT_EQ(tournament.playerCount, 2) << path;
        EXPECT_EQ(windowTitle(), loadText(3) + c.shownFile);
    }
}

TEST_F(WindowTest, AFailedSaveNamesThePathWithTheLettersItHas) {
    load(twoPlayers);
    const std::string title = windowTitle();
    const std::string missing = (dir / "Турнир" / "Zürich.vaz").string();
    answerFileChoice(missing);
    command(44);
    const LoggedMessage m = lastMessage();
    EXPECT_EQ(m.textNumber, 14);
    const std::string shown = loadText(14) + shownPath(dir.string()) + "/?????\?/Z\xFCrich.vaz (";
    EXPECT_EQ(m.text.substr(0, shown.size()), shown);
    EXPECT_NE(m.utf8Text.find(missing + " ("), std::string::npos) << m.utf8Text;
    EXPECT_EQ(windowTitle(), title); // the tournament keeps no name it could not take
}

} // namespace
