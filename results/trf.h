#pragma once
// FIDE's Tournament Report File (TRF-16): the exchange format of rating offices and pairing
// engines. A player line ("001") holds the start rank, sex, title, name, rating, federation,
// FIDE number, birth date, points, rank and one block per round (opponent's start rank,
// colour, result character). A team line ("013", written for team tournaments, ignored when
// read) holds a team's name and its players' start ranks. Header lines: 012 event name, 022 place, 032 federation,
// 042 and 052 start and end date, 062 players, 072 rated players, 092 type, 102 arbiter,
// 122 time control, 132 round dates, XXR number of rounds.
//
// Start ranks are the pairing numbers. Exported lines end with CR, as FIDE writes them, in the
// program's character set (code page 1252, or UTF-8 in the rare case that those bytes would read
// as UTF-8); CR, LF and CRLF are all accepted on import, and so are files in UTF-8 (with or
// without byte-order mark).

#include <cstddef>
#include <cstdint>
#include <string>

// Result character of a round block for a player's result code. `hasOpponent` says whether the
// cell names an opponent; `opponentCode` is the opponent's code in that round (0 when none).
// ' ' = nothing to report (no result yet, or not paired in a round nobody reports).
char trfResultFor(int code, bool hasOpponent, int opponentCode);
// Result code for a result character; -1 for a character TRF does not define.
int resultCodeFromTrf(char c, bool hasOpponent);

// Replaces the global tournament by the TRF text: players, rounds, results, event texts and
// dates. Refused (false, `detail` says why, the tournament as it was) when a line is damaged,
// a count exceeds the program's limits, or an opponent does not name the player back.
bool importTrf(const uint8_t* data, size_t size, std::string* detail = nullptr);
bool importTrfFile(const std::string& path, std::string* detail = nullptr);

// The global tournament as TRF text (players only; team tournaments list their players).
std::string exportTrf();
// Writes exportTrf() through a temporary file beside `path`; false when anything fails.
bool exportTrfFile(const std::string& path);
