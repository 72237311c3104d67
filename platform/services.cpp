/*
 * Gives callers plain functions for message boxes, file, font and print dialogs, the clipboard and
 * help, and hands each request to the current backend. The message box functions first fill one
 * MessageBoxRequest that carries the message in code page 1252 and in UTF-8, so a backend can use
 * either form. The backend is looked up again at each call, so a newly set one serves the next
 * request.
 */
#include "platform/backend.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace {
PlatformBackend* installed = nullptr;
}

// With nothing installed the headless backend answers, so callers need no null check.
PlatformBackend& platformBackend() {
    return installed ? *installed : headlessBackend();
}
// Keeps the bare pointer without owning it: the backend must outlive its use here. nullptr goes
// back to the headless backend.
void setPlatformBackend(PlatformBackend* backend) {
    installed = backend;
}

int messageBox(int textNumber, int captionNumber, MessageIcon icon, MessageButtons buttons) {
    return messageBoxText(moduleText(textNumber), moduleText(captionNumber), icon, buttons, textNumber,
                          captionNumber);
}

// The suffix must be code page 1252 like the module text, since messageBoxText converts the joined
// string as a whole.
int messageBoxWith(int textNumber, const std::string& suffix, int captionNumber, MessageIcon icon,
                   MessageButtons buttons) {
    return messageBoxText(moduleText(textNumber) + suffix, moduleText(captionNumber), icon, buttons,
                          textNumber, captionNumber);
}

void messageBeep() {
    platformBackend().beep();
}

int messageBoxText(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons, int textNumber, int captionNumber, int defaultAnswer) {
    MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.utf8Text = utf8FromCp1252(text);
    r.icon = icon;
    r.buttons = buttons;
    r.textNumber = textNumber;
    r.captionNumber = captionNumber;
    r.defaultAnswer = defaultAnswer;
    return platformBackend().messageBox(r);
}

int messageBoxWithPath(const std::string& before, const std::string& path, const std::string& after,
                       const std::string& caption, MessageIcon icon, MessageButtons buttons, int textNumber,
                       int captionNumber) {
    MessageBoxRequest r;
    r.text = before + shownPath(path) + after;
    r.caption = caption;
    // The parts are converted one by one because the path has its own UTF-8 form; converting
    // r.text instead would keep just what shownPath returned.
    r.utf8Text = utf8FromCp1252(before) + pathUtf8(path) + utf8FromCp1252(after);
    r.icon = icon;
    r.buttons = buttons;
    r.textNumber = textNumber;
    r.captionNumber = captionNumber;
    return platformBackend().messageBox(r);
}

int messageBoxUtf8(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons, int textNumber) {
    MessageBoxRequest r;
    // A character the code page lacks becomes '?' here, while utf8Text still has it.
    r.text = cp1252FromUtf8(text);
    r.caption = cp1252FromUtf8(caption);
    r.utf8Text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.textNumber = textNumber;
    return platformBackend().messageBox(r);
}

int messageBoxWithPath(int textNumber, const std::string& path, const std::string& after, int captionNumber,
                       MessageIcon icon, MessageButtons buttons) {
    return messageBoxWithPath(moduleText(textNumber), path, after, moduleText(captionNumber), icon, buttons,
                              textNumber, captionNumber);
}

// The result has NUL characters inside it, so its length must come from size(); a C string
// function would stop at the first one.
std::string fileDialogFilterText() {
    std::string filter = loadText(110);
    if (!filter.empty()) {
        // The text brings its own separator as its last character: "Text|*.txt|" becomes "Text",
        // NUL, "*.txt", NUL. It is copied first because the loop overwrites that last character
        // too.
        const char separator = filter.back();
        for (char& c : filter)
            if (c == separator) c = '\0';
    }
    return filter;
}

bool chooseOpenFile(FileChoice& choice) {
    return platformBackend().chooseOpenFile(choice);
}
bool chooseSaveFile(FileChoice& choice) {
    return platformBackend().chooseSaveFile(choice);
}
bool chooseFont(Font& font, bool printerFonts) {
    return platformBackend().chooseFont(font, printerFonts);
}
bool setClipboardText(const std::string& text) {
    return platformBackend().setClipboardText(text);
}
bool getClipboardText(std::string& text) {
    return platformBackend().getClipboardText(text);
}
bool showHelpIndex(const std::string& fileName) {
    return platformBackend().showHelpIndex(fileName);
}
bool printDialog(PrintSetup& setup, bool setupOnly) {
    return platformBackend().printDialog(setup, setupOnly);
}
bool defaultPrinterCaps(const PrintSetup& setup, DeviceCaps& caps) {
    return platformBackend().defaultPrinterCaps(setup, caps);
}
// The caller owns the returned job.
std::unique_ptr<PrintJob> openPrintJob(const PrintSetup& setup) {
    return platformBackend().openPrintJob(setup);
}
