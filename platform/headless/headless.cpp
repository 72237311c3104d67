/*
 * Stands in for a screen, printer and user, so that the program's dialogs, questions and printing
 * run unattended and can be looked at afterwards. The caller first queues dialog scripts and
 * answers; when the program then opens a dialog or asks something, the backend takes the front
 * entry, plays it as the events a user would cause, and logs what happened. Drawing goes to
 * recording canvases instead of a device. Queues, logs and settings live in one shared state,
 * which resetHeadless brings back to its defaults between runs. Whatever departs from the script
 * is reported through fault, which records it and lets the run go on.
 */
#include "platform/headless/headless.h"

#include "platform/backend.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <memory>

// Drawing of one open dialog. A modal dialog has it on the stack of runModal, a modeless one on
// the heap from showModeless to closeModeless, so a null d.backend means that nothing can be
// painted or looked at.
struct DialogBackendData {
    RecordingCanvas paint;
    std::map<int, RecordingCanvas> items; // owner-draw controls, each in its own coordinates
};

namespace {

struct FileAnswer {
    bool confirm = false;
    std::string path;
    // 0 leaves the filter the dialog was opened with.
    int filterIndex = 0;
};
struct FontAnswer {
    bool confirm = false;
    Font font;
};
struct PrintAnswer {
    // True by default, so a print dialog that finds no queued answer is confirmed with the setup
    // it was given.
    bool confirm = true;
    bool hasSetup = false;
    PrintSetup setup;
};
struct MessageScript {
    int answer = 0;
    // A negative number accepts whatever text the question has.
    int expectedText = -1;
};

struct HeadlessState {
    // A deque, because appending to it leaves references to earlier scripts valid; expectDialog
    // hands out such references and runModal holds a pointer while nested dialogs may take further
    // scripts.
    std::deque<DialogScript> scripts; // played from the front
    size_t played = 0;                // scripts at the front already played (kept for the references)
    UnscriptedPolicy policy = UnscriptedPolicy::fail;
    std::deque<MessageScript> answers;
    std::vector<LoggedMessage> messages;
    std::vector<CutText> cuts;
    std::deque<FileAnswer> fileAnswers;
    std::vector<FileChoice> fileLog;
    std::deque<FontAnswer> fontAnswers;
    Font fontOffered; // what the last font dialog opened with
    std::deque<PrintAnswer> printAnswers;
    std::vector<PrintedDocument> documents;
    std::vector<std::string> help;
    bool helpViewer = true;
    std::vector<std::string> faults;
    std::string clipboard;
    // Tells an empty text that was put on the clipboard from a clipboard nothing was put on.
    bool clipboardHasText = false;
    int screenWidth = 1024, screenHeight = 768;
    int logPixels = 96;
    RecordingCanvas windowCanvas;
    // Replaced by each paintWindow, which ends the life of the canvas returned before.
    std::unique_ptr<RecordingCanvas> lastPaint;
    int repaints = 0;
    int focusReturns = 0;
    int beeps = 0;
    DeviceCaps printer;
    bool printerPresent = true;
    HeadlessPrintFault printFault;
    // Pointers without ownership, in the order of opening; closeModeless takes a dialog out.
    std::vector<Dialog*> modeless;
};

// Built on first use. The printer starts as an A4 sheet at 300 dots per inch: 210 mm / 25.4 * 300
// gives 2480 dots across and 297 mm / 25.4 * 300 gives 3508 down. resetHeadless repeats these
// numbers, so change both places together.
HeadlessState& state() {
    static HeadlessState s;
    static bool init = false;
    if (!init) {
        init = true;
        s.printer.horzRes = 2480;
        s.printer.vertRes = 3508;
        s.printer.widthMm = 210;
        s.printer.heightMm = 297;
        s.printer.logPixelsX = s.printer.logPixelsY = 300;
    }
    return s;
}

// Kept outside HeadlessState, so resetHeadless leaves an installed handler in place.
FaultHandler faultHandler = nullptr;

// Records the fault before calling the handler, so the list is complete even when the handler does
// not return. If it does return, the caller carries on with a fallback.
void fault(const std::string& what) {
    state().faults.push_back(what);
    if (faultHandler)
        faultHandler(what);
    else
        std::cerr << "headless: " << what << '\n';
}

// Kinds whose loss of the focus is told to the dialog; leaving a button or check box sends
// nothing.
bool takesFocusLoss(const DialogControl& c) {
    ControlKind k = c.tmpl.kind;
    return k == ControlKind::edit || k == ControlKind::listBox || k == ControlKind::comboList ||
           k == ControlKind::comboEdit;
}

void send(Dialog& d, DialogEvent event, int control, Notify notify = Notify::clicked) {
    DialogMessage m;
    m.event = event;
    m.control = control;
    m.notify = notify;
    deliverDialogMessage(d, m);
}

// Gives the focus to control `to`, 0 meaning none. d.focus is changed before focusLost goes out,
// so the handler already sees the new focus. That handler may end the dialog or change its
// controls, which is why playStep tests d.ended and looks its control up again after this call.
void moveFocus(Dialog& d, int to) {
    if (d.focus == to) return;
    int from = d.focus;
    d.focus = to;
    if (DialogControl* old = from ? d.find(from) : nullptr)
        if (takesFocusLoss(*old)) send(d, DialogEvent::focusLost, from);
}

void paintItem(Dialog& d, int id);

// Draws the dialog itself first, then its visible owner-draw controls. The loop goes by index and
// does not read c after the handler has run, so a handler that adds controls does not disturb it.
void paint(Dialog& d) {
    if (!d.backend) return;
    d.backend->paint.clear();
    DialogMessage m;
    m.event = DialogEvent::paint;
    m.canvas = &d.backend->paint;
    deliverDialogMessage(d, m);
    for (size_t i = 0; i < d.controls.size(); ++i) {
        const DialogControl& c = d.controls[i];
        if (c.tmpl.kind != ControlKind::ownerDraw || !c.visible) continue;
        paintItem(d, c.tmpl.id);
    }
}

void paintItem(Dialog& d, int id) {
    if (!d.backend) return;
    // Makes the canvas at the first drawing. A map keeps this reference valid when the handler
    // causes other items to be added.
    RecordingCanvas& canvas = d.backend->items[id];
    // Each drawing replaces the one before, so the canvas shows the present look and not a
    // history.
    canvas.clear();
    DialogMessage item;
    item.event = DialogEvent::drawItem;
    item.control = id;
    item.canvas = &canvas;
    deliverDialogMessage(d, item);
}

// Opening words of a fault about a step. A very long template name is cut to fit the buffer by
// snprintf.
std::string where(const Dialog& d, const DialogStep& s) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "dialog %s, control %d: ", d.tmpl.name.c_str(), s.control);
    return buf;
}

