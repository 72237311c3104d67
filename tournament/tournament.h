#pragma once
// The tournament in memory: one global `Tournament` with its scalars, the event block, the
// player and team tables with their name pools, the round matrix, the two pairing lists, the
// team line-up, the encounter-games table, the round dates, the order list and the tie-break
// table. Every part of the program reads and changes these fields directly.
//
// Conventions used throughout:
// - entrants (players, or teams in a team tournament) are addressed by their 0-based index in
//   their table; -1 (any negative value) means nobody;
// - points are half points (3 means one and a half points);
// - rounds are 0-based indices ("round index") unless a field says "1-based";
// - texts are code page 1252 bytes.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

// A date in 16 bits: day of month in bits 0-4 (1-31), month in bits 5-8 (1-12), years since
// `dateBaseYear` in bits 9-15 (0-127). 0 = no date; a 0 day or month = not known.
using PackedDate = uint16_t;

constexpr int dateDay(PackedDate d) { return d & 31; }
constexpr int dateMonth(PackedDate d) { return (d >> 5) & 15; }
constexpr int dateYears(PackedDate d) { return d >> 9; } // years since dateBaseYear
constexpr PackedDate packDate(int day, int month, int years) {
    return static_cast<PackedDate>(((years & 127) << 9) | ((month & 15) << 5) | (day & 31));
}

// ---- Limits ------------------------------------------------------------------------------

constexpr int maxPlayers = 999;         // rows of the player table
constexpr int maxTeams = 999;           // rows of the team table
constexpr int namePoolSize = 20000;     // bytes of each name pool
constexpr int maxRounds = 200;          // entries of the round-date table
constexpr int lineUpSize = 16128;       // int16 entries of the line-up table (32256 bytes)
constexpr int firstMatrixLimit = 10922; // cells per round when the matrix is first created
constexpr int grownMatrixLimit = 16381; // cells per round or player when the matrix grows
constexpr int tieBreakSlots = 5;        // tie-break values per entrant

// ---- Result codes ------------------------------------------------------------------------
// A result code is 5 x half points + kind; what each code is worth is results/scoring.h.

enum ResultKind : int {
    kindNone = 0,      // no result entered yet
    kindPlayed = 1,    // game played over the board
    kindNotPlayed = 2, // forfeit, or not paired / absent
    kindCredited = 3,  // points credited without play
    kindBye = 4,       // bye
};

enum ResultCodeValue : int {
    codeNone = 0,          // no result (also a projected loss in the round-robin projection)
    codeLoss = 1,          // lost a played game
    codeForfeitLoss = 2,   // lost by forfeit; with no opponent: not paired in that round
    codeProjectedDraw = 5, // round-robin projection only
    codeDraw = 6,          // drawn game
    codeHalfCredited = 8,  // half point without play
    codeHalfBye = 9,       // half-point bye
    codeProjectedWin = 10, // round-robin projection only
    codeWin = 11,          // won a played game
    codeForfeitWin = 12,   // won by forfeit; with no opponent: one point without play
    codeFullCredited = 13, // full point without play
    codeFullBye = 14,      // full-point bye
};

constexpr int resultKind(int code) { return code % 5; }

// ---- Records -----------------------------------------------------------------------------
// In memory these are ordinary structs; their byte layouts on disk are in tournament/records.h.

struct PlayerRecord {
    int16_t pairingNumber = 0;  // starting number, 1-based
    uint16_t nameOffset = 0;    // offset of the name in the player name pool
    uint8_t nameLength = 0;     // bytes of the name
    char federation[3] = {};    // upper case, not terminated
    uint8_t section = 0;        // section (group) code; 1 for a new player
    int8_t title = 0;           // 0 no international rating, 1 rated without title, 2-8 a title
    int32_t fideId = 0;         // 0 = none
    int16_t initialPoints = 0;  // half points brought into the tournament
    int16_t nationalRating = 0; // 0 = none
    PackedDate birthDate = 0;   // 0 = unknown
    uint16_t nationalId = 0;    // Netherlands: bits 0-15; Belgium: the number without check digit
    uint8_t sex = 0;            // 0 unknown, 1 male, 2 female
    int16_t score = 0;          // half points (match points in the match systems)
    uint8_t tieBreakCount = 0;  // tie-break values currently computed; 0 = none
    uint8_t absent = 0;         // 1 = not to be paired in the next round
    int8_t colourBalance = 0;
    int8_t colourPreference = 0;
    uint8_t pairedThisRound = 0;
    int8_t floatThisRound = 0;
    int16_t club = 0; // club number, 0 = none
    int8_t floatLastRound = 0;
    int8_t floatTwoRoundsAgo = 0;
    int16_t gamePoints = 0;    // half points, match systems
    int16_t systemScore = 0;   // American or Keizer score
    int8_t manualTieBreak = 0; // half points
    int16_t keizerValue = 0;   // also a scratch position number of the lists and reports
    uint8_t nationalIdHigh = 0; // Netherlands: bits 16-23 of the membership number
    int16_t fideRating = 0;     // 0 = none
};

