// What an exported list holds: the lines and cells of each view, laid out with the columns of
// views/listcolumns.h so that the export follows the screen column for column.

#include "views/export.h"
#include "views/formatted.h"

#include "platform/texts.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "tournament/dates.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/exporttexts.h"
#include "views/forms.h"
#include "views/formtext.h"
#include "views/listcolumns.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The view numbers that ExportList compares `ViewMode` with. 114 and 122 also fall under
// isPlayerListView; 114 is named because ExportStandingsWithAllRounds switches to it, and 122
// because that view ignores the standings layout.
constexpr int pairingsByNameView = 86;
constexpr int tieBreakView = 114;
constexpr int lotView = 122;
constexpr int normView = 123;
constexpr int boardAdvance = 4;  // the board number's column of a pairing list
constexpr int resultAdvance = 5; // from the end of the right-hand player column to the result

// Accepts the same numbers as pairingListView in views/drawlist.cpp. The two must change together:
// a view added only there would be drawn as a pairing list but exported without one. The gaps
// count too: 83 to 89, 93 and 94 are not pairing lists.
bool isPairingView(int view) {
    return (view >= 80 && view <= 82) || (view >= 90 && view <= 92) || (view >= 95 && view <= 102);
}

// The counterpart of standingsView in views/drawlist.cpp, with the same set of numbers, and to be
// kept equal to it for the same reason.
bool isPlayerListView(int view) { return (view >= 110 && view <= 114) || view == 121 || view == lotView; }

// Takes off spaces only, so a text of nothing but spaces becomes empty.
std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// `width` is a column width in characters. The text is stored uncut even when it is longer, so a
// caller that needs a limit shortens it first, as the callers with substr do.
ExportCell cell(std::string text, int width, bool numeric = false) {
    ExportCell c;
    c.text = std::move(text);
    c.width = width;
    c.numeric = numeric;
    return c;
}

// `span` is the number of row cells the heading stands over, and `label` a fuller wording kept
// beside the short text. The cell starts as not numeric; callers set `numeric` afterwards where
// the column below holds numbers.
ExportCell heading(std::string text, int width, int span = 1, std::string label = {}) {
    ExportCell c = cell(std::move(text), width);
    c.span = span;
    c.label = std::move(label);
    return c;
}

ExportLine line(ExportLineKind kind) {
    ExportLine l;
    l.kind = kind;
    return l;
}

void addTitle(ExportDocument& document, std::vector<ExportCell> cells) {
    ExportLine l = line(ExportLineKind::title);
    l.cells = std::move(cells);
    // Only the first title names the page, so an export of standings followed by rounds keeps the
    // name of the standings. Just the first cell is taken, which leaves a round date out: the
    // event "Spring Open" and the cell "Round 3" give "Spring Open - Round 3". The text is read
    // from `l.cells` because `cells` has already been moved from.
    if (document.pageTitle.empty() && !l.cells.empty()) {
        std::string event(fieldText(tournament.event.eventName));
        document.pageTitle = event.empty() ? l.cells[0].text : event + " - " + l.cells[0].text;
    }
    document.lines.push_back(std::move(l));
}

// The window's list state, kept while an export sorts and rebuilds lists of its own.
struct SavedList {
    // The initialisers copy the state at the moment the object is created, so it has to be
    // declared before anything sorts, rebuilds or switches the view. `standingsLayout` is not
    // among the members; whoever changes it has to restore it.
    int16_t view = ViewMode;
    bool teams = teamView;
    bool list = listMode;
    std::vector<int16_t> order = tournament.order;
    int16_t orderCount = tournament.orderCount;
    int16_t shownRound = tournament.shownRound;
    std::vector<PairingEntry> pairings = tournament.shownPairings;
    int16_t boardCount = tournament.boardCount;

    // Runs on every way out of the scope, including the early returns of the list builders.
    // Objects may nest: the inner one in ExportList puts back the state that
    // ExportStandingsWithAllRounds had set up, and the outer one then puts back the window's.
    ~SavedList() {
        ViewMode = view;
        teamView = teams;
        listMode = list;
        tournament.order = order;
        tournament.orderCount = orderCount;
        tournament.shownRound = shownRound;
        tournament.shownPairings = pairings;
        tournament.boardCount = boardCount;
    }
};

