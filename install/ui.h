// What the setup program asks of its user and shows them: the dialogs of an interactive
// installation (dialog_ui.h) or the console of an unattended one (console_ui.h).
#pragma once

#include "platform/messages.h"

#include <string>

enum class ErrorChoice { retry, ignore, exit };

// Texts and paths cross this interface as UTF-8, the file system's own bytes (SETUP.INF is read
// as UTF-8 too), so that a folder named with letters beyond ASCII is the same folder in the
// copy, the menu entries and the messages; the dialogs convert to and from the platform's
// code page 1252 at their edge.

class SetupUi {
  public:
    virtual ~SetupUi() = default;
    // The destination dialog: `directory` holds the proposal and gets the choice. false when
    // the user gave up (the exit question answered Yes).
    virtual bool chooseDestination(std::string& directory) = 0;
    // A message; `textNumber` is the setup text it came from (-1 when composed).
    virtual void tell(const std::string& text, const std::string& caption, MessageIcon icon,
                      int textNumber) = 0;
    // The insert-disk dialog for the disk labelled `label`: true to try again with `path` as
    // the user left it, false when cancelled.
    virtual bool askForDisk(const std::string& label, std::string& path) = 0;
    // The copy error dialog with its text; `reason` is the system's own account ("" none).
    virtual ErrorChoice copyError(const std::string& text, const std::string& reason) = 0;

    // The progress dialog. Opened by its first user and closed when the last one lets go;
    // every opening starts the bar at 0 of 100.
    virtual void openProgress() = 0;
    virtual void closeProgress() = 0;
    // Text lines 4001-4004.
    virtual void setProgressLine(int control, const std::string& text) = 0;
    // The bar's range (WM_USER + 0 of the bar) and position (WM_USER + 2).
    virtual void setProgressRange(int range) = 0;
    virtual void setProgressPosition(int position) = 0;
    virtual void advanceProgress(int steps) = 0;
    // Serves what the user did meanwhile; false once they asked to stop and confirmed it.
    virtual bool pump() = 0;
};
