#pragma once
// One writer at a time: an advisory lock (flock) on a tournament file, held by everything that
// reads, changes and writes it (a bravoni-cli command from its read to its rename, the window's
// save around its write), so that two writers never both read the old file and the later rename
// silently drops the earlier change. Readers take no lock: a file is only ever replaced whole.
//
// The lock is on the file itself, not on a file beside it: nothing is left behind. A save
// replaces the file by another one (a rename), so a writer that waited checks, once it holds
// the lock, that the name still leads to the file it locked, and locks the new one otherwise.
// Within one process the lock is shared by nesting: a save under a command's lock passes.

#include <string>

enum class LockStatus {
    locked,   // held (or already held by this process)
    noFile,   // nothing to lock: the file does not exist (yet), or cannot be opened to lock it
    busy,     // another program held it for the whole wait
};

// How long a writer waits for another one, in milliseconds: a command, and the window's save
// (the window stays responsive; its user can save again).
inline constexpr int commandLockWait = 10000;
inline constexpr int windowLockWait = 3000;

struct FileLock {
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    // Locks `path`, waiting up to `waitMilliseconds` for another holder.
    LockStatus acquire(const std::string& path, int waitMilliseconds);
    // Lets go (the last nested holder in this process releases the file).
    void release();
    bool held() const { return slot >= 0; }

  private:
    int slot = -1;
};
