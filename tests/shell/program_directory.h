// A program directory of its own for a test of the main window: a fresh temporary folder with
// the built language modules, entered for the test and removed after it.
#pragma once

#include "tests/support/headless.h"

#include <filesystem>
#include <string>
#include <unistd.h>

class ProgramDirectoryTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        before = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() /
              ("bravoni-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* m : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL", "BRAVLGO.DLL"})
            std::filesystem::copy_file(std::filesystem::path(BRAVONI_BIN_DIR) / m, dir / m);
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(before);
        std::filesystem::remove_all(dir);
        HeadlessTest::TearDown();
    }
    std::filesystem::path before, dir;
};
