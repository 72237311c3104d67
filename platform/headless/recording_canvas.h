// A canvas that keeps every drawing call, with fixed-pitch metrics: a character is the font's
// width wide (half its height when the width is 0) and the font's height high (16 pixels for
// the default font), so tests know where every text lands.
#pragma once

#include "platform/canvas.h"

#include <string>
#include <vector>

struct CanvasOp {
    enum Kind { textOp, lineOp, rectangleOp, fillOp, invertOp, bitmapOp } kind = textOp;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // text: x1, y1 top left; bitmap: destination
    std::string text;
    Font font;         // the font selected at the time
    Colour colour = 0; // text colour, pen colour, or fill colour
    int bitmapWidth = 0, bitmapHeight = 0;
    // Bitmap: the one drawn (to tell which it was; it need not live longer than the call) and
    // the part of it that was drawn (the whole bitmap unless a part was asked for).
    const Bitmap* source = nullptr;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    StretchMode stretch = StretchMode::colourOnColour;
    Colour background = colourWhite; // text: the background colour at the time
    bool clipped = false;            // a clip rectangle was set at the time:
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};

class RecordingCanvas : public Canvas {
  public:
    RecordingCanvas();
    explicit RecordingCanvas(const DeviceCaps& caps);

    DeviceCaps caps() const override { return deviceCaps; }
    void selectFont(const Font& font) override { current = font; }
    TextMetrics textMetrics() override;
    TextSize textExtent(std::string_view text) override;
    void drawText(int x, int y, std::string_view text) override;
    void setTextColour(Colour colour) override { textColour = colour; }
    void setBackgroundColour(Colour colour) override { backColour = colour; }
    void setBackgroundMode(BackgroundMode mode) override { backMode = mode; }
    void setPen(Colour colour, int width, PenStyle style) override;
    void setBrush(Colour colour, BrushStyle style) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(int left, int top, int right, int bottom) override;
    void fillRectangle(int left, int top, int right, int bottom, Colour colour) override;
    void invertRectangle(int left, int top, int right, int bottom) override;
    void drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height, StretchMode mode) override;
    void drawBitmapPart(const Bitmap& bitmap, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                        int x, int y, int width, int height, StretchMode mode) override;
    void setClip(int left, int top, int right, int bottom) override;
    void clearClip() override { clip.clipped = false; }

    // Character cell of a font on this canvas.
    static int charWidthOf(const Font& font);
    static int heightOf(const Font& font);

    // The first text op whose text equals `text`, or nullptr.
    const CanvasOp* findText(std::string_view text) const;
    // The first text op that contains `part`, or nullptr.
    const CanvasOp* findTextContaining(std::string_view part) const;
    // Every text drawn with its top at y, left to right.
    std::vector<const CanvasOp*> textsOnRow(int y) const;
    // The bitmap ops.
    std::vector<const CanvasOp*> bitmaps() const;
    void clear() { ops.clear(); }

    std::vector<CanvasOp> ops;
    DeviceCaps deviceCaps;
    Font current;
    Colour textColour = colourBlack, backColour = colourWhite, penColour = colourBlack;
    int penWidth = 1;
    PenStyle penStyle = PenStyle::solid;
    Colour brushColour = colourWhite;
    BrushStyle brushStyle = BrushStyle::solid;
    BackgroundMode backMode = BackgroundMode::opaque;
    CanvasOp clip; // only its clip fields count

  private:
    void record(CanvasOp op);
    void recordBitmap(const Bitmap& bitmap, int sourceX, int sourceY, int sourceWidth, int sourceHeight, int x,
                      int y, int width, int height, StretchMode mode);
};