struct TeamRecord {
    int16_t pairingNumber = 0; // team number, 1-based
    uint16_t nameOffset = 0;   // offset of the name in the team name pool
    uint8_t nameLength = 0;
    uint8_t teamKind = 0;     // 0: the three club numbers count; 1: they are treated as 0
    char federation[3] = {};  // upper case, not terminated
    int16_t club = 0;         // first club number, 0 = none
    int16_t memberCount = 0;  // boards per encounter
    int16_t matchPoints = 0;  // half points
    int16_t boardPoints = 0;  // half points
    uint8_t section = 0;
    uint8_t absent = 0;
    int16_t initialPoints = 0; // half points
    int8_t manualTieBreak = 0; // half points
    uint8_t tieBreakCount = 0;
    int8_t colourBalance = 0;
    int8_t colourPreference = 0;
    uint8_t pairedThisRound = 0;
    int8_t floatThisRound = 0;
    int8_t floatLastRound = 0;
    int8_t floatTwoRoundsAgo = 0;
    int16_t club2 = 0; // 0 = none
    int16_t club3 = 0; // 0 = none
};

// One player in one round.
struct RoundCell {
    int16_t opponent = 0; // player index; negative = no opponent in that round
    int8_t colour = 0;    // 1 white, -1 black, 0 none
    uint8_t result = 0;   // result code of this player
};

// One board of a pairing list.
struct PairingEntry {
    int16_t white = 0;       // player index, -1 = nobody
    int16_t black = 0;       // player index, -1 = nobody (a bye: the player as white, -1 black)
    int16_t boardResult = 0; // ResultType 0-12 (results/scoring.h)
};

// The event texts and type, kept as one block in the tournament file. Texts are
// NUL-terminated within their size.
struct EventBlock {
    char eventName[80] = {};
    char place[50] = {};
    char timeControl[50] = {};
    char hostFederation[32] = {}; // "NED" when countryMode is 1, else "BEL"
    char arbiterText[128] = {};
    int16_t plannedRounds = 3;     // rounds as entered in the event settings
    int16_t expectedPlayers = 40;  // sizes the round matrix
    int16_t ratedEvent = 0;        // 1 = rated; the rating commands refuse to run while 0
    PackedDate startDate = 0;      // first day
    PackedDate endDate = 0;        // last day, never before startDate
    char reportPlace[36] = {};
    char firstPeriodText[32] = {};
    char secondPeriodText[32] = {};
    int16_t unratedRating = 1150;  // assumed for players without rating in the average rating
    int16_t pairingSystem = 0;     // 0 Swiss, 1 Swiss of matches, 2 round robin, 3 round robin
                                   // of matches, 4 American, 6 Keizer, 9 board round robin
    int16_t rankByBoardPoints = 1; // 0 or 1
    int16_t boardsPerTeam = 4;     // boards per team encounter
    int16_t teamTournament = 1;    // 1 = team tournament
};

// The selection criteria of the standings lists, forms and exports (21 int16 values).
struct Selection {
    int16_t sexFilter = 0;          // 0 off; 1 or 2: only players whose sex has this value
    int16_t excludeAbsent = 0;
    int16_t ageFilterOn = 0;
    int16_t minAge = 0;
    int16_t maxAge = 0;
    int16_t ratingFilterOn = 0;
    int16_t minRating = 0;
    int16_t maxRating = 0;
    int16_t excludeRated = 0;       // leave out title >= 1
    int16_t excludeTitled = 0;      // leave out title >= 2
    int16_t federationFilterOn = 0;
    char federationCode[4] = {};    // up to 3 characters, upper case, NUL-terminated
    int16_t clubFilterOn = 0;
    int16_t clubNumber = 0;
    int16_t sectionFilterOn = 0;
    int16_t sectionNumber = 1;
    int16_t leaveOutAbsent = 0;     // option of the Belgian report form, not a criterion
    int16_t scoreFilterOn = 0;
    int16_t minScore = 0;           // half points
    int16_t maxScore = 0;           // half points
};

// ---- The tournament ----------------------------------------------------------------------

