#pragma once
// The list renderer: everything the main window shows and everything the print commands print
// is drawn by DrawList onto a Canvas (the window's client area or a printer page). What it draws
// follows `ViewMode`, `teamView`, `standingsLayout`, the list options and the layout settings.
// Each call draws the whole list again and skips the rows outside the drawing area; it keeps
// no picture and no line buffer.

#include "platform/canvas.h"

#include <cstdint>

// ---- Published after every call (device pixels of the canvas last drawn on, except where said) ----

// Width of the widest row drawn, measured from the list's left edge.
extern int listWidth;
// Line heights the list occupies (pairings by name: half the players plus 4).
extern int listLines;
// After a pairing list: x where the white player's name starts, relative to the list origin
// (the x offset): left margin + 4 characters, 4 more with the title shown; and the distance
// from the white name to the black name (the player column plus 3 characters).
extern int boardColumnX;
extern int boardColumnWidth;
// Width of the name column (players, or teams in team view) of the last list drawn, and where
// it starts in a list of entrants, relative to the list origin.
extern int nameColumnWidth;
extern int nameColumnX;
// Character width and line height of the list font; after a printed page they are the screen's
// again. `textHeight` is the font's height (a selection mark is one text height high).
extern int charWidth;
extern int lineHeight;
extern int textHeight;

// ---- Set by the caller ----

// The client width the main window passes to DrawList. A call with another width draws a
// printed page: the screen picture scaled to that width (fonts and x offset times
// width / screenClientWidth, and the top margin added). The window sets it with every size
// change; printing without a window sets it to the width the screen list would have.
// 0 (the start value): every call draws as on the screen.
extern int screenClientWidth;

// The start-up logo: 2 at program start. A call while it is 2 draws the logo and sets it to 1;
// a call while it is 1 draws nothing and sets it to 0; from 0 on the list is drawn. The window
// creates the toolbar after the call that showed the logo.
extern int splashCounter;

// ---- Operations ----

// The list font as the lists are drawn in it: the settings' font, fixed-pitch when it names no
// face (pixel sizes of a 96-per-inch screen).
Font listFontAsDrawn();

// Draws the list of the current `ViewMode`. `xOffset` and `yOffset` are the pixel position of the
// list's origin relative to the canvas origin (minus the scroll positions on the screen, with
// the toolbar's height added to y; minus the page height times the page index on paper);
// `width` and `height` give the drawing area. On the screen the window passes its client width
// and its client height plus one line height. Changes no tournament data except the compaction
// of the order list by a standings list (with `keizerValue` as overall positions) and the
// rebuilt pairing lists of the all-rounds view (128).
void DrawList(Canvas& canvas, int xOffset, int32_t yOffset, int width, int height);

// The bitmap "logo" of the logo module, centred in a client area of width × height pixels and
// scaled to nine tenths of it in half steps. Nothing when the module or its bitmap is missing.
void DrawSplashLogo(Canvas& canvas, int clientWidth, int clientHeight);
// Where the logo of bitmapWidth × bitmapHeight lands in that client area.
struct LogoRect {
    int x = 0, y = 0, width = 0, height = 0;
};
LogoRect splashLogoRect(int bitmapWidth, int bitmapHeight, int clientWidth, int clientHeight);

// A copy of `bitmap` stretched to `menuHeight` pixels high, its width in proportion (the face of
// the system menu's entry). An empty bitmap or height gives an empty bitmap.
Bitmap ScaleBitmapToMenuHeight(const Bitmap& bitmap, int menuHeight);

// `pixels` screen pixels of a 96-per-inch screen on a device with `logPixels` pixels per inch:
// the constants that are real screen pixels (the 10-pixel margin of the marks and clicks, the
// 26-pixel toolbar) follow the device pixel ratio through this.
constexpr int devicePixels(int pixels, int logPixels) {
    return logPixels > 96 ? pixels * logPixels / 96 : pixels;
}
// The same with the resolution of the screen canvas of the last screen paint.
int screenPixels(int pixels);
