// A main window started in a program directory of its own, with a tournament of the fixture
// text laid into it as if it had been opened, and the user's keys, clicks and commands.
#pragma once

#include "tests/shell/program_directory.h"
#include "tests/support/fixture.h"
#include "tests/support/window_messages.h"

#include "platform/window.h"
#include "results/ranking.h"
#include "shell/mainwindow.h"
#include "shell/mainwindow_state.h"
#include "shell/menus.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

class WindowTest : public ProgramDirectoryTest {
  public:
    void SetUp() override {
        ProgramDirectoryTest::SetUp();
        bravoniMain();
        ASSERT_TRUE(mainWindowExists());
        splashCounter = 0; // past the start-up logo: every paint draws the list
        paintWindow();
    }
    void TearDown() override {
        tournament.modified = false;
        settingsChanged = false;
        ProgramDirectoryTest::TearDown();
    }

  protected:
    // The tournament of `text` as an opened file shows it: the list in entry order.
    void load(const char* text) {
        ASSERT_TRUE(buildTournament(text));
        tournamentOpen = true;
        SortEntrants();
        buildMenu();
        setListScrollRange();
    }

  public:
    static void send(WindowEvent event, int code = 0, int x = 0, int y = 0, int modifiers = 0) {
        sendToWindow(event, code, x, y, modifiers);
    }
    static void press(int key, int modifiers = 0) { send(WindowEvent::keyDown, key, 0, 0, modifiers); }
    static void command(int number) { send(WindowEvent::command, number); }
    static bool greyed(int number) {
        MenuItem* item = findMenuItem(const_cast<Menu&>(windowMenu()), number);
        return !item || item->greyed;
    }
    static bool checked(int number) {
        MenuItem* item = findMenuItem(const_cast<Menu&>(windowMenu()), number);
        return item && item->checked;
    }
};
