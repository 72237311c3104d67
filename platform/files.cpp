/*
 * Does file work on POSIX calls: searching, making directories, copying, writing, measuring free
 * space and running a helper program. File operations return a FileFailure, and a default-built
 * one means success; errno is turned into its code by codeOfErrno, so errno has to be picked up
 * before a later system call can change it. Copying and whole-file writing both fill a temporary
 * file beside the target and rename it over the target last, so a failure on the way leaves the
 * old target untouched.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Negative means the file system is asked; zero or more is returned by freeDiskBytes as it stands.
long long freeAnswer = -1;

// Several errno values share one code, so callers can tell causes apart only by the reason text
// that failure adds. An errno not listed becomes generalFailure.
int codeOfErrno(int e) {
    switch (e) {
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
        return pathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
        return accessDenied;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case ENOMEM:
        return notEnoughMemory;
    case ENOSPC:
    case EDQUOT:
    case EIO:
    case EFBIG:
        return writeFault;
    case ENODEV:
    case ENXIO:
        return driveInvalid;
    default:
        return generalFailure;
    }
}

FileFailure failure(int code, const std::string& path, int e) {
    FileFailure f;
    f.code = code;
    f.path = path;
    // With e = 0 there is no system error behind the failure, and the reason keeps its default.
    if (e) f.reason = std::strerror(e);
    return f;
}

FileFailure fromErrno(const std::string& path, int e) {
    return failure(codeOfErrno(e), path, e);
}

// A file descriptor that closes itself.
struct Fd {
    // -1 means nothing is owned. Code that closes the descriptor itself must set this to -1, or
    // the destructor closes the same number again.
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// Keeps writing until all bytes are out, as one write may take fewer: of 10 bytes it may accept 4,
// and the next round offers the remaining 6. On false, errno holds the cause.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the caller to report.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

// The whole name must match; only ASCII letters are compared without case. A star first matches
// nothing and takes one more character at each mismatch. With "*ab" and "aab", the first "a"
// matches, "b" fails against the second "a", the star then takes the first "a", and "ab" matches
// the rest.
bool wildcardMatch(const std::string& pattern, const std::string& name) {
    // Iterative matching with one backtrack point: linear in practice, never recursive.
    size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            // Only the latest star is retried: the pattern resumes just behind it and the star
            // swallows one more character.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be stars, which match nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

FileFailure findFiles(const std::string& directory, const std::string& pattern, std::vector<FoundFile>& out) {
    out.clear();
    std::string dir = directory.empty() ? "." : directory;
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        int e = errno;
        // ENOENT here concerns the directory, so it becomes pathNotFound instead of the
        // fileNotFound that codeOfErrno would give.
        return failure(e == ENOENT || e == ENOTDIR ? pathNotFound : codeOfErrno(e), dir, e);
    }
    while (dirent* entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || !wildcardMatch(pattern, name)) continue;
        std::string path = dir + (dir.back() == '/' ? "" : "/") + name;
        struct stat st {};
        // stat follows links, so a link to a regular file is found too. An entry that cannot be
        // examined is skipped without failing the search.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        out.push_back({name, path, static_cast<long long>(st.st_size)});
    }
    ::closedir(d);
    // readdir gives no useful order; sorting by byte values makes the result repeatable, with "B"
    // before "a".
    std::sort(out.begin(), out.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    if (out.empty()) return failure(fileNotFound, dir + "/" + pattern, 0);
    return {};
}

FileFailure makeDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // A file where a directory must go is refused access, not a missing path.
    if (ec)
        return failure(ec.value() == ENOTDIR || ec.value() == EEXIST ? accessDenied : codeOfErrno(ec.value()),
                       path, ec.value());
    // Confirms that a directory really stands at the path, whether it was just made or there
    // before.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return failure(accessDenied, path, ENOTDIR);
    return {};
}

FileFailure copyFileKeepingTime(const std::string& source, const std::string& target, size_t bufferSize) {
    // The nothrow form gives null when memory runs out, which becomes a returned failure instead
    // of an exception.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[bufferSize ? bufferSize : 1]);
    if (!buffer) return failure(notEnoughMemory, source, ENOMEM);
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return fromErrno(source, errno);
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return fromErrno(source, errno);
    if (!S_ISREG(st.st_mode)) return failure(accessDenied, source, EISDIR);

    // The temporary name lies in the target's directory, so that the rename stays on one
    // file system; O_EXCL makes sure it is a new file of ours (no link planted in advance).
    static std::mt19937_64 random{std::random_device{}()};
    std::string temporary;
    int outFd = -1;
    // Only a name already taken is worth another random try; other errors end the copy at once.
    for (int attempt = 0; attempt < 16 && outFd < 0; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".part%08llx",
                      static_cast<unsigned long long>(random() & 0xffffffffu));
        temporary = target + suffix;
        // Mode 0600 keeps other users out of the unfinished copy until the final permissions are
        // set.
        outFd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (outFd < 0 && errno != EEXIST) return fromErrno(target, errno);
    }
    if (outFd < 0) return failure(accessDenied, target, EEXIST);
    Fd out(outFd);
    // The error number is passed by value, so it is read before unlink can overwrite errno.
    auto fail = [&](int code, int e) {
        ::unlink(temporary.c_str());
        return failure(code, target, e);
    };
    for (;;) {
        ssize_t n = ::read(in.fd, buffer.get(), bufferSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::unlink(temporary.c_str());
            return fromErrno(source, e);
        }
        if (n == 0) break;
        if (!writeAll(out.fd, buffer.get(), static_cast<size_t>(n))) return fail(writeFault, errno);
    }
    // The program files keep the source's permission bits (an executable stays one).
    if (::fchmod(out.fd, st.st_mode & 07777 & ~S_ISUID & ~S_ISGID) != 0) return fail(accessDenied, errno);
    // The data is forced to disk before the rename, so the target name does not come to stand for
    // contents still unwritten.
    if (::fsync(out.fd) != 0) return fail(writeFault, errno);
    // Times are set after the last write, since writing would move the modification time again.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.fd, times) != 0) return fail(accessDenied, errno);
    // Closed by hand because close can still report a write error, which the destructor would
    // drop.
    if (::close(out.fd) != 0) {
        out.fd = -1;
        return fail(writeFault, errno);
    }
    out.fd = -1;
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(codeOfErrno(errno), errno);
    return {};
}

FileFailure writeWholeFile(const std::string& path, const std::string& bytes) {
    // The temporary name is fixed, so a leftover from an earlier run is removed first; O_EXCL
    // would otherwise refuse to create it.
    std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    Fd out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.fd < 0) return fromErrno(path, errno);
    if (!writeAll(out.fd, bytes.data(), bytes.size()) || ::close(out.fd) != 0) {
        int e = errno;
        out.fd = -1;
        ::unlink(temporary.c_str());
        return failure(writeFault, path, e);
    }
    out.fd = -1;
    // Readers of the path see either the old contents or the complete new ones.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(temporary.c_str());
        return fromErrno(path, e);
    }
    return {};
}

// Returns -1 when the file system cannot be asked.
long long freeDiskBytes(const std::string& path) {
    if (freeAnswer >= 0) return freeAnswer;
    fs::path p = path.empty() ? fs::path(".") : fs::path(path);
    std::error_code ec;
    // The destination may not exist yet: its nearest existing parent tells.
    while (!fs::exists(p, ec) && p.has_parent_path() && p.parent_path() != p)
        p = p.parent_path();
    struct statvfs s {};
    if (::statvfs(p.c_str(), &s) != 0) return -1;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // bytes give 4096000. Both are widened before multiplying.
    return static_cast<long long>(s.f_bavail) * static_cast<long long>(s.f_frsize);
}

void setFreeDiskBytesAnswer(long long bytes) {
    freeAnswer = bytes;
}

// Waits for the program to end. Exit codes other than 127 count as having run, so true does not
// mean that the program succeeded.
bool runHelperProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must stay unchanged until the spawn;
    // the list ends with a null pointer.
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // Its output would mix with ours; it goes nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // No shell is involved, so spaces and special characters in arguments arrive unchanged. A
    // program name without a slash is looked up in PATH.
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // posix_spawnp of a missing program may report through the child's exit code 127.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}
