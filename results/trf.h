#pragma once
// FIDE's Tournament Report File (TRF-16): the exchange format of rating offices and pairing
// engines. A player line ("001") holds the start rank, sex, title, name, rating, federation,
// FIDE number, birth date, points, rank and one block per round (opponent's start rank,
// colour, result character). A team line ("013") holds a team's name and its players' start
// ranks. Header lines: 012 event name, 022 place, 032 federation, 042 and 052 start and end
// date, 062 players, 072 rated players, 092 type, 102 arbiter, 122 time control, 132 round
// dates, XXR number of rounds, XXS the points of each result, XXC the colour of the first
// board in round 1.
//
// Start ranks are the pairing numbers. Exported lines end with CR, as FIDE writes them, in the
// program's character set (code page 1252, or UTF-8 in the rare case that those bytes would read
// as UTF-8); CR, LF and CRLF are all accepted on import, and so are files in UTF-8 (with or
// without byte-order mark).
//
// What the import reads the export writes back: the header lines of the file are kept with the
// tournament (`trfHeader`) and written as they were, except where the tournament's own value of
// a line has changed since; the export refuses what the import could not read back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Result character of a round block for a player's result code. `hasOpponent` says whether the
// cell names an opponent; `opponentCode` is the opponent's code in that round (0 when none).
// ' ' = nothing to report (no result yet, or not paired in a round nobody reports).
char trfResultFor(int code, bool hasOpponent, int opponentCode);
// Result code for a result character; -1 for a character TRF does not define.
int resultCodeFromTrf(char c, bool hasOpponent);

// Replaces the global tournament by the TRF text: players, rounds, results, teams (from the
// team lines, when the games are matches of those teams), event texts, dates, the system (092),
// the points of the results (XXS). Refused (false, `detail` says why, the tournament as it was)
// when a line is damaged, a count exceeds the program's limits, or an opponent does not name
// the player back. `notes` (may be null) gets one English line for each thing the import had to
// change or leave out: every character it replaced, points brought in that the results do not
// explain, team lines it could not use, scoring it cannot hold.
bool importTrf(const uint8_t* data, size_t size, std::string* detail = nullptr,
               std::vector<std::string>* notes = nullptr);
bool importTrfFile(const std::string& path, std::string* detail = nullptr,
                   std::vector<std::string>* notes = nullptr);

// The global tournament as TRF text. Refused (false, `detail` says why) when a line could not
// be written so that the import reads it back: a player without a name, two players with one
// start rank, a rating beyond four digits, points beyond what the four-character points column
// holds (from -9.5 to 99.5 with a decimal, whole points from -999 to 9999 without). `notes`
// (may be null) gets a line for each name cut to the 33 characters of its column.
bool exportTrf(std::string& text, std::string* detail = nullptr, std::vector<std::string>* notes = nullptr);
// exportTrf's text, "" when it refuses.
std::string exportTrf();
// Writes the export through a temporary file beside `path`; false (with `detail`) when the
// export refuses or anything fails.
bool exportTrfFile(const std::string& path, std::string* detail = nullptr,
                   std::vector<std::string>* notes = nullptr);

// The colour of the first board in round 1 that the TRF file the tournament was made of asks
// for (XXC white1 or black1): 0 white, 1 black, -1 when it says nothing.
int trfFirstBoardColour();