// ---- Header block --------------------------------------------------------------------------

void addHeader(ExportDocument& document) {
    const ListOptions& o = settings.listOptions;
    const EventBlock& e = tournament.event;
    ExportLine first = line(ExportLineKind::header);
    auto item = [](std::string text, const char* trail) {
        // `trail` is the punctuation that follows the item. It is kept apart from the text, so the
        // text itself holds no separator.
        ExportCell c;
        c.text = std::move(text);
        c.trail = trail;
        return c;
    };
    // An item the event does not fill in is left out, not written as its bare prefix.
    const std::string event(fieldText(e.eventName)), place(fieldText(e.place));
    if (o.showEventName && !event.empty()) {
        first.cells.push_back(item(event, ","));
        first.cells.back().lead = true;
    }
    if (o.showPlace && !place.empty()) first.cells.push_back(item(loadText(96) + place, ","));
    if (o.showDates && e.startDate)
        first.cells.push_back(item(loadText(124) + FormatDate(e.startDate) + loadText(98) + FormatDate(e.endDate), ""));
    document.lines.push_back(std::move(first));
    const std::string arbiter(fieldText(e.arbiterText)), timeControl(fieldText(e.timeControl));
    // Both conditions are settled before the line is built, because the arbiter's trailing comma
    // depends on whether a time control comes after it.
    const bool withArbiter = o.showArbiter && !arbiter.empty(), withTimeControl = o.showTimeControl && !timeControl.empty();
    // With neither item the second line is left out altogether, whereas the first header line is
    // added even when it has no cells.
    if (withArbiter || withTimeControl) {
        ExportLine second = line(ExportLineKind::header);
        if (withArbiter) second.cells.push_back(item(loadText(99) + arbiter, withTimeControl ? "," : ""));
        if (withTimeControl) second.cells.push_back(item(loadText(100) + timeControl, ""));
        document.lines.push_back(std::move(second));
    }
    document.lines.push_back(line(ExportLineKind::blank));
}

// ---- Pairing list --------------------------------------------------------------------------

struct PairingSides {
    int nameChars = 6;
    int extrasChars = 0; // the fields after the name on the screen
    bool title = false;
    // Indexed by player number. It stays empty outside team tournaments, so a lookup must check
    // the size first.
    std::vector<LineUpSeat> seats;
};

// Joins the switched-on fields in a fixed order: team, country, number, rating, score. The fields
// are padded to steady widths so that they line up from row to row; their total has to agree with
// what pairingPlayerColumnChars allows for.
std::string extrasOf(const PairingSides& sides, int player) {
    const Tournament& t = tournament;
    const ListOptions& o = settings.listOptions;
    const PlayerRecord& p = t.players[size_t(player)];
    std::string text;
    if (t.event.teamTournament) {
        int team = size_t(player) < sides.seats.size() ? sides.seats[size_t(player)].team : -1;
        // Four spaces take the place of a number such as "( 7)", so a player without a team does
        // not shift the fields behind it.
        text += team >= 0 ? formatted("(%2d)", t.teams[size_t(team)].pairingNumber) : "    ";
    }
    if (o.pairingShowCountry) {
        // A code shorter than three letters is filled with spaces: a zero byte would break the
        // editors and spreadsheets the file is written for.
        std::string code(p.federation, strnlen(p.federation, 3));
        code.resize(3, ' ');
        text += code + " ";
    }
    // The field is four characters wide below 100 players and five from 100 on. The choice depends
    // on the size of the field and not on the single number, so all rows of one list agree.
    if (o.pairingShowNumber) text += formatted(t.playerCount < 100 ? "(%2d)" : "(%3d)", p.pairingNumber);
    if (o.pairingShowRating) text += formatted("(%4d)", int(PlayerRating(p, t.ratingChoice)));
    if (o.pairingShowScore) {
        char score[32];
        // Scores are stored in half points. 7 gives 7 / 2 = 3 and 7 % 2 * 5 = 5, printed as "(
        // 3.5)"; 8 gives "( 4.0)".
        std::snprintf(score, sizeof score, "(%2d.%1d)", p.score / 2, (p.score % 2) * 5);
        text += score;
    }
    return text;
}

