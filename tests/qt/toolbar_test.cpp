// The toolbar in the real window: a strip inside the top of the client area, its buttons
// clicked with the mouse sending their commands while the keyboard stays with the list, switched
// off and on by command 150, and drawn in the screen's own pixels (run a second time on a
// screen of twice the pixels, tests/CMakeLists.txt). A screenshot of the window with the strip
// goes to build/screenshots.
#include "tests/qt/program.h"

#include "results/ranking.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "shell/mainwindow_state.h"
#include "shell/menus.h"
#include "shell/toolbar.h"
#include "tests/support/fixture.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <string>
#include <vector>

namespace {

QWidget* buttonWidget(int id) {
    return qtDialogControl(*toolbarWindow, id);
}

TEST_F(QtBackendTest, TheStripLiesInTheWindowAndItsButtonsSendTheirCommands) {
    bool inside = false, crisp = false, alphabetical = false, keyboardKept = false, drawn = false,
         offAndOn = false;
    int buttons = 0;
    QTimer::singleShot(500, [&] {
        ASSERT_NE(toolbarWindow, nullptr);
        QWidget* strip = qtDialogWidget(*toolbarWindow);
        ASSERT_NE(strip, nullptr);
        // A child of the list's widget over its top, as wide as it.
        inside = strip->parentWidget() == qtClientArea() && !strip->isWindow() &&
                 strip->pos() == QPoint(-1, -1) && strip->width() == qtClientArea()->width() + 2 &&
                 strip->height() == screenPixels(toolbarStripHeight);
        buttons = static_cast<int>(strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
        // The picture of the open folder differs from the face colour inside the button.
        QWidget* open = buttonWidget(541);
        ASSERT_NE(open, nullptr);
        const QImage face = open->grab().toImage();
        // In the screen's own pixels (twice the widget's on a screen of ratio 2).
        crisp = face.size() == (QSizeF(open->size()) * open->devicePixelRatioF()).toSize();
        for (int y = 4; y < 18 && !drawn; ++y)
            for (int x = 4; x < 18 && !drawn; ++x)
                drawn = face.pixelColor(x * face.width() / open->width(),
                                        y * face.height() / open->height()) != QColor(0xD8, 0xD8, 0xD8);
        qtMainWindow()->grab().save(
            QString::fromStdString((screenshotDir() / "main-window-toolbar.png").string()));
        // The encounter pictures of a match of six boards, for a person to look at.
        const auto kept = tournament.event;
        tournament.event.pairingSystem = 1;
        tournament.event.teamTournament = 0;
        tournament.event.boardsPerTeam = 6;
        updateToolbarButtons();
        strip->grab().save(QString::fromStdString((screenshotDir() / "toolbar-six-boards.png").string()));
        tournament.event = kept;
        updateToolbarButtons();

        QTest::mouseClick(buttonWidget(549), Qt::LeftButton); // the list in alphabetical order
        QTimer::singleShot(200, [&] {
            alphabetical = ViewMode == 111;
            keyboardKept = QApplication::focusWidget() == qtClientArea();
            WindowMessage m;
            m.event = WindowEvent::command;
            m.code = 150;
            postWindowMessage(m);
            postWindowMessage(m);
            QTimer::singleShot(200, [&] {
                offAndOn = toolbarWindow && qtDialogWidget(*toolbarWindow) &&
                           qtDialogWidget(*toolbarWindow)->isVisible();
                settingsChanged = false;
                closeProgram();
            });
        });
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(inside);
    EXPECT_EQ(buttons, 25);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(crisp);
    EXPECT_TRUE(alphabetical);
    EXPECT_TRUE(keyboardKept);
    EXPECT_TRUE(offAndOn);
}

// A whole round entered with the mouse, board after board, in an individual event and in
// matches of 4, 6 and 8 boards; a click beside the buttons or on a greyed one leaves the
// selected board alone (the list under the strip must not take it as a click of its own).
TEST_F(QtBackendTest, ARoundIsEnteredWithTheResultButtonsBoardAfterBoard) {
    struct Board {
        int button, white, black; // the encounter's game points, or the board's result type
    };
    struct Case {
        const char* event;
        std::vector<Board> boards;
    };
    const char* const round = "\nplayers\n A\n B\n C\n D\n E\n F\n G\n H\nround 1: 1-2, 3-4, 5-6, 7-8\n";
    const Case cases[] = {
        {"tournament rounds=3",
         {{555, resultWhiteWins, 0},
          {556, resultDraw, 0},
          {557, resultBlackWins, 0},
          {564, resultHalfEach, 0}}},
        {"tournament rounds=3 system=1 boards=4", {{555, 8, 0}, {559, 4, 4}, {563, 0, 8}, {556, 7, 1}}},
        {"tournament rounds=3 system=1 boards=6", {{555, 12, 0}, {563, 7, 5}, {564, 5, 7}, {561, 0, 12}}},
        {"tournament rounds=3 system=1 boards=8", {{555, 16, 0}, {559, 8, 8}, {563, 0, 16}, {558, 10, 6}}},
    };
    std::vector<std::string> faults;
    QTimer::singleShot(500, [&] {
        for (const Case& c : cases) {
            const std::string where = c.event;
            if (!buildTournament((std::string(c.event) + round).c_str())) {
                faults.push_back(where + ": the event");
                continue;
            }
            tournamentOpen = true;
            settings.advanceAfterResult = 1;
            SortEntrants();
            buildMenu();
            runCommand(90);
            QApplication::processEvents();
            selectedRow = 0;
            QWidget* strip = qtDialogWidget(*toolbarWindow);
            for (size_t b = 0; b < c.boards.size(); ++b) {
                // Beside the buttons, and on the greyed last button of a 4-board match.
                QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() - 4, strip->height() / 2));
                if (!isItemEnabled(*toolbarWindow, 564))
                    QTest::mouseClick(qtDialogControl(*toolbarWindow, 564), Qt::LeftButton);
                if (!boardSelected || selectedRow != static_cast<int>(b))
                    faults.push_back(where + ": a click beside the buttons took the board away");
                selectedRow = static_cast<int>(b);
                boardSelected = true;
                QTest::mouseClick(qtDialogControl(*toolbarWindow, c.boards[b].button), Qt::LeftButton);
                QApplication::processEvents();
                const Board& want = c.boards[b];
                const bool match = tournament.event.pairingSystem % 2 == 1;
                const PairingEntry& line = tournament.shownPairings[b];
                const bool entered = match ? encounterGamesOf(line.white, 0) == want.white &&
                                                 encounterGamesOf(line.black, 0) == want.black
                                           : line.boardResult == want.white;
                if (!entered) faults.push_back(where + ": board " + std::to_string(b + 1));
                const int next = static_cast<int>(std::min(b + 1, c.boards.size() - 1));
                if (selectedRow != next) faults.push_back(where + ": the selection did not move on");
                if (QApplication::focusWidget() != qtClientArea())
                    faults.push_back(where + ": the keys did not go back to the list");
            }
            if (roundHasOpenResult(0)) faults.push_back(where + ": a result is missing");
            if (toolButtonCommand(546) != 80 || toolbarWindow->find(546)->tip != "Pair next round")
                faults.push_back(where + ": the pairing button does not pair the next round");
        }
        qtMainWindow()->grab().save(
            QString::fromStdString((screenshotDir() / "main-window-eight-boards-entered.png").string()));
        tournament.modified = false;
        settingsChanged = false;
        closeProgram();
    });
    EXPECT_EQ(runProgram(), 0);
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

} // namespace