// Carries out one step as the user would: focus first, then the change in the control, then the
// notification. The kinds that need no control are dealt with before the lookup. A step that
// cannot be done reports a fault and changes nothing, and the script goes on with the next one.
void playStep(Dialog& d, const DialogStep& s) {
    if (s.kind == DialogStep::inspect) {
        if (s.look) s.look(d);
        return;
    }
    if (s.kind == DialogStep::endWith) {
        endDialog(d, s.index);
        return;
    }
    // Focus on no control, so that the field being left reports its loss without another one being
    // touched.
    if (s.kind == DialogStep::leave) {
        moveFocus(d, 0);
        return;
    }
    // The key goes to the dialog as a whole; the focus stays where it is.
    if (s.kind == DialogStep::key) {
        DialogMessage m;
        m.event = DialogEvent::keyDown;
        m.param = s.index;
        deliverDialogMessage(d, m);
        return;
    }
    DialogControl* c = d.find(s.control);
    // -1 is refused even if a control carries that number, since it does not single one out.
    if (!c || s.control == -1) return fault(where(d, s) + "no such control");
    // A user could not reach such a control either, so the step must not get through to the
    // handler.
    if (!c->enabled || !c->visible) return fault(where(d, s) + "the control is disabled or hidden");
    ControlKind k = c->tmpl.kind;
    switch (s.kind) {
    case DialogStep::type:
    case DialogStep::typePath: {
        if (k != ControlKind::edit && k != ControlKind::comboEdit)
            return fault(where(d, s) + "no edit field");
        if (s.kind == DialogStep::typePath && !c->holdsPath)
            return fault(where(d, s) + "the field holds no path");
        // Leaving the old field comes before the new text, so its focusLost handler still sees
        // this field unchanged.
        moveFocus(d, s.control);
        if (d.ended) return; // the focus loss ended the dialog
        c = d.find(s.control);
        // A path field keeps the full path beside the form of it that is shown.
        if (s.kind == DialogStep::typePath) c->path = s.text;
        c->text = s.kind == DialogStep::typePath ? shownPath(s.text) : s.text;
        c->utf8Text.clear();
        c->textSelected = false;
        // A limit of 0 or less means none. The length counts bytes: with a limit of 8,
        // "ABCDEFGHIJ" becomes "ABCDEFGH", and the log of cuts keeps both.
        if (c->limit > 0 && c->text.size() > static_cast<size_t>(c->limit)) {
            c->text.resize(c->limit);
            state().cuts.push_back({d.tmpl.name, s.control, s.text, c->text});
        }
        // Sent after the text is in place, because the handler reads the control and not the
        // message.
        send(d, DialogEvent::command, s.control, Notify::changed);
        break;
    }
    case DialogStep::check:
    // These steps name the state wanted, not a toggle. For check on a box already set, true !=
    // true is false, so there is neither a click nor a command, though the focus has still moved.
    case DialogStep::uncheck: {
        if (k != ControlKind::checkBox) return fault(where(d, s) + "no check box");
        moveFocus(d, s.control);
        if (d.ended) return; // the focus loss ended the dialog
        c = d.find(s.control);
        bool want = s.kind == DialogStep::check;
        if ((c->check != 0) != want) {
            applyClick(d, *c);
            send(d, DialogEvent::command, s.control, Notify::clicked);
        }
        break;
    }
    case DialogStep::click: {
        if (k != ControlKind::checkBox && k != ControlKind::radioButton && k != ControlKind::pushButton &&
            k != ControlKind::defPushButton && k != ControlKind::ownerDraw)
            return fault(where(d, s) + "no button");
        moveFocus(d, s.control);
        if (d.ended) return; // the focus loss ended the dialog
        c = d.find(s.control);
        // The click takes effect before the command, so the handler finds the control in its new
        // state.
        applyClick(d, *c);
        send(d, DialogEvent::command, s.control, Notify::clicked);
        break;
    }
    case DialogStep::pick:
    case DialogStep::pickText:
    case DialogStep::doubleClick: {
        if (k != ControlKind::listBox && k != ControlKind::comboList && k != ControlKind::comboEdit)
            return fault(where(d, s) + "no list");
        int index = s.index;
        // Compares exactly, case included; of equal items the first is taken.
        if (s.kind == DialogStep::pickText) {
            auto it = std::find(c->items.begin(), c->items.end(), s.text);
            if (it == c->items.end()) return fault(where(d, s) + "no item \"" + s.text + "\"");
            index = static_cast<int>(it - c->items.begin());
        }
        // Also catches the empty list, where even index 0 is out of range.
        if (index < 0 || index >= static_cast<int>(c->items.size()))
            return fault(where(d, s) + "no item " + std::to_string(index));
        moveFocus(d, s.control);
        if (d.ended) return; // the focus loss ended the dialog
        c = d.find(s.control);
        c->selection = index;
        // A combo box shows the chosen item as its text; a plain list has just the selection.
        if (k != ControlKind::listBox) c->text = c->items[index];
        send(d, DialogEvent::command, s.control, Notify::selChange);
        // A double click reports the selection first, as its first click would. If that already
        // ended the dialog, the second message is left out.
        if (s.kind == DialogStep::doubleClick && !d.ended)
            send(d, DialogEvent::command, s.control, Notify::doubleClicked);
        break;
    }
    default:
        break;
    }
}

