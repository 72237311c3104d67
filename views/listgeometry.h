#pragma once
// Where the rows of the list shown lie, for the selection marks and the mouse of the main
// window: the same geometry DrawList draws with, so the window keeps no copy of it. Positions
// are rows of the order list in list mode and boards of the shown pairing list in pairing mode
// (`listMode`), read with the metrics DrawList published last (`lineHeight`, `textHeight`,
// `listWidth`, `boardColumnX`, ...). All coordinates are device pixels of the window;
// `listTop` is the y offset the window painted with (minus the scroll position, plus the
// toolbar), `listLeft` its x offset.

#include <cstdint>

// Top of position k (0-based) of the current view: five lines below the list top, plus in a
// pairing list the half-line gaps before new sections and the team heading lines; in the grid
// cross table the rows of 8/5 line heights under the heading row.
int32_t positionTop(int k, int32_t listTop);

// The position whose line lies under y, or -1: above the first or below the last, on a header,
// section gap or team heading line, and in views without rows (pairings by name, the forms).
int positionAt(int32_t y, int32_t listTop);

// The side of board `board` in the pairing list under x: 0 white, 1 black, -1 neither (the
// name column from `boardColumnX`, and the same `boardColumnWidth` further right for the other
// side; a team board shown with swapped colours has black on the left).
int boardSideAt(int board, int x, int listLeft);

// Within the margin left of the list where a range selection starts (10 screen pixels).
bool inRangeMargin(int x, int listLeft);

struct MarkRect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive; empty = none
    bool empty() const { return right <= left || bottom <= top; }
};

// The frame of the selected row or board k: from 10 pixels right of the list origin over the
// list's width, one text height high. Empty while no mark is shown (k < 0, or a list mode
// cross table other than view 122).
MarkRect selectionMark(int k, int listLeft, int32_t listTop);

// The frame of a picked side (pick = 2 × board + side) in exchange mode and view 122: around the
// name, 5 pixels wider on either side. In view 122 the pick is the row of the order list and
// the frame lies around its name.
MarkRect pickMark(int pick, int listLeft, int32_t listTop);

// The area inverted for a range selection of rows `first` to `last` (either order).
MarkRect rangeMark(int first, int last, int listLeft, int32_t listTop);
