/*
 * Turns a path's UTF-8 bytes into the one-byte text a window shows, and an edited text back into a
 * path. Both directions rest on pathCharacters(), which gives one shown byte for each character,
 * so that position k of the shown text is entry k of the list.
 */
#include "platform/paths.h"

#include "platform/text.h"

#include <algorithm>
#include <vector>

namespace {

// One character of a path: where its bytes are, and the byte the window shows for it.
struct PathCharacter {
    size_t at, length;
    char shown;
};

std::vector<PathCharacter> pathCharacters(std::string_view path) {
    std::vector<PathCharacter> out;
    for (size_t i = 0; i < path.size();) {
        size_t length = 1;
        const long c = utf8CharacterAt(path, i, length);
        // A control character (C0, DEL or C1) shows nothing a user could read or type.
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        const int byte = c < 0 || control ? -1 : cp1252OfUnicode(static_cast<char32_t>(c));
        out.push_back({i, length, byte < 0 ? '?' : static_cast<char>(byte)});
        i += length;
    }
    return out;
}

} // namespace

std::string shownPath(std::string_view path) {
    std::string out;
    for (const PathCharacter& c : pathCharacters(path))
        out += c.shown;
    return out;
}

std::string pathFromShown(std::string_view typed, std::string_view original) {
    const std::vector<PathCharacter> chars = pathCharacters(original);
    const size_t n = chars.size();
    size_t head = 0;
    while (head < n && head < typed.size() && typed[head] == chars[head].shown)
        ++head;
    size_t tail = 0;
    // The tail may use only what the head left over, or one character would count twice: original
    // "aa" and typed "a" give head 1, room 0 and tail 0, so the result is "a".
    const size_t room = std::min(n, typed.size()) - head;
    while (tail < room && typed[typed.size() - 1 - tail] == chars[n - 1 - tail].shown)
        ++tail;
    // Character positions become byte offsets here, as one character may take several bytes.
    const size_t headEnd = head < n ? chars[head].at : original.size();
    const size_t tailStart = tail > 0 ? chars[n - tail].at : original.size();
    return std::string(original.substr(0, headEnd)) +
           utf8FromCp1252(typed.substr(head, typed.size() - head - tail)) +
           std::string(original.substr(tailStart));
}

std::string pathUtf8(std::string_view path) {
    std::string out;
    for (size_t i = 0; i < path.size();) {
        size_t length = 1;
        if (utf8CharacterAt(path, i, length) < 0)
            out += "\xEF\xBF\xBD";
        else
            out += path.substr(i, length);
        i += length;
    }
    return out;
}
