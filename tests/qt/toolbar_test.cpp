// The toolbar in the real window: a strip inside the top of the client area, its buttons
// clicked with the mouse sending their commands while the keyboard stays with the list, switched
// off and on by command 150, and drawn in the screen's own pixels (run a second time on a
// screen of twice the pixels, tests/CMakeLists.txt). A screenshot of the window with the strip
// goes to build/screenshots.
#include "tests/qt/program.h"

#include "shell/toolbar.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <QImage>
#include <QMainWindow>
#include <QTest>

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

} // namespace
