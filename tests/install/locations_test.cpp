// Locations: disk paths resolved against the source directory, disk ids of file items,
// and destinations that may not lead out of the destination directory.
#include "install/locations.h"
#include "install/setup.h"
#include "platform/files.h"
#include "tests/support/install.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(Locations, DiskPathsLieInTheSourceDirectoryWhenTheyStartWithADot) {
    // A path that begins with a dot, or is empty, is taken from the source directory; /mnt/cdrom
    // stands alone and the source is ignored. The own-folder rule goes by whole folder names:
    // /media/olddisk2 merely ends in the letters disk2, so disk2 is still added there.
    struct Case {
        const char* source;
        const char* path;
        const char* expected;
    } cases[] = {
        {"/media/dist", ".\\disk1", "/media/dist/disk1"},
        {"/media/dist", ".\\.\\disk1\\", "/media/dist/disk1"},
        {"/media/dist", ".", "/media/dist"},
        {"/media/dist/", "", "/media/dist"},
        // The user typed the disk's own folder: it is not added a second time.
        {"/media/usb/disk2", ".\\disk2", "/media/usb/disk2"},
        {"/media/olddisk2", ".\\disk2", "/media/olddisk2/disk2"},
        {"/media/dist", "/mnt/cdrom", "/mnt/cdrom"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveDiskPath(c.source, c.path), c.expected) << c.source << " " << c.path;
}

TEST(Locations, LocationsNameTheDestinationADiskOrThemselves) {
    ::Setup setup;
    // Disk 1 is given relative to the source directory /src, so 1:BRAVONI becomes
    // /src/disk1/BRAVONI. Id 0 is not in [disks]: it stands for setup.destination, which must be
    // set before the cases run.
    loadInf(setup, "[disks]\n1=.\\disk1,\"Disk 1\"\nb=/mnt/b,\"Disk B\"\n", "/src");
    setup.destination = "/home/u/Bravoni";
    struct Case {
        const char* location;
        const char* expected;
    } cases[] = {
        {"0:", "/home/u/Bravoni"},
        {"0:LANG\\EN", "/home/u/Bravoni/LANG/EN"},
        {"1:BRAVONI", "/src/disk1/BRAVONI"},
        {"B:x", "/mnt/b/x"},
        {"7:x", "7:x"}, // no such disk: as written
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveLocation(setup, c.location), c.expected) << c.location;
    char prefix = 0;
    // Ids are matched without regard to case and come back in upper case.
    EXPECT_EQ(diskIdOf("b:FILE"), 'B');
    EXPECT_EQ(diskIdOf("FILE"), 0);
    // Both 0 and a character that is no disk id give '?', so the prefix tells the caller which
    // character stood there. A result of 0 means there was no prefix.
    EXPECT_EQ(diskIdOf("0:FILE", &prefix), '?');
    EXPECT_EQ(prefix, '0');
    EXPECT_EQ(diskIdOf("%:FILE"), '?');
}

TEST(Locations, ADestinationMayNotLeadOutOfTheDestinationDirectory) {
    // The check is given no directory and judges the location's text: 0:a\..\..\x goes down one
    // folder and up two, so it would end above the destination.
    struct Case {
        const char* location;
        bool accepted;
    } cases[] = {
        {"0:", true},      {"0:LANG", true}, {"0:a\\b\\c", true}, {"0:..", false}, {"0:a\\..\\..\\x", false},
        {"0:/etc", false}, {"/etc", false},  {"LANG", false},     {"1:x", false},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(checkDestinationLocation(c.location, problem), c.accepted) << c.location << ": " << problem;
        if (!c.accepted) {
            EXPECT_NE(problem.find(c.location), std::string::npos) << problem;
        }
    }
}

TEST(Locations, AFolderOnTheWayThatLinksOutIsRefused) {
    ScratchDir dir;
    fs::create_directories(dir / "outside");
    fs::create_directories(dir / "dest");
    fs::create_directory_symlink(dir / "outside", dir / "dest/LANG");
    fs::create_directories(dir / "dest/inner");
    fs::create_directory_symlink(dir / "dest/inner", dir / "dest/alias");
    std::string directory, problem;
    FileFailure failure;
    // LANG\EN holds no "..", so it is the link on disk that must lead to the refusal.
    EXPECT_FALSE(makeDestinationDirectory(dir / "dest", "0:LANG\\EN", directory, problem, failure));
    EXPECT_NE(problem.find("leads out of the destination"), std::string::npos);
    // The refusal has to come before anything is created, as a folder made through the link would
    // already lie outside.
    EXPECT_FALSE(fs::exists(dir / "outside/EN"));
    // A link that stays inside is no harm.
    problem.clear();
    EXPECT_TRUE(makeDestinationDirectory(dir / "dest", "0:alias\\x", directory, problem, failure)) << problem;
    EXPECT_TRUE(fs::is_directory(dir / "dest/inner/x"));
    // A file where a folder must go: the failure the error dialog reports.
    writeFile(dir / "dest/DATA", "");
    EXPECT_FALSE(makeDestinationDirectory(dir / "dest", "0:DATA", directory, problem, failure));
    EXPECT_TRUE(failure.failed());
    EXPECT_EQ(failure.path, dir / "dest/DATA");
}

TEST(Locations, DestinationsTypedByTheUser) {
    const char* home = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. HOME belongs to the
    // whole test process, so it is put back afterwards.
    std::string saved = home ? home : "";
    ::setenv("HOME", "/home/anna", 1);
    EXPECT_EQ(absoluteDirectory("~/Bravoni", "/tmp"), "/home/anna/Bravoni");
    ::setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(absoluteDirectory("games/bravoni/", "/tmp"), "/tmp/games/bravoni");
    EXPECT_EQ(absoluteDirectory("/opt/x/../bravoni", "/tmp"), "/opt/bravoni");
}
