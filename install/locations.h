// Locations of SETUP.INF: a disk id, a colon and the rest of a path. Disk "0" is the
// destination directory the user chose; the other ids ("1"-"9", "A"-"Z") are the lines of
// section "disks", each a directory of the distribution (a folder or a removable medium).
#pragma once

#include "install/setupinf.h"

#include <map>
#include <string>

struct Setup; // install/setup.h

// True for "1"-"9" and "A"-"Z" (case ignored).
bool isDiskId(char c);
// The disk id of a file item ("2:FILE" → '2'; upper case), 0 when it has no prefix, and
// '?' (with `prefix` set) when a prefix "x:" names no disk id.
char diskIdOf(const std::string& item, char* prefix = nullptr);
// The part after the disk prefix ("2:LANG\\FILE" → "LANG/FILE"), backslashes as slashes.
std::string pathAfterDisk(const std::string& item);

// Field 1 of disk `id`'s line, and its label (field 2). false when "disks" has no such line.
bool diskEntry(const SetupInf& inf, char id, std::string& path, std::string& label);
// The directory of disk `id` as the setup program looks for it: a path typed for it in the
// insert-disk dialog, or its line's path; a path that is empty or starts with "." lies in
// the source directory: that directory, then the path without its leading ".\" parts, unless
// the directory already ends in that text. false when "disks" has no such line.
bool diskDirectory(const Setup& setup, char id, std::string& directory);
// The same resolution of one disk path against a source directory.
std::string resolveDiskPath(const std::string& sourceDirectory, const std::string& path);

// A location as a path: "0:rest" under the destination, "d:rest" on disk d; a location
// without a known disk id is used as written.
std::string resolveLocation(const Setup& setup, const std::string& location);

// A destination location checked: only "0:" followed by a relative path without "..", so
// that the setup program writes nowhere but in the destination. false with `problem`.
bool checkDestinationLocation(const std::string& location, std::string& problem);
// The directory of destination `location` under `destination`, made if missing. A directory
// on the way that leads out of the destination (a symbolic link pointing elsewhere) is
// refused with `problem`; `failure` is set when it could not be made.
struct FileFailure;
bool makeDestinationDirectory(const std::string& destination, const std::string& location,
                              std::string& directory, std::string& problem, FileFailure& failure);

// "a\\b" → "a/b".
std::string slashed(std::string path);
// `path` with a leading "~/" (or "~" alone) in the home directory, and made absolute against
// `base` when relative.
std::string absoluteDirectory(const std::string& path, const std::string& base);
