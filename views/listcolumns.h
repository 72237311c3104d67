#pragma once
// The columns of the lists, as one set of rules for every place that lays them out: the window's
// drawing, printing and the exports. It says which columns a player or standings list shows for
// the current view and list options, their headings, how far each one advances, and the text
// of every cell; the same for the round-by-round table and the player column of a pairing list.
//
// Widths and advances are in characters of the list font: the drawing multiplies them by
// `charWidth`, the padded text export writes them as they are. A cell's text is what the screen
// shows; texts are code page 1252.

#include "registration/ratinglist.h"

#include <string>
#include <vector>

// ---- Name and player columns ---------------------------------------------------------------

// Width of the name column: the larger of 6 and the longest name + 1, over the teams (or club
// groups) when `teams` is set, else over the players.
int nameColumnChars(bool teams);

// Width of one side of a pairing list: the name column plus the optional fields (5 for the
// pairing number, 6 rating, 6 score, 4 title, 4 country, 4 the team number in a team
// tournament).
int pairingPlayerColumnChars();

// ---- Title of a standings list -------------------------------------------------------------

struct StandingsState {
    int round = 0;            // the round the standings are after; 0 without a score shown
    bool provisional = false; // the last paired round holds only byes: standings after the one before
    bool complete = false;    // every player has a result in the last paired round
    std::string title;        // text 226 (final), text 166 and the round, or text 216 (no score);
                              // text 3000 for the forecast of the final standings (view 121)
};
// Decided from the last paired round's result codes; without paired rounds or without the
// score column the title is text 216.
StandingsState standingsState();

// ---- Rows of a player or standings list ----------------------------------------------------

struct ListRow {
    int entrant = -1;     // player, or team in team view
    int place = 0;        // running number of the shown rows, 1-based
    int overallPlace = 0; // position in the whole list, the entrants left out counted
    int orderPosition = 0; // position in the order list before compaction
};
struct ListRows {
    std::vector<ListRow> rows;
    bool anyMarked = false; // a row carries the absence mark (the footnote text 221 follows)
};
// The order list less the entrants the selection leaves out, numbered 1, 2, 3 ... The overall
// place is the position in the full order list when the list was not compacted before (players
// only); otherwise the position kept in `keizerValue` from the last full list.
ListRows listRows();

// What the drawing writes back after a standings list: the order list compacted to the shown
// rows, `orderCount` their number, and, for a full player list, every shown player's overall
// place in `keizerValue`. `selectedRow` (may be null) follows its entry, and is -1 when the
// entry is left out; so do the two ends of a range (`rangeFirst`, `rangeLast`), which go as a
// whole when either end is left out.
void compactOrderList(const ListRows& rows, int* selectedRow, int* rangeFirst = nullptr,
                      int* rangeLast = nullptr);

// ---- Columns of the list layout ------------------------------------------------------------

enum class ListColumn {
    place,
    overallPlace,
    mark,
    name,
    section,
    rating,
    title,
    sex,
    birthDate,
    clubName,
    clubNumber,
    country,
    nationalNumber,
    fideId,
    score,
    games,
    performance,
    scoreMinusExpected,
    tieBreak,
    member,
};

// What a score column shows.
enum class ScoreValue {
    score,          // `score` (a last-round bye taken out of provisional standings)
    gamePoints,     // `gamePoints`, match systems
    systemScore,    // American `systemScore`
    keizerScore,    // Keizer `systemScore` / 2 with "½"
    forecastTotal,  // the forecast's predicted total (view 121)
    boardPoints,    // teams
    matchPoints,    // teams
};

struct ListColumnLayout {
    ListColumn column = ListColumn::place;
    int headingText = -1; // language text of the heading; -1 none
    int headingChars = 0; // characters of the heading that are written
    int advance = 0;      // characters from this column's start to the next one's
    int slot = 0;         // tie-break slot, or board of a member column
    ScoreValue score = ScoreValue::score;
};

// Everything a list needs that does not change from row to row.
struct ListLayout {
    StandingsState state;
    bool teams = false;           // rows are teams or club groups (team view)
    bool teamTournament = false;  // rows are the teams of a team tournament
    int nameChars = 6;
    int memberRound = 0;          // round index whose line-up the member columns show
    std::vector<ListColumnLayout> columns;
    std::vector<ClubEntry> clubs; // the club list, read once when club names are shown
    std::string titles[9];        // listTitleText of every title
    std::string sexes[2];         // texts 82 and 83
};
// The columns of the list layout for the current `ViewMode`, `teamView` and list options, in
// the order they are drawn.
ListLayout listLayout();

// The heading of a column cut to its characters ("" for a column without heading).
std::string listHeadingText(const ListColumnLayout& column);
// The text of a cell as the screen shows it.
std::string listCellText(const ListLayout& layout, const ListColumnLayout& column, const ListRow& row);
// The same into `out`, whose room is used again from cell to cell (a paint allocates nothing
// per row).
void listCellText(const ListLayout& layout, const ListColumnLayout& column, const ListRow& row,
                  std::string& out);

