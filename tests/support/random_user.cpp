/*
 * Works the whole program as a user with random but repeatable input and checks after each action
 * that its state still holds together. runRandomUser lays out a directory, puts a random user in
 * front of the headless host, starts the window, and then alternates windowAction and check until
 * something fails, the action limit is reached or the random source runs dry. The global run
 * carries the source, options, result and faults to the helpers and host callbacks, so one process
 * handles one run at a time. runRandomUserApart does the same in a forked child and collects log
 * and outcome over a pipe.
 */
#include "tests/support/random_user.h"
#include "tests/support/window_messages.h"

#include "pairing/generator.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "registration/players.h"
#include "results/ranking.h"
#include "shell/mainwindow.h"
#include "shell/mainwindow_commands.h"
#include "shell/mainwindow_input.h"
#include "shell/mainwindow_state.h"
#include "shell/toolbar.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/listgeometry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// SplitMix64: the state moves on by a fixed odd step and a copy of it is mixed into the result.
// The state moves even when bound is 0 or 1, so a call uses exactly one step whatever it is asked
// for, and the sequence depends on the seed and the number of calls alone.
uint32_t SeededSource::below(uint32_t bound) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return bound <= 1 ? 0 : static_cast<uint32_t>(z % bound);
}

// Reads two bytes, high byte first: 01 2C with a bound of 100 is 300 % 100 = 0. Past the end zeros
// are read, so a run cut off in the middle of an action can still finish it. The two bytes are
// used up even when bound is 0 or 1.
uint32_t ByteSource::below(uint32_t bound) {
    uint32_t v = 0;
    for (int i = 0; i < 2; ++i)
        v = v << 8 | (at < size ? data[at++] : 0);
    return bound <= 1 ? 0 : v % bound;
}

