// The settings, result and tie-break dialogs opened by their procedures in the real backend, in
// each language: no control lies over another, every text fits its control, and a screenshot of
// each goes to build/screenshots for a person to look at.
#include "platform/backend.h"
#include "platform/qt/qtbackend.h"
#include "platform/resources.h"
#include "platform/texts.h"
#include "results/ranking.h"
#include "results/reportdialogs.h"
#include "results/resultdialogs.h"
#include "results/tiebreakdialogs.h"
#include "shell/settingsdialogs.h"
#include "tests/qt/layout.h"
#include "tests/qt/modal.h"
#include "tests/qt/shots.h"
#include "tests/support/fixture.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <filesystem>
#include <string>

namespace {

// QApplication keeps referring to argc and argv for as long as it lives, so they are static here
// rather than locals. An application already made elsewhere in the process is reused, since Qt
// allows one at a time.
QApplication& application() {
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qApp ? qobject_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return *app;
}

struct Shown {
    const char* templateName;
    DialogProcedure procedure;
};

// Both ends of a test load ZIDEDER.DLL. The tests below compare texts such as "OK", "Cancel" and
// "Tie-breaks" literally, so they depend on that module being the loaded one.
class DialogsShown : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        installQtBackend();
        setLanguageModulePath(std::string(BRAVONI_BIN_DIR) + "/ZIDEDER.DLL");
        reloadLanguageModule();
        resetTournament();
        tournament.dateBaseYear = 1908;
        setText(tournament.event.eventName, "Club championship");
    }
    // The language loop ends with BRAVFRA.DLL loaded; without this step, tests of other fixtures
    // in the same process would start with its texts.
    void TearDown() override {
        setPlatformBackend(nullptr);
        setLanguageModulePath(std::string(BRAVONI_BIN_DIR) + "/ZIDEDER.DLL");
        reloadLanguageModule();
    }

    // Opens the dialog through its procedure, looks at it and cancels it (or confirms it, for the
    // dialogs without Cancel).
    void look(const std::string& language, const Shown& s) {
        // The handler is armed before runDialog, which returns only when the dialog has ended, so
        // the handler itself has to close it. `seen` stays false if no dialog came up, which would
        // otherwise pass unnoticed.
        bool seen = false;
        whenModal([&](QWidget* w) {
            seen = true;
            lookAtDialog(w, language, s.templateName);
            QPushButton* end = nullptr;
            // The button with text 1991 wins wherever it stands; the default button is taken only
            // while nothing has been found. With OK (default) before Cancel, `end` is first OK and
            // then Cancel; with Cancel first, the default no longer replaces it.
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->text() == QString::fromStdString(loadText(1991)) || (!end && b->isDefault())) end = b;
            ASSERT_NE(end, nullptr);
            end->click();
        });
        runDialog(nullptr, s.procedure, s.templateName);
        EXPECT_TRUE(seen) << s.templateName;
    }
};