// A title as the lists show it, at most three characters: "" for untitled players (0, and
// 1 = rated without a title); a title text longer than three characters is shown by the
// initials of its words ("national master" gives "NM").
std::string listTitleText(int title);

// The column heading of a tie-break rule: a four-character text of its own, 3000 + rule (the
// rule names cut to four characters would not tell "Buchholz" from "Buchholz (game points)").
inline int tieBreakHeading(int rule) { return rule >= 1 && rule <= 15 ? 3000 + rule : 32; }

// Games counted in the games column: rounds up to `roundsPaired` whose code is not 2 and (except
// in view 121) not without result; the teams of a team tournament count their members' games,
// club groups their `memberCount`.
int gamesPlayed(int entrant, bool teams);

// ---- Round-by-round table ------------------------------------------------------------------

// Advances of the round-by-round table, in characters.
constexpr int roundTableNumberAdvance = 5;
constexpr int roundTableOpponentAdvance = 4;
constexpr int roundTableColourAdvance = 2;
constexpr int roundTablePointsAdvance = 3;
constexpr int roundTableFloatAdvance = 2;

struct RoundTable {
    bool teams = false;
    int nameChars = 6;
    int rounds = 0;            // columns: rounds up to roundsPaired (the forecast: every round)
    bool floats = false;       // the float markers follow (rounds remain)
    std::vector<int> entrants; // rows, in order
    std::vector<int> rowOf;    // entrant -> 1-based row number, 0 when not listed
};
// Not drawn (no rows) in team view outside team tournaments and under the board round robin.
RoundTable roundTable();

// Whether a round's result code counts in the cross tables: a result, or in the forecast a
// predicted result of a round not yet paired (the open games of paired rounds keep their
// prediction inside the forecast and show nothing).
bool crossTableCounts(int code, int roundIndex);

struct RoundTableCell {
    std::string opponent; // "%3d" row number of the opponent, "  0" without a game
    std::string colour;   // text 80 / 81, or "-"
    std::string points;   // "½", "1", "1½" ..., "" without a result
};
RoundTableCell roundTableCell(const RoundTable& table, int entrant, int roundIndex);
// "v" floated down, "^" up, "" otherwise: this round's marker (which 0) and the last round's (1).
std::string roundTableFloat(const RoundTable& table, int entrant, int which);
// The total: "%3.1f" or "%4.1f" as the list's ranking points.
std::string roundTableTotal(const RoundTable& table, int entrant);

// The one-letter colour of the lists: the first character of text 80 (white) or 81 (black).
std::string colourLetter(bool white);

// A number of half points as the cross tables show it: "½" for exactly one, otherwise the whole
// points with "½" appended when odd.
std::string halfPointsText(int halfPoints);

// ---- Pairing lists -------------------------------------------------------------------------

struct PairingLine {
    int entry = 0;            // index in the shown pairing list
    int roundIndex = 0;       // the round of the list (0-based)
    int boardNumber = 0;      // as shown: restarts per section, from `firstBoardNumber`
    bool sectionStart = false; // a new section starts here (a half-line gap before it)
    int homeTeam = -1;        // team heading before this board: the team of the left-hand player
    int awayTeam = -1;        // ... and the opposing team (-1 = no heading)
    bool swapped = false;     // team colours swapped on this board: black is shown on the left
                              // (never on a line of one player)
    int left = -1;            // the player shown on the left (white unless swapped), -1 nobody
    int right = -1;           // ... and on the right
};
// The boards of the shown pairing list with their numbers, section breaks and team headings;
// the list is that of round `roundIndex` (the shown round by default).
std::vector<PairingLine> pairingLines();
std::vector<PairingLine> pairingLines(int roundIndex);

// Where each player sits in the team line-up of a round (0-based): indexed by player.
struct LineUpSeat {
    int team = -1;  // -1 = in no line-up
    int board = -1; // 0-based
};
std::vector<LineUpSeat> lineUpSeats(int roundIndex);

// The result column of a board: in a match system of an individual tournament the encounter's
// game points ("%3.1f - bye", "%3.1f - %3.1f" or " - "), otherwise the 6-character result text.
// A board shown with swapped colours shows its result from the left-hand player's side too.
std::string pairingResultText(const PairingLine& line);

// Where a player stands in the shown pairing list: its entry, whether as white, and what the
// pairings by name show for it: the board's number (as the pairing list numbers it) and colour
// on a board of two players, " bye" on a bye line (a full or half point), nothing on any other
// line of one player (an absence) or when the list does not hold him (entry -1).
struct PlayerBoard {
    int entry = -1;
    bool white = true;
    bool bye = false;    // a bye line
    bool paired = false; // a board with two players
    int boardNumber = 0; // of a board with two players
};
std::vector<PlayerBoard> playerBoards();
