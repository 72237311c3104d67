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
#include "views/pairinglayout.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const Tournament& t = tournament;

bool validPlayer(int p) { return p >= 0 && p < t.playerCount; }

// The texts a pairing list repeats on every board, loaded once per list.
struct PairingTexts {
    char titles[9][4] = {};
    std::string noPlayer; // text 78, thirteen characters at most
    PairingTexts() {
        for (int i = 0; i < 9; ++i) listTitleText(i, titles[i]);
        noPlayer = loadText(78).substr(0, 13);
    }
};

// A result seen from the other side, for a board shown with its colours swapped.
int mirrored(int type) {
    switch (type) {
    case resultWhiteWins: return resultBlackWins;
    case resultBlackWins: return resultWhiteWins;
    case resultWhiteWinsByForfeit: return resultBlackWinsByForfeit;
    case resultBlackWinsByForfeit: return resultWhiteWinsByForfeit;
    case resultPointAndHalf: return resultHalfAndPoint;
    case resultHalfAndPoint: return resultPointAndHalf;
    default: return type;
    }
}

// One side of a board: title, name, team number, federation, number, rating and score as the
// options ask.
void drawSide(ListFrame& f, int x, int32_t y, int player, const PairingLayout& layout, const PairingTexts& texts,
              bool noPlayerText) {
    const ListOptions& o = settings.listOptions;
    char buffer[32];
    if (!validPlayer(player)) {
        if (noPlayerText) f.text(x, y, texts.noPlayer);
        return;
    }
    const PlayerRecord& p = t.players[player];
    if (o.pairingShowTitle) {
        f.text(x, y, texts.titles[std::clamp<int>(p.title, 0, 8)]);
        x += f.chars(4);
    }
    f.text(x, y, playerName(player));
    x += f.nameColumnWidth;
    if (t.event.teamTournament) {
        int team = layout.teamOf(player);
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
        std::snprintf(buffer, sizeof buffer, "(%d.%1d)", p.score / 2, (p.score % 2) * 5);
        f.text(x, y, buffer);
    }
}

int encounterValue(int player, int roundIndex) {
    size_t i = static_cast<size_t>(player) * static_cast<size_t>(t.roundCapacity) + static_cast<size_t>(roundIndex);
    return validPlayer(player) && i < t.encounterGames.size() ? t.encounterGames[i] : -1;
}

void drawResult(ListFrame& f, int x, int32_t y, const PairingEntry& e, int shownType, int roundIndex) {
    char buffer[32];
    if (t.event.pairingSystem % 2 == 1 && !t.event.teamTournament) {
        int white = encounterValue(e.white, roundIndex);
        if (!validPlayer(e.black)) {
            std::snprintf(buffer, sizeof buffer, "%3.1f - bye", white / 2.0);
        } else if (white >= 0 && cell(e.white, roundIndex).result != 0) {
            std::snprintf(buffer, sizeof buffer, "%3.1f - %3.1f", white / 2.0, encounterValue(e.black, roundIndex) / 2.0);
        } else {
            std::snprintf(buffer, sizeof buffer, " - ");
        }
        f.text(x, y, buffer);
        return;
    }
    f.text(x, y, resultLabel(shownType));
}

// The list of one round below the rows already drawn; y is the last line drawn.
void drawRound(ListFrame& f, int32_t& y, int roundIndex, const PairingTexts& texts) {
    const ListOptions& o = settings.listOptions;
    const int L = f.lineHeight;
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
    PairingLayout layout;
    layout.prepare(roundIndex);
    char buffer[16];
    for (int i = 0; i < t.boardCount && static_cast<size_t>(i) < t.shownPairings.size(); ++i) {
        const PairingLine line = layout.line(i);
        y += L;
        if (line.sectionGap) y += L / 2;
        if (line.teamHeading >= 0) {
            if (f.visible(y)) {
                f.text(f.left + f.chars(4) + titleShift, y, teamName(line.teamHeading));
                if (line.opposingTeam >= 0) {
                    f.text(separatorX, y, " - ");
                    f.text(blackX + titleShift, y, teamName(line.opposingTeam));
                }
            }
            y += L;
        }
        if (!f.visible(y)) continue;
        const PairingEntry& e = t.shownPairings[static_cast<size_t>(i)];
        std::snprintf(buffer, sizeof buffer, "%d", line.boardNumber);
        f.text(f.left, y, buffer);
        // A one-player line keeps its player on the left.
        const bool swap = coloursShownSwapped(i) && validPlayer(e.white) && validPlayer(e.black);
        const int leftPlayer = swap ? e.black : e.white;
        const int rightPlayer = swap ? e.white : e.black;
        drawSide(f, whiteX, y, leftPlayer, layout, texts, e.boardResult != resultFullBye);
        f.text(separatorX, y, " - ");
        drawSide(f, blackX, y, rightPlayer, layout, texts,
                 e.boardResult != resultFullBye && e.boardResult != resultHalfBye);
        drawResult(f, resultX, y, e, swap ? mirrored(e.boardResult) : e.boardResult, roundIndex);
    }
    f.reach(resultX + f.chars(10));
    boardColumnX = whiteX + titleShift - (f.left - f.leftMargin);
    boardColumnWidth = f.playerColumnWidth + f.chars(3);
}

