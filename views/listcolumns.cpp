/*
 * Turns the global tournament, the list options, ViewMode and teamView into the rows, columns and
 * cell texts of lists, round-by-round tables and pairing lists. For a list, listLayout fixes the
 * columns and the texts shared by the rows, listRows numbers the entrants, and listCellText
 * combines one column with one row. For the table, roundTable assigns row numbers first, because
 * roundTableCell names opponents by them. pairingLines does the groundwork for pairingResultText
 * and playerBoards. Of the functions here, only compactOrderList assigns to the tournament, so its
 * rows have to be taken from listRows before it runs.
 */
#include "views/listcolumns.h"
#include "views/formatted.h"

#include "platform/texts.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "results/scoring.h"
#include "results/selection.h"
#include "results/tiebreak.h"
#include "tournament/dates.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int forecastView = 121;
constexpr int tieBreakView = 114;

// Points are held as whole numbers of half points, so 7 prints as " 3.5"; the width of four keeps
// the decimal points aligned up to 99.5.
std::string halfPoints41(int halfPoints) { return formatted("%4.1f", halfPoints / 2.0); }

bool validPlayer(int p) { return p >= 0 && p < tournament.playerCount; }
bool validTeam(int t) { return t >= 0 && t < tournament.teamCount; }

// Boards of a team's line-up that the table really holds.
int boardsOf(int team) {
    if (!validTeam(team)) return 0;
    // The upper bound is raised to at least 0 because std::clamp needs a low bound that is not
    // above the high one. With 4 boards per team, a memberCount of 6 gives 4.
    return std::clamp<int>(tournament.teams[size_t(team)].memberCount, 0, std::max<int>(0, tournament.event.boardsPerTeam));
}

bool individualMatchSystem() { return tournament.event.pairingSystem % 2 == 1 && !tournament.event.teamTournament; }

bool rankedByGamePoints() { return individualMatchSystem() && tournament.event.rankByBoardPoints == 1; }

int encounterGamesOf(int player, int roundIndex) {
    const Tournament& t = tournament;
    if (!validPlayer(player) || roundIndex < 0 || roundIndex >= t.roundCapacity) return -1;
    // The table is flat, one run of roundCapacity entries per player: player 3, round index 2 and
    // a capacity of 10 give entry 32. A roundIndex beyond the capacity would land in the next
    // player's run, hence the check before. The size check answers -1 when the table is shorter or
    // empty.
    size_t at = size_t(player) * size_t(t.roundCapacity) + size_t(roundIndex);
    return at < t.encounterGames.size() ? t.encounterGames[at] : -1;
}

std::string cut(std::string text, size_t chars) {
    if (text.size() > chars) text.resize(chars);
    return text;
}

// The cell table is read only once a round is paired and the player exists; otherwise the code is
// 0.
int lastRoundCode(int player) {
    if (!validPlayer(player) || tournament.roundsPaired < 1) return 0;
    return cell(player, tournament.roundsPaired - 1).result;
}

void add(std::vector<ListColumnLayout>& columns, ListColumn column, int headingText, int headingChars,
         int advance, int slot = 0, ScoreValue score = ScoreValue::score) {
    ListColumnLayout c;
    c.column = column;
    c.headingText = headingText;
    c.headingChars = headingChars;
    c.advance = advance;
    c.slot = slot;
    c.score = score;
    columns.push_back(c);
}

void addScoreColumns(std::vector<ListColumnLayout>& columns, bool teams) {
    const EventBlock& e = tournament.event;
    auto score = [&](int heading, ScoreValue value) { add(columns, ListColumn::score, heading, 4, 5, 0, value); };
    // The order of the branches decides: pairingSystem 5 is odd, so individualMatchSystem could
    // accept it too, but 5 / 2 == 2 is tested earlier and gives it the systemScore column. The
    // forecast goes before all of them and shows its total alone.
    if (ViewMode == forecastView) {
        score(91, ScoreValue::forecastTotal);
    } else if (teams) {
        score(219, ScoreValue::boardPoints);
        // Club groups play no matches: their points are the sum of their best players' scores.
        if (tournament.event.teamTournament) score(218, ScoreValue::matchPoints);
    } else if (e.pairingSystem / 2 == 2) {
        score(91, ScoreValue::systemScore);
    } else if (e.pairingSystem / 2 == 3) {
        score(91, ScoreValue::keizerScore);
        score(-1, ScoreValue::score);
    } else if (individualMatchSystem()) {
        // Both score columns appear either way; the one that ranks the list comes first.
        if (e.rankByBoardPoints == 1) {
            score(219, ScoreValue::gamePoints);
            score(218, ScoreValue::score);
        } else {
            score(218, ScoreValue::score);
            score(219, ScoreValue::gamePoints);
        }
    } else {
        score(91, ScoreValue::score);
    }
}

