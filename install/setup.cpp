/*
 * Runs an installation from the command line to the exit code. setupMain reads the arguments and
 * picks the console or the dialogs, startSetup finds, loads and checks SETUP.INF, and runSetup
 * asks for the destination, copies the files and then builds the menu groups. One Setup object
 * carries the state between these steps: setup.ui must be set before startSetup, and startSetup
 * must have succeeded before runSetup.
 */
#include "install/setup.h"

#include "install/console_ui.h"
#include "install/copying.h"
#include "install/dialog_ui.h"
#include "install/locations.h"
#include "install/menu_entries.h"
#include "install/texts.h"
#include "platform/texts.h"
#include "platform/files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Made absolute first: a bare "SETUP.INF" would otherwise have an empty parent instead of the
// current directory.
std::string directoryOf(const std::string& path) {
    fs::path p = fs::absolute(path).lexically_normal();
    return p.parent_path().string();
}

// "setup.inf" in `dir`, in whatever case it was written.
std::string setupInfIn(const std::string& dir) {
    std::vector<FoundFile> found;
    if (findFiles(dir, setupText(textSetupInfName), found).failed()) return {};
    // front() needs at least one match, so this counts on findFiles reporting a failure when
    // nothing matches.
    return found.front().path;
}

// Reads the leading digits only, so "1200 KB" gives 1200; a missing or non-numeric value gives 0,
// which leaves bytesToCopy to decide in runSetup. The cap of 2^50 is applied at each digit, so n *
// 10 cannot overflow however long the number is.
long long requiredSpace(const Setup& setup) {
    std::string value;
    if (!infReference(setup.inf, setupText(textSpaceReference), value)) return 0;
    long long n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') break;
        n = std::min(n * 10 + (c - '0'), 1LL << 50);
    }
    return n;
}

void usage(std::FILE* to) {
    std::fprintf(to, "usage: install [--unattended] [--dest DIR] [--inf FILE]\n"
                     "  Installs what SETUP.INF describes (looked for beside the program, in the\n"
                     "  current directory and on PATH, unless --inf names it).\n"
                     "  --unattended  no dialogs: install into DIR (or SETUP.INF's proposal),\n"
                     "                print progress lines, and stop at the first problem\n"
                     "  --dest DIR    the destination directory\n"
                     "  --inf FILE    the SETUP.INF to use\n"
                     "Exit codes: 0 installed, 1 failed, 2 cancelled, 64 wrong usage.\n");
}

} // namespace

