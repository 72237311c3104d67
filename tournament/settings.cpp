/*
 * Holds the program's settings and moves them between memory and a binary settings file, together
 * with some pairing options that live in the global tournament. Writing fills one fixed layout
 * stamped with the program's version; reading walks the bytes in sequence and lets the file's
 * version decide which fields are there. The first call of loadOrSaveSettings sets defaults, reads
 * over them and applies the language; later calls save. The file is sought beside the program when
 * that place is writable, otherwise in the user's configuration folder.
 */
#include "tournament/settings.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/filelayout.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

Settings settings;
// Cleared by a successful read or write. While it is true, the saving call of loadOrSaveSettings
// asks the user before it writes.
bool settingsChanged = false;
void useSettingsLanguage() {
    useLanguageModule(settings.languageModule);
}

namespace {

// Takes an int so that the comparison happens before narrowing; both limits must themselves fit 16
// bits, with lo not above hi.
int16_t clampValue(int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }
void clampInto(int16_t& field, int lo, int hi) { field = clampValue(field, lo, hi); }

bool atLeast(const char* version, const char* v) { return compareVersion(version, v) >= 0; }
bool atMost(const char* version, const char* v) { return compareVersion(version, v) <= 0; }

// Stores two bytes, low byte first, whatever the machine's own order.
void put16(uint8_t* out, int value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(static_cast<unsigned>(value) >> 8);
}
// A text cut to its field with room for the terminator; the rest of the field stays zero.
void putText(uint8_t* out, const std::string& text, int size) {
    // Copies no terminator: it relies on the zero-filled buffer of encodeSettings. A 16-byte field
    // takes at most 15 bytes of text.
    std::memcpy(out, text.data(), std::min<size_t>(text.size(), size_t(size - 1)));
}

// A path field: the path whole, or nothing when it does not fit.
void putPath(uint8_t* out, const std::string& path, int size) {
    // In a 64-byte field a path of 63 bytes is kept and one of 64 is left out, because a cut path
    // would name a different file.
    if (path.size() < size_t(size)) putText(out, path, size);
}
// A path field read back: a field without terminator held a path longer than it (its first
// bytes name another file), and is taken as empty.
std::string pathText(ByteReader& r, size_t size) {
    // The terminator is looked for in the raw bytes, since the returned string no longer shows
    // whether there was one. The field is consumed even when its text is rejected, so that the
    // next field is read from the right place.
    if (!r.need(size)) return {};
    const uint8_t* start = r.data + r.pos;
    const bool ended = std::memchr(start, 0, size) != nullptr;
    std::string text = r.text(size);
    return ended ? text : std::string();
}

// Keeps every value inside the range the program can work with: a line spacing outside 2-4
// makes the line height 0 and no sheets per page divides by zero.
void clampSettings(Settings& s, Tournament& t) {
    // Limits rather than tests for truth: 7 becomes 1, but -1 becomes 0.
    auto flag = [](int16_t& v) { clampInto(v, 0, 1); };
    flag(s.protectAbsence);
    flag(s.unplayedCountHalf);
    flag(s.presetTieBreaks);
    flag(s.numberingLocked);
    flag(s.advanceAfterResult);
    flag(s.showResultHelp);
    // Goes through listOptionAt, so a new list option is limited here as soon as it is in that
    // table.
    for (int i = 0; i < listOptionCount; ++i) flag(listOptionAt(s.listOptions, i));
    clampInto(s.ageRule, 0, 2);
    s.listFont.height = std::clamp(s.listFont.height, -500, 500);
    s.listFont.width = std::clamp(s.listFont.width, -500, 500);
    s.listFont.weight = std::clamp(s.listFont.weight, 0, 1000);
    clampInto(s.layout.standingsLineSpacing, 2, 4);
    clampInto(s.layout.pairingLineSpacing, 2, 4);
    clampInto(s.layout.marginMm, 0, maxMarginMm);
    clampInto(s.layout.sheetsPerPage, 1, maxSheetsPerPage);
    clampInto(s.layout.sheetOrder, 0, 1);
    clampInto(s.layout.exportSeparator, 0, 2);
    flag(s.nameByRound);
    clampInto(s.ratingListLookup, 0, 2);
    flag(s.inputChecking);
    flag(s.teamColoursSwapped);
    flag(s.toolbarShown);
    clampInto(s.belgianReportNumber, 0, maxBelgianReportNumber);
    // The lower limit keeps the page sizes above zero; the upper one is the largest value an
    // int16_t holds.
    clampInto(s.printerPageWidth, 1, 32767);
    clampInto(s.printerPageHeight, 1, 32767);
    clampInto(s.currentDrive, 0, 26);

    // These act on the tournament passed in, which decodeSettings makes a copy, so the live one
    // never holds a value outside its range on the way.
    clampInto(t.countryMode, 0, 1);
    clampInto(t.numberingOrder, 0, 4);
    clampInto(t.ratingChoice, 0, 2);
    clampInto(t.americanHandicap, 0, 1);
    clampInto(t.swissMethod, 0, 3);
    clampInto(t.americanBonus, 0, 3);
    clampInto(t.clubAvoidance, 0, 2);
    clampInto(t.ignoreColours, 0, 1);
    clampInto(t.pairBySection, 0, 1);
    clampInto(t.alternateColoursOnRematch, 0, 1);
    clampInto(t.maxMeetings, 1, 200);
    clampInto(t.keizerMaxDistance, 1, 999);
    clampInto(t.keizerFromBothEnds, 0, 1);
    clampInto(t.roundsBetweenMeetings, 0, 200);
    clampInto(t.keizerCountedAbsences, 0, 200);
}

} // namespace

