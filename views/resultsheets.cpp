// The result sheets handed to the players of each board: one sheet a board of the round being
// played, `sheetsPerPage` to a page, each a frame with the event, the round and the board, the
// two players, the three results to tick and a line for the signatures.

#include "platform/texts.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/formtext.h"
#include "views/forms.h"
#include "views/listcolumns.h"
#include "views/listframe.h"

#include <algorithm>

namespace {

constexpr int textRound = 94;    // ", round "
constexpr int textBoard = 95;    // ", board "
constexpr int textWhite = 101;   // "White: "
constexpr int textBlack = 102;   // "Black: "
constexpr int textResult = 103;  // "Result: "
constexpr int textSigned = 104;  // "Signatures: "

std::string sideText(int label, int player, Canvas& canvas, int width) {
    const std::string prefix = loadText(label);
    const std::string number = formatted("(%d)", tournament.players[player].pairingNumber);
    const int room = width - canvas.textExtent(prefix + number).width;
    return prefix + fitted(canvas, playerName(player), room) + number;
}

} // namespace

std::vector<int> resultSheetBoards() {
    const Tournament& t = tournament;
    std::vector<int> boards;
    const int count = std::min<int>(t.boardCount, static_cast<int>(t.shownPairings.size()));
    for (int b = 0; b < count; ++b) {
        const PairingEntry& e = t.shownPairings[b];
        if (e.white >= 0 && e.white < t.playerCount && e.black >= 0 && e.black < t.playerCount) boards.push_back(b);
    }
    return boards;
}

int resultSheetCount() { return static_cast<int>(resultSheetBoards().size()); }

void DrawResultSheets(ListFrame& f) {
    Canvas& canvas = *f.canvas;
    const int perPage = std::max<int>(1, settings.layout.sheetsPerPage);
    const int sheetHeight = resultSheetHeight > 0 ? resultSheetHeight : f.height / perPage;
    const std::vector<int> boards = resultSheetBoards();
    const int count = static_cast<int>(boards.size());
    const int pages = (count + perPage - 1) / perPage;
    const int th = f.textHeight;
    const DeviceCaps caps = canvas.caps();
    const int inset = caps.widthMm > 0 ? caps.horzRes * 5 / caps.widthMm : f.chars(2);
    const int left = f.leftMargin, right = f.leftMargin + f.width;
    const int x = left + inset;
    const int half = f.width / 2;
    const std::string eventName(fieldText(tournament.event.eventName));
    const std::string roundText = loadText(textRound) + std::to_string(tournament.roundsPaired);

    // A sheet names its board as the pairing list on the wall does (its first board number, the
    // numbering of each section).
    const std::vector<PairingLine> lines = pairingLines(tournament.roundsPaired - 1);
    int slot = 0;
    for (int sheet : itemsOnPage(formPage(f), pages, perPage, count, settings.layout.sheetOrder == 1)) {
        const int board = boards[sheet];
        const int shownNumber = board < static_cast<int>(lines.size()) ? lines[board].boardNumber : board + 1;
        const PairingEntry& e = tournament.shownPairings[board];
        const int top = f.topMargin + slot++ * sheetHeight;
        canvas.setPen(colourBlack, 1, PenStyle::solid);
        canvas.setBrush(colourWhite, BrushStyle::hollow);
        canvas.drawRectangle(left, top + th / 4, right, top + 31 * th / 4);
        for (int rule : {7, 13, 19}) canvas.drawLine(left, top + rule * th / 4, right, top + rule * th / 4);

        std::string place = roundText + loadText(textBoard) + std::to_string(shownNumber);
        // Without an event name the sheet starts with the round, not with its separator.
        if (eventName.empty()) place.erase(0, place.find_first_not_of(", "));
        const int eventRoom = right - x - f.charWidth - canvas.textExtent(place).width;
        canvas.drawText(x, top + th / 2, fitted(canvas, eventName, eventRoom) + place);
        const int line2 = top + 2 * th;
        canvas.drawText(x, line2, sideText(textWhite, e.white, canvas, half - inset - f.charWidth));
        canvas.drawText(x + half, line2, sideText(textBlack, e.black, canvas, right - x - half - f.charWidth));
        const int line3 = line2 + 3 * th / 2;
        canvas.drawText(x, line3, loadText(textResult));
        const char* choices[] = {"1 - 0", "\xBD - \xBD", "0 - 1"};
        for (int i = 0; i < 3; ++i) canvas.drawText(x + (i + 1) * f.width / 4, line3, choices[i]);
        canvas.drawText(x, line3 + 3 * th / 2, loadText(textSigned));
    }
}
