// The Qt dialog host and window under a user's hands: typed text, clicks and keys become the
// same messages the headless script gives.
#include "platform/backend.h"
#include "platform/choices.h"
#include "platform/qt/qtbackend.h"
#include "platform/resources.h"
#include "tests/qt/modal.h"
#include "tests/qt/program.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Drives the dialogs and main window of the Qt backend with simulated input and checks what the
// program's own procedures receive. For each test the fixture installs the backend and loads the
// resource text below from a temporary file, so dialog names and control numbers in the tests
// refer to this text. A modal call blocks, so the user's actions are queued with whenModal first
// and run inside the dialog's event loop. Dialog procedures leave their findings in variables that
// outlive the dialog, and the checks read them after the call returns. Window tests need no such
// queue: they act directly and let pending events run before checking.
const char* const moduleSource = R"(
STRINGTABLE
BEGIN
    1992 "&Ja"
    1993 "&Nee"
END
DIALOG ENTRY 10 10 200 130
CAPTION "Entry"
BEGIN
    EDITTEXT                  220 40  5 100 12 LIMIT 8
    EDITTEXT                  221 40 20 100 12
    CHECKBOX      "Absent"    300  5 35  60 10
    RADIOBUTTON   "Swiss"     601  5 50  60 10 GROUP
    RADIOBUTTON   "Robin"     602  5 60  60 10
    LISTBOX                   310  5 75  80 30
    COMBOBOX                  227 90 75  80 40 DROPLIST
    DEFPUSHBUTTON "OK"          1 150 110 40 14
    PUSHBUTTON    "Cancel"      2 100 110 40 14
END
DIALOG PICK 10 10 200 60
CAPTION "Pick"
BEGIN
    COMBOBOX                  225  5  5 150 40 EDITABLE LIMIT 5
    DEFPUSHBUTTON "OK"          1 150 40 40 14
END
)";

// The control values are copied only on OK, while the two counters grow as messages arrive. A list
// of -1 stands apart from row 0, the first item.
struct Seen {
    std::string name;
    int absent = 0, system = 0, list = -1, focusLosses = 0, changes = 0;
    std::string combo;
} seen;

// Ends with 1 for OK and 0 for Cancel, which runDialog hands back to the test. The controls are
// read before endDialog, while the dialog still holds them.
int entry(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        // Robin starts clear and Swiss checked, so the later click on Robin has a choice to
        // change.
        checkRadioButton(d, 601, 602, 601);
        for (const char* s : {"one", "two", "three"})
            addListItem(d, 310, s);
        for (const char* s : {"-", "FM", "IM"})
            addListItem(d, 227, s);
        // The focus starts in 220, so that moving to 221 gives the focusLost message counted
        // below.
        setItemFocus(d, 220);
    } else if (m.event == DialogEvent::focusLost && m.control == 220) {
        ++seen.focusLosses;
    } else if (m.event == DialogEvent::command) {
        if (m.control == 220 && m.notify == Notify::changed) ++seen.changes;
        if (m.control == idOk) {
            seen.name = getItemText(d, 220);
            seen.absent = isItemChecked(d, 300);
            // 602 is asked first, then 601; 0 means that neither is checked.
            seen.system = isItemChecked(d, 602) ? 602 : isItemChecked(d, 601) ? 601 : 0;
            seen.list = listSelection(d, 310);
            seen.combo = getItemText(d, 227);
            endDialog(d, 1);
        }
        if (m.control == idCancel) endDialog(d, 0);
    }
    return 1;
}

class QtHost : public ::testing::Test {
  protected:
    // The order matters: the application must exist before widgets are made, and the file must be
    // written before the module is reloaded. The stream is a temporary, so it is flushed and
    // closed at the end of its own statement. The process number in the name keeps runs side by
    // side from sharing a file.
    void SetUp() override {
        testApplication();
        installQtBackend();
        path = std::filesystem::temp_directory_path() / ("bravoni-qt-" + std::to_string(::getpid()) + ".rc");
        std::ofstream(path) << moduleSource;
        setLanguageModulePath(path.string());
        reloadLanguageModule();
        seen = Seen{};
    }
    void TearDown() override {
        std::filesystem::remove(path);
        setPlatformBackend(nullptr);
    }
    std::filesystem::path path;
};

