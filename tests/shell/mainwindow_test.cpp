// The start-up, the about box and closing, driven through the headless backend as the window
// system would drive them.
#include "tests/shell/program_directory.h"
#include "tests/support/headless.h"

#include "platform/clock.h"
#include "platform/resources.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "shell/mainwindow.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A program directory of its own with the built modules, entered for the test.
class ProgramStart : public ProgramDirectoryTest {};

TEST_F(ProgramStart, OpensWithTheEnglishMenuShowsTheAboutBoxAndEndsWithZero) {
    bool logoSeen = false;
    expectDialog("AboutBox")
        .inspect([&](Dialog& d) {
            auto logos = dialogPaint(d).bitmaps();
            ASSERT_EQ(logos.size(), 1u);
            // The logo of 200 x 125 pixels, halved, in the 140-pixel square.
            EXPECT_EQ(logos[0]->x1, 20);
            EXPECT_EQ(logos[0]->y1, 39);
            EXPECT_EQ(logos[0]->x2 - logos[0]->x1, 100);
            EXPECT_EQ(logos[0]->y2 - logos[0]->y1, 62);
            logoSeen = true;
            // Centred over the client area.
            ScreenRect client = mainClientRect();
            EXPECT_EQ(d.x, client.x + (client.width - d.width) / 2);
            EXPECT_EQ(d.y, client.y + (client.height - d.height) / 2);
        })
        .press(idOk);
    queueMessage(WindowEvent::command, 31);
    queueMessage(WindowEvent::command, 50);
    EXPECT_EQ(bravoniMain(), 0);
    EXPECT_TRUE(logoSeen);
    EXPECT_FALSE(mainWindowExists());
    EXPECT_TRUE(fs::exists(dir / "BRAVONI.INI"));
    EXPECT_EQ(programDirectory, dir.string() + "/");
}

TEST_F(ProgramStart, WindowStateAfterCreation) {
    queueMessage(WindowEvent::command, 32); // help index
    bravoniMain();                          // the loop ends when nothing more happens; the window stays
    ASSERT_TRUE(mainWindowExists());
    EXPECT_EQ(windowTitle(), "Bravoni");
    // The class icon "snapshot", whole.
    EXPECT_EQ(windowIcon().width, 16);
    EXPECT_EQ(windowIcon().pixels.size(), 16u * 16u);
    Menu menu = windowMenu();
    // "SysMenu" first, with its bitmap face, then the module's bar.
    ASSERT_GE(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[0].bitmap, "BitmapSys");
    // Its face at the height of the menu bar (20 pixels here), the 12 x 12 bitmap kept square.
    EXPECT_EQ(menu.items[0].face.height, 20);
    EXPECT_EQ(menu.items[0].face.width, 20);
    EXPECT_EQ(menu.items[1].text, "&File");
    ASSERT_NE(findMenuItem(menu, 61), nullptr);
    EXPECT_TRUE(findMenuItem(menu, 61)->greyed); // no tournament yet
    EXPECT_TRUE(findMenuItem(menu, 110)->checked);
    EXPECT_EQ(tournament.dateBaseYear, clockNow().year - 117);
    ASSERT_EQ(helpLog().size(), 1u);
    EXPECT_EQ(helpLog()[0], "BRAVONI.HLP");
    // The file dialogs' filter: text 110 with its separator made NUL.
    EXPECT_EQ(fileDialogFilterText().substr(0, 18), std::string("Tournaments\0*.VAZ\0", 18));
    closeMainWindow();
    EXPECT_FALSE(mainWindowExists());
}

TEST_F(ProgramStart, ClosingAModifiedTournamentAsksAndCancelKeepsTheWindow) {
    bravoniMain();
    ASSERT_TRUE(mainWindowExists());
    tournament.modified = true;
    answerMessage(answerCancel, 112);
    closeMainWindow();
    EXPECT_TRUE(mainWindowExists());
    EXPECT_EQ(lastMessage().captionNumber, 111);
    answerMessage(answerNo, 112);
    WindowMessage close;
    close.event = WindowEvent::sysCommand;
    close.code = static_cast<int>(SysCommand::close);
    postWindowMessage(close);
    EXPECT_EQ(runMessageLoop(), 0);
    EXPECT_FALSE(mainWindowExists());
    tournament.modified = false;
}

TEST_F(ProgramStart, LanguageCommandsRebuildTheMenuFromTheOtherModule) {
    bravoniMain();
    struct Case {
        int command;
        const char* module;
        const char* fileMenu;
    } cases[] = {
        {151, "BRAVNED.DLL", "&Bestand"}, {153, "BRAVFRA.DLL", "&Fichier"}, {152, "ZIDEDER.DLL", "&File"}};
    for (const auto& c : cases) {
        runCommand(c.command);
        EXPECT_EQ(settings.languageModule, c.module);
        EXPECT_TRUE(settingsChanged);
        EXPECT_EQ(windowMenu().items[1].text, c.fileMenu);
    }
    answerMessage(answerYes, 228); // keep the changed settings
    closeMainWindow();
}

