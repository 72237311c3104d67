// The Belgian rating report form: a round robin of at most 24 expected players as a cross table
// (one page a cycle), every other event as a list of the players with the report numbers of the
// opponents each beat, drew and lost to (20 players a page, 18 on the first).

#include "platform/texts.h"
#include "results/ratings.h"
#include "tournament/dates.h"
#include "tournament/tournament.h"
#include "views/formtext.h"
#include "views/reports.h"
#include "views/forms.h"
#include "views/listframe.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int textProgram = 2;      // the program's name heads the form
constexpr int textRating = 85;
constexpr int textName = 86;
constexpr int textClub = 87;
constexpr int textForeign = 88;
constexpr int textNumberHeading = 93;
constexpr int textOf = 97;          // "page 1 of 3"
constexpr int textTo = 98;
constexpr int textPage = 123;
constexpr int textFrom = 124;
constexpr int textPlayers = 125;
constexpr int textGroup = 126;
constexpr int textRounds = 127;
constexpr int textRemark = 152;
constexpr int textResults = 153;
constexpr int textPoints = 154;
constexpr int textMemberNumber = 155;
constexpr int textEvent = 223;
constexpr int crossTableRows = 24;
constexpr int listPerPage = 20;

bool hasNationalNumber(const PlayerRecord& p) { return p.nationalId != 0 || p.nationalIdHigh != 0; }

std::string federation(const PlayerRecord& p) { return std::string(p.federation, strnlen(p.federation, 3)); }

// The membership number as the country mode writes it: seven digits in the Netherlands, five
// with the check digit in Belgium.
std::string nationalNumber(const PlayerRecord& p, bool padded) {
    if (tournament.countryMode == 1)
        return formatted("%07ld", static_cast<long>((static_cast<long>(p.nationalIdHigh) << 16) | p.nationalId));
    return formatted(padded ? "%05ld  " : "%05ld", static_cast<long>(NationalNumberCheckDigit(p.nationalId)));
}

int firstRound() { return std::max(1, belgianForm.firstReportedRound); }
int lastRound() { return std::min<int>(belgianForm.lastReportedRound, std::min(tournament.roundsPaired, tournament.roundCount)); }

std::string dateLine() {
    return loadText(textFrom) + FormatDate(tournament.event.startDate) + loadText(textTo) +
           FormatDate(tournament.event.endDate);
}

std::string groupText() {
    std::string s = loadText(textGroup);
    if (belgianForm.groupNumber > 0) s += formatted(" %d", belgianForm.groupNumber);
    return s;
}

// Text that must end before `room` pixels: drawn with a narrower copy of the font when needed.
void drawWithin(ListFrame& f, int x, int y, const std::string& text, int room) {
    Canvas& canvas = *f.canvas;
    const int width = canvas.textExtent(text).width;
    if (width <= room || width <= 0 || room <= 0) {
        canvas.drawText(x, y, text);
        return;
    }
    Font narrow = f.font;
    narrow.height = std::max(1, f.font.height * room / width);
    canvas.selectFont(narrow);
    canvas.drawText(x, y, fitted(canvas, text, room));
    canvas.selectFont(f.font);
}

// The form's font is sized by the page height, but a font may come out taller than asked for:
// when `lines` text heights do not fit the page, the frame's font is made smaller, so that
// nothing runs into the bottom margin.
void fitPage(ListFrame& f, int lines) {
    for (int attempt = 0; attempt < 3 && lines * f.textHeight > f.height && f.font.height > 1; ++attempt) {
        f.font.height = std::max(1, std::min(f.font.height - 1, f.font.height * f.height / (lines * f.textHeight)));
        f.canvas->selectFont(f.font);
        f.textHeight = std::max(1, f.canvas->textMetrics().height);
    }
}

// The code of player a's game against b that is the `nth` (1-based) between them within the
// reported rounds, or -1.
int nthGame(int a, int b, int nth) {
    for (int r = firstRound() - 1; r < lastRound(); ++r) {
        const RoundCell& c = cell(a, r);
        if (c.opponent == b && --nth == 0) return c.result;
    }
    return -1;
}

int gamePoints(int code) { return code == codeWin ? 2 : code == codeDraw ? 1 : 0; }

