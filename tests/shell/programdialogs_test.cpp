// The preferences, the list options, the page layout and the selection, typed into as a user
// would; what each stores and when the settings count as changed.
#include "shell/settingsdialogs.h"

#include "platform/choices.h"
#include "platform/text.h"
#include "platform/texts.h"
#include "registration/numbering.h"
#include "results/selection.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Scripts a dialog's clicks and typing in advance, runs the command that opens it, then checks
// what was stored. Each expectDialog has to come before its command, and its steps play in the
// order they are chained, so an inspect sees the dialog as the steps before it left it. The
// results land in the global tournament and settings, with settingsChanged telling whether a
// setting really became different. Later dialogs in a test often start from what the earlier ones
// stored.
class ProgramDialogs : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        titledFirst = false;
        settingsChanged = false;
    }
    void TearDown() override {
        // titledFirst is cleared on the way out too, because a test here ticks it and it would
        // otherwise stay on for other fixtures in the same process.
        titledFirst = false;
        HeadlessTest::TearDown();
    }
};

TEST_F(ProgramDialogs, PreferencesKeepPendingRadiosUntilOkAndNoteWhatChanged) {
    tournament.numberingOrder = 1;
    settings.ratingListLookup = 2; // no button of its own
    expectDialog("CUSTOM")
        .inspect([](Dialog& d) {
            // The order buttons are 280 plus the order's number: order 1 shows as 281, and
            // clicking 282 asks for order 2.
            EXPECT_EQ(isItemChecked(d, 281), 1);
            // A sum of 0 means neither lookup button is checked. An OK that read the pair blindly
            // would turn the stored 2 into something else.
            EXPECT_EQ(isItemChecked(d, 296) + isItemChecked(d, 297), 0);
        })
        .click(282)
        .click(304)
        .press(idCancel);
    // Cancel drops both pending radios, so the click on 282 leaves order 1 in place.
    EXPECT_FALSE(preferencesCommand());
    EXPECT_EQ(tournament.numberingOrder, 1);
    EXPECT_FALSE(settingsChanged);
    EXPECT_TRUE(tournament.modified); // the command marks the tournament whatever the answer

    // Only titledFirst, which no file keeps: no settings change; the lookup stays 2.
    expectDialog("CUSTOM").check(300).press(idOk);
    EXPECT_TRUE(preferencesCommand()); // renumbered: repaint
    EXPECT_TRUE(titledFirst);
    EXPECT_FALSE(settingsChanged);
    EXPECT_EQ(settings.ratingListLookup, 2);

    // Each click feeds one of the fields checked below: 282 the order, 304 the rating choice, 293
    // the age rule, 296 the lookup and 290 the result help.
    expectDialog("CUSTOM").click(282).click(304).click(293).click(296).check(290).press(idOk);
    preferencesCommand();
    EXPECT_EQ(tournament.numberingOrder, 2);
    EXPECT_EQ(tournament.ratingChoice, 2);
    EXPECT_EQ(settings.ageRule, 2);
    EXPECT_EQ(settings.ratingListLookup, 0);
    EXPECT_EQ(settings.showResultHelp, 1);
    EXPECT_TRUE(settingsChanged);
}

TEST_F(ProgramDialogs, LockedNumberingRefusesEveryOrderButAlphabeticalAndPresetTieBreaksReturn) {
    settings.numberingLocked = 1;
    settings.presetTieBreaks = 1;
    tournament.numberingOrder = 0;
    // Differs from the preset in every used place, so a preset that was not put back would show.
    const int16_t order[5] = {1, 2, 3, 0, 0};
    std::copy(order, order + 5, tournament.tieBreakOrder);
    expectDialog("CUSTOM")
        .click(283)
        .inspect([](Dialog& d) {
            EXPECT_EQ(isItemChecked(d, 280), 1); // the choice is kept
            EXPECT_EQ(isItemChecked(d, 283), 0);
        })
        .uncheck(285) // the stored setting decides while the dialog is open
        .click(283)
        .press(idOk);
    preferencesCommand();
    // One message for each click on 283. The second click comes after 285 was unticked, but that
    // reaches settings.numberingLocked only with OK, so the lock still holds.
    EXPECT_EQ(messageLog().size(), 2u);
    EXPECT_EQ(messageLog()[0].textNumber, 49);
    EXPECT_EQ(messageLog()[0].captionNumber, 48);
    EXPECT_EQ(tournament.numberingOrder, 0);
    EXPECT_EQ(settings.numberingLocked, 0);
    // presetTieBreaks is on, so the command replaces 1, 2, 3 with 6, 7, 9 although the script
    // touches no tie-break.
    const int16_t preset[5] = {6, 7, 9, 0, 0};
    EXPECT_TRUE(std::equal(preset, preset + 5, tournament.tieBreakOrder));
}