void publish(ListFrame& f, int32_t lastY) {
    listWidth = f.widest + f.leftMargin;
    listLines = f.lineHeight > 0 ? static_cast<int>((lastY - f.top) / f.lineHeight) + 1 : 0;
}

} // namespace

void drawPairingLists(ListFrame& f, bool allRounds) {
    listWidth = listLines = 0;
    if (t.shownRound <= 0) return;
    const PairingTexts texts;
    int32_t y = drawHeaderLine(f);
    if (!allRounds) {
        drawRound(f, y, t.shownRound - 1, texts);
    } else {
        for (int r = 0; r < t.roundsPaired; ++r) {
            rebuildPairingList(r);
            drawRound(f, y, r, texts);
        }
        rebuildPairingList(t.shownRound - 1);
    }
    publish(f, y);
}

namespace {

// Per player of the shown list: the board he plays on (-1 none), and the numbers of the boards.
std::vector<int16_t> boardOfPlayer;
std::vector<int16_t> numberOfBoard;

void findBoards() {
    boardOfPlayer.assign(static_cast<size_t>(std::max<int>(0, t.playerCount)), -1);
    numberOfBoard.assign(static_cast<size_t>(std::max<int>(0, t.boardCount)), 0);
    PairingLayout layout;
    layout.prepare(t.shownRound - 1);
    for (int i = 0; i < t.boardCount && static_cast<size_t>(i) < t.shownPairings.size(); ++i) {
        numberOfBoard[static_cast<size_t>(i)] = static_cast<int16_t>(layout.line(i).boardNumber);
        const PairingEntry& e = t.shownPairings[static_cast<size_t>(i)];
        for (int p : {e.white, e.black})
            if (validPlayer(p) && boardOfPlayer[static_cast<size_t>(p)] < 0)
                boardOfPlayer[static_cast<size_t>(p)] = static_cast<int16_t>(i);
    }
}

// One entry: the name, then the board and colour, " bye", or nothing when not paired. Returns
// the x where the next entry starts.
int drawByName(ListFrame& f, int x, int32_t y, int player, char white, char black) {
    f.text(x, y, playerName(player));
    x += f.nameColumnWidth;
    int board = validPlayer(player) ? boardOfPlayer[static_cast<size_t>(player)] : -1;
    if (board >= 0) {
        const PairingEntry& e = t.shownPairings[static_cast<size_t>(board)];
        if (validPlayer(e.white) && validPlayer(e.black)) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%3d", numberOfBoard[static_cast<size_t>(board)]);
            f.text(x, y, buffer);
            const char colour[2] = {e.white == player ? white : black, 0};
            f.text(x + f.chars(5), y, colour);
        } else if (e.boardResult == resultFullBye || e.boardResult == resultHalfBye) {
            f.text(x, y, " bye");
        }
    }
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
    findBoards();
    const char white = colourLetter(1), black = colourLetter(-1);

    // The rows of this drawing area: those above it were shown on earlier pages, two names a
    // row; the area takes half of what remains, as far as it has room.
    const int32_t y0 = y + L;
    const int32_t areaTop = f.topMargin, areaEnd = f.topMargin + f.height;
    auto rowsBefore = [&](int32_t limit) -> int {
        return limit > y0 ? static_cast<int>((limit - y0 + L - 1) / L) : 0;
    };
    const int above = rowsBefore(areaTop);
    const int fit = std::max(0, rowsBefore(areaEnd) - above);
    const int M = std::max(0, std::min(fit, (n + 1) / 2 - above));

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
        int x = drawByName(f, f.left + f.chars(2), y, t.order[static_cast<size_t>(j)], white, black);
        if (j + M < n) {
            x = drawByName(f, x, y, t.order[static_cast<size_t>(j + M)], white, black);
            f.reach(x);
        }
        ++j;
    }
    listWidth = f.widest + f.leftMargin;
    listLines = n / 2 + 4;
}