// Maps a position in the file's option list to its member. The order of this table is part of the
// file format: option i is stored 2 * i bytes into the list, and older files hold only a leading
// part of it. New options therefore go at the end; a reordered table would give stored values to
// the wrong options.
int16_t& listOptionAt(ListOptions& o, int index) {
    int16_t* fields[listOptionCount] = {
        &o.showRating,        &o.showTitle,        &o.showSex,           &o.showScore,
        &o.showMembers,       &o.showTieBreaks,    &o.showCountry,       &o.showClubName,
        &o.showClubNumber,    &o.showBirthDate,    &o.showIdNumber,      &o.showPerformance,
        &o.showSection,       &o.showFideId,       &o.pairingShowNumber, &o.pairingShowRating,
        &o.pairingShowTitle,  &o.showEventName,    &o.showDates,         &o.showPlace,
        &o.showArbiter,       &o.showTimeControl,  &o.pairingShowScore,  &o.pairingShowCountry,
        &o.showOverallPlace,  &o.showGamesPlayed,  &o.showScoreMinusExpected,
        &o.allTieBreaks,      &o.showRoundDate,
    };
    // An index out of range does not fail but yields the first or the last option.
    return *fields[std::clamp(index, 0, listOptionCount - 1)];
}

// The result ends in a slash, so callers append the file name directly: HOME=/home/u gives
// /home/u/.config/bravoni/. An empty result means that neither variable holds an absolute path.
std::string userSettingsDirectory() {
    // A relative XDG_CONFIG_HOME is to be ignored; without a home there is no user's folder.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + (std::string(xdg).back() == '/' ? "" : "/") + "bravoni/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + (std::string(home).back() == '/' ? "" : "/") + ".config/bravoni/";
    return "";
}

// A negative value lets programDirectoryWritable look at the disk on each call; 0 forces the
// answer no and a positive value forces yes.
int programDirectoryWritableAnswer = -1;

bool programDirectoryWritable() {
    if (programDirectoryWritableAnswer >= 0) return programDirectoryWritableAnswer != 0;
    // An empty programDirectory stands for the current directory, which has to be spelled out
    // because access() fails on an empty path.
    const std::string dir = programDirectory.empty() ? std::string("./") : programDirectory;
    if (::access(dir.c_str(), W_OK) != 0) return false;
    // A settings file put there read-only (by an installation) cannot be replaced either.
    const std::string file = dir + settingsFileName;
    // Yes when there is no settings file yet, or when the one there can be written.
    return ::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), W_OK) == 0;
}

// Without a user folder the program directory is used even if it is not writable, so there is a
// path in every case and the failure shows up when writing.
std::string settingsFileFor(bool programDirectoryCanBeWritten) {
    if (programDirectoryCanBeWritten) return programDirectory + settingsFileName;
    const std::string user = userSettingsDirectory();
    return user.empty() ? programDirectory + settingsFileName : user + settingsFileName;
}

