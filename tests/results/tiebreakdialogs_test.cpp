// The tie-break order, the Buchholz options, the special points and the rating-report headers,
// typed into as a user would.
#include "results/reportdialogs.h"
#include "results/tiebreakdialogs.h"

#include "platform/texts.h"
#include "results/scoring.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class TieBreakDialogs : public HeadlessTest {
  protected:
    // The base set-up runs first; the reset then keeps one test's order, options and points from
    // leaking into the next through the global tournament.
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
    }
};

// Slots after a shorter list keep their old values, and the list must not be longer than the
// order, since the copy has no bound of its own.
void setOrder(std::initializer_list<int16_t> rules) {
    std::copy(rules.begin(), rules.end(), tournament.tieBreakOrder);
}
// Compares only as many slots as are listed, so callers list all five to pin the whole order.
bool orderIs(std::initializer_list<int16_t> rules) {
    return std::equal(rules.begin(), rules.end(), tournament.tieBreakOrder);
}

// The order goes from 1, 2, 3, 5, 9 to 3, 2, 1, 5, 9 when rule 1 is picked for slot 3, and then to
// 3, 2, 1, 5, 0 when the last slot is emptied. The swap keeps a rule from standing in two slots.
TEST_F(TieBreakDialogs, ARuleTakenFromAnotherSlotSwapsWithIt) {
    setOrder({1, 2, 3, 5, 9});
    expectDialog("TIEBREAKDLG")
        .inspect([](Dialog& d) {
            EXPECT_EQ(listItemCount(d, 200), 16);
            EXPECT_EQ(listSelection(d, 200), 1);
            // Rule names start at text 32, so text 35 is rule 3, the one in the third slot; item
            // 206 shows the first slot in the same way.
            EXPECT_EQ(getItemText(d, 208), loadText(35));
            EXPECT_EQ(d.focus, 200);
        })
        .click(203)
        .inspect([](Dialog& d) { EXPECT_EQ(listSelection(d, 200), 3); })
        .pick(200, 1) // Buchholz into slot 3: slot 1 gets slot 3's Sonneborn-Berger
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 206), loadText(35));
            EXPECT_EQ(getItemText(d, 208), loadText(33));
        })
        .click(205)
        .doubleClick(200, 0) // "none" takes nobody's place
        .press(idOk);
    EXPECT_TRUE(tieBreakCommand());
    EXPECT_TRUE(orderIs({3, 2, 1, 5, 0}));
    EXPECT_TRUE(tournament.modified);

    // The pick is made before Cancel, so the unchanged order shows that choices reach the
    // tournament only through OK.
    expectDialog("TIEBREAKDLG").pick(200, 7).press(idCancel);
    EXPECT_FALSE(tieBreakCommand());
    EXPECT_TRUE(orderIs({3, 2, 1, 5, 0}));
}

// The refused double click leaves rule 6 selected and logs one message, while the options dialog,
// opened by button 211 from within this one, still stores its choices. Its script therefore comes
// second.
TEST_F(TieBreakDialogs, PresetTieBreaksRefuseEveryChoiceButBuchholzOptionsStayOpen) {
    settings.presetTieBreaks = 1;
    setOrder({6, 7, 9, 0, 0});
    // The buttons 764 to 766 stand for the values 0 to 2. With 7 none of them is checked, and the
    // later click on 766 stores 2.
    tournament.buchholzOptions[2] = 7; // no button of its own
    expectDialog("TIEBREAKDLG")
        .doubleClick(200, 1)
        .inspect([](Dialog& d) { EXPECT_EQ(listSelection(d, 200), 6); })
        .click(211)
        .press(idOk);
    expectDialog("BUCHOLTZOPTIONS")
        .inspect([](Dialog& d) {
            EXPECT_EQ(isItemChecked(d, 760), 1);
            EXPECT_EQ(isItemChecked(d, 764) + isItemChecked(d, 765) + isItemChecked(d, 766), 0);
        })
        .click(761)
        .click(763)
        .click(766)
        .press(idOk);
    tieBreakCommand();
    ASSERT_EQ(messageLog().size(), 1u); // one warning for the double click
    EXPECT_EQ(messageLog()[0].textNumber, 57);
    EXPECT_EQ(messageLog()[0].captionNumber, 56);
    EXPECT_TRUE(orderIs({6, 7, 9, 0, 0}));
    EXPECT_EQ(tournament.buchholzOptions[0], 1);
    EXPECT_EQ(tournament.buchholzOptions[1], 1);
    EXPECT_EQ(tournament.buchholzOptions[2], 2);
}

