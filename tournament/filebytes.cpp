#include "tournament/filebytes.h"

#include "platform/texts.h"

#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

long fileWriteFaultAfter = -1;

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Only a plain file is read: a named pipe would wait for a writer that never comes, and a
    // device such as /dev/zero would never end. No file of the program comes near the limit.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxReadFileBytes) {
        ::close(fd);
        return false;
    }
    bytes.reserve(size_t(st.st_size));
    uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + size_t(n) > size_t(maxReadFileBytes)) {
            ok = false;
            break;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

std::string fileErrorText(int error) {
    int number = 0;
    switch (error) {
    case ENOSPC: number = 3660; break;
    case EACCES:
    case EPERM: number = 3661; break;
    case fileErrorWriteProtected: number = 3662; break;
    case EROFS: number = 3663; break;
    case EFBIG: number = 3664; break;
    case ENAMETOOLONG: number = 3665; break;
    case ENOENT:
    case ENOTDIR: number = 3666; break;
    case EIO: number = 3667; break;
    case EDQUOT: number = 3668; break;
    case fileErrorNotAFile:
    case EISDIR: number = 3669; break;
    case fileErrorForeignLink: number = 3620; break;
    case ELOOP: number = 3621; break;
    default: break;
    }
    std::string text = number ? loadText(number) : std::string();
    if (!text.empty()) return text;
    if (error == fileErrorWriteProtected) return "the file is write-protected";
    if (error == fileErrorNotAFile) return "it is not a file";
    if (error == fileErrorForeignLink) return "it is a link of another user";
    return std::strerror(error);
}

namespace {

// A leftover of an earlier run is removed once its writer is gone, or after an hour whatever
// it says (a writer on another machine of a shared folder cannot be asked).
constexpr long leftoverSeconds = 3600;
// Temporary files of the older naming ("NAME.PID.tmp") carry no machine: they are left a
// minute, so that a save of another machine is never cut short by a process id that is free
// here.
constexpr long unnamedHostSeconds = 60;

void splitPath(const std::string& path, std::string& folder, std::string& name) {
    size_t slash = path.find_last_of('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Four hexadecimal digits of the machine's name: which machine's processes a leftover names.
std::string hostTag() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = 0;
    uint32_t h = 2166136261u;
    for (const char* p = host; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
    char tag[8];
    std::snprintf(tag, sizeof tag, "%04x", unsigned(h & 0xffff));
    return tag;
}

std::string randomPart() {
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    uint8_t raw[8] = {};
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != ssize_t(sizeof raw)) {
        // Without the system's randomness the name still differs from one attempt to the next;
        // exclusive creation keeps it safe either way.
        static uint64_t counter = 0;
        uint64_t mix = uint64_t(::getpid()) * 0x9E3779B97F4A7C15ull ^ uint64_t(std::time(nullptr)) ^ ++counter * 0xBF58476D1CE4E5B9ull;
        for (uint8_t& b : raw) {
            b = uint8_t(mix);
            mix = mix * 6364136223846793005ull + 1442695040888963407ull;
        }
    }
    std::string s;
    for (uint8_t b : raw) s += digits[b % 36];
    return s;
}

// Creates the temporary file: exclusively (an existing name, also a planted link, makes it try
// another), never following a link, with the mode a new file gets.
int createTemporary(const std::string& folder, std::string& name, int& error) {
    const std::string stem = folder + temporaryFilePrefix + hostTag() + "-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = stem + randomPart() + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = errno;
    name.clear();
    return -1;
}

bool processGone(long pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

// Removes `name` in `folder` when it is a temporary file of an earlier run: a plain file of this
// user, not written to for the given time or left by a process that no longer runs.
void removeLeftover(const std::string& folder, const std::string& name, long pid, bool thisHost, long now) {
    const std::string path = folder + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
    const long age = now - long(st.st_mtime);
    if (pid == long(::getpid()) && thisHost && age < leftoverSeconds) return;
    const bool gone = processGone(pid) && (thisHost || age >= unnamedHostSeconds);
    if (gone || age >= leftoverSeconds) ::unlink(path.c_str());
}

// Whether `s` is digits only (and not empty); its value in `value`.
bool allDigits(const std::string& s, long& value) {
    if (s.empty() || s.size() > 9) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The temporary files killed runs left beside `target`: this program's (".bravoni-HOST-PID-…")
// and those of its older builds ("TARGET.PID.tmp").
void removeLeftovers(const std::string& folder, const std::string& target) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    const std::string host = hostTag();
    const long now = long(std::time(nullptr));
    const std::string prefix = temporaryFilePrefix;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
        long pid = 0;
        if (name.compare(0, prefix.size(), prefix) == 0) {
            // HOST-PID-RANDOM.tmp after the prefix.
            const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - 4);
            size_t dash1 = rest.find('-'), dash2 = dash1 == std::string::npos ? dash1 : rest.find('-', dash1 + 1);
            if (dash2 == std::string::npos || !allDigits(rest.substr(dash1 + 1, dash2 - dash1 - 1), pid)) continue;
            removeLeftover(folder, name, pid, rest.substr(0, dash1) == host, now);
        } else if (name.size() > target.size() + 5 && name.compare(0, target.size() + 1, target + ".") == 0) {
            if (!allDigits(name.substr(target.size() + 1, name.size() - target.size() - 5), pid)) continue;
            removeLeftover(folder, name, pid, false, now);
        }
    }
    ::closedir(d);
}

bool writeAll(int fd, const uint8_t* p, size_t n, int& error) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Syncs the folder so that the rename is on the disk too. File systems that cannot sync a
// folder say so; the file itself is already whole then.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// While it lives, a file size limit makes write() fail with EFBIG instead of ending the
// process with SIGXFSZ (and leaving the temporary file behind).
struct SizeLimitSignalIgnored {
    struct sigaction old = {};
    SizeLimitSignalIgnored() {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &old);
    }
    ~SizeLimitSignalIgnored() { ::sigaction(SIGXFSZ, &old, nullptr); }
};

// The name a save replaces. A symbolic link of this user (a "current.vaz" leading to the file
// of the round) stands for the file it leads to, which is replaced in its own folder: replacing
// the link would leave that file without the change, and the next open of it would lose it. A
// link of another user is not followed (in a shared folder it could lead anywhere), nor is a
// chain of more than 40 links (a loop). Empty, with `error` set, when the name is refused.
std::string followOwnLinks(const std::string& path, int& error) {
    std::string at = path;
    for (int depth = 0; depth <= 40; ++depth) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        if (st.st_uid != ::geteuid()) {
            error = fileErrorForeignLink;
            return {};
        }
        std::vector<char> to(size_t(st.st_size > 0 ? st.st_size : 4095) + 1);
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n <= 0 || size_t(n) >= to.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        std::string next(to.data(), size_t(n));
        if (next[0] != '/') {
            const size_t slash = at.find_last_of('/');
            if (slash != std::string::npos) next = at.substr(0, slash + 1) + next;
        }
        at = next;
    }
    error = ELOOP;
    return {};
}

} // namespace

