/*
 * Converts a Font to and from a fixed 50-byte record, and cuts or scales bitmaps by copying
 * pixels. Encoder and decoder must agree on every offset: five 16-bit numbers, then eight single
 * bytes, then the face name from byte 18. The bitmap functions return a new bitmap, and an empty
 * one stands for a request that cannot be met.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstring>

namespace {
// A value beyond 16 bits is saturated rather than wrapped: a huge height must not turn negative.
void put16(uint8_t* p, int value) {
    auto v = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(value, -32768, 32767)));
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}
// The cast through int16_t restores the sign: the bytes F4 FF read as -12, not 65524.
int get16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
} // namespace

void encodeFontDescription(const Font& font, uint8_t out[fontDescriptionSize]) {
    // Clearing first supplies the padding and the terminating NUL, since at most 31 bytes of the
    // name are copied.
    std::memset(out, 0, fontDescriptionSize);
    put16(out + 0, font.height);
    put16(out + 2, font.width);
    put16(out + 4, font.escapement);
    put16(out + 6, font.orientation);
    put16(out + 8, font.weight);
    out[10] = font.italic;
    out[11] = font.underline;
    out[12] = font.strikeOut;
    out[13] = font.charSet;
    out[14] = font.outPrecision;
    out[15] = font.clipPrecision;
    out[16] = font.quality;
    out[17] = font.pitchAndFamily;
    // The face keeps a terminating NUL inside its 32 bytes.
    std::memcpy(out + 18, font.faceName.data(), std::min<size_t>(font.faceName.size(), 31));
}

Font decodeFontDescription(const uint8_t in[fontDescriptionSize]) {
    Font f;
    f.height = get16(in + 0);
    f.width = get16(in + 2);
    f.escapement = get16(in + 4);
    f.orientation = get16(in + 6);
    f.weight = get16(in + 8);
    f.italic = in[10];
    f.underline = in[11];
    f.strikeOut = in[12];
    f.charSet = in[13];
    f.outPrecision = in[14];
    f.clipPrecision = in[15];
    f.quality = in[16];
    f.pitchAndFamily = in[17];
    const char* face = reinterpret_cast<const char*>(in + 18);
    // The length is bounded because the 32 bytes may hold no NUL; the cut to 31 then matches what
    // the encoder can store.
    f.faceName.assign(face, strnlen(face, 32));
    if (f.faceName.size() > 31) f.faceName.resize(31);
    return f;
}

Bitmap stretchBitmap(const Bitmap& source, int width, int height) {
    Bitmap out;
    if (source.empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rounds down, so sy stays below source.height: 10 rows shrunk to 4 take rows 0, 2, 5 and
        // 7. The product is 64-bit to avoid overflow.
        int sy = static_cast<int>(static_cast<long long>(y) * source.height / height);
        for (int x = 0; x < width; ++x) {
            int sx = static_cast<int>(static_cast<long long>(x) * source.width / width);
            out.pixels[static_cast<size_t>(y) * width + x] = source.at(sx, sy);
        }
    }
    return out;
}

Bitmap bitmapPart(const Bitmap& source, int x, int y, int width, int height) {
    Bitmap out;
    // A part may touch the right or bottom edge but not cross it; nothing is clipped to fit.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > source.width || y + height > source.height)
        return out;
    out.width = width;
    out.height = height;
    out.pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col)
            out.pixels.push_back(source.at(col, row));
    return out;
}

void Canvas::drawBitmapPart(const Bitmap& bitmap, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                            int x, int y, int width, int height, StretchMode mode) {
    // Copies the part out first, so a derived canvas needs to implement just drawBitmap.
    const Bitmap part = bitmapPart(bitmap, sourceX, sourceY, sourceWidth, sourceHeight);
    if (!part.empty()) drawBitmap(part, x, y, width, height, mode);
}
