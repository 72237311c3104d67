// Painting, scrolling and sizing of the main window. Where rows lie is the renderer's
// (views/listgeometry.h); the window only keeps its scroll positions and its size.
#include "shell/mainwindow_state.h"

#include "platform/clock.h"
#include "results/ranking.h"
#include "shell/toolbar.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/listgeometry.h"

#include <algorithm>

bool tournamentOpen = false;
bool boardSelected = false;
bool halfPoint = false;
bool exchangeMode = false;
int pickedSide = -1;
bool scoreColumnsHidden = false;
int32_t scrollY = 0;
int32_t scrollMaxY = 0;
int scrollX = 0;
int clientWidth = 0;
int clientHeight = 0;

namespace {

constexpr int horizontalPositions = 50;

int line() {
    return std::max(1, lineHeight);
}

int visibleLines() {
    return std::max(1, clientHeight / line());
}

// Lines the list shown needs. A list of entrants: its entrants, or what the renderer drew last
// when that is more (a cross table's rows are taller than a line). A pairing list: the lines
// the renderer drew (its boards, section gaps and team headings), 3/2 lines a board only
// before it was drawn; that estimate let End scroll an individual event's list off the window.
int listLength() {
    const Tournament& t = tournament;
    if (!listMode) return listLines > 0 ? listLines : 3 * t.boardCount / 2;
    return std::max<int>(teamView ? t.teamCount : t.playerCount, listLines);
}

// Pixels one horizontal position moves the list: the 50 positions reach the right edge of the
// widest row drawn (with room for the page margin), however wide the list is.
int horizontalStep() {
    const int overhang = listWidth + screenPixels(60) - clientWidth;
    return overhang > 0 ? (overhang + horizontalPositions - 1) / horizontalPositions : 0;
}

int32_t clampedY(int32_t y) {
    const int32_t top = scrollMaxY / line() * line();
    y = std::clamp<int32_t>(y, 0, top);
    return y / line() * line();
}

void showScrollPositions() {
    setScrollPosition(ScrollBar::vertical, static_cast<int>(scrollY));
    setScrollPosition(ScrollBar::horizontal, scrollX);
}

} // namespace

int toolbarOffset() {
    return settings.toolbarShown ? screenPixels(toolbarListOffset) : 0;
}

int listLeft() {
    return -scrollX * horizontalStep();
}

int32_t listTop() {
    return -scrollY + toolbarOffset();
}

void setListScrollRange() {
    // Ten lines beyond the end of the list, and no further: a list that fits the window does
    // not scroll away from it.
    scrollMaxY = std::max<int32_t>(0, static_cast<int32_t>(listLength() - visibleLines() + 10) * line());
    setScrollRange(ScrollBar::vertical, 0, static_cast<int>(scrollMaxY));
    // A list that fits the window does not scroll sideways.
    const int widest = horizontalStep() > 0 ? horizontalPositions : 0;
    setScrollRange(ScrollBar::horizontal, 0, widest);
    scrollY = clampedY(scrollY);
    scrollX = std::clamp(scrollX, 0, widest);
    showScrollPositions();
}

void paintMainWindow(Canvas& canvas, int width, int height) {
    canvas.fillRectangle(0, 0, width, height, windowColour);
    canvas.setTextColour(windowTextColour);
    canvas.setBackgroundColour(windowColour);
    canvas.setBackgroundMode(BackgroundMode::transparent);
    const ListOptions options = settings.listOptions;
    if (scoreColumnsHidden) {
        settings.listOptions.showScore = 0;
        settings.listOptions.showGamesPlayed = 0;
    }
    // Drawing a list of entrants leaves out those the selection does not show (the order list
    // is compacted); the first pick of an exchange of lots is a row of it and follows its
    // entrant, as the selected row does.
    const Tournament& t = tournament;
    const bool lots = listMode && ViewMode == 122 && pickedSide >= 0;
    const int picked = lots && pickedSide < listedEntrantCount() ? t.order[static_cast<size_t>(pickedSide)] : -1;
    // The logo stays until the first repaint, which then shows the list at once.
    if (splashCounter == 1)
        DrawList(canvas, listLeft(), listTop(), clientWidth, toolbarOffset() + clientHeight);
    DrawList(canvas, listLeft(), listTop(), clientWidth, toolbarOffset() + clientHeight + line());
    settings.listOptions = options;
    if (lots) pickedSide = picked >= 0 ? orderPosition(picked) : -1;
    drawSelectionMarks(canvas);
    // The ranges follow what was drawn (a cross table is taller and wider than its rows). Only
    // a list that became shorter than where it was scrolled to is painted once more, at its end.
    const int32_t y = scrollY;
    const int x = scrollX;
    setListScrollRange();
    if (scrollY != y || scrollX != x) invalidateWindow();
    // A paint the window system delivers while a pairing search runs must not save its
    // half-recorded round.
    if (!inputHeldBack()) considerAutomaticBackup(static_cast<long>(clockMilliseconds() / 1000));
}