TEST_F(ProgramDialogs, RatingChoiceRenumbersOutsideTheRoundRobins) {
    for (int system : {0, 2, 9}) {
        // Numbered by international rating: A (2200) first.
        ASSERT_TRUE(buildTournament("tournament system=" + std::to_string(system) +
                                    "\nplayers\n  A 1500 fide=2200\n  B 2000 fide=1600\n"));
        tournament.ratingChoice = 0;
        expectDialog("CUSTOM").click(303).press(idOk); // national first: B (2000) leads
        EXPECT_TRUE(preferencesCommand());
        const bool renumbered = system != 2 && system != 9;
        // players[1] is B: number 2 by international rating (1600 against 2200), number 1 by
        // national rating (2000 against 1500). The command returns true in all three systems, so
        // only this number tells whether the players were renumbered.
        EXPECT_EQ(tournament.players[1].pairingNumber, renumbered ? 1 : 2) << system;
    }
}

TEST_F(ProgramDialogs, RatingListIsChosenThroughTheOpenFileDialog) {
    settings.ratingListPath = "/data/lists/PLAYER.DBF";
    // The three answers are used up in order, one for each click on 299: accepted, refused,
    // cancelled.
    answerFileChoice("/data/new/FIDE.DBF");
    // 1 + 70 + 11 = 82 bytes, well over the 63 the settings can keep.
    const std::string longPath = "/" + std::string(70, 'd') + "/PLAYER.DBF";
    answerFileChoice(longPath);
    cancelFileChoice();
    expectDialog("CUSTOM")
        .click(299)
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 298), "/data/new/FIDE.DBF"); })
        .click(299) // a path the settings cannot keep is refused
        .click(299) // cancelled: the text stays
        .press(idOk);
    preferencesCommand();
    EXPECT_EQ(settings.ratingListPath, "/data/new/FIDE.DBF");
    ASSERT_EQ(fileChoiceLog().size(), 3u);
    // Entry 0 is the first opening, before anything was chosen, so it starts from the stored path.
    // The directory keeps its closing slash.
    EXPECT_EQ(fileChoiceLog()[0].filterIndex, 3);
    EXPECT_EQ(fileChoiceLog()[0].filter, fileDialogFilterText());
    EXPECT_EQ(fileChoiceLog()[0].fileName, "/data/lists/PLAYER.DBF");
    EXPECT_EQ(fileChoiceLog()[0].directory, "/data/lists/");
    EXPECT_EQ(messageLog().back().text, loadText(3202) + longPath);
}

