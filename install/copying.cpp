/*
 * Carries out the copy jobs of a SETUP.INF section: jobItems expands the source of a line into
 * file items, and CopyJob copies them disk by disk into the destination directory, leaving the
 * decision about errors to the SetupUi. The check, the byte total and the work count read the same
 * lines without writing files, so they can run before the copying. Setup carries the parsed file,
 * the destination and the disk paths typed so far. Results travel up as integer codes, where 0
 * lets the next job start.
 */
#include "install/copying.h"

#include "install/locations.h"
#include "install/texts.h"
#include "platform/files.h"

#include <cstdio>

namespace {

// The disk ids in the order their disks are asked for.
const std::string& diskOrder() {
    static const std::string order = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return order;
}

// "sub/A.EXE" gives "A.EXE". A path that ends in a slash gives an empty name, which jobItems
// refuses.
std::string fileNamePart(const std::string& rest) {
    size_t slash = rest.find_last_of('/');
    return slash == std::string::npos ? rest : rest.substr(slash + 1);
}

// "sub/A.EXE" gives "sub"; without a slash the result is empty, and join then leaves the disk's
// own directory as it is.
std::string directoryPart(const std::string& rest) {
    size_t slash = rest.find_last_of('/');
    return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

std::string lineText(int line) {
    return line > 0 ? "SETUP.INF, line " + std::to_string(line) + ": " : "SETUP.INF: ";
}

bool hasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// The name must be longer than the extension, so ".SYS" alone does not count.
bool isSysFile(const std::string& name) {
    return name.size() > 4 && sameName(name.substr(name.size() - 4), ".SYS");
}

// An empty part gives the other one unchanged: no slash is put in front of a name that has no
// directory.
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (name.empty()) return dir;
    return dir + (dir.back() == '/' ? "" : "/") + name;
}

// The files of one file item on its disk into `directory`.
FileFailure copyItem(const Setup& setup, const CopyItem& item, const std::string& directory) {
    std::string disk;
    diskDirectory(setup, item.disk, disk);
    std::string folder = join(disk, directoryPart(item.rest));
    std::string pattern = fileNamePart(item.rest);
    std::vector<FoundFile> found;
    // A system file may lie on the disk with "$" for the last letter of its extension; it
    // is written under its own name.
    if (!hasWildcard(pattern) && isSysFile(pattern)) {
        // DRIVER.SYS is looked for as DRIVER.SY$ first. Not finding it is no error: the search
        // goes on below under the plain name.
        std::string packed = pattern.substr(0, pattern.size() - 1) + "$";
        if (!findFiles(folder, packed, found).failed())
            return copyFileKeepingTime(found.front().path, join(directory, pattern));
    }
    FileFailure f = findFiles(folder, pattern, found);
    if (f.failed()) return f;
    for (const FoundFile& file : found) {
        // With a wildcard the first failure ends the item. Files copied before it stay, and a
        // retry starts the item again from its first file.
        f = copyFileKeepingTime(file.path, join(directory, file.name));
        if (f.failed()) return f;
    }
    return {};
}

std::string errorDialogText(const Setup& setup, const FileFailure& f) {
    std::string text = copyErrorText(f.code) + "\n";
    // Free space is asked for only after a write fault. The full-disk hint needs 0 to 49999 free
    // bytes; a negative count adds nothing.
    if (f.code == writeFault) {
        long long free = freeDiskBytes(setup.destination);
        if (free >= 0 && free < 50000) text += setupText(textFullDisk);
    }
    return text + f.path;
}

std::string formatted(int textNumber, const std::string& value) {
    std::string format = setupText(textNumber);
    // Only the first "%s" is replaced, and by hand: other percent signs in the text or in the
    // value stay plain characters, which printf would try to interpret.
    size_t at = format.find("%s");
    return at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
}

} // namespace

