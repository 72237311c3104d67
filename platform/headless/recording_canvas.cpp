/*
 * Stands in for a screen or printer by turning each drawing call into a CanvasOp appended to ops.
 * The set calls only change the current font, colours, pen, brush and clip; a drawing call copies
 * what applies to its kind of op, and record() adds the clip before storing it. So state must be
 * set before the drawing that should show it, and later changes leave recorded ops alone. The find
 * functions then search ops in drawing order.
 */
#include "platform/headless/recording_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Fixed measures, so that results do not depend on the machine. They agree with each other: 1024
// pixels at 96 per inch are 10.67 inches or 271 mm, 768 are 8 inches or 203 mm.
DeviceCaps screen() {
    DeviceCaps c;
    c.horzRes = 1024;
    c.vertRes = 768;
    c.widthMm = 271;
    c.heightMm = 203;
    c.logPixelsX = c.logPixelsY = 96;
    return c;
}
} // namespace

RecordingCanvas::RecordingCanvas() : deviceCaps(screen()) {}
RecordingCanvas::RecordingCanvas(const DeviceCaps& caps) : deviceCaps(caps) {}

int RecordingCanvas::heightOf(const Font& font) {
    return font.height == 0 ? 16 : std::abs(font.height);
}
int RecordingCanvas::charWidthOf(const Font& font) {
    if (font.width != 0) return std::abs(font.width);
    // A height of -13 counts as 13 and gives a width of 6; a height of 1 would give 0, so the
    // width is kept at 1 or more.
    return std::max(1, heightOf(font) / 2);
}

TextMetrics RecordingCanvas::textMetrics() {
    TextMetrics m;
    m.height = heightOf(current);
    m.ascent = m.height * 4 / 5;
    // The remainder, not a second fraction, so that both always add up to the height: 16 gives 12
    // and 4.
    m.descent = m.height - m.ascent;
    m.averageCharWidth = m.maxCharWidth = charWidthOf(current);
    return m;
}

TextSize RecordingCanvas::textExtent(std::string_view text) {
    // Counts bytes, which are characters in the program's one-byte code page: "abc" in the default
    // font is 24 by 16.
    return {static_cast<int>(text.size()) * charWidthOf(current), heightOf(current)};
}

void RecordingCanvas::drawText(int x, int y, std::string_view text) {
    CanvasOp op;
    op.kind = CanvasOp::textOp;
    op.x1 = x;
    op.y1 = y;
    TextSize s = textExtent(text);
    op.x2 = x + s.width;
    op.y2 = y + s.height;
    op.text = std::string(text);
    op.font = current;
    op.colour = textColour;
    op.background = backColour;
    record(std::move(op));
}

void RecordingCanvas::setPen(Colour colour, int width, PenStyle style) {
    penColour = colour;
    penWidth = width;
    penStyle = style;
}
void RecordingCanvas::setBrush(Colour colour, BrushStyle style) {
    brushColour = colour;
    brushStyle = style;
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2) {
    CanvasOp op;
    op.kind = CanvasOp::lineOp;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.colour = penColour;
    record(op);
}

// The op keeps the pen colour only; the brush in force can be read from brushColour and
// brushStyle.
void RecordingCanvas::drawRectangle(int left, int top, int right, int bottom) {
    CanvasOp op;
    op.kind = CanvasOp::rectangleOp;
    op.x1 = left, op.y1 = top, op.x2 = right, op.y2 = bottom;
    op.colour = penColour;
    record(op);
}

void RecordingCanvas::fillRectangle(int left, int top, int right, int bottom, Colour colour) {
    CanvasOp op;
    op.kind = CanvasOp::fillOp;
    op.x1 = left, op.y1 = top, op.x2 = right, op.y2 = bottom;
    op.colour = colour;
    record(op);
}

void RecordingCanvas::invertRectangle(int left, int top, int right, int bottom) {
    CanvasOp op;
    op.kind = CanvasOp::invertOp;
    op.x1 = left, op.y1 = top, op.x2 = right, op.y2 = bottom;
    record(op);
}

void RecordingCanvas::drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height,
                                 StretchMode mode) {
    recordBitmap(bitmap, 0, 0, bitmap.width, bitmap.height, x, y, width, height, mode);
}

void RecordingCanvas::drawBitmapPart(const Bitmap& bitmap, int sourceX, int sourceY, int sourceWidth,
                                     int sourceHeight, int x, int y, int width, int height,
                                     StretchMode mode) {
    // A source outside the bitmap draws nothing, as on every canvas.
    if (sourceX < 0 || sourceY < 0 || sourceWidth <= 0 || sourceHeight <= 0 || sourceX + sourceWidth > bitmap.width ||
        sourceY + sourceHeight > bitmap.height)
        return;
    recordBitmap(bitmap, sourceX, sourceY, sourceWidth, sourceHeight, x, y, width, height, mode);
}

void RecordingCanvas::recordBitmap(const Bitmap& bitmap, int sourceX, int sourceY, int sourceWidth,
                                   int sourceHeight, int x, int y, int width, int height, StretchMode mode) {
    CanvasOp op;
    op.kind = CanvasOp::bitmapOp;
    op.x1 = x, op.y1 = y, op.x2 = x + width, op.y2 = y + height;
    op.bitmapWidth = bitmap.width;
    op.bitmapHeight = bitmap.height;
    op.stretch = mode;
    op.source = &bitmap;
    op.sourceX = sourceX, op.sourceY = sourceY;
    op.sourceWidth = sourceWidth, op.sourceHeight = sourceHeight;
    record(op);
}

// Drawing calls end here, so this is the one place that stamps the clip. After clearClip() the old
// clip numbers are still copied, so they mean something only when clipped is true.
void RecordingCanvas::record(CanvasOp op) {
    op.clipped = clip.clipped;
    op.clipLeft = clip.clipLeft, op.clipTop = clip.clipTop;
    op.clipRight = clip.clipRight, op.clipBottom = clip.clipBottom;
    ops.push_back(std::move(op));
}

void RecordingCanvas::setClip(int left, int top, int right, int bottom) {
    clip.clipped = true;
    clip.clipLeft = left, clip.clipTop = top, clip.clipRight = right, clip.clipBottom = bottom;
}

// The pointer leads into ops: the next drawing call may move the vector's storage and clear()
// empties it, so use the result before either.
const CanvasOp* RecordingCanvas::findText(std::string_view text) const {
    for (const auto& op : ops)
        if (op.kind == CanvasOp::textOp && op.text == text) return &op;
    return nullptr;
}

const CanvasOp* RecordingCanvas::findTextContaining(std::string_view part) const {
    for (const auto& op : ops)
        if (op.kind == CanvasOp::textOp && op.text.find(part) != std::string::npos) return &op;
    return nullptr;
}

std::vector<const CanvasOp*> RecordingCanvas::textsOnRow(int y) const {
    std::vector<const CanvasOp*> row;
    for (const auto& op : ops)
        if (op.kind == CanvasOp::textOp && op.y1 == y) row.push_back(&op);
    // Stable, so that texts drawn at the same x stay in the order they were drawn.
    std::stable_sort(row.begin(), row.end(),
                     [](const CanvasOp* a, const CanvasOp* b) { return a->x1 < b->x1; });
    return row;
}

std::vector<const CanvasOp*> RecordingCanvas::bitmaps() const {
    std::vector<const CanvasOp*> out;
    for (const auto& op : ops)
        if (op.kind == CanvasOp::bitmapOp) out.push_back(&op);
    return out;
}
