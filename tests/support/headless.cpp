/*
 * Brings the headless backend, the clock and the active language module into a known state before
 * and after a test, and lets a test switch modules, queue window messages or read the message log.
 */
#include "tests/support/headless.h"

#include "platform/clock.h"
#include "platform/resources.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
void failTest(const std::string& what) {
    ADD_FAILURE() << what;
}
} // namespace

// failTest is installed before the module is loaded, so that a fault raised during loading would
// fail the test too.
void startHeadless() {
    resetHeadless();
    setFaultHandler(failTest);
    releaseClock();
    useModule("ZIDEDER.DLL");
}

// The counts are read before the reset, while they still show what the test left over. EXPECT does
// not return, so the cleanup runs even after a failure.
void finishHeadless() {
    EXPECT_EQ(pendingDialogScripts(), 0) << "dialog scripts left unplayed";
    EXPECT_EQ(pendingMessageAnswers(), 0) << "scripted answers left unused";
    resetHeadless();
    setFaultHandler(nullptr);
    releaseClock();
}

void useModule(const std::string& fileName) {
    setLanguageModulePath(std::string(BRAVONI_BIN_DIR) + "/" + fileName);
    reloadLanguageModule();
}

namespace {
// Modules written by the tests of this process live in one folder of the temporary directory,
// removed when the process ends: a test run leaves nothing behind.
struct ModuleFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bravoni-test-modules-" + std::to_string(::getpid()));
    ~ModuleFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
} // namespace

std::string useModuleSource(const std::string& source) {
    static ModuleFolder folder;
    static int counter = 0;
    std::filesystem::create_directories(folder.path);
    auto path = folder.path / ("module-" + std::to_string(++counter) + ".rc");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // reload.
    std::ofstream(path, std::ios::binary) << source;
    setLanguageModulePath(path.string());
    reloadLanguageModule();
    return path.string();
}

LoggedMessage lastMessage() {
    if (messageLog().empty()) {
        ADD_FAILURE() << "no message box was shown";
        return {};
    }
    return messageLog().back();
}

void queueMessage(WindowEvent event, int code) {
    WindowMessage m;
    m.event = event;
    m.code = code;
    postWindowMessage(m);
}