namespace {

// ---- The run's state ---------------------------------------------------------------------

struct Run {
    // The source and the options belong to the caller of runRandomUser, the result is its local
    // variable. They are borrowed here for the length of the run, and run is reset before the
    // function returns so that no pointer outlives its object.
    RandomSource* source = nullptr;
    const RandomUserOptions* options = nullptr;
    RandomUserRun* result = nullptr;
    std::vector<std::string> faults; // of the headless host, since the last check
    std::set<Dialog*> modal;         // modal dialogs the driver is working now
    int depth = 0;                   // nesting of modal dialogs
    std::string directory;           // the run's program directory
};
// Global because the fault handler receives just a text and the backend's methods just their own
// arguments; neither could be handed the run another way.
Run run;

// The choices of a run come from this one stream, directly or through chance and oneOf. Adding,
// removing or reordering a draw shifts the ones after it, and a known seed then gives a different
// run.
uint32_t pick(uint32_t bound) {
    return run.source->below(bound);
}
// chance(70) holds for the draws 0 to 69. One draw is used whatever the percentage.
bool chance(int percent) {
    return static_cast<int>(pick(100)) < percent;
}
template <typename T, size_t N> const T& oneOf(const T (&items)[N]) {
    return items[pick(N)];
}

// A run in a process of its own hands each line to its parent at once, so that the actions
// before a crash are known.
int logChannel = -1;
void writeRecord(int fd, char kind, const std::string& text);

// Called before an action is carried out, so that the log of a run that crashes ends with the
// action at fault. Without a run or with keepLog off it does nothing.
void note(const std::string& what) {
    if (!run.options || !run.options->keepLog) return;
    if (logChannel >= 0)
        writeRecord(logChannel, 'L', what);
    else
        run.result->log.push_back(what);
}

// Called from deep inside the program while an action is under way, so it just collects. check
// turns the first entry into the run's failure once the action has returned.
void recordFault(const std::string& what) {
    run.faults.push_back(what);
}

std::string inDirectory(const std::string& name) {
    return (fs::path(run.directory) / name).string();
}

// ---- Input a user types ------------------------------------------------------------------

std::string randomText() {
    // Entries that sit at the edges of what a field may accept: both sides of the signed 16-bit
    // limit (32767, 32768), days that do not exist (31-04-2020, 29-02-2001), decimal points and
    // commas, printf directives, path fragments, and control characters inside a text.
    static const char* const texts[] = {
        "",
        "0",
        "1",
        "2",
        "7",
        "-1",
        "12",
        "99",
        "999",
        "1000",
        "2400",
        "32767",
        "32768",
        "-32768",
        "65536",
        "99999999999",
        "1.5",
        "0,5",
        "-0.5",
        "½",
        "abc",
        "Smith, John",
        "Müller-Lüdenscheid",
        "Éléonore d'Artagnan",
        "  ",
        "1-",
        "-",
        "+",
        "31-12-2036",
        "29-02-2001",
        "1-1-1890",
        "0-0-0",
        "12-13-2000",
        "31-04-2020",
        "2020",
        "BEL",
        "NED",
        "xx",
        "FRA",
        "GM",
        "WIM",
        "1/2",
        "½-½",
        "1-0",
        "0-1",
        "=",
        "+-",
        "W",
        "Z",
        "%s%n%d",
        "\\\\..\\..",
        "../../etc",
        "CON",
        "a\tb",
        "line\rbreak",
    };
    // Cases 3, 4 and 5 share the default, so half of the texts come from the table and a sixth
    // from each of the other three ways.
    switch (pick(6)) {
    case 0: { // a long run of one character
        // One draw a statement: the order of a call's arguments is the compiler's, and the same
        // seed must give the same run in every build.
        const size_t length = 1 + pick(400);
        return std::string(length, static_cast<char>('A' + pick(26)));
    }
    case 1: { // random bytes of code page 1252, control characters too
        // The length is 0 to 39. The bytes run from 1 to 255, so the string has no zero byte that
        // would cut it short where it is treated as a C string.
        std::string s(pick(40), ' ');
        for (char& c : s)
            c = static_cast<char>(1 + pick(255));
        return s;
    }
    case 2: { // digits
        std::string s(1 + pick(12), '0');
        for (char& c : s)
            c = static_cast<char>('0' + pick(10));
        if (chance(20)) s.insert(0, "-");
        return s;
    }
    default:
        return oneOf(texts);
    }
}

// A file a dialog is answered with: the event itself, files the run wrote, a damaged file, an
// empty one, a folder, names the file system refuses, a missing folder.
std::string randomFilePath() {
    static const char* const names[] = {
        "EVENT.VAZ",  "COPY.VAZ",    "COPY2.VAZ",        "AUTOSAVE.VAZ", "GARBAGE.VAZ",
        "EMPTY.VAZ",  "folder",      "missing/NEW.VAZ",  "LIST.TXT",     "LIST.HTM",
        "REPORT.DBF", "REPORT.TXT",  "with space é.VAZ", "EVENT01.VAZ",  "",
        ".",          "BRAVONI.INI",
    };
    // One name in twenty is 254 characters long (250 and the extension). The empty entry and "."
    // both end up as the run's directory itself, where a file is expected.
    const std::string name = chance(5) ? std::string(250, 'N') + ".VAZ" : oneOf(names);
    return inDirectory(name);
}

// Takes in heights of zero, below zero and far too large, and an empty face name. Each field is
// drawn in its own statement, which keeps the order of the draws fixed.
Font randomFont() {
    Font f;
    static const int heights[] = {0, 1, 8, 13, 16, 24, 40, 100, -12, 1000};
    f.height = oneOf(heights);
    f.width = chance(70) ? 0 : static_cast<int>(pick(60));
    f.weight = chance(50) ? 400 : 700;
    f.italic = static_cast<uint8_t>(pick(2));
    static const char* const faces[] = {"Courier New", "Arial", "", "Times New Roman",
                                        "A face name of many letters"};
    f.faceName = oneOf(faces);
    return f;
}

// ---- Dialogs as a user works them --------------------------------------------------------

void deliver(Dialog& d, DialogEvent event, int control = 0, Notify notify = Notify::clicked) {
    DialogMessage m;
    m.event = event;
    m.control = control;
    m.notify = notify;
    deliverDialogMessage(d, m);
}

// moveFocus sends focusLost for these kinds alone; when the focus leaves a button or a check box
// the dialog gets no message.
bool takesFocusLoss(const DialogControl& c) {
    const ControlKind k = c.tmpl.kind;
    return k == ControlKind::edit || k == ControlKind::listBox || k == ControlKind::comboList ||
           k == ControlKind::comboEdit;
}

// The new focus is stored before the message goes out, so the handler already sees where the focus
// went. That handler may end the dialog or change its controls, so callers must look at both
// again. A focus of 0 means that no control has it.
void moveFocus(Dialog& d, int to) {
    if (d.focus == to) return;
    const int from = d.focus;
    d.focus = to;
    if (DialogControl* old = from ? d.find(from) : nullptr)
        if (takesFocusLoss(*old)) deliver(d, DialogEvent::focusLost, from);
}

// The dialog's picture and its owner-draw controls, as the host paints them.
void paintDialog(Dialog& d) {
    if (d.ended) return;
    // The recorded drawing is thrown away. What counts is that the paint handlers run on the
    // dialog's present state and report their faults.
    RecordingCanvas canvas;
    DialogMessage m;
    m.event = DialogEvent::paint;
    m.canvas = &canvas;
    deliverDialogMessage(d, m);
    // Size and ended are tested anew on each turn, and controls are reached by index, because a
    // drawItem handler may end the dialog or add a control, which would invalidate an iterator.
    for (size_t i = 0; i < d.controls.size() && !d.ended; ++i) {
        if (d.controls[i].tmpl.kind != ControlKind::ownerDraw || !d.controls[i].visible) continue;
        RecordingCanvas item;
        DialogMessage draw;
        draw.event = DialogEvent::drawItem;
        draw.control = d.controls[i].tmpl.id;
        draw.canvas = &item;
        deliverDialogMessage(d, draw);
    }
}

// Decides what the random user can touch. Hidden and disabled controls are out, as are kinds that
// take no input; their kinds end in the default.
bool usable(const DialogControl& c) {
    if (!c.enabled || !c.visible) return false;
    switch (c.tmpl.kind) {
    case ControlKind::edit:
    case ControlKind::comboEdit:
    case ControlKind::checkBox:
    case ControlKind::radioButton:
    case ControlKind::pushButton:
    case ControlKind::defPushButton:
    case ControlKind::ownerDraw:
    case ControlKind::comboList:
    case ControlKind::listBox:
        return true;
    default:
        return false;
    }
}

// One thing a user does to a control: types, clicks, picks or double-clicks an item.
void useControl(Dialog& d, int id, bool endingButtons) {
    DialogControl* c = d.find(id);
    if (!c || !usable(*c)) return;
    // OK and Cancel are passed over unless the caller allows them, since they would end most
    // dialogs after an action or two.
    if (!endingButtons && (id == idOk || id == idCancel)) return;
    const ControlKind k = c->tmpl.kind;
    char what[120];
    moveFocus(d, id);
    // Moving the focus ran the old control's focusLost handler, which may have ended the dialog or
    // removed, hidden or disabled this control. The pointer from before may be stale, so the
    // control is looked up and tested again.
    if (d.ended || !(c = d.find(id)) || !usable(*c)) return;
    // An edit field is typed into. A combo box with an edit field is typed into half of the time,
    // and also when it has no items to pick; otherwise it goes on to the picking below.
    if (k == ControlKind::edit || (k == ControlKind::comboEdit && (c->items.empty() || chance(50)))) {
        std::string text = randomText();
        // The text is assigned to the control directly, so the limit on typed length has to be
        // applied here. A limit of 0 cuts nothing.
        if (c->limit > 0 && text.size() > static_cast<size_t>(c->limit))
            text.resize(static_cast<size_t>(c->limit));
        std::snprintf(what, sizeof what, "  %s: type %zu bytes into %d", d.tmpl.name.c_str(), text.size(),
                      id);
        // Texts of 40 bytes or more appear in the log by their length alone.
        note(what + (text.size() < 40 ? " \"" + text + "\"" : std::string()));
        c->text = text;
        deliver(d, DialogEvent::command, id, Notify::changed);
        return;
    }
    if (k == ControlKind::listBox || k == ControlKind::comboList || k == ControlKind::comboEdit) {
        if (c->items.empty()) return;
        const int index = static_cast<int>(pick(static_cast<uint32_t>(c->items.size())));
        // The test of the kind comes first, so the draw is made for list boxes alone.
        const bool twice = k == ControlKind::listBox && chance(25);
        std::snprintf(what, sizeof what, "  %s: %s item %d of %d", d.tmpl.name.c_str(),
                      twice ? "double-click" : "pick", index, id);
        note(what);
        c->selection = index;
        // A combo box shows the chosen item in its text field. It is set before selChange goes
        // out, so a handler that reads the text finds the new choice.
        if (k != ControlKind::listBox) c->text = c->items[static_cast<size_t>(index)];
        deliver(d, DialogEvent::command, id, Notify::selChange);
        // A double-click reaches the dialog as a selection followed by doubleClicked. The second
        // message is left out when the first one has already ended the dialog.
        if (twice && !d.ended) deliver(d, DialogEvent::command, id, Notify::doubleClicked);
        return;
    }
    std::snprintf(what, sizeof what, "  %s: click %d", d.tmpl.name.c_str(), id);
    note(what);
    applyClick(d, *c);
    deliver(d, DialogEvent::command, id, Notify::clicked);
}

// runModal counts on this to get out of a dialog. useControl does nothing when a button does not
// exist or is disabled, so the loop moves on to the other button and then to the close box, which
// gives the result 0.
void endByUser(Dialog& d) {
    // OK most of the time, else Cancel; a dialog that refuses both is closed as by its close box.
    const int first = chance(70) ? idOk : idCancel;
    for (int button : {first, first == idOk ? idCancel : idOk}) {
        if (d.ended) return;
        useControl(d, button, true);
        if (!d.ended) paintDialog(d);
    }
    if (!d.ended) {
        note("  " + d.tmpl.name + ": closed");
        endDialog(d, 0);
    }
}

void workDialog(Dialog& d) {
    // Up to 8 actions, but none from the fourth nested dialog on: runModal has raised depth
    // already, so at 4 the dialog goes straight to endByUser. That keeps dialogs which open
    // further dialogs from piling up.
    const int actions = run.depth > 3 ? 0 : static_cast<int>(pick(9));
    for (int i = 0; i < actions && !d.ended; ++i) {
        if (chance(6)) {
            static const int keys[] = {keyF1, keyF2, keyF5, keyF9, keyF10, keyF12};
            DialogMessage m;
            m.event = DialogEvent::keyDown;
            m.param = oneOf(keys);
            note("  " + d.tmpl.name + ": key " + std::to_string(m.param));
            deliverDialogMessage(d, m);
        } else if (chance(6)) {
            note("  " + d.tmpl.name + ": focus away");
            moveFocus(d, 0);
        } else {
            // Gathered afresh for each action, because the previous one may have enabled, hidden
            // or added controls. If nothing is usable the loop stops and the dialog is left to
            // endByUser.
            std::vector<int> ids;
            for (const DialogControl& c : d.controls)
                if (usable(c)) ids.push_back(c.tmpl.id);
            if (ids.empty()) break;
            const int id = ids[pick(static_cast<uint32_t>(ids.size()))];
            // Even when OK or Cancel is drawn from the list, it is pressed just one time in ten;
            // otherwise the turn passes with no more than a paint.
            useControl(d, id, chance(10));
        }
        if (!d.ended) paintDialog(d);
    }
    endByUser(d);
}

// ---- The backend: the headless host, with a random user in front of it ---------------------

class RandomUserBackend : public PlatformBackend {
  public:
    // Calls that need no decision by a user are passed on to this host. For file, font, print and
    // message boxes an answer is drawn first and given to the host, whose own method then runs
    // with it, so the host's handling of these is exercised too.
    PlatformBackend& host = headlessBackend();

