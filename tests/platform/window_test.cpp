/*
 * Exercises the main window and the services around it on a simulated clock, queue, screen and
 * printer. SetUp creates a window whose procedure, recorder, keeps a copy of each message in
 * received before passing it on. A test then moves the clock, posts messages or queues answers,
 * and looks at received or at the logs. Creation already leaves messages there, so tests that
 * count clear the list first.
 */
#include "tests/support/headless.h"

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/print.h"
#include "platform/window.h"

namespace {

std::vector<WindowMessage> received;
// Records before handing on, so a message stands ahead of those its default handling causes, as
// the close does ahead of the destroy.
long recorder(const WindowMessage& m) {
    received.push_back(m);
    return defaultWindowProcedure(m);
}

// One popup at index 0 holding the commands 41 and 50; the menu test relies on these positions.
Menu testMenu() {
    Menu m;
    MenuItem popup;
    popup.isPopup = true;
    popup.text = "File";
    for (int c : {41, 50}) {
        MenuItem item;
        item.text = "item";
        item.command = c;
        popup.popup.push_back(item);
    }
    m.items.push_back(popup);
    return m;
}

class Window : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Must come before the window is created, or the create message would be lost or would not
        // be the first entry.
        received.clear();
        ASSERT_TRUE(createMainWindow("Test:MAIN", "Title", testMenu(), recorder));
    }
};

TEST_F(Window, CreateComesFirstAndCloseDestroysTheWindow) {
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0].event, WindowEvent::create);
    WindowMessage close;
    close.event = WindowEvent::sysCommand;
    close.code = static_cast<int>(SysCommand::close);
    // The default procedure, reached through recorder, is what turns this command into the
    // destruction of the window.
    sendWindowMessage(close);
    EXPECT_FALSE(mainWindowExists());
    EXPECT_EQ(received.back().event, WindowEvent::destroy);
}

TEST_F(Window, MenuItemsAreFoundByCommandWherever) {
    checkMenuItem(41, true);
    enableMenuItem(50, false);
    // The items go from 41, 50 to 41, 51, 50 and then, with the separator, to 41, 51, separator,
    // 50. The insertion before 999 finds no place and adds nothing, so four remain.
    EXPECT_TRUE(insertMenuItemBefore(50, "recent", 51));
    EXPECT_TRUE(insertMenuSeparatorBefore(50));
    EXPECT_FALSE(insertMenuItemBefore(999, "x", 52));
    // A reference into the live menu, not a copy. It is not used after the removal below, where
    // the popup is fetched afresh.
    const auto& items = windowMenu().items[0].popup;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].checked);
    EXPECT_EQ(items[1].command, 51);
    EXPECT_TRUE(items[2].separator);
    EXPECT_TRUE(items[3].greyed);
    EXPECT_TRUE(removeMenuItem(51));
    EXPECT_EQ(windowMenu().items[0].popup.size(), 3u);
}

TEST_F(Window, TimersFireWhenTheClockPassesThemAndPumpingServesThem) {
    setClock(2026, 12, 22, 10, 0, 0);
    setTimer(161, 30000);
    received.clear();
    pumpMessages();
    EXPECT_TRUE(received.empty());
    // One millisecond short of the period, so nothing may fire yet; the single millisecond after
    // it reaches exactly 30000 and does.
    advanceClock(29999);
    pumpMessages();
    EXPECT_TRUE(received.empty());
    advanceClock(1);
    pumpMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].event, WindowEvent::timer);
    EXPECT_EQ(received[0].code, 161);
    // Many periods at once give one tick, as a window timer does.
    advanceClock(300000);
    pumpMessages();
    // The list was not cleared in between: one tick from before and one for the ten periods that
    // passed together.
    EXPECT_EQ(received.size(), 2u);
    killTimer(161);
    advanceClock(60000);
    pumpMessages();
    EXPECT_EQ(received.size(), 2u);
    EXPECT_FALSE(timerRunning(161));
}

TEST_F(Window, PostedMessagesArriveInOrderAndQuitEndsTheLoop) {
    received.clear();
    for (int c : {41, 42}) {
        WindowMessage m;
        m.event = WindowEvent::command;
        m.code = c;
        postWindowMessage(m);
    }
    postQuit(3);
    // The quit overtakes the two commands posted before it, and its code becomes the result of the
    // loop.
    EXPECT_EQ(runMessageLoop(), 3);
    EXPECT_TRUE(received.empty()); // the quit message came first
    // Discards the quit and the two undelivered commands, which would otherwise mix with the
    // message posted next.
    resetMessageQueue();
    WindowMessage m;
    m.event = WindowEvent::command;
    m.code = 41;
    postWindowMessage(m);
    EXPECT_TRUE(pumpMessages());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, 41);
}

