// The main window's own state (not saved; the view itself, `ViewMode`, `teamView`, `listMode`,
// `standingsLayout` and the selection are the display state of tournament/tournament.h) and
// the window's painting, scrolling and sizing. Sizes are pixels of the window's client area.
#pragma once

#include "platform/canvas.h"
#include "platform/window.h"

#include <cstdint>

// A tournament was created or opened: until then there is nobody to register (command 61).
extern bool tournamentOpen;
// A board of the pairing list is selected for result entry (`selectedRow` is the board).
extern bool boardSelected;
// The half-point key was pressed for the next keyboard result.
extern bool halfPoint;
// The pairing list of the current round is open for exchanging players (command 82).
extern bool exchangeMode;
// Exchange mode: 2 × board + side (0 white, 1 black) of the first player clicked; view 122: the
// row of the order list; -1 none.
extern int pickedSide;
// Command 120: the list by number without the score and games columns, until another view.
extern bool scoreColumnsHidden;

// Vertical scroll position (a multiple of the line height), its upper limit, and the horizontal
// position 0-50.
extern int32_t scrollY;
extern int32_t scrollMaxY;
extern int scrollX;
// The client area: its width, and its height below the toolbar.
extern int clientWidth;
extern int clientHeight;

// Pixels the toolbar takes at the top of the client area (26 screen pixels when it is shown).
int toolbarOffset();
// The list's origin in the client area: its x offset (horizontal scrolling) and its y offset
// (vertical scrolling and the toolbar), as painting passes them to DrawList.
int listLeft();
int32_t listTop();

// Paints the client area: the list through DrawList, then the selection marks; afterwards the
// automatic backup is considered.
void paintMainWindow(Canvas& canvas, int width, int height);
// The selected row or board, the picked exchange side and the range, on the list as painted.
void drawSelectionMarks(Canvas& canvas);

// A new client size (width × height of the whole client area): scroll ranges and positions
// follow.
void resizeMainWindow(int width, int height);
// Sets the vertical scroll range for the list shown (entrants in list mode, boards in pairing
// mode) and keeps the position inside it.
void setListScrollRange();
// Scrolling as the scroll bars, keys and wheel ask.
void scrollVertically(ScrollCode code, int thumb = 0);
void scrollHorizontally(ScrollCode code, int thumb = 0);
// Back to the top left of the list.
void scrollToTop();
// Scrolls by pages until position k (row or board) is in view.
void scrollToPosition(int k);
