// The two cross tables: the round-by-round table (opponent, colour and points of every round)
// and the grid (every entrant against every other, with a bye column for an odd field).
#include "platform/texts.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "tournament/settings.h"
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
bool teams() { return teamView; }
int entrantCount() { return teams() ? t.teamCount : t.playerCount; }
bool byGamePoints() { return t.event.pairingSystem % 2 == 1 && !t.event.teamTournament && t.event.rankByBoardPoints; }

// Row (1-based) of every entrant in the order list; 0 for one not listed. Kept between calls.
std::vector<int16_t> rowOf;

int rowCount() { return std::clamp<int>(t.orderCount, 0, static_cast<int>(t.order.size())); }

void numberRows() {
    rowOf.assign(static_cast<size_t>(std::max(0, entrantCount())), 0);
    for (int k = 0; k < rowCount(); ++k) {
        int e = t.order[static_cast<size_t>(k)];
        if (e >= 0 && static_cast<size_t>(e) < rowOf.size()) rowOf[static_cast<size_t>(e)] = static_cast<int16_t>(k + 1);
    }
}

int rowNumber(int entrant) {
    return entrant >= 0 && static_cast<size_t>(entrant) < rowOf.size() ? rowOf[static_cast<size_t>(entrant)] : 0;
}

int encounterValue(int player, int roundIndex) {
    size_t i = static_cast<size_t>(player) * static_cast<size_t>(t.roundCapacity) + static_cast<size_t>(roundIndex);
    return validPlayer(player) && i < t.encounterGames.size() ? t.encounterGames[i] : -1;
}

// Rounds a cross table covers: the paired ones, and in the forecast every round in force.
int roundsShown() { return ViewMode == 121 ? std::min<int>(t.roundCount, t.roundCapacity) : t.roundsPaired; }

// Whether a code counts in the tables: a result, or in the forecast a predicted result of a round
// not yet paired (open games of paired rounds keep their prediction inside the forecast).
bool counts(int code, int roundIndex) {
    return resultKind(code) != kindNone || (ViewMode == 121 && roundIndex >= t.roundsPaired);
}

// One entrant in one round: the opponent, the colour and the points, as both tables read them.
struct Game {
    int opponent = -1;   // entrant index, -1 none
    int colour = 0;      // 1 white, -1 black, 0 none
    bool notPlayed = false; // a game not played (kind 2)
    bool hasResult = false;
    bool played = false; // a real result (drawn bold in the forecast)
    int points = 0;      // half points (game points in the match systems ranked by them)
    bool isPaired = false;  // an entry of the round at all (not "not paired")
};

// The first board of a team that had an opponent in the round, -1 none.
int teamBoardWithOpponent(int team, int roundIndex) {
    for (int b = 0; b < t.event.boardsPerTeam; ++b) {
        int p = lineUpPlayer(team, b, roundIndex);
        if (validPlayer(p) && validPlayer(cell(p, roundIndex).opponent)) return b;
    }
    return -1;
}

int teamOfPlayerOnBoard(int player, int board, int roundIndex) {
    for (int team = 0; team < t.teamCount; ++team)
        if (lineUpPlayer(team, board, roundIndex) == player) return team;
    return -1;
}

Game gameOf(int e, int r) {
    Game g;
    if (!teams()) {
        const RoundCell& c = cell(e, r);
        g.opponent = validPlayer(c.opponent) ? c.opponent : -1;
        g.colour = c.colour;
        g.notPlayed = resultKind(c.result) == kindNotPlayed;
        g.hasResult = counts(c.result, r);
        g.played = resultKind(c.result) != kindNone;
        g.isPaired = !(g.opponent < 0 && c.result == codeForfeitLoss);
        if (byGamePoints()) {
            int v = encounterValue(e, r);
            g.points = std::max(0, v);
            if (v < 0) g.hasResult = false;
        } else {
            g.points = ResultPoints(c.result);
        }
        return g;
    }
    // A team: its match through the first board that had an opponent.
    int sum = 0;
    bool any = false, anyPlayed = false, anyEntry = false;
    for (int b = 0; b < t.event.boardsPerTeam; ++b) {
        int p = lineUpPlayer(e, b, r);
        if (!validPlayer(p)) continue;
        int code = cell(p, r).result;
        if (code != codeForfeitLoss || validPlayer(cell(p, r).opponent)) anyEntry = true;
        if (counts(code, r)) any = true;
        if (resultKind(code) != kindNone) anyPlayed = true;
        sum += ResultPoints(code);
    }
    int board = teamBoardWithOpponent(e, r);
    if (board >= 0) {
        int p = lineUpPlayer(e, board, r);
        g.opponent = teamOfPlayerOnBoard(cell(p, r).opponent, board, r);
        g.colour = cell(p, r).colour;
    }
    g.hasResult = any;
    g.played = anyPlayed;
    g.isPaired = anyEntry;
    g.points = t.event.rankByBoardPoints ? sum : ResultPoints(MatchResultCode(e, r));
    return g;
}

