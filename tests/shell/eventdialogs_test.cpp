// The event type, the event settings and the round dates, typed into as a user would, and
// command 41 that runs the first two for a new tournament.
#include "shell/settingsdialogs.h"

#include "platform/texts.h"
#include "platform/window.h"
#include "registration/teams.h"
#include "shell/mainwindow.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/dates.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EventDialogs : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        // Dates keep their year as a distance from this base, so 2024 is held as 116. It is set
        // after the reset so that the expected dates do not depend on the reset's own base.
        tournament.dateBaseYear = 1908; // years 1908-2035
    }
};

// Systems 2 and 6 clear the team flag even with the box checked, and system 9 sets it even with
// the box left alone. Only system 1 is tried both ways, and there the flag follows the box.
TEST_F(EventDialogs, EventTypeStoresTheSystemAndForcesTheTeamFlag) {
    struct Case {
        int button; // 0: no click
        bool team;  // 608 checked before OK
        int storedSystem, storedTeam;
    } cases[] = {
        {601, true, 2, 0},  // a round robin of players, whatever the box says
        {606, false, 9, 1}, // the board round robin is a team event
        {604, true, 1, 1},  {604, false, 1, 0}, {603, true, 6, 0},
        {605, true, 3, 1},  {0, false, 5, 0}, // a loaded 5 has no button of its own and survives
    };
    for (const Case& c : cases) {
        resetTournament();
        // With no click the tournament starts on system 5, as if loaded from a file; otherwise it
        // starts on 0, so the stored system must come from the button.
        tournament.event.pairingSystem = c.button ? 0 : 5;
        tournament.event.teamTournament = 0;
        DialogScript& s = expectDialog("EVENTTYPE");
        // System 5 is shown under button 604, which by itself stands for system 1. OK without a
        // click must therefore keep the 5 and not store what the button means.
        if (!c.button) s.inspect([](Dialog& d) { EXPECT_EQ(isItemChecked(d, 604), 1); });
        if (c.button) s.click(c.button);
        if (c.team) s.check(608);
        s.press(idOk);
        EXPECT_EQ(runDialog(nullptr, EVENTTYPESELECT, "EVENTTYPE"), 1);
        EXPECT_EQ(tournament.event.pairingSystem, c.storedSystem) << c.button;
        EXPECT_EQ(tournament.event.teamTournament, c.storedTeam) << c.button;
    }
}

TEST_F(EventDialogs, EventTypeDropsTeamsRenumbersAndFloorsTheBoards) {
    // Players are numbered from 0 in the order given: Low 0, High 1, C 2, D 3. Low stands before
    // High so that numbering by rating later gives a visible change.
    ASSERT_TRUE(buildTournament("tournament system=1 team=1 boards=2\nplayers\n  Low 1500\n  High 2000\n"
                                "  C 1800\n  D 1700\nteams\n  \"A\" 1 2\n  \"B\" 3 4\n"));
    // Cancel changes nothing.
    expectDialog("EVENTTYPE").click(600).type(607, "8").press(idCancel);
    EXPECT_EQ(runDialog(nullptr, EVENTTYPESELECT, "EVENTTYPE"), 0);
    EXPECT_EQ(tournament.event.pairingSystem, 1);
    EXPECT_EQ(tournament.teamCount, 2);

    // The team flag stays and the boards change: the line-ups move to the new count.
    expectDialog("EVENTTYPE").type(607, "3").press(idOk);
    runDialog(nullptr, EVENTTYPESELECT, "EVENTTYPE");
    EXPECT_EQ(tournament.event.boardsPerTeam, 3);
    // The arguments are team, board and round, all from 0. Team B's second board still holds D,
    // player 3, and its new third board is empty, shown as -1, because the team has only two
    // players.
    EXPECT_EQ(lineUpPlayer(1, 1, 0), 3);
    EXPECT_EQ(lineUpPlayer(1, 2, 0), -1);

    // A Swiss of players: the teams go, and a new system numbers the players by rating.
    expectDialog("EVENTTYPE").click(600).type(607, "0").press(idOk);
    runDialog(nullptr, EVENTTYPESELECT, "EVENTTYPE");
    EXPECT_EQ(tournament.teamCount, 0);
    EXPECT_EQ(tournament.event.boardsPerTeam, 1); // 0 boards are raised to 1
    // By rating the order is High 2000, C 1800, D 1700, Low 1500, so High gets number 1 and Low,
    // entered first, gets 4.
    EXPECT_EQ(tournament.players[1].pairingNumber, 1);
    EXPECT_EQ(tournament.players[0].pairingNumber, 4);
}

