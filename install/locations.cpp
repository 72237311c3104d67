/*
 * Turns the locations written in SETUP.INF into paths and keeps what is written inside the
 * destination. resolveLocation only computes a path, taking the base from the setup for disk 0 and
 * from diskDirectory for other disks. makeDestinationDirectory also creates directories: it checks
 * the text first and then the directories on disk, because a symbolic link shows only there.
 * Nothing is kept between calls, so the setup's destination and source directory must be set
 * before a location is resolved.
 */
#include "install/locations.h"

#include "install/setup.h"
#include "install/texts.h"
#include "platform/files.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// ASCII only, so the result does not depend on the locale.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Compares whole components, so "/opt/ab" is not inside "/opt/a"; root itself counts as inside.
// Both paths must be canonical, since links and ".." are not resolved here.
bool inside(const fs::path& path, const fs::path& root) {
    auto p = path.begin(), r = root.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // a trailing slash
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}
} // namespace

bool isDiskId(char c) {
    c = upper(c);
    return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// "0:FILE" gives '?' too, as '0' is the destination and not a disk; `prefix` tells the caller
// which character it was.
char diskIdOf(const std::string& item, char* prefix) {
    if (item.size() < 2 || item[1] != ':') return 0;
    if (prefix) *prefix = item[0];
    return isDiskId(item[0]) ? upper(item[0]) : '?';
}

std::string slashed(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string pathAfterDisk(const std::string& item) {
    return slashed(item.size() >= 2 && item[1] == ':' ? item.substr(2) : item);
}

// The first line whose key is this one character wins. On false, path and label are left
// untouched; a field missing from the line gives an empty string.
bool diskEntry(const SetupInf& inf, char id, std::string& path, std::string& label) {
    std::vector<const InfLine*> lines;
    if (!infSection(inf, setupText(textDisksSection), lines)) return false;
    for (const InfLine* l : lines) {
        std::string key;
        if (!infKey(l->text, key) || key.size() != 1 || upper(key[0]) != upper(id)) continue;
        std::vector<std::string> f = infFields(l->text);
        path = f.empty() ? std::string() : f[0];
        label = f.size() > 1 ? f[1] : std::string();
        return true;
    }
    return false;
}

// With source "/mnt/cd", ".\DISK1\" becomes "./DISK1/", then "DISK1", then "/mnt/cd/DISK1".
std::string resolveDiskPath(const std::string& sourceDirectory, const std::string& path) {
    std::string p = slashed(path);
    // A path without a leading dot is returned with only its slashes changed, even a relative one.
    if (!p.empty() && p[0] != '.') return p;
    // Leading "./" parts (and a lone ".") go.
    while (p.size() >= 2 && p[0] == '.' && p[1] == '/')
        p.erase(0, 2);
    if (p == ".") p.clear();
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    std::string dir = sourceDirectory;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (p.empty()) return dir;
    // A source directory that already is that folder (the user typed it) is used as it is.
    if (dir.size() >= p.size() && dir.compare(dir.size() - p.size(), p.size(), p) == 0 &&
        (dir.size() == p.size() || dir[dir.size() - p.size() - 1] == '/'))
        return dir;
    return dir + "/" + p;
}

// A typed path is used as it stands, but only for a disk that has a line. Whether the directory
// exists is not checked here.
bool diskDirectory(const Setup& setup, char id, std::string& directory) {
    std::string path, label;
    if (!diskEntry(setup.inf, id, path, label)) return false;
    auto typed = setup.typedDiskPaths.find(upper(id));
    directory =
        typed != setup.typedDiskPaths.end() ? typed->second : resolveDiskPath(setup.sourceDirectory, path);
    return true;
}

std::string resolveLocation(const Setup& setup, const std::string& location) {
    if (location.size() < 2 || location[1] != ':') return slashed(location);
    std::string rest = pathAfterDisk(location);
    std::string base;
    if (location[0] == '0')
        base = setup.destination;
    else if (!diskDirectory(setup, location[0], base))
        return slashed(location);
    if (rest.empty()) return base;
    return base + (base.empty() || base.back() == '/' ? "" : "/") + rest;
}

// Looks at the text only. A ".." is refused even in "0:A\..\B", which would end up inside; "0:"
// alone is the destination itself.
bool checkDestinationLocation(const std::string& location, std::string& problem) {
    if (location.size() < 2 || location[0] != '0' || location[1] != ':') {
        problem = "the destination \"" + location +
                  "\" does not lie in the destination directory (it must begin with 0:)";
        return false;
    }
    std::string rest = pathAfterDisk(location);
    if (!rest.empty() && rest[0] == '/') {
        problem = "the destination \"" + location + "\" is an absolute path";
        return false;
    }
    for (const auto& part : fs::path(rest))
        if (part == "..") {
            problem = "the destination \"" + location + "\" leads out of the destination directory (..)";
            return false;
        }
    return true;
}

// On false, failure.failed() tells a file system error from a refusal, which sets problem instead.
bool makeDestinationDirectory(const std::string& destination, const std::string& location,
                              std::string& directory, std::string& problem, FileFailure& failure) {
    failure = FileFailure{};
    if (!checkDestinationLocation(location, problem)) return false;
    // Made first, because canonical needs an existing path.
    failure = makeDirectories(destination);
    if (failure.failed()) return false;
    std::error_code ec;
    const fs::path root = fs::canonical(destination, ec);
    if (ec) {
        failure = {accessDenied, destination, ec.message()};
        return false;
    }
    // Every directory on the way that exists already must stay inside the destination; the
    // missing ones are made as real directories.
    fs::path walk = root;
    for (const auto& part : fs::path(pathAfterDisk(location))) {
        if (part.empty() || part == ".") continue;
        walk /= part;
        // symlink_status sees the link itself, so a dangling link counts as existing; canonical
        // then fails on it and the location is refused.
        if (!fs::exists(fs::symlink_status(walk, ec))) break;
        fs::path real = fs::canonical(walk, ec);
        if (ec || !inside(real, root)) {
            problem = "\"" + walk.string() + "\" leads out of the destination directory";
            return false;
        }
    }
    std::string rest = pathAfterDisk(location);
    directory = rest.empty() ? root.string() : (root / rest).lexically_normal().string();
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    failure = makeDirectories(directory);
    if (failure.failed()) return false;
    // Checked again now that the whole path exists, before the caller gets to write into it.
    fs::path real = fs::canonical(directory, ec);
    if (ec || !inside(real, root)) {
        problem = "\"" + directory + "\" leads out of the destination directory";
        return false;
    }
    return true;
}

std::string absoluteDirectory(const std::string& path, const std::string& base) {
    std::string p = slashed(path);
    if (p == "~" || p.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        // substr(1) keeps the slash: "~/x" with HOME=/home/me gives "/home/me/x". "~name" is not
        // expanded.
        if (home && *home) p = std::string(home) + p.substr(1);
    }
    fs::path result = fs::path(p);
    if (result.is_relative()) result = fs::path(base) / result;
    std::string s = result.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}
