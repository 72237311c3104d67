// The FIDE rating report form: up to twelve players a page, each a column of the grid with his
// name, number, federation, title, rating and score, one row a round (opponent, opponent's
// rating when the game counts, result) and the totals of the counted games.

#include "platform/texts.h"
#include "results/norms.h"
#include "tournament/dates.h"
#include "tournament/tournament.h"
#include "views/formtext.h"
#include "views/forms.h"
#include "views/listcolumns.h"
#include "views/listframe.h"
#include "views/reports.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int columnChars = 19;
// Two blocks of six make up the twelve players of a full page.
constexpr int columnsPerBlock = 6;

// The rows of one block: two name lines, number line, rating line, the rounds, totals, FIDE
// number and birth date.
int blockRows() { return tournament.roundCount + 7; }

// One player's column of the grid.
void drawColumn(ListFrame& f, int x, int32_t top, int line, int th, int player, int reportNumber) {
    Canvas& canvas = *f.canvas;
    const Tournament& t = tournament;
    const PlayerRecord& rec = t.players[player];
    // `at` turns a character offset within the column into a pixel position; `row` gives the y of
    // a text centred in its grid line, or at the top of the line when the line is no higher than
    // the text.
    auto at = [&](int c) { return x + f.chars(c); };
    auto row = [&](int r) { return static_cast<int>(top + r * line + std::max(0, line - th) / 2); };
    // One character less than the column. As the names start half a character in, half a character
    // stays free before the right-hand rule.
    const int room = f.chars(columnChars) - f.charWidth;

    auto [first, last] = splitBeforeLastWord(playerName(player));
    canvas.drawText(at(0) + f.charWidth / 2, row(0), fitted(canvas, first, room));
    canvas.drawText(at(0) + f.charWidth / 2, row(1), fitted(canvas, last, room));
    canvas.drawText(at(0), row(2), formatted("%4d", reportNumber));
    // Reads at most three characters, so the field needs no terminating zero.
    canvas.drawText(at(7), row(2), std::string(rec.federation, strnlen(rec.federation, 3)));
    canvas.drawText(at(14), row(2), listTitleText(rec.title));
    // A title value of 0 leaves the rating blank here, and the same test is applied to the
    // opponents below.
    if (rec.title >= 1) canvas.drawText(at(6), row(3), formatted("%5d", rec.fideRating));
    // Scores are kept in half points: 7 prints as 3.5.
    canvas.drawText(at(13), row(3), formatted("%4.1f", rec.score / 2.0));

    for (int r = 0; r < t.roundCount; ++r) {
        const int y = row(4 + r);
        // Rounds not yet paired stay empty; drawGrid still rules their rows.
        if (r >= t.roundsPaired) continue;
        const RoundCell& c = cell(player, r);
        // Gives half points by integer division: a result of 10 becomes 2, 5 becomes 1 and 0 stays
        // 0.
        const int half = c.result / 5;
        // The range is checked before the number is used as an index into the players.
        const bool hasOpponent = c.opponent >= 0 && c.opponent < t.playerCount;
        if (!hasOpponent) {
            canvas.drawText(at(15), y, "+");
            continue;
        }
        const PlayerRecord& o = t.players[c.opponent];
        canvas.drawText(at(0), y, formatted("%4d", o.pairingNumber));
        // Decides both the rating and the set of marks: a played game shows 1, ½ or 0 (BD is ½ in
        // code page 1252), any other result against an opponent shows +, = or -.
        const bool played = resultKind(c.result) == kindPlayed;
        if (played && o.title >= 1) canvas.drawText(at(6), y, formatted("%5d", o.fideRating));
        const char* mark = played ? (half >= 2 ? "1" : half == 1 ? "\xBD" : "0") : (half >= 2 ? "+" : half == 1 ? "=" : "-");
        canvas.drawText(at(15), y, mark);
    }
    const int totals = 4 + t.roundCount;
    // The totals the report file has too.
    const FideCountedGames counted = fideCountedGames(player);
    canvas.drawText(at(0), row(totals), formatted("%4d", counted.games));
    canvas.drawText(at(6), row(totals), formatted("%5d", counted.averageRating));
    canvas.drawText(at(13), row(totals), formatted("%4.1f", counted.halfPoints / 2.0));
    // A number of 0 counts as none and leaves the row empty. The cast matches the type that %ld
    // requires.
    if (rec.fideId != 0) canvas.drawText(at(1), row(totals + 1), formatted("%ld", static_cast<long>(rec.fideId)));
    // Only players with title value 0, whose rating was left blank above, get their birth date
    // here.
    if (rec.title == 0)
        canvas.drawText(at(1), row(totals + 2), FormatDate(rec.birthDate) + (rec.sex == 2 ? " W" : ""));
}

// Rules one block with the row numbering of drawColumn: four rows above the rounds, one row a
// round, then the totals. A change to the rows there has to be made here and in blockRows as well.
void drawGrid(ListFrame& f, int x0, int32_t top, int line, int columns) {
    Canvas& canvas = *f.canvas;
    const int rows = blockRows();
    const int right = x0 + columns * f.chars(columnChars);
    for (int r = 0; r <= rows; ++r) {
        const int y = static_cast<int>(top + r * line);
        canvas.drawLine(x0, y, right + 1, y);
    }
    const int bottom = static_cast<int>(top + rows * line);
    const int roundsTop = static_cast<int>(top + 4 * line);
    const int roundsBottom = static_cast<int>(top + (4 + tournament.roundCount) * line);
    const int totalsBottom = roundsBottom + line;
    for (int c = 0; c <= columns; ++c) {
        const int x = x0 + c * f.chars(columnChars);
        canvas.drawLine(x, static_cast<int>(top), x, bottom + 1);
        // The last pass draws only the closing rule at the right; there is no column behind it to
        // divide.
        if (c == columns) break;
        // The sub-columns of opponent, rating and result over the rounds; the totals' points
        // (at 13) stand across the result column, so its rule stops above them.
        const int rating = x + f.chars(6) - f.charWidth / 2, result = x + f.chars(15) - f.charWidth / 2;
        canvas.drawLine(rating, roundsTop, rating, totalsBottom);
        canvas.drawLine(result, roundsTop, result, roundsBottom);
    }
}

} // namespace

