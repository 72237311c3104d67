#pragma once
// Loading a tournament: the file image read by tournament/file.h, then what the file does not
// hold formed by the rules of this layer (the shown pairing list of the last round, and for
// layouts before 1.34 that round's boards in board order). Every reader of a tournament file
// that goes on to show, pair or score it loads through here.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tournament/file.h"

// The shown pairing list of the last paired round after decodeTournament.
void formListsAfterReading();

// decodeTournament, then formListsAfterReading on success.
FileReadStatus loadTournamentImage(const uint8_t* data, size_t size, std::string* detail = nullptr);

// readTournamentFile, then formListsAfterReading on success. Shows no message.
FileReadStatus loadTournamentFile(const std::string& path, std::string* detail = nullptr);

// The window title of the tournament's file: text 3 followed by `currentFileName` as the
// window shows a path.
void showFileNameInTitle();

// Opens a tournament: command 42 opens `path`; commands 51-54 open recent file c - 51 (`path`
// ignored), moving it to the top of the list. Reports failures with their messages; on
// success the tournament, the recent files, the file name and the display state are set. A
// file named ".trf" (any case) is imported as a new, unsaved tournament without a file name
// (what the import changed is shown, a refusal says why); it is not a recent file.
bool openTournament(int command, const std::string& path);