std::string settingsFilePath() { return settingsFileFor(programDirectoryWritable()); }

// Replaces the current folder by the home folder only if three things hold: the current one is
// empty or is the program directory, that directory is not writable, and HOME is absolute.
// Otherwise `current` comes back unchanged.
std::string tournamentFolderProposal(const std::string& current) {
    auto same = [](const std::string& a, const std::string& b) {
        std::error_code error;
        // Compares the folders on disk, not their spelling, so a link to the program directory
        // counts as the same. An error, such as a folder that does not exist, gives false, and
        // such a folder is kept as the user's choice.
        return std::filesystem::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, error);
    };
    if (!current.empty() && !same(current, programDirectory)) return current;
    if (programDirectoryWritable()) return current;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return current;
    return std::string(home) + (std::string(home).back() == '/' ? "" : "/");
}

// Prefers the file that will be written and falls back on the one in the program directory. If
// neither exists the first path is returned, and reading it fails.
std::string settingsReadPath() {
    const std::string path = settingsFilePath();
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
    const std::string shipped = programDirectory + settingsFileName;
    return std::filesystem::exists(shipped, error) ? shipped : path;
}

// Must run before the file is read at start-up, because fields that an old or short file lacks
// keep whatever is in memory. It resets only the listed tournament options; players and rounds are
// not touched.
void settingsDefaults() {
    settings = Settings{};
    // A program directory too long for the field leaves it empty, which names the same file.
    const std::string ratingList = programDirectory + "PLAYER.DBF";
    settings.ratingListPath = fitsSettingsPath(ratingList) ? ratingList : std::string();
    Tournament& t = tournament;
    t.countryMode = 0;
    t.numberingOrder = 1;
    t.ratingChoice = 1;
    t.americanHandicap = 1;
    t.americanBonus = 1;
    t.swissMethod = 0;
    t.clubAvoidance = 0;
    t.ignoreColours = 0;
    t.pairBySection = 0;
    t.alternateColoursOnRematch = 1;
    t.maxMeetings = 1;
    t.roundsBetweenMeetings = 0;
    t.keizerMaxDistance = 8;
    t.keizerFromBothEnds = 0;
    t.keizerCountedAbsences = 8;
    t.randomSeed = -1;
}

