// Copying: copy jobs with single file items and "#section" lists, disk order, wildcards,
// names that are counted only, dates kept, the insert-disk and error dialogs' answers, and the
// SETUP.INF faults found before anything is copied.
#include "install/copying.h"
#include "install/texts.h"
#include "platform/files.h"
#include "tests/support/install.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test writes a small distribution of two disk folders into a scratch directory, loads a
// SETUP.INF text into a Setup and runs CopyFiles over the section named by textCopySection. A
// RecordingUi takes the place of the dialogs: it hands out prepared answers and records what was
// shown and copied, so a test can check the return code, the messages and the files under dest.
// Two tests leave this path: one calls copyFileKeepingTime in a child process, the other reads the
// problem text of checkCopyJobs and copies nothing.
const char* const distributionInf = R"([disks]
1 = .\disk1, "Disk one"
2 = .\disk2, "Disk two"

[app.copy.appstuff]
#files, 0:
1:PROG, 0:BIN

[files]
2:DATA.DAT, "the data"
1:A.DLL, "module A"
*README, "counted only"
1:CLUB?.TXT, "club lists"
)";

// setup keeps a plain pointer to ui. A test that assigns a fresh RecordingUi to ui thus clears the
// answers and records while the pointer stays valid.
class Copying : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lengths of these contents matter: the first test adds them up by hand as the
        // expected result of bytesToCopy.
        writeFile(dir / "dist/disk1/A.DLL", "module a");
        writeFile(dir / "dist/disk1/PROG", "#!/bin/sh\necho prog\n");
        ::chmod((dir / "dist/disk1/PROG").c_str(), 0755);
        writeFile(dir / "dist/disk1/CLUB1.TXT", "c1");
        // The lower-case name must still match the pattern CLUB?.TXT and keep its own spelling in
        // the destination.
        writeFile(dir / "dist/disk1/club2.txt", "c2");
        // The "?" stands for exactly one character, so the two digits here keep this file out.
        writeFile(dir / "dist/disk1/CLUB10.TXT", "not matched");
        writeFile(dir / "dist/disk2/DATA.DAT", "data");
        setup.ui = &ui;
        setup.destination = dir / "dest";
    }
    // The disk paths in the text are relative to dist: ".\disk1" becomes dist/disk1, backslash and
    // all.
    void load(const char* text = distributionInf) { loadInf(setup, text, dir / "dist"); }
    int copyAll() { return CopyFiles(setup, setupText(textCopySection)); }

    ScratchDir dir;
    ::Setup setup;
    RecordingUi ui;
};

} // namespace

TEST_F(Copying, AListIsCopiedInDiskOrderAndCountedWithItsUncopiedNames) {
    load();
    // Set an old date on a source: the copy must keep it.
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, (dir / "dist/disk1/A.DLL").c_str(), old, 0);
    ASSERT_EQ(copyAll(), 0);
    // Disk 1 before disk 2, list order within a disk; the single job after the list.
    EXPECT_EQ(ui.copied, (std::vector<std::string>{"module A", "club lists", "the data", "PROG"}));
    // Four lines in [files] and one single job; "*README" counts but is not copied.
    EXPECT_EQ(ui.range, 5);
    // The position must end at the range, or the progress bar would stop short of 100%. The
    // wildcard line counts once although it copies two files.
    EXPECT_EQ(ui.position, 5);
    EXPECT_FALSE(fileExists(dir / "dest/README"));
    EXPECT_EQ(readFile(dir / "dest/DATA.DAT"), "data");
    EXPECT_EQ(readFile(dir / "dest/CLUB1.TXT"), "c1");
    EXPECT_EQ(readFile(dir / "dest/club2.txt"), "c2");
    EXPECT_FALSE(fileExists(dir / "dest/CLUB10.TXT"));
    EXPECT_EQ(readFile(dir / "dest/BIN/PROG"), readFile(dir / "dist/disk1/PROG"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "dest/A.DLL").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    ASSERT_EQ(::stat((dir / "dest/BIN/PROG").c_str(), &st), 0);
    // The source was given mode 0755; a copy without the execute bit could not be started.
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    // No temporary copy is left behind.
    for (const auto& e : fs::recursive_directory_iterator(dir / "dest"))
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
    // What is to be copied, for the free-space test.
    EXPECT_EQ(bytesToCopy(setup, setupText(textCopySection)), 8 + 2 + 2 + 4 + 20);
}

TEST_F(Copying, ASystemFileMayLieOnTheDiskWithADollarSign) {
    // The section asks for CONFIG.SYS, but the disk holds only this name. The content arrives
    // unchanged under the name without the dollar sign.
    writeFile(dir / "dist/disk1/CONFIG.SY$", "packed");
    load("[disks]\n1=.\\disk1\n[app.copy.appstuff]\n1:CONFIG.SYS,0:\n");
    ASSERT_EQ(copyAll(), 0);
    EXPECT_EQ(readFile(dir / "dest/CONFIG.SYS"), "packed");
}

TEST_F(Copying, AMissingDiskIsAskedForAndTheTypedPathIsUsed) {
    // With the folder moved away, the path from [disks] leads nowhere and the insert-disk question
    // must come.
    fs::rename(dir / "dist/disk2", dir / "usb-stick");
    load();
    ui.diskAnswers = {dir / "usb-stick"};
    ASSERT_EQ(copyAll(), 0);
    EXPECT_TRUE(ui.showed("disk Disk two " + (dir / "dist/disk2")));
    EXPECT_EQ(readFile(dir / "dest/DATA.DAT"), "data");
    // Disk 1 is still found where it was.
    EXPECT_EQ(readFile(dir / "dest/BIN/PROG"), readFile(dir / "dist/disk1/PROG"));
}

