/*
 * Computes and paints the progress bar. The percentage and the filled width come from the same
 * clamped position, so a position outside the range cannot paint past the frame.
 */
#include "install/progress.h"

#include <algorithm>
#include <cstdio>

Colour progressColour(bool monochrome) {
    return monochrome ? colourBlack : 0x0000FF;
}

namespace {
// A range of 0 or less becomes 1, which keeps the callers' divisions defined; a position of 120 in
// a range of 100 counts as 100.
int clampedPosition(const ProgressBar& bar, int& range) {
    range = bar.range <= 0 ? 1 : bar.range;
    return std::clamp(bar.position, 0, range);
}
} // namespace

int progressPercent(const ProgressBar& bar) {
    int range = 1;
    int position = clampedPosition(bar, range);
    // Multiplied in long long, as position * 100 leaves int above about 21 million. Rounds down:
    // 199 of 200 shows 99%.
    return static_cast<int>(static_cast<long long>(position) * 100 / range);
}

void paintProgressBar(Canvas& canvas, int width, int height, const ProgressBar& bar, bool monochrome) {
    if (width < 3 || height < 3) return;
    canvas.setPen(colourBlack);
    canvas.setBrush(colourWhite, BrushStyle::hollow);
    canvas.drawRectangle(0, 0, width, height);
    const int left = 1, top = 1, right = width - 1, bottom = height - 1;
    const int inner = right - left;
    int range = 1;
    int position = clampedPosition(bar, range);
    // At width 102 the inner width is 100: position 50 of 100 fills 51 pixels, position 0 still
    // fills one, and position 100 would give 101, hence the limit below.
    int filled = static_cast<int>(static_cast<long long>(position) * inner / range) + 1;
    filled = std::min(filled, inner);

    char text[16];
    std::snprintf(text, sizeof text, "%3d%%", progressPercent(bar));
    TextSize size = canvas.textExtent(text);
    int x = left + (inner - size.width) / 2;
    int y = top + (bottom - top - size.height) / 2;

    const Colour a = progressColour(monochrome);
    canvas.setBackgroundMode(BackgroundMode::opaque);
    // The same text twice: white on the fill over the filled part, the fill colour on white
    // over the rest, so that the figure stays readable where the bar crosses it.
    canvas.setClip(left, top, left + filled, bottom);
    canvas.fillRectangle(left, top, left + filled, bottom, a);
    canvas.setTextColour(colourWhite);
    canvas.setBackgroundColour(a);
    canvas.drawText(x, y, text);
    canvas.setClip(left + filled, top, right, bottom);
    canvas.fillRectangle(left + filled, top, right, bottom, colourWhite);
    canvas.setTextColour(a);
    canvas.setBackgroundColour(colourWhite);
    canvas.drawText(x, y, text);
    canvas.clearClip();
}