struct Tournament {
    // Counters and capacities.
    int16_t playerCount = 0;
    int16_t teamCount = 0;
    int16_t namePoolLength = 0;     // bytes used in the player name pool
    int16_t teamNamePoolLength = 0; // bytes used in the team name pool
    int16_t roundsPaired = 0;       // rounds paired so far; round roundsPaired (1-based) is current
    int16_t shownRound = 0;         // 1-based round whose pairing list is shown; 0 before pairing
    int16_t roundCount = 3;         // rounds in force
    int16_t roundCapacity = 0;      // rounds per player in the matrix (the matrix stride)
    int16_t playerCapacity = 0;     // players the matrix has room for
    int32_t cellCount = 0;          // playerCapacity x roundCapacity
    int16_t pairingCapacity = 0;    // (playerCapacity + 1) / 2, the figure the file keeps
    int16_t boardCount = 0;         // entries in use in the pairing lists
    int16_t orderCount = 0;         // entries of the order list
    int16_t firstBoardNumber = 1;   // number shown for the first board
    bool modified = false;          // changes not yet saved

    // Dates. dateBaseYear is fixed at program start (calendar year - 117) and kept by
    // newTournament; the file reader shifts dates written under another base.
    int16_t dateBaseYear = 0;
    int16_t startYear = 0; // dateBaseYear + the year field of startDate

    int16_t countryMode = 0;  // 0 Belgium, 1 Netherlands (from the settings)
    int16_t randomSeed = -1;  // seed of the drawing of lots; negative = take the clock when used

    int16_t tieBreakOrder[5] = {1, 2, 3, 5, 9}; // tie-break kinds in order, 0 ends the list
    int16_t specialPoints[7] = {0, 2, 1, 0, 0, 2, 1}; // see SpecialPoints in results/scoring.h
    int16_t buchholzOptions[3] = {0, 0, 0};
    int16_t clubRankingByClub = 1;   // group ranking by club (1) or federation (0)
    int16_t groupMinPlayers = 3;     // players a club or federation needs to form a group
    int16_t groupCountedPlayers = 3; // best players whose scores make a group's total
    Selection selection;

    // Options the tournament file keeps and the settings file provides for a new tournament
    // (newTournament keeps them).
    int16_t americanHandicap = 1;  // American: rating-difference term on (1) or off (0)
    int16_t numberingOrder = 1;    // order of the starting numbers of new players
    int16_t swissMethod = 0;
    int16_t americanBonus = 1;     // American round bonus mode 0-3
    int16_t clubAvoidance = 0;     // 0 off, 1 club mates kept apart where possible, 2 never paired
    int16_t ignoreColours = 0;
    int16_t pairBySection = 0;
    int16_t ratingChoice = 1;
    int16_t alternateColoursOnRematch = 1;
    int16_t maxMeetings = 1;
    int16_t keizerMaxDistance = 8;
    int16_t keizerFromBothEnds = 0;
    int16_t roundsBetweenMeetings = 0;
    int16_t keizerCountedAbsences = 8;

    EventBlock event;

    // Fixed tables: sized once (allocateFixedTables) and kept until the program ends.
    std::vector<PlayerRecord> players;  // maxPlayers rows, playerCount in use
    std::vector<char> namePool;         // namePoolSize bytes, namePoolLength in use
    std::vector<TeamRecord> teams;      // maxTeams rows, teamCount in use
    std::vector<char> teamNamePool;     // namePoolSize bytes, teamNamePoolLength in use
    std::vector<int16_t> lineUp;        // lineUpSize player indices, -1 = nobody on the board
    std::vector<PackedDate> roundDates; // maxRounds dates, index = round index

    // Round tables: from the first pairing until the tournament is replaced.
    std::vector<RoundCell> matrix;           // cellCount cells; see cell()
    std::vector<int16_t> encounterGames;     // odd pairingSystem only; same positions as matrix
    std::vector<PairingEntry> currentPairings; // boards of round roundsPaired, in pairing order
    std::vector<PairingEntry> shownPairings;   // the list the views show and result entry edits

    // Derived tables, rebuilt on demand and never saved.
    std::vector<int16_t> order;     // entrant indices, orderCount in use
    std::vector<int16_t> tieBreaks; // tieBreakSlots values per entrant

    // The header lines of the TRF file the tournament was made of (everything but the player
    // and team lines), in their order, each ending with '\r'; empty when it was not made of one.
    // The TRF export writes them back as they were, except where the tournament's own value of
    // a line has changed since.
    std::string trfHeader;

