// The pairing timer seen from the main window: a pairing command leaves it running, and the
// window procedure's tick after the command kills it.
#include "tests/shell/program_directory.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include "pairing/rules.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/mainwindow.h"
#include "tournament/file.h"
#include "tournament/tournament.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The main window in a program directory of its own, with the built modules.
class PairingTimerInWindow : public ProgramDirectoryTest {
  protected:
    void SetUp() override {
        ProgramDirectoryTest::SetUp();
        setClock(2026, 12, 22, 14, 0, 0);
        bravoniMain(); // the loop ends when the queue runs dry; the window stays
    }
};

TEST_F(PairingTimerInWindow, TheTickAfterTheCommandKillsTheTimer) {
    ASSERT_TRUE(mainWindowExists());
    ASSERT_TRUE(buildTournament("tournament rounds=5\nplayers\n A\n B\n C\n D\n E\n F\n"
                                "round 1: 1-4 1-0, 5-2 =, 3-6 0-1\n"));
    queueMessage(WindowEvent::command, 80);
    runMessageLoop();
    ASSERT_EQ(tournament.roundsPaired, 2);
    EXPECT_TRUE(timerRunning(swissPairingTimer));
    EXPECT_EQ(pairingRun.budget, 0);

    // Before a period has passed the loop finds nothing to do.
    advanceClock(pairingTimerPeriod - 1);
    runMessageLoop();
    EXPECT_TRUE(timerRunning(swissPairingTimer));
    EXPECT_EQ(pairingRun.budget, 0);

    advanceClock(1);
    runMessageLoop();
    EXPECT_FALSE(timerRunning(swissPairingTimer));
    EXPECT_EQ(pairingRun.budget, -1);
}

// Timers that are not the pairing's leave the budget alone; a tick of a pairing timer that
// was killed meanwhile (still queued) spends nothing.
TEST_F(PairingTimerInWindow, OnlyARunningPairingTimerSpendsTheBudget) {
    pairingRun.budget = 1;
    queueMessage(WindowEvent::timer, 7);
    queueMessage(WindowEvent::timer, keizerPairingTimer);
    runMessageLoop();
    EXPECT_EQ(pairingRun.budget, 1);

    setTimer(keizerPairingTimer, pairingTimerPeriod);
    queueMessage(WindowEvent::timer, keizerPairingTimer);
    runMessageLoop();
    EXPECT_EQ(pairingRun.budget, 0);
    EXPECT_FALSE(timerRunning(keizerPairingTimer));
}

// The search's pump with a repaint before each look at the queue, as the window system may
// deliver one during a long search.
int pumpCalls = 0;
bool backupDuringSearch = false;
void pumpWithPaint() {
    ++pumpCalls;
    paintWindow();
    backupDuringSearch = backupDuringSearch || fs::exists(currentDirectory + "AUTOSAVE.VAZ");
    servePairingMessages();
}

// The automatic backup is due at every paint here; a paint during the search leaves it for
// the first paint after the search, which then saves the whole round.
TEST_F(PairingTimerInWindow, NoAutomaticBackupOfAHalfPairedRound) {
    std::string text = "tournament rounds=7\nplayers\n";
    for (int i = 1; i <= 200; ++i)
        text += " P" + std::to_string(i) + " " + std::to_string(2400 - i) + "\n";
    text += "round 1:";
    for (int i = 1; i <= 100; ++i)
        text += std::string(i > 1 ? "," : "") + " " + std::to_string(i) + "-" + std::to_string(i + 100) +
                (i % 3 ? " 1-0" : " =");
    ASSERT_TRUE(buildTournament(text + "\n"));
    currentDirectory = dir.string() + "/";
    backupMark = -1000000;
    pumpCalls = 0;
    backupDuringSearch = false;
    pairingMessagePump = pumpWithPaint;
    queueMessage(WindowEvent::command, 80);
    runMessageLoop();
    pairingMessagePump = servePairingMessages;
    ASSERT_EQ(tournament.roundsPaired, 2);
    ASSERT_GT(pumpCalls, 0);
    EXPECT_FALSE(backupDuringSearch);
    paintWindow();
    EXPECT_TRUE(fs::exists(dir / "AUTOSAVE.VAZ"));
}

} // namespace
