// The pairing lists of one round or of every round, and the pairings by name.
#include "platform/texts.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "results/scoring.h"
#include "tournament/dates.h"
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

// A reference, not a copy, so the pairing list drawRound reads through it is the one rebuilt last.
const Tournament& t = tournament;

bool validPlayer(int p) { return p >= 0 && p < t.playerCount; }

// The texts a pairing list repeats on every board, loaded once per list.
struct PairingTexts {
    std::string titles[9];
    std::string noPlayer; // text 78, thirteen characters at most
    PairingTexts() {
        for (int i = 0; i < 9; ++i) titles[i] = listTitleText(i);
        noPlayer = loadText(78).substr(0, 13);
    }
};

// One side of a board: title, name, team number, federation, number, rating and score as the
// options ask.
void drawSide(ListFrame& f, int x, int32_t y, int player, const std::vector<LineUpSeat>& seats,
              const PairingTexts& texts, bool noPlayerText) {
    const ListOptions& o = settings.listOptions;
    char buffer[32];
    // An empty side ends here, with or without the text. The caller places the next column from
    // its own x, so nothing has to be advanced.
    if (!validPlayer(player)) {
        if (noPlayerText) f.text(x, y, texts.noPlayer);
        return;
    }
    const PlayerRecord& p = t.players[player];
    if (o.pairingShowTitle) {
        // The clamp keeps a title value outside 0 to 8 inside the nine loaded texts.
        f.text(x, y, texts.titles[std::clamp<int>(p.title, 0, 8)]);
        x += f.chars(4);
    }
    f.text(x, y, playerName(player));
    x += f.nameColumnWidth;
    if (t.event.teamTournament) {
        // A player beyond the end of seats counts as having no team. The column is still skipped
        // below, so the fields after it stay aligned with the other rows.
        int team = static_cast<size_t>(player) < seats.size() ? seats[static_cast<size_t>(player)].team : -1;
        if (team >= 0) {
            std::snprintf(buffer, sizeof buffer, "(%d)", t.teams[team].pairingNumber);
            f.text(x, y, buffer);
        }
        x += f.chars(4);
    }
    if (o.pairingShowCountry) {
        f.text(x, y, fieldText(p.federation));
        x += f.chars(4);
    }
    if (o.pairingShowNumber) {
        std::snprintf(buffer, sizeof buffer, "(%d)", p.pairingNumber);
        f.text(x, y, buffer);
        x += f.chars(5);
    }
    if (o.pairingShowRating) {
        std::snprintf(buffer, sizeof buffer, "(%d)", static_cast<int>(PlayerRating(p, t.ratingChoice)));
        f.text(x, y, buffer);
        x += f.chars(6);
    }
    if (o.pairingShowScore) {
        // Scores are held in half points: 7 gives 7 / 2 = 3 and (7 % 2) * 5 = 5, shown as (3.5).
        std::snprintf(buffer, sizeof buffer, "(%d.%1d)", p.score / 2, (p.score % 2) * 5);
        f.text(x, y, buffer);
    }
}

// The list of one round below the rows already drawn; y is the last line drawn.
void drawRound(ListFrame& f, int32_t& y, int roundIndex, const PairingTexts& texts) {
    const ListOptions& o = settings.listOptions;
    const int L = f.lineHeight;
    // On entry y is the last line used, so two steps leave one blank line above the heading. The
    // step after the heading and the one that opens each board leave another below it.
    y += 2 * L;
    if (f.visible(y)) {
        std::string heading = loadText(77) + std::to_string(roundIndex + 1);
        f.text(f.left, y, heading);
        int x = f.left + f.canvas->textExtent(heading).width;
        if (o.showRoundDate && roundIndex >= 0 && static_cast<size_t>(roundIndex) < t.roundDates.size()) {
            std::string date = FormatDate(t.roundDates[static_cast<size_t>(roundIndex)]);
            f.text(x + f.chars(1), y, date);
            x += f.chars(1) + f.canvas->textExtent(date).width;
        }
        f.reach(x);
    }
    y += L;

    const int whiteX = f.left + f.chars(4);
    const int separatorX = whiteX + f.playerColumnWidth;
    const int blackX = separatorX + f.chars(3);
    const int resultX = blackX + f.playerColumnWidth + f.chars(5);
    const int titleShift = o.pairingShowTitle ? f.chars(4) : 0;
    const std::vector<PairingLine> lines = pairingLines(roundIndex);
    std::vector<LineUpSeat> seats;
    if (t.event.teamTournament) seats = lineUpSeats(roundIndex);
    char buffer[16];
    for (const PairingLine& line : lines) {
        // y advances for every board, on this page or not. Positions and the line count in
        // publish() depend on it, so the visibility tests may skip drawing but not these steps.
        y += L;
        if (line.sectionStart) y += L / 2;
        if (line.homeTeam >= 0) {
            if (f.visible(y)) {
                f.text(f.left + f.chars(4) + titleShift, y, teamName(line.homeTeam));
                if (line.awayTeam >= 0) {
                    f.text(separatorX, y, " - ");
                    f.text(blackX + titleShift, y, teamName(line.awayTeam));
                }
            }
            y += L;
        }
        // Tested again after the team heading has moved y: a heading can fall outside the drawn
        // area while its board lies inside it, or the other way round.
        if (!f.visible(y)) continue;
        const PairingEntry& e = t.shownPairings[static_cast<size_t>(line.entry)];
        std::snprintf(buffer, sizeof buffer, "%d", line.boardNumber);
        f.text(f.left, y, buffer);
        // The last argument matters only when the side has no valid player. A full bye leaves such
        // a side blank on the left and right, a half bye only on the right.
        drawSide(f, whiteX, y, line.left, seats, texts, e.boardResult != resultFullBye);
        f.text(separatorX, y, " - ");
        drawSide(f, blackX, y, line.right, seats, texts, e.boardResult != resultFullBye && e.boardResult != resultHalfBye);
        f.text(resultX, y, pairingResultText(line));
    }
    f.reach(resultX + f.chars(10));
    // Subtracting f.left - f.leftMargin cancels the f.left inside whiteX, which leaves leftMargin
    // plus the offsets: the column position no longer depends on where f.left stands. The width
    // below equals the distance from whiteX to blackX.
    boardColumnX = whiteX + titleShift - (f.left - f.leftMargin);
    boardColumnWidth = f.playerColumnWidth + f.chars(3);
}