TEST_F(ProgramDialogs, TheRatingListPathShowsItsLettersAndComesBackWithItsOwnBytes) {
    const std::string cyrillic = "/home/Иван/PLAYER.DBF";
    // 62 letters, 64 bytes: one byte more than the settings file keeps.
    const std::string tooLong = "/home/h\xE9l\xE8ne/" + std::string(49, 'x');
    // The field holds Windows-1252 text while the setting is UTF-8. Letters the field cannot show
    // appear as question marks; a directory whose marks were left alone gets its own letters back,
    // even when the file name after it is retyped.
    struct Case {
        const char* typed; // nullptr: the field as it was shown
        std::string stored;
    } cases[] = {
        {nullptr, cyrillic},
        {"/home/???\?/FIDE.DBF", "/home/Иван/FIDE.DBF"},
        {"/home/h\xE9l\xE8ne/PLAYER.DBF", "/home/hélène/PLAYER.DBF"},
        {tooLong.c_str(), cyrillic}, // refused: the dialog stays open
    };
    for (const Case& c : cases) {
        settings.ratingListPath = cyrillic;
        settingsChanged = false;
        DialogScript& script = expectDialog("CUSTOM").inspect(
            [](Dialog& d) { EXPECT_EQ(getItemText(d, 298), "/home/???\?/PLAYER.DBF"); });
        if (c.typed) script.type(298, c.typed);
        script.press(idOk);
        // Compares pointers, not text: the row holds tooLong's own buffer, which stays put because
        // the string is const.
        const bool refused = c.typed == tooLong.c_str();
        // A refused OK leaves the dialog open, so the script needs Cancel to end it.
        if (refused) script.press(idCancel);
        preferencesCommand();
        EXPECT_EQ(settings.ratingListPath, c.stored) << c.stored;
        // Pressing OK on an untouched field, or having the path refused, must not count as a
        // change.
        EXPECT_EQ(settingsChanged, c.stored != cyrillic) << c.stored;
        if (refused) {
            EXPECT_EQ(lastMessage().textNumber, 3202);
            EXPECT_EQ(lastMessage().utf8Text, utf8FromCp1252(loadText(3202)) + "/home/hélène/" + std::string(49, 'x'));
        }
    }

    // Chosen in the file dialog: shown with its marks, stored with its letters.
    answerFileChoice("/srv/Турнир/PLAYER.DBF");
    expectDialog("CUSTOM")
        .click(299)
        .inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 298), "/srv/?????\?/PLAYER.DBF"); })
        .press(idOk);
    preferencesCommand();
    EXPECT_EQ(settings.ratingListPath, "/srv/Турнир/PLAYER.DBF");
    // The last row above was refused, so the Cyrillic path is still stored. The file dialog gets
    // its real letters, not the question marks of the field.
    EXPECT_EQ(fileChoiceLog().back().fileName, cyrillic);
    EXPECT_EQ(fileChoiceLog().back().directory, "/home/Иван/");
}

TEST_F(ProgramDialogs, ListOptionsExcludeNumberAndRatingAndStoreEveryBox) {
    // A reference, so it follows what each command stores; the copy taken further down keeps the
    // old state for comparison.
    ListOptions& o = settings.listOptions;
    tournament.firstBoardNumber = 1;
    expectDialog("LISTOPTIONS")
        .inspect([](Dialog& d) {
            EXPECT_EQ(isItemChecked(d, 366), 1);
            EXPECT_EQ(getItemText(d, 376), "1");
        })
        .check(367)
        .inspect([](Dialog& d) { EXPECT_EQ(isItemChecked(d, 366), 0); })
        .check(366)
        .inspect([](Dialog& d) { EXPECT_EQ(isItemChecked(d, 367), 0); })
        .type(376, "0")
        .press(idOk);
    EXPECT_TRUE(listOptionsCommand());
    EXPECT_EQ(tournament.firstBoardNumber, 1); // floored
    EXPECT_FALSE(settingsChanged);             // the board number is not a setting

    // Every box to the other state: every switch follows, the right one for each box.
    ListOptions before = o;
    DialogScript& s = expectDialog("LISTOPTIONS");
    for (int id = 350; id <= 379; ++id) {
        if (id == 376 || id == 367) continue; // 367 would clear 366 again
        s.click(id);
    }
    s.type(376, "12").press(idOk);
    listOptionsCommand();
    EXPECT_TRUE(settingsChanged);
    for (int i = 0; i < listOptionCount; ++i) {
        // The switch left out belongs to the skipped box 367. It is recognised by its address,
        // since listOptionAt returns a reference into the options.
        if (&listOptionAt(o, i) == &o.pairingShowRating) continue;
        EXPECT_NE(listOptionAt(o, i), listOptionAt(before, i)) << i;
    }
    // The loop proves only that each switch changed. These two fix the direction, one going off
    // and one going on.
    EXPECT_EQ(o.showRoundDate, 0);
    EXPECT_EQ(o.showSection, 1);
    EXPECT_EQ(tournament.firstBoardNumber, 12);
}