TEST_F(ProgramStart, AcceleratorsBecomeCommandsUnlessTheirItemIsGreyed) {
    bravoniMain();
    WindowMessage key;
    key.event = WindowEvent::keyDown;
    key.code = keyF1;
    postWindowMessage(key);
    pumpMessages();
    EXPECT_EQ(helpLog().size(), 1u);
    // Greyed, the item's key does nothing either.
    enableMenuItem(32, false);
    postWindowMessage(key);
    pumpMessages();
    EXPECT_EQ(helpLog().size(), 1u);
    closeMainWindow();
}

TEST(AboutLogo, PlacementFollowsTheLargerSide) {
    struct Case {
        int w, h, x, y, dw, dh;
    } cases[] = {
        {300, 200, 20, 37, 100, 66}, // c = 3
        {80, 60, 30, 40, 80, 60},    // small: as it is
        {100, 250, 45, 7, 50, 125},  // tall: c = 2
        {1, 1, 69, 69, 1, 1},
    };
    for (const auto& c : cases) {
        LogoPlacement p = aboutLogoPlacement(c.w, c.h);
        EXPECT_EQ(p.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(p.width, c.dw);
        EXPECT_EQ(p.height, c.dh);
    }
}

TEST(ModuleName, OnlyABareNameBesideTheProgramIsUsed) {
    struct Case {
        const char* stored;
        const char* used;
    } cases[] = {
        {"BRAVNED.DLL", "BRAVNED.DLL"},       {"", "ZIDEDER.DLL"},
        {"../x.DLL", "ZIDEDER.DLL"},          {"..", "ZIDEDER.DLL"},
        {"/etc/passwd", "ZIDEDER.DLL"},       {"C:\\BRAVONI\\B.DLL", "ZIDEDER.DLL"},
        {"A:B.DLL", "ZIDEDER.DLL"},           {"sub/B.DLL", "ZIDEDER.DLL"},
        {"VERYLONGNAME.DLLX", "ZIDEDER.DLL"}, {"B\nC.DLL", "ZIDEDER.DLL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeModuleName(c.stored), c.used) << c.stored;
}

} // namespace

#include "tournament/file.h"

namespace {
TEST_F(ProgramStart, WithoutTheLogoModuleTheAboutBoxDrawsNothing) {
    fs::remove(dir / "BRAVLGO.DLL");
    expectDialog("AboutBox")
        .inspect([](Dialog& d) { EXPECT_TRUE(dialogPaint(d).bitmaps().empty()); })
        .press(idOk);
    queueMessage(WindowEvent::command, 31);
    queueMessage(WindowEvent::command, 50);
    EXPECT_EQ(bravoniMain(), 0);
}

TEST_F(ProgramStart, FilesCarryTheProgramsVersionWhateverTheModuleSays) {
    fs::remove(dir / "ZIDEDER.DLL");
    bravoniMain(); // starts with no module at all: empty menu, empty texts
    EXPECT_TRUE(windowMenu().empty());
    EXPECT_EQ(loadText(4), "");
    std::vector<uint8_t> settingsBytes = encodeSettings();
    std::vector<uint8_t> tournamentBytes = encodeTournament(FileLayout::current);
    ASSERT_GE(settingsBytes.size(), 4u);
    ASSERT_GE(tournamentBytes.size(), 4u);
    EXPECT_EQ(std::string(settingsBytes.begin(), settingsBytes.begin() + 4), "3.07");
    EXPECT_EQ(std::string(tournamentBytes.begin(), tournamentBytes.begin() + 4), "3.07");
    closeMainWindow();
}
} // namespace

namespace {
// A start after a close in the same process is a start again: it reads what the close wrote
// and leaves the file as it was, instead of writing the settings in memory over it.
TEST_F(ProgramStart, ASecondStartReadsTheSettingsTheFirstOneWrote) {
    bravoniMain();
    runCommand(151);
    answerMessage(answerYes, 228);
    closeMainWindow();
    ASSERT_FALSE(mainWindowExists());
    std::ifstream in(dir / "BRAVONI.INI", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    settingsDefaults(); // what a fresh process would hold
    bravoniMain();
    EXPECT_EQ(settings.languageModule, "BRAVNED.DLL");
    EXPECT_EQ(windowMenu().items[1].text, "&Bestand");
    std::ifstream again(dir / "BRAVONI.INI", std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()) ==
                written)
        << "the start wrote over the settings file";
    closeMainWindow();
}
} // namespace