// On failure `out` still holds the items before the refused one, so callers use it only after
// true.
bool jobItems(const Setup& setup, const std::string& source, int sourceLine, std::vector<CopyItem>& out,
              std::string& problem) {
    out.clear();
    struct Entry {
        std::string text, label;
        int line;
    };
    std::vector<Entry> entries;
    if (!source.empty() && source[0] == '#') {
        std::vector<const InfLine*> lines;
        if (!infSection(setup.inf, source.substr(1), lines)) return true;
        for (const InfLine* l : lines) {
            std::vector<std::string> f = infFields(l->text);
            entries.push_back(
                {f.empty() ? std::string() : f[0], f.size() > 1 ? f[1] : std::string(), l->sourceLine});
        }
    } else {
        // A single file has no label field; its file name becomes the label below.
        entries.push_back({source, {}, sourceLine});
    }
    for (const Entry& e : entries) {
        char prefix = 0;
        char disk = diskIdOf(e.text, &prefix);
        std::string path, label;
        // The id '?' is refused without a lookup. An id of 0 means that the item names no disk,
        // which is handled below; another id must have its entry in the disks section.
        if (disk == '?' || (disk != 0 && !diskEntry(setup.inf, disk, path, label))) {
            problem = lineText(e.line) + "\"" + e.text + "\" names the disk \"" + std::string(1, prefix) +
                      "\", which section [" + setupText(textDisksSection) + "] does not list";
            return false;
        }
        // Disk 1 is assumed here. It gets its own message because the item's text shows no disk
        // that the reader could look for.
        if (disk == 0) {
            disk = '1';
            if (!diskEntry(setup.inf, disk, path, label)) {
                problem = lineText(e.line) + "\"" + e.text + "\" lies on disk 1, which section [" +
                          setupText(textDisksSection) + "] does not list";
                return false;
            }
        }
        CopyItem s;
        s.disk = disk;
        s.rest = pathAfterDisk(e.text);
        s.sourceLine = e.line;
        // Refuses an item such as "sub/". bytesToCopy and CopyJob rely on this when they look at
        // the first character of the file name without testing for an empty one.
        if (fileNamePart(s.rest).empty()) {
            problem = lineText(e.line) + "\"" + e.text + "\" names no file";
            return false;
        }
        s.label = e.label.empty() ? fileNamePart(s.rest) : e.label;
        out.push_back(std::move(s));
    }
    return true;
}

bool checkCopyJobs(const Setup& setup, const std::string& section, std::string& problem) {
    std::vector<const InfLine*> lines;
    if (!infSection(setup.inf, section, lines)) {
        problem = "SETUP.INF has no section [" + section + "]: there is nothing to install";
        return false;
    }
    for (const InfLine* l : lines) {
        std::vector<std::string> f = infFields(l->text);
        // An empty source is refused here too, before jobItems sees it.
        if (f.size() < 2 || f[0].empty()) {
            problem = lineText(l->sourceLine) + "a copy job needs a source and a destination";
            return false;
        }
        std::string why;
        if (!checkDestinationLocation(f[1], why)) {
            // The location check gives its reason without a line number, so it is added here;
            // jobItems puts it into its own messages.
            problem = lineText(l->sourceLine) + why;
            return false;
        }
        std::vector<CopyItem> items;
        if (!jobItems(setup, f[0], l->sourceLine, items, problem)) return false;
    }
    return true;
}

long long bytesToCopy(const Setup& setup, const std::string& section) {
    std::vector<const InfLine*> lines;
    if (!infSection(setup.inf, section, lines)) return 0;
    long long total = 0;
    for (const InfLine* l : lines) {
        std::vector<std::string> f = infFields(l->text);
        std::vector<CopyItem> items;
        std::string problem;
        // A job that cannot be read adds nothing and its problem is dropped: reporting it is the
        // work of checkCopyJobs.
        if (f.empty() || !jobItems(setup, f[0], l->sourceLine, items, problem)) continue;
        for (const auto& s : items) {
            std::string pattern = fileNamePart(s.rest);
            // CopyJob does not copy names that begin with '*', so their bytes are not counted
            // either.
            if (pattern[0] == '*') continue;
            std::string disk;
            diskDirectory(setup, s.disk, disk);
            std::vector<FoundFile> found;
            findFiles(join(disk, directoryPart(s.rest)), pattern, found);
            for (const auto& file : found)
                total += file.size;
        }
    }
    return total;
}

