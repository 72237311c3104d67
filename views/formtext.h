#pragma once
// Small pieces the printed forms share: the page a form draws, texts cut to the room they have,
// names split before their last word. Points and titles are written as the lists write them
// (views/listcolumns.h).

#include "platform/canvas.h"
#include "views/formatted.h"

#include <string>
#include <string_view>
#include <utility>

struct ListFrame;

// The page (1-based) a form draws on this call: 1 - y offset / page height.
int formPage(const ListFrame& frame);

// The first `count` characters of `text` (all of it when shorter).
std::string firstChars(std::string_view text, int count);

// `text` cut until it is at most `width` pixels wide on the canvas's font.
std::string fitted(Canvas& canvas, std::string_view text, int width);

// A name split before its last word (trailing blanks ignored): the words before it (without
// the comma that separated them from it), and the last word. A name of one word stays whole in
// the first part.
std::pair<std::string, std::string> splitBeforeLastWord(std::string_view name);

// Draws `text` so that it ends at x (right-aligned).
void drawRightAligned(Canvas& canvas, int right, int y, std::string_view text);
// Draws `text` centred between left and right.
void drawCentred(Canvas& canvas, int left, int right, int y, std::string_view text);

// The height of a line when `lines` lines of `preferred` pixels must fit into `room` pixels:
// `preferred`, or less. When the text itself would no longer fit, a smaller copy of the frame's
// font is selected (the form selects the frame's font again when it is done). `textHeight`
// receives the height of the font in use.
int fitLineHeight(ListFrame& frame, int lines, int preferred, int room, int& textHeight);
