// The unattended setup: no dialogs. The destination is given beforehand, progress and
// messages are lines on the console, and whatever would ask the user ends the installation.
#pragma once

#include "install/progress.h"
#include "install/ui.h"

#include <cstdio>
#include <string>

class ConsoleUi : public SetupUi {
  public:
    ConsoleUi(std::FILE* out, std::FILE* err) : out(out), err(err) {}
    bool chooseDestination(std::string& directory) override;
    void tell(const std::string& text, const std::string& caption, MessageIcon icon, int textNumber) override;
    bool askForDisk(const std::string& label, std::string& path) override;
    ErrorChoice copyError(const std::string& text, const std::string& reason) override;
    void openProgress() override;
    void closeProgress() override;
    void setProgressLine(int control, const std::string& text) override;
    void setProgressRange(int range) override { bar.range = range; }
    void setProgressPosition(int position) override { bar.position = position; }
    void advanceProgress(int steps) override { bar.position += steps; }
    bool pump() override { return true; }

  private:
    std::FILE* out;
    std::FILE* err;
    ProgressBar bar;
    int users = 0;
};