// Without a text the first W at any depth is returned. With one, only button types can match, and
// the text must be equal to the letter, any '&' included; other types then give null.
template <class W> W* find(QWidget* dialog, const QString& text = QString()) {
    for (W* w : dialog->findChildren<W*>()) {
        if (text.isEmpty()) return w;
        if constexpr (std::is_base_of_v<QAbstractButton, W>)
            if (w->text() == text) return w;
    }
    return nullptr;
}

TEST_F(QtHost, WhatTheUserDoesReachesTheProcedure) {
    whenModal([](QWidget* d) {
        auto edits = d->findChildren<QLineEdit*>();
        // The indices below rely on the fields being found in template order, 220 before 221. A
        // failed ASSERT leaves only this lambda; the timer in whenModal then closes the dialog, so
        // runDialog still returns.
        ASSERT_GE(edits.size(), 2);
        edits[0]->setFocus();
        QTest::keyClicks(edits[0], "Kasparov, Garry"); // the limit keeps 8
        edits[1]->setFocus();                          // the first field loses the focus
        QTest::mouseClick(find<QCheckBox>(d, "Absent"), Qt::LeftButton);
        QTest::mouseClick(find<QRadioButton>(d, "Robin"), Qt::LeftButton);
        auto* list = find<QListWidget>(d);
        // Rows count from 0, so 2 is "three", the last item added.
        list->setCurrentRow(2);
        auto* combo = find<QComboBox>(d);
        combo->setCurrentIndex(2);
        // Qt sends activated only for a choice by the user, not for setCurrentIndex, so the test
        // sends it itself. Index 2 is "IM".
        emit combo->activated(2);
        QTest::mouseClick(find<QPushButton>(d, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(runDialog(nullptr, entry, "ENTRY"), 1);
    EXPECT_EQ(seen.name, "Kasparov");
    // Each of the 8 letters that fit changes the field; a lower bound leaves room for further
    // change messages.
    EXPECT_GE(seen.changes, 8);
    EXPECT_GE(seen.focusLosses, 1);
    EXPECT_EQ(seen.absent, 1);
    EXPECT_EQ(seen.system, 602); // and 601 cleared by the group
    EXPECT_EQ(seen.list, 2);
    EXPECT_EQ(seen.combo, "IM");
}

// The limit of an editable combo box holds for typing; an item chosen from its list shows whole.
TEST_F(QtHost, AnEditableComboLimitsTypingOnly) {
    // Being static, this can be used by pick without a capture, so pick can be passed where entry,
    // a plain function, is passed.
    static std::string text;
    auto pick = [](Dialog& d, const DialogMessage& m) {
        if (m.event == DialogEvent::init) {
            addListItem(d, 225, "BEL   Belgium");
            setListSelection(d, 225, 0);
            // These 13 characters go into a field with a limit of 5; set by the program, they must
            // stay whole.
            setItemText(d, 225, "BEL   Belgium");
        } else if (m.event == DialogEvent::command && m.control == idOk) {
            text = getItemText(d, 225);
            endDialog(d, 1);
        }
        return 1;
    };
    QString shown;
    whenModal([&](QWidget* d) {
        auto* combo = find<QComboBox>(d);
        // The text is copied while the dialog is open, since the check comes after runDialog has
        // returned.
        shown = combo->lineEdit()->text();
        QTest::mouseClick(find<QPushButton>(d, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(runDialog(nullptr, pick, "PICK"), 1);
    EXPECT_EQ(shown.toStdString(), "BEL   Belgium");
    EXPECT_EQ(text, "BEL   Belgium");

    whenModal([](QWidget* d) {
        auto* combo = find<QComboBox>(d);
        combo->lineEdit()->setFocus();
        // The dialog opens with the 13 characters again, so the field is emptied before the
        // typing. Of the 11 letters typed, the first 5 remain: "Nethe".
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), "Netherlands");
        QTest::mouseClick(find<QPushButton>(d, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(runDialog(nullptr, pick, "PICK"), 1);
    EXPECT_EQ(text, "Nethe");
}

TEST_F(QtHost, EscapeIsAPressOfCancel) {
    whenModal([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(runDialog(nullptr, entry, "ENTRY"), 0);
    // Only the OK branch of entry fills the name, so it still has the value the fixture gave it.
    EXPECT_EQ(seen.name, "");
}

TEST_F(QtHost, MessageBoxAnswersAreTheButtonPressed) {
    struct Case {
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {{MessageButtons::yesNoCancel, QMessageBox::No, answerNo},
                 {MessageButtons::yesNo, QMessageBox::Yes, answerYes},
                 {MessageButtons::okCancel, QMessageBox::Cancel, answerCancel},
                 {MessageButtons::ok, QMessageBox::Ok, answerOk}};
    for (const auto& c : cases) {
        QString text, yes;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            text = box->text();
            // Only the first two cases have a Yes button; button() gives null in the others and
            // the text stays empty, which skips the check of the word below.
            if (box->button(QMessageBox::Yes)) yes = box->button(QMessageBox::Yes)->text();
            box->button(c.press)->click();
        });
        // The text goes in as single bytes, E9 for the accented letter, and must arrive in Qt as
        // the Unicode character.
        EXPECT_EQ(messageBoxText("Caf\xE9 ?", "Question", MessageIcon::question, c.buttons), c.answer);
        if (!yes.isEmpty()) {
            EXPECT_EQ(yes, "&Ja"); // the module's word for the button
        }
        EXPECT_EQ(text, QString::fromUtf8("Café ?"));
    }
}

long keysSeen(const WindowMessage& m);
std::vector<WindowMessage> windowMessages;
// Records the message first and then passes it on, so the window keeps its default behaviour while
// being observed.
long keysSeen(const WindowMessage& m) {
    windowMessages.push_back(m);
    return defaultWindowProcedure(m);
}

TEST_F(QtHost, KeysMouseAndScrollBarsBecomeWindowMessages) {
    windowMessages.clear();
    // F4 must come back as command 41 and Ctrl+K as command 93.
    setAccelerators({{keyF4, 0, 41}, {'K', modControl, 93}});
    ASSERT_TRUE(createMainWindow("Test:MAIN", "Test", Menu{}, keysSeen));
    auto* window = qobject_cast<QMainWindow*>(qtMainWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* client = window->centralWidget()->findChildren<QWidget*>().value(0);
    ASSERT_NE(client, nullptr);
    QTest::keyClick(client, Qt::Key_F4);
    QTest::keyClick(client, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(client, Qt::Key_PageDown);
    // The keypad modifier is what tells this 7 from the one in the top row; it must arrive as
    // keyPad7, while the 5 below arrives as a plain digit.
    QTest::keyClick(client, Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(client, Qt::Key_5);
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    // The range gives the bar room to move, so a value still at 0 after the page step means that
    // it was held there.
    setScrollRange(ScrollBar::vertical, 0, 1000);
    QScrollBar* bar = nullptr;
    for (auto* b : window->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical) bar = b;
    ASSERT_NE(bar, nullptr);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0); // the program, not the bar, moves the position
    std::vector<int> commands, keys;
    bool leftDown = false, pageDown = false;
    for (const auto& m : windowMessages) {
        if (m.event == WindowEvent::command) commands.push_back(m.code);
        if (m.event == WindowEvent::keyDown) keys.push_back(m.code);
        if (m.event == WindowEvent::leftDown && m.x == 30 && m.y == 40) leftDown = true;
        if (m.event == WindowEvent::vScroll && m.code == static_cast<int>(ScrollCode::pageDown))
            pageDown = true;
    }
    EXPECT_TRUE(pageDown);
    EXPECT_EQ(commands, (std::vector<int>{41, 93}));
    // F4 and Ctrl+K are absent here: a key taken as an accelerator gives a command and no keyDown.
    EXPECT_EQ(keys, (std::vector<int>{keyPageDown, keyPad7, '5'}));
    EXPECT_TRUE(leftDown);
    destroyMainWindow();
    QApplication::processEvents();
}

TEST_F(QtHost, ClipboardTextCrossesInCodePage1252) {
    // Both the accented bytes, E9 and F4, and the CR LF line ends must survive the way out and
    // back.
    ASSERT_TRUE(setClipboardText("Bravoni   1 20\r\nDe Wit, J\xE9r\xF4me\r\n"));
    std::string back;
    ASSERT_TRUE(getClipboardText(back));
    EXPECT_EQ(back, "Bravoni   1 20\r\nDe Wit, J\xE9r\xF4me\r\n");
}

} // namespace

namespace {
// Gives the window a known white ground, from which the colours after inverting and repainting can
// be foretold.
long paintsWhite(const WindowMessage& m) {
    if (m.event == WindowEvent::paint && m.canvas)
        m.canvas->fillRectangle(0, 0, m.width, m.height, colourWhite);
    return defaultWindowProcedure(m);
}

TEST_F(QtHost, MarksDrawnOutsidePaintingStayUntilTheNextPaint) {
    ASSERT_TRUE(createMainWindow("Test:MAIN", "Test", Menu{}, paintsWhite));
    auto* window = qobject_cast<QMainWindow*>(qtMainWindow());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* client = window->centralWidget()->findChildren<QWidget*>().value(0);
    // The first paint must be over before the marks are drawn, or it would cover them with white.
    QApplication::processEvents();
    Canvas& c = windowCanvas();
    c.setPen(colourBlack);
    c.setBrush(colourWhite, BrushStyle::hollow);
    // The left edge runs along x = 10 from y = 10 to 30, so pixel (10, 20) lies on the frame and
    // (30, 20) inside it.
    c.drawRectangle(10, 10, 60, 30);
    c.invertRectangle(100, 10, 120, 20);
    QApplication::processEvents();
    // Grabbing makes the widget render itself again, so the marks show only if they were kept
    // beyond the moment of drawing.
    QImage shot = client->grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 20), QColor(Qt::black));  // the frame
    EXPECT_EQ(shot.pixelColor(30, 20), QColor(Qt::white));  // hollow inside
    EXPECT_EQ(shot.pixelColor(110, 15), QColor(Qt::black)); // inverted white
    // This asks for a real paint, in which paintsWhite fills the whole area and so wipes the
    // marks.
    invalidateWindow();
    QApplication::processEvents();
    shot = client->grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 20), QColor(Qt::white)); // painted over
    destroyMainWindow();
    QApplication::processEvents();
}
} // namespace

namespace {
int modelessClicks = 0;
// Never ends the dialog itself, so the test has to close it.
int modelessProcedure(Dialog&, const DialogMessage& m) {
    if (m.event == DialogEvent::command && m.control == 300) ++modelessClicks;
    return 1;
}

TEST_F(QtHost, ModelessDialogLivesBesideTheWindowAndMayOutliveIt) {
    ASSERT_TRUE(createMainWindow("Test:MAIN", "Test", Menu{}, paintsWhite));
    modelessClicks = 0;
    // The call returns with the dialog still open, so the test clicks in it directly, without
    // whenModal.
    Dialog* d = openModelessDialog(modelessProcedure, "ENTRY");
    ASSERT_NE(d, nullptr);
    QWidget* w = qtDialogWidget(*d);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    QTest::mouseClick(find<QCheckBox>(w, "Absent"), Qt::LeftButton);
    EXPECT_EQ(modelessClicks, 1);
    // The procedure only counts the click, so the check mark comes from the control itself.
    EXPECT_EQ(isItemChecked(*d, 300), 1);
    // The window goes first; closing the dialog afterwards is still sound.
    destroyMainWindow();
    QApplication::processEvents();
    // processEvents leaves objects marked with deleteLater alone. Sending these events by hand
    // destroys them now, so that anything the window left for later is gone before the dialog is
    // closed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeModelessDialog(d);
}
} // namespace
