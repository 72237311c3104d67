// The program under Qt's offscreen platform: one QApplication for the test process, a program
// directory of its own for each test (modules and help copied in), and a run of the real
// window that a watchdog ends should it never close.
#pragma once

#include "platform/backend.h"
#include "platform/qt/qtbackend.h"
#include "platform/window.h"
#include "shell/mainwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <string>
#include <unistd.h>

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qApp ? qobject_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return *app;
}

// Where the tests leave screenshots for a person to look at: build/screenshots.
inline std::filesystem::path screenshotDir() {
    auto dir = std::filesystem::path(BRAVONI_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

// Each test starts the program in a program directory of its own, so that no settings file
// left by an earlier run (another language, say) changes what it sees.
class QtBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        installQtBackend();
        before = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() /
              ("bravoni-qt-start-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* f : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL", "BRAVLGO.DLL", "BRAVONI.HTM"})
            std::filesystem::copy_file(std::filesystem::path(BRAVONI_BIN_DIR) / f, dir / f);
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        setPlatformBackend(nullptr);
        std::filesystem::current_path(before);
        std::filesystem::remove_all(dir);
    }
    // Runs the program (opening `startFile` when given) until its window closes; a window that
    // never closes fails the test rather than hanging it. Returns the exit code.
    static int runProgram(const std::string& startFile = "", int watchdogMs = 30000) {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the window did not close";
            postQuit(1);
        });
        watchdog.start(watchdogMs);
        return bravoniMain(startFile);
    }
    // Closes the window as command 50 does.
    static void closeProgram() {
        WindowMessage close;
        close.event = WindowEvent::command;
        close.code = 50;
        postWindowMessage(close);
    }
    std::filesystem::path before, dir;
};