void drawCrossTable(ListFrame& f) {
    Canvas& canvas = *f.canvas;
    const int page = formPage(f);
    // The page holds the header (5½ text heights), 24 rows and the totals (1¼ each).
    fitPage(f, 38);
    const int th = f.textHeight;
    const int x0 = f.leftMargin, right = x0 + f.width;
    const auto fromRight = [&](int c) { return right - f.chars(c); };
    const int ratingX = fromRight(101);
    const int cellX = fromRight(78);
    const auto cellAt = [&](int j) { return cellX + f.chars(3 * j); }; // j 0-based

    int y = f.topMargin;
    const std::string dates = dateLine();
    canvas.drawText(x0, y, dates);
    const std::string group = groupText();
    const int groupX = std::max(x0 + (f.width - canvas.textExtent(group).width) / 2,
                                x0 + canvas.textExtent(dates).width + f.chars(2));
    canvas.drawText(groupX, y, group);
    drawRightAligned(canvas, right, y, firstChars(loadText(textProgram), 7));
    y += 2 * th;
    std::string title = loadText(textEvent) + std::string(fieldText(tournament.event.eventName));
    if (tournament.maxMeetings > 1) title += ", " + loadText(textPage) + std::to_string(page);
    const std::string remark = loadText(textRemark) + belgianForm.formRemark;
    title = fitted(canvas, title, f.width - canvas.textExtent(remark).width - f.chars(2));
    canvas.drawText(x0, y, title);
    const int remarkX = std::max(x0 + f.width / 2, x0 + canvas.textExtent(title).width + f.chars(2));
    canvas.drawText(remarkX, y, fitted(canvas, remark, right - remarkX));
    y += 2 * th;

    canvas.setPen(colourBlack, 1, PenStyle::solid);
    const int tableTop = y;
    canvas.drawLine(x0, y, right, y);
    y += th / 4;
    canvas.drawText(x0 + f.charWidth / 2, y, firstChars(loadText(textName), 4));
    canvas.drawText(fromRight(6), y, firstChars(loadText(textPoints), 6));
    // Each column's number centred in its cell, clear of the rules.
    for (int j = 0; j < crossTableRows; ++j) canvas.drawText(cellAt(j) + f.charWidth / 2, y, formatted("%2d", j + 1));
    canvas.drawText(fromRight(89), y, firstChars(loadText(textMemberNumber), 6));
    canvas.drawText(fromRight(94), y, firstChars(loadText(textClub), 4));
    canvas.drawText(ratingX, y, firstChars(loadText(textRating), 6));
    y += th + th / 4;
    canvas.drawLine(x0, y, right, y);

    std::vector<int> rows = belgianReportedPlayers();
    if (rows.size() > crossTableRows) rows.resize(crossTableRows);
    const int n = static_cast<int>(rows.size());
    std::vector<int> columnSums(n, 0);
    for (int i = 0; i < n; ++i) {
        const PlayerRecord& p = tournament.players[rows[i]];
        const int top = y + th / 8;
        canvas.drawText(x0 + f.charWidth / 2, top, fitted(canvas, playerName(rows[i]), ratingX - x0 - f.charWidth));
        canvas.drawText(ratingX + f.charWidth, top, formatted("%04d", p.nationalRating > 0 ? p.nationalRating : p.fideRating));
        canvas.drawText(ratingX + f.chars(7), top,
                        hasNationalNumber(p) ? formatted("%d", p.club) : federation(p));
        if (hasNationalNumber(p)) canvas.drawText(ratingX + f.chars(12), top, nationalNumber(p, true));
        canvas.drawText(ratingX + f.chars(20), top, formatted("%2d", i + 1));
        int points = 0;
        for (int j = 0; j < crossTableRows; ++j) {
            if (j == i) {
                canvas.fillRectangle(cellAt(j), y, cellAt(j + 1), y + th + th / 4, colourBlack);
                continue;
            }
            if (j >= n) continue;
            const int code = nthGame(rows[i], rows[j], page);
            const char* mark = code == codeWin ? "1" : code == codeDraw ? "5" : code == codeLoss ? "0" : "-";
            canvas.drawText(cellAt(j) + f.charWidth, top, mark);
            points += gamePoints(code);
            columnSums[j] += gamePoints(code);
        }
        canvas.drawText(fromRight(6), top, formatted("%4.1lf", points / 2.0));
        y += th + th / 4;
        canvas.drawLine(x0, y, right, y);
    }

    // Totals: what the row players scored against each column's player.
    const int top = y + th / 8;
    canvas.drawText(x0 + f.chars(12), top, firstChars(loadText(textPoints), 7));
    const int sample = canvas.textExtent(formatted("%4.1lf", tournament.roundCount / 1.0)).width;
    Font small = f.font;
    if (sample > 0 && 5 * f.charWidth < 2 * sample) small.height = f.font.height * 5 * f.charWidth / (2 * sample);
    canvas.selectFont(small);
    int grand = 0;
    for (int j = 0; j < n; ++j) {
        canvas.drawText(cellAt(j) - f.charWidth / 4, top, formatted("%4.1lf", columnSums[j] / 2.0));
        grand += columnSums[j];
    }
    canvas.selectFont(f.font);
    canvas.drawText(cellAt(crossTableRows) + f.charWidth / 2, top, formatted("%5.1lf", grand / 2.0));
    y += th + th / 4;
    canvas.drawLine(x0, y, right, y);

    // The rules stand half a character before the columns, so that no text touches them.
    const int half = f.charWidth / 2;
    const int columns[] = {x0, ratingX - half, ratingX + f.chars(7) - half, ratingX + f.chars(12) - half,
                           ratingX + f.chars(20) - half, right};
    for (int x : columns) canvas.drawLine(x, tableTop, x, y + 1);
    for (int j = 0; j <= crossTableRows; ++j) canvas.drawLine(cellAt(j), tableTop, cellAt(j), y + 1);
}

