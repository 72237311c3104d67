#pragma once
// The program's settings: preferences, list options, printing layout, list font, language
// module, rating-list path, recent files and the Belgian report sender, kept between runs in
// the settings file "BRAVONI.INI" of the program directory.
//
// `countryMode` and the pairing options (`swissMethod`, `clubAvoidance`, `ignoreColours`,
// `pairBySection`, `alternateColoursOnRematch`, `maxMeetings`, `roundsBetweenMeetings`, the
// American and Keizer options) together with `numberingOrder` and `ratingChoice` are fields
// of the `Tournament` (tournament/tournament.h), not of `Settings`: the settings file stores
// the values of the tournament that was open last, and a new tournament starts with them.

#include "platform/canvas.h"
#include "platform/texts.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// On/off switches of the lists (1 = on). The settings file stores them as 29 consecutive
// 16-bit values in exactly this order.
struct ListOptions {
    int16_t showRating = 1;
    int16_t showTitle = 1;
    int16_t showSex = 1;
    int16_t showScore = 1;
    int16_t showMembers = 0;
    int16_t showTieBreaks = 1;
    int16_t showCountry = 1;
    int16_t showClubName = 1;
    int16_t showClubNumber = 0;
    int16_t showBirthDate = 0;
    int16_t showIdNumber = 0;
    int16_t showPerformance = 0;
    int16_t showSection = 0;
    int16_t showFideId = 0;
    int16_t pairingShowNumber = 1;
    int16_t pairingShowRating = 0;
    int16_t pairingShowTitle = 0;
    int16_t showEventName = 1;
    int16_t showDates = 0;
    int16_t showPlace = 1;
    int16_t showArbiter = 0;
    int16_t showTimeControl = 0;
    int16_t pairingShowScore = 0;
    int16_t pairingShowCountry = 0;
    int16_t showOverallPlace = 0;
    int16_t showGamesPlayed = 1;
    int16_t showScoreMinusExpected = 0;
    int16_t allTieBreaks = 0;
    int16_t showRoundDate = 1;
};
constexpr int listOptionCount = 29;
// The switches by their position in the stored block (0-based, order as declared above).
int16_t& listOptionAt(ListOptions& options, int index);

// Printing and export layout.
struct LayoutSettings {
    int16_t pairingLineSpacing = 2;   // half lines: 2, 3 or 4
    int16_t standingsLineSpacing = 2; // half lines: 2, 3 or 4
    int16_t marginMm = 10;            // page margin, millimetres (0..maxMarginMm)
    int16_t sheetsPerPage = 6;        // result sheets per page (1..20)
    int16_t sheetOrder = 1;           // 0 consecutive, 1 interleaved
    int16_t exportSeparator = 2;      // 0 padded columns, 1 comma, 2 tab
};


struct Settings {
    int16_t protectAbsence = 0;     // an absent player's absence cannot be cleared in the player dialog
    int16_t unplayedCountHalf = 0;  // unplayed games count half a point (keys 7-9)
    int16_t presetTieBreaks = 0;    // the preferences set the tie-break order 6, 7, 9
    int16_t numberingLocked = 0;    // `numberingOrder` is kept at 0
    int16_t advanceAfterResult = 1; // the selection moves to the next board after a result
    int16_t showResultHelp = 0;     // the result-help window is shown
    ListOptions listOptions;
    int16_t ageRule = 0; // 0, 1 or 2: how the selection computes an age
    Font listFont; // the 50-byte font description; all zero = the system's default font
    LayoutSettings layout;
    int16_t nameByRound = 1;      // the tournament file name follows the round just paired
    int16_t ratingListLookup = 2; // 0 = the player dialog looks players up in the rating list; else no lookup
    std::string languageModule = "ZIDEDER.DLL"; // file name in the program directory, at most 15 bytes
    int16_t inputChecking = 1;      // the player dialog checks its input
    int16_t teamColoursSwapped = 0; // team pairing lists show the colours swapped (menu 88/89)
    int16_t toolbarShown = 1;
    // Paths are the file system's bytes (platform/paths.h), each at most settingsPathLimit.
    std::string ratingListPath;     // default: program directory + "PLAYER.DBF" ("": that file)
    std::string recentFiles[4];     // full paths; [0] most recent, "" = empty
    std::string senderText = "?,?,?"; // sender line of the Belgian report, at most 127 bytes
    int16_t belgianReportNumber = 999; // running number in the Belgian report file name
    int16_t printerPageWidth = 2000;   // printable page, device units; only very old files set them
    int16_t printerPageHeight = 3000;
    int16_t currentDrive = 0;          // 1 = A; 0 = none (kept so the file round-trips)
    std::string currentDirectory;      // directory to return to at start-up
};