TEST_F(ProgramDialogs, LayoutReadsCentimetresAndSpacingsAndReportsWhatNeedsARepaint) {
    struct Case {
        const char* margin;
        const char* sheets;
        int spacingItem;
        int marginMm, sheetsPerPage, spacing;
        bool repaint;
    } cases[] = {
        {"1.0", "6", 0, 10, 6, 2, false}, // as it was
        {"1.55", "6", 0, 15, 6, 2, true}, // truncated
        {"2,5", "0", 0, 25, 1, 2, true},  // a comma, and at least one sheet
        {"", "99", 2, 0, 20, 4, true},    // an empty margin, at most 20 sheets
        {"30", "3", 1, 100, 3, 3, true},  // at most 10 cm
    };
    for (const Case& c : cases) {
        // Every row starts from the defaults, so "as it was" in the first row really means no
        // change and no row inherits the margin of the one before.
        settings.layout = LayoutSettings{};
        expectDialog("CUSTOMTEXT")
            .inspect([](Dialog& d) {
                EXPECT_EQ(getItemText(d, 488), "1.0");
                EXPECT_EQ(listItemText(d, 480, 2), loadText(132));
                EXPECT_EQ(listSelection(d, 481), 0);
            })
            .type(488, c.margin)
            .type(482, c.sheets)
            .pick(480, c.spacingItem)
            .click(484)
            .press(idOk);
        // Margins are typed in centimetres and kept in millimetres: 1.55 gives 15, and 30 is cut
        // to 100. The spacing is the list position plus 2. Since 484 is clicked in the first row
        // too, its false shows that this choice alone asks for no repaint.
        EXPECT_EQ(layoutCommand(), c.repaint) << c.margin;
        EXPECT_EQ(settings.layout.marginMm, c.marginMm) << c.margin;
        EXPECT_EQ(settings.layout.sheetsPerPage, c.sheetsPerPage) << c.margin;
        EXPECT_EQ(settings.layout.pairingLineSpacing, c.spacing) << c.margin;
        EXPECT_EQ(settings.layout.sheetOrder, 1);
    }
}

TEST_F(ProgramDialogs, SelectionStoresTheCriteriaInForceAndKeepsTheOthers) {
    Selection& s = tournament.selection;
    // The range is stored while its filter is off, which lets the test tell a criterion that is
    // kept from one that is in force.
    s.minRating = 1200;
    s.maxRating = 1800;
    s.sexFilter = 2;
    expectDialog("SELECTIONDLG")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 398), ""); // the rating range is off: not shown
            EXPECT_EQ(isItemChecked(d, 392), 1);
        })
        .check(400)
        .inspect([](Dialog& d) { EXPECT_EQ(d.focus, 401); })
        .type(401, "2.5")
        .type(402, "4")
        .check(403)
        .type(404, "bel")
        .click(391)
        .uncheck(390)
        .press(idOk);
    EXPECT_TRUE(selectionCommand());
    // Scores are kept in half points: 2.5 becomes 5 and 4 becomes 8.
    EXPECT_EQ(s.minScore, 5);
    EXPECT_EQ(s.maxScore, 8);
    EXPECT_EQ(std::string(fieldText(s.federationCode)), "BEL");
    // Unticking 390 switches the criterion off, so the click on 391 just before it has no effect
    // and the stored 2 becomes 0.
    EXPECT_EQ(s.sexFilter, 0);
    EXPECT_EQ(s.ratingFilterOn, 0);
    // The rating range stayed off, so its empty fields were not written over the 1200.
    EXPECT_EQ(s.minRating, 1200);

    expectDialog("SELECTIONDLG")
        .inspect([](Dialog& d) {
            // The stored 5 half points are turned back into the text that was typed.
            EXPECT_EQ(getItemText(d, 401), "2.5");
            EXPECT_EQ(getItemText(d, 404), "BEL");
        })
        .check(390)
        .click(391)
        .check(397)
        .press(idOk);
    selectionCommand();
    // The same click on 391 counts now, because 390 is ticked.
    EXPECT_EQ(s.sexFilter, 1);
    EXPECT_EQ(s.ratingFilterOn, 1);
    EXPECT_EQ(s.minRating, 0); // switched on with empty fields
}

} // namespace
