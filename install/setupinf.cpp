/*
 * Normalisation happens once: LoadSetupInf turns raw bytes into a block of NUL-terminated strings
 * and then cuts that block into inf.lines. The lookups scan those lines from the top on each call
 * and keep no index, so the first section or key of a name wins. infSection finds the lines of a
 * section, infKeyValue searches them for a key, and infReference and infResolve build on that. The
 * lookups need a SetupInf whose loading succeeded, because after a failure its lines are empty
 * while the block may hold part of the text.
 */
#include "install/setupinf.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

std::string lineProblem(int line, const char* what) {
    char buf[120];
    std::snprintf(buf, sizeof buf, "SETUP.INF, line %d: %s", line, what);
    return buf;
}

std::string trimmed(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return std::string(s.substr(a, b - a));
}

// Drops the quotes first and trims afterwards, so blanks just inside the quotes go too: `" a "`
// becomes `a`.
std::string unquoted(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '"') out += c;
    return trimmed(out);
}

// Offset of the first "=" outside quotes that comes before any "," outside quotes, or npos.
size_t keySeparator(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '=') return i;
        // A comma before any "=" makes the line a plain list: `a,b=c` has no key.
        if (c == ',') return std::string_view::npos;
    }
    return std::string_view::npos;
}

bool hasSeparator(std::string_view s) {
    bool quoted = false;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ',' || c == '=')) return true;
    }
    return false;
}

} // namespace

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, independent of the locale; bytes beyond ASCII must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool LoadSetupInf(std::string_view bytes, SetupInf& inf, std::string& problem) {
    inf = SetupInf{};
    std::string& out = inf.block;
    out.reserve(bytes.size() + 8);
    size_t i = 0;
    int line = 1;
    size_t lineStart = 0; // offset of the current source line in `bytes`
    bool quoted = false;
    // Tells a finished line from one cut short when the text ends.
    bool pending = false;         // the current line has produced something
    std::vector<int> firstLineOf; // source line of each line produced
    // The mark an editor may put before a UTF-8 text would hide the first section's header.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") i = lineStart = 3;

    // After a line end (and at the start): skip blank space, line breaks and comment lines;
    // a section header gets an empty string before it.
    auto skipBetweenLines = [&]() {
        // Loops because a comment may be followed by blank lines and further comments. The comment
        // scan stops at the line break without taking it, so the next round counts the line.
        for (;;) {
            while (i < bytes.size() && (blank(bytes[i]) || bytes[i] == '\r' || bytes[i] == '\n')) {
                if (bytes[i] == '\n') {
                    ++line;
                    lineStart = i + 1;
                }
                ++i;
            }
            if (i < bytes.size() && bytes[i] == ';') {
                while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\x1a') {
                    if (i - lineStart >= maxSetupInfLine) return false;
                    ++i;
                }
                continue;
            }
            break;
        }
        // This empty string is what ends the section before it in infSection. A header at the very
        // start gets one too, so the first string is then empty.
        if (i < bytes.size() && bytes[i] == '[') out += '\0';
        return true;
    };

    if (!skipBetweenLines()) {
        problem = lineProblem(line, "the line is too long");
        return false;
    }
    while (i < bytes.size() && bytes[i] != '\x1a') {
        char c = bytes[i];
        // Blanks and carriage returns count towards the limit. A line of 1024 bytes passes, as its
        // line break stands at offset 1024; any other byte at that offset is refused.
        if (i - lineStart >= maxSetupInfLine && c != '\n') {
            problem = lineProblem(line, "the line is too long");
            return false;
        }
        // NUL separates the strings of the block, so one taken from the file would split a line in
        // two.
        if (c == '\0') {
            problem = lineProblem(line, "the file holds a NUL byte (not a text file)");
            return false;
        }
        if (c == '\n') {
            if (quoted) {
                problem = lineProblem(line, "a quote is not closed");
                return false;
            }
            // Empty and comment lines were skipped before the line began, so the string ended here
            // has text and matches one entry of firstLineOf.
            out += '\0';
            pending = false;
            ++i;
            ++line;
            lineStart = i;
            if (!skipBetweenLines()) {
                problem = lineProblem(line, "the line is too long");
                return false;
            }
            continue;
        }
        ++i;
        // Tested before the quote state, so a carriage return is dropped inside quotes as well,
        // while blanks there are kept.
        if (c == '\r') continue;
        if (quoted) {
            out += c; // a quoted text never starts a line: its quote came first
            if (c == '"') quoted = false;
            continue;
        }
        if (blank(c)) continue;
        if (c == ';') {
            // Stops before the line break, which the main loop then handles as the end of the
            // line: `a = 1 ;x` leaves `a=1`.
            while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\x1a') {
                if (bytes[i] == '\0') {
                    problem = lineProblem(line, "the file holds a NUL byte (not a text file)");
                    return false;
                }
                if (i - lineStart >= maxSetupInfLine) {
                    problem = lineProblem(line, "the line is too long");
                    return false;
                }
                ++i;
            }
            continue;
        }
        if (c == '"') quoted = true;
        out += c;
        if (!pending) firstLineOf.push_back(line);
        pending = true;
    }
    if (quoted) {
        problem = lineProblem(line, "a quote is not closed");
        return false;
    }
    // Every line of a whole file ends with a line end: a last line without one is what a copy
    // cut short leaves (a file name or a value may have lost its end), so the file is refused
    // rather than half used. A comment or blank space after the last line end is harmless.
    if (pending) {
        problem = lineProblem(line, "the last line has no line end (the file may be cut short)");
        return false;
    }
    out += '\0';
    out += '\x1a';

    // The strings of the block; the non-empty ones took their source lines in order.
    size_t start = 0, next = 0;
    const size_t end = out.size() - 2;
    while (start < end) {
        size_t stop = out.find('\0', start);
        InfLine l;
        l.text = out.substr(start, stop - start);
        if (!l.text.empty() && next < firstLineOf.size()) l.sourceLine = firstLineOf[next++];
        inf.lines.push_back(std::move(l));
        start = stop + 1;
    }
    return true;
}

