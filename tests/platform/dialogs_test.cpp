/*
 * Plays scripted user actions against dialogs and message boxes and checks what comes out. A
 * dialog test queues its steps with expectDialog and only then calls runDialog, which opens the
 * template from moduleSource and feeds the steps to entryProcedure. On OK that procedure copies
 * the controls into the global seen, which the test compares afterwards. Tests that provoke faults
 * clear caught and install catchFault first, so that a report lands in a list they can count. The
 * modeless test plays its script directly on an open dialog and counts closings through a
 * callback.
 */
#include "tests/support/headless.h"

#include "platform/window.h"

namespace {

// The numbers are repeated as literals in the procedure and the tests, so both must change
// together. GROUP starts a new set of radio buttons at 601 and again at 610, LIMIT 8 cuts the
// typed name, and 265 is disabled because one fault case presses it.
const char* const moduleSource = R"(
STRINGTABLE
BEGIN
    14 "Cannot open "
    15 "Files"
    22 "Pair again?"
    23 "Pairing"
END
DIALOG ENTRY 10 10 200 120
CAPTION "Entry"
BEGIN
    LTEXT         "Name"       -1  5  5  30 10
    EDITTEXT                  220 40  5 100 12 LIMIT 8
    CHECKBOX      "Absent"    300  5 20  60 10
    RADIOBUTTON   "Swiss"     601  5 35  60 10 GROUP
    RADIOBUTTON   "Robin"     602  5 45  60 10
    RADIOBUTTON   "Keizer"    603  5 55  60 10
    RADIOBUTTON   "White"     610 80 35  60 10 GROUP
    RADIOBUTTON   "Black"     611 80 45  60 10
    LISTBOX                   310  5 70  80 30
    COMBOBOX                  227 90 70  80 40 DROPLIST
    PUSHBUTTON    "More"      265 90 90  40 14 DISABLED
    DEFPUSHBUTTON "OK"          1 150 90 40 14
    PUSHBUTTON    "Cancel"      2 150 105 40 14
END
)";

// What the procedure saw, for the tests to compare.
struct Seen {
    std::string name;
    int absent = 0;
    // The id of the checked button among 601 to 603, or 0 as long as OK has not been handled.
    int system = 0;
    int colour = 0;
    // Starts at a value no list index can have, so an unread choice is not mistaken for the first
    // item.
    int listChoice = -1;
    std::string title;
    int focusLosses = 0;
    int privateParam = 0;
} seen;

// Returns 1 for the events it handles and 0 for the others. The controls are read only on OK, so a
// dialog that is cancelled leaves the name and the choices in seen at their initial values.
int entryProcedure(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        // This text stays if no script types over it; the test of the unscripted policies expects
        // to read it back.
        setItemText(d, 220, "Old");
        checkRadioButton(d, 601, 603, 602);
        checkRadioButton(d, 610, 611, 610);
        // Three items give the indexes 0 to 2, which is why picking index 3 serves as the out of
        // range case.
        for (const char* s : {"first", "second", "third"})
            addListItem(d, 310, s);
        for (const char* s : {"-", "FM", "IM"})
            addListItem(d, 227, s);
        // Index 1 is "FM", so a test that picks "IM" really changes the selection.
        setListSelection(d, 227, 1);
        return 1;
    case DialogEvent::focusLost:
        if (m.control == 220) ++seen.focusLosses;
        return 1;
    case DialogEvent::user:
        if (m.message == 1124) seen.privateParam = static_cast<int>(m.param);
        return 1;
    case DialogEvent::command:
        // Posted, not sent: the message waits until this command has been handled and then comes
        // back as a user event, where 77 is stored.
        if (m.control == 310 && m.notify == Notify::doubleClicked) postDialogMessage(d, 1124, 77);
        if (m.control == idOk) {
            seen.name = getItemText(d, 220);
            seen.absent = isItemChecked(d, 300);
            // One button of the group is checked at a time, so its id is what remains in system
            // after the loop.
            for (int id = 601; id <= 603; ++id)
                if (isItemChecked(d, id)) seen.system = id;
            seen.colour = isItemChecked(d, 611) ? 1 : 0;
            seen.listChoice = listSelection(d, 310);
            seen.title = getItemText(d, 227);
            // The second argument becomes the result of runDialog: 1 here, 0 for Cancel.
            endDialog(d, 1);
        } else if (m.control == idCancel) {
            endDialog(d, 0);
        }
        return 1;
    default:
        return 0;
    }
}

