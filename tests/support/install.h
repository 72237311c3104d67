// Helpers of the setup program's tests: a scratch folder, files in it, and a SetupUi that
// records what the program showed and answers from a script.
#pragma once

#include "install/setup.h"
#include "install/ui.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A fresh folder under the temporary directory, removed with the object.
struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    std::string path;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

// Loads `text` as the setup's SETUP.INF (lying in `sourceDirectory`); the test fails when
// it is refused.
void loadInf(Setup& setup, const std::string& text, const std::string& sourceDirectory);

class RecordingUi : public SetupUi {
  public:
    bool chooseDestination(std::string& directory) override;
    void tell(const std::string& text, const std::string& caption, MessageIcon icon, int textNumber) override;
    bool askForDisk(const std::string& label, std::string& path) override;
    ErrorChoice copyError(const std::string& text, const std::string& reason) override;
    void openProgress() override { ++opened; }
    void closeProgress() override { ++closed; }
    void setProgressLine(int control, const std::string& text) override;
    void setProgressRange(int r) override { range = r; }
    void setProgressPosition(int p) override { position = p; }
    void advanceProgress(int steps) override { position += steps; }
    bool pump() override { return ++pumps != stopAtPump; }

    // Answers, taken in order: an empty path cancels the disk dialog.
    std::deque<std::string> diskAnswers;
    std::deque<ErrorChoice> errorAnswers;
    std::function<void()> beforeErrorAnswer; // what the user does while the error dialog is up
    // What was shown.
    std::vector<std::string> events; // "disk LABEL PATH", "error TEXT", "tell N TEXT", "line N TEXT"
    std::vector<std::string> copied; // the texts of line 4002 ("Copying ...")
    int range = 0, position = 0, opened = 0, closed = 0, pumps = 0, stopAtPump = -1;
    std::string destinationAnswer;
    bool showed(const std::string& event) const;
};
