// Saving beside other programs and against a hostile or failing disk: the temporary file, the
// refusals and their causes, what a killed save leaves, the lock between writers and the
// window's question before it overwrites another program's change.

#include "platform/texts.h"
#include "results/load.h"
#include "shell/mainwindow.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/filelock.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* fourPlayers = R"(
players
  Anna 1800
  Bert 1700
  Cor 1650
  Dirk 1600
round 1: 1-2 1-0, 3-4 =
)";

class SafeSaves : public HeadlessTest {
  protected:
    std::string dir;
    void SetUp() override {
        HeadlessTest::SetUp();
        dir = ::testing::TempDir() + "bravoni_saves_" + std::to_string(::getpid()) + "/";
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(buildTournament(fourPlayers));
    }
    void TearDown() override {
        fileWriteFaultAfter = -1;
        std::error_code error;
        fs::permissions(dir, fs::perms::owner_all, error);
        fs::remove_all(dir, error);
        HeadlessTest::TearDown();
    }
    std::vector<uint8_t> bytesOf(const std::string& path) {
        std::vector<uint8_t> b;
        readWholeFile(path, b);
        return b;
    }
    // The names in the test's folder.
    std::set<std::string> names() {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dir)) s.insert(e.path().filename().string());
        return s;
    }
    // Saves a first version of T.VAZ and changes the tournament, so that a refused save can be
    // told from one that went through.
    std::vector<uint8_t> savedThenChanged(const std::string& path) {
        EXPECT_TRUE(writeTournamentFile(path, FileLayout::current));
        setText(tournament.event.eventName, "Changed");
        tournament.modified = true;
        return bytesOf(path);
    }
};

// Runs `child` in a process of its own; its exit code (or -signal when a signal ended it).
int inChild(const std::function<int()>& child) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(child());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Whether a writer that opens the file anew gets the lock at once.
bool othersMayLock(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return free;
}

} // namespace

TEST_F(SafeSaves, ARefusedSaveKeepsTheOldFileAndTheChangesAndSaysWhy) {
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::string& path)> arrange;
        int cause; // language text of the cause
    } cases[] = {
        {"write-protected file", "T.VAZ", [](const std::string& p) { ::chmod(p.c_str(), 0444); }, 3662},
        {"a folder under the name", "D.VAZ", [](const std::string& p) { fs::create_directory(p); }, 3669},
        {"a folder that is not there", "none/T.VAZ", [](const std::string&) {}, 3666},
        {"a full disk", "T.VAZ", [](const std::string&) { fileWriteFaultAfter = 100; }, 3660},
    };
    for (const Case& c : cases) {
        const std::string path = dir + c.name;
        std::vector<uint8_t> before;
        if (std::string(c.name) == "T.VAZ") before = savedThenChanged(path);
        tournament.modified = true;
        c.arrange(path);
        const std::set<std::string> present = names();
        EXPECT_FALSE(writeTournamentFile(path, FileLayout::current)) << c.what;
        fileWriteFaultAfter = -1;
        EXPECT_TRUE(tournament.modified) << c.what;
        EXPECT_EQ(lastMessage().textNumber, 14) << c.what;
        EXPECT_EQ(lastMessage().text, loadText(14) + path + " (" + loadText(c.cause) + ")") << c.what;
        if (!before.empty()) {
            EXPECT_EQ(bytesOf(path), before) << c.what;
        }
        EXPECT_EQ(names(), present) << c.what << ": a temporary file was left";
        std::error_code error;
        fs::permissions(path, fs::perms::owner_all, error);
        fs::remove_all(path, error);
    }
}

