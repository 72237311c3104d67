#pragma once
// The pieces of the TRF reader and writer (results/trf.h) that live in files of their own: the
// columns and fields every line shares, the header lines (results/trfheader.cpp) and the team
// lines (results/trfteams.cpp). Only the TRF files include this.

#include "tournament/tournament.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// ---- Fields -------------------------------------------------------------------------------

constexpr size_t trfRoundColumn = 91; // first round block of a player line
constexpr size_t trfRoundWidth = 10;  // characters a round block takes

std::string_view trfField(std::string_view line, size_t at, size_t width);
std::string_view trfTrim(std::string_view s);
// `s` with every control character (line ends and tabs too) as a blank: what a text of the
// tournament may hold but a TRF line may not.
std::string trfBlanked(std::string_view s);
// A whole non-negative number of at most `maxDigits` digits; -1 when the field holds anything
// else, `empty` when it is blank.
long trfNumber(std::string_view s, int maxDigits, long empty = 0);
// yyyy/mm/dd (also yy/mm/dd, and partial dates); 0 when it cannot be read in the years of the
// date base.
PackedDate trfDate(std::string_view s, int baseYear);
std::string trfDateText(PackedDate d, int baseYear, bool shortYear);
// Half points as TRF writes points ("1.5"), without padding.
std::string trfPoints(int halfPoints);

// ---- Header lines ---------------------------------------------------------------------------

// What the header lines of a file say, as the tournament would hold it.
struct TrfHeader {
    std::string lines; // every header line as read, each ending with '\r'
    std::string eventName, place, federation, arbiter, timeControl;
    PackedDate startDate = 0, endDate = 0;
    std::vector<PackedDate> roundDates; // from 132, by round
    long rounds = 0;                    // XXR, 0 = not given
    bool hasType = false;               // 092 given
    int family = 0;                     // 092: 0 Swiss, 1 round robin, 2 American, 3 Keizer
    bool teamType = false;              // 092 says a team event
    bool matches = false;               // 092 says the entrants play matches
    bool boardRoundRobin = false;       // 092 says a board round robin
    bool byBoardPoints = false;         // 092 says the teams rank by board points
    bool hasScoring = false;            // XXS given
    int16_t specialPoints[7] = {0, 2, 1, 0, 0, 2, 1};
};

// The pairing system the 092 line asks for, for a team tournament or not; -1 for none the
// program has (a Keizer system of teams).
int trfSystemOf(const TrfHeader& header, bool team);
// Reads one header line (code = its first three characters) into `header`; false with
// `detail` for a line that cannot be (a number of rounds out of range). `notes` gets what the
// program cannot hold of it.
bool readTrfHeaderLine(std::string_view code, std::string_view line, int lineNumber, int baseYear,
                       TrfHeader& header, std::string* detail, std::vector<std::string>* notes);
// The event fields, dates and scoring of the header into the global tournament.
void applyTrfHeader(const TrfHeader& header);
// The header lines of the export: those the tournament was made of, as they were, where the
// tournament still holds what they say; the tournament's own lines for the rest.
std::string trfHeaderLines(int ratedPlayers);

// ---- Team lines -----------------------------------------------------------------------------

struct TrfTeamLine {
    int lineNumber = 0;
    std::string name;
    std::vector<long> ranks; // start ranks, in the order of the line
};
// Reads a team line; false with `detail` for a start rank that is not a number.
bool readTrfTeamLine(std::string_view line, int lineNumber, TrfTeamLine& team, std::string* detail);
// Makes the global tournament (players and rounds already in place, results written) a team
// tournament of these teams when its games are matches between them: line-ups from who played
// on which board, team points from the results. Otherwise the teams are left out with a note.
// `system` is the pairing system the header asked for.
void buildTrfTeams(const std::vector<TrfTeamLine>& teams, const std::map<long, int>& indexOfRank,
                   const TrfHeader& header, std::vector<std::string>* notes);
// The team lines of the export ("" outside a team tournament).
std::string trfTeamLines();

void trfNote(std::vector<std::string>* notes, const std::string& note);
