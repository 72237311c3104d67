// The two cross tables: the round-by-round table (opponent, colour and points of every round)
// and the grid (every entrant against every other, with a bye column for an odd field).
#include "platform/texts.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/listcolumns.h"
#include "views/listviews.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const Tournament& t = tournament;

bool validPlayer(int p) { return p >= 0 && p < t.playerCount; }
bool byGamePoints() { return t.event.pairingSystem % 2 == 1 && !t.event.teamTournament && t.event.rankByBoardPoints; }

int encounterValue(int player, int roundIndex) {
    size_t i = static_cast<size_t>(player) * static_cast<size_t>(t.roundCapacity) + static_cast<size_t>(roundIndex);
    return validPlayer(player) && roundIndex < t.roundCapacity && i < t.encounterGames.size() ? t.encounterGames[i] : -1;
}

int forecastTotal(int e) {
    return e >= 0 && static_cast<size_t>(e) < forecastTotals.size() ? forecastTotals[static_cast<size_t>(e)] : 0;
}

int rowNumber(const RoundTable& table, int entrant) {
    return entrant >= 0 && static_cast<size_t>(entrant) < table.rowOf.size() ? table.rowOf[static_cast<size_t>(entrant)] : 0;
}

} // namespace

void drawRoundTable(ListFrame& f) {
    const int L = f.lineHeight;
    drawHeaderLine(f);
    const RoundTable table = roundTable();
    const int nameX = f.left + f.chars(roundTableNumberAdvance);
    const int roundsX = nameX + f.nameColumnWidth;
    const int roundWidth = roundTableOpponentAdvance + roundTableColourAdvance + roundTablePointsAdvance;
    const int32_t headingY = f.top + 4 * L;
    if (!table.entrants.empty() && f.visible(headingY)) {
        f.text(nameX, headingY, loadText(86).substr(0, 4));
        const std::string prefix = loadText(108);
        for (int r = 0; r < table.rounds; ++r) f.text(roundsX + f.chars(roundWidth * r), headingY, prefix + std::to_string(r + 1));
    }
    char buffer[16];
    int32_t y = headingY;
    int endX = f.left;
    for (size_t k = 0; k < table.entrants.size(); ++k) {
        y += L;
        if (!f.visible(y)) continue;
        const int e = table.entrants[k];
        std::snprintf(buffer, sizeof buffer, "%3d", static_cast<int>(k + 1));
        f.text(f.left, y, buffer);
        f.text(nameX, y, table.teams ? teamName(e) : playerName(e));
        int x = roundsX;
        for (int r = 0; r < table.rounds; ++r, x += f.chars(roundWidth)) {
            const RoundTableCell c = roundTableCell(table, e, r);
            f.text(x, y, c.opponent);
            f.text(x + f.chars(roundTableOpponentAdvance), y, c.colour);
            if (!c.points.empty()) f.text(x + f.chars(roundTableOpponentAdvance + roundTableColourAdvance), y, c.points);
        }
        if (table.floats)
            for (int which = 0; which < 2; ++which, x += f.chars(roundTableFloatAdvance)) {
                const std::string mark = roundTableFloat(table, e, which);
                if (!mark.empty()) f.text(x, y, mark);
            }
        // The forecast totals up its scheduled games.
        if (ViewMode == 121) std::snprintf(buffer, sizeof buffer, "%4.1f", forecastTotal(e) / 2.0);
        const std::string total = ViewMode == 121 ? std::string(buffer) : roundTableTotal(table, e);
        f.text(x, y, total);
        endX = std::max(endX, x + f.chars(5));
    }
    f.reach(endX);
    listWidth = f.widest + f.leftMargin;
    listLines = static_cast<int>((y - f.top) / L) + 1;
}

