// The setup program's dialogs in real Qt windows (offscreen): the destination dialog, the
// progress dialog with its painted bar and F3, the insert-disk and the copy error dialogs.
// Screenshots go to build/screenshots.
#include "install/dialog_ui.h"
#include "install/setup.h"
#include "platform/qt/qtbackend.h"
#include "tests/qt/modal.h"
#include "tests/support/install.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>

namespace {

// Creates the folder when needed, so whichever picture comes first can be written.
void shoot(QWidget* w, const char* name) {
    auto dir = std::filesystem::path(BRAVONI_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    w->grab().save(QString::fromStdString((dir / name).string()));
}

// The text must match exactly, with the ampersand that marks the shortcut: "&No", not "No". It
// returns straight after the click, because closing the dialog may invalidate the list of buttons
// being walked.
void press(QWidget* dialog, const QString& text) {
    for (auto* b : dialog->findChildren<QAbstractButton*>())
        if (b->text() == text) return b->click();
    ADD_FAILURE() << "no button " << text.toStdString();
}

// At the first file: a screenshot of the progress dialog, then F3 (answered No).
class ShootingUi : public DialogUi {
  public:
    using DialogUi::DialogUi;
    // The running setup calls this hook, which lets the test act in the middle of the copying.
    // `shot` is set before anything else, since handling events or F3 could lead back into pump
    // and take the picture twice.
    bool pump() override {
        if (progressDialog() && progressBar().position == 2 && !shot) {
            shot = true;
            QWidget* w = qtDialogWidget(*progressDialog());
            // Paints what is still pending, so that the grab shows the bar at its present
            // position. The image is kept because the dialog is gone by the time its pixels are
            // counted.
            QApplication::processEvents();
            image = w->grab().toImage();
            shoot(w, "setup-400-progress.png");
            whenModal([this](QWidget* box) {
                question = box->windowTitle().toStdString();
                // If the window is not a message box or has no default button, questionDefault
                // stays empty and the test's comparison fails.
                if (auto* m = qobject_cast<QMessageBox*>(box); m && m->defaultButton())
                    questionDefault = m->defaultButton()->text().toStdString();
                press(box, "&No");
                // Handed on only after No is pressed, so that `next` gets the window after the
                // question and not the question itself.
                if (next) whenModal(next);
            });
            QTest::keyClick(w, Qt::Key_F3);
        }
        return DialogUi::pump();
    }
    bool shot = false;
    std::function<void(QWidget*)> next; // the modal window after the question
    QImage image;
    std::string question;
    std::string questionDefault; // the button Enter presses
};

// The mask drops the alpha byte: qRgb(0, 0, 255) is 0xFF0000FF and is compared as 0x0000FF. Only
// exact matches count, not blended shades.
int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

// The folders are named in Cyrillic: the dialogs show them with their own letters.
TEST(SetupWindows, TheDialogsOfAnInstallationWithADiskMissing) {
    testApplication();
    installQtBackend();
    ScratchDir dir;
    writeFile(dir / "dist/SETUP.INF",
              "[dialog]\ncaption=\"Bravoni Setup\"\n[data]\ndefdir=" + (dir / "Шахматы") +
                  "\n[disks]\n1=.\\disk1,\"Disk 1: programs\"\n2=.\\Диск2,\"Disk 2: данные\"\n"
                  "[app.copy.appstuff]\n#files,0:\n[files]\n1:A.TXT,\"file A\"\n"
                  "1:B.TXT,\"file B\"\n1:D.TXT,\"file D\"\n2:C.TXT,\"file C\"\n");
    // Disk 1 holds its three files, but the folder Диск2 is never made. The copying therefore gets
    // through A, B and D and then has to ask for the second disk.
    writeFile(dir / "dist/disk1/A.TXT", "a");
    writeFile(dir / "dist/disk1/B.TXT", "b");
    writeFile(dir / "dist/disk1/D.TXT", "d");
    SetupOptions options;
    options.inf = dir / "dist/SETUP.INF";
    options.currentDirectory = dir.path;
    ::Setup setup;
    ShootingUi ui{setup};
    setup.ui = &ui;
    std::string destinationTitle, proposal, selected, diskLabel, errorText;
    // The handlers form a chain: destination, F3 question, missing disk, copy error. This first
    // one is armed before setup starts, and each later one is armed while the window before it is
    // being handled.
    whenModal([&](QWidget* d) {
        destinationTitle = d->windowTitle().toStdString();
        if (auto* edit = d->findChild<QLineEdit*>()) {
            proposal = edit->text().toStdString();
            selected = edit->selectedText().toStdString();
        }
        shoot(d, "setup-11-destination.png");
        press(d, "Continue");
    });
    ui.next = [&](QWidget* disk) {
        {
            for (auto* l : disk->findChildren<QLabel*>())
                if (l->text().startsWith("Disk 2")) diskLabel = l->text().toStdString();
            shoot(disk, "setup-16-disk.png");
            press(disk, "Cancel");
            // Armed after Cancel has been pressed, so the wait is for the error that follows and
            // not for the disk dialog.
            whenModal([&](QWidget* error) {
                for (auto* l : error->findChildren<QLabel*>())
                    if (l->text().startsWith("Path")) errorText = l->text().toStdString();
                shoot(error, "setup-19-error.png");
                press(error, "&Exit");
            });
        }
    };
    ASSERT_TRUE(startSetup(setup, options));
    EXPECT_EQ(runSetup(setup, options), setupFailed);
    setPlatformBackend(nullptr);
    EXPECT_EQ(destinationTitle, "Bravoni Setup");
    EXPECT_EQ(proposal, dir / "Шахматы");
    // The whole proposal is selected, so typing replaces it.
    EXPECT_EQ(selected, proposal);
    EXPECT_EQ(ui.question, "Install Error");
    EXPECT_EQ(ui.questionDefault, "&No");
    EXPECT_EQ(diskLabel, "Disk 2: данные");
    // The disk's path .\Диск2 is taken from the folder of SETUP.INF, giving dist/Диск2, and not
    // from currentDirectory, which is one level higher.
    EXPECT_EQ(errorText, "Path not found; unable to copy file\n" + (dir / "dist/Диск2"));
    // What was copied before the failure stays in the destination.
    EXPECT_TRUE(fileExists(dir / "Шахматы/B.TXT"));
    // The bar stands at half: the figure crosses from the blue fill into the white rest.
    EXPECT_GT(countColour(ui.image, qRgb(0, 0, 255)), 100);
}