class Dialogs : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        useModuleSource(moduleSource);
        // seen outlives each test. Without this reset a name read by an earlier test would still
        // be there when the cancel test expects an empty one.
        seen = Seen{};
    }
};

// Collects faults instead of failing, for the tests that provoke them.
std::vector<std::string> caught;
// Only appends, so a test must clear caught itself before it counts.
void catchFault(const std::string& what) {
    caught.push_back(what);
}

TEST_F(Dialogs, ScriptDrivesTheProcedureThroughEveryKindOfControl) {
    expectDialog("ENTRY")
        .inspect([](Dialog& d) {
            // The inspect step runs after init, so it sees what the procedure put into the
            // controls and not the bare template.
            EXPECT_EQ(getItemText(d, 220), "Old");
            EXPECT_EQ(isItemChecked(d, 602), 1);
            EXPECT_EQ(d.title, "Entry");
        })
        .type(220, "Kasparov, Garry") // cut to the limit of 8
        .check(300)
        .click(603) // clears 602 in its own group only
        .pick(310, 2)
        .pick(227, std::string("IM"))
        .press(idOk);
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "ENTRY"), 1);
    EXPECT_EQ(seen.name, "Kasparov");
    EXPECT_EQ(seen.absent, 1);
    EXPECT_EQ(seen.system, 603);
    // Init checked 610 and no step touches that group, so the click on 603 must leave it alone.
    EXPECT_EQ(seen.colour, 0);
    EXPECT_EQ(seen.listChoice, 2);
    EXPECT_EQ(seen.title, "IM");
    EXPECT_EQ(seen.focusLosses, 1); // the edit lost the focus to the check box
}

TEST_F(Dialogs, OpensCentredOverTheMainWindow) {
    expectDialog("ENTRY")
        .inspect([](Dialog& d) {
            ScreenRect client = mainClientRect();
            EXPECT_EQ(d.width, 400); // 200 units of a character 8 pixels wide
            // Four horizontal units make one character width: 200 * 8 / 4 = 400 pixels. The height
            // is taken from the dialog itself, so this test fixes only the width and the centring.
            EXPECT_EQ(d.x, client.x + (client.width - 400) / 2);
            EXPECT_EQ(d.y, client.y + (client.height - d.height) / 2);
        })
        .press(idCancel);
    runDialog(nullptr, entryProcedure, "ENTRY");
}

TEST_F(Dialogs, CancelAndClosingEndWithZero) {
    expectDialog("ENTRY").press(idCancel);
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "ENTRY"), 0);
    expectDialog("ENTRY").close();
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "ENTRY"), 0);
    // Neither way out passes through the OK branch, the only place that writes the name.
    EXPECT_EQ(seen.name, "");
}

// The double click becomes a command, the procedure posts 1124 with 77, and the user event stores
// it. The inspect step finds 77 only if posted messages are delivered between two steps of a
// script.
TEST_F(Dialogs, PrivateMessageArrivesAfterTheCommandThatPostedIt) {
    expectDialog("ENTRY")
        .doubleClick(310, 0)
        .inspect([](Dialog&) { EXPECT_EQ(seen.privateParam, 77); })
        .press(idOk);
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "ENTRY"), 1);
}

TEST_F(Dialogs, MissingTemplateDoesNotOpenAndIsAFaultOfTheModule) {
    caught.clear();
    setFaultHandler(catchFault);
    // -1 means the dialog never opened, which keeps it apart from the 0 of a cancelled one.
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "NOSUCHDIALOG"), -1);
    EXPECT_EQ(caught.size(), 1u);
    // Without any module nothing opens and nothing is wrong with the program.
    caught.clear();
    // The missing file takes the place of the script loaded in SetUp, so the same "ENTRY" that
    // opens elsewhere is not found here.
    setLanguageModulePath("/nonexistent/ZIDEDER.DLL");
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "ENTRY"), -1);
    EXPECT_TRUE(caught.empty());
}