// The report numbers of the opponents with result `code` against a player, " 7 - 2".
std::string opponentsWith(int player, int code, const std::vector<int>& numberOf) {
    std::string s;
    for (int r = firstRound() - 1; r < lastRound(); ++r) {
        const RoundCell& c = cell(player, r);
        if (c.result != code || c.opponent < 0 || c.opponent >= tournament.playerCount) continue;
        const int number = numberOf[c.opponent];
        if (number <= 0) continue;
        s += formatted(s.empty() ? " %d" : " - %d", number);
    }
    return s;
}

void drawList(ListFrame& f) {
    Canvas& canvas = *f.canvas;
    const Tournament& t = tournament;
    const int page = formPage(f);
    // A later page holds its header (2¼ text heights) and 20 blocks of 3¼.
    fitPage(f, 68);
    const int th = f.textHeight;
    const int x0 = f.leftMargin, right = x0 + f.width;
    const ReportNumbering numbering = belgianFormNumbering();
    const std::vector<int>& reported = numbering.reported;
    const std::vector<int>& numberOf = numbering.number;
    const int n = static_cast<int>(reported.size());
    const int pages = std::max(1, (n + 21) / listPerPage);

    int y = f.topMargin;
    canvas.drawText(x0, y, firstChars(loadText(textProgram), 7));
    drawRightAligned(canvas, right, y, loadText(textPage) + std::to_string(page) + loadText(textOf) + std::to_string(pages));
    y += th;
    drawCentred(canvas, x0, right, y, fitted(canvas, fieldText(t.event.eventName), f.width));
    y += th;
    // A very long name must not squeeze the results: the name column takes at most two fifths.
    const int resultsX = x0 + f.chars(12) + std::min(f.nameColumnWidth, f.width * 2 / 5);
    const int totalsX = right - f.chars(10);
    if (page == 1) {
        canvas.drawText(x0, y, dateLine());
        y += th;
        canvas.drawText(x0, y, loadText(textPlayers) + std::to_string(n));
        canvas.drawText(x0 + f.width / 2, y, groupText());
        y += th;
        canvas.drawText(x0, y, loadText(textRounds) + std::to_string(std::max(0, lastRound() - firstRound() + 1)));
        canvas.drawText(x0 + f.width / 2, y, fitted(canvas, loadText(textRemark) + belgianForm.formRemark, f.width / 2));
        y += th;
        canvas.drawLine(x0, y, right, y);
        y += th / 4;
        canvas.drawText(x0 + f.charWidth / 2, y, firstChars(loadText(textNumberHeading), 3));
        drawCentred(canvas, resultsX, totalsX, y, loadText(textResults));
        canvas.drawText(totalsX + f.charWidth, y, loadText(textPoints));
        y += th;
    }
    y += th / 4;
    const int tableTop = y;
    canvas.setPen(colourBlack, 1, PenStyle::solid);

    const int firstNumber = std::max(1, (page - 1) * listPerPage - 1);
    const int lastNumber = std::min(n, page * listPerPage - 2);
    const int resultsRoom = totalsX - resultsX - f.chars(3);
    for (int number = firstNumber; number <= lastNumber; ++number) {
        const int player = reported[number - 1];
        const PlayerRecord& p = t.players[player];
        canvas.drawLine(x0, y, right, y);
        const int y1 = y + th / 8, y2 = y1 + th, y3 = y2 + th;
        canvas.drawText(x0 + f.chars(5) + f.charWidth / 2, y1, firstChars(loadText(textName), 6));
        canvas.drawText(x0 + f.chars(12), y1, fitted(canvas, playerName(player), resultsX - x0 - f.chars(12)));
        canvas.drawText(x0 + f.charWidth, y2, formatted("%3d", number));
        const bool belgian = federation(p) == "BEL";
        std::string club, member;
        if (hasNationalNumber(p)) {
            club = loadText(textClub) + formatted(" %d", p.club);
            member = loadText(textMemberNumber) + " " + nationalNumber(p, false);
        } else if (belgian) {
            club = loadText(textClub);
            member = loadText(textMemberNumber);
        } else {
            club = loadText(textForeign) + " " + federation(p);
            member = loadText(textRating) + formatted(" %04d", RatingForCalculation(player));
        }
        const int labelRoom = resultsX - x0 - f.chars(6);
        canvas.drawText(x0 + f.chars(5) + f.charWidth / 2, y2, fitted(canvas, club, labelRoom));
        canvas.drawText(x0 + f.chars(5) + f.charWidth / 2, y3, fitted(canvas, member, labelRoom));

        int wins = 0, draws = 0, games = 0;
        for (int r = firstRound() - 1; r < lastRound(); ++r) {
            const RoundCell& c = cell(player, r);
            if (resultKind(c.result) != kindPlayed || c.opponent < 0 || c.opponent >= t.playerCount) continue;
            if (numberOf[c.opponent] <= 0) continue;
            ++games;
            if (c.result == codeWin) ++wins;
            if (c.result == codeDraw) ++draws;
        }
        const std::pair<int, const char*> lines[] = {{y1, "1"}, {y2, "5"}, {y3, "0"}};
        const int codes[] = {codeWin, codeDraw, codeLoss};
        for (int i = 0; i < 3; ++i) {
            canvas.drawText(resultsX + f.charWidth / 2, lines[i].first, lines[i].second);
            drawWithin(f, resultsX + f.chars(2), lines[i].first, opponentsWith(player, codes[i], numberOf), resultsRoom);
        }
        const int half = 2 * wins + draws;
        canvas.drawText(totalsX + f.charWidth, y2, std::to_string(half / 2) + (half % 2 ? ",5/" : ",0/") + std::to_string(games));
        y += 3 * th + th / 4;
    }
    canvas.drawLine(x0, y, right, y);
    for (int x : {x0, x0 + f.chars(5), resultsX, resultsX + f.chars(2), totalsX, right})
        canvas.drawLine(x, tableTop, x, y + 1);
}

} // namespace

bool belgianFormIsCrossTable() {
    return tournament.event.pairingSystem / 2 == 1 && tournament.event.expectedPlayers <= crossTableRows;
}

ReportNumbering belgianFormNumbering() { return reportNumbering(tournament.selection.leaveOutAbsent != 0); }

std::vector<int> belgianReportedPlayers() {
    const std::vector<int> number = belgianFormNumbering().number;
    std::vector<int> players;
    for (int i = 0; i < tournament.orderCount; ++i) {
        const int p = tournament.order[i];
        if (p >= 0 && p < static_cast<int>(number.size()) && number[p] > 0) players.push_back(p);
    }
    return players;
}

void DrawBelgianForm(ListFrame& f) {
    if (belgianFormIsCrossTable())
        drawCrossTable(f);
    else
        drawList(f);
}
