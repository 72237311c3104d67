/*
 * Finds where a wide picture can be cut, then shows one piece of it at a time. A first pass runs
 * the renderer against a collecting canvas that draws nothing and records text spans, and
 * planStrips turns those spans into a key, even strips and a heading. A second pass runs the same
 * renderer through StripCanvas, which filters and shifts in x, or BandCanvas, which does so in y.
 * The plan holds positions of the unshifted picture, so both passes must lay it out alike.
 */
#include "views/printstrips.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Measures with the device's fonts, draws nothing, and keeps where every text went.
class TextCollector : public Canvas {
  public:
    explicit TextCollector(Canvas& device) : device(device) {}
    std::vector<DrawnText> texts;
    int page = 0;

    DeviceCaps caps() const override { return device.caps(); }
    // The font must reach the device although nothing is drawn, because textExtent measures with
    // the selected one.
    void selectFont(const Font& font) override { device.selectFont(font); }
    TextMetrics textMetrics() override { return device.textMetrics(); }
    TextSize textExtent(std::string_view text) override { return device.textExtent(text); }
    void drawText(int x, int y, std::string_view text) override {
        // An empty text would count towards the four that make a table line, so it is left out.
        if (text.empty()) return;
        texts.push_back({page, y, x, x + device.textExtent(text).width});
    }
    void setTextColour(Colour) override {}
    void setBackgroundColour(Colour) override {}
    void setBackgroundMode(BackgroundMode) override {}
    void setPen(Colour, int, PenStyle) override {}
    void setBrush(Colour, BrushStyle) override {}
    void drawLine(int, int, int, int) override {}
    void drawRectangle(int, int, int, int) override {}
    void fillRectangle(int, int, int, int, Colour) override {}
    void invertRectangle(int, int, int, int) override {}
    void drawBitmap(const Bitmap&, int, int, int, int, StretchMode) override {}

  private:
    Canvas& device;
};

} // namespace

std::vector<DrawnText> drawnTexts(Canvas& device, const PageDrawer& draw, int pages) {
    TextCollector collector(device);
    for (int page = 1; page <= pages; ++page) {
        collector.page = page;
        draw(collector, page);
    }
    return std::move(collector.texts);
}

