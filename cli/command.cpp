#include "cli/command.h"

#include "platform/headless/headless.h"
#include "platform/text.h"
#include "platform/texts.h"
#include "results/load.h"
#include "results/ranking.h"
#include "results/tiebreak.h"
#include "tournament/filebytes.h"
#include "tournament/filelock.h"
#include "tournament/random.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

std::string Args::get(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

long Args::number(const std::string& name, long fallback, long lo, long hi) const {
    if (!has(name)) return fallback;
    const std::string& s = options.at(name);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != 0 || v < lo || v > hi)
        throw Failure{exitUsage, "--" + name + " must be a whole number from " + std::to_string(lo) + " to " +
                                     std::to_string(hi)};
    return v;
}

std::string Args::text(const std::string& name, const std::string& fallback) const {
    if (!has(name)) return fallback;
    // A line break or a tab would become part of a name or a heading and break every line that
    // shows it (a text export, a TRF line, a printed list); the window's fields take none.
    for (char c : options.at(name))
        if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7f)
            throw Failure{exitUsage, "--" + name + " holds a control character (a line break, a tab, ...)"};
    bool lossy = false;
    std::string s = cp1252FromUtf8(options.at(name), &lossy);
    // The files hold one byte a character; what has no byte there is kept as "?", and the
    // arbiter should hear that before it shows up in a printed list.
    if (lossy)
        std::fprintf(stderr,
                     "bravoni-cli: --%s holds characters the program cannot store; they became \"?\": %s\n",
                     name.c_str(), utf8FromCp1252(s).c_str());
    return s;
}

int Args::onOff(const std::string& name, int fallback) const {
    if (!has(name)) return fallback;
    const std::string v = get(name);
    if (v == "on" || v == "1" || v == "yes") return 1;
    if (v == "off" || v == "0" || v == "no") return 0;
    throw Failure{exitUsage, "--" + name + " must be on or off"};
}

namespace {

struct RegisteredCommand {
    int order;
    size_t sequence;
    CommandEntry entry;
};

std::vector<RegisteredCommand>& registry() {
    static std::vector<RegisteredCommand> commands;
    return commands;
}

} // namespace

CommandGroup::CommandGroup(int order, std::vector<CommandEntry> commands) {
    for (CommandEntry& c : commands)
        registry().push_back({order, registry().size(), std::move(c)});
}