TEST_F(Dialogs, ScriptFaultsAreReported) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*script)();
    } cases[] = {
        {"unknown control", [] { expectDialog("ENTRY").type(999, "x").press(idOk); }},
        {"disabled control", [] { expectDialog("ENTRY").press(265).press(idOk); }},
        {"list item out of range", [] { expectDialog("ENTRY").pick(310, 3).press(idOk); }},
        {"typing into a check box", [] { expectDialog("ENTRY").type(300, "x").press(idOk); }},
        {"dialog left open", [] { expectDialog("ENTRY").check(300); }},
        {"steps after the end", [] { expectDialog("ENTRY").press(idOk).check(300); }},
        {"another dialog expected", [] { expectDialog("OTHER"); }},
    };
    for (const auto& c : cases) {
        // Steps that a faulty script never reached would otherwise be left for the next case. The
        // handler is installed anew after each reset.
        resetHeadless();
        caught.clear();
        setFaultHandler(catchFault);
        c.script();
        runDialog(nullptr, entryProcedure, "ENTRY");
        // Only the presence of a fault is checked, since one bad script may lead to several
        // reports. The text names the case that stayed silent.
        EXPECT_FALSE(caught.empty()) << c.what;
    }
    // Without any script the dialog is a fault too, and is cancelled.
    resetHeadless();
    caught.clear();
    setFaultHandler(catchFault);
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "ENTRY"), 0);
    EXPECT_EQ(caught.size(), 1u);
    resetHeadless();
}

TEST_F(Dialogs, ProcedureAddressingAnUnknownControlIsAFault) {
    caught.clear();
    setFaultHandler(catchFault);
    expectDialog("ENTRY").inspect([](Dialog& d) { setItemText(d, 4711, "x"); }).press(idOk);
    runDialog(nullptr, entryProcedure, "ENTRY");
    // Must be an ASSERT: the next line reads caught[0], which does not exist if nothing was
    // reported.
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_NE(caught[0].find("4711"), std::string::npos);
}

TEST_F(Dialogs, UnscriptedPoliciesForTheCommandLine) {
    setUnscriptedPolicy(UnscriptedPolicy::confirm);
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "ENTRY"), 1);
    // Confirming acts like OK on an untouched dialog, so the name is the one init wrote.
    EXPECT_EQ(seen.name, "Old");
    setUnscriptedPolicy(UnscriptedPolicy::cancel);
    EXPECT_EQ(runDialog(nullptr, entryProcedure, "ENTRY"), 0);
    // A box with only Yes and No has no Cancel to choose, so the cancel policy answers No.
    EXPECT_EQ(messageBox(22, 23, MessageIcon::question, MessageButtons::yesNo), answerNo);
    // With a policy set, a dialog without a script is no fault, unlike the last case of
    // ScriptFaultsAreReported.
    EXPECT_TRUE(headlessFaults().empty());
}

TEST_F(Dialogs, ListAndNumberHelpers) {
    expectDialog("ENTRY")
        .inspect([](Dialog& d) {
            // The list becomes zero, first, second, third. Index 2 selects "second"; deleting
            // index 0 moves that item to index 1, and "th" then matches the start of "third" at
            // index 2.
            insertListItem(d, 310, 0, "zero");
            EXPECT_EQ(listItemText(d, 310, 0), "zero");
            setListSelection(d, 310, 2);
            deleteListItem(d, 310, 0);
            EXPECT_EQ(listSelection(d, 310), 1); // the selection follows its item
            EXPECT_EQ(findListItem(d, 310, "th"), 2);
            // Leading blanks and trailing letters are skipped over, a text without digits gives 0
            // and not ok, and a number too big stops at 2147483647 but still counts as ok. The
            // eleven nines also show that the limit of 8 binds typing and not setItemText, as
            // eight nines would give 99999999.
            struct {
                const char* text;
                long value;
                bool ok;
            } numbers[] = {{"42", 42, true},
                           {"  -7x", -7, true},
                           {"", 0, false},
                           {"abc", 0, false},
                           {"99999999999", 2147483647L, true}};
            for (const auto& n : numbers) {
                setItemText(d, 220, n.text);
                bool ok = false;
                EXPECT_EQ(getItemInt(d, 220, &ok), n.value) << n.text;
                EXPECT_EQ(ok, n.ok) << n.text;
            }
        })
        .press(idCancel);
    runDialog(nullptr, entryProcedure, "ENTRY");
}

class Messages : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        useModuleSource(moduleSource);
    }
};