std::string scoreText(const ListLayout& layout, ScoreValue value, int e) {
    const Tournament& t = tournament;
    // Tested before the team branch, so in both views the total is looked up by entrant number. An
    // entrant without a forecast entry shows 0.0 rather than a blank.
    if (value == ScoreValue::forecastTotal)
        return halfPoints41(e >= 0 && size_t(e) < forecastTotals.size() ? forecastTotals[size_t(e)] : 0);
    if (layout.teams) {
        if (!validTeam(e)) return "";
        const TeamRecord& team = t.teams[size_t(e)];
        return halfPoints41(value == ScoreValue::matchPoints ? team.matchPoints : team.boardPoints);
    }
    if (!validPlayer(e)) return "";
    const PlayerRecord& p = t.players[size_t(e)];
    switch (value) {
    case ScoreValue::gamePoints: return halfPoints41(p.gamePoints);
    case ScoreValue::systemScore: return formatted("%4d", int(p.systemScore));
    // Here systemScore counts halves: 25 prints as " 12" followed by the half sign, which is byte
    // BD in code page 1252. The case above prints the same field undivided.
    case ScoreValue::keizerScore: return formatted("%3d", int(p.systemScore / 2)) + (p.systemScore % 2 ? "\xBD" : "");
    default: break;
    }
    int score = p.score;
    // A bye of a round whose games have not begun is not counted yet; with the games column on
    // the count itself says how far the standings go.
    if (layout.state.provisional && !settings.listOptions.showGamesPlayed) {
        int code = lastRoundCode(e);
        // Only the local copy is reduced; the stored score stays as it is. A score of 5 with a
        // last-round bye worth 2 half points shows as 1.5, which agrees with a title that names
        // the round before.
        if (resultKind(code) == kindBye) score -= ResultPoints(code);
    }
    return halfPoints41(score);
}

bool markedAbsent(int entrant, bool teams) {
    if (!teams) return validPlayer(entrant) && tournament.players[size_t(entrant)].absent != 0;
    // Club groups are no entrants of their own: they carry no mark.
    return tournament.event.teamTournament && validTeam(entrant) && tournament.teams[size_t(entrant)].absent != 0;
}

} // namespace

// ---- Name and player columns ---------------------------------------------------------------

int nameColumnChars(bool teams) {
    const Tournament& t = tournament;
    size_t longest = 0;
    if (teams)
        for (int k = 0; k < t.teamCount; ++k) longest = std::max(longest, teamName(k).size());
    else
        for (int p = 0; p < t.playerCount; ++p) longest = std::max(longest, playerName(p).size());
    // The extra character keeps a blank between the longest name and the next column: a longest
    // name of 12 gives 13, while 3 or an empty tournament gives the minimum of 6.
    return std::max<int>(6, int(longest) + 1);
}

int pairingPlayerColumnChars() {
    const ListOptions& o = settings.listOptions;
    // Passes false whatever the view is, since the sides of a pairing list are players even when
    // teamView is set.
    int chars = nameColumnChars(false);
    if (o.pairingShowNumber) chars += 5;
    if (o.pairingShowRating) chars += 6;
    if (o.pairingShowScore) chars += 6;
    if (o.pairingShowTitle) chars += 4;
    if (o.pairingShowCountry) chars += 4;
    if (tournament.event.teamTournament) chars += 4;
    return chars;
}

// ---- Title ---------------------------------------------------------------------------------

StandingsState standingsState() {
    const Tournament& t = tournament;
    StandingsState s;
    const int last = t.roundsPaired;
    if (ViewMode == forecastView) {
        s.title = loadText(3000);
        return s;
    }
    if (last < 1 || !settings.listOptions.showScore) {
        s.title = loadText(216);
        return s;
    }
    bool anyResult = false;
    // Starts true and is cleared by the first player without a result, so a bye or a forfeit loss
    // leaves the round complete. The same two do not set anyResult, because they say nothing about
    // games having been played.
    s.complete = true;
    for (int p = 0; p < t.playerCount; ++p) {
        int code = cell(p, last - 1).result;
        if (resultKind(code) == kindNone) s.complete = false;
        else if (code != codeForfeitLoss && resultKind(code) != kindBye) anyResult = true;
    }
    s.provisional = !anyResult;
    // With 5 rounds paired and nothing but byes or forfeit losses in the fifth, the standings are
    // those after round 4. In a first round of that kind the number is 0.
    s.round = anyResult ? last : last - 1;
    s.title = s.complete && last == t.roundCount ? loadText(226) : loadText(166) + std::to_string(s.round);
    return s;
}

