#pragma once
// The rules of the player, team and standings lists that the screen, the printer and the text
// export share: which columns a list shows with the current list options, their headings and
// widths in characters, what each cell holds, the title line, the name column, the compaction
// of the order list by the selection, and the title and result texts of the lists. DrawList
// draws with them; the export writes the same cells with separators.

#include <cstdint>
#include <string_view>

// ---- Texts of the lists ----

// A title as the lists show it: three characters. Untitled players (0, and 1: rated without a
// title) show blanks; a title text longer than three characters is shown by the initials of its
// words ("national master" -> "NM").
std::string_view listTitleText(int title, char (&out)[4]);

// Points in half points as the cross tables show them: "½" for exactly one half point,
// otherwise the whole points followed by "½" when odd ("0", "1", "2½").
std::string_view crossTablePoints(int halfPoints, char (&out)[8]);

// The column heading of a tie-break rule: a four-character text of its own (3000 + rule; the
// rule names, cut to four characters, would not tell the rules apart).
inline int tieBreakHeading(int rule) { return rule >= 1 && rule <= 15 ? 3000 + rule : 32; }

// The first character of text 80 (white) or 81 (black), "-" for no colour.
char colourLetter(int colour);

// ---- The name column ----

// Characters of the name column: the larger of 6 and the longest name + 1, over the players, or
// over the teams while the team view is on.
int nameColumnChars();
// Characters of the longest player name alone (the pairing lists use it in every view).
int playerNameColumnChars();

// ---- The title line ----

struct StandingsTitle {
    int text = 216;       // 226 final standings, 166 standings after a round, 216 list of players,
                          // 3000 forecast of the final standings (view 121)
    int round = 0;        // the round of the standings (text 166), 1-based
    bool provisional = false; // the last paired round has only byes and absences so far
};
// Decided from the last paired round's result codes, `showScore` and `ViewMode`.
StandingsTitle standingsTitle();
// The title as one text ("Standings after round 4").
std::string_view standingsTitleText(const StandingsTitle& title, char (&out)[96]);

// ---- The columns of the list layout ----

enum class ListColumnKind : uint8_t {
    place,        // "%3d" running number of the shown rows
    overallPlace, // "(%3d)" overall position while a selection is active
    mark,         // "*" absent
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
    fideNumber,
    score,        // one of up to two score values (part 0, 1)
    games,
    performance,
    scoreMinusExpected,
    tieBreak,     // part: the slot 0-4
    member,       // part: the board 0 ..
};

struct ListColumn {
    ListColumnKind kind = ListColumnKind::place;
    int16_t heading = 0;     // language text of the column heading; 0 none
    int8_t headingChars = 0; // characters of the heading drawn
    int16_t advance = 0;     // characters from this column's start to the next one's
    int8_t part = 0;         // score value, tie-break slot or member board
};

constexpr int maxListColumns = 48;
struct ListColumns {
    ListColumn column[maxListColumns];
    int count = 0;
    // Characters from the list's left edge to the start of column i.
    int startOf(int i) const;
    // Characters of the whole row (start of the last column plus its advance).
    int width() const;
};

// The columns of the list layout for the current view, team view and list options, in order
// (place, overall place, mark, name, then the optional columns). The name column's advance is
// nameColumnChars().
ListColumns listColumns();

// What the cells of one list need that does not change from row to row; made once per list.
struct ListCellContext {
    bool provisional = false; // standings provisional: last-round byes are not yet counted
    int lineUpRound = 0;      // 0-based round whose line-up the members column shows
    int16_t viewMode = 0;
    char titles[9][4] = {};   // listTitleText of each title
    char sexes[2][4] = {};    // texts 82 and 83, at most three characters
};
ListCellContext listCellContext();

// The text of one cell of entrant `entrant` (player, or team in team view) in the shown row
// `place` (1-based). Text that does not fill the column is not padded; "" for an empty cell.
// The name column gives the name, the mark "*" or "".
std::string_view listCellText(const ListColumn& column, int entrant, int place, const ListCellContext& context,
                              char (&out)[96]);

// Whether an entrant carries the absent mark (players, teams of a team tournament; not groups).
bool listsAbsentMark(int entrant);

// ---- The rows ----

// Leaves the entrants excluded by the active selection out of the order list (`orderCount`
// becomes the number left) and, when the full unfiltered player list was in it, stores each
// player's 1-based overall position in `keizerValue`. The selected row stays on its entrant
// (cleared when that entrant is left out).
void compactOrderList();

// Whether a selection criterion is active (the overall place column needs one).
bool selectionActive();