// Presses OK or Cancel so that the program's own handler runs, with its checks. If the button is
// absent or disabled, or the handler keeps the dialog open, the dialog is ended by force with 1 or
// 0, so the program cannot hang here.
void playUnscripted(Dialog& d, UnscriptedPolicy policy) {
    int button = policy == UnscriptedPolicy::confirm ? idOk : idCancel;
    if (DialogControl* c = d.find(button); c && c->enabled)
        send(d, DialogEvent::command, button, Notify::clicked);
    if (!d.ended) endDialog(d, policy == UnscriptedPolicy::confirm ? 1 : 0);
}

// The last button of a set: what an unscripted question is answered with.
int lastButton(MessageButtons b) {
    switch (b) {
    case MessageButtons::ok:
        return answerOk;
    case MessageButtons::okCancel:
        return answerCancel;
    case MessageButtons::yesNo:
        return answerNo;
    case MessageButtons::yesNoCancel:
        return answerCancel;
    case MessageButtons::retryCancel:
        return answerCancel;
    case MessageButtons::abortRetryIgnore:
        return answerIgnore;
    }
    return answerCancel;
}
// What the confirm policy answers. For abort, retry and ignore the first button is abort, so
// confirming does not mean going on there.
int firstButton(MessageButtons b) {
    switch (b) {
    case MessageButtons::ok:
    case MessageButtons::okCancel:
        return answerOk;
    case MessageButtons::yesNo:
    case MessageButtons::yesNoCancel:
        return answerYes;
    case MessageButtons::retryCancel:
        return answerRetry;
    case MessageButtons::abortRetryIgnore:
        return answerAbort;
    }
    return answerOk;
}
// Guards against a scripted answer that the question has no button for, such as answerYes to an
// ok/cancel question.
bool answerFits(MessageButtons b, int a) {
    switch (b) {
    case MessageButtons::ok:
        return a == answerOk;
    case MessageButtons::okCancel:
        return a == answerOk || a == answerCancel;
    case MessageButtons::yesNo:
        return a == answerYes || a == answerNo;
    case MessageButtons::yesNoCancel:
        return a == answerYes || a == answerNo || a == answerCancel;
    case MessageButtons::retryCancel:
        return a == answerRetry || a == answerCancel;
    case MessageButtons::abortRetryIgnore:
        return a == answerAbort || a == answerRetry || a == answerIgnore;
    }
    return false;
}