// ---- Rows ----------------------------------------------------------------------------------

ListRows listRows() {
    const Tournament& t = tournament;
    ListRows out;
    const bool teams = teamView;
    const int entrants = teams ? t.teamCount : t.playerCount;
    // Only a list that still holds every player tells the overall places; a list compacted
    // before keeps the ones found then.
    const bool full = !teams && t.orderCount == t.playerCount;
    // The count is limited to the entries the vector holds, so a larger orderCount cannot lead the
    // loop past its end.
    const int count = std::min<int>(t.orderCount, int(t.order.size()));
    for (int i = 0; i < count; ++i) {
        int e = t.order[size_t(i)];
        if (e < 0 || e >= entrants || isExcluded(e)) continue;
        ListRow row;
        row.entrant = e;
        row.place = int(out.rows.size()) + 1;
        row.orderPosition = i;
        // The two numbers part when entrants are left out: if positions 0, 1 and 4 of a full list
        // remain, place runs 1, 2, 3 and overallPlace 1, 2, 5. Teams get 0, as the overall place
        // column is added for players alone.
        row.overallPlace = teams ? 0 : full ? i + 1 : t.players[size_t(e)].keizerValue;
        if (markedAbsent(e, teams)) out.anyMarked = true;
        out.rows.push_back(row);
    }
    return out;
}

void compactOrderList(const ListRows& rows, int* selectedRow, int* rangeFirst, int* rangeLast) {
    Tournament& t = tournament;
    // Has to be decided before orderCount is overwritten below; afterwards a shortened list could
    // no longer be told from one that had been full.
    const bool full = !teamView && t.orderCount == t.playerCount;
    // A row of the list before follows its entry to its new row, or is none when the entry is
    // left out (wherever it lay, also past the rows that are left).
    auto follow = [&rows](int position) {
        // A negative position means no selection and stays -1. Otherwise the old position is
        // looked up among the kept rows: if the kept orderPosition values are 0, 1 and 4, position
        // 4 becomes 2 and position 3 becomes -1.
        if (position < 0) return -1;
        for (size_t k = 0; k < rows.rows.size() && k < tournament.order.size(); ++k)
            if (rows.rows[k].orderPosition == position) return static_cast<int>(k);
        return -1;
    };
    const int selected = selectedRow ? follow(*selectedRow) : -1;
    const int first = rangeFirst ? follow(*rangeFirst) : -1, last = rangeLast ? follow(*rangeLast) : -1;
    for (size_t k = 0; k < rows.rows.size() && k < t.order.size(); ++k) {
        const ListRow& row = rows.rows[k];
        t.order[k] = int16_t(row.entrant);
        // This is the value listRows reads back as overallPlace once the list is shorter than the
        // player count. Writing it for a list already compacted is avoided, so the places from the
        // last full list survive repeated drawing.
        if (full) t.players[size_t(row.entrant)].keizerValue = int16_t(row.overallPlace);
    }
    // From here on orderPosition in the given rows refers to the old order, so a later compaction
    // needs a fresh listRows result.
    t.orderCount = int16_t(rows.rows.size());
    if (selectedRow) *selectedRow = selected;
    // A range keeps its two ends or goes as a whole.
    if (rangeFirst && rangeLast) {
        *rangeFirst = first >= 0 && last >= 0 ? first : -1;
        *rangeLast = first >= 0 && last >= 0 ? last : -1;
    }
}

// ---- Columns -------------------------------------------------------------------------------