// The range test comes first, so the norm check never receives an index outside the player table.
bool onFideForm(int player) {
    return player >= 0 && player < tournament.playerCount && CheckTitleNorms(player, false, false) != normNone;
}

// The position in this result is what numbers the players on the form, so the numbers follow the
// current sorting of the order list.
std::vector<int> fideFormPlayers() {
    std::vector<int> players;
    for (int i = 0; i < tournament.orderCount; ++i)
        if (onFideForm(tournament.order[i])) players.push_back(tournament.order[i]);
    return players;
}

void DrawFideForm(ListFrame& f) {
    Canvas& canvas = *f.canvas;
    const Tournament& t = tournament;
    const std::vector<int> players = fideFormPlayers();
    const int count = static_cast<int>(players.size());
    // Rounded up, and at least one page even without players: 25 players give 3 pages.
    const int pages = std::max(1, (count + fideFormPlayersPerPage - 1) / fideFormPlayersPerPage);
    const int page = formPage(f);
    const int first = (page - 1) * fideFormPlayersPerPage;
    // Page 3 of 25 players starts at item 24 and holds 1. A page past the end holds 0 instead of a
    // negative number.
    const int onPage = std::clamp(count - first, 0, fideFormPlayersPerPage);
    const int blocks = (onPage + columnsPerBlock - 1) / columnsPerBlock;

    // The header takes 8 text heights; each block its rows plus two between blocks, the footer
    // two lines. Many rounds make the lines narrower, never the page longer.
    int th = f.textHeight;
    const int header = 8 * f.textHeight;
    // Two full blocks with 9 rounds ask for 2 x (16 + 2) + 1 = 37 lines. An empty page is reckoned
    // as one block.
    const int line = fitLineHeight(f, std::max(1, blocks) * (blockRows() + 2) + 1, th + 2 * (th / 4), f.height - header, th);

    const int left = f.left, right = f.left + f.width;
    int y = f.topMargin;
    // A fraction of the printable width. The multiplication has to come before the division, since
    // 3 / 5 in integers is 0.
    const auto at = [&](int numerator, int denominator) { return left + f.width * numerator / denominator; };
    canvas.drawText(left, y, "Name Of Event");
    canvas.drawText(at(3, 5), y, "Place");
    drawRightAligned(canvas, right, y, "Page : " + std::to_string(page) + "/" + std::to_string(pages));
    canvas.drawText(left, y + th, fitted(canvas, fieldText(t.event.eventName), at(3, 5) - left - f.charWidth));
    canvas.drawText(at(3, 5), y + th, fitted(canvas, fieldText(t.event.reportPlace), right - at(3, 5)));
    y += 5 * th / 2;
    canvas.drawText(left, y, "Land");
    canvas.drawText(left, y + th, fieldText(t.event.hostFederation).substr(0, 3));
    canvas.drawText(at(1, 8), y, "First Period");
    canvas.drawText(at(1, 8), y + th, fitted(canvas, fieldText(t.event.firstPeriodText), at(3, 8) - at(1, 8) - f.charWidth));
    // Without a text for the second period its heading is left out too.
    if (!fieldText(t.event.secondPeriodText).empty()) {
        canvas.drawText(at(3, 8), y, "Second Period");
        canvas.drawText(at(3, 8), y + th,
                        fitted(canvas, fieldText(t.event.secondPeriodText), at(3, 5) - at(3, 8) - f.charWidth));
    }
    canvas.drawText(at(3, 5), y, "Start");
    canvas.drawText(at(3, 5), y + th, FormatDate(t.event.startDate));
    canvas.drawText(at(4, 5), y, "End");
    canvas.drawText(at(4, 5), y + th, FormatDate(t.event.endDate));
    int32_t top = y + 3 * th;

    // Leaves three characters at the left for the round numbers.
    const int x0 = left + f.chars(3);
    for (int b = 0; b < blocks; ++b) {
        const int columns = std::min(columnsPerBlock, onPage - b * columnsPerBlock);
        // Uses the same row offset and centring as `row` in drawColumn, so that each number stands
        // level with its round.
        for (int r = 0; r < t.roundCount; ++r)
            canvas.drawText(left, static_cast<int>(top + (4 + r) * line + std::max(0, line - th) / 2), formatted("%2d", r + 1));
        for (int c = 0; c < columns; ++c) {
            // Counts through the whole list and not just the page: the first column of the second
            // block on page 2 is item 12 + 6 + 0 = 18, printed as number 19.
            const int item = first + b * columnsPerBlock + c;
            drawColumn(f, x0 + c * f.chars(columnChars), top, line, th, players[item], item + 1);
        }
        drawGrid(f, x0, top, line, columns);
        // The same step as in the line height calculation above; the signature line follows after
        // the last block.
        top += (blockRows() + 2) * line;
    }
    // Every page is signed.
    canvas.drawText(left, static_cast<int>(top), "Chief Arbiter(s)");
    canvas.drawText(at(3, 5), static_cast<int>(top), "Seal of Federation");
    canvas.selectFont(f.font);
}