// Records a print job. Drawing collects on one canvas, and newFrame copies it to the document as a
// finished page. A started job enters the log of documents once, either ended or aborted;
// `finished` keeps it from entering twice.
class HeadlessPrintJob : public PrintJob {
  public:
    HeadlessPrintJob(const PrintSetup& s, const DeviceCaps& caps) : canvasOnPage(caps) { doc.setup = s; }
    // A job dropped half-way is logged as aborted, while one that was never started leaves no
    // entry.
    ~HeadlessPrintJob() override {
        if (started && !finished) abortDocument();
    }
    Canvas& canvas() override { return canvasOnPage; }
    bool startDocument(const std::string& name) override {
        if (started || state().printFault.step == HeadlessPrintFault::startDocument) return false;
        started = true;
        doc.name = name;
        // Whatever was drawn before the start does not get onto the first page.
        canvasOnPage.clear();
        return true;
    }
    bool newFrame() override {
        if (!started || finished) return false;
        const HeadlessPrintFault& f = state().printFault;
        // The size plus one is the number of the page being finished. With f.page 3, the first two
        // calls compare 1 and 2 and succeed; the third compares 3 >= 3 and fails, as do later
        // ones.
        if (f.step == HeadlessPrintFault::newFrame && static_cast<int>(doc.pages.size()) + 1 >= f.page) return false;
        doc.pages.push_back(canvasOnPage);
        doc.pages.back().deviceCaps = canvasOnPage.deviceCaps;
        canvasOnPage.clear();
        return true;
    }
    bool endDocument() override {
        if (!started || finished) return false;
        // A failure set for the end still leaves a record of the job, marked as aborted.
        if (state().printFault.step == HeadlessPrintFault::endDocument) {
            abortDocument();
            return false;
        }
        // Drawing since the last newFrame becomes the last page. When newFrame was the last call
        // the canvas is empty, and no blank page is added.
        if (!canvasOnPage.ops.empty()) newFrame();
        finished = true;
        doc.ended = true;
        state().documents.push_back(doc);
        return true;
    }
    // Does nothing before the start or after the end, so it may be called more than once. An
    // unfinished page is not kept.
    void abortDocument() override {
        if (!started || finished) return;
        finished = true;
        doc.aborted = true;
        state().documents.push_back(doc);
    }

  private:
    RecordingCanvas canvasOnPage;
    PrintedDocument doc;
    bool started = false, finished = false;
};

// The platform's side of dialogs, windows and devices. It holds no data of its own; what it does
// depends on the shared state.
class HeadlessBackend : public PlatformBackend {
  public:
    // Runs a whole modal dialog before returning: init, first paint, then the steps of its script
    // or the policy for unscripted ones. Handlers may open further dialogs, which come through
    // here again and take the following scripts.
    void runModal(Dialog& d) override {
        HeadlessState& s = state();
        DialogBackendData data;
        d.backend = &data;
        DialogScript* script = nullptr;
        if (s.played < s.scripts.size()) {
            if (s.scripts[s.played].templateName == d.tmpl.name)
                script = &s.scripts[s.played++];
            else
                fault("dialog " + d.tmpl.name + " opened where the script expects " +
                      s.scripts[s.played].templateName);
        }
        send(d, DialogEvent::init, 0);
        if (!d.ended) paint(d);
        if (!script) {
            if (s.policy == UnscriptedPolicy::fail) {
                // With scripts left over, the mismatch has been reported above, so a second fault
                // is avoided.
                if (s.played >= s.scripts.size()) fault("dialog " + d.tmpl.name + " opened without a script");
                if (!d.ended) endDialog(d, 0);
            } else if (!d.ended) {
                playUnscripted(d, s.policy);
            }
        } else {
            // i counts the steps begun. If the third of five ends the dialog, i is 3 and 3 < 5
            // reports that the script was longer than the dialog.
            size_t i = 0;
            for (; i < script->steps.size() && !d.ended; ++i)
                playStep(d, script->steps[i]);
            if (!d.ended) {
                fault("dialog " + d.tmpl.name + " is still open after its script");
                // Forces an end, since the caller waits for a result.
                endDialog(d, 0);
            } else if (i < script->steps.size()) {
                fault("dialog " + d.tmpl.name + " ended before its script did");
            }
            script->ran = true;
            script->result = d.result;
        }
        // data dies with this call, so the dialog must not keep pointing to it.
        d.backend = nullptr;
    }