// Totals of the tables.
int forecastTotal(int e) {
    return e >= 0 && static_cast<size_t>(e) < forecastTotals.size() ? forecastTotals[static_cast<size_t>(e)] : 0;
}

bool drawsNothing() {
    // Groups of an individual event have no games; the board round robin's teams neither.
    return teams() && (!t.event.teamTournament || t.event.pairingSystem == 9);
}

} // namespace

void drawRoundTable(ListFrame& f) {
    const int L = f.lineHeight;
    drawHeaderLine(f);
    listWidth = f.widest + f.leftMargin;
    listLines = 2;
    if (drawsNothing()) return;
    numberRows();
    const int rounds = roundsShown();
    const bool floats = t.roundsPaired != t.roundCount;
    const int nameX = f.left + f.chars(5);
    const int roundsX = nameX + f.nameColumnWidth;
    const int32_t headingY = f.top + 4 * L;
    if (f.visible(headingY)) {
        std::string name = loadText(86).substr(0, 4);
        f.text(nameX, headingY, name);
        const std::string prefix = loadText(108);
        for (int r = 0; r < rounds; ++r) f.text(roundsX + f.chars(9 * r), headingY, prefix + std::to_string(r + 1));
    }
    const char white = colourLetter(1), black = colourLetter(-1);
    char buffer[32];
    char points[8];
    int32_t y = headingY;
    int endX = roundsX + f.chars(9 * rounds) + (floats ? f.chars(4) : 0) + f.chars(5);
    for (int k = 0; k < rowCount(); ++k) {
        y += L;
        if (!f.visible(y)) continue;
        const int e = t.order[static_cast<size_t>(k)];
        std::snprintf(buffer, sizeof buffer, "%3d", k + 1);
        f.text(f.left, y, buffer);
        f.text(nameX, y, teams() ? teamName(e) : playerName(e));
        int x = roundsX;
        for (int r = 0; r < rounds; ++r, x += f.chars(9)) {
            const Game g = gameOf(e, r);
            const bool met = g.opponent >= 0 && !g.notPlayed;
            std::snprintf(buffer, sizeof buffer, "%3d", met ? rowNumber(g.opponent) : 0);
            f.text(x, y, buffer);
            const char colour[2] = {!met || g.colour == 0 ? '-' : g.colour > 0 ? white : black, 0};
            f.text(x + f.chars(4), y, colour);
            if (g.hasResult) f.text(x + f.chars(6), y, crossTablePoints(g.points, points));
        }
        if (floats) {
            const int8_t marks[2] = {teams() ? t.teams[e].floatThisRound : t.players[e].floatThisRound,
                                     teams() ? t.teams[e].floatLastRound : t.players[e].floatLastRound};
            for (int m = 0; m < 2; ++m, x += f.chars(2))
                if (marks[m] != 0) f.text(x, y, marks[m] < 0 ? "v" : "^");
        }
        if (ViewMode == 121) {
            std::snprintf(buffer, sizeof buffer, "%4.1f", forecastTotal(e) / 2.0);
        } else if (teams()) {
            const TeamRecord& tm = t.teams[e];
            if (t.event.rankByBoardPoints) std::snprintf(buffer, sizeof buffer, "%4.1f", tm.boardPoints / 2.0);
            else std::snprintf(buffer, sizeof buffer, "%3.1f", tm.matchPoints / 2.0);
        } else if (byGamePoints()) {
            std::snprintf(buffer, sizeof buffer, "%4.1f", t.players[e].gamePoints / 2.0);
        } else {
            std::snprintf(buffer, sizeof buffer, "%3.1f", t.players[e].score / 2.0);
        }
        f.text(x, y, buffer);
    }
    f.reach(endX);
    listWidth = f.widest + f.leftMargin;
    listLines = static_cast<int>((std::max(y, headingY) - f.top) / L) + 1;
}

namespace {

// Per column of the grid row being drawn: half points and games against that entrant.
std::vector<int16_t> cellPoints, cellGames;
std::vector<uint8_t> cellPlayed, cellNotPlayed;

void drawGridCell(ListFrame& f, int x, int32_t y, int points, int games, bool notPlayed) {
    char buffer[8];
    const int half = f.charWidth / 2;
    if (games >= 2) {
        std::snprintf(buffer, sizeof buffer, "%d", points / 2);
        if (points % 2) {
            const int nx = x + half - f.charWidth / 4;
            f.text(nx, y, buffer);
            f.text(nx + f.canvas->textExtent(buffer).width, y, "\xBD");
        } else {
            f.text(x + half + half, y, buffer);
        }
    } else if (games == 1) {
        f.text(x + half, y, notPlayed ? std::string_view("F") : crossTablePoints(points, buffer));
    }
}

} // namespace

