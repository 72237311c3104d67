/*
 * Puts the setup's questions, errors and progress into dialogs and returns what the user typed or
 * chose. A method stores its texts in members, points `opening` at itself and runs a template; the
 * dialog procedure takes over that pointer at its init message and fills the controls from the
 * members. The path dialogs write the typed path back on OK. The progress dialog is modeless and
 * stays open between calls: its procedure only sets stopRequested, which pump reports to the
 * copying loop.
 */
#include "install/dialog_ui.h"

#include "install/texts.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

constexpr int idDestination = 200;
constexpr int idDiskLabel = 12;
constexpr int idDiskPath = 11;
constexpr int idErrorText = 4001;
// The ids of these three buttons are also the results of the error dialog, which copyError
// compares with them.
constexpr int idRetry = 5;
constexpr int idIgnore = 6;
constexpr int idExit = 4;
constexpr int idBar = 401;

// The procedures reach their DialogUi through the dialog's free word.
DialogUi& uiOf(Dialog& d) {
    // Valid only after adopt has filled the word, so the init branches call adopt first.
    return *reinterpret_cast<DialogUi*>(d.userData);
}

// Set before a dialog runs, taken by its init message.
DialogUi* opening = nullptr;

void adopt(Dialog& d) {
    // A word that is already set is kept, so a dialog stays with the object that opened it.
    if (!d.userData) d.userData = reinterpret_cast<long>(opening);
}

int WSINSTALLDLG(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        adopt(d);
        // Centred across, a third of the way down the screen.
        WindowGeometry g = windowGeometry();
        // A dialog of 300 by 180 pixels on a screen of 640 by 480 goes to (640 - 300) / 2 = 170
        // and (480 - 180) / 3 = 100.
        moveDialog(d, (g.screenWidth - d.width) / 2, (g.screenHeight - d.height) / 3);
        setItemPath(d, idDestination, uiOf(d).typed);
        // Typing replaces the proposal.
        selectItemText(d, idDestination);
        setItemFocus(d, idDestination);
        return 1;
    }
    if (m.event != DialogEvent::command || m.notify != Notify::clicked) return 0;
    if (m.control == idOk) {
        // The path is read before endDialog, while the control still exists.
        uiOf(d).typed = getItemPath(d, idDestination);
        endDialog(d, 1);
        return 1;
    }
    if (m.control == idCancel) {
        // Answering no leaves the dialog open with the typed text in place.
        if (uiOf(d).confirmExit()) endDialog(d, 0);
        return 1;
    }
    return 0;
}

int WSDISKDLG(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        adopt(d);
        messageBeep();
        setItemTextUtf8(d, idDiskLabel, uiOf(d).diskLabel);
        setItemPath(d, idDiskPath, uiOf(d).typed);
        setItemFocus(d, idDiskPath);
        return 1;
    }
    if (m.event != DialogEvent::command || m.notify != Notify::clicked) return 0;
    if (m.control == idOk) {
        uiOf(d).typed = getItemPath(d, idDiskPath);
        endDialog(d, 1);
        return 1;
    }
    if (m.control == idCancel) {
        // `typed` is not updated on Cancel; askForDisk returns false, and CopyJob goes on to its
        // error choice.
        endDialog(d, 0);
        return 1;
    }
    return 0;
}

int WSERRORDLG(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        adopt(d);
        setItemTextUtf8(d, idErrorText, uiOf(d).errorText);
        return 1;
    }
    if (m.event != DialogEvent::command || m.notify != Notify::clicked) return 0;
    if (m.control == idRetry || m.control == idIgnore || m.control == idExit) {
        endDialog(d, m.control);
        return 1;
    }
    return 0;
}

int PRODLGPROC(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        adopt(d);
        // Clears the text lines, so that nothing from the template shows before setProgressLine
        // fills them.
        for (int id = 4001; id <= 4004; ++id)
            setItemText(d, id, "");
        return 1;
    case DialogEvent::drawItem:
        if (m.control == idBar && m.canvas) {
            const ControlTemplate* t = d.tmpl.control(idBar);
            int w = t ? dialogUnitsToPixelsX(d.tmpl, t->width) : 0;
            int h = t ? dialogUnitsToPixelsY(d.tmpl, t->height) : 0;
            // A canvas less than 8 pixels wider than the control, or narrower than it, sets the
            // width itself. For a control of 300 pixels, a canvas of 304 gives 304, while one of
            // 310 leaves 300.
            if (m.canvas->caps().horzRes > 0 && m.canvas->caps().horzRes < w + 8)
                w = m.canvas->caps().horzRes;
            paintProgressBar(*m.canvas, w, h, uiOf(d).progressBar(), uiOf(d).monochrome);
        }
        return 1;
    case DialogEvent::keyDown:
        if (m.param != keyF3) return 0;
        [[fallthrough]];
    case DialogEvent::command:
        // The event is tested again because F3 falls through to here, and a key press is no button
        // click to be matched by control and notification.
        if (m.event == DialogEvent::command && (m.control != idCancel || m.notify != Notify::clicked))
            return 0;
        // Once a stop is requested, the question is not asked again. The dialog stays open;
        // CopyJob ends at its next pump.
        if (!uiOf(d).stopRequested && uiOf(d).confirmExit()) uiOf(d).stopRequested = true;
        return 1;
    default:
        return 0;
    }
}

