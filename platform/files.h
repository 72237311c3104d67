// File services of the operating system that the setup program needs: finding files by a
// pattern, making directories, copying a file with its date and time, the free space of a
// file system, and starting a helper program. Failures are the classic small error codes
// (below), so that a caller can word them with its own texts.
#pragma once

#include <string>
#include <vector>

// Error codes of the file services.
constexpr int fileOk = 0;
constexpr int fileNotFound = 2;
constexpr int pathNotFound = 3;
constexpr int tooManyOpenFiles = 4;
constexpr int accessDenied = 5;
constexpr int notEnoughMemory = 8;
constexpr int driveInvalid = 15;
constexpr int writeFault = 29;
constexpr int generalFailure = 31;

// What a failed service reports: its code, the path concerned and the system's own words.
struct FileFailure {
    int code = fileOk;
    std::string path;
    std::string reason; // the system's message, UTF-8; "" when none
    bool failed() const { return code != fileOk; }
};

// True when `name` matches `pattern`: '*' any run of characters, '?' one character, letters
// compared without regard to case (ASCII).
bool wildcardMatch(const std::string& pattern, const std::string& name);

struct FoundFile {
    std::string name; // as it is on disk
    std::string path; // directory/name
    long long size = 0;
};
// The regular files of `directory` (not its subdirectories) whose names match `pattern`,
// sorted by name. pathNotFound when the directory does not exist, fileNotFound when nothing
// matches, accessDenied when it cannot be read.
FileFailure findFiles(const std::string& directory, const std::string& pattern, std::vector<FoundFile>& out);

// Makes `path` and every missing directory above it.
FileFailure makeDirectories(const std::string& path);

// Copies `source` to `target` in blocks of `bufferSize` bytes through a temporary file beside
// the target, which then replaces the target in one step: an interrupted copy leaves the
// old target (or none), never a part of the new one. The copy gets the source's modification
// time. writeFault when the data could not all be written (a full disk).
FileFailure copyFileKeepingTime(const std::string& source, const std::string& target,
                                size_t bufferSize = 61440);

// Writes `bytes` as the whole of `path` through a temporary file that then replaces it.
FileFailure writeWholeFile(const std::string& path, const std::string& bytes);

// Free bytes an unprivileged user may fill on the file system that holds `path` (or its
// nearest existing parent); -1 when it cannot be told.
long long freeDiskBytes(const std::string& path);
// For tests: every freeDiskBytes answers `bytes`; -1 asks the file system again.
void setFreeDiskBytesAnswer(long long bytes);

// Runs `program` (looked up in PATH) with `arguments`, without a shell, and waits for it.
// false when no such program exists or it could not be started; its own exit code is not
// looked at.
bool runHelperProgram(const std::string& program, const std::vector<std::string>& arguments);