// Event settings with the rounds typed as `rounds`; true when OK closed the dialog.
bool confirmRounds(const std::string& rounds) {
    // Cleared only by the step after the first OK, which runs only while the dialog is still open.
    // The script must play out before this function returns, because the step holds a reference to
    // this local.
    bool closed = true;
    expectDialog("SETTINGS")
        .type(250, "Open")
        .type(252, rounds)
        .press(idOk)
        .inspect([&](Dialog& d) {
            // Still open: the user corrects the number.
            closed = false;
            // 7 is within the limit, so the second OK can close the dialog.
            setItemText(d, 252, "7");
        })
        .press(idOk);
    runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
    return closed;
}

// Zero, an empty field and -3 are all raised to 1, and 2 is raised to 3 when three rounds are
// paired. 200 is the largest number accepted. 65535 would be -1 in a signed 16-bit number and then
// be raised to 1 like -3; it has to be refused as 201 is.
TEST_F(EventDialogs, RoundsAreRaisedToOneAndToThePairedRoundsAndNeverBeyondTheTable) {
    struct Case {
        const char* typed;
        int paired;
        int stored; // -1: refused with text 158, then 7 is typed
    } cases[] = {{"0", 0, 1},     {"", 0, 1},     {"9", 0, 9},      {"2", 3, 3},
                 {"200", 0, 200}, {"201", 0, -1}, {"65535", 0, -1}, {"-3", 0, 1}};
    for (const Case& c : cases) {
        std::string fixture = "players\n  A 1\n  B 2\n";
        // One line for each paired round, so the fixture holds exactly as many pairings as the
        // case asks for.
        for (int r = 1; r <= c.paired; ++r)
            fixture += "round " + std::to_string(r) + ": 1-2 =\n";
        ASSERT_TRUE(buildTournament(fixture));
        tournament.dateBaseYear = 1908;
        // The log grows through all the cases, so a refusal is counted from here.
        const size_t before = messageLog().size();
        if (c.stored > 0) {
            expectDialog("SETTINGS").type(250, "Open").type(252, c.typed).press(idOk);
            EXPECT_EQ(runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS"), 1);
        } else {
            EXPECT_FALSE(confirmRounds(c.typed)) << c.typed;
            ASSERT_EQ(messageLog().size(), before + 1);
            EXPECT_EQ(messageLog().back().textNumber, 158);
            EXPECT_EQ(messageLog().back().text, loadText(158) + "200");
        }
        // After a refusal the number stored is the 7 typed as the correction.
        const int expected = c.stored > 0 ? c.stored : 7;
        EXPECT_EQ(tournament.event.plannedRounds, expected) << c.typed;
        EXPECT_EQ(tournament.roundCount, expected) << c.typed;
    }
}

// On a freshly reset tournament Cancel returns 1 and stores the fields as OK would. Once that has
// happened, Cancel returns 0 and leaves place and rounds as they were.
TEST_F(EventDialogs, CancelOfTheFirstSetUpStoresAndALaterCancelDoesNot) {
    expectDialog("SETTINGS")
        .type(250, std::string(100, 'x'))
        .type(251, "Gent")
        .type(252, "5")
        .press(idCancel);
    EXPECT_EQ(runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS"), 1);
    // The name is cut from 100 characters to the 79 that are kept.
    EXPECT_EQ(std::string(fieldText(tournament.event.eventName)), std::string(79, 'x'));
    EXPECT_EQ(tournament.event.plannedRounds, 5);

    // Before the first pairing the event type opens from here, and its choice stays.
    expectDialog("SETTINGS").type(251, "Brugge").type(252, "9").click(265).press(idCancel);
    // Button 265 opens this dialog while the settings are still open, so its script comes second.
    // Its OK stores system 2 at once, and cancelling the settings afterwards does not take that
    // back.
    expectDialog("EVENTTYPE").click(601).press(idOk);
    EXPECT_EQ(runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS"), 0);
    EXPECT_EQ(std::string(fieldText(tournament.event.place)), "Gent");
    EXPECT_EQ(tournament.event.plannedRounds, 5);
    EXPECT_EQ(tournament.event.pairingSystem, 2);
}

// A day or month left out, or a day given as 0, counts as a real date, as does an empty field. 29
// February passes in 2024 but not in 2023, a common year, and 1850 lies before the first year that
// can be held.
TEST_F(EventDialogs, DatesThatDoNotExistAreShownBeforeTheyAreStored) {
    struct Case {
        const char* typed;
        bool real;
    } cases[] = {{"45-03-2024", false}, {"31-04-2024", false},
                 {"29-02-2023", false}, {"12-13-2024", false},
                 {"01-01-1850", false}, {"29-02-2024", true},
                 {"0-3-2024", true},    {"03-2024", true},
                 {"2024", true},        {"", true},
                 {"5.11.24", true}};
    for (const Case& c : cases) {
        // Cleared so that the date stored by the case before cannot satisfy this one.
        tournament.event.startDate = 0;
        const size_t before = messageLog().size();
        bool stayedOpen = false;
        DialogScript& s = expectDialog("SETTINGS").type(250, "Open").type(256, c.typed).press(idOk);
        // Only a refused date leaves the dialog open, so only those cases get further steps: the
        // focus must be back on the date, and a valid one is typed to let OK close it.
        if (!c.real)
            s.inspect([&](Dialog& d) {
                 stayedOpen = true;
                 EXPECT_EQ(d.focus, 256);
             })
                .type(256, "01-05-2024")
                .press(idOk);
        runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
        EXPECT_EQ(stayedOpen, !c.real) << c.typed;
        if (c.real) {
            EXPECT_EQ(tournament.event.startDate, ParseDate(c.typed)) << c.typed;
            EXPECT_EQ(messageLog().size(), before) << c.typed;
        } else {
            ASSERT_EQ(messageLog().size(), before + 1);
            EXPECT_EQ(messageLog().back().textNumber, 3200);
            // The message ends with the date exactly as typed.
            EXPECT_EQ(messageLog().back().text, loadText(3200) + c.typed);
            // This is the correction; the refused date has left nothing behind.
            EXPECT_EQ(FormatDate(tournament.event.startDate), "01-05-2024");
        }
    }
}

TEST_F(EventDialogs, EndBeforeStartAndTheRoundDatesSpreadAgain) {
    tournament.roundCount = tournament.event.plannedRounds = 3;
    expectDialog("SETTINGS").type(250, "Open").type(256, "10-05-2024").type(258, "01-05-2024").press(idOk);
    runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
    // The end was typed nine days before the start and is moved up to it, which makes this the
    // one-day event used next.
    EXPECT_EQ(tournament.event.endDate, tournament.event.startDate);
    EXPECT_EQ(tournament.startYear, 2024);
    // A one-day event: every OK spreads the round dates again, over a typed one.
    tournament.roundDates[1] = ParseDate("11-05-2024");
    expectDialog("SETTINGS").press(idOk);
    runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
    EXPECT_EQ(FormatDate(tournament.roundDates[1]), "10-05-2024");
    // A longer event keeps typed dates while its dates and rounds stay.
    expectDialog("SETTINGS").type(258, "12-05-2024").press(idOk);
    runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
    // An even spread of three rounds over 10 to 12 May would put round 2 on the 11th, so the 10th
    // surviving the next OK shows that the dates were not spread again.
    tournament.roundDates[1] = ParseDate("10-05-2024");
    expectDialog("SETTINGS").type(251, "Gent").press(idOk);
    runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
    EXPECT_EQ(FormatDate(tournament.roundDates[1]), "10-05-2024");
}

TEST_F(EventDialogs, AverageRatingAllAbsentAndTheEventTypeButton) {
    ASSERT_TRUE(buildTournament("players\n  A 2000\n  B 0\n  C 1000\nround 1: 1-2 1-0, 3 bye\n"));
    // With a name in place this is no longer the first set-up, so Cancel returns 0 and drops the
    // typed fields.
    setText(tournament.event.eventName, "Open");
    // Answers the question asked by button 264, which marks every player absent at once. Those
    // marks survive the Cancel, while the 1300 typed for unrated players does not.
    answerMessage(answerYes, 117);
    expectDialog("SETTINGS")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 262), "1383"); // (2000 + 1150 + 1000) / 3
            // The count includes the unrated B, who enters the average with the rating for unrated
            // players. Typing 1300 gives 4300 / 3, shown as 1433 once the field is left.
            EXPECT_EQ(getItemText(d, 260), "(3)");
        })
        .type(263, "1300")
        .leave()
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 262), "1433"); })
        .click(264)
        .click(265) // round 1 is paired: the event type stays
        .press(idCancel);
    EXPECT_EQ(runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS"), 0);
    EXPECT_EQ(messageLog().back().textNumber, 217);
    EXPECT_EQ(tournament.event.unratedRating, 1150); // cancelled
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(tournament.players[p].absent, 1) << p;
}

