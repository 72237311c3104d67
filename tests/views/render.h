// Painting the list of the current view onto a recording canvas as the main window does, and
// reading back what was drawn as lines of characters.
#pragma once

#include "platform/headless/recording_canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// The window's client width and height in these tests; the recording canvas's font is 8 × 16, so
// a character is 8 pixels wide and a line 16 pixels high, and the 10 mm margin of its
// 1024-pixel, 271 mm screen is 37 pixels.
constexpr int testClientWidth = 1024;
constexpr int testClientHeight = 768;
constexpr int testMargin = 37;

// Display state for a paint: no splash, the screen width known, the default list options.
void prepareViews();

// DrawList of the current view with the window's arguments; scrolled by `scrollY` pixels.
RecordingCanvas paintList(int32_t scrollY = 0, int height = testClientHeight);

// The texts drawn with their top at y, each placed at its character column ((x - margin) / 8),
// as one line; trailing blanks removed.
std::string rowText(const RecordingCanvas& canvas, int y);
// Every line that holds text, top to bottom, as rowText gives it (for looking and for failures).
std::vector<std::string> pictureLines(const RecordingCanvas& canvas);
// The y of the first text equal to `text`, -1 when none.
int rowOf(const RecordingCanvas& canvas, const std::string& text);