ListLayout listLayout() {
    const Tournament& t = tournament;
    const ListOptions& o = settings.listOptions;
    ListLayout L;
    // Kept in the layout because scoreText needs the provisional flag for each row, and finding it
    // takes a pass over the players.
    L.state = standingsState();
    L.teams = teamView;
    L.teamTournament = teamView && t.event.teamTournament;
    L.nameChars = nameColumnChars(L.teams);
    // Before the first pairing the columns that depend on results are left out, whatever the
    // options say.
    const bool players = !L.teams, played = t.roundsPaired >= 1;
    std::vector<ListColumnLayout>& c = L.columns;

    add(c, ListColumn::place, -1, 0, 5);
    if (o.showOverallPlace && selectionActive() && players) add(c, ListColumn::overallPlace, -1, 0, 7);
    add(c, ListColumn::mark, -1, 0, 2);
    // The advance is the measured name width, so the columns that follow start beyond the longest
    // name.
    add(c, ListColumn::name, 86, 4, L.nameChars);
    if (o.showSection) add(c, ListColumn::section, 220, 3, 4);
    // Club groups have no line-up to average.
    if (o.showRating && (players || L.teamTournament)) add(c, ListColumn::rating, 85, 6, 7);
    if (o.showTitle && players) add(c, ListColumn::title, 89, 5, 6);
    if (o.showSex && players) add(c, ListColumn::sex, 90, 3, 4);
    if (o.showBirthDate && players) add(c, ListColumn::birthDate, 84, 10, 11);
    if (o.showClubName) {
        add(c, ListColumn::clubName, 87, 13, 14);
        // Read once here; listCellText then searches this copy for each row.
        L.clubs = readClubs();
    }
    if (o.showClubNumber) add(c, ListColumn::clubNumber, -1, 0, 5);
    if (o.showCountry) add(c, ListColumn::country, 88, 7, 8);
    if (o.showIdNumber && players) add(c, ListColumn::nationalNumber, 93, 7, 10);
    if (o.showFideId && players) add(c, ListColumn::fideId, 194, 10, 11);
    if (o.showScore && played) addScoreColumns(c, L.teams);
    if (o.showGamesPlayed && played) add(c, ListColumn::games, 167, 2, 3);
    if (o.showPerformance && players && played) add(c, ListColumn::performance, 172, 5, 6);
    if (o.showScoreMinusExpected && players && played) add(c, ListColumn::scoreMinusExpected, 79, 5, 6);
    if (ViewMode == tieBreakView && o.showTieBreaks && played)
        for (int s = 0; s < ActiveTieBreakSlots(); ++s) add(c, ListColumn::tieBreak, tieBreakHeading(t.tieBreakOrder[s]), 4, 6, s);
    for (int k = 0; k < 9; ++k) L.titles[k] = listTitleText(k);
    L.sexes[0] = loadText(82);
    L.sexes[1] = loadText(83);
    if (o.showMembers && L.teamTournament) {
        // Only board 0 carries heading 227, so one heading stands over the whole group of member
        // columns. The slot holds the board index.
        for (int b = 0; b < t.event.boardsPerTeam; ++b) add(c, ListColumn::member, b == 0 ? 227 : -1, 7, 20, b);
        // The line-up of the next round once the last one is complete (also when the title,
        // which says so too, is not decided for want of the score column).
        const bool next =
            t.roundsPaired >= 1 && !roundHasOpenResult(t.roundsPaired - 1) && t.roundsPaired < t.roundCount;
        // The result is a 0-based round index. With 3 of 9 rounds paired and the third complete, 3
        // - 1 + 1 = 3 selects the fourth round; with a result still open it is 2. Before any
        // pairing the maximum turns -1 into 0.
        L.memberRound = std::max(0, t.roundsPaired - 1 + (next ? 1 : 0));
    }
    return L;
}

std::string listHeadingText(const ListColumnLayout& column) {
    if (column.headingText < 0) return "";
    return cut(loadText(column.headingText), size_t(column.headingChars));
}

std::string listCellText(const ListLayout& L, const ListColumnLayout& column, const ListRow& row) {
    std::string out;
    listCellText(L, column, row, out);
    return out;
}