    void runModal(Dialog& d) override {
        note(" dialog " + d.tmpl.name);
        // Registered before init is delivered, since a handler may ask for a repaint already then
        // and dialogRepaint looks in this set to decide who paints. The init handler may also end
        // the dialog at once, hence the test of ended before workDialog.
        run.modal.insert(&d);
        ++run.depth;
        deliver(d, DialogEvent::init);
        paintDialog(d);
        if (!d.ended) workDialog(d);
        --run.depth;
        run.modal.erase(&d);
        note(" dialog " + d.tmpl.name + " ended with " + std::to_string(d.result));
    }
    void showModeless(Dialog& d) override { host.showModeless(d); }
    void closeModeless(Dialog& d) override { host.closeModeless(d); }
    void dialogChanged(Dialog& d, int id) override { host.dialogChanged(d, id); }
    void dialogRepaint(Dialog& d, int id) override {
        // A dialog worked by runModal was not shown through the host, so its repaints are dealt
        // with here. With delivering above 1 nothing is painted at this point; workDialog paints
        // after the action anyway.
        if (run.modal.count(&d)) {
            // A repaint of a dialog the driver works is painted at once, as the host would.
            if (d.delivering <= 1) paintDialog(d);
            return;
        }
        host.dialogRepaint(d, id);
    }
    void dialogControlAdded(Dialog& d, int id) override {
        // For a dialog in the set there is nothing to do: workDialog and paintDialog read
        // d.controls anew and so find the added control by themselves.
        if (!run.modal.count(&d)) host.dialogControlAdded(d, id);
    }
    void dialogBaseUnits(const DialogTemplate& t, int& x, int& y) override { host.dialogBaseUnits(t, x, y); }
    // Goes into the same list as the faults the headless host reports, so check ends the run for
    // either kind.
    void dialogFault(Dialog& d, const std::string& what) override { recordFault(d.tmpl.name + ": " + what); }
    void templateMissing(const std::string& name) override { host.templateMissing(name); }

    int messageBox(const MessageBoxRequest& r) override {
        // Indexed by the value of MessageButtons, so the rows must stay in the order of that
        // enumeration. A repeated answer counts double: in the second row OK comes up one time in
        // three and Cancel two times in three.
        static const int answers[][3] = {
            {answerOk, answerOk, answerOk},
            {answerOk, answerCancel, answerCancel},
            {answerYes, answerNo, answerNo},
            {answerYes, answerNo, answerCancel},
            {answerRetry, answerCancel, answerCancel},
            {answerAbort, answerRetry, answerIgnore},
        };
        const int row = static_cast<int>(r.buttons);
        // A box with a single OK button gets no prepared answer and uses up no draw. For the
        // others the answer must be given to the host before its messageBox is called.
        if (r.buttons != MessageButtons::ok && row >= 0 && row < 6) answerMessage(answers[row][pick(3)]);
        const int answer = host.messageBox(r);
        note(" message " + std::to_string(r.textNumber) + " answered " + std::to_string(answer));
        return answer;
    }

    bool createWindow(const std::string& c) override { return host.createWindow(c); }
    void destroyWindow() override { host.destroyWindow(); }
    void windowTitleChanged() override { host.windowTitleChanged(); }
    void windowMenuChanged() override { host.windowMenuChanged(); }
    void windowScrollChanged(ScrollBar b) override { host.windowScrollChanged(b); }
    void windowCursorChanged() override { host.windowCursorChanged(); }
    void windowIconChanged() override { host.windowIconChanged(); }
    void invalidate(int l, int t, int r, int b) override { host.invalidate(l, t, r, b); }
    Canvas& windowCanvas() override { return host.windowCanvas(); }
    WindowGeometry geometry() override { return host.geometry(); }
    DeviceCaps screenCaps() override { return host.screenCaps(); }
    void captureMouse(bool c) override { host.captureMouse(c); }
    void focusMainWindow() override { host.focusMainWindow(); }
    void messagePosted() override { host.messagePosted(); }
    void runLoop() override { host.runLoop(); }
    void gatherEvents() override { host.gatherEvents(); }
    void timerChanged(int id, int period) override { host.timerChanged(id, period); }