    // Returns at once with the dialog open, so its drawing lives on the heap. No queued script is
    // used up; steps come later through playOnDialog. The dialog is listed before init, so a
    // handler that asks for the open ones finds it.
    void showModeless(Dialog& d) override {
        d.backend = new DialogBackendData;
        state().modeless.push_back(&d);
        send(d, DialogEvent::init, 0);
        paint(d);
    }
    // The counterpart of showModeless and the place where its drawing is freed. Calling it again
    // does no harm, as the pointer is null by then.
    void closeModeless(Dialog& d) override {
        auto& m = state().modeless;
        m.erase(std::remove(m.begin(), m.end(), &d), m.end());
        delete d.backend;
        d.backend = nullptr;
    }
    void dialogChanged(Dialog&, int) override {}
    // Redraws one owner-draw control alone. An id of 0, an unknown one or a control of another
    // kind redraws the whole dialog.
    void dialogRepaint(Dialog& d, int id) override {
        const DialogControl* c = id == 0 ? nullptr : d.find(id);
        if (c && c->tmpl.kind == ControlKind::ownerDraw)
            paintItem(d, id);
        else
            paint(d);
    }
    void dialogControlAdded(Dialog& d, int id) override {
        const DialogControl* c = d.find(id);
        if (c && c->tmpl.kind == ControlKind::ownerDraw) paintItem(d, id);
    }
    void focusMainWindow() override { ++state().focusReturns; }
    void beep() override { ++state().beeps; }
    // Fixed numbers, so layouts come out the same whatever fonts the machine has.
    void dialogBaseUnits(const DialogTemplate&, int& baseX, int& baseY) override {
        baseX = 8;
        baseY = 16;
    }
    void dialogFault(Dialog&, const std::string& what) override { fault(what); }
    void templateMissing(const std::string& name) override {
        // A module that is missing as a whole opens no dialog by design; one that is there
        // must have every template the program asks for.
        const ResourceModule& m = languageModule();
        // Texts or dialogs being present shows that the module was loaded.
        if (!m.texts.empty() || !m.dialogs.empty()) fault("the language module has no template " + name);
        HeadlessState& s = state();
        // Skips the script of a dialog that will not open; otherwise it would block the scripts
        // behind it.
        if (s.played < s.scripts.size() && s.scripts[s.played].templateName == name) ++s.played;
    }

    // Picks the answer in this order: the sole button, the queued answer, then the policy. The
    // question is logged in each case, with the answer the program receives.
    int messageBox(const MessageBoxRequest& r) override {
        HeadlessState& s = state();
        LoggedMessage log;
        log.text = r.text;
        log.caption = r.caption;
        log.utf8Text = r.utf8Text;
        log.textNumber = r.textNumber;
        log.captionNumber = r.captionNumber;
        log.icon = r.icon;
        log.buttons = r.buttons;
        log.defaultAnswer = r.defaultAnswer;
        if (r.buttons == MessageButtons::ok) {
            log.answer = answerOk; // one button: nothing to script
        } else if (!s.answers.empty()) {
            MessageScript a = s.answers.front();
            s.answers.pop_front();
            // A different text is a fault, but the answer is used up and given all the same, so
            // later answers keep their places.
            if (a.expectedText >= 0 && a.expectedText != r.textNumber)
                fault("question text " + std::to_string(r.textNumber) + " where the script expects text " +
                      std::to_string(a.expectedText));
            if (!answerFits(r.buttons, a.answer)) {
                fault("answer " + std::to_string(a.answer) + " is no button of question text " +
                      std::to_string(r.textNumber));
                // The program must not receive an answer it has no branch for.
                a.answer = lastButton(r.buttons);
            }
            log.answer = a.answer;
        } else if (s.policy == UnscriptedPolicy::confirm) {
            log.answer = firstButton(r.buttons);
        } else if (s.policy == UnscriptedPolicy::cancel) {
            log.answer = lastButton(r.buttons);
        } else {
            fault("question text " + std::to_string(r.textNumber) + " (\"" + r.text +
                  "\") without a scripted answer");
            log.answer = lastButton(r.buttons);
        }
        s.messages.push_back(log);
        return log.answer;
    }