void publish(ListFrame& f, int32_t lastY) {
    listWidth = f.widest + f.leftMargin;
    // The division drops a half line left by a section gap: with a line height of 20 and lastY 110
    // below the top, 110 / 20 + 1 gives 6 lines. A line height of 0 gives 0 lines instead of
    // dividing.
    listLines = f.lineHeight > 0 ? static_cast<int>((lastY - f.top) / f.lineHeight) + 1 : 0;
}

} // namespace

void drawPairingLists(ListFrame& f, bool allRounds) {
    // Cleared before the early return, so that without a shown round no measures of an earlier
    // list remain.
    listWidth = listLines = 0;
    if (t.shownRound <= 0) return;
    const PairingTexts texts;
    int32_t y = drawHeaderLine(f);
    if (!allRounds) {
        drawRound(f, y, t.shownRound - 1, texts);
    } else {
        for (int r = 0; r < t.roundsPaired; ++r) {
            // drawRound takes its entries from t.shownPairings, which holds one round at a time,
            // so each round is rebuilt just before it is drawn. The rebuild after the loop brings
            // the shown round back for the code that reads the list later.
            rebuildPairingList(r);
            drawRound(f, y, r, texts);
        }
        rebuildPairingList(t.shownRound - 1);
    }
    publish(f, y);
}

namespace {

// One entry: the name, then the board and colour, " bye", or nothing when not paired. Returns
// the x where the next entry starts.
int drawByName(ListFrame& f, int x, int32_t y, int player, const std::vector<PlayerBoard>& boards, char white,
               char black) {
    f.text(x, y, playerName(player));
    x += f.nameColumnWidth;
    // Only validPlayer guards the index, so boards needs an entry for every player below
    // playerCount.
    const PlayerBoard where = validPlayer(player) ? boards[static_cast<size_t>(player)] : PlayerBoard{};
    if (where.paired) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%3d", where.boardNumber);
        f.text(x, y, buffer);
        const char colour[2] = {where.white ? white : black, 0};
        f.text(x + f.chars(5), y, colour);
    } else if (where.bye) {
        f.text(x, y, " bye");
    }
    // The width is fixed at the name column plus 15 characters, whatever was drawn, so the second
    // column starts at the same x in every row.
    return x + f.chars(7) + f.chars(8);
}

} // namespace

void drawPairingsByName(ListFrame& f) {
    const int L = f.lineHeight;
    const int n = std::clamp<int>(t.orderCount, 0, static_cast<int>(t.order.size()));
    drawHeaderLine(f);
    int32_t y = f.top + 3 * L;
    const int headingX = f.left + f.chars(7);
    f.widest = headingX - f.left;
    if (f.visible(y)) {
        std::string heading = loadText(171) + loadText(77) + std::to_string(t.shownRound);
        f.text(headingX, y, heading);
    }
    const std::vector<PlayerBoard> boards = playerBoards();
    const std::string whiteText = colourLetter(true), blackText = colourLetter(false);
    const char white = whiteText.empty() ? 'W' : whiteText[0], black = blackText.empty() ? 'B' : blackText[0];

    // The rows of this drawing area: those above it were shown on earlier pages, two names a
    // row; the area takes half of what remains, as far as it has room.
    const int32_t y0 = y + L;
    const int32_t areaTop = f.topMargin, areaEnd = f.topMargin + f.height;
    // Counts the rows whose top lies before limit, rounding up: y0 = 100, L = 20 and limit = 150
    // give (50 + 19) / 20 = 3, the rows at 100, 120 and 140.
    auto rowsBefore = [&](int32_t limit) -> int {
        return limit > y0 ? static_cast<int>((limit - y0 + L - 1) / L) : 0;
    };
    const int above = rowsBefore(areaTop);
    const int fit = std::max(0, rowsBefore(areaEnd) - above);
    // M is the number of rows on this page and also the distance from a left name to its right
    // neighbour. The last page takes only the rows left over, so its two columns are balanced.
    const int M = std::max(0, std::min(fit, (n + 1) / 2 - above));

    // Ten names with room for three rows a page: the first page has M = 3 and pairs 0-3, 1-4 and
    // 2-5. The second skips three rows of two names to j = 6, has M = 2 and pairs 6-8 and 7-9.
    for (int j = 0; j < n - M + n % 2;) {
        y += L;
        if (y < areaTop) {
            j += 2;
            continue;
        }
        if (y >= areaEnd) {
            ++j;
            continue;
        }
        int x = drawByName(f, f.left + f.chars(2), y, t.order[static_cast<size_t>(j)], boards, white, black);
        // With an odd number of names the last row has no right neighbour: five names with M = 3
        // leave index 2 alone.
        if (j + M < n) {
            x = drawByName(f, x, y, t.order[static_cast<size_t>(j + M)], boards, white, black);
            f.reach(x);
        }
        ++j;
    }
    listWidth = f.widest + f.leftMargin;
    listLines = n / 2 + 4;
}