void listCellText(const ListLayout& L, const ListColumnLayout& column, const ListRow& row, std::string& out) {
    const Tournament& t = tournament;
    const int e = row.entrant;
    // Cleared first, so each early return below leaves an empty cell instead of the text of the
    // cell before.
    out.clear();
    if (L.teams ? !validTeam(e) : !validPlayer(e)) return;
    // Exactly one of the two records is set. The title, sex, birth date, national number and FIDE
    // number cases use the player record directly and therefore rely on a layout that offers those
    // columns outside team view only.
    const PlayerRecord* p = L.teams ? nullptr : &t.players[size_t(e)];
    const TeamRecord* team = L.teams ? &t.teams[size_t(e)] : nullptr;
    char text[64];
    auto print = [&](const char* format, auto value) {
        // snprintf limits the text to the buffer, and assigning it to the caller's string lets
        // that string keep its room.
        std::snprintf(text, sizeof text, format, value);
        out.assign(text);
    };
    switch (column.column) {
    case ListColumn::place: print("%3d", row.place); return;
    case ListColumn::overallPlace: print("(%3d)", row.overallPlace); return;
    case ListColumn::mark:
        if (markedAbsent(e, L.teams)) out.assign("*");
        return;
    case ListColumn::name: out.assign(L.teams ? teamName(e) : playerName(e)); return;
    case ListColumn::section: print("%2d", int(p ? p->section : team->section)); return;
    case ListColumn::rating: print("%4d", int(RatingForCalculation(e))); return;
    // The clamp keeps the index inside the nine cached titles, so a value above 8 shows title 8
    // and a negative one shows nothing.
    case ListColumn::title: out.assign(L.titles[std::clamp<int>(p->title, 0, 8)]); return;
    case ListColumn::sex:
        // Values other than 1 and 2 leave the cell empty; 1 selects text 82 and 2 selects text 83.
        if (p->sex == 1 || p->sex == 2) out.assign(L.sexes[p->sex - 1]);
        return;
    case ListColumn::birthDate: out.assign(FormatDate(p->birthDate)); return;
    case ListColumn::clubName: {
        const int club = p ? p->club : team->club;
        if (club <= 0) return;
        for (const ClubEntry& c : L.clubs)
            if (c.number == club) {
                // Thirteen characters fill the column up to the last of its 14, which stays blank
                // as a gap. A club number that is not in the list leaves the cell empty.
                out.assign(c.name, 0, 13);
                return;
            }
        return;
    }
    case ListColumn::clubNumber: {
        int club = p ? p->club : team->club;
        if (club) print("%d", club);
        return;
    }
    case ListColumn::country: {
        const char* code = p ? p->federation : team->federation;
        // strnlen stops after three characters, so a code that fills its field without a
        // terminating zero is not read beyond them.
        out.assign(code, strnlen(code, 3));
        return;
    }
    case ListColumn::nationalNumber:
        if (p->nationalId == 0 && p->nationalIdHigh == 0) return;
        // The number is put together from two parts, the high one counting 65536 each: high 2 and
        // low 5 give 131077, printed with leading zeros as 0131077. In the other country modes the
        // high part is not printed.
        if (tournament.countryMode == 1) print("%07ld", long(p->nationalIdHigh) * 65536L + p->nationalId);
        else print("%05ld", long(NationalNumberCheckDigit(p->nationalId)));
        return;
    case ListColumn::fideId:
        if (p->fideId) print("%10ld", long(p->fideId));
        return;
    case ListColumn::score: out.assign(scoreText(L, column.score, e)); return;
    case ListColumn::games: print("%2d", gamesPlayed(e, L.teams)); return;
    case ListColumn::performance: print("%4d", int(PerformanceRating(e))); return;
    case ListColumn::scoreMinusExpected: print("%+4.2f", double(ScoreMinusExpected(e))); return;
    case ListColumn::tieBreak: {
        // With all tie-breaks on, every row has all five computed before the sort.
        int count = settings.listOptions.allTieBreaks ? ActiveTieBreakSlots()
                                                      : (p ? p->tieBreakCount : team->tieBreakCount);
        // A row whose own count is 2 fills slots 0 and 1 and leaves the later tie-break columns
        // blank, so values that were not needed to separate it are not shown.
        if (column.slot < count) out.assign(FormatTieBreak(t.tieBreakOrder[column.slot], TieBreakValue(e, column.slot)));
        return;
    }
    case ListColumn::member: {
        int member = lineUpPlayer(e, column.slot, L.memberRound);
        // An empty seat in the line-up gives an empty cell.
        if (validPlayer(member)) out.assign(playerName(member));
        return;
    }
    }
}