// One side of a board: the title, the name (text 78 without a player) and the fields after it.
void addSide(ExportLine& row, const PairingSides& sides, int player, int gapAfter) {
    // Any number outside the player table counts as an empty seat. The cells are still added, with
    // blank title and extra fields, so the row keeps its number of columns.
    const bool exists = player >= 0 && player < tournament.playerCount;
    if (sides.title)
        row.cells.push_back(cell(exists ? loadText(180 + tournament.players[size_t(player)].title).substr(0, 3) : "", 4));
    row.cells.push_back(cell(exists ? std::string(playerName(player)) : loadText(78).substr(0, 13), sides.nameChars));
    // The gap to the next column is part of this cell's width: 1 before the dash on the left side,
    // `resultAdvance` before the result on the right.
    row.cells.push_back(cell(exists ? extrasOf(sides, player) : "", sides.extrasChars + gapAfter));
}

void addPairingList(ExportDocument& document) {
    const Tournament& t = tournament;
    const ListOptions& o = settings.listOptions;
    // Without a shown round there is nothing to list. The check also protects the `shownRound - 1`
    // indexes further down.
    if (t.shownRound < 1) return;
    PairingSides sides;
    sides.nameChars = nameColumnChars(false);
    sides.title = o.pairingShowTitle != 0;
    // pairingPlayerColumnChars covers title, name and extra fields together, so what remains after
    // the other two belongs to the extras. A column of 30 with a name of 20 and a title of 4
    // leaves 6.
    sides.extrasChars = pairingPlayerColumnChars() - sides.nameChars - (sides.title ? 4 : 0);
    if (t.event.teamTournament) sides.seats = lineUpSeats(t.shownRound - 1);

    std::string heading77 = loadText(77) + std::to_string(t.shownRound);
    // The width leaves five characters between the round heading and the date that may follow it.
    std::vector<ExportCell> title{cell(heading77, int(heading77.size()) + 5)};
    if (o.showRoundDate) title.push_back(cell(FormatDate(t.roundDates[size_t(t.shownRound - 1)]), 0));
    addTitle(document, std::move(title));

    // The columns of the web page's table; the text lists have no heading line.
    const int sideSpan = sides.title ? 3 : 2;
    ExportLine head = line(ExportLineKind::heading);
    head.webOnly = true;
    // The spans have to add up to the cells of a board row. With titles that is 1 + 3 + 1 + 3 + 1
    // = 9: board, three cells for White, the dash, three for Black, the result. Without titles it
    // is 7.
    head.cells = {heading(loadText(textExportBoard), boardAdvance), heading(loadText(textExportWhite), 0, sideSpan),
                  heading("", 0), heading(loadText(textExportBlack), 0, sideSpan),
                  heading(loadText(textExportResult), 0)};
    document.lines.push_back(std::move(head));

    for (const PairingLine& board : pairingLines()) {
        if (board.sectionStart) document.lines.push_back(line(ExportLineKind::gap));
        // A board that carries a home team opens a match, so a line with both team names is put
        // before it.
        if (board.homeTeam >= 0) {
            ExportLine match = line(ExportLineKind::group);
            // These cells repeat the widths of a board row, including the optional title column,
            // so that each team's name stands above the names of its players. A change to
            // addSide's columns has to be made here too.
            match.cells.push_back(cell("", boardAdvance));
            if (sides.title) match.cells.push_back(cell("", 4));
            match.cells.push_back(cell(std::string(teamName(board.homeTeam)), sides.nameChars));
            match.cells.push_back(cell("", sides.extrasChars + 1));
            match.cells.push_back(cell("-", 2));
            if (sides.title) match.cells.push_back(cell("", 4));
            match.cells.push_back(cell(board.awayTeam >= 0 ? std::string(teamName(board.awayTeam)) : "", sides.nameChars));
            document.lines.push_back(std::move(match));
        }
        ExportLine row = line(ExportLineKind::row);
        row.cells.push_back(cell(formatted("%3d", board.boardNumber), boardAdvance, true));
        addSide(row, sides, board.left, 1);
        row.cells.push_back(cell("-", 2));
        addSide(row, sides, board.right, resultAdvance);
        row.cells.push_back(cell(trimmedRight(pairingResultText(board)), 0));
        document.lines.push_back(std::move(row));
    }
}

