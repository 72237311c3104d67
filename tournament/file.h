#pragma once
// The tournament file (".VAZ"): a versioned little-endian dump of the tournament. Every version
// from "0.01" up to the program's own is read; the current layout and the older "2.10" layout
// are written. The same writer makes the automatic backup "AUTOSAVE.VAZ".

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/texts.h" // programVersion: the layout written and the newest read

struct Tournament;
struct Selection;

// The most bytes of TRF header lines a tournament file keeps (tournament.trfHeader).
constexpr int trfHeaderLimit = 30000;

enum class FileLayout {
    current, // the program's own version
    v210,    // what version "2.10" of the program reads
};

// True when the 4 version bytes are a digit, a point and two digits, not below "0.01" and not
// above the program's own version, compared byte-wise.
bool isReadableVersion(const char* version);

// The selection block as its 42 file bytes (21 little-endian int16 values).
void encodeSelectionBlock(const Selection& selection, uint8_t* out);
void decodeSelectionBlock(const uint8_t* in, Selection& selection);

// The global tournament as file bytes. Empty when the tables in memory are not consistent
// with the counts (nothing sensible could be written).
std::vector<uint8_t> encodeTournament(FileLayout layout);
// The same in the layout of any readable version (4 characters, "0.01" to the program's own).
// The program saves only the two layouts above; the others serve conversions and tests.
std::vector<uint8_t> encodeTournamentVersion(const char* version);

enum class FileReadStatus {
    ok,
    cannotOpen,   // the file could not be opened or read
    badVersion,   // not a tournament file of a version this program reads
    damaged,      // ends early, has bytes after its end, or holds a count, offset, index or
                  // pairing number (two entrants with one) that cannot be
};

// Replaces the global tournament by the file image. The image is read into a fresh tournament
// (newTournament(true), the settings-kept options as they are); the global one is replaced
// only when the whole image was read and checked, and stays as it was otherwise. `detail`
// (may be null) receives a short English reason for a refusal, for the command line.
FileReadStatus decodeTournament(const uint8_t* data, size_t size, std::string* detail = nullptr);

// Whether the image decodeTournament read last held the current round's pairing list (layouts
// from 1.34 on); the lists the file does not hold are formed by results/load.h.
extern bool pairingListRead;

// What the last decodeTournament changed while reading, one short English line
// each (dates that cannot be real, read as unknown); the command line prints them, the window
// tells them in one message.
extern std::vector<std::string> readingNotes;

// Reads a tournament file (decodeTournament). Shows no message.
FileReadStatus readTournamentFile(const std::string& path, std::string* detail = nullptr);

// Writes the global tournament to `path` through a temporary file beside it, renamed over the
// target only when every write and the close succeeded. On failure: warning text 14 followed
// by the path, `modified` unchanged, the old file whole, returns false. On success clears
// `modified` unless `backup` is set (the automatic backup must leave the save question).
bool writeTournamentFile(const std::string& path, FileLayout layout, bool backup = false);

// Shows the refusal of a file that could not be read: text 50, a space and the name (cannot
// open), or texts 12 and 13 (bad version or damaged file), caption 122.
void reportReadFailure(FileReadStatus status, const std::string& path);

// The tournament's file: the name after the last '/', and the directory with a trailing '/'
// ("" for none). Empty name = the tournament was never saved or opened.
extern std::string currentFileName;
extern std::string currentDirectory;
// currentDirectory + currentFileName.
std::string currentFilePath();
// Whether `path` is the tournament's own file (currentFilePath), also through a link or another
// name of it: an export, a report or a PDF written there would replace the tournament.
bool isTournamentsOwnFile(const std::string& path);

// Adapts `name` (a file name without directory) to the round just paired when the settings
// ask for it; true when the name can be used as it stands, false when the save dialog should
// propose the (adapted) name.
bool fileNameForRound(std::string& name);

// Records a full path as the most recent file (unless it is already one of the four, or too
// long for the settings file's field: cut, it would name another file).
void rememberRecentFile(const std::string& path);

// The automatic backup: call after painting with the time in seconds. Writes "AUTOSAVE.VAZ"
// in the current directory when more than 300 seconds have passed since the mark, then sets
// the mark to now - 120. Returns true when a backup was written. `modified` and the file name
// stay as they are.
extern long backupMark;
bool considerAutomaticBackup(long nowSeconds);
