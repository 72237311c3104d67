/*
 * Converts text between code page 1252 and UTF-8 one character at a time, with a Unicode code
 * point as the step between, and reads decimal numbers typed by a user. Both directions share the
 * table for bytes 0x80 to 0x9F; the other bytes equal their code points. Input that cannot be
 * converted never stops a conversion: it becomes '?' and is reported to a caller that asks.
 */
#include "platform/text.h"

namespace {
// 0x80..0x9F; zero marks the five bytes without a character.
const char16_t highControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The lead byte tells the length and each following byte carries six bits. The euro sign 0x20AC
// takes three bytes: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, that is E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

char32_t unicodeOfCp1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0 && highControls[byte - 0x80] != 0) return highControls[byte - 0x80];
    return byte;
}

int cp1252OfUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<int>(c);
    // A zero entry cannot match by mistake, since code point 0 has already returned above.
    for (int i = 0; i < 32; ++i)
        if (highControls[i] == c) return 0x80 + i;
    // Mirrors unicodeOfCp1252 for the unassigned bytes: 0x81 gives 0x81 back, but code point 0x80
    // gives -1, because byte 0x80 is the euro sign.
    if (c >= 0x80 && c < 0xA0 && highControls[c - 0x80] == 0) return static_cast<int>(c);
    return -1;
}

std::string utf8FromCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char b : text)
        appendUtf8(out, unicodeOfCp1252(b));
    return out;
}

// `at` must lie inside the text; the first byte is read without a check.
long utf8CharacterAt(std::string_view text, size_t at, size_t& length) {
    // Set first so that each failing return leaves a length of 1 and a caller can step past the
    // bad byte.
    length = 1;
    const unsigned char b = static_cast<unsigned char>(text[at]);
    char32_t c;
    size_t len;
    if (b < 0x80) return b;
    if ((b & 0xE0) == 0xC0) {
        c = b & 0x1F;
        len = 2;
    } else if ((b & 0xF0) == 0xE0) {
        c = b & 0x0F;
        len = 3;
    } else if ((b & 0xF8) == 0xF0) {
        c = b & 0x07;
        len = 4;
    } else {
        return -1;
    }
    if (at + len > text.size()) return -1;
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cont = static_cast<unsigned char>(text[at + k]);
        if ((cont & 0xC0) != 0x80) return -1;
        c = (c << 6) | (cont & 0x3F);
    }
    // Overlong forms are refused so that one character has one spelling.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum 0x80, and is refused. Four bytes can also
    // hold values above 0x10FFFF, the last code point.
    if (c < minimum[len] || c > 0x10FFFF) return -1;
    length = len;
    return static_cast<long>(c);
}

std::string cp1252FromUtf8(std::string_view text, bool* lossy, std::vector<LostCharacter>* lostCharacters) {
    std::string out;
    out.reserve(text.size());
    bool lost = false;
    size_t i = 0;
    while (i < text.size()) {
        size_t len = 1;
        const long c = utf8CharacterAt(text, i, len);
        const int mapped = c < 0 ? -1 : cp1252OfUnicode(static_cast<char32_t>(c));
        if (mapped < 0) {
            // out.size() is read before the '?' is added, so it is the index of that '?'.
            if (lostCharacters)
                lostCharacters->push_back({out.size(), std::string(text.substr(i, len)), c < 0 ? 0 : char32_t(c)});
            out += '?';
            lost = true;
        } else {
            out += static_cast<char>(mapped);
        }
        i += len;
    }
    if (lossy) *lossy = lost;
    return out;
}

double typedDecimal(std::string_view text, bool* ok) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        // From 1e12 on, further digits are passed over without being added, which keeps the value
        // below 1e13 however long the input is.
        if (value < 1e12) value = value * 10 + (text[i] - '0');
    }
    // Point and comma mean the same: "2,5" gives 2 + 5 * 0.1. A point with no digit on either side
    // does not count as a number.
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
            digits = true;
            value += (text[i] - '0') * scale;
        }
    }
    if (i < text.size() && static_cast<unsigned char>(text[i]) == 0xBD) {
        digits = true;
        value += 0.5;
    }
    if (ok) *ok = digits;
    if (!digits) return 0;
    return negative ? -value : value;
}