// The first directory holding a match wins; startSetup does not try the next one if that file
// fails to load. Relative PATH entries are passed over.
std::string findSetupInf(const SetupOptions& options) {
    std::vector<std::string> dirs{options.programDirectory, options.currentDirectory};
    if (const char* path = std::getenv("PATH")) {
        std::string p = path;
        size_t start = 0;
        while (start <= p.size()) {
            size_t colon = p.find(':', start);
            std::string dir = p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            // An empty entry would mean the current directory, which came already.
            if (!dir.empty() && dir[0] == '/') dirs.push_back(dir);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    for (const auto& dir : dirs) {
        if (dir.empty()) continue;
        std::string found = setupInfIn(dir);
        if (!found.empty()) return found;
    }
    return {};
}

// On false the user has already been told why, so the caller only has to return its code. The copy
// jobs are checked here, before a destination is asked for.
bool startSetup(Setup& setup, const SetupOptions& options) {
    SetupUi& ui = *setup.ui;
    std::string path = options.inf.empty() ? findSetupInf(options) : options.inf;
    std::string problem;
    InfLoadStatus status =
        path.empty() ? InfLoadStatus::notFound : loadSetupInfFile(path, setup.inf, problem);
    switch (status) {
    case InfLoadStatus::ok:
        break;
    case InfLoadStatus::notFound:
        ui.tell(setupText(textNoSetupInf), setupApplicationCaption, MessageIcon::warning, textNoSetupInf);
        return false;
    case InfLoadStatus::tooLarge:
        ui.tell(setupText(textNoMemory), setupApplicationCaption, MessageIcon::warning, textNoMemory);
        return false;
    case InfLoadStatus::damaged:
        ui.tell(problem, setupApplicationCaption, MessageIcon::warning, -1);
        return false;
    }
    setup.infPath = path;
    setup.sourceDirectory = directoryOf(path);
    if (!checkCopyJobs(setup, setupText(textCopySection), problem)) {
        ui.tell(problem, setupApplicationCaption, MessageIcon::warning, -1);
        return false;
    }
    return true;
}

int runSetup(Setup& setup, const SetupOptions& options) {
    SetupUi& ui = *setup.ui;
    std::string proposal;
    if (!options.destination.empty())
        proposal = options.destination;
    else
        infReference(setup.inf, setupText(textDefaultDirReference), proposal);
    // Repeats until a usable destination is given; what was typed becomes the next proposal, so
    // the user can correct it. An unattended run returns at the first problem instead, as nobody
    // is there to type another path.
    for (;;) {
        std::string chosen = proposal;
        if (!ui.chooseDestination(chosen)) return setupCancelled;
        proposal = chosen;
        if (chosen.empty()) {
            ui.tell("Type the directory to install into.", setupApplicationCaption, MessageIcon::warning, -1);
            if (options.unattended) return setupFailed;
            continue;
        }
        setup.destination = absoluteDirectory(chosen, options.currentDirectory);
        // What the files really take, or what SETUP.INF asks for when that is more: the old
        // files stay until each new one is complete.
        long long needed = std::max(requiredSpace(setup), bytesToCopy(setup, setupText(textCopySection)));
        long long free = freeDiskBytes(setup.destination);
        // A negative figure is taken as unknown and does not stop the installation.
        if (free >= 0 && free < needed) {
            ui.tell(setupText(textNoSpace), setupText(textInstallError), MessageIcon::warning, textNoSpace);
            if (options.unattended) return setupFailed;
            continue;
        }
        break;
    }

    // buildMenuGroups opens and closes the progress display itself inside this pair, but returns
    // before doing so when there is no groups section, so each way out below needs its own
    // closeProgress.
    ui.openProgress();
    int code = CopyFiles(setup, setupText(textCopySection));
    if (code != 0) {
        ui.closeProgress();
        return code == copyAborted || code == copyAbortedAtFile ? setupCancelled : setupFailed;
    }
    bool menus = buildMenuGroups(setup, userApplicationsDirectory());
    ui.closeProgress();
    if (!menus) return setupFailed;
    ui.tell(setupText(textComplete), setupApplicationCaption, MessageIcon::information, textComplete);
    return setupDone;
}

int setupMain(int argc, char** argv, bool haveWindows) {
    SetupOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it; false
        // when the option stands last.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return setupDone;
        } else if (a == "--unattended") {
            options.unattended = true;
        } else if (a == "--dest") {
            if (!value(options.destination)) return usage(stderr), setupUsage;
        } else if (a == "--inf") {
            if (!value(options.inf)) return usage(stderr), setupUsage;
        } else {
            std::fprintf(stderr, "install: unknown argument \"%s\"\n", a.c_str());
            usage(stderr);
            return setupUsage;
        }
    }
    // Checked once the whole command line is read, so --unattended counts in any position.
    if (!options.unattended && !haveWindows) {
        std::fprintf(stderr, "install: this build has no window system; run it with --unattended\n");
        return setupUsage;
    }
    options.programDirectory = fs::absolute(executableDirectory(argv[0])).lexically_normal().string();
    if (options.programDirectory.size() > 1 && options.programDirectory.back() == '/')
        options.programDirectory.pop_back();
    std::error_code ec;
    // On failure this is an empty string, which findSetupInf skips.
    options.currentDirectory = fs::current_path(ec).string();

    // Declared before ui and so destroyed after it: DialogUi keeps a reference to the setup, while
    // setup.ui is a plain pointer to what ui owns.
    Setup setup;
    std::unique_ptr<SetupUi> ui;
    if (options.unattended)
        ui = std::make_unique<ConsoleUi>(stdout, stderr);
    else
        ui = std::make_unique<DialogUi>(setup);
    setup.ui = ui.get();
    if (!startSetup(setup, options)) return setupFailed;
    return runSetup(setup, options);
}
