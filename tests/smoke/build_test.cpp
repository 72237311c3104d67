#include <gtest/gtest.h>

#include <filesystem>

// The program directory holds the language modules the build produced.
TEST(Build, LanguageModulesInProgramDirectory) {
    for (const char* name : {"ZIDEDER.DLL", "BRAVNED.DLL", "BRAVFRA.DLL", "BRAVLGO.DLL"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BRAVONI_BIN_DIR) / name)) << name;
}
