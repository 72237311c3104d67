#pragma once
// Test tournaments written as compact text, so that a case reads like the situation it shows.
//
//   # a comment runs to the end of the line
//   tournament rounds=5 system=0
//   players
//     Anand    2780 IND club=12 section=2 title=8
//     Carlsen  2850 NOR sex=f fide=2840
//     "van Wely" 2600 NED absent
//   teams
//     "Team A" 1 2 3 4
//   round 1: 1-2 1-0, 3-4 =, 5 bye
//   round 2
//     2-1 0-1
//     3-5 +-
//     4 half
//
// The `tournament` line (optional, first) sets:
//   rounds=N    roundCount and plannedRounds (default: the number of rounds given, at least 3)
//   system=N    pairingSystem (default 0)
//   team=0|1    teamTournament (default 1 when a `teams` block is given, else 0)
//   boards=N    boardsPerTeam (default 4)
//   expected=N  expectedPlayers (default 40)
//   base=YYYY   dateBaseYear (default 1890)
//   bonus=N handicap=0|1 country=0|1   americanBonus, americanHandicap, countryMode
//   unplayedhalf=0|1                   settings.unplayedCountHalf
//
// A player line: the name (one word, or in double quotes), then in any order: a number (the
// national rating), three capital letters (the federation), the word `absent`, and
//   club=N section=N sex=m|f|0|1|2 title=N fide=N (international rating) fideid=N id=N
//   born=D-M-YYYY points=X.X (initial points, also added to score) tb=X.X (manual tie-break)
// Players are numbered from 1 in the order given; the fixture refers to them by that number
// (index + 1), which is also their pairing number.
//
// A team line: the name, then the numbers of the players on boards 1, 2, ... in every round,
// then optionally club=N section=N. Each team gets memberCount = boardsPerTeam.
//
// A round: `round` (a number after it is only for the reader), then items separated by commas
// or line ends, on the same line after a colon or on the following lines:
//   W-B [result]  a board, W white and B black; result one of 1-0 0-1 = (also ½-½, 1/2)
//                 +- (white wins by forfeit) -+ (black wins by forfeit) -- (both forfeit)
//                 or tN for ResultType N; without a result the board has none yet
//   N bye         full-point bye (code 14);   N half   half-point bye (code 9)
//   N absent      not paired (code 2, no opponent); also every player the round does not name
//   N code=C      a line of its own with result code C
// Each round is recorded like a pairing (round tables created or grown, cells, the
// current-round list, roundsPaired raised, the pairing list rebuilt), and the board results are
// then entered through EnterResult, so scores follow as in the program. Lone cells add their
// ResultPoints to the score and nothing else (no American or Keizer bye credit, no pairing
// state such as colours or floats: the pairing rules derive those from the matrix).

#include <cstdint>
#include <string>
#include <string_view>

// Fresh global state: the fixed tables, a new tournament (dateBaseYear 1890), default settings
// and display state.
void resetTournament();

// Resets, then builds the global tournament from the text. A mistake in the text fails the
// current test with the line it is on and returns false.
bool buildTournament(std::string_view text);

// Index of the player with this name, or -1.
int playerByName(std::string_view name);

// The round (0-based) in the round syntax above, from the matrix: boards by white's number,
// then the one-player lines by number, e.g. "1-2 1-0, 3-4 =, 5 bye, 6 absent".
std::string describeRound(int roundIndex);

// A hash of every player's opponent and colour in every paired round: two runs that pair the
// same event alike give the same value.
uint64_t pairingFingerprint();
