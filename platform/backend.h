// What a backend (headless or Qt) provides to the platform layer. Only backends include this.
#pragma once

#include "platform/choices.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/window.h"

#include <memory>
#include <string>

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    // The text in UTF-8 with the real characters of a path it names (`text` shows those the
    // code page lacks as '?'); what the command line prints.
    std::string utf8Text;
    MessageIcon icon = MessageIcon::none;
    MessageButtons buttons = MessageButtons::ok;
    int textNumber = -1;
    int captionNumber = -1;
    int defaultAnswer = answerNone; // the button Enter presses; answerNone: the first
};

class PlatformBackend {
  public:
    virtual ~PlatformBackend() = default;

    // Dialogs. runModal shows the built dialog, sends init and returns when it has ended.
    virtual void runModal(Dialog& dialog) = 0;
    virtual void showModeless(Dialog& dialog) = 0;
    virtual void closeModeless(Dialog& dialog) = 0;
    // A control's state (or, for id 0, the title or position) changed under the procedure.
    virtual void dialogChanged(Dialog& dialog, int id) = 0;
    virtual void dialogRepaint(Dialog& dialog, int id) = 0;
    // The procedure added control `id` (addDialogControl) to a dialog that is shown.
    virtual void dialogControlAdded(Dialog& dialog, int id) { (void)dialog, (void)id; }
    // Pixels of 4 horizontal and 8 vertical dialog units for a template's font.
    virtual void dialogBaseUnits(const DialogTemplate& tmpl, int& baseX, int& baseY) = 0;
    // The program addressed a control that does not exist, or the like.
    virtual void dialogFault(Dialog& dialog, const std::string& what) = 0;
    // The program asked for a template the active module lacks (the dialog does not open).
    virtual void templateMissing(const std::string& name) = 0;

    virtual int messageBox(const MessageBoxRequest& request) = 0;
    virtual void beep() {}

    // The main window. The portable layer keeps its state (menu, title, scroll ranges, cursor,
    // queue, timers); the backend shows it.
    virtual bool createWindow(const std::string& className) = 0;
    virtual void destroyWindow() = 0;
    virtual void windowTitleChanged() = 0;
    virtual void windowMenuChanged() = 0;
    virtual void windowScrollChanged(ScrollBar bar) = 0;
    virtual void windowCursorChanged() = 0;
    virtual void windowIconChanged() {}
    virtual void invalidate(int left, int top, int right, int bottom) = 0; // right < 0: everything
    virtual Canvas& windowCanvas() = 0;
    virtual WindowGeometry geometry() = 0;
    virtual DeviceCaps screenCaps() = 0;
    virtual void captureMouse(bool capture) = 0;
    // The keyboard goes back to the main window (after a click on the toolbar).
    virtual void focusMainWindow() {}
    // A message was queued / the quit message was posted.
    virtual void messagePosted() = 0;
    // Runs until the portable layer's quit flag is set.
    virtual void runLoop() = 0;
    // Lets the backend gather waiting events into the queue (pumpMessages).
    virtual void gatherEvents() = 0;
    virtual void timerChanged(int id, int periodMs) = 0; // periodMs 0: killed

    virtual bool chooseOpenFile(FileChoice& choice) = 0;
    virtual bool chooseSaveFile(FileChoice& choice) = 0;
    virtual bool chooseFont(Font& font, bool printerFonts) = 0;
    virtual bool setClipboardText(const std::string& text) = 0;
    virtual bool getClipboardText(std::string& text) = 0;
    virtual bool showHelpIndex(const std::string& fileName) = 0;
    virtual bool printDialog(PrintSetup& setup, bool setupOnly) = 0;
    virtual bool defaultPrinterCaps(const PrintSetup& setup, DeviceCaps& caps) = 0;
    virtual std::unique_ptr<PrintJob> openPrintJob(const PrintSetup& setup) = 0;
};

// The backend in use; the headless one unless another was installed.
PlatformBackend& platformBackend();
// nullptr: back to the headless backend.
void setPlatformBackend(PlatformBackend* backend);
PlatformBackend& headlessBackend();

// The portable message queue, for backends: takes the next queued message.
bool takeQueuedMessage(WindowMessage& message);
bool quitPosted();
int quitExitCode();
// Drops the queue, the quit flag and the timers (a new window, a new test).
void resetMessageQueue();
// Offers a message to the accelerator table and then to the window procedure (the message
// loop's order); returns the procedure's answer.
long dispatchWindowMessage(const WindowMessage& message);
