// The menu groups as desktop entries: what each entry starts, the earlier installation's
// entries replaced, and names that the entry format or the folder name would take apart.
#include "install/menu_entries.h"
#include "tests/support/install.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(MenuEntries, EachItemStartsItsFileAndAProgramTakesTheFileItIsOpenedWith) {
    ScratchDir dir;
    ::Setup setup;
    RecordingUi ui;
    setup.ui = &ui;
    // The file system's own bytes (UTF-8) stay as they are in the entries.
    setup.destination = dir / "Mes Échecs";
    loadInf(setup,
            "[progman.groups]\nChess.Club/2\n[Chess.Club/2]\n"
            "\"Director\", prog\\director, ICON.SVG, 0, \"Game;BoardGame\"\n"
            "\"Aide été\", HELP.HTM\n\"100% sure\", odd$name\n",
            dir.path);
    const std::string applications = dir / "applications";
    writeFile(applications + "/Chess.Club-2/old.desktop", "[Desktop Entry]\n");
    writeFile(applications + "/Chess.Club-2/notes.txt", "not ours");
    ASSERT_TRUE(buildMenuGroups(setup, applications));

    const std::string folder = applications + "/Chess.Club-2";
    EXPECT_FALSE(fileExists(folder + "/old.desktop"));
    EXPECT_TRUE(fileExists(folder + "/notes.txt"));
    struct Case {
        const char* file;
        std::vector<std::string> lines;
    } cases[] = {
        {"01-Director.desktop",
         {"Name=Director", "Exec=\"" + setup.destination + "/director\" %f", "Path=" + setup.destination,
          "Icon=" + setup.destination + "/ICON.SVG", "Categories=Game;BoardGame;"}},
        // A help page opens in the desktop's viewer and takes no file.
        {"02-Aide---t.desktop",
         {"Name=Aide été", "Exec=xdg-open \"" + setup.destination + "/HELP.HTM\"", "Categories=Utility;"}},
        // "$" escaped for the Exec word, and that backslash once more for the entry's format.
        {"03-100--sure.desktop", {"Name=100% sure", "Exec=\"" + setup.destination + "/odd\\\\$name\" %f"}},
    };
    for (const auto& c : cases) {
        const std::string entry = readFile(folder + "/" + c.file);
        EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\n", 0), 0u) << c.file;
        for (const auto& line : c.lines)
            EXPECT_NE(entry.find(line + "\n"), std::string::npos) << c.file << ": " << line << "\n" << entry;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}
