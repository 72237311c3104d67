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

void startHeadless() {
    resetHeadless();
    setFaultHandler(failTest);
    releaseClock();
    useModule("ZIDEDER.DLL");
}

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

std::string useModuleSource(const std::string& source) {
    static int counter = 0;
    auto path =
        std::filesystem::temp_directory_path() /
        ("bravoni-test-module-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".rc");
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
