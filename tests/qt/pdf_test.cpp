// The print, printer set-up and font dialogs of the Qt backend. PDF files from Qt's writer: one page a frame (a blank page kept), the whole sheet as the
// device, and a file that takes its name only when it was written whole.
#include "platform/pdf.h"
#include "platform/choices.h"
#include "platform/print.h"
#include "platform/qt/qtcanvas.h"
#include "platform/qt/qtbackend.h"
#include "tests/qt/modal.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string folder() {
    const std::string dir = ::testing::TempDir() + "bravoni_pdf_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(dir);
    return dir;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pages of a PDF file as its page objects count them.
int pageCount(const std::string& pdf) {
    int n = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
    return n;
}

} // namespace

TEST(PdfJob, OnePageAFrameAndTheWholeSheet) {
    testApplication();
    const DeviceCaps a4 = pdfPageCaps(Paper::a4), letter = pdfPageCaps(Paper::letter);
    EXPECT_EQ(a4.widthMm, 210);
    EXPECT_EQ(a4.heightMm, 297);
    EXPECT_NEAR(a4.horzRes, 2480, 2);
    EXPECT_NEAR(letter.horzRes, 2550, 2);
    const std::string path = folder() + "three.pdf";
    std::unique_ptr<PrintJob> job = openPdfJob(path, Paper::a4);
    ASSERT_TRUE(job->startDocument("PrintPages"));
    job->canvas().drawText(118, 118, "page one");
    ASSERT_TRUE(job->newFrame());
    ASSERT_TRUE(job->newFrame()); // page two left blank
    job->canvas().drawText(118, 118, "page three");
    ASSERT_TRUE(job->newFrame());
    ASSERT_TRUE(job->endDocument());
    EXPECT_EQ(pageCount(bytesOf(path)), 3);
    std::filesystem::remove_all(folder());
}

TEST(PdfJob, AFailedJobLeavesNoFile) {
    testApplication();
    const std::string path = folder() + "aborted.pdf";
    {
        std::unique_ptr<PrintJob> job = openPdfJob(path, Paper::letter);
        ASSERT_TRUE(job->startDocument("PrintPages"));
        job->canvas().drawText(0, 0, "half");
        job->abortDocument();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    std::unique_ptr<PrintJob> nowhere = openPdfJob("/nonexistent/folder/x.pdf", Paper::a4);
    EXPECT_FALSE(nowhere->startDocument("PrintPages"));
    std::filesystem::remove_all(folder());
}

TEST(PrinterJob, PrintToFileTakesTheWholeSheetAndOnePageAFrame) {
    testApplication();
    installQtBackend();
    // The print dialog's file is a path: a folder in Cyrillic is reached as it is named.
    std::filesystem::create_directories(folder() + "Турнир");
    const std::string path = folder() + "Турнир/Таблица Zürich.pdf";
    PrintSetup setup;
    setup.outputFile = path;
    setup.copies = 2; // the program prints the copies itself
    std::unique_ptr<PrintJob> job = openPrintJob(setup);
    ASSERT_TRUE(job);
    const DeviceCaps caps = job->canvas().caps();
    // The whole sheet: A4 or Letter, whichever the locale gives, with no margin taken off.
    EXPECT_TRUE(caps.widthMm == 210 || caps.widthMm == 215 || caps.widthMm == 216) << caps.widthMm;
    ASSERT_TRUE(job->startDocument("PrintDisplay"));
    for (int page = 0; page < 2; ++page) {
        job->canvas().drawText(100, 100, "page");
        ASSERT_TRUE(job->newFrame());
    }
    ASSERT_TRUE(job->endDocument());
    EXPECT_EQ(pageCount(bytesOf(path)), 2);
    std::filesystem::remove_all(folder());
}

// The printer set-up only chooses the printer: its button keeps the choice and does not say
// "Print"; the print dialog itself does.
TEST(PrintDialog, TheSetUpKeepsTheChoiceAndThePrintDialogPrints) {
    testApplication();
    installQtBackend();
    for (bool setupOnly : {true, false}) {
        QString label;
        whenModal([&label](QWidget* w) {
            if (auto* buttons = w->findChild<QDialogButtonBox*>())
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) label = ok->text();
            qobject_cast<QDialog*>(w)->reject();
        });
        PrintSetup setup;
        EXPECT_FALSE(printDialog(setup, setupOnly));
        ASSERT_FALSE(label.isEmpty()) << setupOnly;
        EXPECT_EQ(label == "OK", setupOnly) << label.toStdString();
    }
}

// The font dialog opens on the face the list is drawn in (a description with only the fixed
// pitch, as the list starts): OK without a change keeps that face.
TEST(FontDialog, OpensOnTheFaceTheListIsDrawnIn) {
    testApplication();
    installQtBackend();
    Font font;
    font.pitchAndFamily = 1;
    font.height = -13;
    const QString drawnIn = QFontInfo(qtFont(font, nullptr)).family();
    QString shown;
    whenModal([&shown](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->currentFont().family();
        dialog->accept();
    });
    ASSERT_TRUE(chooseFont(font, false));
    EXPECT_EQ(shown.toStdString(), drawnIn.toStdString());
    EXPECT_EQ(qtString(font.faceName).toStdString(), drawnIn.toStdString());
}