// ---- Player and standings lists ------------------------------------------------------------

bool numericColumn(ListColumn c) {
    // Whatever is not listed counts as numeric, so a new text column must be added to these cases.
    switch (c) {
    case ListColumn::name:
    case ListColumn::mark:
    case ListColumn::title:
    case ListColumn::sex:
    case ListColumn::birthDate:
    case ListColumn::clubName:
    case ListColumn::country:
    case ListColumn::member: return false;
    default: return true;
    }
}

// Columns without a case get an empty label and are left with their short heading only.
std::string columnLabel(const ListColumnLayout& c) {
    switch (c.column) {
    case ListColumn::place: return loadText(textExportPlace);
    case ListColumn::overallPlace: return loadText(textExportOverallPlace);
    case ListColumn::mark: return loadText(textExportAbsent);
    case ListColumn::clubNumber: return loadText(textExportClubNumber);
    case ListColumn::score: return loadText(textExportScore);
    // The heading holds four letters of the rule's name: the web page gives the whole name.
    case ListColumn::tieBreak: return loadText(32 + tournament.tieBreakOrder[c.slot]);
    default: return "";
    }
}

void addStandings(ExportDocument& document) {
    listMode = true;
    // The sort comes before the layout and the rows are fetched, so that they are read from the
    // state this export needs. ExportList's SavedList undoes it for the window.
    SortEntrants();
    const ListLayout layout = listLayout();
    const ListRows rows = listRows();
    addTitle(document, {cell(layout.state.title, 0)});

    ExportLine head = line(ExportLineKind::heading);
    for (size_t k = 0; k < layout.columns.size(); ++k) {
        const ListColumnLayout& c = layout.columns[k];
        // The first member column has already added a heading that covers the others. Its span
        // runs to the end of the layout, which requires the member columns to come last: with 12
        // columns and the first member at index 8, the span is 12 - 8 = 4.
        if (c.column == ListColumn::member && c.slot > 0) continue;
        ExportCell h = heading(listHeadingText(c), c.advance, 1, columnLabel(c));
        h.numeric = numericColumn(c.column);
        if (c.column == ListColumn::member) {
            // One heading over the line-up's boards.
            h.span = int(layout.columns.size() - k);
            h.width = c.advance * h.span;
        }
        head.cells.push_back(std::move(h));
    }
    document.lines.push_back(std::move(head));

    for (const ListRow& r : rows.rows) {
        ExportLine row = line(ExportLineKind::row);
        for (const ListColumnLayout& c : layout.columns)
            row.cells.push_back(cell(listCellText(layout, c, r), c.advance, numericColumn(c.column)));
        document.lines.push_back(std::move(row));
    }
    // The explanation of the mark is written only when some row carries one.
    if (rows.anyMarked) {
        document.lines.push_back(line(ExportLineKind::blank));
        ExportLine note = line(ExportLineKind::note);
        note.cells.push_back(cell(loadText(221), 0));
        document.lines.push_back(std::move(note));
    }
}

// ---- Round-by-round table ------------------------------------------------------------------

