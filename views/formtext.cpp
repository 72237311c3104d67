/*
 * Measures text on a canvas to cut, align or centre it, splits names, and works out page numbers
 * and line heights. The measuring functions depend on the font selected at that moment, so
 * fitLineHeight, which may select a smaller one, has to run before the texts of those lines are
 * measured. Cutting drops one byte at a time and may end with an empty string.
 */
#include "views/formtext.h"

#include "views/listframe.h"

#include <algorithm>

int formPage(const ListFrame& frame) {
    if (frame.height <= 0) return 1;
    // yOffset runs from 0 downwards: with a height of 800, an offset of -1600 gives 1 + 2, page 3.
    return static_cast<int>(1 - frame.yOffset / frame.height);
}

std::string firstChars(std::string_view text, int count) {
    return std::string(text.substr(0, count < 0 ? 0 : static_cast<size_t>(count)));
}

std::string fitted(Canvas& canvas, std::string_view text, int width) {
    std::string s(text);
    while (!s.empty() && canvas.textExtent(s).width > width) s.pop_back();
    return s;
}

std::pair<std::string, std::string> splitBeforeLastWord(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    const size_t space = name.rfind(' ');
    if (space == std::string_view::npos) return {std::string(name), ""};
    std::string_view first = name.substr(0, space);
    // "Surname, First name": the comma only separated the two.
    while (!first.empty() && (first.back() == ' ' || first.back() == ',')) first.remove_suffix(1);
    return {std::string(first), std::string(name.substr(space + 1))};
}

void drawRightAligned(Canvas& canvas, int right, int y, std::string_view text) {
    canvas.drawText(right - canvas.textExtent(text).width, y, text);
}

void drawCentred(Canvas& canvas, int left, int right, int y, std::string_view text) {
    canvas.drawText(left + (right - left - canvas.textExtent(text).width) / 2, y, text);
}

int fitLineHeight(ListFrame& f, int lines, int preferred, int room, int& textHeight) {
    textHeight = f.textHeight;
    if (lines <= 0 || preferred * lines <= room) return preferred;
    const int line = std::max(1, room / lines);
    if (line < f.textHeight) {
        Font smaller = f.font;
        smaller.height = f.font.height * line / f.textHeight;
        if (smaller.height == 0) smaller.height = f.font.height < 0 ? -1 : 1;
        f.canvas->selectFont(smaller);
        textHeight = std::min(line, f.canvas->textMetrics().height);
    }
    return line;
}