// Builds the whole file in memory, in the newest layout. The buffer starts as zeros, which ends
// the text fields and leaves a path that does not fit empty. Values that only old versions stored,
// such as the printer page size, are not written.
std::vector<uint8_t> encodeSettings() {
    const Settings& s = settings;
    const Tournament& t = tournament;
    constexpr auto& L = settingsLayout;
    std::vector<uint8_t> bytes(settingsFileSize, 0);
    uint8_t* out = bytes.data();
    // Four characters without a terminator; decodeSettings compares them to choose the fields it
    // reads.
    std::memcpy(out + fieldOffset(L, "version"), programVersion, 4);
    put16(out + fieldOffset(L, "countryMode"), t.countryMode);
    put16(out + fieldOffset(L, "protectAbsence"), s.protectAbsence);
    put16(out + fieldOffset(L, "unplayedCountHalf"), s.unplayedCountHalf);
    put16(out + fieldOffset(L, "presetTieBreaks"), s.presetTieBreaks);
    put16(out + fieldOffset(L, "numberingLocked"), s.numberingLocked);
    put16(out + fieldOffset(L, "advanceAfterResult"), s.advanceAfterResult);
    put16(out + fieldOffset(L, "showResultHelp"), s.showResultHelp);
    put16(out + fieldOffset(L, "numberingOrder"), t.numberingOrder);
    // A copy, because listOptionAt returns a writable reference and cannot take the const
    // settings.
    ListOptions options = s.listOptions;
    for (int i = 0; i < listOptionCount; ++i) put16(out + fieldOffset(L, "listOptions") + 2 * i, listOptionAt(options, i));
    put16(out + fieldOffset(L, "ageRule"), s.ageRule);
    put16(out + fieldOffset(L, "ratingChoice"), t.ratingChoice);
    encodeFontDescription(s.listFont, out + fieldOffset(L, "listFont"));
    put16(out + fieldOffset(L, "americanHandicap"), t.americanHandicap);
    put16(out + fieldOffset(L, "swissMethod"), t.swissMethod);
    put16(out + fieldOffset(L, "americanBonus"), t.americanBonus);
    put16(out + fieldOffset(L, "standingsLineSpacing"), s.layout.standingsLineSpacing);
    put16(out + fieldOffset(L, "pairingLineSpacing"), s.layout.pairingLineSpacing);
    put16(out + fieldOffset(L, "marginMm"), s.layout.marginMm);
    put16(out + fieldOffset(L, "sheetsPerPage"), s.layout.sheetsPerPage);
    put16(out + fieldOffset(L, "sheetOrder"), s.layout.sheetOrder);
    put16(out + fieldOffset(L, "exportSeparator"), s.layout.exportSeparator);
    put16(out + fieldOffset(L, "nameByRound"), s.nameByRound);
    put16(out + fieldOffset(L, "ratingListLookup"), s.ratingListLookup);
    putText(out + fieldOffset(L, "languageModule"), s.languageModule, 16);
    put16(out + fieldOffset(L, "clubAvoidance"), t.clubAvoidance);
    put16(out + fieldOffset(L, "ignoreColours"), t.ignoreColours);
    put16(out + fieldOffset(L, "pairBySection"), t.pairBySection);
    put16(out + fieldOffset(L, "alternateColoursOnRematch"), t.alternateColoursOnRematch);
    put16(out + fieldOffset(L, "maxMeetings"), t.maxMeetings);
    put16(out + fieldOffset(L, "keizerMaxDistance"), t.keizerMaxDistance);
    put16(out + fieldOffset(L, "keizerFromBothEnds"), t.keizerFromBothEnds);
    put16(out + fieldOffset(L, "roundsBetweenMeetings"), t.roundsBetweenMeetings);
    put16(out + fieldOffset(L, "keizerCountedAbsences"), t.keizerCountedAbsences);
    put16(out + fieldOffset(L, "inputChecking"), s.inputChecking);
    put16(out + fieldOffset(L, "teamColoursSwapped"), s.teamColoursSwapped);
    put16(out + fieldOffset(L, "toolbarShown"), s.toolbarShown);
    putPath(out + fieldOffset(L, "ratingListPath"), s.ratingListPath, 64);
    // Four fields of 64 bytes each, so the last one starts 192 bytes into the list.
    for (int i = 0; i < 4; ++i) putPath(out + fieldOffset(L, "recentFiles") + 64 * i, s.recentFiles[i], 64);
    putText(out + fieldOffset(L, "senderText"), s.senderText, 128);
    put16(out + fieldOffset(L, "belgianReportNumber"), s.belgianReportNumber);
    put16(out + fieldOffset(L, "currentDrive"), s.currentDrive);
    putPath(out + fieldOffset(L, "currentDirectory"), s.currentDirectory, 64);
    return bytes;
}