    bool createWindow(const std::string&) override {
        state().windowCanvas.clear();
        return true;
    }
    void destroyWindow() override {}
    void windowTitleChanged() override {}
    void windowMenuChanged() override {}
    void windowScrollChanged(ScrollBar) override {}
    void windowCursorChanged() override {}
    // Counts the request without painting; the caller decides when to draw through paintWindow.
    void invalidate(int, int, int, int) override { ++state().repaints; }
    Canvas& windowCanvas() override { return state().windowCanvas; }
    // A window as large as the screen. At 1024 by 768 the client area is 1024 - 8 - 16 = 1000 wide
    // and 768 - 8 - 20 - 20 - 16 = 704 high, and it begins 4 right of and 44 below the window's
    // corner.
    WindowGeometry geometry() override {
        WindowGeometry g;
        g.screenWidth = state().screenWidth;
        g.screenHeight = state().screenHeight;
        g.width = g.screenWidth;
        g.height = g.screenHeight;
        g.captionHeight = 20;
        g.menuHeight = 20;
        g.frameHeight = 4;
        g.hScrollHeight = 16;
        g.clientWidth = g.width - 2 * g.frameHeight - 16;
        g.clientHeight = g.height - 2 * g.frameHeight - g.captionHeight - g.menuHeight - g.hScrollHeight;
        g.clientX = g.x + g.frameHeight;
        g.clientY = g.y + g.frameHeight + g.captionHeight + g.menuHeight;
        return g;
    }
    DeviceCaps screenCaps() override {
        DeviceCaps c = RecordingCanvas().caps();
        c.horzRes = state().screenWidth;
        c.vertRes = state().screenHeight;
        c.logPixelsX = c.logPixelsY = state().logPixels;
        return c;
    }
    void captureMouse(bool) override {}
    void messagePosted() override {}
    void runLoop() override {
        // Without a screen nothing new arrives: the loop ends at the quit message or when the
        // queue runs dry.
        WindowMessage m;
        // The quit test comes before taking a message, so those still queued at a quit are not
        // dispatched. Messages posted by a handler are run in the same loop.
        while (!quitPosted() && takeQueuedMessage(m))
            dispatchWindowMessage(m);
    }
    void gatherEvents() override {}
    void timerChanged(int, int) override {}

    // Serves both the open and the save dialog from one queue, in the order they appear.
    bool chooseFile(FileChoice& c) {
        HeadlessState& s = state();
        // Logged before the answer is applied, so the entry shows what the program asked with.
        s.fileLog.push_back(c);
        if (s.fileAnswers.empty()) {
            // The confirm policy cannot make up a file name, so without an answer the dialog
            // counts as cancelled; the fault is raised under the fail policy alone.
            if (s.policy == UnscriptedPolicy::fail) fault("a file dialog opened without a scripted answer");
            return false;
        }
        FileAnswer a = s.fileAnswers.front();
        s.fileAnswers.pop_front();
        if (!a.confirm) return false;
        c.fileName = a.path;
        if (a.filterIndex > 0) c.filterIndex = a.filterIndex;
        return true;
    }
    bool chooseOpenFile(FileChoice& c) override { return chooseFile(c); }
    bool chooseSaveFile(FileChoice& c) override { return chooseFile(c); }
    // As with files, a missing answer cancels. The font is left untouched unless the answer
    // confirms.
    bool chooseFont(Font& font, bool) override {
        HeadlessState& s = state();
        s.fontOffered = font;
        if (s.fontAnswers.empty()) {
            if (s.policy == UnscriptedPolicy::fail) fault("the font dialog opened without a scripted answer");
            return false;
        }
        FontAnswer a = s.fontAnswers.front();
        s.fontAnswers.pop_front();
        if (a.confirm) font = a.font;
        return a.confirm;
    }
    bool setClipboardText(const std::string& text) override {
        state().clipboard = text;
        state().clipboardHasText = true;
        return true;
    }
    bool getClipboardText(std::string& text) override {
        if (!state().clipboardHasText) return false;
        text = state().clipboard;
        return true;
    }
    bool showHelpIndex(const std::string& fileName) override {
        // The request is logged even when no viewer is present and the call fails.
        state().help.push_back(fileName);
        return state().helpViewer;
    }
    bool printDialog(PrintSetup& setup, bool) override {
        HeadlessState& s = state();
        // Fails before taking an answer, so a queued one waits for a later call with a printer.
        if (!s.printerPresent) return false;
        PrintAnswer a;
        if (!s.printAnswers.empty()) {
            a = s.printAnswers.front();
            s.printAnswers.pop_front();
        }
        if (!a.confirm) return false;
        if (a.hasSetup) setup = a.setup;
        setup.valid = true;
        return true;
    }
    bool defaultPrinterCaps(const PrintSetup&, DeviceCaps& caps) override {
        if (!state().printerPresent) return false;
        caps = state().printer;
        return true;
    }
    std::unique_ptr<PrintJob> openPrintJob(const PrintSetup& setup) override {
        if (!state().printerPresent) return nullptr;
        return std::make_unique<HeadlessPrintJob>(setup, state().printer);
    }
};

} // namespace