TEST_F(Window, ScrollPositionsStayInTheirRange) {
    setScrollRange(ScrollBar::vertical, 0, 500);
    setScrollPosition(ScrollBar::vertical, 900);
    EXPECT_EQ(scrollPosition(ScrollBar::vertical), 500);
    // Narrowing the range pulls the present position along, from 500 down to 100, without a new
    // call to set it.
    setScrollRange(ScrollBar::vertical, 0, 100);
    EXPECT_EQ(scrollPosition(ScrollBar::vertical), 100);
    setScrollPosition(ScrollBar::vertical, -5);
    EXPECT_EQ(scrollPosition(ScrollBar::vertical), 0);
}

TEST_F(Window, PaintingGoesToARecordingCanvasWithFixedPitch) {
    RecordingCanvas c;
    Font f;
    f.height = -20;
    c.selectFont(f);
    // A font height of 20 gives characters 10 wide here, so ten characters take 100. "Smith"
    // starts at 30 and its five letters end at 80.
    EXPECT_EQ(c.textExtent("wwaa  uuww").width, 100);
    c.drawText(30, 40, "Smith");
    c.drawText(10, 40, "1.");
    ASSERT_NE(c.findText("Smith"), nullptr);
    EXPECT_EQ(c.findText("Smith")->x2, 80);
    // The row is ordered from left to right and not by drawing: "1." at 10 comes before "Smith" at
    // 30, though it was drawn later.
    auto row = c.textsOnRow(40);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->text, "1.");
    EXPECT_EQ(c.textMetrics().averageCharWidth, 10);
}

TEST_F(Window, ChoicesAreScriptedAndLogged) {
    FileChoice choice;
    choice.filterIndex = 2;
    // Save and open take their answers from one queue in order: the file goes to the save choice,
    // the cancel to the open one.
    answerFileChoice("/tmp/EVENT.VAZ", 1);
    cancelFileChoice();
    EXPECT_TRUE(chooseSaveFile(choice));
    EXPECT_EQ(choice.fileName, "/tmp/EVENT.VAZ");
    EXPECT_EQ(choice.filterIndex, 1);
    EXPECT_FALSE(chooseOpenFile(choice));
    ASSERT_EQ(fileChoiceLog().size(), 2u);
    // The log keeps the filter the caller came in with, 2, while choice now holds the 1 from the
    // answer.
    EXPECT_EQ(fileChoiceLog()[0].filterIndex, 2);

    std::string text;
    EXPECT_FALSE(getClipboardText(text));
    setClipboardText("Bravoni   2 20\r\n");
    EXPECT_TRUE(getClipboardText(text));
    EXPECT_EQ(text, "Bravoni   2 20\r\n");

    Font f;
    f.faceName = "Courier";
    answerFontChoice(f);
    Font chosen;
    EXPECT_TRUE(chooseFont(chosen, false));
    EXPECT_EQ(chosen.faceName, "Courier");
}

TEST_F(Window, PrintJobRecordsOnePagePerFrame) {
    PrintSetup setup;
    EXPECT_TRUE(printDialog(setup));
    auto job = openPrintJob(setup);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->canvas().caps().horzRes, 2480);
    ASSERT_TRUE(job->startDocument("PrintPages"));
    job->canvas().drawText(0, 0, "page 1");
    job->newFrame();
    job->canvas().drawText(0, 0, "page 2");
    // newFrame closes the page drawn so far, so two calls make two pages and ending the document
    // adds no empty third.
    job->newFrame();
    job->endDocument();
    ASSERT_EQ(printedDocuments().size(), 1u);
    const PrintedDocument& doc = printedDocuments()[0];
    EXPECT_EQ(doc.name, "PrintPages");
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_NE(doc.pages[1].findText("page 2"), nullptr);
    // A job dropped before its end is recorded as aborted.
    auto dropped = openPrintJob(setup);
    dropped->startDocument("PrintDisplay");
    // Destroys the job while its document is still open, which is what marks it as aborted.
    dropped.reset();
    EXPECT_TRUE(printedDocuments().back().aborted);
    answerPrintDialog(false);
    EXPECT_FALSE(printDialog(setup));
}

} // namespace
