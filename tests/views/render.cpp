/*
 * Sets up the display state, paints the current list onto a recording canvas and turns the
 * recorded texts back into lines of characters. Call prepareViews before paintList; pictureLines
 * goes through rowText for each row.
 */
#include "tests/views/render.h"

#include "tournament/settings.h"
#include "views/drawlist.h"

#include <algorithm>
#include <set>

void prepareViews() {
    splashCounter = 0;
    screenClientWidth = testClientWidth;
}

RecordingCanvas paintList(int32_t scrollY, int height) {
    RecordingCanvas canvas;
    DrawList(canvas, 0, -scrollY, testClientWidth, height);
    return canvas;
}

std::string rowText(const RecordingCanvas& canvas, int y) {
    std::string line;
    for (const CanvasOp* op : canvas.textsOnRow(y)) {
        int w = RecordingCanvas::charWidthOf(op->font);
        // Half a character is added to round to the nearest column: x 101 gives (101 - 37 + 4) / 8
        // = 8. Texts left of the margin go to column 0.
        int column = std::max(0, (op->x1 - testMargin + w / 2) / w);
        if (static_cast<int>(line.size()) < column) line.resize(static_cast<size_t>(column), ' ');
        std::string text = op->text;
        for (size_t i = 0; i < text.size(); ++i) {
            size_t at = static_cast<size_t>(column) + i;
            // Where texts overlap, the later one wins.
            if (at < line.size()) line[at] = text[i];
            else line += text[i];
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::vector<std::string> pictureLines(const RecordingCanvas& canvas) {
    // A set, so that each row counts once and they come out top to bottom.
    std::set<int> rows;
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == CanvasOp::textOp) rows.insert(op.y1);
    std::vector<std::string> lines;
    for (int y : rows) lines.push_back(rowText(canvas, y));
    return lines;
}

int rowOf(const RecordingCanvas& canvas, const std::string& text) {
    const CanvasOp* op = canvas.findText(text);
    return op ? op->y1 : -1;
}
