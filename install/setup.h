// The setup program: its state and its main sequence (destination, free space, copying, menu
// entries, the closing message), run with dialogs or unattended.
#pragma once

#include "install/setupinf.h"
#include "install/ui.h"

#include <map>
#include <string>
#include <vector>

struct Setup {
    SetupInf inf;
    std::string infPath;
    // The directory the installation started from (the one SETUP.INF lies in), which the
    // disk paths starting with "." are relative to.
    std::string sourceDirectory;
    // The destination directory the user chose, absolute.
    std::string destination;
    // Paths typed in the insert-disk dialog, by disk id (upper case).
    std::map<char, std::string> typedDiskPaths;
    SetupUi* ui = nullptr;
};

struct SetupOptions {
    bool unattended = false;
    std::string destination;      // --dest; "" = the proposal of SETUP.INF
    std::string inf;              // --inf; "" = look for SETUP.INF
    std::string programDirectory; // where the setup program itself lies
    std::string currentDirectory;
};

// Exit codes of the setup program.
constexpr int setupDone = 0;
constexpr int setupFailed = 1;
constexpr int setupCancelled = 2;
constexpr int setupUsage = 64;

// Where SETUP.INF is looked for when no --inf names it: beside the program, in the current
// directory, then in the directories of PATH ("setup.inf" in any case). "" when none has it.
std::string findSetupInf(const SetupOptions& options);

// Reads SETUP.INF and checks its copy jobs; tells the user and returns false when it cannot
// be used (text 372 when missing, 393 when too large or unreadable, a plain message when
// damaged or inconsistent).
bool startSetup(Setup& setup, const SetupOptions& options);

// The whole installation after startSetup; an exit code.
int runSetup(Setup& setup, const SetupOptions& options);

// The command line: `install [--unattended] [--dest DIR] [--inf FILE]`. Builds the console
// or dialog interface as asked (the dialogs through the platform's backend, which the caller
// has installed). An exit code.
int setupMain(int argc, char** argv, bool haveWindows);
