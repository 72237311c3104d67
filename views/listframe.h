#pragma once
// The frame DrawList sets up for one call and hands to the painter of the view: the canvas,
// the list's left edge and top, the visible band, the fonts and the character metrics. The
// pairing lists, the standings and cross tables, and the printed forms draw through it.

#include "platform/canvas.h"

#include <cstdint>
#include <string_view>

struct ListFrame {
    Canvas* canvas = nullptr;
    int xOffset = 0;     // as passed to DrawList (the norm code for the title certificate)
    int32_t yOffset = 0; // as passed to DrawList
    int width = 0;       // drawing area as passed
    int height = 0;
    bool printing = false; // the width differs from the screen's: a printed page
    int leftMargin = 0;    // pixels, from marginMm and the device's resolution
    int topMargin = 0;     // pixels; 0 on the screen
    int left = 0;          // x of the list's left edge: x offset (scaled on paper) + left margin
    int32_t top = 0;       // y of the list top: y offset + top margin; rows advance from here
    Font font;             // the list font of this call
    Font boldFont;         // its bold copy (the forecast's played games)
    int charWidth = 8;
    int textHeight = 16;
    int lineHeight = 16;
    int nameColumnWidth = 0;   // pixels
    int playerColumnWidth = 0; // pixels: the name column and the pairing list's fields
    int widest = 0;            // largest x reached, relative to the left edge (listWidth)

    // Whether a row whose top is at y is inside the drawing area.
    bool visible(int32_t y) const { return y >= topMargin && y < height + topMargin; }
    // Character columns to pixels.
    int chars(int n) const { return n * charWidth; }
    void text(int x, int32_t y, std::string_view s) const {
        canvas->drawText(x, static_cast<int>(y), s);
    }
    // Text drawn only when its row is visible.
    void textIfVisible(int x, int32_t y, std::string_view s) const {
        if (visible(y)) text(x, y, s);
    }
    void reach(int x) {
        if (x - left > widest) widest = x - left;
    }
};

// The header line at the first line position (list top + one line): the event name, the place
// and the dates as the list options ask. Returns the y of the line.
int32_t drawHeaderLine(ListFrame& frame);
