// Folders named with letters beyond ASCII in the real window: a tournament chosen in Qt's file
// dialog is opened and saved under the folder's own bytes; the title, the recent files and the
// preferences show the names with their own letters, also those code page 1252 lacks, and a
// path typed in Cyrillic into the preferences is kept as typed.
#include "tests/qt/modal.h"
#include "tests/qt/program.h"

#include "tests/support/fixture.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void post(int command) {
    WindowMessage m;
    m.event = WindowEvent::command;
    m.code = command;
    postWindowMessage(m);
}

QWidget* mainWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == mainWindowClass) return w;
    return nullptr;
}

QString mainTitle() {
    QWidget* w = mainWidget();
    return w ? w->windowTitle() : QString();
}

// The texts of the menu bar's items.
QStringList menuTexts() {
    QStringList texts;
    QWidget* w = mainWidget();
    QMenuBar* bar = w ? w->findChild<QMenuBar*>() : nullptr;
    for (QAction* item : bar ? bar->actions() : QList<QAction*>())
        if (QMenu* menu = item->menu())
            for (QAction* a : menu->actions())
                texts << a->text();
    return texts;
}

// A folder with a short path, removed with everything in it at the end.
struct ShortFolder {
    ShortFolder() {
        char name[] = "/tmp/bvXXXXXX";
        if (::mkdtemp(name)) path = name;
    }
    ~ShortFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    std::string path;
};

// Calls `next` once `dialog` is closed and the command that opened it has gone back to the
// main event loop (a fixed wait can end before that on a loaded machine).
void whenClosed(QPointer<QWidget> dialog, std::function<void()> next, int tries = 400) {
    QTimer::singleShot(50, [dialog, next = std::move(next), tries]() mutable {
        if (dialog && dialog->isVisible()) {
            if (tries > 0)
                whenClosed(dialog, std::move(next), tries - 1);
            else
                ADD_FAILURE() << "the dialog did not close";
            return;
        }
        next();
    });
}

// Chooses `path` in the file dialog that is about to open, then calls `next`.
void chooseInFileDialog(const std::string& path, std::function<void()> next) {
    whenModal([path, next](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Typed into the name field, as a user does, and Enter.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
        whenClosed(dialog, next);
    });
}

TEST_F(QtBackendTest, FilesInFoldersNamedBeyondAsciiThroughTheRealDialogs) {
    // Short enough for the settings file to keep them among the recent files (its path fields
    // hold 63 bytes): a folder of its own right under /tmp, whatever TMPDIR is (a private
    // TMPDIR of 19 letters made the tournament's path 70 bytes long, and it was left out).
    ShortFolder scratch;
    ASSERT_FALSE(scratch.path.empty());
    const fs::path base = scratch.path;
    fs::create_directories(base / "Турнир");
    fs::create_directories(base / "hélène");
    const std::string path = (base / "Турнир" / "Open Zürich.vaz").string();
    const std::string copy = (base / "hélène" / "Копия.vaz").string();
    ASSERT_TRUE(buildTournament("players\n  Anna 1800\n  Bert 1700\n"));
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    resetTournament();
    const std::string ratingList = "/srv/Иван/PLAYER.DBF";
    const std::string typedList = "/srv/Мария/PLAYER.DBF";
    QString titleAfterOpen, titleAfterSave, shownRatingList;
    QStringList fileMenu;
    std::string directoryAfterSave, storedRatingList;
    QTimer::singleShot(600, [&] {
        chooseInFileDialog(path, [&] {
            titleAfterOpen = mainTitle();
            // Typed with a way up and down again, as a user may. (Typed relative to the folder
            // the dialog opens in, the name is taken only once the dialog's thread has read the
            // other folder: on a loaded machine the Enter was lost and the dialog stayed open.)
            chooseInFileDialog((base / "Турнир" / ".." / "hélène" / "Копия.vaz").string(), [&] {
                titleAfterSave = mainTitle();
                fileMenu = menuTexts();
                directoryAfterSave = currentDirectory;
                settings.ratingListPath = ratingList;
                whenModal([&](QWidget* w) {
                    for (QLineEdit* e : w->findChildren<QLineEdit*>())
                        if (e->text().endsWith("PLAYER.DBF")) {
                            shownRatingList = e->text();
                            // The folder's name typed anew, in Cyrillic.
                            e->setFocus();
                            e->setCursorPosition(5);
                            e->setSelection(5, 4);
                            for (QChar letter : QString::fromUtf8("Мария")) {
                                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
                                QApplication::sendEvent(e, &press);
                            }
                        }
                    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                        if (b->text() == "OK") b->click();
                    whenClosed(w, [&] {
                        storedRatingList = settings.ratingListPath;
                        // The preferences mark the tournament changed: nothing to ask at the close.
                        tournament.modified = false;
                        settingsChanged = false;
                        closeProgram();
                    });
                });
                post(142);
            });
            post(44);
        });
        post(42);
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(titleAfterOpen, QString::fromUtf8("Bravoni - Open Zürich.vaz"));
    EXPECT_EQ(titleAfterSave, QString::fromUtf8("Bravoni - Копия.vaz"));
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(directoryAfterSave, (base / "hélène").string() + "/"); // without the ".."
    // The recent files, the copy (in the current folder) first: two Cyrillic names were once
    // both "?????.vaz".
    EXPECT_TRUE(fileMenu.contains(QString::fromUtf8("Копия.vaz"))) << fileMenu.join('|').toStdString();
    EXPECT_TRUE(fileMenu.contains(QString::fromUtf8("Турнир/Open Zürich.vaz")))
        << fileMenu.join('|').toStdString();
    EXPECT_EQ(shownRatingList, QString::fromStdString(ratingList));
    EXPECT_EQ(storedRatingList, typedList);
}

} // namespace