void drawSelectionMarks(Canvas& canvas) {
    const int left = listLeft();
    const int32_t top = listTop();
    canvas.setPen(windowTextColour, 1, PenStyle::solid);
    canvas.setBrush(windowColour, BrushStyle::hollow);
    if (selectedRow >= 0 && (listMode || boardSelected)) {
        const MarkRect r = selectionMark(selectedRow, left, top);
        if (!r.empty()) canvas.drawRectangle(r.left, r.top, r.right, r.bottom);
    }
    if (pickedSide >= 0 && (exchangeMode || ViewMode == 122)) {
        const MarkRect r = pickMark(pickedSide, left, top);
        if (!r.empty()) canvas.drawRectangle(r.left, r.top, r.right, r.bottom);
    }
    if (listMode && rangeStart >= 0 && rangeEnd >= 0) {
        const MarkRect r = rangeMark(rangeStart, rangeEnd, left, top);
        if (!r.empty()) canvas.invertRectangle(r.left, r.top, r.right, r.bottom);
    }
}

void resizeMainWindow(int width, int height) {
    clientWidth = std::max(0, width);
    clientHeight = std::max(0, height - toolbarOffset());
    screenClientWidth = clientWidth;
    setListScrollRange();
}

void scrollVertically(ScrollCode code, int thumb) {
    int32_t y = scrollY;
    switch (code) {
    case ScrollCode::lineUp:
        y -= line();
        break;
    case ScrollCode::lineDown:
        y += line();
        break;
    case ScrollCode::pageUp:
        y -= std::max(1, visibleLines() - 2) * line();
        break;
    case ScrollCode::pageDown:
        y += std::max(1, visibleLines() - 2) * line();
        break;
    case ScrollCode::thumbPosition:
    case ScrollCode::thumbTrack:
        y = thumb;
        break;
    case ScrollCode::top:
        y = 0;
        break;
    case ScrollCode::bottom:
        y = scrollMaxY;
        break;
    case ScrollCode::endScroll:
        return;
    }
    y = clampedY(y);
    if (y == scrollY) return;
    scrollY = y;
    showScrollPositions();
    invalidateWindow();
}

void scrollHorizontally(ScrollCode code, int thumb) {
    int x = scrollX;
    switch (code) {
    case ScrollCode::lineUp:
        x -= 1;
        break;
    case ScrollCode::lineDown:
        x += 1;
        break;
    case ScrollCode::pageUp:
        x -= 10;
        break;
    case ScrollCode::pageDown:
        x += 10;
        break;
    case ScrollCode::thumbPosition:
    case ScrollCode::thumbTrack:
        x = thumb;
        break;
    case ScrollCode::top:
        x = 0;
        break;
    case ScrollCode::bottom:
        x = horizontalPositions;
        break;
    case ScrollCode::endScroll:
        return;
    }
    x = std::clamp(x, 0, horizontalStep() > 0 ? horizontalPositions : 0);
    if (x == scrollX) return;
    scrollX = x;
    showScrollPositions();
    invalidateWindow();
}

void scrollToTop() {
    scrollY = 0;
    scrollX = 0;
    setListScrollRange();
    invalidateWindow();
}

void scrollToPosition(int k) {
    if (k < 0) return;
    // A page at a time, as the keys move the selection; a far jump takes several pages.
    for (int pages = 0; pages < 10000; ++pages) {
        const int32_t top = positionTop(k, listTop());
        if (top < toolbarOffset() && scrollY > 0) {
            scrollVertically(ScrollCode::pageUp);
        } else if (top + line() > toolbarOffset() + clientHeight && scrollY < scrollMaxY / line() * line()) {
            scrollVertically(ScrollCode::pageDown);
        } else {
            return;
        }
    }
}