// The bytes of a path that a path field of the settings file holds (the rating list, each
// recent file, the current directory: 64 bytes with the terminator). A longer path is not kept
// there at all: cut, it would name another file.
constexpr size_t settingsPathLimit = 63;
inline bool fitsSettingsPath(const std::string& path) {
    return path.size() <= settingsPathLimit;
}

extern Settings settings;
// The settings were changed since they were last read or written.
extern bool settingsChanged;

// Stores a value the settings file keeps and notes a change in `settingsChanged`.
template <typename T> void storeSetting(T& field, long value) {
    if (field != static_cast<T>(value)) {
        field = static_cast<T>(value);
        settingsChanged = true;
    }
}

// Ranges the settings keep: the settings file's reader and the dialogs clamp to them.
constexpr int maxMarginMm = 100;
constexpr int maxSheetsPerPage = 20;
constexpr int maxBelgianReportNumber = 9999;

// Makes the module `settings.languageModule` names (its safe form) the active one.
void useSettingsLanguage();

// The settings file's name.
constexpr const char* settingsFileName = "BRAVONI.INI";
// Full path of the settings file the program writes: "BRAVONI.INI" of the program directory
// when that directory (and a file already there) can be written, otherwise of the user's
// configuration folder (userSettingsDirectory). An installed program in a read-only folder
// thus keeps its settings per user.
std::string settingsFilePath();
// The file the settings are read from: settingsFilePath() when it exists, otherwise the
// program directory's file (the settings an installation ships), otherwise settingsFilePath().
std::string settingsReadPath();
// $XDG_CONFIG_HOME/bravoni/ (an absolute XDG_CONFIG_HOME only), else $HOME/.config/bravoni/,
// with a trailing '/'; "" without either.
std::string userSettingsDirectory();
// Whether the program directory can take the settings file.
bool programDirectoryWritable();
// -1: programDirectoryWritable asks the file system (the start value); 0 or 1: it answers
// that, for tests (the super-user may write into any folder).
extern int programDirectoryWritableAnswer;
// The folder the save dialog proposes for a tournament: `current` (the tournament's folder,
// "" for the working folder), except that a program directory that cannot be written is never
// proposed: the user's home folder is, instead.
std::string tournamentFolderProposal(const std::string& current);
// settingsFilePath() for a program directory that can or cannot be written.
std::string settingsFileFor(bool programDirectoryCanBeWritten);

// Every setting to its default, and the tournament's settings-kept fields (country mode,
// pairing options, numbering order, rating choice) to theirs; `randomSeed` := -1.
void settingsDefaults();

// The settings file's bytes in the current layout ("3.07", 710 bytes).
std::vector<uint8_t> encodeSettings();

enum class SettingsReadStatus {
    ok,
    unreadableVersion, // no "d.dd" version, older than "0.01" or newer than the program's
};
// Applies a settings file image. Values are clamped to their ranges and texts cut to their
// sizes; a file that ends early leaves the remaining settings as they were. `atStartUp`
// decides whether the recent files and the current directory are taken from the file.
// `older` (may be null) tells whether the file's version is older than the program's. On
// failure nothing changes.
SettingsReadStatus decodeSettings(const uint8_t* data, size_t size, bool atStartUp, bool* older);

// Reads the file at `path` (see decodeSettings); false when it cannot be opened or read.
// Clears `settingsChanged` on success.
bool readSettings(const std::string& path, bool atStartUp, bool* older);
// Writes the current layout to `path` through a temporary file beside it; the old file stays
// whole when anything fails. Clears `settingsChanged` on success.
bool writeSettings(const std::string& path);

// The start-up and exit procedure: the first call loads the settings (and writes the file when
// it is missing or older); every later call is the exit step (question 228 when
// `settingsChanged`, then the file is written). Returns false when the file could not be
// written; the exit step then tells the user.
bool loadOrSaveSettings();
// False until the start-up step of loadOrSaveSettings has run.
extern bool settingsLoaded;

// Command 148: write the settings file now, with the message that says how it went.
bool saveSettingsNow();
// Command 149: read the settings file now (without defaults first), with its message.
bool readSettingsNow();
