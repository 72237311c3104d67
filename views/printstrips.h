#pragma once
// A printed list too wide for the paper at the smallest size it is printed with: the picture is
// cut between its columns into strips as wide as the paper, each printed on pages of its own,
// the row numbers and names of the list (its key) repeated at the left of every strip. The
// renderer draws the whole picture on every page; a strip canvas keeps what belongs to its strip
// and moves it next to the key. Sizes are device pixels of the printer.

#include "platform/canvas.h"
#include "views/print.h"

#include <vector>

// Where the strips of a picture lie, in the x of the unshifted picture on the page.
struct StripPlan {
    int left = 0;     // the picture's left edge (the page margin)
    int keyRight = 0; // the key is [left, keyRight); keyRight = left when nothing is repeated
    struct Strip {
        int from = 0, to = 0; // the part of the picture [from, to) shown beside the key
    };
    std::vector<Strip> strips; // empty: the picture is printed whole, as it is
    int count() const { return strips.empty() ? 1 : static_cast<int>(strips.size()); }
    // The column headings of the first page, [headingTop, headingBottom) in its y, repeated at
    // the top of every later band of rows, where the column numbers would otherwise be missing.
    int headingTop = 0, headingBottom = 0;
    int headingHeight() const { return headingBottom - headingTop; }
};

// Where band `band` (0-based) of a picture begins, when a page shows `pageHeight` of it and
// every band after the first begins with a heading `heading` high.
int32_t bandStart(int band, int pageHeight, int heading);

// A text the renderer drew: its span and the line it stands on (page and top).
struct DrawnText {
    int page = 0, y = 0;
    int left = 0, right = 0;
};

// The texts `draw` draws on pages 1..pages, measured on `device` without drawing.
std::vector<DrawnText> drawnTexts(Canvas& device, const PageDrawer& draw, int pages);

// Cuts a picture whose texts are `texts` into strips of at most `width` pixels beside the key,
// starting at `left`. The cuts fall before a column of the table lines (lines of four texts or
// more), never through a text; the key is every column up to and including the widest one that
// starts within the first `keyChars` characters of `charWidth` pixels (the names), repeated
// only when it takes at most half the width. A picture that fits gives no strips. The heading
// is the first table line of the first page, with what lies above it down to a quarter of the
// way to the next one (a rule above the headings) and up to that next line.
StripPlan planStrips(const std::vector<DrawnText>& texts, int left, int width, int charWidth, int keyChars = 16);

// A canvas that hands everything to `device`: the page canvases below change what they need.
class ForwardingCanvas : public Canvas {
  public:
    explicit ForwardingCanvas(Canvas& device) : device(device) {}

    DeviceCaps caps() const override { return device.caps(); }
    void selectFont(const Font& font) override { device.selectFont(font); }
    TextMetrics textMetrics() override { return device.textMetrics(); }
    TextSize textExtent(std::string_view text) override { return device.textExtent(text); }
    void drawText(int x, int y, std::string_view text) override { device.drawText(x, y, text); }
    void setTextColour(Colour colour) override { device.setTextColour(colour); }
    void setBackgroundColour(Colour colour) override { device.setBackgroundColour(colour); }
    void setBackgroundMode(BackgroundMode mode) override { device.setBackgroundMode(mode); }
    void setPen(Colour colour, int width, PenStyle style) override { device.setPen(colour, width, style); }
    void setBrush(Colour colour, BrushStyle style) override { device.setBrush(colour, style); }
    void drawLine(int x1, int y1, int x2, int y2) override { device.drawLine(x1, y1, x2, y2); }
    void drawRectangle(int left, int top, int right, int bottom) override { device.drawRectangle(left, top, right, bottom); }
    void fillRectangle(int left, int top, int right, int bottom, Colour colour) override {
        device.fillRectangle(left, top, right, bottom, colour);
    }
    void invertRectangle(int left, int top, int right, int bottom) override { device.invertRectangle(left, top, right, bottom); }
    void drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height, StretchMode mode) override {
        device.drawBitmap(bitmap, x, y, width, height, mode);
    }

  protected:
    Canvas& device;
};

// Draws on `device` only what lies between `top` and `bottom` (y; a text by its top), moved
// down by `shift`.
class BandCanvas : public ForwardingCanvas {
  public:
    BandCanvas(Canvas& device, int top, int bottom, int shift) : ForwardingCanvas(device), top(top), bottom(bottom), shift(shift) {}

    void drawText(int x, int y, std::string_view text) override {
        if (y >= top && y < bottom) device.drawText(x, y + shift, text);
    }
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(int left, int t, int right, int b) override {
        if (clip(t, b)) device.drawRectangle(left, t + shift, right, b + shift);
    }
    void fillRectangle(int left, int t, int right, int b, Colour colour) override {
        if (clip(t, b)) device.fillRectangle(left, t + shift, right, b + shift, colour);
    }
    void invertRectangle(int left, int t, int right, int b) override {
        if (clip(t, b)) device.invertRectangle(left, t + shift, right, b + shift);
    }
    void drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height, StretchMode mode) override {
        if (y >= top && y < bottom) device.drawBitmap(bitmap, x, y + shift, width, height, mode);
    }

  private:
    // Cuts [from, to) to the band; false when nothing of it is left.
    bool clip(int& from, int& to) const;
    int top, bottom, shift;
};

// Draws on `device` what strip `strip` (0-based) of `plan` shows: the key where it is, the
// strip's part moved to the key's right edge, nothing else. Texts go with the strip their left
// end lies in; on strips after the first, a text of the key that reaches past it is left out.
class StripCanvas : public ForwardingCanvas {
  public:
    StripCanvas(Canvas& device, const StripPlan& plan, int strip);

    void drawText(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(int left, int top, int right, int bottom) override;
    void fillRectangle(int left, int top, int right, int bottom, Colour colour) override;
    void invertRectangle(int left, int top, int right, int bottom) override;
    void drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height, StretchMode mode) override;

  private:
    // The parts of [x1, x2] this strip shows, each as (shown from, shown to, shift).
    struct Piece {
        int from, to, shift;
    };
    int pieces(int x1, int x2, Piece out[2]) const;
    // Where a point at x is shown; false when this strip does not show it.
    bool place(int x, int& shown) const;

    int keyRight, from, to, shift;
    bool first;
};
