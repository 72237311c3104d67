/*
 * Copies a list font field by field between the form the settings keep and the form the canvas
 * takes; the way to the settings narrows five numbers to 16 bits, and both ways cut the face name
 * to 31 characters.
 */
#include "shell/fonts.h"

Font fontOfDescription(const FontDescription& d) {
    Font f;
    f.height = d.height;
    f.width = d.width;
    f.escapement = d.escapement;
    f.orientation = d.orientation;
    f.weight = d.weight;
    f.italic = d.italic;
    f.underline = d.underline;
    f.strikeOut = d.strikeOut;
    f.charSet = d.charSet;
    f.outPrecision = d.outPrecision;
    f.clipPrecision = d.clipPrecision;
    f.quality = d.quality;
    f.pitchAndFamily = d.pitchAndFamily;
    f.faceName = d.faceName.substr(0, 31);
    return f;
}

FontDescription descriptionOfFont(const Font& f) {
    // Bounds the number before the cast, which alone would wrap: 40000 is kept as 32767 instead of
    // turning into -25536.
    auto clamp16 = [](int v) { return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
    FontDescription d;
    d.height = clamp16(f.height);
    d.width = clamp16(f.width);
    d.escapement = clamp16(f.escapement);
    d.orientation = clamp16(f.orientation);
    d.weight = clamp16(f.weight);
    d.italic = f.italic;
    d.underline = f.underline;
    d.strikeOut = f.strikeOut;
    d.charSet = f.charSet;
    d.outPrecision = f.outPrecision;
    d.clipPrecision = f.clipPrecision;
    d.quality = f.quality;
    d.pitchAndFamily = f.pitchAndFamily;
    d.faceName = f.faceName.substr(0, 31);
    return d;
}