std::string listTitleText(int title) {
    // Titles 2 to 8 map to texts 182 to 188; the other values have no text.
    if (title < 2 || title > 8) return "";
    const std::string text = loadText(180 + title);
    if (text.size() <= 3) return text;
    // Initials of the words, upper case; a single long word keeps its first three letters.
    std::string initials;
    bool wordStart = true;
    for (char ch : text) {
        if (ch == ' ') {
            wordStart = true;
            continue;
        }
        // Takes at most three initials and raises only the letters a to z; other bytes, accented
        // letters among them, are kept unchanged.
        if (wordStart && initials.size() < 3) initials += (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
        wordStart = false;
    }
    // A single word gives one initial, too short to tell titles apart, so "master" becomes "mas"
    // while "grand master" becomes "GM".
    return initials.size() < 2 ? text.substr(0, 3) : initials;
}

int gamesPlayed(int entrant, bool teams) {
    const Tournament& t = tournament;
    const int rounds = t.roundsPaired;
    auto counts = [](int code) {
        // A forfeit loss is not a game in either mode. The forecast also accepts codes without a
        // result, so there an open game counts. The true or false answer is added to the sums
        // below as 1 or 0.
        return code != codeForfeitLoss && (ViewMode == forecastView || resultKind(code) != kindNone);
    };
    if (!teams) {
        if (!validPlayer(entrant)) return 0;
        int n = 0;
        for (int r = 0; r < rounds; ++r) n += counts(cell(entrant, r).result);
        return n;
    }
    if (!validTeam(entrant)) return 0;
    if (!t.event.teamTournament) return t.teams[size_t(entrant)].memberCount;
    int n = 0;
    for (int r = 0; r < rounds; ++r)
        for (int b = 0; b < boardsOf(entrant); ++b) {
            // The line-up is looked up again for each round, so a team's total covers whoever sat
            // at its boards in that round, not one fixed set of members.
            int member = lineUpPlayer(entrant, b, r);
            if (validPlayer(member)) n += counts(cell(member, r).result);
        }
    return n;
}

// ---- Round-by-round table ------------------------------------------------------------------

RoundTable roundTable() {
    const Tournament& t = tournament;
    RoundTable table;
    table.teams = teamView;
    table.nameChars = nameColumnChars(table.teams);
    // The forecast fills rounds that are not paired yet, so it shows the planned number, held to
    // roundCapacity.
    table.rounds = ViewMode == forecastView ? std::min<int>(t.roundCount, t.roundCapacity) : t.roundsPaired;
    table.floats = t.roundsPaired != t.roundCount;
    // Returns with entrants and rowOf empty but the name width and round count set; callers
    // recognise the undrawn table by its missing rows.
    if (table.teams && (!t.event.teamTournament || t.event.pairingSystem == 9)) return table;
    const int entrants = table.teams ? t.teamCount : t.playerCount;
    table.rowOf.assign(size_t(std::max(entrants, 0)), 0);
    const int count = std::min<int>(t.orderCount, int(t.order.size()));
    for (int i = 0; i < count; ++i) {
        int e = t.order[size_t(i)];
        // A row number other than 0 means the entrant is already listed, so a repeated entry is
        // dropped and keeps its first row: the order 7, 2, 7 gives entrant 7 row 1 and entrant 2
        // row 2. The selection is not consulted here.
        if (e < 0 || e >= entrants || table.rowOf[size_t(e)] != 0) continue;
        table.entrants.push_back(e);
        table.rowOf[size_t(e)] = int(table.entrants.size());
    }
    return table;
}

bool crossTableCounts(int code, int roundIndex) {
    return resultKind(code) != kindNone || (ViewMode == forecastView && roundIndex >= tournament.roundsPaired);
}

std::string colourLetter(bool white) { return cut(loadText(white ? 80 : 81), 1); }

std::string halfPointsText(int halfPoints) {
    // One half point is written without a leading zero; 3 gives "1" and the half sign, 0 gives
    // "0".
    if (halfPoints == 1) return "\xBD";
    return std::to_string(halfPoints / 2) + (halfPoints % 2 ? "\xBD" : "");
}

RoundTableCell roundTableCell(const RoundTable& table, int entrant, int roundIndex) {
    const Tournament& t = tournament;
    RoundTableCell out;
    // These defaults stand for no game and are what remains whenever the entrant, the line-up or
    // the opponent cannot be found.
    out.opponent = "  0";
    out.colour = "-";
    auto colourOf = [](const RoundCell& c) {
        // A game that was not played shows no colour, even when the cell still holds one.
        if (resultKind(c.result) == kindNotPlayed) return std::string("-");
        return c.colour == 1 ? colourLetter(true) : c.colour == -1 ? colourLetter(false) : std::string("-");
    };
    if (!table.teams) {
        if (!validPlayer(entrant)) return out;
        const RoundCell& c = cell(entrant, roundIndex);
        const int kind = resultKind(c.result);
        // An opponent who is not in the table has row 0 and so prints like no opponent at all. The
        // size test also covers a table returned without rows.
        if (validPlayer(c.opponent) && kind != kindNotPlayed)
            out.opponent = formatted("%3d", int(table.rowOf.size() > size_t(c.opponent) ? table.rowOf[size_t(c.opponent)] : 0));
        out.colour = colourOf(c);
        if (rankedByGamePoints()) {
            // The encounter's game points; a negative value is an encounter without a score yet.
            int games = encounterGamesOf(entrant, roundIndex);
            // The whole part is always written here, so 1 gives "0" with the half sign, unlike
            // halfPointsText, and 5 gives "2" with the half sign.
            if (games >= 0) out.points = std::to_string(games / 2) + (games % 2 ? "\xBD" : "");
        } else if (crossTableCounts(c.result, roundIndex)) {
            out.points = halfPointsText(ResultPoints(c.result));
        }
        return out;
    }
    // A team meets the team whose first board faces its first board.
    if (!validTeam(entrant)) return out;
    // The first board stands for the whole match: without a valid player there, the cell keeps its
    // defaults, whatever the other boards hold.
    const int first = lineUpPlayer(entrant, 0, roundIndex);
    if (!validPlayer(first)) return out;
    const RoundCell& c = cell(first, roundIndex);
    if (validPlayer(c.opponent) && resultKind(c.result) != kindNotPlayed)
        for (int k = 0; k < t.teamCount; ++k)
            if (lineUpPlayer(k, 0, roundIndex) == c.opponent) {
                // The opponent's row, as for players: the table shows no team numbers.
                out.opponent = formatted("%3d", int(size_t(k) < table.rowOf.size() ? table.rowOf[size_t(k)] : 0));
                break;
            }
    // The team's colour is that of its first board.
    out.colour = colourOf(c);
    int sum = 0, raw = 0;
    bool anyResult = false;
    for (int b = 0; b < boardsOf(entrant); ++b) {
        int member = lineUpPlayer(entrant, b, roundIndex);
        if (!validPlayer(member)) continue;
        int code = cell(member, roundIndex).result;
        if (crossTableCounts(code, roundIndex)) anyResult = true;
        sum += ResultPoints(code);
        // Two sums run side by side: sum holds half points for ranking by board points, raw holds
        // code / 5 for deciding the match. Vacant boards add to neither.
        raw += code / 5;
    }
    // Opponent and colour are already set, so a match without any counted result still shows whom
    // the team meets, with the points left empty.
    if (!anyResult) return out;
    if (t.event.rankByBoardPoints == 1) {
        out.points = halfPointsText(sum);
    } else {
        const int boards = t.teams[size_t(entrant)].memberCount;
        // The match is decided by comparing raw with the member count: for 4 members, 5 is a win,
        // 4 a draw and 3 a loss, and the cell shows the points of that single result.
        out.points = halfPointsText(ResultPoints(raw > boards ? codeWin : raw == boards ? codeDraw : codeLoss));
    }
    return out;
}

std::string roundTableFloat(const RoundTable& table, int entrant, int which) {
    // Stays 0 for an entrant that does not exist, which shows as no marker.
    int marker = 0;
    if (table.teams && validTeam(entrant)) {
        const TeamRecord& team = tournament.teams[size_t(entrant)];
        marker = which == 0 ? team.floatThisRound : team.floatLastRound;
    } else if (!table.teams && validPlayer(entrant)) {
        const PlayerRecord& p = tournament.players[size_t(entrant)];
        marker = which == 0 ? p.floatThisRound : p.floatLastRound;
    }
    return marker == -1 ? "v" : marker == 1 ? "^" : "";
}

std::string roundTableTotal(const RoundTable& table, int entrant) {
    const Tournament& t = tournament;
    if (table.teams) {
        if (!validTeam(entrant)) return "";
        const TeamRecord& team = t.teams[size_t(entrant)];
        // Follows the same ranking rule as the points of the cells, so the total is in the unit of
        // the row it closes.
        if (t.event.rankByBoardPoints == 1) return halfPoints41(team.boardPoints);
        return formatted("%3.1f", team.matchPoints / 2.0);
    }
    if (!validPlayer(entrant)) return "";
    const PlayerRecord& p = t.players[size_t(entrant)];
    if (rankedByGamePoints()) return halfPoints41(p.gamePoints);
    // Uses the stored score as it is; the provisional bye that scoreText takes out of the list is
    // still included.
    return formatted("%3.1f", p.score / 2.0);
}

// ---- Pairing lists -------------------------------------------------------------------------

std::vector<LineUpSeat> lineUpSeats(int roundIndex) {
    const Tournament& t = tournament;
    std::vector<LineUpSeat> seats(size_t(std::max<int>(t.playerCount, 0)));
    for (int k = 0; k < t.teamCount; ++k)
        for (int b = 0; b < boardsOf(k); ++b) {
            int p = lineUpPlayer(k, b, roundIndex);
            // The first seat found wins: a player entered in two line-ups keeps the one of the
            // lower team index, then of the lower board.
            if (validPlayer(p) && seats[size_t(p)].team < 0) seats[size_t(p)] = LineUpSeat{k, b};
        }
    return seats;
}

// shownRound counts from 1; 0 becomes -1, for which the list is empty.
std::vector<PairingLine> pairingLines() { return pairingLines(tournament.shownRound - 1); }

std::vector<PairingLine> pairingLines(int roundIndex) {
    const Tournament& t = tournament;
    std::vector<PairingLine> lines;
    if (roundIndex < 0) return lines;
    const bool teamLists = t.event.teamTournament && t.event.pairingSystem != 9;
    std::vector<LineUpSeat> seats;
    // The seats are filled only for team lists. The tests below check teamLists first, because
    // otherwise the vector is empty and must not be indexed.
    if (teamLists) seats = lineUpSeats(roundIndex);
    const int count = std::min<int>(t.boardCount, int(t.shownPairings.size()));
    int sectionFirst = 0, previousSection = -1;
    for (int i = 0; i < count; ++i) {
        const PairingEntry& e = t.shownPairings[size_t(i)];
        PairingLine line;
        line.entry = i;
        line.roundIndex = roundIndex;
        if (t.pairBySection) {
            int section = validPlayer(e.white) ? t.players[size_t(e.white)].section : -1;
            // The first board never starts a section, so there is no gap above the list. The
            // section is taken from the white player alone.
            if (i > 0 && section != previousSection) {
                line.sectionStart = true;
                sectionFirst = i;
            }
            previousSection = section;
        }
        // With firstBoardNumber 1 and a section starting at entry 4, entry 6 is shown as board 3.
        // Without pairing by section sectionFirst stays 0 and the numbers run through.
        line.boardNumber = i - sectionFirst + t.firstBoardNumber;
        // Only the board where white sits at board 0 of a line-up carries a team heading; the
        // others keep -1. The opposing team is named only if black is a first board as well.
        if (teamLists && validPlayer(e.white) && seats[size_t(e.white)].board == 0) {
            line.homeTeam = seats[size_t(e.white)].team;
            line.awayTeam = validPlayer(e.black) && seats[size_t(e.black)].board == 0 ? seats[size_t(e.black)].team : -1;
        }
        line.swapped = shownWithColoursSwapped(i);
        // Only the display sides change; anything that needs the real colours has to go back to
        // the pairing entry.
        line.left = line.swapped ? e.black : e.white;
        line.right = line.swapped ? e.white : e.black;
        lines.push_back(line);
    }
    return lines;
}

std::string pairingResultText(const PairingLine& line) {
    const Tournament& t = tournament;
    if (line.entry < 0 || line.entry >= int(t.shownPairings.size())) return "";
    const PairingEntry& e = t.shownPairings[size_t(line.entry)];
    const int roundIndex = line.roundIndex;
    if (individualMatchSystem()) {
        // Match systems of an individual tournament are no team lists: colours are never swapped.
        const int whiteGames = encounterGamesOf(e.white, roundIndex);
        if (!validPlayer(e.black)) return formatted("%3.1f - bye", whiteGames / 2.0);
        // The order of the two tests matters: encounterGamesOf answers -1 for an invalid player or
        // round, so the cell is read only when both are known to exist.
        if (whiteGames >= 0 && cell(e.white, roundIndex).result != 0) {
            char text[48];
            std::snprintf(text, sizeof text, "%3.1f - %3.1f", whiteGames / 2.0, encounterGamesOf(e.black, roundIndex) / 2.0);
            return text;
        }
        return " - ";
    }
    // Seen from the side that is shown first.
    return resultLabel(line.swapped ? mirroredResultType(e.boardResult) : e.boardResult);
}

std::vector<PlayerBoard> playerBoards() {
    const Tournament& t = tournament;
    std::vector<PlayerBoard> boards(size_t(std::max<int>(t.playerCount, 0)));
    for (const PairingLine& line : pairingLines()) {
        // The entry is a valid index, as pairingLines stops at the size of shownPairings.
        const PairingEntry& e = t.shownPairings[size_t(line.entry)];
        PlayerBoard where;
        where.entry = line.entry;
        where.paired = validPlayer(e.white) && validPlayer(e.black);
        where.bye = !where.paired && (e.boardResult == resultFullBye || e.boardResult == resultHalfBye);
        where.boardNumber = line.boardNumber;
        // Only the first line holding a player is recorded. White is stored before the flag is
        // turned to false, so the same record can then serve black.
        if (validPlayer(e.white) && boards[size_t(e.white)].entry < 0) boards[size_t(e.white)] = where;
        where.white = false;
        if (validPlayer(e.black) && boards[size_t(e.black)].entry < 0) boards[size_t(e.black)] = where;
    }
    // Players found on no line keep entry -1.
    return boards;
}