InfLoadStatus loadSetupInfFile(const std::string& path, SetupInf& inf, std::string& problem) {
    // Binary mode keeps carriage returns and byte 26 as they are for LoadSetupInf to judge.
    std::ifstream in(path, std::ios::binary);
    if (!in) return InfLoadStatus::notFound;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 when it fails. A file of exactly 1048576 bytes is still read.
    if (size < 0 || static_cast<size_t>(size) > maxSetupInfBytes) return InfLoadStatus::tooLarge;
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    // An empty file skips the read, and a short read counts as unreadable.
    if (size > 0 && !in.read(bytes.data(), size)) return InfLoadStatus::tooLarge;
    return LoadSetupInf(bytes, inf, problem) ? InfLoadStatus::ok : InfLoadStatus::damaged;
}

// The pointers put in `out` lead into inf.lines, so they hold only while that vector is left
// unchanged. Blanks outside quotes are gone from the stored headers: "[my part]" is found as
// "mypart".
bool infSection(const SetupInf& inf, std::string_view name, std::vector<const InfLine*>& out) {
    out.clear();
    const auto& lines = inf.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& t = lines[i].text;
        // The size test comes first because the empty strings are in the list too, and front() and
        // back() need a character. A line such as "[a]x" is no header, yet the empty string before
        // it ends the section above.
        if (t.size() < 2 || t.front() != '[' || t.back() != ']') continue;
        if (i > 0 && !lines[i - 1].text.empty()) continue;
        if (!sameName(std::string_view(t).substr(1, t.size() - 2), name)) continue;
        for (size_t j = i + 1; j < lines.size() && !lines[j].text.empty(); ++j)
            out.push_back(&lines[j]);
        return true;
    }
    return false;
}

bool infHasSection(const SetupInf& inf, std::string_view name) {
    std::vector<const InfLine*> lines;
    return infSection(inf, name, lines);
}

std::vector<std::string> infFields(std::string_view line) {
    size_t key = keySeparator(line);
    std::string_view rest = key == std::string_view::npos ? line : line.substr(key + 1);
    std::vector<std::string> fields;
    bool quoted = false;
    size_t start = 0;
    // Runs one step past the end so that the last field is stored as well. `k=b,"c,d",` gives "b",
    // "c,d" and "", and an empty line gives one empty field.
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest[i] == '"') quoted = !quoted;
        if (i == rest.size() || (!quoted && (rest[i] == ',' || rest[i] == '='))) {
            fields.push_back(unquoted(rest.substr(start, i - start)));
            start = i + 1;
        }
    }
    return fields;
}

bool infKey(std::string_view line, std::string& key) {
    size_t k = keySeparator(line);
    if (k == std::string_view::npos) return false;
    key = unquoted(line.substr(0, k));
    return true;
}

bool infKeyValue(const SetupInf& inf, std::string_view section, std::string_view key, std::string& value) {
    std::vector<const InfLine*> lines;
    if (!infSection(inf, section, lines)) return false;
    for (const InfLine* l : lines) {
        std::string k;
        // infKey has succeeded once this test is passed, so keySeparator below cannot return npos.
        if (!infKey(l->text, k) || !sameName(k, key)) continue;
        std::string_view v = std::string_view(l->text).substr(keySeparator(l->text) + 1);
        // A list keeps its quotes, as they still show which commas separate: `k="a,b"` gives
        // `a,b`, but `k="a,b",c` gives `"a,b",c`.
        value = hasSeparator(v) ? std::string(v) : unquoted(v);
        return true;
    }
    return false;
}

bool infReference(const SetupInf& inf, std::string_view text, std::string& value) {
    // "needed.space.minspace" means key "minspace" in section "needed.space". A dot at either end
    // would leave the section or the key empty, so such a text is no reference.
    size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return false;
    return infKeyValue(inf, text.substr(0, dot), text.substr(dot + 1), value);
}

std::string infResolve(const SetupInf& inf, std::string_view text) {
    std::string value;
    // Resolves one level only: a value that looks like a reference itself is returned as it
    // stands, so references cannot loop. A key with an empty value resolves to "", not to the
    // text.
    return infReference(inf, text, value) ? value : std::string(text);
}