// Reads fields strictly in file order, so each version test also keeps the position right: a field
// read or left out wrongly shifts all that follow. An unreadable version changes nothing, not even
// `older`; a file that merely ends early still returns ok. With `atStartUp` false the recent
// files, drive and directory in memory are kept.
SettingsReadStatus decodeSettings(const uint8_t* data, size_t size, bool atStartUp, bool* older) {
    if (size < 4 || !isReadableVersion(reinterpret_cast<const char*>(data)))
        return SettingsReadStatus::unreadableVersion;
    // Not terminated, so `v` may only go to functions that look at four characters and no further.
    char v[4];
    std::memcpy(v, data, 4);
    if (older) *older = compareVersion(v, programVersion) < 0;

    // Work on copies: a damaged value must never reach the program unclamped.
    Settings s = settings;
    Tournament t = tournament;
    ByteReader r(data + 4, size - 4);
    // A file that ends early keeps the remaining settings: every step below stops at the end.
    auto field = [&](int16_t& out) {
        // With fewer than two bytes left the target keeps its value, so a missing setting is not
        // mistaken for 0.
        if (r.remaining() >= 2) out = r.i16();
        else r.failed = true;
    };

    if (atLeast(v, "2.07")) field(t.countryMode);
    else t.countryMode = 0;
    field(s.protectAbsence);
    field(s.unplayedCountHalf);
    field(s.presetTieBreaks);
    field(s.numberingLocked);
    field(s.advanceAfterResult);
    field(s.showResultHelp);
    field(t.numberingOrder);
    if (atMost(v, "1.21")) {
        field(s.printerPageWidth);
        field(s.printerPageHeight);
    }
    ListOptions& o = s.listOptions;
    if (atLeast(v, "1.41")) {
        // The list grew at its end, so the version gives only a count: a 1.45 file holds 22
        // options, up to showTimeControl, and the remaining ones keep their present values.
        int count = atLeast(v, "3.07")   ? 29
                    : atLeast(v, "2.26") ? 28
                    : atLeast(v, "2.12") ? 27
                    : atLeast(v, "2.11") ? 26
                    : atLeast(v, "2.04") ? 25
                    : atLeast(v, "2.02") ? 24
                    : atLeast(v, "1.45") ? 22
                                         : 14;
        for (int i = 0; i < count; ++i) field(listOptionAt(o, i));
    } else {
        // Before 1.41 the options stood in another order, so they are read by name instead of
        // through listOptionAt.
        field(o.showBirthDate);
        field(o.showClubName);
        field(o.showCountry);
        field(o.showIdNumber);
        field(o.showScore);
        if (atLeast(v, "1.26")) field(o.showMembers);
        field(o.showRating);
        field(o.showSex);
        field(o.showTieBreaks);
        field(o.showTitle);
        if (atLeast(v, "1.25")) {
            field(o.showPerformance);
            field(o.showClubNumber);
        }
    }
    // Comes after the options are read, so it overrides whatever such a file held for showMembers.
    if (atMost(v, "2.22")) o.showMembers = 0;
    if (atMost(v, "1.21")) {
        // Up to 1.21 these tournament values were part of the settings. They go into the copy and
        // are limited when taken over at the end.
        field(t.clubRankingByClub);
        field(t.groupCountedPlayers);
        field(t.groupMinPlayers);
        // Two stored values have no use here but must be consumed to reach the tie-break order.
        int16_t skipped = 0;
        field(skipped);
        field(skipped);
        for (int16_t& k : t.tieBreakOrder) field(k);
    }
    field(s.ageRule);
    if (atLeast(v, "2.13")) field(t.ratingChoice);
    // The font is taken whole or not at all; a part of one would mix old and new bytes.
    if (atLeast(v, "1.06") && r.remaining() >= fontDescriptionSize) {
        uint8_t font[fontDescriptionSize];
        r.bytes(font, sizeof font);
        s.listFont = decodeFontDescription(font);
    }
    else if (atLeast(v, "1.06")) r.failed = true;
    if (atLeast(v, "1.08")) {
        // Versions from 1.08 up to, but not including, 2.10 hold this value too, but it is read
        // only to move past it, and the present handicap setting stays.
        int16_t handicap = t.americanHandicap;
        field(handicap);
        if (atLeast(v, "2.10")) t.americanHandicap = handicap;
        field(t.swissMethod);
    }
    if (atLeast(v, "1.46")) field(t.americanBonus);
    if (atLeast(v, "1.10")) {
        field(s.layout.standingsLineSpacing);
        field(s.layout.pairingLineSpacing);
    }
    if (atLeast(v, "2.30")) field(s.layout.marginMm);
    if (atLeast(v, "1.11")) field(s.layout.sheetsPerPage);
    if (atLeast(v, "1.12")) field(s.layout.sheetOrder);
    if (atLeast(v, "2.05")) field(s.layout.exportSeparator);
    if (atLeast(v, "1.15")) field(s.nameByRound);
    if (atLeast(v, "1.29")) {
        int16_t stored = s.ratingListLookup;
        // Noted before the read, because the conversion below must apply only to a value from the
        // file. Without it, a file ending here would turn a present setting of 2 into 0.
        bool present = r.remaining() >= 2;
        field(stored);
        // Up to 1.41 the meaning was reversed: 0 becomes 2 and any other value becomes 0.
        if (present && atMost(v, "1.41")) stored = stored == 0 ? 2 : 0;
        s.ratingListLookup = stored;
    }
    if (atLeast(v, "1.17")) {
        if (r.remaining() >= 16) s.languageModule = r.text(16);
        else r.failed = true;
        if (atMost(v, "1.21")) {
            // The old file holds only the first 26 bytes of the selection block. The present
            // selection is encoded first and those bytes are laid over it, so the other 16 keep
            // their values; then 17 unused bytes are skipped.
            if (r.remaining() >= 26 + 17) {
                uint8_t block[42];
                encodeSelectionBlock(t.selection, block);
                r.bytes(block, 26);
                decodeSelectionBlock(block, t.selection);
                r.skip(17);
            } else {
                r.failed = true;
            }
        }
    }
    if (atLeast(v, "1.20")) field(t.clubAvoidance);
    if (atLeast(v, "1.24")) field(t.ignoreColours);
    if (atLeast(v, "1.41")) field(t.pairBySection);
    if (atLeast(v, "1.36")) {
        field(t.alternateColoursOnRematch);
        field(t.maxMeetings);
    }
    if (atLeast(v, "2.06")) field(t.keizerMaxDistance);
    if (atLeast(v, "2.31")) field(t.keizerFromBothEnds);
    if (atLeast(v, "1.39")) field(t.roundsBetweenMeetings);
    if (atLeast(v, "2.10")) field(t.keizerCountedAbsences);
    // A file without this field is also one with swissMethod the other way round: 0 becomes 1 and
    // 1 becomes 0. Any result below 0 is raised to 0 by clampSettings.
    if (atLeast(v, "1.21")) field(s.inputChecking);
    else t.swissMethod = static_cast<int16_t>(1 - t.swissMethod);
    if (atLeast(v, "3.07")) field(s.teamColoursSwapped);
    if (atLeast(v, "1.32")) field(s.toolbarShown);
    if (atLeast(v, "1.31")) {
        if (r.remaining() >= 64) s.ratingListPath = pathText(r, 64);
        else r.failed = true;
    }
    // These versions have a 64-byte field here that is not used; skipping it keeps the recent
    // files aligned.
    if (atLeast(v, "1.42") && atMost(v, "3.03")) r.skip(64);
    // Bytes per recent file: 64 from 1.31 on, 48 from 1.28, and no list before that. All four must
    // be present, 256 or 192 bytes, or none is read.
    size_t entry = atLeast(v, "1.31") ? 64 : atLeast(v, "1.28") ? 48 : 0;
    if (entry > 0) {
        if (r.remaining() >= 4 * entry) {
            for (std::string& f : s.recentFiles) {
                // Read even when it is not kept, to move past the entry.
                std::string read = pathText(r, entry);
                if (atStartUp) f = read;
            }
        } else {
            r.failed = true;
        }
    }
    if (atLeast(v, "3.02")) {
        if (r.remaining() >= 128) s.senderText = r.text(128);
        else r.failed = true;
    } else {
        s.senderText = "?,?,?";
    }
    if (atLeast(v, "3.06")) field(s.belgianReportNumber);
    else s.belgianReportNumber = 999;
    // These are the last fields, so leaving them unread when not starting up disturbs nothing
    // after them.
    if (atLeast(v, "3.05") && atStartUp) {
        field(s.currentDrive);
        // The size is limited to what is left, so a file that ends inside this field still gives
        // its directory, provided the terminator is there.
        if (r.ok()) s.currentDirectory = pathText(r, std::min<size_t>(r.remaining(), 64));
    }

    // Runs once for all versions and after every conversion, so it also limits values that the
    // file did not supply.
    clampSettings(s, t);
    // Only the settings-kept scalars of the tournament are taken over; the tournament itself
    // stays as it is.
    Tournament& live = tournament;
    live.countryMode = t.countryMode;
    live.numberingOrder = t.numberingOrder;
    live.ratingChoice = t.ratingChoice;
    live.americanHandicap = t.americanHandicap;
    live.swissMethod = t.swissMethod;
    live.americanBonus = t.americanBonus;
    live.clubAvoidance = t.clubAvoidance;
    live.ignoreColours = t.ignoreColours;
    live.pairBySection = t.pairBySection;
    live.alternateColoursOnRematch = t.alternateColoursOnRematch;
    live.maxMeetings = t.maxMeetings;
    live.keizerMaxDistance = t.keizerMaxDistance;
    live.keizerFromBothEnds = t.keizerFromBothEnds;
    live.roundsBetweenMeetings = t.roundsBetweenMeetings;
    live.keizerCountedAbsences = t.keizerCountedAbsences;
    // For newer files these members of the copy were never read, so the live ones are left alone.
    // The limits stand here because clampSettings does not cover them.
    if (atMost(v, "1.21")) {
        live.clubRankingByClub = clampValue(t.clubRankingByClub, 0, 1);
        live.groupCountedPlayers = clampValue(t.groupCountedPlayers, 2, 999);
        live.groupMinPlayers = clampValue(t.groupMinPlayers, 1, 999);
        for (int i = 0; i < 5; ++i) live.tieBreakOrder[i] = clampValue(t.tieBreakOrder[i], 0, 30);
        live.selection = t.selection;
    }
    settings = std::move(s);
    return SettingsReadStatus::ok;
}

