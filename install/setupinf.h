// SETUP.INF, the description of an installation: the default destination, the space needed,
// the distribution disks, the copy jobs and the menu groups. The file is read once and
// normalised into one block (`LoadSetupInf`); sections, lines, fields, key values and
// references ("section.key") are then looked up in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A SETUP.INF larger than this is not read (text 393).
constexpr size_t maxSetupInfBytes = 1 << 20;
// A longer line is taken for a damaged file.
constexpr size_t maxSetupInfLine = 1024;

struct InfLine {
    std::string text;   // as normalised: no blanks outside quotes, no comment
    int sourceLine = 0; // 1-based line of the file it came from; 0 for a section's empty string
};

struct SetupInf {
    // The normalised block: every line ended by a NUL, an extra NUL before every section
    // header, and NUL, NUL, byte 26 at the end.
    std::string block;
    // The block's strings in order, the empty ones included.
    std::vector<InfLine> lines;
};

// Normalises `bytes`: blanks and carriage returns dropped outside double quotes, comments
// (";" outside quotes) and empty lines skipped. false with `problem` (naming the line) when the
// file is damaged: a NUL byte, a quote left open at the end of a line, a line longer than
// maxSetupInfLine, a last line without a line end (a file cut short). A byte 26 ends the text;
// a leading UTF-8 byte-order mark is skipped.
bool LoadSetupInf(std::string_view bytes, SetupInf& inf, std::string& problem);

enum class InfLoadStatus {
    ok,
    notFound, // text 372
    tooLarge, // or unreadable: text 393
    damaged,  // `problem` says why
};
InfLoadStatus loadSetupInfFile(const std::string& path, SetupInf& inf, std::string& problem);

// The lines of section `name` (case ignored), without its header. false when there is none.
bool infSection(const SetupInf& inf, std::string_view name, std::vector<const InfLine*>& out);
bool infHasSection(const SetupInf& inf, std::string_view name);

// The fields of a line, field 1 first: split at "," and "=" outside quotes (after the "=" of a
// line with a key), quotes removed, surrounding blanks trimmed.
std::vector<std::string> infFields(std::string_view line);
// The key of a line "key=...", quotes removed and trimmed; false when the line has no key.
bool infKey(std::string_view line, std::string& key);
// The value of `key` in `section` (both case ignored): the text after "=", its enclosing quotes
// removed when it holds no further "," or "=" outside quotes. false when there is none.
bool infKeyValue(const SetupInf& inf, std::string_view section, std::string_view key, std::string& value);
// A text "section.key" (split at the last dot) as the value it names; false when it names
// no existing key.
bool infReference(const SetupInf& inf, std::string_view text, std::string& value);
// The value a reference names, or the text itself.
std::string infResolve(const SetupInf& inf, std::string_view text);

// Case-insensitive equality of two ASCII names.
bool sameName(std::string_view a, std::string_view b);