namespace {

// One entrant against the entrant of a column, over every round of the grid.
struct GridCell {
    int points = 0;         // half points (game points in the match systems ranked by them)
    int games = 0;          // games counted (doubled in the match systems ranked by game points)
    bool notPlayed = false; // a game not played (kind 2)
    bool played = false;    // a real result (drawn bold in the forecast)
};
std::vector<GridCell> gridCells;

// The first board of a team that had an opponent in the round, -1 none.
int teamBoardWithOpponent(int team, int roundIndex) {
    for (int b = 0; b < t.event.boardsPerTeam; ++b) {
        int p = lineUpPlayer(team, b, roundIndex);
        if (validPlayer(p) && validPlayer(cell(p, roundIndex).opponent)) return b;
    }
    return -1;
}

int teamOn(int board, int player, int roundIndex) {
    for (int team = 0; team < t.teamCount; ++team)
        if (lineUpPlayer(team, board, roundIndex) == player) return team;
    return -1;
}

// What one round adds to a row: the column it belongs to (-1 none) and the game.
struct RoundGame {
    int opponent = -1; // entrant
    bool bye = false;  // a bye or a point without an opponent
    bool counts = false;
    bool notPlayed = false;
    bool played = false;
    int points = 0;
};

RoundGame roundGame(const RoundTable& table, int e, int r) {
    RoundGame g;
    if (!table.teams) {
        const RoundCell& c = cell(e, r);
        g.opponent = validPlayer(c.opponent) ? c.opponent : -1;
        g.bye = g.opponent < 0 && c.result != codeForfeitLoss;
        g.counts = crossTableCounts(c.result, r);
        g.notPlayed = resultKind(c.result) == kindNotPlayed;
        g.played = resultKind(c.result) != kindNone;
        g.points = ResultPoints(c.result);
        if (byGamePoints()) {
            int v = encounterValue(e, r);
            g.points = std::max(0, v);
            if (v < 0) g.counts = false;
        }
        return g;
    }
    int sum = 0;
    bool entry = false;
    for (int b = 0; b < t.event.boardsPerTeam; ++b) {
        int p = lineUpPlayer(e, b, r);
        if (!validPlayer(p)) continue;
        const RoundCell& c = cell(p, r);
        if (c.result != codeForfeitLoss || validPlayer(c.opponent)) entry = true;
        if (crossTableCounts(c.result, r)) g.counts = true;
        if (resultKind(c.result) != kindNone) g.played = true;
        sum += ResultPoints(c.result);
    }
    const int board = teamBoardWithOpponent(e, r);
    if (board >= 0) g.opponent = teamOn(board, cell(lineUpPlayer(e, board, r), r).opponent, r);
    g.bye = g.opponent < 0 && entry;
    g.points = t.event.rankByBoardPoints ? sum : ResultPoints(MatchResultCode(e, r));
    return g;
}

// Characters of the grid's columns. Up to 99 entrants the numbers have two digits in cells of
// three characters, a number column of three and a total column of four; with more, every
// column grows by the digits the numbers gain, so that a number keeps a half character free on
// either side and never runs into its neighbour or the name.
struct GridWidths {
    int number = 3; // the row numbers
    int cell = 3;   // each cell, its column number over it
    int total = 4;  // the totals, "%2d" with "½"
};

int digits(int value) {
    int d = 1;
    while (value >= 10) value /= 10, ++d;
    return d;
}

GridWidths gridWidths(int entrants, int highestTotal) {
    GridWidths w;
    w.number = w.cell = std::max(3, digits(entrants) + 1);
    w.total = std::max(4, digits(highestTotal / 2) + 2);
    return w;
}

int totalOf(int e, bool teams) {
    if (ViewMode == 121) return forecastTotal(e);
    if (teams) return t.event.rankByBoardPoints ? t.teams[e].boardPoints : t.teams[e].matchPoints;
    return byGamePoints() ? t.players[e].gamePoints : t.players[e].score;
}

// A cell's text, centred in its characters: a sum over two or more games is its whole points
// with "½" when odd ("0½" included), one game its points ("½", "1", "F" unplayed).
void drawGridCell(ListFrame& f, int x, int32_t y, int cellChars, const GridCell& c, std::string& text) {
    if (c.games == 0) return;
    if (c.games >= 2) {
        text = std::to_string(c.points / 2);
        if (c.points % 2) text += '\xBD';
    } else {
        text = c.notPlayed ? std::string("F") : halfPointsText(c.points);
    }
    f.text(x + (f.chars(cellChars) - f.canvas->textExtent(text).width) / 2, y, text);
}

} // namespace