// On failure the settings, the tournament options and settingsChanged stay as they were.
bool readSettings(const std::string& path, bool atStartUp, bool* older) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) return false;
    if (decodeSettings(bytes.data(), bytes.size(), atStartUp, older) != SettingsReadStatus::ok) return false;
    settingsChanged = false;
    return true;
}

bool writeSettings(const std::string& path) {
    // The user's configuration folder may not exist yet; it is the user's alone.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // Only a folder created here gets its permissions set; an existing one keeps its own. Errors
    // are not checked at this point, since without a folder the write below fails and is reported.
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    // The changed mark is cleared only after the write has succeeded, so unsaved changes are still
    // asked about after a failure.
    if (!writeFileSafely(path, encodeSettings())) return false;
    settingsChanged = false;
    return true;
}

// Decides what loadOrSaveSettings does: false means the next call loads, true means it saves.
bool settingsLoaded = false;

// Called once at the start and again to save. The first call returns true if a current file was
// read or a new one could be written; a later one returns whether the write succeeded.
bool loadOrSaveSettings() {
    const std::string path = settingsFilePath();
    if (!settingsLoaded) {
        settingsLoaded = true;
        settingsDefaults();
        bool older = true;
        const std::string from = settingsReadPath();
        bool read = readSettings(from, true, &older);
        // Settings read from the program directory's file of an installation are the user's
        // own from now on: they are written to the user's folder.
        if (read && from != path) older = true;
        // The directory of the last tournament becomes current again, so the file dialogs and
        // the automatic backup start where the arbiter left off; a directory gone since is
        // forgotten.
        std::error_code error;
        // The trailing slash is added because currentDirectory is kept in a form that file names
        // can be appended to.
        if (read && !settings.currentDirectory.empty() &&
            std::filesystem::is_directory(settings.currentDirectory, error))
            currentDirectory = settings.currentDirectory.back() == '/' ? settings.currentDirectory
                                                                       : settings.currentDirectory + '/';
        // Has to follow the read, which may have changed languageModule.
        useSettingsLanguage();
        // A file of the current version in its proper place is left untouched. In all other cases,
        // including no file at all, the settings now in memory are written.
        if (read && !older) return true;
        return writeSettings(path);
    }
    // Without changes there is no question, but the file is still written, which keeps the list of
    // recent files up to date. Only the answer no brings back the stored settings.
    if (settingsChanged && messageBox(228, 51, MessageIcon::question, MessageButtons::yesNo) == answerNo) {
        // The changes of this run are dropped; the files opened in it stay in the list.
        std::string recent[4];
        // Saved first because settingsDefaults empties the list and a read with `atStartUp` false
        // does not refill it.
        for (int i = 0; i < 4; ++i) recent[i] = settings.recentFiles[i];
        settingsDefaults();
        readSettings(settingsReadPath(), false, nullptr);
        for (int i = 0; i < 4; ++i) settings.recentFiles[i] = recent[i];
    }
    // Reached after either answer; after a no it writes the restored settings with this run's
    // recent files.
    if (writeSettings(path)) return true;
    messageBox(50, 51, MessageIcon::warning);
    return false;
}

// Saves on request, without asking about changes, and reports both success and failure to the
// user.
bool saveSettingsNow() {
    if (!writeSettings(settingsFilePath())) {
        messageBox(50, 51, MessageIcon::warning);
        return false;
    }
    messageBox(53, 51, MessageIcon::information);
    return true;
}

// Does not set defaults first, so settings missing from an older file keep their present values.
// The recent files and the directory stay as well.
bool readSettingsNow() {
    if (!readSettings(settingsReadPath(), false, nullptr)) {
        messageBox(54, 52, MessageIcon::warning);
        return false;
    }
    // Only after a successful read, and before the message, so that the message already appears
    // with the language module just read.
    useSettingsLanguage();
    messageBox(55, 52, MessageIcon::information);
    return true;
}