TEST_F(SafeSaves, AFileSizeLimitEndsInARefusalNotInASignal) {
    const std::string path = dir + "T.VAZ";
    const std::vector<uint8_t> before = savedThenChanged(path);
    const int code = inChild([&] {
        struct rlimit limit = {100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string cause;
        const bool written = writeFileSafely(path, std::vector<uint8_t>(5000, 'x'), &cause);
        return !written && cause == loadText(3664) ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "a negative code is the signal that ended the save";
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(names(), std::set<std::string>{"T.VAZ"});
}

TEST_F(SafeSaves, TheTemporaryFileIsCreatedNewBesideTheTargetAndKeepsItsMode) {
    // A link planted where the temporary file of older builds went ("NAME.PID.tmp") is not
    // written through.
    const std::string path = dir + "T.VAZ", victim = dir + "victim";
    const std::vector<uint8_t> untouched = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(writeFileSafely(victim, untouched));
    const std::string planted = path + "." + std::to_string(::getpid()) + ".tmp";
    fs::create_symlink(victim, planted);
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    EXPECT_EQ(bytesOf(victim), untouched);
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(names(), (std::set<std::string>{"T.VAZ", "victim", planted.substr(dir.size())}));

    // The file that is replaced keeps its permissions.
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // The temporary name does not grow with the target's: a name of 250 characters is saved.
    const std::string longName = dir + std::string(246, 'n') + ".VAZ";
    const std::vector<uint8_t> image = encodeTournament(FileLayout::current);
    ASSERT_TRUE(writeTournamentFile(longName, FileLayout::current));
    EXPECT_EQ(bytesOf(longName), image);
}

TEST_F(SafeSaves, ALinkToTheTournamentIsSavedThroughToItsFile) {
    // "current.vaz" leads to the file of the round in a folder of its own: the save changes
    // that file and the link stays a link (replacing the link would leave the file unchanged).
    fs::create_directories(dir + "rounds");
    const std::string real = dir + "rounds/R5.VAZ";
    ASSERT_TRUE(writeFileSafely(real, {'o', 'l', 'd'}));
    ::chmod(real.c_str(), 0640);
    fs::create_symlink("rounds/R5.VAZ", dir + "current.vaz");
    fs::create_symlink(dir + "current.vaz", dir + "again.vaz");
    const std::vector<uint8_t> image = encodeTournament(FileLayout::current);
    for (const char* name : {"current.vaz", "again.vaz"}) {
        ASSERT_TRUE(writeTournamentFile(dir + name, FileLayout::current)) << name;
        EXPECT_TRUE(fs::is_symlink(dir + name)) << name;
        EXPECT_EQ(bytesOf(real), image) << name;
        struct stat st;
        ASSERT_EQ(::stat(real.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << name;
    }
    EXPECT_EQ(names(), (std::set<std::string>{"rounds", "current.vaz", "again.vaz"}));

    // A chain without end, and a link of another user (in a shared folder it could lead to any
    // file this user may write), are refused with their cause; nothing is written.
    fs::create_symlink("loop2.vaz", dir + "loop1.vaz");
    fs::create_symlink("loop1.vaz", dir + "loop2.vaz");
    std::string cause;
    EXPECT_FALSE(writeFileSafely(dir + "loop1.vaz", {1}, &cause));
    EXPECT_EQ(cause, loadText(3621));
    EXPECT_TRUE(fs::is_symlink(dir + "loop1.vaz"));
    if (::geteuid() == 0) {
        fs::create_symlink("rounds/R5.VAZ", dir + "foreign.vaz");
        ASSERT_EQ(::lchown((dir + "foreign.vaz").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(writeFileSafely(dir + "foreign.vaz", {1}, &cause));
        EXPECT_EQ(cause, loadText(3620));
        EXPECT_EQ(bytesOf(real), image);
    }
}

TEST_F(SafeSaves, AKilledSaveLeavesTheOldFileWholeAndTheNextSaveClearsUp) {
    const std::string path = dir + "T.VAZ";
    const std::vector<uint8_t> before = savedThenChanged(path);
    // A save of 64 MB killed as soon as its temporary file is there.
    pid_t writer = ::fork();
    if (writer == 0) ::_exit(writeFileSafely(path, std::vector<uint8_t>(64 << 20, 'x')) ? 0 : 1);
    std::string leftover;
    for (int i = 0; i < 20000 && leftover.empty(); ++i) {
        for (const std::string& n : names())
            if (n.rfind(temporaryFilePrefix, 0) == 0) leftover = n;
        if (leftover.empty()) ::usleep(500);
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_FALSE(leftover.empty()) << "the save ended before it could be killed";
    EXPECT_EQ(bytesOf(path), before);

    // Beside it: a leftover of an older build with the dead writer's number, one of a process
    // that still runs, one of that process from more than an hour ago, and one of another user.
    const std::string host = leftover.substr(std::string(temporaryFilePrefix).size(), 4);
    const std::string older = "T.VAZ." + std::to_string(writer) + ".tmp";
    const std::string running = std::string(temporaryFilePrefix) + host + "-1-running.tmp";
    const std::string stale = std::string(temporaryFilePrefix) + host + "-1-stale.tmp";
    const std::string foreign = std::string(temporaryFilePrefix) + host + "-" + std::to_string(writer) + "-other.tmp";
    for (const std::string& n : {older, running, stale, foreign}) ASSERT_TRUE(writeFileSafely(dir + n, {1}));
    const fs::file_time_type now = fs::file_time_type::clock::now();
    fs::last_write_time(dir + older, now - std::chrono::minutes(2));
    fs::last_write_time(dir + stale, now - std::chrono::hours(2));
    const bool otherUser = ::geteuid() == 0 && ::chown((dir + foreign).c_str(), 65534, 65534) == 0;

    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    std::set<std::string> expected = {"T.VAZ", running};
    if (otherUser) expected.insert(foreign);
    EXPECT_EQ(names(), expected);
    std::string why;
    std::vector<uint8_t> saved = bytesOf(path);
    EXPECT_EQ(decodeTournament(saved.data(), saved.size(), &why), FileReadStatus::ok) << why;
    EXPECT_STREQ(tournament.event.eventName, "Changed");
}

TEST_F(SafeSaves, TheLockWaitsForTheOtherWriterAndFollowsTheFileItReplaced) {
    const std::string path = dir + "T.VAZ";
    ASSERT_TRUE(writeFileSafely(path, {'o', 'l', 'd'}));
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        // Holds the lock, then, when told, writes the file again and lets go.
        FileLock lock;
        char c = lock.acquire(path, 1000) == LockStatus::locked ? 'l' : 'x';
        (void)!::write(toParent[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);
        writeFileSafely(path, {'n', 'e', 'w'});
        ::usleep(200000);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'l');
    FileLock lock;
    EXPECT_EQ(lock.acquire(path, 100), LockStatus::busy);
    (void)!::write(toChild[1], &c, 1);
    EXPECT_EQ(lock.acquire(path, 5000), LockStatus::locked);
    // What is locked is the file the name leads to now, the one the other writer left.
    EXPECT_EQ(bytesOf(path), (std::vector<uint8_t>{'n', 'e', 'w'}));
    {
        FileLock nested;
        EXPECT_EQ(nested.acquire(path, 0), LockStatus::locked);
    }
    // Another process (its own open of the file: a child shares this one's) finds it held
    // until the last nested holder lets go.
    EXPECT_EQ(inChild([&] { return othersMayLock(path) ? 1 : 0; }), 0) << "a nested holder let go of the lock";
    lock.release();
    EXPECT_EQ(inChild([&] { return othersMayLock(path) ? 0 : 1; }), 0);
    FileLock none;
    EXPECT_EQ(none.acquire(dir + "missing.VAZ", 0), LockStatus::noFile);
    ::waitpid(holder, nullptr, 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
}

TEST_F(SafeSaves, TheWindowAsksBeforeItOverwritesAnotherProgramsChange) {
    const std::string path = dir + "T.VAZ";
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    ASSERT_TRUE(openTournament(42, path));
    // Unchanged on disk: saved without a question (an unexpected one fails the test).
    tournament.modified = true;
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));

    // Another program saves the file meanwhile.
    setText(tournament.event.eventName, "In the window");
    tournament.modified = true;
    std::vector<uint8_t> theirs = bytesOf(path);
    theirs[10] ^= 1;
    ASSERT_TRUE(writeFileSafely(path, theirs));
    answerMessage(answerNo, 3651);
    EXPECT_FALSE(writeTournamentFile(path, FileLayout::current));
    EXPECT_EQ(bytesOf(path), theirs);
    EXPECT_TRUE(tournament.modified);
    EXPECT_EQ(lastMessage().captionNumber, 3650);
    answerMessage(answerYes, 3651);
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    EXPECT_FALSE(tournament.modified);
    EXPECT_EQ(bytesOf(path), encodeTournament(FileLayout::current));

    // While another program holds the file, the save waits and then says so.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        FileLock lock;
        lock.acquire(path, 1000);
        char c = 'l';
        (void)!::write(ready[1], &c, 1);
        ::sleep(30);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    tournament.modified = true;
    EXPECT_FALSE(writeTournamentFile(path, FileLayout::current));
    EXPECT_EQ(lastMessage().textNumber, 3653);
    EXPECT_TRUE(tournament.modified);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    // Closing the window with its save failing keeps the window and its tournament.
    answerMessage(answerYes, 112);
    settings.nameByRound = 0;
    currentDirectory = dir;
    currentFileName = "T.VAZ";
    fileWriteFaultAfter = 10;
    EXPECT_FALSE(askToSave());
    EXPECT_EQ(lastMessage().textNumber, 14);
    EXPECT_TRUE(tournament.modified);
}

TEST_F(SafeSaves, OpeningAFileWithAnImpossibleDateSaysItWasReadAsUnknown) {
    const std::string path = dir + "T.VAZ";
    tournament.event.startDate = 0xFFFF;
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    ASSERT_TRUE(openTournament(42, path));
    EXPECT_EQ(lastMessage().textNumber, 3654);
    EXPECT_EQ(lastMessage().captionNumber, 122);
    EXPECT_EQ(tournament.event.startDate, 0);
    EXPECT_EQ(tournament.playerCount, 4);
}
