// The player score cards: four cards a page, one a player in the order of the pairing numbers,
// each with the player, one row a round (opponent, colour, float, points, running total) and
// the rows of the rounds still to come left empty for handwriting.

#include "platform/texts.h"
#include "results/ratings.h"
#include "results/scoring.h"
#include "results/selection.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/formtext.h"
#include "views/forms.h"
#include "views/listcolumns.h"
#include "views/listframe.h"

#include <algorithm>

namespace {

constexpr int textRoundHeading = 108;    // its first character heads the round column
constexpr int textNumberHeading = 200;   // two characters: the opponent's number
constexpr int textName = 86;
constexpr int textColourHeading = 203;   // one character
constexpr int textResultHeading = 103;   // one character
constexpr int textTotalHeading = 154;    // three characters from its second
constexpr int cardChars = 39;

bool gamePointsCount() {
    return tournament.event.pairingSystem % 2 != 0 && tournament.event.rankByBoardPoints != 0 &&
           !tournament.encounterGames.empty();
}

// What a round brought the player on his card: game points in the match systems ranked by them,
// otherwise the points of the result.
int roundPoints(int player, int r) {
    const Tournament& t = tournament;
    if (gamePointsCount()) {
        const size_t at = static_cast<size_t>(player) * t.roundCapacity + r;
        if (r < t.roundCapacity && at < t.encounterGames.size() && t.encounterGames[at] >= 0)
            return t.encounterGames[at];
    }
    return ResultPoints(cell(player, r).result);
}

int pointsBefore(int player, int r) {
    int points = tournament.players[player].initialPoints;
    for (int i = 0; i < r; ++i) points += roundPoints(player, i);
    return points;
}

// Column x of character position c on the card.
struct Card {
    const ListFrame& f;
    int x, y, rowHeight;
    int at(int c) const { return x + f.chars(c); }
};

void drawCard(Canvas& canvas, const Card& card, int player) {
    const Tournament& t = tournament;
    const ListFrame& f = card.f;
    const PlayerRecord& rec = t.players[player];
    const int th = f.textHeight, row = card.rowHeight;
    const int right = card.at(cardChars);
    canvas.setPen(colourBlack, 1, PenStyle::solid);
    int y = card.y;
    canvas.drawLine(card.x, y, right, y);
    y += th / 4;
    canvas.drawText(card.at(1), y, formatted("%3d", rec.pairingNumber));
    canvas.drawText(card.at(5), y, fitted(canvas, playerName(player), right - card.at(5)));
    y += th;
    canvas.drawText(card.at(5), y, listTitleText(rec.title));
    canvas.drawText(card.at(10), y, formatted("%4d", RatingForCalculation(player)));
    y += th + th / 4;
    canvas.drawLine(card.x, y, right, y);

    const int headingTop = y;
    canvas.drawText(card.at(0), y, firstChars(loadText(textRoundHeading), 1));
    canvas.drawText(card.at(3), y, firstChars(loadText(textNumberHeading), 2));
    canvas.drawText(card.at(7), y, loadText(textName));
    canvas.drawText(card.at(28), y, firstChars(loadText(textColourHeading), 1));
    canvas.drawText(card.at(32), y, firstChars(loadText(textResultHeading), 1));
    const std::string total = loadText(textTotalHeading);
    canvas.drawText(card.at(35), y, total.size() > 1 ? total.substr(1, 3) : total);
    y += row;
    canvas.drawLine(card.x, y, right, y);

    int running = rec.initialPoints;
    for (int r = 0; r < t.roundCount; ++r) {
        canvas.drawText(card.at(0), y, formatted("%2d", r + 1));
        if (r < t.roundsPaired) {
            const RoundCell& c = cell(player, r);
            const bool played = c.opponent >= 0 && c.opponent < t.playerCount && resultKind(c.result) != kindNotPlayed;
            if (played) {
                canvas.drawText(card.at(3), y, formatted("%3d", t.players[c.opponent].pairingNumber));
                // Names of 22 characters or more are cut before the colour column.
                canvas.drawText(card.at(7), y, fitted(canvas, firstChars(playerName(c.opponent), 21), card.at(27) - card.at(7)));
                canvas.drawText(card.at(28), y, c.colour == 1 ? colourLetter(true) : c.colour == -1 ? colourLetter(false) : "-");
                const int mine = pointsBefore(player, r), theirs = pointsBefore(c.opponent, r);
                if (theirs != mine) canvas.drawText(card.at(30), y, theirs > mine ? "^" : "v");
            } else {
                canvas.drawText(card.at(7), y, "bye");
                canvas.drawText(card.at(28), y, "-");
            }
            const int points = roundPoints(player, r);
            running += points;
            canvas.drawText(card.at(32), y, halfPointsText(points));
            canvas.drawText(card.at(35), y, halfPointsText(running));
        }
        y += row;
        canvas.drawLine(card.x, y, right, y);
    }
    for (int c : {0, 3, 7, 28, 30, 32, 35})
        if (c > 0) canvas.drawLine(card.at(c) - f.charWidth / 2, headingTop, card.at(c) - f.charWidth / 2, y);
    canvas.drawLine(card.x, headingTop, card.x, y);
    canvas.drawLine(right, headingTop, right, y);
}

} // namespace

bool onScoreCard(int player) { return player >= 0 && player < tournament.playerCount && !isExcluded(player); }

std::vector<int> scoreCardPlayers() {
    std::vector<int> players;
    for (int i = 0; i < tournament.orderCount; ++i)
        if (onScoreCard(tournament.order[i])) players.push_back(tournament.order[i]);
    return players;
}

void DrawScoreCards(ListFrame& f) {
    Canvas& canvas = *f.canvas;
    const std::vector<int> players = scoreCardPlayers();
    const int count = static_cast<int>(players.size());
    const int pages = (count + 3) / 4;
    const int cardHeight = f.height / 2;
    // The head of a card takes 2.75 text heights; the heading and the rounds share the rest.
    // An event of many rounds gets narrower rows rather than cards that run into each other.
    const int head = f.textHeight * 11 / 4;
    int th = f.textHeight;
    const int rowHeight =
        fitLineHeight(f, tournament.roundCount + 1, f.textHeight + f.textHeight / 4, cardHeight - head - f.textHeight / 2, th);
    int slot = 0;
    for (int item : itemsOnPage(formPage(f), pages, 4, count, settings.layout.sheetOrder == 1)) {
        Card card{f, f.left + f.chars(2) + (f.width / 2) * (slot % 2), f.topMargin + cardHeight * (slot / 2), rowHeight};
        drawCard(canvas, card, players[item]);
        ++slot;
    }
    canvas.selectFont(f.font);
}
