// A device to draw on: the screen window, a dialog's client area, a printer page, or a
// recording canvas in tests. Coordinates are device pixels, y downwards, origin top left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// 0x00RRGGBB.
using Colour = uint32_t;
constexpr Colour colourBlack = 0x000000;
constexpr Colour colourWhite = 0xFFFFFF;
// The system colours the main window paints with.
constexpr Colour windowColour = 0xFFFFFF;
constexpr Colour windowTextColour = 0x000000;

// A font as the font choice describes it; the same fields as the 50-byte description the
// settings keep. height < 0: character height in pixels; > 0: cell height; 0: the default.
// width 0: the device picks it. weight 400 normal, 700 bold, 0 default.
struct Font {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName; // at most 31 bytes
    bool operator==(const Font&) const = default;
};

// Size of the 50-byte font description.
constexpr size_t fontDescriptionSize = 50;
// Little-endian 16-bit height, width, escapement, orientation, weight; eight bytes; a 32-byte
// NUL-padded face name.
void encodeFontDescription(const Font& font, uint8_t out[fontDescriptionSize]);
Font decodeFontDescription(const uint8_t in[fontDescriptionSize]);

// Measures of the selected font, in pixels.
struct TextMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

// What a device is: resolution in pixels, size in millimetres, pixels per logical inch.
struct DeviceCaps {
    int horzRes = 0;
    int vertRes = 0;
    int widthMm = 0;
    int heightMm = 0;
    int logPixelsX = 96;
    int logPixelsY = 96;
};

// A picture held in memory: width × height pixels, row by row from the top, 0x00RRGGBB.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
    Colour at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A new bitmap of the given size made by stretching `source` (nearest pixel, lines dropped).
Bitmap stretchBitmap(const Bitmap& source, int width, int height);
// The part x, y, width × height of `source`; empty when it does not lie inside the bitmap.
Bitmap bitmapPart(const Bitmap& source, int x, int y, int width, int height);

enum class PenStyle { solid, none };
enum class BrushStyle { solid, hollow };
enum class BackgroundMode { opaque, transparent };
// How a shrunk bitmap loses lines: colour-on-colour drops them.
enum class StretchMode { colourOnColour, blackOnWhite };

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual DeviceCaps caps() const = 0;

    // The font for the following text; the canvas keeps a copy.
    virtual void selectFont(const Font& font) = 0;
    virtual TextMetrics textMetrics() = 0;
    virtual TextSize textExtent(std::string_view text) = 0;
    // Text (code page 1252) with its top left corner at x, y.
    virtual void drawText(int x, int y, std::string_view text) = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void setBackgroundColour(Colour colour) = 0;
    virtual void setBackgroundMode(BackgroundMode mode) = 0;

    virtual void setPen(Colour colour, int width = 1, PenStyle style = PenStyle::solid) = 0;
    virtual void setBrush(Colour colour, BrushStyle style = BrushStyle::solid) = 0;
    // A line from x1, y1 up to, not including, x2, y2.
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // The outline with the pen, the inside with the brush; right and bottom exclusive.
    virtual void drawRectangle(int left, int top, int right, int bottom) = 0;
    virtual void fillRectangle(int left, int top, int right, int bottom, Colour colour) = 0;
    // Inverts every pixel of the area (the range selection).
    virtual void invertRectangle(int left, int top, int right, int bottom) = 0;
    // `bitmap` stretched to width × height with its top left corner at x, y.
    virtual void drawBitmap(const Bitmap& bitmap, int x, int y, int width, int height,
                            StretchMode mode = StretchMode::colourOnColour) = 0;
    // The part sourceX, sourceY, sourceWidth × sourceHeight of `bitmap` (one picture of a strip
    // of pictures side by side) stretched to width × height at x, y. A source outside the bitmap
    // draws nothing.
    virtual void drawBitmapPart(const Bitmap& bitmap, int sourceX, int sourceY, int sourceWidth,
                                int sourceHeight, int x, int y, int width, int height,
                                StretchMode mode = StretchMode::colourOnColour);
    // Drawing after this call reaches only the rectangle (right and bottom exclusive), until
    // clearClip. A canvas that cannot clip draws everything.
    virtual void setClip(int left, int top, int right, int bottom) {
        (void)left, (void)top, (void)right, (void)bottom;
    }
    virtual void clearClip() {}
};
