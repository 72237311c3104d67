// The interactive setup: the destination dialog (11), the insert-disk dialog (16), the copy
// error dialog (19), the modeless progress dialog (400) with its painted bar, message boxes and
// the exit question, all through the platform's dialogs. Every dialog's caption and control
// texts that name a SETUP.INF key ("dialog.caption") show that key's value.
#pragma once

#include "install/progress.h"
#include "install/setup.h"
#include "install/ui.h"
#include "platform/dialogs.h"

class DialogUi : public SetupUi {
  public:
    explicit DialogUi(const Setup& setup) : setup(setup) {}
    ~DialogUi() override;
    bool chooseDestination(std::string& directory) override;
    void tell(const std::string& text, const std::string& caption, MessageIcon icon, int textNumber) override;
    bool askForDisk(const std::string& label, std::string& path) override;
    ErrorChoice copyError(const std::string& text, const std::string& reason) override;
    void openProgress() override;
    void closeProgress() override;
    void setProgressLine(int control, const std::string& text) override;
    void setProgressRange(int range) override;
    void setProgressPosition(int position) override;
    void advanceProgress(int steps) override;
    bool pump() override;

    // The open progress dialog (nullptr when closed) and its bar.
    Dialog* progressDialog() const { return progress; }
    const ProgressBar& progressBar() const { return bar; }
    // Asks the exit question; true when the user answered Yes (the installation then stops).
    bool confirmExit();

    // State the dialog procedures share.
    // UTF-8, as the setup program's texts are.
    std::string typed;     // the destination or disk path: proposed, then as typed
    std::string diskLabel; // the disk asked for
    std::string errorText; // the copy error's text
    bool stopRequested = false;
    bool monochrome = false;

  private:
    // A template of the program with its references replaced from SETUP.INF.
    DialogTemplate resolved(const char* name) const;
    const Setup& setup;
    Dialog* progress = nullptr;
    int progressUsers = 0;
    ProgressBar bar;
};
