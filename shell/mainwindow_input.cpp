#include "shell/mainwindow_input.h"

#include "pairing/rules.h"
#include "platform/window.h"
#include "results/exchange.h"
#include "results/keyentry.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "shell/mainwindow_commands.h"
#include "shell/mainwindow_state.h"
#include "shell/menus.h"
#include "shell/toolbar.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/listgeometry.h"

#include <algorithm>

namespace {

constexpr int autoScrollPeriod = 200; // milliseconds between pages while the range is dragged out

bool rangeDragging = false;
int dragY = 0;

bool isBye(int board) {
    const Tournament& t = tournament;
    if (board < 0 || board >= t.boardCount || board >= static_cast<int>(t.shownPairings.size())) return true;
    const int result = t.shownPairings[board].boardResult;
    return result == resultFullBye || result == resultHalfBye;
}

// Views whose lines are not rows anyone selects.
bool viewWithoutRows() {
    return ViewMode == 86 || ViewMode == 116 || ViewMode == 123;
}

// The digit of a key, or -1.
int digitOf(int key) {
    if (key >= '0' && key <= '9') return key - '0';
    if (key >= keyPad0 && key <= keyPad9) return key - keyPad0;
    return -1;
}

void typeDigit(int digit) {
    const Tournament& t = tournament;
    if (!boardReadyForResult()) return;
    const KeyEntry entry = enterResultOfKey(t.shownRound - 1, selectedRow, digit, halfPoint);
    halfPoint = false;
    if (entry == KeyEntry::entered) resultEnteredOnSelectedBoard();
}

// The entrant picked at `pick`: a side of a board, or in view 122 a row of the list.
int entrantAtPick(int pick) {
    const Tournament& t = tournament;
    if (ViewMode == 122) return pick >= 0 && pick < listedEntrantCount() ? t.order[pick] : -1;
    const int board = pick / 2;
    if (pick < 0 || board >= t.boardCount || board >= static_cast<int>(t.shownPairings.size())) return -1;
    const PairingEntry& e = t.shownPairings[board];
    return pick % 2 == 0 ? e.white : e.black;
}

// A click of the exchange: the first picks an entrant, the second exchanges the two.
void pick(int at) {
    const int entrant = entrantAtPick(at);
    if (entrant < 0) return;
    if (pickedSide < 0 || pickedSide == at) {
        // A second click on the same name takes the pick back.
        pickedSide = pickedSide == at ? -1 : at;
        invalidateWindow();
        return;
    }
    const int first = entrantAtPick(pickedSide);
    const int round = ViewMode == 122 ? -1 : tournament.roundsPaired - 1;
    const int firstPick = pickedSide;
    pickedSide = -1;
    if (first >= 0 && first != entrant) ExchangeEntrants(first, entrant, firstPick, at, round);
    invalidateWindow();
}

// The range follows the pointer; above or below the list it scrolls a page at a time.
void dragRangeTo(int y) {
    dragY = y;
    const int top = toolbarOffset(), bottom = toolbarOffset() + clientHeight;
    if (y >= 0 && y < top) {
        // Over the toolbar the list moves a line at a time.
        killTimer(autoScrollTimer);
        rangeDraggedOverToolbar();
        return;
    }
    if (y < top || y >= bottom) {
        scrollVertically(y < top ? ScrollCode::pageUp : ScrollCode::pageDown);
        if (!timerRunning(autoScrollTimer)) setTimer(autoScrollTimer, autoScrollPeriod);
    } else if (timerRunning(autoScrollTimer)) {
        killTimer(autoScrollTimer);
    }
    const int row = positionAt(std::clamp(y, top, std::max(top, bottom - 1)), listTop());
    if (row < 0) return;
    if (rangeStart < 0) rangeStart = row;
    if (rangeEnd != row) {
        rangeEnd = row;
        invalidateWindow();
    }
}

void endRangeDrag() {
    rangeDragging = false;
    captureMouse(false);
    killTimer(autoScrollTimer);
}

} // namespace

bool boardReadyForResult() {
    return !listMode && !exchangeMode && boardSelected && !viewWithoutRows() && selectedRow >= 0;
}

void resultEnteredOnSelectedBoard() {
    if (settings.advanceAfterResult) moveSelection(+1);
    // The round's last result makes the pairing button pair the next round, its first one
    // closes the round to exchanges: the menu and the toolbar follow at once.
    updateMenuState();
    invalidateWindow();
}