    // The American rating-difference term each board received, so that a correction undoes
    // exactly what was applied (keyed by round, white and black). Results read from a file have
    // none; their term is found by iteration when they are corrected.
    std::unordered_map<int32_t, int16_t> americanTerms;
};


extern Tournament tournament;

// ---- Display state (not saved) -----------------------------------------------------------

extern int16_t ViewMode; // number of the command whose list is shown; 110 at start
extern bool teamView;    // the lists show teams (or club / federation groups); off at start
extern bool listMode;    // a list of entrants is shown (off while a pairing list is shown)
// How the lists of entrants are laid out: 0 list with optional columns, 1 round-by-round table,
// 2 grid cross table (menu 117, 118, 119). View 122 is always the list.
extern int standingsLayout;
// Selection of the main window: the selected row of the order list (list mode) or the
// selected board (pairing mode), and the first and last row of a range; 0-based, -1 none.
extern int selectedRow;
extern int rangeStart, rangeEnd;
extern bool editExisting; // the player or team dialog edits the selected entry (else a new one)

// ---- Operations --------------------------------------------------------------------------

// Sets every field to its value for a new tournament. With resetEventType false,
// pairingSystem, rankByBoardPoints, boardsPerTeam and teamTournament keep their values.
// Neither frees nor allocates tables; keeps dateBaseYear, countryMode, randomSeed and the
// options the settings provide.
void newTournament(bool resetEventType);

// Fixed tables at program start (zero-filled; the line-up table holds -1 = nobody) and all
// tables at program end.
void allocateFixedTables();
void freeAllTables();

// Creates the round matrix, the encounter-games table (odd pairingSystem) and the two pairing
// lists for roundCount rounds when the first round is paired. Refuses with text 5 when the
// players do not fit; returns success.
bool createRoundTables();

// Frees the round tables; nothing while roundsPaired is 0. The encounter-games table only when
// the given pairingSystem is odd.
void freeRoundTables(int pairingSystem);

// Room in the round tables for at least `extra` more players (text 5 when impossible).
bool growPlayerCapacity(int extra);

// Makes roundCapacity equal to roundCount (capped with text 158 when the matrix cannot hold
// it, failure with text 6 when it cannot be reallocated).
bool growRoundCapacity();

// Re-lays the team line-up table from stride oldCount to newCount rounds (the caller has set
// roundCount to newCount) and grows the matrix when needed. Refused (false, nothing changed)
// when the new layout does not fit the line-up table.
bool changeRoundCount(int oldCount, int newCount);


// The cell of a player (0-based) in a round (0-based). Indices outside the matrix give a
// scratch cell of nobody, so a stray index never reads or writes another player's cell.
RoundCell& cell(int player, int roundIndex);

// Lines of the pairing list of a round: one per board, bye, credited point and absence.
int pairingLineCount(int roundIndex);

// Default round dates from startDate, endDate and plannedRounds.
void fillDefaultRoundDates();

// ---- Names -------------------------------------------------------------------------------

// A name as it lies in its pool ("" for an index out of range). The view is valid until the
// next change of that pool.
std::string_view playerName(int player);
std::string_view teamName(int team);

// Replaces a name, moving every later name and offset. Refused (false, message, nothing
// changed) when the pool has no room or the name is longer than 255 bytes.
bool setPlayerName(int player, std::string_view name);
bool setTeamName(int team, std::string_view name);

// Appends a player or team with the values a new entrant gets and the given name; returns its
// index, or -1 when the table or the name pool is full (after a message). A player appended
// while rounds exist gets "not paired" cells in the rounds already paired; the caller grows the
// matrix first (growPlayerCapacity) when playerCount has reached playerCapacity.
int appendPlayer(std::string_view name);
int appendTeam(std::string_view name);

// Copies text into a fixed NUL-terminated field, cut to fit.
void setText(char* field, int size, std::string_view text);
template <int N> void setText(char (&field)[N], std::string_view text) { setText(field, N, text); }
std::string_view fieldText(const char* field, int size); // up to the NUL or the size
template <int N> std::string_view fieldText(const char (&field)[N]) { return fieldText(field, N); }

// ---- Team line-up ------------------------------------------------------------------------

// Position of entry (team, board, round) for roundCount rounds, or -1 when it lies outside
// the table or any index is negative.
int lineUpIndex(int team, int board, int roundIndex);

// Player on a board of a team in a round; -1 = nobody (also for positions outside the table).
int lineUpPlayer(int team, int board, int roundIndex);

// Whether `teams` x `boards` x `rounds` entries fit the line-up table.
bool lineUpFits(int teams, int boards, int rounds);
