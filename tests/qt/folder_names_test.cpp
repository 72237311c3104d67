// Folders named with letters beyond ASCII in the real window: a tournament chosen in Qt's file
// dialog is opened and saved under the folder's own bytes, the title shows its name, and the
// preferences give the rating-list path back unchanged.
#include "tests/qt/modal.h"
#include "tests/qt/program.h"

#include "tests/support/fixture.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>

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

QString mainTitle() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == mainWindowClass) return w->windowTitle();
    return {};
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
        QTimer::singleShot(300, next);
    });
}

TEST_F(QtBackendTest, FilesInFoldersNamedBeyondAsciiThroughTheRealDialogs) {
    fs::create_directories(dir / "Турнир");
    fs::create_directories(dir / "hélène");
    const std::string path = (dir / "Турнир" / "Open Zürich.vaz").string();
    const std::string copy = (dir / "hélène" / "Копия.vaz").string();
    ASSERT_TRUE(buildTournament("players\n  Anna 1800\n  Bert 1700\n"));
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    resetTournament();
    const std::string ratingList = "/srv/Иван/PLAYER.DBF";
    QString titleAfterOpen, titleAfterSave, shownRatingList;
    std::string directoryAfterSave, storedRatingList;
    QTimer::singleShot(600, [&] {
        chooseInFileDialog(path, [&] {
            titleAfterOpen = mainTitle();
            // Typed from the folder the dialog opens in, as a user may.
            chooseInFileDialog("../hélène/Копия.vaz", [&] {
                titleAfterSave = mainTitle();
                directoryAfterSave = currentDirectory;
                settings.ratingListPath = ratingList;
                whenModal([&](QWidget* w) {
                    for (QLineEdit* e : w->findChildren<QLineEdit*>())
                        if (e->text().endsWith("PLAYER.DBF")) shownRatingList = e->text();
                    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                        if (b->text() == "OK") b->click();
                    QTimer::singleShot(300, [&] {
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
    EXPECT_EQ(titleAfterSave, QString::fromUtf8("Bravoni - ?????.vaz")); // Cyrillic has no byte
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(directoryAfterSave, (dir / "hélène").string() + "/"); // without the ".."
    EXPECT_EQ(shownRatingList, QString::fromUtf8("/srv/???\?/PLAYER.DBF"));
    EXPECT_EQ(storedRatingList, ratingList);
}

} // namespace
