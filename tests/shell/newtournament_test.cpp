// A new tournament made in the window (command 41: event type, then event settings), saved and
// opened again; the event settings of command 46 and the settings commands of the window.
#include "tests/shell/program_directory.h"

#include "platform/texts.h"
#include "platform/window.h"
#include "shell/mainwindow.h"
#include "tournament/dates.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NewTournament : public ProgramDirectoryTest {
  protected:
    void SetUp() override {
        // The base class goes first: the program has to start inside the prepared directory with
        // its modules.
        ProgramDirectoryTest::SetUp();
        bravoniMain(); // the window stays when nothing more happens
        ASSERT_TRUE(mainWindowExists());
    }
    void TearDown() override {
        // With the flag still set, closing would ask whether to save (text 112), a question these
        // tests have no answer ready for.
        tournament.modified = false;
        closeMainWindow();
        ProgramDirectoryTest::TearDown();
    }
};

TEST_F(NewTournament, SwissRoundRobinKeizerAndTeamEventsAreMadeInTheWindow) {
    struct Case {
        int button;
        bool team;
        int system, teamTournament;
    } cases[] = {
        {600, false, 0, 0}, {601, false, 2, 0}, {603, false, 6, 0}, {604, true, 1, 1}, {606, false, 9, 1}};
    for (const Case& c : cases) {
        // Scripts are queued before the command runs, in the order the dialogs will open. The
        // reference is kept so that the team case can add its steps before OK is pressed.
        DialogScript& type = expectDialog("EVENTTYPE").click(c.button);
        // Only button 604 goes through these two fields. Button 606 also gives a team tournament,
        // but without them, so the 6 typed here is what the check after the loop still finds.
        if (c.team) type.check(608).type(607, "6");
        type.press(idOk);
        expectDialog("SETTINGS")
            .type(250, "Club championship")
            .type(251, "Leuven")
            .type(252, "7")
            .type(256, "05-10-2024")
            .type(258, "16-11-2024")
            .press(idOk);
        runCommand(41);
        EXPECT_EQ(tournament.event.pairingSystem, c.system) << c.button;
        EXPECT_EQ(tournament.event.teamTournament, c.teamTournament) << c.button;
        EXPECT_EQ(tournament.roundCount, 7);
        EXPECT_EQ(std::string(fieldText(tournament.event.eventName)), "Club championship");
        // A new tournament counts as unmodified, so the next pass can run command 41 without a
        // question about saving.
        EXPECT_FALSE(tournament.modified);
        EXPECT_EQ(windowTitle(), loadText(1));
        Menu menu = windowMenu();
        EXPECT_FALSE(findMenuItem(menu, 61)->greyed);
    }
    EXPECT_EQ(tournament.event.boardsPerTeam, 6); // kept from the team event before

    // What was set is in the file: save it, start another, open it again.
    const std::string path = (dir / "LEAGUE.VAZ").string();
    // The file choice is queued first because command 44 asks for the name while it runs.
    answerFileChoice(path);
    runCommand(44);
    expectDialog("EVENTTYPE").click(600).press(idOk);
    expectDialog("SETTINGS").type(250, "Other").press(idCancel); // the first set-up stores
    runCommand(41);
    EXPECT_EQ(std::string(fieldText(tournament.event.eventName)), "Other");
    answerFileChoice(path);
    runCommand(42);
    // System 9 comes from button 606, the last case of the loop and so the tournament that was
    // saved.
    EXPECT_EQ(tournament.event.pairingSystem, 9);
    EXPECT_EQ(std::string(fieldText(tournament.event.place)), "Leuven");
    EXPECT_EQ(FormatDate(tournament.event.endDate), "16-11-2024");
    // Index 6 is the seventh and last round, which must fall on the end date. From 05-10 to 16-11
    // is 42 days, six weeks for the six steps between seven rounds.
    EXPECT_EQ(FormatDate(tournament.roundDates[6]), "16-11-2024");
}

TEST_F(NewTournament, CancelledEventTypeKeepsTheTournament) {
    setText(tournament.event.eventName, "Kept");
    tournament.modified = true;
    // The answer is needed because the flag was set by hand above; command 41 asks about the
    // unsaved tournament before it shows the event type.
    answerMessage(answerNo, 112); // do not save
    expectDialog("EVENTTYPE").press(idCancel);
    runCommand(41);
    EXPECT_EQ(std::string(fieldText(tournament.event.eventName)), "Kept");
    // Cancel of the question abandons the command before any dialog.
    answerMessage(answerCancel, 112);
    runCommand(41);
}

TEST_F(NewTournament, EventSettingsSetModifiedOnlyWhenConfirmed) {
    setText(tournament.event.eventName, "Open");
    tournament.modified = false;
    // The same text is typed in both passes, so only the closing button differs. Unlike the first
    // set-up under command 41, a cancel here must leave the modified flag alone.
    expectDialog("SETTINGS").type(251, "Gent").press(idCancel);
    runCommand(46);
    EXPECT_FALSE(tournament.modified);
    expectDialog("SETTINGS").type(251, "Gent").press(idOk);
    runCommand(46);
    EXPECT_TRUE(tournament.modified);
    EXPECT_EQ(std::string(fieldText(tournament.event.place)), "Gent");
}

TEST_F(NewTournament, PreferencesListOptionsAndLayoutPersistInTheSettingsFile) {
    expectDialog("CUSTOM").click(292).check(290).press(idOk);
    runCommand(142);
    expectDialog("LISTOPTIONS").check(354).press(idOk);
    runCommand(145);
    expectDialog("CUSTOMTEXT").type(488, "2.5").press(idOk);
    runCommand(146);
    runCommand(148);
    EXPECT_EQ(messageLog().back().textNumber, 53);
    // These four are changed in memory to values other than those expected below, so the checks
    // after command 149 cannot pass on what was merely left behind.
    settings.ageRule = 0;
    settings.showResultHelp = 0;
    settings.listOptions.showBirthDate = 0;
    settings.layout.marginMm = 10;
    runCommand(149);
    EXPECT_EQ(messageLog().back().textNumber, 55);
    EXPECT_EQ(settings.ageRule, 1);
    EXPECT_EQ(settings.showResultHelp, 1);
    EXPECT_EQ(settings.listOptions.showBirthDate, 1);
    // The "2.5" typed in the dialog is in centimetres and is held as 25 millimetres; the 10 set
    // above must be gone.
    EXPECT_EQ(settings.layout.marginMm, 25);
}

} // namespace
