// The screenless backend: what tests and the command line use to answer the program's
// dialogs, message boxes and choices, and to read what it showed, printed and drew.
//
//   expectDialog("NEWPLAYER").type(251, "Smith").check(300).pick(310, 2).press(idOk);
//   answerMessage(answerYes);
//   ... run the command ...
//   messageLog().back().textNumber == 22
//
// Scripts are played in the order they were given; a nested dialog takes the next script.
// Anything the script cannot do (an unknown or disabled control, a missing template, a dialog
// that stays open after its script, an unexpected dialog or question) is a fault: it is noted
// in headlessFaults() and handed to the fault handler (the test support turns it into a
// test failure).
#pragma once

#include "platform/choices.h"
#include "platform/dialogs.h"
#include "platform/headless/recording_canvas.h"
#include "platform/messages.h"
#include "platform/print.h"

#include <functional>
#include <string>
#include <vector>

struct DialogStep {
    enum Kind {
        type,
        typePath,
        check,
        uncheck,
        click,
        pick,
        pickText,
        doubleClick,
        leave,
        inspect,
        key,
        endWith
    } kind = click;
    int control = 0;
    std::string text;
    int index = 0;
    std::function<void(Dialog&)> look;
};

class DialogScript {
  public:
    explicit DialogScript(std::string templateName) : templateName(std::move(templateName)) {}
    // Types into an edit or editable combo box (replacing its text, cut to its limit).
    DialogScript& type(int control, const std::string& text);
    // Types a path (the file system's bytes, UTF-8) into an edit that holds one (setItemPath),
    // as a keyboard with every letter does in a backend that shows them.
    DialogScript& typePath(int control, const std::string& path);
    // Clicks a check box when its state differs.
    DialogScript& check(int control);
    DialogScript& uncheck(int control);
    // Clicks a button, radio button or check box.
    DialogScript& click(int control);
    DialogScript& press(int control) { return click(control); }
    // Chooses an item of a list or combo box by index or by its exact text.
    DialogScript& pick(int control, int index);
    DialogScript& pick(int control, const std::string& text);
    DialogScript& doubleClick(int control, int index);
    // Moves the focus away from the control that has it (its focus-loss message).
    DialogScript& leave();
    // Looks at the dialog as it is at this point of the script.
    DialogScript& inspect(std::function<void(Dialog&)> look);
    // Presses a function key (keyF1-keyF12) while the dialog has the focus.
    DialogScript& key(int keyCode);
    // Ends the dialog as the window system would (Escape, the close box) with `result`.
    DialogScript& close(int result = 0);

    std::string templateName;
    std::vector<DialogStep> steps;
    // Filled when the dialog ran: its end value, and its controls at the end.
    bool ran = false;
    int result = 0;
};

// Queues the script of the next dialog; the reference stays valid until resetHeadless.
DialogScript& expectDialog(const std::string& templateName);
// Scripts not yet played.
int pendingDialogScripts();

// How a dialog or question without a script is answered. `fail` (tests): a fault, and the
// dialog ends with 0, the question with its last button (Cancel or No). The command line
// may accept dialogs as they open (OK) or cancel them, and answer questions with its default.
enum class UnscriptedPolicy { fail, confirm, cancel };
void setUnscriptedPolicy(UnscriptedPolicy policy);

// Message boxes.
struct LoggedMessage {
    std::string text, caption;
    std::string utf8Text; // the text with the real characters of a path it names (UTF-8)
    int textNumber = -1, captionNumber = -1;
    MessageIcon icon = MessageIcon::none;
    MessageButtons buttons = MessageButtons::ok;
    int defaultAnswer = answerNone; // the button Enter would press (answerNone: the first)
    int answer = 0;
};
// The answer to the next question; `expectedText` (>= 0) must be its text number.
void answerMessage(int answer, int expectedText = -1);
const std::vector<LoggedMessage>& messageLog();
int pendingMessageAnswers();

// Texts a script typed into a field shorter than them: what was typed and what the field kept
// (its limit), in the order typed, so that a caller can say what was cut.
struct CutText {
    std::string templateName;
    int control = 0;
    std::string typed, kept;
};
const std::vector<CutText>& cutTextLog();

// File, font and print dialogs.
void answerFileChoice(const std::string& path, int filterIndex = 0); // 0: keep the index
void cancelFileChoice();
const std::vector<FileChoice>& fileChoiceLog(); // what each dialog was asked with
void answerFontChoice(const Font& font);
void cancelFontChoice();
const Font& fontDialogOffered(); // the font the last font dialog opened with
// The print dialog is confirmed unchanged unless answered otherwise.
void answerPrintDialog(bool confirm, const PrintSetup* setup = nullptr);
// The headless printer (A4 at 300 pixels per inch unless changed).
void setHeadlessPrinter(const DeviceCaps& caps, bool present = true);

// A print job that fails at one step: starting the document, the new frame after page `page`
// (1-based) and every later one, or ending the document (a printer gone, a full disk).
struct HeadlessPrintFault {
    enum Step { none, startDocument, newFrame, endDocument } step = none;
    int page = 1;
};
void setHeadlessPrintFault(const HeadlessPrintFault& fault);

struct PrintedDocument {
    std::string name;
    PrintSetup setup;
    std::vector<RecordingCanvas> pages;
    bool ended = false;
    bool aborted = false;
};
const std::vector<PrintedDocument>& printedDocuments();
const std::vector<std::string>& helpLog();
// Whether the machine has something that shows the help (on at the start).
void setHelpViewer(bool present);

// The main window: its geometry, and painting it as the window system would.
// `logPixels`: the screen's pixels per logical inch (192 is a screen of twice the resolution).
void setHeadlessScreen(int width, int height, int logPixels = 96);
// Paints the whole client area into a fresh canvas and returns it.
RecordingCanvas& paintWindow();
// What was drawn on windowCanvas() outside painting.
RecordingCanvas& headlessWindowCanvas();
int repaintRequests();

// A modeless dialog as the user works it: plays `script`'s steps on it. A dialog its procedure
// ended on the way is destroyed at the end (as the window system would); do not use it then.
void playOnDialog(Dialog& dialog, DialogScript& script);
// The modeless dialogs open now.
std::vector<Dialog*> openModelessDialogs();

// Faults of the scripts so far.
const std::vector<std::string>& headlessFaults();
using FaultHandler = void (*)(const std::string& what);
void setFaultHandler(FaultHandler handler);

// Everything back to the start: scripts, logs, faults, the clipboard, the window, the queue.
void resetHeadless();

// What the dialog's paint message drew (the dialog's client area), while it is open.
RecordingCanvas& dialogPaint(Dialog& dialog);
// What owner-draw control `id` drew the last time it was painted (in the control's own
// coordinates, its top left corner at 0, 0), while the dialog is open.
RecordingCanvas& itemPaint(Dialog& dialog, int id);
// How often the keyboard focus was given back to the main window (focusMainWindow).
int mainWindowFocusReturns();
// How often messageBeep sounded.
int beepCount();