// Two plain lines and a "#section" line with five entries give 2 + 5 = 7. This must match CopyJob,
// which advances the bar by one for each item; a list that does not exist counts 0, as it yields
// no items.
int copyWorkCount(const Setup& setup, const std::string& section) {
    std::vector<const InfLine*> lines, listed;
    if (!infSection(setup.inf, section, lines)) return 0;
    int count = 0;
    for (const InfLine* l : lines) {
        std::vector<std::string> f = infFields(l->text);
        if (!f.empty() && !f[0].empty() && f[0][0] == '#')
            count += infSection(setup.inf, f[0].substr(1), listed) ? static_cast<int>(listed.size()) : 0;
        else
            ++count;
    }
    return count;
}

int CopyFiles(Setup& setup, const std::string& section) {
    SetupUi& ui = *setup.ui;
    ui.setProgressLine(4001, setupText(textCopyingFiles));
    // The range has to be known before the first job, since the jobs only advance the position.
    ui.setProgressRange(copyWorkCount(setup, section));
    std::vector<const InfLine*> lines;
    if (!infSection(setup.inf, section, lines)) return fileNotFound;
    for (const InfLine* l : lines) {
        std::vector<std::string> f = infFields(l->text);
        int code = CopyJob(setup, f.empty() ? std::string() : f[0], f.size() > 1 ? f[1] : std::string(),
                           l->sourceLine);
        // Errors the user chose to ignore come back as 0, so they do not end the run here.
        if (code != 0) return code;
    }
    return 0;
}

int CopyJob(Setup& setup, const std::string& source, const std::string& destination, int sourceLine) {
    SetupUi& ui = *setup.ui;
    std::string directory, problem;
    for (;;) {
        FileFailure failure;
        if (makeDestinationDirectory(setup.destination, destination, directory, problem, failure)) break;
        // A problem text means that the location itself is wrong. Trying again could not help, so
        // no choice is offered.
        if (!problem.empty()) {
            ui.tell(lineText(sourceLine) + problem, setupText(textInstallError), MessageIcon::error, -1);
            return accessDenied;
        }
        ErrorChoice choice = ui.copyError(errorDialogText(setup, failure), failure.reason);
        // Without its directory nothing of this job can be copied: ignoring skips the whole job,
        // and the next one starts.
        if (choice == ErrorChoice::ignore) return 0;
        if (choice == ErrorChoice::exit) return failure.code;
    }

    std::vector<CopyItem> items;
    if (!jobItems(setup, source, sourceLine, items, problem)) {
        ui.tell(problem, setupText(textInstallError), MessageIcon::error, -1);
        return generalFailure;
    }
    // One pass over the items for each disk keeps disk changes few: items on disks 2, 1, 2 are
    // copied in the order 1, 2, 2. Within a disk the list order stays.
    for (char disk : diskOrder()) {
        for (const CopyItem& item : items) {
            if (item.disk != disk) continue;
            // An item whose name begins with '*' copies nothing and only moves the bar.
            if (fileNamePart(item.rest)[0] != '*') {
                ui.setProgressLine(4002, formatted(textCopying, item.label));
                if (!ui.pump()) return copyAbortedAtFile;
                for (;;) {
                    FileFailure f = copyItem(setup, item, directory);
                    if (!f.failed()) break;
                    // A missing file or path may only mean that another disk is in place, so the
                    // disk is asked for before this counts as an error. If the user declines, the
                    // usual error choice follows.
                    if (f.code == fileNotFound || f.code == pathNotFound) {
                        std::string path, label;
                        // Called for the label; the path it gives is replaced on the next line by
                        // the directory in use now, which the user is shown as the proposal.
                        diskEntry(setup.inf, disk, path, label);
                        diskDirectory(setup, disk, path);
                        // The typed path is where this disk is from now on; the other disks
                        // stay where they were found.
                        if (ui.askForDisk(label, path)) {
                            setup.typedDiskPaths[disk] = slashed(path);
                            continue;
                        }
                    }
                    ErrorChoice choice = ui.copyError(errorDialogText(setup, f), f.reason);
                    if (choice == ErrorChoice::retry) continue;
                    // Ignoring gives up this item only; the bar still moves on, as its range
                    // counted the item.
                    if (choice == ErrorChoice::ignore) break;
                    return f.code;
                }
            }
            ui.advanceProgress(1);
            if (!ui.pump()) return copyAborted;
        }
    }
    return 0;
}