    bool chooseFile(FileChoice& c, bool save) {
        if (chance(20)) {
            cancelFileChoice();
        } else {
            // Drawn in a statement of its own: as an argument beside the second draw, the order of
            // the two would be left to the compiler.
            const std::string path = randomFilePath();
            answerFileChoice(path, static_cast<int>(pick(4)));
        }
        const bool chosen = save ? host.chooseSaveFile(c) : host.chooseOpenFile(c);
        note(std::string(" file dialog: ") + (chosen ? c.fileName : "cancelled"));
        return chosen;
    }
    bool chooseOpenFile(FileChoice& c) override { return chooseFile(c, false); }
    bool chooseSaveFile(FileChoice& c) override { return chooseFile(c, true); }
    bool chooseFont(Font& font, bool printer) override {
        if (chance(25))
            cancelFontChoice();
        else
            answerFontChoice(randomFont());
        const bool chosen = host.chooseFont(font, printer);
        note(" font dialog: " + (chosen ? std::to_string(font.height) : std::string("cancelled")));
        return chosen;
    }
    bool setClipboardText(const std::string& t) override { return host.setClipboardText(t); }
    bool getClipboardText(std::string& t) override {
        // Now and then another program has put something of its own on the clipboard.
        if (chance(15)) {
            static const char* const texts[] = {"", "Smith, John\t1800", "1\t2\t3\r\n\r\n",
                                                "\t\t\t\t\t\t\t\t\t"};
            std::string other = chance(50) ? randomText() : oneOf(texts);
            // Put on the host's clipboard before the read below, so the program meets the foreign
            // text through the same path as its own.
            host.setClipboardText(other);
        }
        return host.getClipboardText(t);
    }
    bool showHelpIndex(const std::string& f) override { return host.showHelpIndex(f); }
    bool printDialog(PrintSetup& setup, bool setupOnly) override {
        if (chance(30)) {
            answerPrintDialog(false);
        } else if (chance(50)) {
            // Starts from the program's own setup, so fields not drawn here keep their values.
            // From runs from -1 to 3 and to from -1 to 6, independently of each other, so a range
            // may be reversed, as in 3 to 1, or begin below the first page.
            PrintSetup s = setup;
            s.copies = static_cast<int>(pick(4));
            s.pageRange = chance(50);
            s.fromPage = static_cast<int>(pick(5)) - 1;
            s.toPage = static_cast<int>(pick(8)) - 1;
            answerPrintDialog(true, &s);
        } else {
            answerPrintDialog(true);
        }
        return host.printDialog(setup, setupOnly);
    }
    bool defaultPrinterCaps(const PrintSetup& s, DeviceCaps& c) override {
        return host.defaultPrinterCaps(s, c);
    }
    std::unique_ptr<PrintJob> openPrintJob(const PrintSetup& s) override { return host.openPrintJob(s); }
};

// Built at the first call and kept until the process ends, because setPlatformBackend is given its
// address.
RandomUserBackend& randomBackend() {
    static RandomUserBackend backend;
    return backend;
}

// ---- The main window as a user works it --------------------------------------------------

void post(WindowEvent event, int code = 0, int x = 0, int y = 0, int modifiers = 0) {
    sendToWindow(event, code, x, y, modifiers);
}

// Walks the submenus as well, and appends to out without clearing it. Entries with a command of 0
// or less are not collected, though their popups are still searched. Whether an item is enabled is
// not looked at, so disabled commands are sent too.
void collectCommands(const std::vector<MenuItem>& items, std::vector<int>& out) {
    for (const MenuItem& item : items) {
        if (item.command > 0) out.push_back(item.command);
        collectCommands(item.popup, out);
    }
}

// About 70 percent of the commands come from the menu as it stands now, 27 percent from the range
// 30 to 159 whether or not the menu has them, and 3 percent from the odd list, in which 29 and 160
// lie just outside that range. An empty menu falls through to the latter two.
int randomCommand() {
    if (chance(70)) {
        std::vector<int> commands;
        collectCommands(windowMenu().items, commands);
        if (!commands.empty()) return commands[pick(static_cast<uint32_t>(commands.size()))];
    }
    if (chance(90)) return 30 + static_cast<int>(pick(130));
    static const int odd[] = {0, -1, 1, 29, 160, 999, 32767, -32768, 1124};
    return oneOf(odd);
}

int listedCount() {
    return listMode ? listedEntrantCount() : tournament.boardCount;
}

// A point a user might click: on a row or a board, on the header lines, in the margin, on the
// names of a board, anywhere in the client area, or outside it.
void randomPoint(int& x, int& y) {
    const int n = listedCount();
    // Reaches three rows beyond either end of the list: with 10 rows pick(16) gives 0 to 15 and k
    // runs from -3 to 12, while the real rows are 0 to 9.
    const int k = static_cast<int>(pick(static_cast<uint32_t>(n + 6))) - 3;
    switch (pick(8)) {
    case 0:
        // The bound is kept at 1 or more here and in the cases below, because a negative size cast
        // to unsigned would become a huge bound. A bound of 1 gives offset 0.
        y = static_cast<int>(listTop()) +
            static_cast<int>(pick(static_cast<uint32_t>(std::max(1, 6 * lineHeight))));
        break;
    case 1:
        y = static_cast<int>(pick(static_cast<uint32_t>(std::max(1, clientHeight + toolbarOffset()))));
        break;
    case 2: {
        static const int far[] = {-100000, -1, 0, 1, 20000, 2000000000, -2000000000};
        y = oneOf(far);
        break;
    }
    default:
        // Five draws in eight end here: a random height inside line k, so clicks land on the upper
        // and lower edge of a row as well as in its middle.
        y = static_cast<int>(positionTop(k, listTop())) +
            static_cast<int>(pick(static_cast<uint32_t>(std::max(1, lineHeight))));
    }
    switch (pick(6)) {
    case 0:
        x = listLeft() + static_cast<int>(pick(10));
        break;
    case 1:
        x = listLeft() + boardColumnX + 4;
        break;
    case 2:
        x = listLeft() + boardColumnX + boardColumnWidth + 4;
        break;
    case 3: {
        static const int far[] = {-100000, -1, 0, 20000, 2000000000};
        x = oneOf(far);
        break;
    }
    default:
        x = static_cast<int>(pick(static_cast<uint32_t>(std::max(1, clientWidth))));
    }
}

void mouseAction() {
    int x = 0, y = 0;
    randomPoint(x, y);
    char what[100];
    switch (pick(7)) {
    case 0:
    case 1:
        std::snprintf(what, sizeof what, "click %d,%d", x, y);
        note(what);
        post(WindowEvent::leftDown, 0, x, y);
        post(WindowEvent::leftUp, 0, x, y);
        break;
    case 2:
        std::snprintf(what, sizeof what, "double click %d,%d", x, y);
        note(what);
        // The order in which Windows reports a double click: down, up, double click, up. The
        // second press comes as leftDoubleClick and not as another leftDown.
        post(WindowEvent::leftDown, 0, x, y);
        post(WindowEvent::leftUp, 0, x, y);
        post(WindowEvent::leftDoubleClick, 0, x, y);
        post(WindowEvent::leftUp, 0, x, y);
        break;
    case 3:
        std::snprintf(what, sizeof what, "right click %d,%d", x, y);
        note(what);
        post(WindowEvent::rightDown, 0, x, y);
        break;
    case 4: {
        // A drag from the margin (or anywhere) to somewhere else, perhaps outside the window,
        // perhaps waiting there while the list scrolls on.
        if (chance(70)) x = listLeft() + static_cast<int>(pick(10));
        std::snprintf(what, sizeof what, "drag from %d,%d", x, y);
        note(what);
        post(WindowEvent::leftDown, 0, x, y);
        const int moves = static_cast<int>(pick(5));
        // Up to four moves with the button held. The clock may go on by 200 to 1000 ms between
        // them, and pumping the messages lets timers fire in the middle of the drag.
        for (int i = 0; i < moves; ++i) {
            randomPoint(x, y);
            post(chance(30) ? WindowEvent::nonClientMouseMove : WindowEvent::mouseMove, 0, x, y,
                 modLeftButton);
            if (chance(30)) {
                advanceClock(200 * (1 + static_cast<int>(pick(5))));
                pumpMessages();
            }
        }
        // About one drag in seven gets no button up, so the next action meets a window that still
        // believes it is being dragged in.
        if (chance(85)) post(chance(30) ? WindowEvent::nonClientLeftUp : WindowEvent::leftUp, 0, x, y);
        break;
    }
    case 5:
        std::snprintf(what, sizeof what, "move %d,%d", x, y);
        note(what);
        post(WindowEvent::mouseMove, 0, x, y);
        break;
    default:
        std::snprintf(what, sizeof what, "button up %d,%d", x, y);
        note(what);
        post(chance(50) ? WindowEvent::leftUp : WindowEvent::nonClientLeftUp, 0, x, y);
    }
}

struct KeyPress {
    int key, modifiers;
};

void keyAction() {
    static const KeyPress accelerators[] = {
        {keyF1, 0},
        {keyF2, 0},
        {keyF3, 0},
        {keyF4, 0},
        {keyF5, 0},
        {keyF6, 0},
        {keyF7, 0},
        {keyF9, 0},
        {keyF10, 0},
        {keyF4, modAlt},
        {keyInsert, 0},
        {keyDelete, 0},
        {keyInsert, modAlt},
        {keyDelete, modAlt},
        {keyDelete, modShift},
        {keyInsert, modControl},
        {keyInsert, modShift},
        {'A', modControl},
        {'K', modControl},
        {'S', modControl},
        {'M', modControl},
        {keyF8, 0},
        {keyF11, 0},
        {keyF12, 0},
        {'Z', modControl},
    };
    static const int plain[] = {keyUp,       keyDown, keyUp,   keyDown,  keyLeft,   keyRight,  keyPageUp,
                                keyPageDown, keyHome, keyEnd,  keyEnter, keyEscape, keyPeriod, keyComma,
                                keyDecimal,  keyTab,  keyBack, keySpace, 'A',       'Q'};
    KeyPress k{0, 0};
    // One key in five is an accelerator, three in ten are digits, mostly from the main row, and
    // half come from the plain list.
    const int kind = static_cast<int>(pick(10));
    if (kind < 2) {
        k = oneOf(accelerators);
    } else if (kind < 5) {
        k.key = chance(80) ? '0' + static_cast<int>(pick(10)) : keyPad0 + static_cast<int>(pick(10));
    } else {
        k.key = oneOf(plain);
        if (chance(5)) k.modifiers = modShift;
    }
    note("key " + std::to_string(k.key) + (k.modifiers ? " with " + std::to_string(k.modifiers) : ""));
    post(WindowEvent::keyDown, k.key, 0, 0, k.modifiers);
    // A real keyboard sends a character after most keys; here it follows now and then, so handlers
    // meet a key down both with and without it. Codes from 256 up get no character message.
    if (k.key < 256 && chance(30)) post(WindowEvent::character, k.key);
}

void scrollAction() {
    const int code = static_cast<int>(pick(9));
    static const int thumbs[] = {0, 1, 7, 100, 1000, 100000, -5, -100000, 2147483647};
    // Half of the positions are extremes, the others lie within 0 to scrollMaxY. With a scrollMaxY
    // of 0 the bound is 1 and the position 0.
    const int thumb = chance(50) ? oneOf(thumbs)
                                 : static_cast<int>(pick(static_cast<uint32_t>(std::max(1, scrollMaxY + 1))));
    const bool vertical = chance(70);
    note(std::string(vertical ? "vscroll " : "hscroll ") + std::to_string(code) + " " +
         std::to_string(thumb));
    // The thumb position travels in the x argument and the kind of scrolling in code.
    post(vertical ? WindowEvent::vScroll : WindowEvent::hScroll, code, thumb);
}

void sizeAction() {
    static const int sizes[][2] = {{0, 0},       {1, 1},           {0, 600},    {800, 0},
                                   {100, 50},    {640, 480},       {1008, 700}, {1920, 1080},
                                   {4000, 3000}, {100000, 100000}, {-5, -5},    {30, 2000}};
    const int* s = sizes[pick(sizeof sizes / sizeof sizes[0])];
    if (chance(30)) {
        // The screen itself changes (another monitor, another resolution).
        static const int dpi[] = {96, 96, 120, 192, 0};
        // Keeps the screen between 0 and 4999 a side: 4000x3000 stays as it is, 100000 becomes 0
        // through the remainder, and -5 keeps its sign in the remainder and is raised to 0.
        const int w = std::max(0, s[0] % 5000), h = std::max(0, s[1] % 5000);
        const int p = oneOf(dpi);
        note("screen " + std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(p));
        setHeadlessScreen(w, h, p);
        // The window is sent the client area that the host reports after the change of screen, not
        // the numbers drawn above.
        const WindowGeometry g = windowGeometry();
        post(WindowEvent::size, 0, g.clientWidth, g.clientHeight);
        return;
    }
    note("size " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
    post(WindowEvent::size, 0, s[0], s[1]);
}

void timeAction() {
    static const int64_t steps[] = {1, 200, 1000, 30000, 60000, 181000, 301000, 3600000};
    const int64_t ms = oneOf(steps);
    note("clock +" + std::to_string(ms) + " ms");
    // Moving the clock and pumping belong together: the pump gives the timers that came due their
    // turn.
    advanceClock(ms);
    pumpMessages();
    if (chance(30)) {
        static const int timers[] = {0, 1, 2, 3, 161, 162, 163, 999};
        const int id = oneOf(timers);
        note("timer " + std::to_string(id));
        // Sent directly, whether or not a timer of that number is running, so the handler also
        // meets ids it did not ask for.
        post(WindowEvent::timer, id);
    }
}

void modelessAction() {
    std::vector<Dialog*> open = openModelessDialogs();
    if (open.empty()) {
        // With no modeless dialog open, one of two commands is sent to the main window instead of
        // letting the turn pass.
        note("toolbar or result help");
        post(WindowEvent::command, chance(50) ? 150 : 94);
        return;
    }
    Dialog& d = *open[pick(static_cast<uint32_t>(open.size()))];
    std::vector<int> ids;
    // Fields and lists are left out because the script below does nothing but click.
    for (const DialogControl& c : d.controls)
        if (usable(c) && c.tmpl.kind != ControlKind::edit && c.tmpl.kind != ControlKind::comboEdit &&
            c.tmpl.kind != ControlKind::listBox && c.tmpl.kind != ControlKind::comboList)
            ids.push_back(c.tmpl.id);
    if (ids.empty()) return;
    const int id = ids[pick(static_cast<uint32_t>(ids.size()))];
    note("modeless " + d.tmpl.name + ": click " + std::to_string(id));
    DialogScript script(d.tmpl.name);
    script.click(id);
    playOnDialog(d, script);
    // The click may have closed the dialog, so d must not be used from here on.
    pumpMessages();
}

void windowAction() {
    // One draw divides the hundred: 30 for commands, 22 keys, 20 mouse, 7 scrolling, 4 sizes, 4
    // paints, 3 languages, 4 time, 4 modeless dialogs, and 1 each for system commands and closing.
    // Closing is kept rare because the next turn has to start the window again.
    const int kind = static_cast<int>(pick(100));
    if (kind < 30) {
        const int command = randomCommand();
        note("command " + std::to_string(command));
        post(WindowEvent::command, command);
    } else if (kind < 52) {
        keyAction();
    } else if (kind < 72) {
        mouseAction();
    } else if (kind < 79) {
        scrollAction();
    } else if (kind < 83) {
        sizeAction();
    } else if (kind < 87) {
        note("paint");
        paintWindow();
    } else if (kind < 90) {
        static const int languages[] = {151, 152, 153};
        const int command = oneOf(languages);
        note("language " + std::to_string(command));
        post(WindowEvent::command, command);
    } else if (kind < 94) {
        timeAction();
    } else if (kind < 98) {
        modelessAction();
    } else if (kind < 99) {
        static const SysCommand sys[] = {SysCommand::minimize, SysCommand::maximize, SysCommand::restore,
                                         SysCommand::close};
        const SysCommand s = oneOf(sys);
        note("system command " + std::to_string(static_cast<int>(s)));
        post(WindowEvent::sysCommand, static_cast<int>(s));
    } else {
        note("close");
        post(WindowEvent::close);
    }
}

// ---- What must always hold ---------------------------------------------------------------

std::string rangeFault() {
    // Returns the first bound that is broken, or an empty string. The counts are tested before the
    // selections, since the later bounds are computed from them. Both limits in a message are
    // inclusive.
    const Tournament& t = tournament;
    char buf[200];
    auto fail = [&](const char* what, long value, long low, long high) {
        std::snprintf(buf, sizeof buf, "%s = %ld outside %ld .. %ld (view %d, %s)", what, value, low, high,
                      ViewMode, listMode ? "list" : "pairings");
        return std::string(buf);
    };
    // The boards shown must fit into both pairing tables. This is held against the program only
    // once a round has been paired.
    if (t.boardCount < 0 || static_cast<size_t>(t.boardCount) > t.currentPairings.size() ||
        static_cast<size_t>(t.boardCount) > t.shownPairings.size())
        if (t.roundsPaired > 0)
            return fail("boards", t.boardCount, 0, static_cast<long>(t.shownPairings.size()));
    if (t.roundsPaired > 0 && (t.shownRound < 1 || t.shownRound > t.roundsPaired))
        return fail("shown round", t.shownRound, 1, t.roundsPaired);
    if (t.orderCount < 0 || static_cast<size_t>(t.orderCount) > t.order.size())
        return fail("order entries", t.orderCount, 0, static_cast<long>(t.order.size()));
    const int n = listMode ? listedEntrantCount() : t.boardCount;
    // -1 stands for no selection and rows count from 0. In an empty list n is 0, which leaves -1
    // as the one value allowed.
    if (selectedRow < -1 || selectedRow >= n) return fail("selected row", selectedRow, -1, n - 1);
    if (!listMode && boardSelected && selectedRow < 0) return fail("selected board", selectedRow, 0, n - 1);
    if (listMode && (rangeStart < -1 || rangeStart >= n)) return fail("range start", rangeStart, -1, n - 1);
    if (listMode && (rangeEnd < -1 || rangeEnd >= n)) return fail("range end", rangeEnd, -1, n - 1);
    if (exchangeMode && listMode) return "exchange mode in a list of entrants";
    // A board has two sides, numbered one after the other: 8 boards allow 0 to 15, and -1 while
    // nothing is picked.
    if (exchangeMode && (pickedSide < -1 || pickedSide >= 2 * t.boardCount))
        return fail("picked side", pickedSide, -1, 2 * t.boardCount - 1);
    // In this view the same variable holds a row of the list and not the side of a board, so its
    // limit is n.
    if (ViewMode == 122 && listMode && (pickedSide < -1 || pickedSide >= n))
        return fail("picked row", pickedSide, -1, n - 1);
    if (scrollY < 0 || scrollY > std::max(0, scrollMaxY))
        return fail("vertical scroll", scrollY, 0, scrollMaxY);
    if (scrollX < 0 || scrollX > 50) return fail("horizontal scroll", scrollX, 0, 50);
    int low = 0, high = 0;
    scrollRange(ScrollBar::vertical, low, high);
    if (scrollPosition(ScrollBar::vertical) < low || scrollPosition(ScrollBar::vertical) > high)
        return fail("vertical scroll bar", scrollPosition(ScrollBar::vertical), low, high);
    return {};
}

std::string roundTripFault() {
    // Writes the tournament, reads it back and writes it again; the two byte strings must be
    // equal. Comparing bytes covers whatever the file format stores without a list of fields to
    // keep up to date, but says nothing about state that is not written.
    std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
    if (bytes.empty()) return "the tables are not consistent with the counts: nothing can be written";
    // decodeTournament reads into the global tournament, so the run's own state has to be put
    // aside first.
    Tournament kept = tournament;
    const bool listRead = pairingListRead;
    std::string detail, fault;
    if (decodeTournament(bytes.data(), bytes.size(), &detail) != FileReadStatus::ok) {
        fault = "what was written is refused: " + detail;
    } else if (!readingNotes.empty()) {
        fault = "what was written reads with a note: " + readingNotes.front();
    } else if (encodeTournament(FileLayout::current) != bytes) {
        fault = "what was written reads back to other bytes";
    }
    // Reached whether or not a fault was found, so the run goes on from the state the user left
    // and not from the one just read. The text of a note has been copied into fault by now, so the
    // notes can be cleared.
    tournament = std::move(kept);
    pairingListRead = listRead;
    readingNotes.clear();
    return fault;
}

void traceState() {
    if (!run.options->traceState || !mainWindowExists()) return;
    const Tournament& t = tournament;
    char buf[240];
    std::snprintf(
        buf, sizeof buf,
        "    [view %d %s%s, round %d of %d, boards %d, rows %d of %d, teams %d, selected %d%s, range %d-%d, "
        "pick %d, scroll %d of %d, %d]",
        ViewMode, listMode ? "list" : "pairings", teamView ? " teams" : "", t.shownRound, t.roundsPaired,
        t.boardCount, listedEntrantCount(), t.orderCount, t.teamCount, selectedRow,
        boardSelected ? " board" : "", rangeStart, rangeEnd, pickedSide, scrollY, scrollMaxY, scrollX);
    note(buf);
}

std::string check(bool roundTrip) {
    // Tested before anything else, since the host can report a fault during an action that also
    // closed the window, and without a window the checks below are skipped.
    if (!run.faults.empty()) return "headless host: " + run.faults.front();
    if (!mainWindowExists()) return {};
    if (std::string f = rangeFault(); !f.empty()) return f;
    static int repaintsSeen = 0;
    // Paints when the program has asked for it, and otherwise one time in ten. The draw is made
    // only when no repaint is due, so it is part of the run's random sequence too.
    if (repaintRequests() != repaintsSeen || chance(10)) {
        repaintsSeen = repaintRequests();
        paintWindow();
        // Read once more because painting may itself ask for a repaint. Without this such a
        // request would make the next check paint again, and so on after each action.
        repaintsSeen = repaintRequests();
        if (!run.faults.empty()) return "headless host while painting: " + run.faults.front();
        // Painting can change the scroll range or the position, so the bounds are tested a second
        // time.
        if (std::string f = rangeFault(); !f.empty()) return "after a paint: " + f;
    }
    if (roundTrip)
        if (std::string f = roundTripFault(); !f.empty()) return f;
    return {};
}

// ---- Starting and ending -----------------------------------------------------------------

const char* const programFiles[] = {"ZIDEDER.DLL", "BRAVNED.DLL",  "BRAVFRA.DLL", "BRAVLGO.DLL",
                                    "CLUBS.DAT",   "CLUBSNED.DAT", "COUNTRY.DAT", "PLAYER.DBF"};

// A program directory of the run's own: the modules and lookup files, the event, a damaged and
// an empty tournament file and a folder for the file dialogs to be answered with. A new one for
// each run (the program remembers what it read from and wrote to each path), and the same name
// for the first run of every process, so that a run gives the same in a process of its own.
bool layOutRunDirectory(const RandomUserOptions& options, const std::vector<uint8_t>& event,
                        std::string& why) {
    static long runs = 0;
    char name[32];
    std::snprintf(name, sizeof name, "run-%06ld", runs++);
    run.directory = (fs::path(options.directory) / name).string();
    std::error_code error;
    // A process killed earlier may have left a directory of this name. A failure here is not
    // looked at, because the next call sets error anew.
    fs::remove_all(run.directory, error);
    fs::create_directories(fs::path(run.directory) / "folder", error);
    if (error) {
        why = "cannot make " + run.directory + ": " + error.message();
        return false;
    }
    for (const char* file : programFiles) {
        const fs::path from = fs::path(options.modules) / file;
        // prepareRandomUser has insisted on the four DLLs, so in practice it is the data files
        // that may be absent, and the program then runs without them.
        if (!fs::exists(from)) continue;
        fs::copy_file(from, fs::path(run.directory) / file, fs::copy_options::overwrite_existing, error);
        if (error) {
            why = "cannot copy " + from.string() + ": " + error.message();
            return false;
        }
    }
    std::ofstream(inDirectory("GARBAGE.VAZ"), std::ios::binary) << "3.07 this is no tournament \x01\x02\xff";
    // Opening the stream is what creates the file; nothing is written to it.
    std::ofstream(inDirectory("EMPTY.VAZ"), std::ios::binary).flush();
    // Without an event there is no EVENT.VAZ, yet randomFilePath may still name it, and the
    // program is then asked for a file that does not exist.
    if (!event.empty())
        std::ofstream(inDirectory("EVENT.VAZ"), std::ios::binary)
            .write(reinterpret_cast<const char*>(event.data()), static_cast<std::streamsize>(event.size()));
    return true;
}

void startWindow(bool withEvent) {
    splashCounter = chance(80) ? 0 : 2;
    if (withEvent)
        bravoniMain(inDirectory("EVENT.VAZ"));
    else
        bravoniMain();
    // bravoniMain may come back with no window, and then there is nothing to send the command to.
    // A startLanguage of 0 leaves the language as the program chose it.
    if (run.options->startLanguage && mainWindowExists()) {
        note("language " + std::to_string(run.options->startLanguage));
        post(WindowEvent::command, run.options->startLanguage);
    }
}

} // namespace

const char* eventKindName(EventKind kind) {
    // In the order of EventKind, so a new kind must be added at the same place in both. A value
    // outside the enumeration gives "?".
    static const char* const names[] = {"none",
                                        "empty",
                                        "one player",
                                        "Swiss",
                                        "Swiss of matches",
                                        "team Swiss",
                                        "round robin",
                                        "team round robin",
                                        "American",
                                        "Keizer",
                                        "board round robin",
                                        "999-player Swiss",
                                        "999 players unpaired"};
    const int k = static_cast<int>(kind);
    return k >= 0 && k < static_cast<int>(EventKind::count) ? names[k] : "?";
}

// Builds a tournament in the program's global tables and returns it as the bytes of a file; kind
// and seed alone decide the variant. It overwrites the current tournament, so it has to be called
// before a run and not during one.
std::vector<uint8_t> eventFile(EventKind kind, uint64_t seed) {
    if (kind == EventKind::none) return {};
    // A stream of its own, with the seed altered, because runRandomUserApart uses the plain seed
    // for the user's actions. The same numbers would otherwise shape both the event and the first
    // actions.
    SeededSource variant(seed ^ 0x5bd1e995u);
    allocateFixedTables();
    GeneratorOptions o;
    o.seed = seed;
    // Starting values for the kinds below, which replace what does not suit them: no clubs one
    // time in three, otherwise 1 to 8; 6 to 25 entrants; 1 to 7 rounds.
    o.clubs = variant.below(3) == 0 ? 0 : 1 + static_cast<int>(variant.below(8));
    o.absencePercent = variant.below(3) == 0 ? static_cast<int>(variant.below(30)) : 0;
    o.playLastRound = variant.below(3) != 0;
    o.sections = variant.below(6) == 0 ? 2 : 1;
    o.entrants = 6 + static_cast<int>(variant.below(20));
    o.rounds = 1 + static_cast<int>(variant.below(7));
    switch (kind) {
    case EventKind::empty:
    case EventKind::onePlayer:
    case EventKind::largeUnpaired:
        // The three kinds without pairings: 0, 1 or 999 entrants, stopped before the first round.
        o.entrants = kind == EventKind::onePlayer ? 1 : kind == EventKind::empty ? 0 : 999;
        o.stopBeforeRound = 0;
        break;
    case EventKind::swiss:
        o.pairingSystem = 0;
        break;
    case EventKind::swissOfMatches:
        o.pairingSystem = 1;
        // An even number of boards: 2, 4, 6 or 8.
        o.boardsPerTeam = 2 * (1 + static_cast<int>(variant.below(4)));
        break;
    case EventKind::teamSwiss:
        o.pairingSystem = 1;
        o.teamTournament = true;
        o.entrants = 4 + static_cast<int>(variant.below(10));
        break;
    case EventKind::roundRobin:
        o.pairingSystem = 2;
        o.entrants = 3 + static_cast<int>(variant.below(10));
        // At most as many rounds as entrants: an odd field needs that many for everyone to meet,
        // since one sits out in each round.
        o.rounds = 1 + static_cast<int>(variant.below(static_cast<uint32_t>(o.entrants)));
        break;
    case EventKind::teamRoundRobin:
        o.pairingSystem = 3;
        o.teamTournament = true;
        o.entrants = 3 + static_cast<int>(variant.below(6));
        o.rounds = 1 + static_cast<int>(variant.below(static_cast<uint32_t>(o.entrants)));
        break;
    case EventKind::american:
    case EventKind::keizer:
        // Now and then the system of matches, of players or (American only) of teams.
        o.pairingSystem = kind == EventKind::american ? 4 : 6;
        if (variant.below(3) == 0) {
            // The system of matches has the number after the plain one: 4 becomes 5 for the
            // American, 6 becomes 7 for Keizer.
            ++o.pairingSystem;
            o.boardsPerTeam = 2 * (1 + static_cast<int>(variant.below(3)));
            // The kind is tested first, so a Keizer event makes no draw here and stays one of
            // players.
            o.teamTournament = kind == EventKind::american && variant.below(2) == 0;
            if (o.teamTournament) o.entrants = 4 + static_cast<int>(variant.below(10));
        }
        break;
    case EventKind::boardRoundRobin:
        o.pairingSystem = 9;
        o.entrants = 3 + static_cast<int>(variant.below(6));
        o.rounds = 1 + static_cast<int>(variant.below(static_cast<uint32_t>(o.entrants)));
        break;
    case EventKind::largeSwiss:
        o.pairingSystem = 0;
        o.entrants = 999;
        o.rounds = 1 + static_cast<int>(variant.below(3));
        o.playLastRound = variant.below(2) != 0;
        break;
    default:
        break;
    }
    // One event in five is left unfinished, stopped before a round from 0 to rounds - 1. The three
    // kinds named here are excluded because they already have their stop set.
    if (kind != EventKind::empty && kind != EventKind::onePlayer && kind != EventKind::largeUnpaired &&
        variant.below(5) == 0)
        o.stopBeforeRound = static_cast<int>(variant.below(static_cast<uint32_t>(o.rounds)));
    // The generator would pair with an empty player table as with none at all: an empty event is
    // a new tournament.
    if (o.entrants == 0) {
        newTournament(true);
        tournament.event.teamTournament = 0;
    } else {
        generateTournament(o);
    }
    // Now and then a team event comes in a file of a version before line-ups, as a club that
    // kept an old program's files has them.
    if (tournament.event.teamTournament && variant.below(6) == 0) return encodeTournamentVersion("2.22");
    return encodeTournament(FileLayout::current);
}

bool prepareRandomUser(const RandomUserOptions& options, std::string* why) {
    std::error_code error;
    fs::create_directories(options.directory, error);
    // The modules are looked for before the error of create_directories is examined, so with both
    // wrong the module is the one reported. why may be null when the caller wants no text.
    for (const char* module : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL", "BRAVLGO.DLL"})
        if (!fs::exists(fs::path(options.modules) / module)) {
            if (why) *why = "no " + (fs::path(options.modules) / module).string();
            return false;
        }
    if (error) {
        if (why) *why = "cannot make " + options.directory + ": " + error.message();
        return false;
    }
    // The settings stay inside the runs' directory whatever happens.
    const std::string config = (fs::path(options.directory) / "config").string();
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    return true;
}

// Prepared at the first call and returned unchanged afterwards, so the name matters just that
// once. A fuzz target has no way to report a failed setup to its caller, so that case aborts the
// process.
RandomUserOptions& fuzzTargetOptions(const char* name) {
    static RandomUserOptions options;
    static bool ready = false;
    if (ready) return options;
    ready = true;
    std::error_code error;
    // On Linux this link leads to the running executable; the modules are expected in the same
    // folder.
    options.modules = fs::read_symlink("/proc/self/exe", error).parent_path().string();
    // The process id keeps the directories of fuzzers running side by side apart.
    options.directory =
        (fs::temp_directory_path() / ("bravoni-" + std::string(name) + "-" + std::to_string(::getpid()))).string();
    std::string why;
    if (!prepareRandomUser(options, &why)) {
        std::fprintf(stderr, "%s: %s\n", name, why.c_str());
        std::abort();
    }
    // Registered after options was constructed, and exit handlers and static destructors run in
    // reverse order, so options still exists when this is called.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(options.directory, ignored);
    });
    return options;
}