// Values are typed in points and stored in half points, so 1.5 becomes 3. The byte BD is the half
// sign, and both comma and point are taken as the decimal mark. 0.74 is 1.48 half points and is
// stored as 1.
TEST_F(TieBreakDialogs, SpecialPointsAreOnExactlyWhenAValueDiffersFromItsDefault) {
    struct Case {
        const char* typed[6];
        // In the order of the fields 750 to 755, stored one element further on in specialPoints,
        // hence the i + 1 below.
        int16_t stored[6];
        // Depends on the values and not on the spelling: "0,5" and the half sign both give the
        // default 1 and leave this at 0.
        int on;
    } cases[] = {
        {{"1", "\xBD", "0", "0", "1", "\xBD"}, {2, 1, 0, 0, 2, 1}, 0}, // typed as shown
        {{"1.0", "0,5", "0", "0", "1", "0.5"}, {2, 1, 0, 0, 2, 1}, 0},
        {{"3", "2", "1", "0", "3", "1\xBD"}, {6, 4, 2, 0, 6, 3}, 1},
        {{"0.74", "", "-1", "x", "1", "0.5"}, {1, 0, -1, 0, 2, 1}, 1}, // rounded, empty reads 0
    };
    for (const Case& c : cases) {
        DialogScript& s = expectDialog("SPECIALPOINTS");
        for (int i = 0; i < 6; ++i)
            s.type(750 + i, c.typed[i]);
        s.press(idOk);
        EXPECT_TRUE(specialPointsCommand());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(tournament.specialPoints[i + 1], c.stored[i]) << c.typed[0] << " " << i;
        EXPECT_EQ(tournament.specialPoints[SpecialPoints::on], c.on) << c.typed[0];
    }
    // The preset fills the fields as shown; a paired round refuses the command.
    expectDialog("SPECIALPOINTS")
        .click(756)
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 750), "3.0");
            EXPECT_EQ(getItemText(d, 755), "2.0");
        })
        .press(idOk);
    specialPointsCommand();
    // The preset's draw is worth 2 points, which is 4 half points.
    EXPECT_EQ(tournament.specialPoints[SpecialPoints::draw], 4);
    // Round 1 is paired without a result, and that alone is enough to refuse. No dialog is
    // scripted here because the command must return before opening one.
    ASSERT_TRUE(buildTournament("players\n  A\n  B\nround 1: 1-2\n"));
    EXPECT_FALSE(specialPointsCommand());
    EXPECT_EQ(messageLog().back().textNumber, 217);
    EXPECT_EQ(messageLog().back().captionNumber, 116);
}

// Runs three dialogs in turn, each with a value outside what its field can hold or with a Cancel,
// and checks what is finally stored.
TEST_F(TieBreakDialogs, ReportHeadersAreKeptWithinTheirFields) {
    // The FIDE form closes only with OK.
    expectDialog("ELOFIDE")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 500), "40 moves in 2 hours");
            EXPECT_EQ(d.find(idCancel), nullptr);
        })
        .type(500, std::string(40, 'a'))
        .type(501, "30 minutes")
        .press(idOk);
    EXPECT_TRUE(askFideReportHeader());
    // Forty letters were typed; the first thirty are kept.
    EXPECT_EQ(std::string(fieldText(tournament.event.firstPeriodText)), std::string(30, 'a'));
    EXPECT_EQ(std::string(fieldText(tournament.event.secondPeriodText)), "30 minutes");

    expectDialog("ELOHOLLANDDLG")
        .type(670, "KSK Gent, Gent")
        .inspect([](Dialog& d) { setItemText(d, 671, "123456"); }) // past the field's limit
        .press(idOk);
    EXPECT_TRUE(askReportSender());
    EXPECT_EQ(settings.senderText, "KSK Gent, Gent");
    // 123456 was set directly on the item, so the limit on typing did not stop it; the number is
    // brought down to the maximum when OK stores it.
    EXPECT_EQ(settings.belgianReportNumber, maxBelgianReportNumber);
    // Both fields differ from the stored ones, so a Cancel that stored anything would change the
    // sender checked below.
    expectDialog("ELOHOLLANDDLG").type(670, "other").type(671, "12").press(idCancel);
    EXPECT_FALSE(askReportSender());
    EXPECT_EQ(settings.senderText, "KSK Gent, Gent");

    // The round count is offered as the last round to report, which is why item 702 starts at 7.
    tournament.roundCount = 7;
    // A group left from an earlier form, set so that the empty field 703 proves it is not offered
    // again.
    belgianForm.groupNumber = 4;
    expectDialog("BELGIANELO")
        .inspect([](Dialog& d) {
            EXPECT_EQ(getItemText(d, 701), "1");
            EXPECT_EQ(getItemText(d, 702), "7");
            EXPECT_EQ(getItemText(d, 703), ""); // the group and the remark start empty
        })
        .check(700)
        .type(701, "3")
        .type(702, "2")
        .type(703, "5")
        .type(704, "Provincial final")
        .press(idOk);
    EXPECT_TRUE(askBelgianFormOptions());
    EXPECT_EQ(tournament.selection.leaveOutAbsent, 1);
    EXPECT_EQ(belgianForm.firstReportedRound, 3);
    // The rounds were typed as 3 to 2; the last is raised to 3, leaving a range of one round.
    EXPECT_EQ(belgianForm.lastReportedRound, 3); // not before the first
    EXPECT_EQ(belgianForm.groupNumber, 5);
    EXPECT_EQ(belgianForm.formRemark, "Provincial final");
}

} // namespace
