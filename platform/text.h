// Text conversion between the program's internal text (code page 1252 bytes) and UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 of a code page 1252 text. The five bytes the code page leaves unassigned map to the C1
// controls of the same value, so every byte survives a round trip.
std::string utf8FromCp1252(std::string_view text);

// A character that had to become '?': where the '?' stands in the converted text, the bytes it
// replaced, and its code point (0 for a malformed sequence).
struct LostCharacter {
    size_t at;
    std::string bytes;
    char32_t codePoint;
};

// Code page 1252 of a UTF-8 text. A character the code page lacks, or a malformed sequence,
// becomes '?' and raises `lossy` (when given); `lostCharacters` (when given) gets each of them.
std::string cp1252FromUtf8(std::string_view text, bool* lossy = nullptr,
                           std::vector<LostCharacter>* lostCharacters = nullptr);

// The code point of the UTF-8 character that starts at `text[at]`, and in `length` its bytes; -1
// (length 1) where no well-formed character starts (a stray byte, a cut or overlong sequence).
long utf8CharacterAt(std::string_view text, size_t at, size_t& length);

// The Unicode code point of one code page 1252 byte.
char32_t unicodeOfCp1252(unsigned char byte);
// The code page 1252 byte of a code point; -1 when the code page lacks it.
int cp1252OfUnicode(char32_t codePoint);

// A decimal number as a user types it: blanks, an optional sign, digits, a point or a comma and
// more digits, and a trailing "\xBD" (one half, code page 1252) that adds 0.5 ("1\xBD", "\xBD").
// Read the same whatever the process's locale says. `ok` (when given) is false, and the value
// 0, when the text starts with no number.
double typedDecimal(std::string_view text, bool* ok = nullptr);