const std::vector<const CommandEntry*>& commandTable() {
    static std::vector<const CommandEntry*> table;
    if (table.empty()) {
        std::vector<RegisteredCommand>& all = registry();
        std::stable_sort(all.begin(), all.end(), [](const RegisteredCommand& a, const RegisteredCommand& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        for (const RegisteredCommand& c : all)
            table.push_back(&c.entry);
    }
    return table;
}

bool settingsRead = false;

const std::vector<OptionDef>& globalOptions() {
    static const std::vector<OptionDef> options = {
        {"no-settings", nullptr, "start from the default settings instead of the user's settings file"},
    };
    return options;
}

bool operationWarned() {
    for (const LoggedMessage& m : messageLog())
        if (m.buttons == MessageButtons::ok &&
            (m.icon == MessageIcon::warning || m.icon == MessageIcon::error))
            return true;
    return false;
}

void refused(const std::string& summary) {
    flushMessages();
    throw Failure{exitRefused, summary, true};
}

namespace {
size_t messagesShown = 0;
}

void flushMessages() {
    const std::vector<LoggedMessage>& log = messageLog();
    for (; messagesShown < log.size(); ++messagesShown) {
        const LoggedMessage& m = log[messagesShown];
        // With the real characters of a path the message names.
        std::string text = m.utf8Text;
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        const char* answer = "";
        if (m.buttons != MessageButtons::ok)
            answer = m.answer == answerYes  ? " [yes]"
                     : m.answer == answerNo ? " [no]"
                     : m.answer == answerOk ? " [ok]"
                                            : " [cancel]";
        std::fprintf(stderr, "bravoni-cli: %s%s%s%s\n",
                     m.caption.empty() ? "" : utf8FromCp1252(m.caption).c_str(),
                     m.caption.empty() ? "" : ": ", text.c_str(), answer);
    }
}

void print(const JsonWriter& json) {
    std::fputs(json.str().c_str(), stdout);
}

namespace {

// A file whose seed is still open (never drawn, or of a version that keeps none) gets one from
// its entrants rather than from the clock: the same commands on the same file draw the same,
// and so does the same event after a trip through another format (TRF), which keeps its
// entrants but not every byte.
void fixSeedFromContents() {
    Tournament& t = tournament;
    if (t.randomSeed >= 0) return;
    uint32_t h = 2166136261u;
    auto mix = [&h](std::string_view bytes) {
        for (char c : bytes) h = (h ^ uint8_t(c)) * 16777619u;
        h = (h ^ 0xffu) * 16777619u;
    };
    for (int p = 0; p < t.playerCount; ++p) {
        mix(std::to_string(t.players[size_t(p)].pairingNumber));
        mix(playerName(p));
    }
    for (int k = 0; k < t.teamCount; ++k) mix(teamName(k));
    t.randomSeed = static_cast<int16_t>(h % 32768);
}

// The lock of the file the command loaded to change, held until it is saved.
FileLock loadedFileLock;
// That file and the version of its layout, as read.
std::string loadedPath, loadedVersion;

void lockForChange(FileLock& lock, const std::string& path) {
    if (lock.acquire(path, commandLockWait) == LockStatus::busy)
        throw Failure{exitRefused, path + ": another program is changing this file (a window saving it or another "
                                          "command); nothing was done, try again"};
}

} // namespace

std::string whyNotReadable(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? "there is no such file" : "cannot open the file (" + std::string(std::strerror(errno)) + ")";
    if (!S_ISREG(st.st_mode)) return "cannot open the file: it is not a file (a folder, a pipe or a device)";
    if (st.st_size > maxReadFileBytes) return "cannot open the file: it is far larger than any tournament";
    if (::access(path.c_str(), R_OK) != 0) return "cannot open the file: no permission to read it";
    return "cannot open the file";
}

std::string whyNotWritable(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return utf8FromCp1252(fileErrorText(errno));
    if (!S_ISDIR(st.st_mode)) return utf8FromCp1252(fileErrorText(ENOTDIR));
    if (::access(folder.c_str(), W_OK) != 0) return utf8FromCp1252(fileErrorText(errno));
    return "";
}

void load(const std::string& path, Access access) {
    if (access == Access::change) lockForChange(loadedFileLock, path);
    std::string why;
    FileReadStatus status = loadTournamentFile(path, &why);
    if (status == FileReadStatus::cannotOpen) throw Failure{exitFile, path + ": " + whyNotReadable(path)};
    if (status != FileReadStatus::ok) throw Failure{exitFile, path + ": " + why};
    if (access == Access::change) {
        std::vector<uint8_t> bytes;
        readWholeFile(path, bytes);
        loadedPath = path;
        loadedVersion = bytes.size() >= 4 ? std::string(bytes.begin(), bytes.begin() + 4) : std::string();
    }
    for (const std::string& note : readingNotes)
        std::fprintf(stderr, "bravoni-cli: %s: %s\n", path.c_str(), note.c_str());
    size_t slash = path.find_last_of('/');
    currentDirectory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    currentFileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // Draws (a tie of the numbering, the first board's colour) come from the seed the file
    // keeps, taken on with the entrants already there: the same command on the same file draws
    // the same, whatever the clock says.
    fixSeedFromContents();
    const Tournament& t = tournament;
    seedRandom(static_cast<uint16_t>(t.randomSeed + t.playerCount + t.teamCount * 31 + t.roundsPaired * 997));
    SortEntrants();
}

void save(const std::string& path, FileLayout layout) {
    // Every command is a process of its own: a seed left open would be drawn anew by each later
    // command, and tied entrants would change places from one standings to the next. The file
    // keeps the seed once it is fixed, as the window's session does.
    fixSeedFromContents();
    // The file loaded to change is locked already (the lock nests); another target, or one a
    // command replaces without reading it, is locked for the write.
    FileLock lock;
    lockForChange(lock, path);
    if (!writeTournamentFile(path, layout)) {
        flushMessages();
        throw Failure{exitFile, path + ": the file could not be written", true};
    }
    lock.release();
    loadedFileLock.release();
    // As the window's save, a file of an older layout is written in the current one: the
    // arbiter should know before the older program is asked to open it.
    if (path == loadedPath && layout == FileLayout::current && !loadedVersion.empty() &&
        loadedVersion != programVersion)
        std::fprintf(stderr, "bravoni-cli: %s: written in the layout %s (it was %s)\n", path.c_str(), programVersion,
                     loadedVersion.c_str());
}

void refuseWritingOverTheTournament(const std::string& path) {
    // load made the file read the tournament's own.
    if (isTournamentsOwnFile(path))
        throw Failure{exitUsage, path + " is the tournament file itself: name another file to write"};
}

void writeOutput(const std::string& path, const std::string& bytes) {
    refuseWritingOverTheTournament(path);
    std::string cause;
    if (!writeFileSafely(path, std::vector<uint8_t>(bytes.begin(), bytes.end()), &cause))
        throw Failure{exitFile, path + ": the file could not be written (" + utf8FromCp1252(cause) + ")"};
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

void refuseToReplace(const Args& a, const std::string& path) {
    if (exists(path) && !a.has("force"))
        throw Failure{exitUsage, path + " exists (use --force to replace it)"};
}