// Fifteen dialogs in three languages make 45 looks, and the help window adds one for each
// language.
TEST_F(DialogsShown, EveryTemplateFitsInEveryLanguage) {
    const Shown dialogs[] = {
        {"EVENTTYPE", EVENTTYPESELECT},
        {"SETTINGS", TOURNAMENTSETTINGS},
        {"ROUNDDATES", SETROUNDDATES},
        {"CUSTOM", SETPREFERENCES},
        {"LISTOPTIONS", LISTOPTIONS},
        {"CUSTOMTEXT", CUSTOMTEXT},
        {"SELECTIONDLG", SELECTIONDLG},
        {"TIEBREAKDLG", SETTIERULES},
        {"BUCHOLTZOPTIONS", BUCHOLTZOPTIONS},
        {"SPECIALPOINTS", SPECIALPOINTSSETUP},
        {"ELOFIDE", ELOFIDEDLG},
        {"ELOHOLLANDDLG", ELOHOLLANDDLG},
        {"BELGIANELO", BELGIANELOFORMS},
        {"RESULTDLG", RESULTDLG},
        {"TEAMRESULTS", TEAMRESULTDLG},
    };
    for (const char* file : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL"}) {
        setLanguageModulePath(std::string(BRAVONI_BIN_DIR) + "/" + file);
        reloadLanguageModule();
        // Each of the three names has seven letters before the dot, so BRAVNED.DLL gives "BRAVNED"
        // and a picture such as shown-BRAVNED-SETTINGS.png.
        const std::string language = std::string(file).substr(0, 7);
        // The event is built again for each dialog, because a dialog without Cancel is ended by
        // its default button and may store what it shows.
        for (const Shown& s : dialogs) {
            // The result dialogs work on a board of the shown round.
            ASSERT_TRUE(buildTournament("tournament system=1 team=0 boards=4\nplayers\n  \"Het Oosten\"\n"
                                        "  \"De Pion\"\nround 1: 1-2\n"));
            tournament.dateBaseYear = 1908;
            setText(tournament.event.eventName, "Club championship");
            // The round has the single pairing 1-2, so row 0 is its only board.
            listMode = false;
            selectedRow = 0;
            look(language, s);
        }

        // The result keys: a window of its own beside the main window.
        openResultHelp();
        // This window is modeless: openResultHelp returns while it is still open, so it is looked
        // at directly instead of through whenModal, and closed explicitly.
        ASSERT_NE(resultHelpWindow, nullptr);
        QWidget* help = qtDialogWidget(*resultHelpWindow);
        ASSERT_NE(help, nullptr);
        lookAtDialog(help, language, "HELPRESDLG");
        closeModelessDialog(resultHelpWindow);
        // The pointer must be null again before the next language opens the window anew.
        EXPECT_EQ(resultHelpWindow, nullptr);
    }
}

// Escape must leave the dialog on the screen, and OK must then end it with result 1. The handler
// presses OK in either case, so a dialog that stays open does not block the test.
TEST_F(DialogsShown, DialogsWithoutCancelCloseOnlyWithOk) {
    for (const Shown& s : {Shown{"ROUNDDATES", SETROUNDDATES}, Shown{"ELOFIDE", ELOFIDEDLG}}) {
        bool stayed = false;
        whenModal([&](QWidget* w) {
            QTest::keyClick(w, Qt::Key_Escape);
            // Lets a close that Escape may have set off take effect before visibility is read.
            QApplication::processEvents();
            stayed = w->isVisible();
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->text() == "OK") b->click();
        });
        EXPECT_EQ(runDialog(nullptr, s.procedure, s.templateName), 1) << s.templateName;
        EXPECT_TRUE(stayed) << s.templateName;
    }
}

// The preset order starts with rule 6, which also stands at row 6 of the list. The click goes to
// row 2, is refused with a message, and the list must be back at row 6 afterwards.
TEST_F(DialogsShown, ARefusedChoiceInTheRuleListShowsTheSlotsRuleAgain) {
    settings.presetTieBreaks = 1;
    const int16_t preset[5] = {6, 7, 9, 0, 0};
    std::copy(preset, preset + 5, tournament.tieBreakOrder);
    int current = -1, selected = -1;
    std::string refusal;
    whenModal([&](QWidget* w) {
        auto* list = w->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        // Armed before the click below, because that click is what brings up the message, and the
        // message has to be dismissed before the list can be read.
        whenModal([&](QWidget* box) {
            refusal = box->windowTitle().toStdString();
            for (auto* b : box->findChildren<QPushButton*>())
                b->click();
        });
        // A click on another rule while the rules are preset: the message, then the slot's rule
        // (direct encounter) is the one shown, the clicked one is not.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QApplication::processEvents();
        current = list->currentRow();
        // A list keeps its current row and its selection separately, so both are checked. No
        // selected row, or several, gives -1 and fails the test.
        selected = list->selectedItems().size() == 1 ? list->row(list->selectedItems().front()) : -1;
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == "Cancel") b->click();
    });
    runDialog(nullptr, SETTIERULES, "TIEBREAKDLG");
    // The settings are global and outlast the dialog, so the preset is switched off again before
    // the checks.
    settings.presetTieBreaks = 0;
    EXPECT_EQ(refusal, "Tie-breaks");
    EXPECT_EQ(current, 6);
    EXPECT_EQ(selected, 6);
}

} // namespace