PlatformBackend& headlessBackend() {
    static HeadlessBackend backend;
    return backend;
}

// The builders append a step and return the script, so calls can be chained. The braces give kind,
// control, text, index and look in that order; the index slot also carries the key code of key and
// the result of close.
DialogScript& DialogScript::type(int control, const std::string& text) {
    steps.push_back({DialogStep::type, control, text, 0, {}});
    return *this;
}

DialogScript& DialogScript::typePath(int control, const std::string& path) {
    steps.push_back({DialogStep::typePath, control, path, 0, {}});
    return *this;
}

DialogScript& DialogScript::check(int control) {
    steps.push_back({DialogStep::check, control, {}, 0, {}});
    return *this;
}
DialogScript& DialogScript::uncheck(int control) {
    steps.push_back({DialogStep::uncheck, control, {}, 0, {}});
    return *this;
}
DialogScript& DialogScript::click(int control) {
    steps.push_back({DialogStep::click, control, {}, 0, {}});
    return *this;
}
DialogScript& DialogScript::pick(int control, int index) {
    steps.push_back({DialogStep::pick, control, {}, index, {}});
    return *this;
}
// The text is looked up when the step is played, so the program may fill the list as late as that.
DialogScript& DialogScript::pick(int control, const std::string& text) {
    steps.push_back({DialogStep::pickText, control, text, 0, {}});
    return *this;
}
DialogScript& DialogScript::doubleClick(int control, int index) {
    steps.push_back({DialogStep::doubleClick, control, {}, index, {}});
    return *this;
}
DialogScript& DialogScript::leave() {
    steps.push_back({DialogStep::leave, 0, {}, 0, {}});
    return *this;
}
DialogScript& DialogScript::inspect(std::function<void(Dialog&)> look) {
    steps.push_back({DialogStep::inspect, 0, {}, 0, std::move(look)});
    return *this;
}
DialogScript& DialogScript::key(int keyCode) {
    steps.push_back({DialogStep::key, 0, {}, keyCode, {}});
    return *this;
}
DialogScript& DialogScript::close(int result) {
    steps.push_back({DialogStep::endWith, 0, {}, result, {}});
    return *this;
}

// Queues a script behind the others; dialogs must open in the order of these calls. The reference
// holds while more are queued, until resetHeadless, and its ran and result can be read after the
// dialog has closed.
DialogScript& expectDialog(const std::string& templateName) {
    state().scripts.emplace_back(templateName);
    return state().scripts.back();
}
// With three scripts queued and two played it returns 1. Anything but 0 at the end means that a
// dialog did not open as expected.
int pendingDialogScripts() {
    return static_cast<int>(state().scripts.size() - state().played);
}
void setUnscriptedPolicy(UnscriptedPolicy policy) {
    state().policy = policy;
}

void answerMessage(int answer, int expectedText) {
    state().answers.push_back({answer, expectedText});
}
const std::vector<LoggedMessage>& messageLog() {
    return state().messages;
}
const std::vector<CutText>& cutTextLog() {
    return state().cuts;
}
int pendingMessageAnswers() {
    return static_cast<int>(state().answers.size());
}

void answerFileChoice(const std::string& path, int filterIndex) {
    state().fileAnswers.push_back({true, path, filterIndex});
}
void cancelFileChoice() {
    state().fileAnswers.push_back({false, {}, 0});
}
const std::vector<FileChoice>& fileChoiceLog() {
    return state().fileLog;
}
void answerFontChoice(const Font& font) {
    state().fontAnswers.push_back({true, font});
}
void cancelFontChoice() {
    state().fontAnswers.push_back({false, {}});
}
const Font& fontDialogOffered() {
    return state().fontOffered;
}
// The setup is copied, so the caller's may go away. A null one leaves the program's setup as it
// was.
void answerPrintDialog(bool confirm, const PrintSetup* setup) {
    PrintAnswer a;
    a.confirm = confirm;
    if (setup) {
        a.hasSetup = true;
        a.setup = *setup;
    }
    state().printAnswers.push_back(a);
}
// Stays in force for following jobs until it is set again or reset.
void setHeadlessPrintFault(const HeadlessPrintFault& fault) {
    state().printFault = fault;
}
void setHeadlessPrinter(const DeviceCaps& caps, bool present) {
    state().printer = caps;
    state().printerPresent = present;
}
const std::vector<PrintedDocument>& printedDocuments() {
    return state().documents;
}
const std::vector<std::string>& helpLog() {
    return state().help;
}
void setHelpViewer(bool present) {
    state().helpViewer = present;
}