RandomUserRun runRandomUser(const std::vector<uint8_t>& event, RandomSource& source,
                            const RandomUserOptions& options) {
    RandomUserRun result;
    // Clears faults and dialogs left from an earlier run in this process before the new pointers
    // are set.
    run = Run{};
    run.source = &source;
    run.options = &options;
    run.result = &result;

    // The working directory belongs to the whole process, so it is remembered here and restored at
    // the end.
    const fs::path before = fs::current_path();
    if (std::string why; !layOutRunDirectory(options, event, why)) {
        result.failure = why;
        run = Run{};
        return result;
    }
    fs::current_path(run.directory);

    resetHeadless();
    // Handler, policy and backend are installed after the reset and before the window starts, so
    // that what happens during startup is already answered by the random user and checked.
    setFaultHandler(recordFault);
    setUnscriptedPolicy(UnscriptedPolicy::cancel);
    setPlatformBackend(&randomBackend());
    // A fixed moment: dates, timers and autosaves then depend on the actions of the run and not on
    // the day it is made.
    setClock(2024, 6, 15, 12, 0, 0);
    // The program keeps its settings and file names in globals, which would carry over from one
    // run to the next in the same process.
    settingsDefaults();
    currentFileName.clear();
    currentDirectory.clear();
    startWindow(!event.empty());
    // Checked with a round trip before the first action, so a fault in the event itself shows up
    // with no actions counted.
    result.failure = check(true);

    int sinceRoundTrip = 0;
    while (result.failure.empty() && result.actions < options.maxActions && !source.exhausted()) {
        // Closing the window is an ordinary thing for the user to do. The program is started
        // again, half of the time with the event, which may differ from the first one by now,
        // since the file dialogs can name EVENT.VAZ for saving. A restart counts as an action.
        if (!mainWindowExists()) {
            note("the window again");
            startWindow(!event.empty() && chance(50));
        } else {
            windowAction();
        }
        ++result.actions;
        traceState();
        // With roundTripEvery at 10 the file check comes after actions 10, 20 and so on; at 1 or
        // less it comes after each of them.
        const bool roundTrip = ++sinceRoundTrip >= options.roundTripEvery;
        if (roundTrip) sinceRoundTrip = 0;
        result.failure = check(roundTrip);
    }

    if (mainWindowExists()) {
        // With both flags cleared nothing counts as unsaved while the window is taken down. This
        // happens while the backend is still installed, because destroying the window calls it.
        tournament.modified = false;
        settingsChanged = false;
        destroyMainWindow();
    }
    resetHeadless();
    setPlatformBackend(nullptr);
    setFaultHandler(nullptr);
    releaseClock();
    // Leave the run's directory before it is removed, so that the process does not stand in a
    // folder that no longer exists.
    fs::current_path(before);
    std::error_code ignored;
    fs::remove_all(run.directory, ignored);
    run = Run{};
    return result;
}

