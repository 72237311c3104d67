// The window's save of a file that another program changed since it was opened: the real
// question box, answered No, leaves the other program's file as it is.

#include "tests/qt/modal.h"
#include "tests/qt/program.h"

#include "platform/text.h"
#include "platform/texts.h"
#include "tests/support/fixture.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <vector>

TEST_F(QtBackendTest, SavingOverAnotherProgramsChangeAsksFirst) {
    const std::string path = (dir / "CLUB.VAZ").string();
    ASSERT_TRUE(buildTournament("players\n  Anna 1800\n  Bert 1700\n"));
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    std::vector<uint8_t> theirs;
    std::string shown;
    bool answered = false;
    QTimer::singleShot(600, [&] {
        // Another program saves the file while the window has it open.
        ASSERT_TRUE(readWholeFile(path, theirs));
        theirs[10] ^= 1;
        ASSERT_TRUE(writeFileSafely(path, theirs));
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shown = box->text().toStdString();
            box->grab().save(QString::fromStdString((screenshotDir() / "save-over-a-change.png").string()));
            box->button(QMessageBox::No)->click();
            answered = true;
            QTimer::singleShot(300, [] { closeProgram(); });
        });
        WindowMessage save;
        save.event = WindowEvent::command;
        save.code = 43;
        postWindowMessage(save);
    });
    EXPECT_EQ(runProgram(path, 20000), 0);
    EXPECT_TRUE(answered);
    EXPECT_NE(shown.find(utf8FromCp1252(loadText(3651))), std::string::npos) << shown;
    EXPECT_NE(shown.find(path), std::string::npos) << shown;
    std::vector<uint8_t> after;
    ASSERT_TRUE(readWholeFile(path, after));
    EXPECT_EQ(after, theirs);
}