void setHeadlessScreen(int width, int height, int logPixels) {
    state().screenWidth = width;
    state().screenHeight = height;
    // A resolution of 0 or less falls back to 96.
    state().logPixels = logPixels > 0 ? logPixels : 96;
}

// Has the program paint its window at once onto a fresh canvas with the present screen size. This
// is apart from windowCanvas, which takes drawing outside a paint message. The reference holds
// until the next call or a reset.
RecordingCanvas& paintWindow() {
    HeadlessState& s = state();
    s.lastPaint = std::make_unique<RecordingCanvas>(headlessBackend().screenCaps());
    WindowGeometry g = headlessBackend().geometry();
    WindowMessage m;
    m.event = WindowEvent::paint;
    m.canvas = s.lastPaint.get();
    m.width = g.clientWidth;
    m.height = g.clientHeight;
    sendWindowMessage(m);
    return *s.lastPaint;
}

RecordingCanvas& headlessWindowCanvas() {
    return state().windowCanvas;
}
int repaintRequests() {
    return state().repaints;
}

// Plays steps on an open modeless dialog and may be called repeatedly. Unlike runModal it reports
// no fault when the dialog stays open or ends early, as staying open is normal here.
void playOnDialog(Dialog& d, DialogScript& script) {
    for (size_t i = 0; i < script.steps.size() && !d.ended; ++i)
        playStep(d, script.steps[i]);
    script.ran = true;
    script.result = d.result;
    // Comes last, after the result has been read; d is not touched after it.
    finishModelessDialog(d);
}

// Returns a copy, so a caller may close dialogs while going through it.
std::vector<Dialog*> openModelessDialogs() {
    return state().modeless;
}

// The drawing of an owner-draw control while its dialog is open; for a modal dialog that means
// from within an inspect step. A closed dialog gives a shared canvas, emptied anew, and an id not
// drawn yet gives an empty one.
RecordingCanvas& itemPaint(Dialog& d, int id) {
    static RecordingCanvas none;
    if (!d.backend) {
        none.clear();
        return none;
    }
    return d.backend->items[id];
}

int mainWindowFocusReturns() {
    return state().focusReturns;
}

int beepCount() {
    return state().beeps;
}

RecordingCanvas& dialogPaint(Dialog& d) {
    static RecordingCanvas none;
    if (!d.backend) {
        none.clear();
        return none;
    }
    return d.backend->paint;
}

const std::vector<std::string>& headlessFaults() {
    return state().faults;
}
void setFaultHandler(FaultHandler handler) {
    faultHandler = handler;
}

// Closes the window and dialogs before clearing, because their handlers may still run and write to
// the logs. Clearing the scripts ends the references from expectDialog. The modeless list is not
// cleared here, since its entries leave through closeModeless.
void resetHeadless() {
    if (mainWindowExists()) destroyMainWindow();
    closeAllModelessDialogs();
    resetMessageQueue();
    HeadlessState& s = state();
    s.scripts.clear();
    s.played = 0;
    s.policy = UnscriptedPolicy::fail;
    s.answers.clear();
    s.messages.clear();
    s.cuts.clear();
    s.fileAnswers.clear();
    s.fileLog.clear();
    s.fontAnswers.clear();
    s.fontOffered = Font{};
    s.printAnswers.clear();
    s.documents.clear();
    s.help.clear();
    s.helpViewer = true;
    s.faults.clear();
    s.clipboard.clear();
    s.clipboardHasText = false;
    s.screenWidth = 1024;
    s.screenHeight = 768;
    s.logPixels = 96;
    s.windowCanvas.clear();
    s.lastPaint.reset();
    s.repaints = 0;
    s.focusReturns = 0;
    s.beeps = 0;
    s.printer.horzRes = 2480;
    s.printer.vertRes = 3508;
    s.printer.widthMm = 210;
    s.printer.heightMm = 297;
    s.printer.logPixelsX = s.printer.logPixelsY = 300;
    s.printerPresent = true;
    s.printFault = HeadlessPrintFault{};
}