std::string replaceablePath(const std::string& named, int& error) {
    const std::string path = followOwnLinks(named, error);
    if (path.empty()) return {};
    // One that may not be written is refused rather than replaced (the folder may allow a
    // rename the file itself forbids), and so is a device or a pipe (the rename would put a
    // file in its place).
    struct stat old;
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) error = fileErrorNotAFile;
        else if ((old.st_mode & 0222) == 0) error = fileErrorWriteProtected;
        else if (::access(path.c_str(), W_OK) != 0) error = errno == EACCES ? fileErrorWriteProtected : errno;
        if (error) return {};
    }
    return path;
}

bool writeFileSafely(const std::string& named, const std::vector<uint8_t>& bytes, std::string* cause) {
    auto fail = [&](int error) {
        if (cause) *cause = fileErrorText(error);
        return false;
    };
    int refusal = 0;
    const std::string path = replaceablePath(named, refusal);
    if (path.empty()) return fail(refusal);
    std::string folder, name;
    splitPath(path, folder, name);
    if (name.empty()) return fail(EISDIR);

    // The file that is replaced keeps its permissions.
    struct stat old;
    const bool replacing = ::stat(path.c_str(), &old) == 0;

    SizeLimitSignalIgnored sizeLimit;
    std::string temp;
    int error = 0;
    int fd = createTemporary(folder, temp, error);
    if (fd < 0) return fail(error);
    if (replacing) {
        ::fchmod(fd, old.st_mode & 0777);
        // The group stays too where this user may give it; otherwise the folder's rules apply.
        if (old.st_gid != ::getegid()) (void)!::fchown(fd, uid_t(-1), old.st_gid);
    }
    size_t count = bytes.size();
    bool faulted = false;
    if (fileWriteFaultAfter >= 0 && static_cast<size_t>(fileWriteFaultAfter) < count) {
        count = static_cast<size_t>(fileWriteFaultAfter);
        faulted = true;
    }
    bool ok = writeAll(fd, bytes.data(), count, error);
    if (ok && faulted) {
        ok = false;
        error = ENOSPC;
    }
    if (::fsync(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error);
    }
    syncFolder(folder);
    removeLeftovers(folder, name);
    return true;
}
