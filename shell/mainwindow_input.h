// The keyboard and the mouse of the main window: scrolling keys, moving the selection, results
// typed on the selected board, selecting rows and boards, range selection in the left margin,
// exchanging players by two clicks, double and right clicks. Coordinates are client pixels.
#pragma once

// Timer of the automatic scrolling while a range is dragged above or below the list.
constexpr int autoScrollTimer = 162;

void keyDownMessage(int key, int modifiers);
void leftButtonDown(int x, int y);
void mouseMoved(int x, int y);
void leftButtonUp(int x, int y, bool outside);
void leftDoubleClick();
void rightButtonDown(int x, int y);
void autoScrollTick();

// Moves the selected row (list) or board (pairing list, over the byes) by `delta`, staying at
// either end; the list scrolls to keep it in view.
void moveSelection(int delta);

// Whether a result typed or clicked on the result bar goes to a board now: a board of the shown
// pairing list is selected, outside exchange mode and the views without rows.
bool boardReadyForResult();
// After a result was entered on the selected board: the selection moves to the next board when
// `advanceAfterResult` is on, and the window is repainted.
void resultEnteredOnSelectedBoard();
