#include "tournament/filelock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct HeldFile {
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    int holders = 0;
};

// The files this process holds locked, by identity (the same file under two spellings of its
// name is one lock).
std::vector<HeldFile>& heldFiles() {
    // Never destroyed: a lock held in a static object lets go after every other static is gone.
    static std::vector<HeldFile>* files = new std::vector<HeldFile>;
    return *files;
}

int heldSlot(const struct stat& st) {
    std::vector<HeldFile>& files = heldFiles();
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i].holders > 0 && files[i].device == st.st_dev && files[i].inode == st.st_ino) return int(i);
    return -1;
}

int freeSlot() {
    std::vector<HeldFile>& files = heldFiles();
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i].holders == 0) return int(i);
    files.emplace_back();
    return int(files.size() - 1);
}

enum class Attempt { locked, busy, unsupported };

// One try. Some network file systems lock only files open for writing: then the file is opened
// for writing too (which changes nothing in it).
Attempt tryLock(int& fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Attempt::locked;
    if (errno == EWOULDBLOCK || errno == EINTR) return Attempt::busy;
    if (errno != EBADF) return Attempt::unsupported;
    int writable = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (writable < 0) return Attempt::unsupported;
    ::close(fd);
    fd = writable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Attempt::locked;
    return errno == EWOULDBLOCK || errno == EINTR ? Attempt::busy : Attempt::unsupported;
}

} // namespace

LockStatus FileLock::acquire(const std::string& path, int waitMilliseconds) {
    release();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        struct stat named;
        if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return LockStatus::noFile;
        int nested = heldSlot(named);
        if (nested >= 0) {
            ++heldFiles()[size_t(nested)].holders;
            slot = nested;
            return LockStatus::locked;
        }
        // Non-blocking, so that a pipe planted under the name cannot hang the open.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            if (errno == ENOENT) continue; // replaced between the two looks
            return LockStatus::noFile;
        }
        Attempt a;
        while ((a = tryLock(fd, path)) == Attempt::busy) {
            if (Clock::now() >= deadline) {
                ::close(fd);
                return LockStatus::busy;
            }
            std::this_thread::sleep_for(pause);
            if (pause < std::chrono::milliseconds(40)) pause *= 2;
        }
        if (a == Attempt::unsupported) {
            // A file system without locks: the write still goes through its safe rename.
            ::close(fd);
            return LockStatus::noFile;
        }
        struct stat locked, now;
        if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &now) == 0 && locked.st_dev == now.st_dev &&
            locked.st_ino == now.st_ino) {
            slot = freeSlot();
            heldFiles()[size_t(slot)] = HeldFile{locked.st_dev, locked.st_ino, fd, 1};
            return LockStatus::locked;
        }
        // The holder we waited for replaced the file: the lock is on the old one.
        ::close(fd);
        if (Clock::now() >= deadline) return LockStatus::busy;
    }
}

void FileLock::release() {
    if (slot < 0) return;
    HeldFile& h = heldFiles()[size_t(slot)];
    slot = -1;
    if (--h.holders > 0) return;
    ::close(h.fd); // closing the last descriptor lets go of the lock
    h = HeldFile{};
}