void addRoundTable(ExportDocument& document) {
    listMode = true;
    SortEntrants();
    const RoundTable table = roundTable();
    // Leaves before any line is added. As this table has no title line either way, ExportList
    // falls back to the event name for the page title.
    if (table.entrants.empty()) return;
    // One round heading stands over three cells (opponent, colour, points), so its width is the
    // sum of theirs.
    const int roundChars = roundTableOpponentAdvance + roundTableColourAdvance + roundTablePointsAdvance;

    ExportLine head = line(ExportLineKind::heading);
    head.cells.push_back(heading("", roundTableNumberAdvance, 1, loadText(textExportPlace)));
    head.cells.push_back(heading(loadText(86).substr(0, 4), table.nameChars));
    const std::string roundWord = loadText(108).substr(0, 5);
    // Headings count rounds from 1, while roundTableCell below takes them from 0.
    for (int r = 1; r <= table.rounds; ++r) head.cells.push_back(heading(roundWord + formatted("%2d", r), roundChars, 3));
    if (table.floats)
        head.cells.push_back(heading("", 2 * roundTableFloatAdvance, 2, loadText(textExportFloats)));
    head.cells.push_back(heading("", 0, 1, loadText(textExportTotal)));
    head.cells.back().numeric = true;
    document.lines.push_back(std::move(head));

    for (size_t k = 0; k < table.entrants.size(); ++k) {
        const int e = table.entrants[k];
        ExportLine row = line(ExportLineKind::row);
        // The number is the position in the sorted list, so entrants with equal totals still get
        // different numbers.
        row.cells.push_back(cell(formatted("%3d", int(k + 1)), roundTableNumberAdvance, true));
        row.cells.push_back(cell(std::string(table.teams ? teamName(e) : playerName(e)), table.nameChars));
        for (int r = 0; r < table.rounds; ++r) {
            RoundTableCell c = roundTableCell(table, e, r);
            row.cells.push_back(cell(c.opponent, roundTableOpponentAdvance, true));
            row.cells.push_back(cell(c.colour, roundTableColourAdvance));
            row.cells.push_back(cell(c.points, roundTablePointsAdvance, true));
        }
        // Two cells, matching the span of 2 in the heading. Both places test `table.floats`, since
        // otherwise the totals would stand under the wrong heading.
        if (table.floats)
            for (int which = 0; which < 2; ++which)
                row.cells.push_back(cell(roundTableFloat(table, e, which), roundTableFloatAdvance));
        row.cells.push_back(cell(roundTableTotal(table, e), 0, true));
        document.lines.push_back(std::move(row));
    }
}

// ---- Pairings by name ----------------------------------------------------------------------

void addPairingsByName(ExportDocument& document) {
    const Tournament& t = tournament;
    if (t.shownRound < 1) return;
    // The sorted order is read below as player numbers, so team view has to be off before
    // SortEntrants runs.
    teamView = false;
    SortEntrants();
    const int nameChars = nameColumnChars(false);
    constexpr int boardChars = 5, colourChars = 10;
    addTitle(document, {cell(loadText(171) + loadText(77) + std::to_string(t.shownRound), 0)});

    ExportLine head = line(ExportLineKind::heading);
    head.webOnly = true;
    // The row holds two players side by side, hence the same three headings twice.
    for (int column = 0; column < 2; ++column) {
        head.cells.push_back(heading(loadText(86), nameChars));
        head.cells.push_back(heading(loadText(textExportBoard), boardChars));
        head.cells.push_back(heading(loadText(textExportColour), colourChars));
    }
    document.lines.push_back(std::move(head));

    const std::vector<PlayerBoard> boards = playerBoards();
    // Adds exactly three cells in each case, which keeps the right-hand player in place. A bye is
    // written in the board column; a player with neither board nor bye gets two blank cells.
    auto entry = [&](ExportLine& row, int player) {
        row.cells.push_back(cell(std::string(playerName(player)), nameChars));
        const PlayerBoard& b = boards[size_t(player)];
        if (b.paired) {
            row.cells.push_back(cell(formatted("%3d", b.boardNumber), boardChars, true));
            row.cells.push_back(cell(colourLetter(b.white), colourChars));
        } else {
            row.cells.push_back(cell(b.bye ? " bye" : "", boardChars));
            row.cells.push_back(cell("", colourChars));
        }
    };
    std::vector<int> players;
    // Bounded by both the count and the real length of the order list, and entries that are no
    // valid player number are dropped. The halves are therefore computed from `players` and not
    // from `orderCount`.
    for (int i = 0; i < std::min<int>(t.orderCount, int(t.order.size())); ++i)
        if (t.order[size_t(i)] >= 0 && t.order[size_t(i)] < t.playerCount) players.push_back(t.order[size_t(i)]);
    // The list runs down the left column and continues in the right one, with the left taking the
    // odd player. For 9 players `half` is 5: row 0 shows players 0 and 5, row 3 shows 3 and 8, and
    // row 4 only player 4, because 4 + 5 is not below 9.
    const int n = int(players.size()), half = (n + 1) / 2;
    for (int j = 0; j < half; ++j) {
        ExportLine row = line(ExportLineKind::row);
        entry(row, players[size_t(j)]);
        if (j + half < n) entry(row, players[size_t(j + half)]);
        document.lines.push_back(std::move(row));
    }
}