void drawCrossTable(ListFrame& f) {
    const int L = f.lineHeight;
    drawHeaderLine(f);
    listWidth = f.widest + f.leftMargin;
    listLines = 2;
    if (drawsNothing()) return;
    numberRows();
    const int n = rowCount();
    const int columns = n + n % 2;
    const int rowHeight = std::max(1, L * 8 / 5);
    const int32_t gridTop = f.top + 4 * L;
    const int textDrop = L * 3 / 10;
    const int half = f.charWidth / 2;
    const int nameX = f.left + f.chars(3);
    const int cellsX = nameX + f.nameColumnWidth;
    const int totalX = cellsX + f.chars(3 * columns);
    const int gridWidth = f.chars(3 * columns + 7) + f.nameColumnWidth;
    const int32_t gridBottom = gridTop + static_cast<int32_t>(n + 1) * rowHeight;

    Canvas& c = *f.canvas;
    c.setPen(windowTextColour, 1, PenStyle::solid);
    for (int k = 0; k <= n + 1; ++k) {
        int32_t y = gridTop + static_cast<int32_t>(k) * rowHeight;
        if (f.visible(y)) c.drawLine(f.left, static_cast<int>(y), f.left + gridWidth, static_cast<int>(y));
    }
    // Vertical rules only over the part of the grid inside the drawing area.
    const int32_t from = std::max<int32_t>(gridTop, f.topMargin);
    const int32_t to = std::min<int32_t>(gridBottom, f.topMargin + f.height);
    if (from < to) {
        auto rule = [&](int x) { c.drawLine(x, static_cast<int>(from), x, static_cast<int>(to)); };
        rule(f.left);
        rule(nameX);
        for (int j = 0; j <= columns; ++j) rule(cellsX + f.chars(3 * j));
        rule(f.left + gridWidth);
    }

    char buffer[16];
    int32_t y = gridTop + textDrop;
    if (f.visible(y)) {
        f.text(nameX + half, y, loadText(86).substr(0, 4));
        for (int j = 0; j < n; ++j) {
            std::snprintf(buffer, sizeof buffer, "%2d", j + 1);
            f.text(cellsX + f.chars(3 * j) + half, y, buffer);
        }
        if (n % 2) f.text(cellsX + f.chars(3 * n) + half, y, " B");
        f.text(totalX + half, y, "Tot");
    }

    const bool forecast = ViewMode == 121;
    const int rounds = roundsShown();
    cellPoints.assign(static_cast<size_t>(columns), 0);
    cellGames.assign(static_cast<size_t>(columns), 0);
    cellPlayed.assign(static_cast<size_t>(columns), 0);
    cellNotPlayed.assign(static_cast<size_t>(columns), 0);
    for (int k = 0; k < n; ++k) {
        y = gridTop + static_cast<int32_t>(k + 1) * rowHeight + textDrop;
        if (!f.visible(y)) continue;
        const int e = t.order[static_cast<size_t>(k)];
        std::snprintf(buffer, sizeof buffer, "%2d", k + 1);
        f.text(f.left + half, y, buffer);
        f.text(nameX + half, y, teams() ? teamName(e) : playerName(e));

        std::fill(cellPoints.begin(), cellPoints.end(), 0);
        std::fill(cellGames.begin(), cellGames.end(), 0);
        std::fill(cellPlayed.begin(), cellPlayed.end(), 0);
        std::fill(cellNotPlayed.begin(), cellNotPlayed.end(), 0);
        for (int r = 0; r < rounds; ++r) {
            const Game g = gameOf(e, r);
            int column;
            if (g.opponent >= 0) column = rowNumber(g.opponent) - 1;
            else if (n % 2 && g.isPaired) column = n; // the bye column
            else continue;
            if (column < 0 || column >= columns || !g.hasResult) continue;
            cellPoints[static_cast<size_t>(column)] = static_cast<int16_t>(cellPoints[static_cast<size_t>(column)] + g.points);
            cellGames[static_cast<size_t>(column)] = static_cast<int16_t>(cellGames[static_cast<size_t>(column)] + (byGamePoints() ? 2 : 1));
            if (g.played) cellPlayed[static_cast<size_t>(column)] = 1;
            if (g.notPlayed) cellNotPlayed[static_cast<size_t>(column)] = 1;
        }
        for (int j = 0; j < columns; ++j) {
            const int x = cellsX + f.chars(3 * j);
            if (j == k) {
                f.text(x + half, y, "#");
                continue;
            }
            const size_t s = static_cast<size_t>(j);
            if (cellGames[s] == 0) continue;
            const bool bold = forecast && cellPlayed[s];
            if (bold) c.selectFont(f.boldFont);
            drawGridCell(f, x, y, cellPoints[s], cellGames[s], cellNotPlayed[s] != 0);
            if (bold) c.selectFont(f.font);
        }
        int total;
        if (forecast) total = forecastTotal(e);
        else if (teams()) total = t.event.rankByBoardPoints ? t.teams[e].boardPoints : t.teams[e].matchPoints;
        else total = byGamePoints() ? t.players[e].gamePoints : t.players[e].score;
        std::snprintf(buffer, sizeof buffer, total % 2 ? "%2d\xBD" : "%2d", total / 2);
        f.text(totalX + half, y, buffer);
    }
    f.reach(f.left + gridWidth);
    listWidth = f.widest + f.leftMargin;
    listLines = static_cast<int>((gridBottom - f.top + L - 1) / L) + 1;
}
