// The real window under Qt's offscreen platform: start-up, the about box, closing, every
// dialog template laid out, and a print job into a PDF file. Screenshots go to
// build/screenshots for a person to look at.
#include "platform/headless/headless.h"
#include "platform/print.h"
#include "platform/qt/qtbackend.h"
#include "platform/qt/qtcanvas.h"
#include "platform/resources.h"
#include "shell/mainwindow.h"
#include "tests/qt/modal.h"
#include "tests/qt/program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The scan stops at the first pixel that differs. QRect's bottom() and right() are inclusive,
// hence the <= in both loops, and pixels outside the image are skipped, so an area wholly off the
// picture gives false.
bool differs(const QImage& image, QRect area, QColor background) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) != background) return true;
    return false;
}

TEST_F(QtBackendTest, WindowOpensWithTheEnglishMenuShowsTheAboutBoxAndClosesWithZero) {
    QStringList menuTitles;
    bool sawAbout = false, logoDrawn = false, centred = false, iconShown = false;
    // The timer fires once runProgram below runs the event loop. The lambda writes to the test's
    // locals by reference, which works because runProgram returns before they go out of scope. A
    // failed ASSERT in here leaves the lambda, not the test, so the results are carried out in
    // flags that start as false.
    QTimer::singleShot(400, [&] {
        auto* window = qobject_cast<QMainWindow*>(qtMainWindow());
        ASSERT_NE(window, nullptr);
        for (QAction* a : window->menuBar()->actions())
            menuTitles << a->text();
        iconShown = !window->windowIcon().isNull();
        window->grab().save(QString::fromStdString((screenshotDir() / "main-window.png").string()));
        // The handler is set up before the command that opens the box is posted at the end of this
        // lambda.
        whenModal([&](QWidget* modal) {
            auto* about = qobject_cast<QDialog*>(modal);
            ASSERT_NE(about, nullptr);
            sawAbout = about->windowTitle() == "About Bravoni";
            // One grab serves both the saved picture and the logo check. That check covers x 40 to
            // 99 and y 60 to 79, inside the drawn logo, and takes a pixel near the bottom left
            // corner as the background colour.
            QImage shot = about->grab().toImage();
            shot.save(QString::fromStdString((screenshotDir() / "about-box.png").string()));
            // The logo of 200 x 125 is drawn as 100 x 62 at (20, 39).
            logoDrawn = differs(shot, QRect(40, 60, 60, 20), shot.pixelColor(2, shot.height() - 2));
            // Centred over the main window's client area: the widget the list is drawn in.
            const ScreenRect area = mainClientRect();
            // The client widget is recognised by its place and size on the screen. Should no
            // visible widget match, centred stays false and the expectation after the run fails.
            QWidget* client = nullptr;
            for (QWidget* w : qtMainWindow()->findChildren<QWidget*>())
                if (w->isVisible() && w->mapToGlobal(QPoint(0, 0)) == QPoint(area.x, area.y) &&
                    w->size() == QSize(area.width, area.height))
                    client = w;
            if (client) {
                const QPoint want = client->mapToGlobal(client->rect().center());
                // Within the few pixels of the dialog's own frame, which the template's size leaves out.
                const QPoint got = about->frameGeometry().center();
                // An offset of 3 pixels passes on either axis, 4 fails.
                centred = std::abs(want.x() - got.x()) <= 3 && std::abs(want.y() - got.y()) <= 3;
            }
            for (auto* b : about->findChildren<QAbstractButton*>())
                if (b->text() == "OK") b->click();
            WindowMessage close;
            close.event = WindowEvent::command;
            close.code = 50;
            postWindowMessage(close);
        });
        WindowMessage about;
        about.event = WindowEvent::command;
        about.code = 31;
        postWindowMessage(about);
    });
    // The flags are final only after this returns, so the expectations on them must come later.
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(menuTitles.contains("&File")) << menuTitles.join(",").toStdString();
    EXPECT_TRUE(menuTitles.contains("&Help"));
    EXPECT_TRUE(sawAbout);
    EXPECT_TRUE(logoDrawn);
    EXPECT_TRUE(centred);
    EXPECT_TRUE(iconShown);
    EXPECT_EQ(qtMainWindow(), nullptr);
}