TEST_F(Copying, AnswersOfTheErrorDialog) {
    struct Case {
        const char* name;
        ErrorChoice answer;
        int code;
        // DATA.DAT is on the missing disk and comes before PROG. Exit therefore loses both, Ignore
        // loses only DATA.DAT, and Retry loses neither.
        bool dataCopied, progCopied;
    } cases[] = {
        {"exit", ErrorChoice::exit, pathNotFound, false, false},
        {"ignore", ErrorChoice::ignore, 0, false, true},
        {"retry", ErrorChoice::retry, 0, true, true},
    };
    load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new destination for each case, so that files copied by an earlier case cannot satisfy
        // the checks.
        ScratchDir dest;
        setup.destination = dest.path;
        fs::rename(dir / "dist/disk2", dir / "away");
        ui = RecordingUi{};
        ui.diskAnswers = {""}; // Cancel in the insert-disk dialog: the error dialog follows
        ui.errorAnswers = {c.answer};
        // Before Retry the user puts the disk back.
        ui.beforeErrorAnswer = [&] {
            if (c.answer == ErrorChoice::retry) fs::rename(dir / "away", dir / "dist/disk2");
        };
        EXPECT_EQ(copyAll(), c.code);
        EXPECT_EQ(fileExists(dest / "DATA.DAT"), c.dataCopied);
        EXPECT_EQ(fileExists(dest / "BIN/PROG"), c.progCopied);
        EXPECT_TRUE(ui.showed("disk Disk two " + (dir / "dist/disk2")));
        EXPECT_TRUE(ui.showed("error Path not found; unable to copy file\n" + (dir / "dist/disk2")));
        // Only Retry has moved the folder back by now. The other cases must do it here, or the
        // rename at the start of the next case would fail.
        if (fileExists(dir / "away")) fs::rename(dir / "away", dir / "dist/disk2");
    }
}

TEST_F(Copying, ADestinationThatCannotBeMadeIsReportedNotSkipped) {
    load();
    // A plain file holds the name BIN, so the folder for PROG cannot be created.
    writeFile(dir / "dest/BIN", "a file where the folder must go");
    ui.errorAnswers = {ErrorChoice::exit};
    EXPECT_EQ(copyAll(), accessDenied);
    EXPECT_TRUE(ui.showed("error Access denied; unable to copy file\n" + (dir / "dest/BIN")));
    // Ignore goes on without that job.
    ui = RecordingUi{};
    ui.errorAnswers = {ErrorChoice::ignore};
    EXPECT_EQ(copyAll(), 0);
}

TEST_F(Copying, StoppingEndsTheJob) {
    load();
    // The pump runs before and after a file. A.DLL is the first in disk order, so stop 1 leaves it
    // out and stop 2 finds it copied, each with its own code.
    ui.stopAtPump = 1; // before the first file
    EXPECT_EQ(copyAll(), copyAbortedAtFile);
    EXPECT_FALSE(fileExists(dir / "dest/A.DLL"));
    ui = RecordingUi{};
    ui.stopAtPump = 2; // after it
    EXPECT_EQ(copyAll(), copyAborted);
    EXPECT_TRUE(fileExists(dir / "dest/A.DLL"));
}

TEST_F(Copying, AnInterruptedCopyLeavesTheOldFileWhole) {
    writeFile(dir / "big", std::string(200000, 'n'));
    writeFile(dir / "target", "old program");
    // A child whose files may not grow past 100000 bytes: the write fails half way.
    pid_t pid = ::fork();
    // The limit is set in a child because it would otherwise hold for the rest of the test
    // program. Ignoring SIGXFSZ turns the signal that would kill the child into a failed write,
    // which the code under test can report.
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FileFailure f = copyFileKeepingTime(dir / "big", dir / "target");
        ::_exit(f.code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit status carries only eight bits, enough for the failure code handed over here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), writeFault);
    EXPECT_EQ(readFile(dir / "target"), "old program");
    for (const auto& e : fs::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
}

TEST_F(Copying, SetupInfFaultsAreFoundBeforeCopying) {
    struct Case {
        const char* copyLines;
        const char* expected;
    } cases[] = {
        {"0:FILE,0:", "line 5: \"0:FILE\" names the disk \"0\", which section [disks] does not list"},
        {"%:FILE,0:", "names the disk \"%\""},
        {"3:FILE,0:", "names the disk \"3\""},
        {"#list,0:\n[list]\n1:A\nq:B", "line 8: \"q:B\" names the disk \"q\""},
        {"1:A,0:..\\..\\etc", "line 5: the destination \"0:..\\..\\etc\" leads out"},
        {"1:A,/usr/bin", "line 5: the destination \"/usr/bin\" does not lie in the destination"},
        {"1:A", "line 5: a copy job needs a source and a destination"},
        {"1:,0:", "names no file"},
    };
    for (const auto& c : cases) {
        load((std::string("[disks]\n1=.\\disk1\n\n[app.copy.appstuff]\n") + c.copyLines + "\n").c_str());
        std::string problem;
        EXPECT_FALSE(checkCopyJobs(setup, setupText(textCopySection), problem)) << c.copyLines;
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
    // Without the copy section there is no line to blame, so the message names the section
    // instead.
    load("[disks]\n1=.\\disk1\n");
    std::string problem;
    EXPECT_FALSE(checkCopyJobs(setup, setupText(textCopySection), problem));
    EXPECT_NE(problem.find("no section [app.copy.appstuff]"), std::string::npos);
    load();
    EXPECT_TRUE(checkCopyJobs(setup, setupText(textCopySection), problem)) << problem;
}
