// The dialogs of pairing, registration, teams and the about box opened as the program opens
// them, with a tournament to fill them, in each language: no control over another and every
// text (the ones the procedures fill in too) inside its control. A screenshot of each goes to
// the dialogs' screenshot folder, so that with the settings and result dialogs
// (settings_dialogs_test.cpp) every dialog of every language is captured.
#include "pairing/dialogs.h"
#include "pairing/roundrobin.h"
#include "platform/backend.h"
#include "platform/qt/qtbackend.h"
#include "platform/resources.h"
#include "platform/texts.h"
#include "registration/paste.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "registration/teams.h"
#include "shell/mainwindow.h"
#include "tests/qt/layout.h"
#include "tests/qt/modal.h"
#include "tests/qt/shots.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>
#include <set>
#include <string>

namespace {

// Names in code page 1252, as the program keeps them.
const char* const players = "tournament rounds=5 base=1908\nplayers\n"
                            "  \"Dijkstra, Anneke\" 2105 NED club=3 sex=f born=4-5-1990\n"
                            "  \"Van den Berghe, Pieter\" 1980 BEL club=7 title=3\n"
                            "  \"Lef\xE8vre, Jean-Baptiste\" 2230 FRA club=7 fide=2215\n"
                            "  \"Mulder, Sem\" 1890 NED club=3\n"
                            "  \"Jansen, Kees\" 1750 NED club=3 absent\n"
                            "round 1: 1-2 1-0, 3-4 =\n";
// The literal stops after \xC9 and goes on in the next piece because a hex escape takes every hex
// digit that follows: written together, the "c" of "checs" would become part of the escape. The
// "g" after \xE8 is no hex digit, so that word needs no break. The numbers in a team's line are
// the players' places in the list above, counted from 1, so the second team is 5 to 8.
const char* const teams4 = "tournament rounds=5 base=1908 boards=4\nplayers\n"
                           "  \"Bakker, Anna\" club=3\n"
                           "  \"De Vries, Bram\" club=3\n"
                           "  \"Visser, Carla\" club=3\n"
                           "  \"Smit, Daan\" club=3\n"
                           "  \"Dubois, Lucas\" club=7\n"
                           "  \"Lambert, Emma\" club=7\n"
                           "  \"Martin, Louis\" club=7\n"
                           "  \"Simon, Chlo\xE9\" club=7\n"
                           "teams\n  \"Schaakclub De Toren\" 1 2 3 4 club=3\n  \"Cercle d'\xC9"
                           "checs Li\xE8ge\" 5 6 7 8 club=7\n";
// Sixteen players for two teams of eight boards: the first team takes 1 to 8, the second 9 to 16,
// so a player added or moved shifts the numbers in the team lines. "L\xE9" is cut off before its
// "a" for the same reason as "\xC9" before "checs": "a" is a hex digit too.
const char* const teams8 = "tournament rounds=5 base=1908 boards=8\nplayers\n"
                           "  \"Bakker, Anna\" club=3\n"
                           "  \"De Vries, Bram\" club=3\n"
                           "  \"Visser, Carla\" club=3\n"
                           "  \"Smit, Daan\" club=3\n"
                           "  \"Meijer, Eva\" club=3\n"
                           "  \"Bos, Finn\" club=3\n"
                           "  \"Mulder, Gijs\" club=3\n"
                           "  \"Peeters, Hanne\" club=3\n"
                           "  \"Dubois, Lucas\" club=7\n"
                           "  \"Lambert, Emma\" club=7\n"
                           "  \"Martin, Louis\" club=7\n"
                           "  \"Simon, Chlo\xE9\" club=7\n"
                           "  \"Laurent, Hugo\" club=7\n"
                           "  \"Michel, L\xE9"
                           "a\" club=7\n"
                           "  \"Leroy, Nathan\" club=7\n"
                           "  \"Moreau, Jade\" club=7\n"
                           "teams\n  \"Schaakclub De Toren\" 1 2 3 4 5 6 7 8 club=3\n  \"Cercle d'\xC9"
                           "checs Li\xE8ge\" 9 10 11 12 13 14 15 16 club=7\n";

// A row is filled in member order, and one that leaves out the last value closes its dialog with
// Cancel. The control named by `end` has to be a QPushButton, or the test that opens the dialog
// fails before clicking it.
struct Opened {
    const char* templateName;
    const char* event;          // the tournament that fills it
    std::function<void()> open; // how the program opens it
    int end = idCancel;         // the button that closes it again
};

// Both tests below read this table: one opens each row in each language, the other counts its
// template names as shown. A name must therefore match the template's name in the language modules
// exactly. Rows don't build on each other, as the tournament is built anew before each.
const Opened opened[] = {
    {"AboutBox", players, [] { runDialog(nullptr, ABOUT, "AboutBox"); }, idOk},
    {"PAIRSWISSSYS", players, [] { runDialog(nullptr, PAIRSWISSDLG, "PAIRSWISSSYS"); }},
    {"PAIRAMERICAN", players, [] { runDialog(nullptr, PAIRAMERICANDLG, "PAIRAMERICAN"); }},
    {"PAIRKEIZER", players, [] { runDialog(nullptr, PAIRKEIZERDLG, "PAIRKEIZER"); }},
    {"PAIRROUNDROBIN", players, [] { runDialog(nullptr, PAIRROBINDLG, "PAIRROUNDROBIN"); }},
    {"COLORSELDLG", players, [] { runDialog(nullptr, SELECTCOLOR, "COLORSELDLG"); }},
    {"SHUFFLEPLAYERS", players, [] { runDialog(nullptr, SHUFFLEPLAYERS, "SHUFFLEPLAYERS"); }},
    {"SHOWPAIRINGS", players,
     [] {
         // These two globals outlive a dialog, so they are set back before each opening and the
         // three languages all start from the same row and offset.
         pairingHistoryRow = 0;
         viewOffset = 0;
         runDialog(nullptr, SHOWPAIRINGS, "SHOWPAIRINGS");
     },
     idOk},
    {"SELECTPAIRDLG", players, [] { runDialog(nullptr, SELECTPAIRDLG, "SELECTPAIRDLG"); }},
    {"NEWPLAYER", players, [] { runPlayerDialog(true, 2); }},
    {"CONFIRMDELETE", players, [] { deletePlayerByIndex(4, 1); }},
    {"PASTEPLAYER", players, [] { runPastePlayerDialog("Dijkstra, Anneke"); }, 582},
    {"SETCOUNTRY", players, [] { runSetCountryDialog(); }},
    {"NEWTEAM", teams4, [] { runTeamDialog(1); }},
    {"ASSIGNMEMBERS", teams4, [] { runLineUpDialog(0); }},
    {"ASSIGNMEM8", teams8, [] { runLineUpDialog(1); }},
    {"TEAMRANKDLG", players, [] { runTeamRankingDialog(); }},
};

// Shown with their contents by the settings and result dialogs' own test.
const std::set<std::string> shownElsewhere = {
    "EVENTTYPE",    "SETTINGS",    "ROUNDDATES",      "CUSTOM",        "LISTOPTIONS", "CUSTOMTEXT",
    "SELECTIONDLG", "TIEBREAKDLG", "BUCHOLTZOPTIONS", "SPECIALPOINTS", "ELOFIDE",     "ELOHOLLANDDLG",
    "BELGIANELO",   "RESULTDLG",   "TEAMRESULTS",     "HELPRESDLG",
};

class DialogShots : public ::testing::Test {
  protected:
    // The application comes first: Qt can't make widgets or measure fonts without one.
    void SetUp() override {
        testApplication();
        installQtBackend();
    }
    // The backend and the language module are shared by the whole process. This also runs after a
    // failed ASSERT, so a test that stops halfway through BRAVFRA.DLL still leaves ZIDEDER.DLL
    // loaded for the next one. The path is set before the reload, which takes the module from it.
    void TearDown() override {
        setPlatformBackend(nullptr);
        setLanguageModulePath(std::string(BRAVONI_BIN_DIR) + "/ZIDEDER.DLL");
        reloadLanguageModule();
    }
};

TEST_F(DialogShots, EveryDialogIsOpenedInEveryLanguageAndFits) {
    for (const char* file : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL"}) {
        setLanguageModulePath(std::string(BRAVONI_BIN_DIR) + "/" + file);
        reloadLanguageModule();
        // All three file names have seven letters before the dot, so "BRAVNED.DLL" gives
        // "BRAVNED".
        const std::string language = std::string(file).substr(0, 7);
        for (const Opened& o : opened) {
            ASSERT_TRUE(buildTournament(o.event));
            setText(tournament.event.eventName, "Open kampioenschap");
            bool seen = false;
            // This has to be set up before the dialog opens, because the call that opens it
            // returns only once the dialog is closed. The locals captured by reference are still
            // alive when it runs for that reason. `seen` tells a dialog that never came up from
            // one that was looked at and closed.
            whenModal([&](QWidget* w) {
                seen = true;
                lookAtDialog(w, language, o.templateName);
                Dialog* d = qtShownDialog(w);
                ASSERT_NE(d, nullptr) << o.templateName;
                auto* end = qobject_cast<QPushButton*>(qtDialogControl(*d, o.end));
                ASSERT_NE(end, nullptr) << o.templateName;
                end->click();
            });
            o.open();
            EXPECT_TRUE(seen) << language << " " << o.templateName << " did not open";
        }
    }
}

// Opens nothing: it compares names, so a template added to one language module fails here until a
// row or an entry in shownElsewhere names it. The check goes one way only, and a listed name that
// no module has passes unnoticed.
TEST_F(DialogShots, EveryTemplateIsShownByOneOfTheDialogTests) {
    std::set<std::string> shown = shownElsewhere;
    for (const Opened& o : opened)
        shown.insert(o.templateName);
    for (const char* file : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL"}) {
        ResourceModule module;
        ASSERT_TRUE(loadResourceModule(std::string(BRAVONI_BIN_DIR) + "/" + file, module));
        for (const auto& [name, tmpl] : module.dialogs)
            EXPECT_TRUE(shown.count(name)) << file << " " << name << " is shown by no dialog test";
    }
}

} // namespace