TEST_F(QtBackendTest, EveryTemplateOfEveryModuleIsLaidOutInsideItsDialog) {
    for (const char* file : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL"}) {
        ResourceModule module;
        ASSERT_TRUE(loadResourceModule(std::string(BRAVONI_BIN_DIR) + "/" + file, module));
        for (const auto& [name, tmpl] : module.dialogs) {
            QWidget* w = buildQtDialogWidget(tmpl);
            int widgets = 0;
            // Direct children alone are counted: widgets nested inside a control would otherwise
            // push the number above the one per template control expected below.
            for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                ++widgets;
                EXPECT_TRUE(w->rect().contains(child->geometry().topLeft())) << file << " " << name;
            }
            EXPECT_EQ(widgets, static_cast<int>(tmpl.controls.size())) << file << " " << name;
            // Seven characters are the module's name without its extension, "ZIDEDER" from
            // "ZIDEDER.DLL". As a prefix it keeps dialogs of the same name in different modules
            // from overwriting each other's screenshot.
            std::string language = std::string(file).substr(0, 7);
            w->grab().save(
                QString::fromStdString((screenshotDir() / (language + "-" + name + ".png")).string()));
            delete w;
        }
    }
}

TEST_F(QtBackendTest, PrintJobWritesAPdfWithOnePagePerFrame) {
    // The process id keeps test runs going on at the same time from sharing a file.
    auto pdf =
        std::filesystem::temp_directory_path() / ("bravoni-print-" + std::to_string(::getpid()) + ".pdf");
    std::filesystem::remove(pdf);
    PrintSetup setup;
    setup.outputFile = pdf.string();
    DeviceCaps caps;
    ASSERT_TRUE(defaultPrinterCaps(setup, caps));
    EXPECT_GT(caps.horzRes, 1000);
    EXPECT_GT(caps.widthMm, 100);
    auto job = openPrintJob(setup);
    ASSERT_TRUE(job);
    Canvas& c = job->canvas();
    Font font;
    // The height is a sixtieth of the page, so it follows the printer's resolution: 6000 rows give
    // -100.
    font.height = -caps.vertRes / 60;
    c.selectFont(font);
    EXPECT_GT(c.textExtent("Bravoni").width, 0);
    ASSERT_TRUE(job->startDocument("PrintDisplay"));
    c.drawText(200, 200, "Page one \xBD"); // code page 1252 one half
    c.drawRectangle(150, 150, caps.horzRes - 150, 400);
    // Each page is closed by its own newFrame, the last one included. Two calls must give two
    // pages, with no blank third one.
    ASSERT_TRUE(job->newFrame());
    c.drawText(200, 200, "Page two");
    ASSERT_TRUE(job->newFrame());
    ASSERT_TRUE(job->endDocument());
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    // The stream already stands after the five bytes of the head, so this holds the rest of the
    // file.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pages = 0;
    // The line feed in the pattern keeps the page tree's "/Type /Pages" from being counted as a
    // page.
    for (size_t at = all.find("/Type /Page\n"); at != std::string::npos;
         at = all.find("/Type /Page\n", at + 1))
        ++pages;
    // This second count is for a file in which no line feed follows the page type directly. It
    // takes the shorter pattern and drops the hits that go on with an "s", which is what the
    // comparison of 12 characters finds.
    if (pages == 0)
        for (size_t at = all.find("/Type /Page"); at != std::string::npos;
             at = all.find("/Type /Page", at + 1))
            if (all.compare(at, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_EQ(pages, 2u);
    std::filesystem::copy_file(pdf, screenshotDir() / "print.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(pdf);
}

TEST_F(QtBackendTest, TextCrossesTheBoundaryInCodePage1252) {
    // Byte 80 is the telling one: it is the euro sign in code page 1252 but a control character in
    // Latin-1.
    EXPECT_EQ(qtString("\xBD \xE9\x80"), QString::fromUtf8("½ é€"));
    EXPECT_EQ(cp1252String(QString::fromUtf8("½ é€")), "\xBD \xE9\x80");
}

} // namespace

namespace {
TEST_F(QtBackendTest, TheProgramsOwnHtmlHelpLiesBesideIt) {
    std::string path = htmlHelpPath("BRAVONI.HLP");
    EXPECT_EQ(std::filesystem::path(path).filename(), "BRAVONI.HTM");
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}
} // namespace

namespace {
TEST_F(QtBackendTest, TheCloseBoxEndsTheProgramWithZero) {
    QTimer::singleShot(300, [] {
        ASSERT_NE(qtMainWindow(), nullptr);
        qtMainWindow()->close(); // as the window manager's close box
    });
    // The program must end the same way here as after command 50: exit code 0 and no main window
    // left.
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(qtMainWindow(), nullptr);
}
} // namespace