StripPlan planStrips(const std::vector<DrawnText>& texts, int left, int width, int charWidth, int keyChars) {
    // Every early return leaves strips empty and keyRight at left, which means the picture is
    // printed whole.
    StripPlan plan;
    plan.left = plan.keyRight = left;
    if (width <= 0 || texts.empty()) return plan;
    int pictureRight = left;
    for (const DrawnText& t : texts) pictureRight = std::max(pictureRight, t.right);
    if (pictureRight <= left + width) return plan;

    // The table lines: a title or a header line has fewer texts, and may run over the columns.
    std::map<std::pair<int, int>, int> perLine;
    // Texts count as one line only when page and y are equal; the map's order also gives the first
    // page's lines from top to bottom later on.
    for (const DrawnText& t : texts) ++perLine[{t.page, t.y}];
    std::vector<std::pair<int, int>> spans;
    for (const DrawnText& t : texts)
        if (perLine[{t.page, t.y}] >= 4) spans.emplace_back(t.left, t.right);
    if (spans.empty()) return plan;
    std::sort(spans.begin(), spans.end());

    // The key: the columns up to the widest that starts near the left edge (the names).
    std::map<int, int> widestAt; // column start -> widest text there
    // With left 100 and charWidth 10 the limit is 260: a number column at 100-130 and names at
    // 150-400 both compete, a column at 420 does not.
    for (const auto& [from, to] : spans)
        if (from < left + keyChars * std::max(1, charWidth)) widestAt[from] = std::max(widestAt[from], to - from);
    int nameStart = left, widest = -1;
    for (const auto& [from, w] : widestAt)
        if (w > widest) nameStart = from, widest = w;
    // The key must hold the longest text of every column up to the names, here 400, not just where
    // the name column starts.
    int keyEnd = left;
    for (const auto& [from, to] : spans)
        if (from <= nameStart) keyEnd = std::max(keyEnd, to);

    // Where a cut may fall: before a column, where no text of a table line runs across.
    std::vector<int> cuts;
    int coveredTo = spans.front().first;
    for (const auto& [from, to] : spans) {
        // The spans are sorted by start, so a start at or beyond everything covered so far is a
        // clear gap. Further rows of the same column start before coveredTo and add no second cut.
        if (cuts.empty() || from >= coveredTo) cuts.push_back(from);
        coveredTo = std::max(coveredTo, to);
    }

    // The key grows to the next cut, 420 in the example. At width 1000 it takes 320 of the 500
    // allowed, which leaves 680 for each strip.
    const auto next = std::lower_bound(cuts.begin(), cuts.end(), keyEnd);
    if (next != cuts.end() && *next - left <= width / 2) plan.keyRight = *next;
    // Strips of at most `room` pixels, each ending at the last cut that keeps it in the room.
    auto cutInto = [&](int room) {
        std::vector<StripPlan::Strip> strips;
        int from = plan.keyRight;
        while (from < pictureRight) {
            int to = from + room;
            if (to < pictureRight) {
                auto after = std::upper_bound(cuts.begin(), cuts.end(), to);
                // Without a cut to the right of `from`, the strip takes its full room, so the loop
                // still advances when one column is wider than the room.
                if (after != cuts.begin() && *std::prev(after) > from) to = *std::prev(after);
            }
            strips.push_back({from, to});
            from = to;
        }
        return strips;
    };
    const int room = std::max(1, width - (plan.keyRight - left));
    plan.strips = cutInto(room);
    // As many strips, but as even as the cuts allow: the last is not left with a column or two.
    int narrow = (pictureRight - plan.keyRight) / plan.count(), wide = room;
    while (narrow < wide) {
        const int middle = narrow + (wide - narrow) / 2;
        // Finds the smallest room that needs no extra strip. With 80-pixel columns every 100 from
        // 420 to a right edge of 2000, room 680 gives three strips ending at 1020, 1620 and the
        // rest; 580 still gives three, [420,920), [920,1420) and [1420,2000), while 579 needs a
        // fourth.
        if (cutInto(middle).size() <= plan.strips.size()) wide = middle;
        else narrow = middle + 1;
    }
    plan.strips = cutInto(wide);

    std::vector<int> firstPage;
    for (const auto& [line, count] : perLine)
        if (line.first == 1 && count >= 4) firstPage.push_back(line.second);
    if (firstPage.size() >= 2) {
        // Table lines at y 200 and 240 give a heading from 190 to 240. With fewer than two such
        // lines both ends stay 0 and nothing is repeated.
        plan.headingTop = firstPage[0] - (firstPage[1] - firstPage[0]) / 4;
        plan.headingBottom = firstPage[1];
    }
    return plan;
}

int32_t bandStart(int band, int pageHeight, int heading) {
    if (band <= 0) return 0;
    // The first band has the full page; later ones lose the heading's height. Pages of 3000 with a
    // heading of 50 begin at 0, 3000 and 5950.
    return static_cast<int32_t>(pageHeight) + static_cast<int32_t>(band - 1) * (pageHeight - heading);
}

bool BandCanvas::clip(int& from, int& to) const {
    // The ends may come in either order. Both are changed in place, so callers pass their own
    // copies.
    if (from > to) std::swap(from, to);
    from = std::max(from, top);
    to = std::min(to, bottom);
    return from <= to;
}

void BandCanvas::drawLine(int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        // The bottom row belongs to the next band, so a rule on the boundary is printed once.
        if (y1 >= top && y1 < bottom) device.drawLine(x1, y1 + shift, x2, y2 + shift);
        return;
    }
    if (x1 == x2) {
        if (clip(y1, y2)) device.drawLine(x1, y1 + shift, x2, y2 + shift);
        return;
    }
    // A slanted line is not cut: it is drawn only when both ends lie in the band.
    if (y1 >= top && y1 < bottom && y2 >= top && y2 < bottom) device.drawLine(x1, y1 + shift, x2, y2 + shift);
}