void moveSelection(int delta) {
    const Tournament& t = tournament;
    if (viewWithoutRows() || exchangeMode) return;
    int k = selectedRow;
    if (listMode) {
        if (listedEntrantCount() <= 0) return;
        k = k < 0 ? 0 : std::clamp(k + delta, 0, listedEntrantCount() - 1);
    } else {
        if (t.boardCount <= 0) return;
        int next = k < 0 ? (delta > 0 ? 0 : t.boardCount - 1) : k + delta;
        while (next >= 0 && next < t.boardCount && isBye(next))
            next += delta > 0 ? 1 : -1;
        if (next < 0 || next >= t.boardCount) return; // at either end the board stays
        k = next;
        boardSelected = true;
        halfPoint = false;
    }
    if (k == selectedRow) return;
    selectedRow = k;
    scrollToPosition(k);
    invalidateWindow();
}

void keyDownMessage(int key, int modifiers) {
    // Keys with Ctrl or Alt are accelerators (or nothing).
    if (modifiers & (modControl | modAlt)) return;
    switch (key) {
    case keyPageUp:
        scrollVertically(ScrollCode::pageUp);
        return;
    case keyPageDown:
        scrollVertically(ScrollCode::pageDown);
        return;
    case keyHome:
        scrollVertically(ScrollCode::top);
        return;
    case keyEnd:
        scrollVertically(ScrollCode::bottom);
        return;
    case keyLeft:
        scrollHorizontally(ScrollCode::pageUp);
        return;
    case keyRight:
        scrollHorizontally(ScrollCode::pageDown);
        return;
    case keyUp:
        moveSelection(-1);
        return;
    case keyDown:
        moveSelection(+1);
        return;
    case keyEnter:
        openSelectedEntry();
        return;
    case keyEscape:
        stopPairingSearch();
        // Outside a search it takes back the first pick of an exchange.
        if (pickedSide >= 0) {
            pickedSide = -1;
            invalidateWindow();
        }
        return;
    case keyPeriod:
    case keyComma:
    case keyDecimal:
        if (!listMode && boardSelected) halfPoint = !halfPoint;
        return;
    default:
        break;
    }
    if (const int digit = digitOf(key); digit >= 0) typeDigit(digit);
}

void leftButtonDown(int x, int y) {
    if (!listMode) return; // the pairing list acts when the button comes up
    if (rangeStart >= 0 || rangeEnd >= 0) {
        rangeStart = rangeEnd = -1;
        invalidateWindow();
    }
    if (ViewMode == 116 || ViewMode == 123) return;
    if (inRangeMargin(x, listLeft())) {
        rangeDragging = true;
        captureMouse(true);
        setCursorKind(CursorKind::select);
        dragRangeTo(y);
        return;
    }
    if (ViewMode == 122) return; // the exchange of lots picks when the button comes up
    const int row = positionAt(y, listTop());
    if (row == selectedRow) return;
    selectedRow = row;
    invalidateWindow();
}

void mouseMoved(int x, int y) {
    if (rangeDragging) {
        dragRangeTo(y);
        return;
    }
    CursorKind cursor = CursorKind::arrow;
    if (listMode && ViewMode != 116 && ViewMode != 123 && inRangeMargin(x, listLeft()))
        cursor = CursorKind::select;
    else if (exchangeMode || ViewMode == 122)
        cursor = CursorKind::exchange;
    if (cursorKind() != cursor && cursorKind() != CursorKind::wait) setCursorKind(cursor);
}

void autoScrollTick() {
    if (!rangeDragging) {
        killTimer(autoScrollTimer);
        return;
    }
    dragRangeTo(dragY);
}

void leftButtonUp(int x, int y, bool outside) {
    if (rangeDragging) {
        endRangeDrag();
        return;
    }
    if (outside) return;
    const Tournament& t = tournament;
    if (listMode) {
        if (ViewMode == 122) {
            const int row = positionAt(y, listTop());
            if (row >= 0) pick(row);
        }
        return;
    }
    if (ViewMode == 86) return;
    const int board = positionAt(y, listTop());
    if (exchangeMode) {
        const int side = board >= 0 ? boardSideAt(board, x, listLeft()) : -1;
        if (board >= 0 && board < t.boardCount && side >= 0) pick(2 * board + side);
        return;
    }
    if (inRangeMargin(x, listLeft())) return;
    if (board < 0 || board >= t.boardCount) {
        selectedRow = -1;
        boardSelected = false;
    } else if (!isBye(board)) {
        if (board != selectedRow) halfPoint = false;
        selectedRow = board;
        boardSelected = true;
    }
    invalidateWindow();
}

void leftDoubleClick() {
    if (rangeDragging || exchangeMode || ViewMode == 122) return;
    openSelectedEntry();
}

void rightButtonDown(int x, int y) {
    (void)x;
    if (!listMode || standingsLayout != 0 || viewWithoutRows()) return;
    const int row = positionAt(y, listTop());
    if (row < 0) return;
    selectedRow = row;
    invalidateWindow();
    pairingHistoryCommand();
}