namespace {

// A record is a kind letter, the length in decimal, a line feed and the text: "paint" as a log
// line becomes "L5", a line feed, "paint". The length in front allows a text to contain line feeds
// itself.
void writeRecord(int fd, char kind, const std::string& text) {
    const std::string record = kind + std::to_string(text.size()) + "\n" + text;
    for (size_t at = 0; at < record.size();) {
        // write may take less than it was given, so the rest is sent in further turns. An
        // interrupted call is repeated; another error gives up without a word, and the parent
        // notices when no F record arrives.
        const ssize_t n = ::write(fd, record.data() + at, record.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += static_cast<size_t>(n);
    }
}

bool readRecord(const std::string& in, size_t& at, char& kind, std::string& text) {
    const size_t line = in.find('\n', at);
    if (at >= in.size() || line == std::string::npos) return false;
    kind = in[at];
    const size_t length = std::strtoul(in.c_str() + at + 1, nullptr, 10);
    // A child that died while writing leaves a cut record: a length of 5 followed by three bytes.
    // It is refused, at stays where it was, and the reading in the parent ends there.
    if (line + 1 + length > in.size()) return false;
    text = in.substr(line + 1, length);
    at = line + 1 + length;
    return true;
}

} // namespace

RandomUserRun runRandomUserApart(EventKind kind, uint64_t seed, const RandomUserOptions& options) {
    RandomUserRun result;
    int channel[2];
    if (::pipe(channel) != 0) {
        result.failure = "no pipe for the run's process";
        return result;
    }
    // The child gets a copy of the stdio buffers, and output still waiting in them could come out
    // twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        result.failure = "no process for the run";
        return result;
    }
    if (child == 0) {
        ::close(channel[0]);
        // Set in the child alone. From here on note writes to the pipe instead of result.log, so
        // the log does not have to be sent again at the end.
        logChannel = channel[1];
        // A run that hangs is ended by the alarm's signal: its log ends with the action it hung in.
        if (options.secondsPerRun > 0) ::alarm(static_cast<unsigned>(options.secondsPerRun));
        SeededSource source(seed);
        const RandomUserRun done = runRandomUser(eventFile(kind, seed), source, options);
        // F must be the last record: its arrival tells the parent that the run came to its end,
        // and an empty text in it means that no fault was found.
        writeRecord(channel[1], 'A', std::to_string(done.actions));
        writeRecord(channel[1], 'F', done.failure);
        ::close(channel[1]);
        // Straight out: the parent's exit handlers (and a leak check of a run cut short) are not
        // this process's.
        ::_exit(0);
    }
    ::close(channel[1]);
    // The pipe is read to its end before waitpid. A child with a long log would otherwise block on
    // a full pipe while the parent waits for it to exit. The end is seen only because the parent
    // has closed its own copy of the writing side.
    std::string in;
    char buffer[65536];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        in.append(buffer, static_cast<size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    size_t at = 0;
    bool ended = false;
    char record = 0;
    for (std::string text; readRecord(in, at, record, text);) {
        if (record == 'L') result.log.push_back(text);
        // A run cut short sends no A record, and actions then keeps the value it started with.
        if (record == 'A') result.actions = std::strtol(text.c_str(), nullptr, 10);
        if (record == 'F') {
            result.failure = text;
            ended = true;
        }
    }
    // Three signs of a run that did not finish: a signal, an exit code other than 0, or no F
    // record. One ended by the alarm on Linux reads "killed by signal 14". This text replaces a
    // failure already received, while the log collected so far is kept.
    if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0) || !ended) {
        // The run died on the way (a crash, a sanitizer's report): its log ends with the action
        // it died in; the report is on stderr.
        result.failure = WIFSIGNALED(status)
                             ? "the run's process was killed by signal " + std::to_string(WTERMSIG(status))
                             : "the run's process ended with exit code " +
                                   std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        result.failure += " (its report is on stderr)";
    }
    return result;
}