// ---- Title-norm overview ------------------------------------------------------------------

void addNormOverview(ExportDocument& document) {
    listMode = true;
    teamView = false;
    SortEntrants();
    const int nameChars = nameColumnChars(false);
    constexpr int titleChars = 6, averageChars = 7, pointsChars = 7;
    addTitle(document, {cell(loadText(169), 0)});
    ExportLine head = line(ExportLineKind::heading);
    head.cells = {heading(loadText(86).substr(0, 4), nameChars), heading(loadText(89).substr(0, 5), titleChars),
                  heading(loadText(214).substr(0, 6), averageChars), heading(loadText(91).substr(0, 4), pointsChars),
                  heading(loadText(215).substr(0, 8), 0)};
    // The first two columns, name and title, are text; the remaining three match the numeric cells
    // of the rows below.
    for (size_t k = 2; k < head.cells.size(); ++k) head.cells[k].numeric = true;
    document.lines.push_back(std::move(head));
    for (const NormOverviewLine& l : normOverviewLines()) {
        ExportLine row = line(ExportLineKind::row);
        // A line without a player keeps an empty name cell, so its figures stay in their columns.
        row.cells.push_back(cell(l.player >= 0 ? std::string(playerName(l.player)) : "", nameChars));
        row.cells.push_back(cell(listTitleText(l.norm.title), titleChars));
        row.cells.push_back(cell(formatted("%4d", int(l.norm.averageNeeded)), averageChars, true));
        // Needed points are stored in half points too: 13 is printed as " 6.5".
        row.cells.push_back(cell(formatted("%4.1f", l.norm.pointsNeeded / 2.0), pointsChars, true));
        row.cells.push_back(cell(formatted("%d", int(l.norm.titledNeeded)), 0, true));
        document.lines.push_back(std::move(row));
    }
}

} // namespace

// Appends to `document` without clearing it, which lets several lists be joined into one. The
// state is saved first because the builders sort and switch modes freely. A view that matches no
// branch yields just the header, if one was asked for.
void ExportList(ExportDocument& document, bool withHeader) {
    SavedList saved;
    if (withHeader) addHeader(document);
    const int view = ViewMode;
    if (isPairingView(view)) {
        addPairingList(document);
    } else if (view == pairingsByNameView) {
        addPairingsByName(document);
    } else if (isPlayerListView(view)) {
        // Any layout other than 0 means the round-by-round table, except for view 122, which is a
        // plain list in every layout.
        if (standingsLayout == 0 || view == lotView) addStandings(document);
        else addRoundTable(document);
    } else if (view == normView) {
        addNormOverview(document);
    }
    // Applies when no title line was added, for instance for the round table or a pairing view
    // with no round shown.
    if (document.pageTitle.empty()) document.pageTitle = std::string(fieldText(tournament.event.eventName));
}

// Builds one document from the standings and then the pairing list of each paired round. The event
// header can appear only once, at the top, because the rounds are exported without it.
void ExportStandingsWithAllRounds(ExportDocument& document, bool withHeader) {
    SavedList saved;
    ViewMode = tieBreakView;
    {
        // The standings are a list whatever the layout of the window.
        const int layout = standingsLayout;
        // Set and put back by hand around the call, since SavedList does not keep this variable.
        standingsLayout = 0;
        ExportList(document, withHeader);
        standingsLayout = layout;
    }
    Tournament& t = tournament;
    // Any number isPairingView accepts would lead ExportList to the pairing list. It stays set
    // through the loop, because the SavedList inside each ExportList call restores it to 80.
    ViewMode = 80;
    for (int r = 1; r <= t.roundsPaired; ++r) {
        // `shownRound` counts from 1 and rebuildPairingList from 0: for round 3 they get 3 and 2.
        // Both must be set before ExportList, which takes the heading, date and team seats from
        // `shownRound`.
        t.shownRound = int16_t(r);
        rebuildPairingList(r - 1);
        document.lines.push_back(line(ExportLineKind::blank));
        ExportList(document, false);
    }
}