TEST_F(Messages, AnswersAreScriptedAndLogged) {
    // The second argument is the number of the text the answer is meant for. The answer stays
    // queued during the box with text 14 and is used by the one with text 22.
    answerMessage(answerYes, 22);
    // A box with OK alone takes no scripted answer.
    EXPECT_EQ(messageBoxWith(14, "A:\\PLAYERS.VAZ", 15, MessageIcon::warning), answerOk);
    EXPECT_EQ(messageBox(22, 23, MessageIcon::question, MessageButtons::yesNo), answerYes);
    ASSERT_EQ(messageLog().size(), 2u);
    // Text 14 ends in a blank and the path is appended to it as it stands.
    EXPECT_EQ(messageLog()[0].text, "Cannot open A:\\PLAYERS.VAZ");
    EXPECT_EQ(messageLog()[0].textNumber, 14);
    EXPECT_EQ(messageLog()[0].caption, "Files");
    EXPECT_EQ(lastMessage().textNumber, 22);
    EXPECT_EQ(lastMessage().answer, answerYes);
    EXPECT_EQ(lastMessage().icon, MessageIcon::question);
}

// Each of the three boxes reports one fault. An answer that does not fit is used up all the same,
// which is why the last box finds none left; a box without a usable answer falls back to No, or to
// Cancel where it has that button.
TEST_F(Messages, WrongOrMissingAnswersAreFaults) {
    caught.clear();
    setFaultHandler(catchFault);
    answerMessage(answerYes, 99);
    messageBox(22, 23, MessageIcon::question, MessageButtons::yesNo); // expected another text
    answerMessage(answerRetry);
    EXPECT_EQ(messageBox(22, 23, MessageIcon::question, MessageButtons::yesNo), answerNo); // no such button
    EXPECT_EQ(messageBox(22, 23, MessageIcon::question, MessageButtons::yesNoCancel),
              answerCancel); // none left
    EXPECT_EQ(caught.size(), 3u);
}

TEST(Dialog, UnitsFollowTheBaseUnits) {
    DialogTemplate t;
    // With base units of 8 by 16 pixels a horizontal unit is a quarter of the width and a vertical
    // one an eighth of the height: 40 * 8 / 4 = 80 and 40 * 16 / 8 = 80.
    EXPECT_EQ(dialogUnitsToPixelsX(t, 40), 80);
    EXPECT_EQ(dialogUnitsToPixelsY(t, 40), 80);
}

} // namespace

namespace {

// A modeless window as the result help is one: Cancel ends it, a click on 300 asks to be
// closed from inside its own procedure.
int modelessClosings = 0;
int modelessProcedure(Dialog& d, const DialogMessage& m) {
    if (m.event != DialogEvent::command) return 0;
    if (m.control == idCancel) endDialog(d, 0);
    // The dialog is closed while this procedure is still running on it, so it has to stay alive
    // until the message has been handled.
    if (m.control == 300) closeModelessDialog(&d);
    return 1;
}
void countClosing(Dialog&) {
    ++modelessClosings;
}
// Gives null if the dialog did not open. The callback is attached after opening, so only later
// closings are counted.
Dialog* openCounted() {
    Dialog* d = openModelessDialog(modelessProcedure, "ENTRY");
    if (d) d->whenClosed = countClosing;
    return d;
}

TEST_F(Dialogs, ModelessDialogIsDestroyedWhenItEndsItselfOrItsWindowGoes) {
    modelessClosings = 0;
    // Ended by its own Cancel and by a close from inside its procedure: destroyed after the
    // message, and the owner hears of it once.
    for (int button : {idCancel, 300}) {
        Dialog* d = openCounted();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(findModelessDialog("ENTRY"), d);
        DialogScript script("ENTRY");
        script.click(button);
        // Plays the steps on a dialog that is already open, where expectDialog would queue them
        // for the next runDialog.
        playOnDialog(*d, script);
        EXPECT_EQ(findModelessDialog("ENTRY"), nullptr) << button;
    }
    EXPECT_EQ(modelessClosings, 2);

    // A message from outside reaches it; the main window takes its dialogs along.
    ASSERT_TRUE(createMainWindow("Test:MAIN", "Test", Menu{}, [](const WindowMessage&) -> long { return 0; }));
    Dialog* d = openCounted();
    ASSERT_NE(d, nullptr);
    DialogMessage check;
    check.event = DialogEvent::command;
    // 220 is neither Cancel nor 300, so the procedure accepts the command and the dialog stays
    // open.
    check.control = 220;
    sendDialogMessage(*d, check);
    EXPECT_EQ(modelessDialogs().size(), 1u);
    destroyMainWindow();
    EXPECT_TRUE(modelessDialogs().empty());
    // Two closings came from the loop; the third is the main window taking the last dialog along.
    EXPECT_EQ(modelessClosings, 3);
    // d points to a dialog already destroyed, so the call may only compare the pointer with the
    // open dialogs and must not read through it.
    closeModelessDialog(d); // no longer open: nothing happens
}

} // namespace