// What the platform's controls show of a text of the setup (UTF-8).
std::string shown(const std::string& text) {
    return cp1252FromUtf8(text);
}

} // namespace

DialogUi::~DialogUi() {
    if (progress) closeModelessDialog(progress);
}

// Works on a copy, so the stored template keeps its references for the next use. An unknown name
// gives an empty template.
DialogTemplate DialogUi::resolved(const char* name) const {
    const DialogTemplate* t = setupTemplate(name);
    DialogTemplate copy = t ? *t : DialogTemplate{};
    copy.caption = shown(infResolve(setup.inf, copy.caption));
    for (auto& c : copy.controls)
        c.text = shown(infResolve(setup.inf, c.text));
    return copy;
}

bool DialogUi::confirmExit() {
    // No is the default: Enter does not throw an installation away.
    return messageBoxText(setupText(textExitQuestion), setupText(textInstallError), MessageIcon::warning,
                          MessageButtons::yesNo, textExitQuestion, textInstallError, answerNo) == answerYes;
}

bool DialogUi::chooseDestination(std::string& directory) {
    typed = directory;
    opening = this;
    int r = runDialogTemplate(nullptr, WSINSTALLDLG, resolved("11"));
    opening = nullptr;
    // The caller's directory changes only after OK; another result leaves it as it was.
    if (r != 1) return false;
    directory = typed;
    return true;
}

void DialogUi::tell(const std::string& text, const std::string& caption, MessageIcon icon, int textNumber) {
    messageBoxUtf8(text, caption, icon, MessageButtons::ok, textNumber);
}

bool DialogUi::askForDisk(const std::string& label, std::string& path) {
    diskLabel = label;
    typed = path;
    opening = this;
    int r = runDialogTemplate(progress, WSDISKDLG, resolved("16"));
    opening = nullptr;
    if (r != 1) return false;
    path = typed;
    return true;
}

ErrorChoice DialogUi::copyError(const std::string& text, const std::string&) {
    errorText = text;
    opening = this;
    int r = runDialogTemplate(progress, WSERRORDLG, resolved("19"));
    opening = nullptr;
    if (r == idRetry) return ErrorChoice::retry;
    if (r == idIgnore) return ErrorChoice::ignore;
    // A result that is neither retry nor ignore ends the copying, so a dialog closed in another
    // way never repeats or skips a file.
    return ErrorChoice::exit;
}

void DialogUi::openProgress() {
    // Nested users share one dialog: only the first opens it and resets the bar.
    if (progressUsers++ > 0) return;
    bar = ProgressBar{};
    opening = this;
    DialogTemplate t = resolved("400");
    progress = openModelessDialogTemplate(PRODLGPROC, t);
    opening = nullptr;
    if (progress) {
        WindowGeometry g = windowGeometry();
        moveDialog(*progress, (g.screenWidth - progress->width) / 2, (g.screenHeight - progress->height) / 3);
    }
}

void DialogUi::closeProgress() {
    // The dialog closes with its last user; a call without a matching open does nothing.
    if (progressUsers == 0 || --progressUsers > 0) return;
    if (progress) closeModelessDialog(progress);
    progress = nullptr;
}

void DialogUi::setProgressLine(int control, const std::string& text) {
    if (progress) setItemTextUtf8(*progress, control, text);
}

void DialogUi::setProgressRange(int range) {
    // The bar is kept up to date even without a dialog. The repaint reaches the drawItem branch of
    // PRODLGPROC, which reads it from here.
    bar.range = range;
    if (progress) repaintItem(*progress, idBar);
}

void DialogUi::setProgressPosition(int position) {
    bar.position = position;
    if (progress) repaintItem(*progress, idBar);
}

void DialogUi::advanceProgress(int steps) {
    bar.position += steps;
    if (progress) repaintItem(*progress, idBar);
}

bool DialogUi::pump() {
    // Messages are handled before the flag is read, so a confirmed Cancel or F3 counts in this
    // same call. Copying runs no message loop of its own, and the progress dialog depends on these
    // calls to react.
    pumpMessages();
    return !stopRequested;
}
