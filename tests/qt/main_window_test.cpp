// The real main window as a user meets it: it rests when nothing happens, keeps the keyboard
// after start-up and after a dialog, opens maximised and where it was left, and paints in the
// screen's own pixels.
#include "tests/qt/modal.h"
#include "tests/qt/program.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <filesystem>

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(QtBackendTest, AnIdleWindowPaintsNothingForASecond) {
    PaintCounter counter;
    int startUpPaints = -1;
    QTimer::singleShot(500, [&] {
        ASSERT_NE(qtClientArea(), nullptr);
        qtClientArea()->installEventFilter(&counter);
        qtClientArea()->update(); // one paint, to show the counter sees them
        QTimer::singleShot(200, [&] {
            startUpPaints = counter.paints;
            counter.paints = 0;
            QTimer::singleShot(1000, [&] {
                qtClientArea()->removeEventFilter(&counter);
                closeProgram();
            });
        });
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_GE(startUpPaints, 1) << "the counter saw no paint at all";
    EXPECT_EQ(counter.paints, 0) << "paints in an idle second";
}

TEST_F(QtBackendTest, TheListKeepsTheKeyboardAfterStartUpAndAfterADialog) {
    bool focusAtStart = false, focusAfterDialog = false;
    QTimer::singleShot(400, [&] {
        focusAtStart = QApplication::focusWidget() == qtClientArea();
        whenModal([&](QWidget* about) {
            for (auto* b : about->findChildren<QAbstractButton*>())
                if (b->text() == "OK") b->click();
            QTimer::singleShot(300, [&] {
                focusAfterDialog = QApplication::focusWidget() == qtClientArea();
                // Alt+F4 typed without a click into the window closes it.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : qtMainWindow(),
                                Qt::Key_F4, Qt::AltModifier);
            });
        });
        WindowMessage about;
        about.event = WindowEvent::command;
        about.code = 31;
        postWindowMessage(about);
    });
    EXPECT_EQ(runProgram("", 15000), 0);
    EXPECT_TRUE(focusAtStart);
    EXPECT_TRUE(focusAfterDialog);
}

TEST_F(QtBackendTest, TheWindowOpensMaximisedAndThenWhereItWasLeft) {
    bool maximised = false;
    QTimer::singleShot(400, [&] {
        auto* window = qobject_cast<QMainWindow*>(qtMainWindow());
        maximised = window->isMaximized();
        window->showNormal();
        window->setGeometry(120, 90, 700, 500);
        QTimer::singleShot(300, [] { closeProgram(); });
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(std::filesystem::exists(dir / "BRAVONI.WIN"));

    QRect again;
    bool maximisedAgain = true;
    QTimer::singleShot(400, [&] {
        auto* window = qobject_cast<QMainWindow*>(qtMainWindow());
        maximisedAgain = window->isMaximized();
        again = window->geometry();
        closeProgram();
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_FALSE(maximisedAgain);
    EXPECT_EQ(again.size(), QSize(700, 500));
}

// Run a second time with QT_SCALE_FACTOR=2 (see tests/CMakeLists.txt): the picture of the list
// has the screen's pixels, twice the widget's size, so that text is drawn at that resolution.
TEST_F(QtBackendTest, OnAHighResolutionScreenTheListIsPaintedInItsPixels) {
    qreal ratio = 1;
    QSize picture, widget;
    QTimer::singleShot(500, [&] {
        ratio = qtClientArea()->devicePixelRatioF();
        picture = qtClientPicture()->size();
        widget = qtClientArea()->size();
        closeProgram();
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(picture, (QSizeF(widget) * ratio).toSize());
    if (ratio < 1.5) GTEST_SKIP() << "a screen of ratio " << ratio << ": run with QT_SCALE_FACTOR=2";
}

} // namespace