StripCanvas::StripCanvas(Canvas& device, const StripPlan& plan, int strip) : ForwardingCanvas(device) {
    // An index outside the plan gets an empty strip, so only the key is shown.
    const StripPlan::Strip s = strip >= 0 && strip < static_cast<int>(plan.strips.size())
                                   ? plan.strips[static_cast<size_t>(strip)]
                                   : StripPlan::Strip{plan.keyRight, plan.keyRight};
    keyRight = plan.keyRight;
    from = s.from;
    to = s.to;
    // For the strip [920,1420) beside a key ending at 420 the shift is -500, which puts the column
    // at 920 right next to the key.
    shift = keyRight - from;
    first = strip == 0;
}

bool StripCanvas::place(int x, int& shown) const {
    if (x < keyRight) {
        shown = x;
        return true;
    }
    // The right end is included, unlike for texts, so a vertical rule on a cut closes this strip
    // and also opens the next.
    if (x >= from && x <= to) {
        shown = x + shift;
        return true;
    }
    return false;
}

int StripCanvas::pieces(int x1, int x2, Piece out[2]) const {
    if (x1 > x2) std::swap(x1, x2);
    int n = 0;
    // One piece for the key and one for the strip, so two places in `out` are enough. A rule from
    // 100 to 2000 on strip [920,1420) becomes 100-420 unshifted and 920-1420 shifted by -500,
    // which join at 420.
    if (x1 < keyRight) out[n++] = {x1, std::min(x2, keyRight), 0};
    const int a = std::max(x1, from), b = std::min(x2, to);
    if (a < b) out[n++] = {a, b, shift};
    return n;
}

void StripCanvas::drawText(int x, int y, std::string_view text) {
    if (x < keyRight) {
        // The key stands on every strip; what of it reaches over the strip is the first one's.
        if (first || x + device.textExtent(text).width <= keyRight) device.drawText(x, y, text);
        return;
    }
    // A text is shown whole or not at all; one that starts exactly on the cut goes to the next
    // strip only.
    if (x >= from && x < to) device.drawText(x + shift, y, text);
}

void StripCanvas::drawLine(int x1, int y1, int x2, int y2) {
    if (x1 == x2) {
        int x;
        if (place(x1, x)) device.drawLine(x, y1, x, y2);
        return;
    }
    if (y1 == y2) {
        Piece p[2];
        for (int i = 0, n = pieces(x1, x2, p); i < n; ++i) device.drawLine(p[i].from + p[i].shift, y1, p[i].to + p[i].shift, y2);
        return;
    }
    int a, b;
    // Both ends must move by the same amount, or the slope would change. A line from the key into
    // a later strip is therefore left out.
    if (place(x1, a) && place(x2, b) && a - x1 == b - x2) device.drawLine(a, y1, b, y2);
}

void StripCanvas::drawRectangle(int left, int top, int right, int bottom) {
    Piece p[2];
    for (int i = 0, n = pieces(left, right, p); i < n; ++i)
        device.drawRectangle(p[i].from + p[i].shift, top, p[i].to + p[i].shift, bottom);
}

void StripCanvas::fillRectangle(int left, int top, int right, int bottom, Colour colour) {
    Piece p[2];
    for (int i = 0, n = pieces(left, right, p); i < n; ++i)
        device.fillRectangle(p[i].from + p[i].shift, top, p[i].to + p[i].shift, bottom, colour);
}

void StripCanvas::invertRectangle(int left, int top, int right, int bottom) {
    Piece p[2];
    for (int i = 0, n = pieces(left, right, p); i < n; ++i)
        device.invertRectangle(p[i].from + p[i].shift, top, p[i].to + p[i].shift, bottom);
}

void StripCanvas::drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height, StretchMode mode) {
    int shown;
    // A bitmap is placed by its left edge and keeps its full width, even past the strip's end.
    if (place(x, shown)) device.drawBitmap(bitmap, shown, y, width, height, mode);
}
