#pragma once
// A program directory of its own for each registration test: the shipped lookup files are
// copied from the sources into a fresh temporary directory, so appending a club never touches
// build/bin, and clubs a run of the programs appended there never reach a test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/settings.h"

class RegistrationTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        savedDirectory = programDirectory;
        static int counter = 0;
        directory = std::filesystem::temp_directory_path() /
                    ("bravoni-registration-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(directory);
        for (const char* file : {"PLAYER.DBF", "CLUBS.DAT", "CLUBSNED.DAT", "COUNTRY.DAT"})
            std::filesystem::copy_file(std::filesystem::path(BRAVONI_SOURCE_DIR) / "data" / file, directory / file);
        programDirectory = directory.string() + "/";
        settings.ratingListPath = programDirectory + "PLAYER.DBF";
    }
    void TearDown() override {
        programDirectory = savedDirectory;
        std::filesystem::remove_all(directory);
        HeadlessTest::TearDown();
    }

    std::string fileText(const char* name) const {
        std::ifstream in(directory / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path directory;
    std::string savedDirectory;
};