TEST_F(EventDialogs, AnEventTypeChangedFromTheSettingsStaysAndMustBeSavedWhenTheyAreCancelled) {
    struct Case {
        const char* what;
        int click;   // 0: none
        bool uncheckTeam;
        bool modified;
    } cases[] = {
        {"teams dropped", 0, true, true},
        {"ranked by match points", 609, false, true},
        {"nothing changed", 0, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament("tournament system=1 team=1 boards=2\nplayers\n  A 1\n  B 2\n  C 3\n  D 4\n"
                                    "teams\n  \"T1\" 1 2\n  \"T2\" 3 4\n"));
        // Starts at 1 so that the click on 609 is a real change; otherwise the second case could
        // not be told from the third.
        tournament.event.rankByBoardPoints = 1;
        setText(tournament.event.eventName, "League");
        // Cleared after the fixture is complete, so that whatever the flag shows at the end comes
        // from the dialogs.
        tournament.modified = false;
        expectDialog("SETTINGS").click(265).press(idCancel);
        DialogScript& type = expectDialog("EVENTTYPE");
        if (c.click) type.click(c.click);
        if (c.uncheckTeam) type.uncheck(608);
        type.press(idOk);
        EXPECT_EQ(runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS"), 0);
        EXPECT_EQ(tournament.teamCount, c.uncheckTeam ? 0 : 2) << c.what;
        // The settings return 0 in every case, so this flag is what tells that an event type
        // confirmed inside them has changed something.
        EXPECT_EQ(tournament.modified, c.modified) << c.what;
    }
}

TEST_F(EventDialogs, MoreRoundsInATeamTournamentKeepTheLineUps) {
    ASSERT_TRUE(buildTournament("tournament system=1 team=1 boards=2 rounds=3\nplayers\n  A 1\n  B 2\n  C 3\n"
                                "  D 4\nteams\n  \"T1\" 1 2\n  \"T2\" 3 4\n"));
    setText(tournament.event.eventName, "League");
    expectDialog("SETTINGS").type(252, "5").press(idOk);
    runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
    EXPECT_EQ(tournament.roundCount, 5);
    // Round index 4 is the fifth round, which did not exist before. It must have the teams'
    // players on their boards: D, player 3, on the second board of T2, and A, player 0, on the
    // first of T1.
    EXPECT_EQ(lineUpPlayer(1, 1, 4), 3);
    EXPECT_EQ(lineUpPlayer(0, 0, 4), 0);
}

// Items 781 to 785 hold the dates of a page and 786 to 790 the round labels beside them; 791 pages
// forward and 792 back. With twelve rounds the pages start at rounds 1, 6 and 11.
TEST_F(EventDialogs, RoundDatesArePagedFiveAtATime) {
    tournament.roundCount = tournament.event.plannedRounds = 12;
    // Round 1 falls on 1 June and round 12 on 12 June, so a date shown in the wrong row is
    // noticed.
    for (int r = 0; r < 12; ++r)
        tournament.roundDates[r] = packDate(r + 1, 6, 2024 - 1908);
    expectDialog("ROUNDDATES")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 781), "01-06-2024");
            EXPECT_EQ(getItemText(d, 786), "Round 01");
        })
        .click(792) // nothing before the first page
        .type(781, "15-06-2024")
        .click(791)
        .click(791)
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 786), loadText(108) + "11");
            EXPECT_EQ(getItemText(d, 782), "12-06-2024");
            // The last page has only rounds 11 and 12; its other three rows show dashes and no
            // date.
            for (int row = 2; row < 5; ++row) {
                EXPECT_EQ(getItemText(d, 786 + row), "---");
                EXPECT_EQ(getItemText(d, 781 + row), "");
            }
        })
        .click(791) // nothing after the last page
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 786), loadText(108) + "11"); })
        .type(782, "45-06-2024")
        .press(idOk) // refused: no 45th
        .click(792)  // leaving the page is refused too
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 786), loadText(108) + "11"); })
        .type(782, "0-07-2024")
        .press(idOk);
    roundDatesCommand();
    // Typed on the first page and kept although two other pages were shown before OK.
    EXPECT_EQ(FormatDate(tournament.roundDates[0]), "15-06-2024");
    // Day 0 means that the day is not known, and the date is then written without it.
    EXPECT_EQ(FormatDate(tournament.roundDates[11]), "07-2024");
    EXPECT_EQ(FormatDate(tournament.roundDates[10]), "11-06-2024");
    EXPECT_TRUE(tournament.modified);
    // One message for the refused OK and one for the refused change of page.
    ASSERT_EQ(messageLog().size(), 2u);
    EXPECT_EQ(messageLog()[0].captionNumber, 3201);
}

} // namespace
