#include "views/listgeometry.h"

#include "results/ranking.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/listviews.h"
#include "views/listcolumns.h"

#include <algorithm>
#include <vector>

namespace {

const Tournament& t = tournament;

bool gridShown() { return listMode && standingsLayout == 2 && ViewMode != 122 && standingsView(ViewMode); }

bool boardsShown() { return !listMode && pairingListView(ViewMode) && tournament.shownRound > 0; }

bool rowsShown() { return listMode && standingsView(ViewMode); }

int positionCount() {
    if (boardsShown()) return std::clamp<int>(t.boardCount, 0, static_cast<int>(t.shownPairings.size()));
    // The rows listed: in team view the order list keeps an entry for every player.
    if (rowsShown()) return listedEntrantCount();
    return 0;
}

int gridRowHeight() { return std::max(1, lineHeight * 8 / 5); }

// Walks the boards of the shown pairing list as the drawing lays them out; `visit` gets each
// board's top and the top of its team heading line (or -1) and returns true to stop.
template <typename Visit> void walkBoards(int32_t listTop, Visit visit) {
    int32_t y = listTop + 4 * lineHeight;
    for (const PairingLine& line : pairingLines()) {
        y += lineHeight;
        if (line.sectionStart) y += lineHeight / 2;
        int32_t heading = -1;
        if (line.homeTeam >= 0) {
            heading = y;
            y += lineHeight;
        }
        if (visit(line.entry, y, heading)) return;
    }
}

// Whether board k is shown with its black player on the left.
bool shownSwapped(int board) {
    const std::vector<PairingLine> lines = pairingLines();
    return board >= 0 && static_cast<size_t>(board) < lines.size() && lines[static_cast<size_t>(board)].swapped;
}

} // namespace

int32_t positionTop(int k, int32_t listTop) {
    if (gridShown()) return listTop + 4 * lineHeight + static_cast<int32_t>(k + 1) * gridRowHeight();
    if (!boardsShown() || k < 0) return listTop + static_cast<int32_t>(k + 5) * lineHeight;
    int32_t top = listTop + static_cast<int32_t>(k + 5) * lineHeight;
    walkBoards(listTop, [&](int i, int32_t y, int32_t) {
        top = y;
        return i == k;
    });
    return top;
}

int positionAt(int32_t y, int32_t listTop) {
    const int n = positionCount();
    if (n == 0 || lineHeight <= 0) return -1;
    if (gridShown()) {
        int32_t dy = y - (listTop + 4 * lineHeight);
        if (dy < 0) return -1;
        int row = static_cast<int>(dy / gridRowHeight()) - 1;
        return row >= 0 && row < n ? row : -1;
    }
    if (rowsShown()) {
        int32_t dy = y - listTop;
        if (dy < 0) return -1;
        int row = static_cast<int>(dy / lineHeight) - 5;
        return row >= 0 && row < n ? row : -1;
    }
    int found = -1;
    walkBoards(listTop, [&](int i, int32_t top, int32_t) {
        if (y < top) return true; // above this board: a gap, a heading or the header
        if (y < top + lineHeight) {
            found = i;
            return true;
        }
        return false;
    });
    return found;
}

int boardSideAt(int board, int x, int listLeft) {
    if (!boardsShown() || board < 0 || board >= positionCount()) return -1;
    int dx = x - listLeft - boardColumnX;
    int shown = -1;
    if (dx >= 0 && dx < nameColumnWidth) shown = 0;
    else if (dx - boardColumnWidth >= 0 && dx - boardColumnWidth < nameColumnWidth) shown = 1;
    if (shown < 0) return -1;
    return shownSwapped(board) ? 1 - shown : shown;
}

bool inRangeMargin(int x, int listLeft) { return x - listLeft <= screenPixels(10); }

MarkRect selectionMark(int k, int listLeft, int32_t listTop) {
    MarkRect r;
    if (k < 0 || k >= positionCount()) return r;
    if (listMode && standingsLayout != 0 && ViewMode != 122) return r;
    const int32_t top = positionTop(k, listTop);
    r.left = listLeft + screenPixels(10);
    r.right = r.left + listWidth;
    r.top = static_cast<int>(top);
    r.bottom = static_cast<int>(top) + textHeight;
    return r;
}

MarkRect pickMark(int pick, int listLeft, int32_t listTop) {
    MarkRect r;
    if (pick < 0) return r;
    const int margin = screenPixels(5);
    if (ViewMode == 122 && listMode) {
        if (pick >= positionCount()) return r;
        // The rating column starts where the name column ends and its four digits can fill it,
        // so the frame closes in the blank the name column keeps after the longest name instead
        // of running through the first digit.
        r.left = listLeft + nameColumnX - margin;
        r.right = listLeft + nameColumnX + nameColumnWidth - charWidth / 2;
        r.top = static_cast<int>(positionTop(pick, listTop));
        r.bottom = r.top + textHeight;
        return r;
    }
    const int board = pick / 2;
    if (!boardsShown() || board >= positionCount()) return r;
    const int shown = shownSwapped(board) ? 1 - pick % 2 : pick % 2;
    // The team or pairing number follows the name column at once: as for the lots, the frame
    // closes in the blank the column keeps after the longest name (it ran through the bracket).
    r.left = listLeft + boardColumnX + shown * boardColumnWidth - margin;
    r.right = listLeft + boardColumnX + shown * boardColumnWidth + nameColumnWidth - charWidth / 2;
    r.top = static_cast<int>(positionTop(board, listTop));
    r.bottom = r.top + textHeight;
    return r;
}

MarkRect rangeMark(int first, int last, int listLeft, int32_t listTop) {
    MarkRect r;
    const int n = positionCount();
    if (!rowsShown() || n == 0 || first < 0 || last < 0) return r;
    int low = std::clamp(std::min(first, last), 0, n - 1);
    int high = std::clamp(std::max(first, last), 0, n - 1);
    r.left = listLeft;
    r.right = listLeft + listWidth;
    r.top = static_cast<int>(positionTop(low, listTop));
    r.bottom = static_cast<int>(positionTop(high, listTop)) + lineHeight;
    return r;
}