void drawCrossTable(ListFrame& f) {
    const int L = f.lineHeight;
    drawHeaderLine(f);
    listWidth = f.widest + f.leftMargin;
    listLines = 2;
    const RoundTable table = roundTable();
    const int n = static_cast<int>(table.entrants.size());
    if (n == 0) return;
    const int columns = n + n % 2;
    int highestTotal = 0;
    for (int e : table.entrants) highestTotal = std::max(highestTotal, totalOf(e, table.teams));
    const GridWidths w = gridWidths(n, highestTotal);
    const int rowHeight = std::max(1, L * 8 / 5);
    const int32_t gridTop = f.top + 4 * L;
    const int textDrop = L * 3 / 10;
    const int half = f.charWidth / 2;
    const int nameX = f.left + f.chars(w.number);
    const int cellsX = nameX + f.nameColumnWidth;
    const int totalX = cellsX + f.chars(w.cell * columns);
    const int gridWidth = f.chars(w.cell * columns + w.number + w.total) + f.nameColumnWidth;
    const int32_t gridBottom = gridTop + static_cast<int32_t>(n + 1) * rowHeight;

    Canvas& c = *f.canvas;
    c.setPen(windowTextColour, 1, PenStyle::solid);
    for (int k = 0; k <= n + 1; ++k) {
        const int32_t y = gridTop + static_cast<int32_t>(k) * rowHeight;
        if (f.visible(y)) c.drawLine(f.left, static_cast<int>(y), f.left + gridWidth, static_cast<int>(y));
    }
    // The vertical rules over the part of the grid inside the drawing area only.
    const int32_t from = std::max<int32_t>(gridTop, f.topMargin);
    const int32_t to = std::min<int32_t>(gridBottom, f.topMargin + f.height);
    if (from < to) {
        auto rule = [&](int x) { c.drawLine(x, static_cast<int>(from), x, static_cast<int>(to)); };
        rule(f.left);
        rule(nameX);
        for (int j = 0; j <= columns; ++j) rule(cellsX + f.chars(w.cell * j));
        rule(f.left + gridWidth);
    }

    // Numbers stand right-aligned in their column, a half character in from either side.
    const auto padded = [](int value, int chars) {
        std::string text = std::to_string(value);
        if (static_cast<int>(text.size()) < chars) text.insert(0, static_cast<size_t>(chars) - text.size(), ' ');
        return text;
    };
    int32_t y = gridTop + textDrop;
    if (f.visible(y)) {
        f.text(nameX + half, y, loadText(86).substr(0, 4));
        for (int j = 0; j < n; ++j) f.text(cellsX + f.chars(w.cell * j) + half, y, padded(j + 1, w.cell - 1));
        if (n % 2) f.text(cellsX + f.chars(w.cell * n) + half, y, std::string(static_cast<size_t>(w.cell - 3), ' ') + " B");
        f.text(totalX + half, y, "Tot");
    }

    const bool forecast = ViewMode == 121;
    std::string cellText;
    const int rounds = forecast ? std::min<int>(t.roundCount, t.roundCapacity) : t.roundsPaired;
    for (int k = 0; k < n; ++k) {
        y = gridTop + static_cast<int32_t>(k + 1) * rowHeight + textDrop;
        if (!f.visible(y)) continue;
        const int e = table.entrants[static_cast<size_t>(k)];
        f.text(f.left + half, y, padded(k + 1, w.number - 1));
        f.text(nameX + half, y, table.teams ? teamName(e) : playerName(e));

        gridCells.assign(static_cast<size_t>(columns), GridCell{});
        for (int r = 0; r < rounds; ++r) {
            const RoundGame g = roundGame(table, e, r);
            const int column = g.opponent >= 0 ? rowNumber(table, g.opponent) - 1 : (n % 2 && g.bye ? n : -1);
            if (column < 0 || column >= columns || !g.counts) continue;
            GridCell& cellOf = gridCells[static_cast<size_t>(column)];
            cellOf.points += g.points;
            cellOf.games += byGamePoints() ? 2 : 1;
            cellOf.notPlayed = cellOf.notPlayed || g.notPlayed;
            cellOf.played = cellOf.played || g.played;
        }
        for (int j = 0; j < columns; ++j) {
            const int x = cellsX + f.chars(w.cell * j);
            if (j == k) {
                f.text(x + f.chars(w.cell - 1) / 2, y, "#");
                continue;
            }
            const GridCell& cellOf = gridCells[static_cast<size_t>(j)];
            if (cellOf.games == 0) continue;
            const bool bold = forecast && cellOf.played;
            if (bold) c.selectFont(f.boldFont);
            drawGridCell(f, x, y, w.cell, cellOf, cellText);
            if (bold) c.selectFont(f.font);
        }
        const int total = totalOf(e, table.teams);
        f.text(totalX + half, y, padded(total / 2, w.total - 2) + (total % 2 ? "\xBD" : ""));
    }
    f.reach(f.left + gridWidth);
    listWidth = f.widest + f.leftMargin;
    listLines = static_cast<int>((gridBottom - f.top + L - 1) / L) + 1;
}
