/*
 * Reads a tournament from fixed-column text into the global `tournament` and writes it back in the
 * same layout. On import the text is first split into clean lines and parsed into temporary
 * player, team and header values, which are checked against each other. Only then is the global
 * tournament rebuilt from them, with scores, floats, teams and the pairing list derived in that
 * order. Export checks every player before it writes a character, sorts the standings for the
 * places, and then prints header, team and player lines. Result letters pass through a pair of
 * mapping functions whose answers depend on whether the round has an opponent.
 */
#include "results/trf.h"

#include "platform/text.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "results/trfparts.h"
#include "tournament/filebytes.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace {

// Columns of a player line, 0-based.
constexpr size_t colRank = 4; // 4 digits
// A single character that touches the title: there is no blank between columns 9 and 10, so the
// export format prints the two together.
constexpr size_t colSex = 9;
constexpr size_t colTitle = 10; // 3 characters
constexpr size_t colName = 14;  // 33 characters
// Used for reading and for cutting long names. The export's format string repeats the width as a
// literal 33, so the two have to change together.
constexpr size_t nameWidth = 33;
constexpr size_t colRating = 48;     // 4 digits
constexpr size_t colFederation = 53; // 3 characters
constexpr size_t colFideId = 57;     // 11 digits
constexpr size_t colBirth = 69;      // 10 characters, yyyy/mm/dd
// The value is read by `pointsColumn` and written by `pointsText`; both work in half points.
constexpr size_t colPoints = 80;     // 4 characters

// Title codes of the player record and their TRF forms (2 national master, 3 WFM, 4 FM, 5 WIM,
// 6 IM, 7 WGM, 8 GM).
struct TitleName {
    int code;
    const char* trf;
};
// Code 2 stands here twice. Import accepts either text for it, while export stops at the first
// match and so writes "CM"; the order of the entries therefore matters.
constexpr TitleName titleNames[] = {{8, "GM"}, {7, "WGM"}, {6, "IM"}, {5, "WIM"},
                                    {4, "FM"}, {3, "WFM"}, {2, "CM"}, {2, "WCM"}};

// Notes about replaced characters beyond this many are counted, not listed one by one.
constexpr int listedCharacterNotes = 100;

// One round block of a player line as it was read. `present` separates a blank block from one such
// as "0000 - H", which has no opponent but still counts as a paired round.
struct TrfRound {
    long opponent = 0; // start rank, 0 = none
    char colour = ' ';
    char result = ' ';
    bool present = false; // the block holds anything at all
};

// A player line after parsing, before anything enters the tournament. Numbers and letters are
// checked here, but birth date, title and federation stay text until `storePlayer` converts them.
struct TrfPlayer {
    int lineNumber = 0;
    long rank = 0;
    char sex = ' ';
    std::string title;
    std::string name;
    long rating = 0;
    std::string federation;
    long fideId = 0;
    std::string birth;
    // False when the column is blank or no multiple of a half point; `points` is then -1 and must
    // not be compared with the score.
    bool hasPoints = false;
    int points = 0; // half points of the points column
    // Index 0 is round 1. The length differs between players because blanks at the end of a line
    // are dropped, so an index valid for one player has to be checked for another.
    std::vector<TrfRound> rounds;
};

// Returns false in every case, so that a caller can set the reason and leave in one `return`. The
// first reason stands because the callers return at once.
bool refuse(std::string* detail, const std::string& why) {
    if (detail) *detail = why;
    return false;
}

std::string lineRef(int lineNumber) {
    return "line " + std::to_string(lineNumber) + ": ";
}

} // namespace

// Lines may end before any column. A start beyond the end gives an empty field, where `substr`
// would throw, and a field cut by the end gives what is left: 4 columns at 48 of a 50-character
// line yield 2. The result points into the line and must not outlive it.
std::string_view trfField(std::string_view line, size_t at, size_t width) {
    if (at >= line.size()) return {};
    return line.substr(at, std::min(width, line.size() - at));
}

// Only the view shrinks; no bytes are copied, so the result lives as long as the text behind `s`.
std::string_view trfTrim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Accepts plain digits only, so -1 can mark bad input without clashing with a real value. A blank
// field gives `empty` instead, which lets each caller decide whether a missing number is an error.
// " 12 " gives 12; "1 2", "+5" and too many digits give -1.
long trfNumber(std::string_view s, int maxDigits, long empty) {
    s = trfTrim(s);
    if (s.empty()) return empty;
    if (int(s.size()) > maxDigits) return -1;
    long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Takes year, month and day in that order, split by any single non-digit, and returns 0 for
// whatever cannot be read. Missing parts stay 0, so "1985" is a year alone. "1985/07/03" gives
// 1985, 7, 3, while "1985//07" gives 0 because of the doubled separator.
PackedDate trfDate(std::string_view s, int baseYear) {
    s = trfTrim(s);
    int parts[3] = {0, 0, 0};
    int n = 0;
    // -1 means that no digit has been seen since the last separator. That is how a leading or
    // doubled separator is told from a part whose value is 0.
    long current = -1;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            current = (current < 0 ? 0 : current) * 10 + (c - '0');
            // Stops a long run of digits before it can overflow `current`.
            if (current > 9999) return 0;
        } else if (current >= 0) {
            // A fourth part would be written past the end of `parts`.
            if (n == 3) return 0;
            parts[n++] = int(current);
            current = -1;
        } else {
            return 0;
        }
    }
    // The last part has no separator after it, so the loop has not stored it yet.
    if (current >= 0) {
        if (n == 3) return 0;
        parts[n++] = int(current);
    }
    if (n == 0) return 0;
    int year = parts[0], month = n > 1 ? parts[1] : 0, day = n > 2 ? parts[2] : 0;
    // Two-digit years turn at 70: 69 becomes 2069 and 70 becomes 1970.
    if (year < 100) year += year < 70 ? 2000 : 1900;
    // The packed date gets the year as an offset from `baseYear`, and 0 to 127 is the range let
    // through. Month 0 and day 0 pass, since they mean that the part was not given.
    if (year < baseYear || year > baseYear + 127 || month > 12 || day > 31) return 0;
    return packDate(day, month, year - baseYear);
}

std::string trfDateText(PackedDate d, int baseYear, bool shortYear) {
    // A missing date still fills its width, 8 or 10 blanks, so that text placed after it keeps its
    // column.
    if (d == 0) return std::string(shortYear ? 8 : 10, ' ');
    char out[16];
    int year = baseYear + dateYears(d);
    if (shortYear)
        std::snprintf(out, sizeof out, "%02d/%02d/%02d", year % 100, dateMonth(d), dateDay(d));
    else
        std::snprintf(out, sizeof out, "%04d/%02d/%02d", year, dateMonth(d), dateDay(d));
    return out;
}

// Each control character is replaced one for one, so the length stays the same. The cast to
// unsigned matters: with a signed `char` the letters beyond ASCII would be negative and would be
// blanked too.
std::string trfBlanked(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7f) c = ' ';
    return out;
}

// For messages, without padding: 7 half points become "3.5".
std::string trfPoints(int halfPoints) {
    char b[16];
    std::snprintf(b, sizeof b, "%.1f", halfPoints / 2.0);
    return b;
}

// Callers may pass null when they do not want notes, so they need no test of their own.
void trfNote(std::vector<std::string>* notes, const std::string& note) {
    if (notes) notes->push_back(note);
}

// The letter depends on the opponent as well as on the code: a forfeit win is '+' on a board and
// 'F' without one. Codes with no letter come out as a blank.
char trfResultFor(int code, bool hasOpponent, int opponentCode) {
    if (hasOpponent) {
        switch (code) {
        case codeWin:
            return '1';
        case codeDraw:
            return '=';
        case codeLoss:
            return '0';
        case codeForfeitWin:
            return '+';
        case codeForfeitLoss:
            // A forfeit loss has two letters. 'L' is written when the opponent's own result is a
            // credited one, '-' otherwise; only this case needs `opponentCode`.
            return resultKind(opponentCode) == kindCredited ? 'L' : '-';
        case codeFullCredited:
            return 'W';
        case codeHalfCredited:
            return 'D';
        case codeHalfBye:
            return 'H';
        case codeFullBye:
            return 'U';
        default:
            return ' ';
        }
    }
    // Without an opponent several codes share a letter, so reading back need not give the same
    // code: a half-point bye goes out as 'H' and returns as a half point credited.
    switch (code) {
    case codeFullBye:
        return 'U';
    case codeHalfBye:
    case codeHalfCredited:
        return 'H';
    case codeForfeitWin:
    case codeFullCredited:
        return 'F';
    case codeForfeitLoss:
        return 'Z';
    case codeWin:
        return '+';
    case codeDraw:
        return 'H';
    case codeLoss:
        return '-';
    default:
        return ' ';
    }
}

// Returns -1 for a letter that does not fit the situation. `readPlayerLine` refuses such letters,
// which is why the later conversions can use the result unchecked.
int resultCodeFromTrf(char c, bool hasOpponent) {
    if (hasOpponent) {
        switch (c) {
        case '1':
            return codeWin;
        case '=':
            return codeDraw;
        case '0':
            return codeLoss;
        case '+':
            return codeForfeitWin;
        // Both letters become the same code; which of them an export writes is worked out again
        // from the opponent's result.
        case '-':
        case 'L':
            return codeForfeitLoss;
        case 'W':
            return codeFullCredited;
        case 'D':
            return codeHalfCredited;
        // A board with a blank result is a game whose result is not known yet, and it adds nothing
        // to the score.
        case ' ':
            return codeNone;
        default:
            return -1;
        }
    }
    switch (c) {
    case 'U':
        return codeFullBye;
    case 'H':
    case '=':
    case 'D':
        return codeHalfCredited;
    case 'F':
    case 'W':
    case '1':
        return codeFullCredited;
    case '+':
        return codeForfeitWin;
    case 'Z':
    case '-':
    case '0':
    case 'L':
    // Without an opponent a blank is a round not played, stored as a forfeit loss. Blank blocks
    // and rounds beyond the end of a short line all end up here.
    case ' ':
        return codeForfeitLoss;
    default:
        return -1;
    }
}

namespace {

// Whether the bytes are UTF-8 with at least one character beyond ASCII.
bool isUtf8BeyondAscii(std::string_view s) {
    // Stays false for pure ASCII, which reads the same either way. A single malformed sequence
    // settles that the whole text is single-byte.
    bool beyond = false;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The length follows from the top bits of the first byte: 0xC3 shifted right by 5 is 6, so
        // 2 bytes. 0 marks a byte that cannot start a character, such as a continuation byte.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // 0xC0 and 0xC1 could only begin an overlong form of an ASCII character. The size test has
        // to come before the loop that reads the following bytes.
        if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        beyond = beyond || n > 1;
        i += n;
    }
    return beyond;
}

} // namespace

namespace {

// The 4-character points column: half points, or -1 with `ok` false when it holds no number.
int pointsColumn(std::string_view s, bool& ok) {
    // `strtod` needs a terminating NUL, which a view into the line does not have.
    const std::string v(trfTrim(s));
    char* end = nullptr;
    const double x = std::strtod(v.c_str(), &end);
    // Half points have to be whole: "5.5" gives 11, while "5.3" gives 10.6 and is rejected. Since
    // "-0.5" gives a valid -1, only `ok` tells success from failure.
    const double half = x * 2;
    // The range first: "9e99" fits the four characters and no whole number (nor does a NaN).
    ok = !v.empty() && *end == 0 && std::fabs(half) < 30000 && half == std::trunc(half);
    return ok ? int(half) : -1;
}

// The file as lines of the program's character set, with a note for every character that
// had to be replaced.
struct TextLines {
    // Entry n is line n + 1 of the file. Empty lines are kept, so that messages name the line a
    // text editor shows.
    std::vector<std::string> lines;
};

// "13", "13-16": columns (1-based) of a line, consecutive ones as a range.
std::string columnList(const std::vector<size_t>& columns) {
    // Expects ascending 0-based columns. {12, 13, 14, 15, 20} gives "13-16, 21": the inner loop
    // runs `j` to the end of a consecutive stretch, and the next search starts after it.
    std::string out;
    for (size_t i = 0; i < columns.size();) {
        size_t j = i;
        while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1)
            ++j;
        out += (out.empty() ? "" : ", ") + std::to_string(columns[i] + 1);
        if (j > i) out += "-" + std::to_string(columns[j] + 1);
        i = j + 1;
    }
    return out;
}

// Decides on one encoding for the whole text, then converts and cleans it line by line. Nothing is
// refused here; what gets replaced is reported through `notes`.
TextLines splitLines(const uint8_t* data, size_t size, std::vector<std::string>* notes) {
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    // The byte order mark would otherwise shift the first line by three columns and hide its line
    // code.
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    TextLines out;
    // Files written as UTF-8 are read in the program's character set, so that the columns of a
    // player line count characters, as they do in the single-byte files FIDE started with.
    const bool utf8 = isUtf8BeyondAscii(raw);
    // `told` ends the single notes at the limit; `untold` counts the rest for one closing note, so
    // a file in the wrong encoding cannot flood the list.
    int told = 0, untold = 0;
    auto tell = [&](const std::string& note) {
        if (told < listedCharacterNotes) {
            trfNote(notes, note);
            ++told;
        } else {
            ++untold;
        }
    };
    size_t at = 0;
    int number = 0;
    while (at < raw.size()) {
        size_t end = raw.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = raw.size();
        std::string_view piece = raw.substr(at, end - at);
        at = end;
        // CR, LF and CR LF each count as one line end, and the order of these two tests is what
        // joins CR LF. Counted separately, they would give an empty line after each real one and
        // wrong line numbers.
        if (at < raw.size() && raw[at] == '\r') ++at;
        if (at < raw.size() && raw[at] == '\n') ++at;
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::string line;
        if (utf8) {
            std::vector<LostCharacter> lost;
            line = cp1252FromUtf8(piece, nullptr, &lost);
            // Every character the line lost, with its column, in one note.
            std::string which;
            for (const LostCharacter& c : lost) {
                char what[40];
                // `codePoint` is 0 when the bytes formed no character; the raw byte is then the
                // only thing to report.
                if (c.codePoint)
                    std::snprintf(what, sizeof what, "U+%04X at column %zu", unsigned(c.codePoint), c.at + 1);
                else
                    std::snprintf(what, sizeof what, "the byte 0x%02X (not UTF-8) at column %zu",
                                  unsigned(static_cast<unsigned char>(c.bytes[0])), c.at + 1);
                which += (which.empty() ? "" : ", ") + std::string(what);
            }
            if (!lost.empty())
                tell(where + which + (lost.size() == 1 ? " has" : " have") +
                     " no place in the program's character set and became \"?\"");
        } else {
            line = std::string(piece);
        }
        // Control characters have no place in a text file of columns; a NUL would cut a name
        // short in every list. They count as blanks.
        std::vector<size_t> controls;
        // Runs after the conversion, so that the reported columns count characters. A tab becomes
        // one blank and is not expanded, which keeps the columns behind it in place.
        for (size_t k = 0; k < line.size(); ++k) {
            const unsigned char c = static_cast<unsigned char>(line[k]);
            if (c >= 0x20 && c != 0x7f) continue;
            controls.push_back(k);
            line[k] = ' ';
        }
        if (!controls.empty())
            tell(where +
                 (controls.size() == 1 ? "the control character at column "
                                       : "the control characters at columns ") +
                 columnList(controls) + (controls.size() == 1 ? " became a blank" : " became blanks"));
        // Blanks at the end of a line say nothing (the export writes none).
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out.lines.push_back(std::move(line));
    }
    if (untold > 0)
        trfNote(notes,
                "and " + std::to_string(untold) + " lines more with characters replaced in the same way");
    return out;
}

// Checks what one line can show by itself; anything that needs the other players waits for
// `checkPlayers`. An unreadable birth date or points column does not refuse the line, unlike a bad
// rank, rating or FIDE number.
bool readPlayerLine(std::string_view line, int lineNumber, TrfPlayer& p, std::string* detail) {
    p.lineNumber = lineNumber;
    // A blank field gives -1 here, so missing, malformed and zero ranks all fail the one test
    // below.
    p.rank = trfNumber(trfField(line, colRank, 4), 4, -1);
    if (p.rank <= 0) return refuse(detail, lineRef(lineNumber) + "the start rank is missing or not a number");
    std::string_view sex = trfField(line, colSex, 1);
    p.sex = sex.empty() ? ' ' : sex[0];
    p.title = trfTrim(trfField(line, colTitle, 3));
    p.name = trfTrim(trfField(line, colName, nameWidth));
    // A player without a name could not be told apart in any list, nor entered here.
    if (p.name.empty()) return refuse(detail, lineRef(lineNumber) + "the player has no name");
    p.rating = trfNumber(trfField(line, colRating, 4), 4);
    if (p.rating < 0) return refuse(detail, lineRef(lineNumber) + "the rating is not a number");
    p.federation = trfTrim(trfField(line, colFederation, 3));
    p.fideId = trfNumber(trfField(line, colFideId, 11), 10);
    // The record keeps the number in 32 signed bits, so ten digits alone are not a tight enough
    // limit.
    if (p.fideId < 0 || p.fideId > 2147483647L)
        return refuse(detail, lineRef(lineNumber) + "the FIDE number is not a number");
    p.birth = trfTrim(trfField(line, colBirth, 10));
    p.points = pointsColumn(trfField(line, colPoints, 4), p.hasPoints);
    // The length of the line decides how many blocks there are. The last block may be cut short;
    // its missing colour or result is then read as a blank.
    for (size_t r = 0; trfRoundColumn + r * trfRoundWidth < line.size(); ++r) {
        if (r >= size_t(maxRounds)) return refuse(detail, lineRef(lineNumber) + "more than 200 rounds");
        std::string_view block = trfField(line, trfRoundColumn + r * trfRoundWidth, 8);
        TrfRound round;
        round.present = !trfTrim(block).empty();
        if (round.present) {
            const std::string where = lineRef(lineNumber) + "round " + std::to_string(r + 1) + ": ";
            // "0000" and a blank opponent both give 0, meaning none. The block still counts as
            // present if it holds anything else.
            round.opponent = trfNumber(trfField(block, 0, 4), 4);
            if (round.opponent < 0) return refuse(detail, where + "the opponent is not a number");
            std::string_view colour = trfField(block, 5, 1);
            std::string_view result = trfField(block, 7, 1);
            round.colour = colour.empty() ? ' ' : colour[0];
            round.result = result.empty() ? ' ' : result[0];
            // Later comparisons and the stored colour look at the small letters only.
            if (round.colour == 'W') round.colour = 'w';
            if (round.colour == 'B') round.colour = 'b';
            if (round.colour != 'w' && round.colour != 'b' && round.colour != '-' && round.colour != ' ')
                return refuse(detail, where + "unknown colour");
            if (resultCodeFromTrf(round.result, round.opponent > 0) < 0)
                return refuse(detail, where + "unknown result code");
        }
        // Blank blocks are added too; leaving one out would move all later rounds one place
        // forward.
        p.rounds.push_back(round);
    }
    return true;
}

// Whether two players' codes can be the two sides of one board: those of a board result, or a
// forfeit loss against a point credited.
bool resultsGoTogether(int a, int b) {
    // Takes `a` as the first side only. `checkPlayers` asks once from each player of a board, so a
    // pair has to be found both ways round.
    for (int type = 0; type <= resultHalfEach; ++type) {
        const ResultCodes c = resultTypeCodes(type);
        if (c.white == a && c.black == b) return true;
    }
    return (a == codeFullCredited && b == codeForfeitLoss) || (a == codeForfeitLoss && b == codeFullCredited);
}

// Players by start rank; each opponent must name the player back in the same round.
bool checkPlayers(std::vector<TrfPlayer>& list, std::map<long, int>& indexOfRank, size_t& roundsSeen,
                  size_t& roundsPaired, std::string* detail) {
    // The sorted position becomes the player's index in the tournament, and `indexOfRank` turns
    // ranks from the file into it. Gaps close up: ranks 1, 3 and 7 get the indexes 0, 1 and 2, and
    // later the pairing numbers 1, 2 and 3.
    std::sort(list.begin(), list.end(),
              [](const TrfPlayer& a, const TrfPlayer& b) { return a.rank < b.rank; });
    size_t poolBytes = 0;
    // `roundsSeen` is the largest number of blocks on a line; `roundsPaired` ends at the last
    // round in which some player's block holds anything.
    roundsSeen = roundsPaired = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!indexOfRank.emplace(list[i].rank, int(i)).second)
            return refuse(detail, "start rank " + std::to_string(list[i].rank) + " appears twice");
        poolBytes += list[i].name.size();
        roundsSeen = std::max(roundsSeen, list[i].rounds.size());
    }
    if (poolBytes > size_t(namePoolSize)) return refuse(detail, "the names do not fit the name pool");
    for (const TrfPlayer& p : list)
        for (size_t r = 0; r < p.rounds.size(); ++r)
            if (p.rounds[r].present) roundsPaired = std::max(roundsPaired, r + 1);
    for (const TrfPlayer& p : list) {
        for (size_t r = 0; r < p.rounds.size(); ++r) {
            const TrfRound& x = p.rounds[r];
            if (x.opponent == 0) continue;
            auto it = indexOfRank.find(x.opponent);
            std::string where =
                "start rank " + std::to_string(p.rank) + ", round " + std::to_string(r + 1) + ": ";
            // Has to come before the list is indexed through `it`, which may be the end of the
            // map.
            if (it == indexOfRank.end() || x.opponent == p.rank)
                return refuse(detail, where + "the opponent is not in the list");
            const TrfPlayer& o = list[size_t(it->second)];
            if (r >= o.rounds.size() || o.rounds[r].opponent != p.rank)
                return refuse(detail, where + "the opponent does not name the player back");
            char oc = o.rounds[r].colour;
            // A colour on one side demands the opposite one on the other. As both players are
            // visited, 'w' against '-' is caught from the side of the 'w'; two players without a
            // colour pass.
            if ((x.colour == 'w' && oc != 'b') || (x.colour == 'b' && oc != 'w'))
                return refuse(detail, where + "both players have the same colour");
            if (!resultsGoTogether(resultCodeFromTrf(x.result, true),
                                   resultCodeFromTrf(o.rounds[r].result, true)))
                return refuse(detail, where + "the results of the two players do not go together");
        }
    }
    return true;
}

// Converts the parsed text into the record. Text it does not know is not an error: an unknown sex
// or title becomes 0, and so does an unreadable date.
void storePlayer(const TrfPlayer& p, PlayerRecord& rec, int index, int baseYear) {
    rec.pairingNumber = static_cast<int16_t>(index + 1);
    rec.sex = (p.sex == 'm' || p.sex == 'M')                                   ? 1
              : (p.sex == 'w' || p.sex == 'W' || p.sex == 'f' || p.sex == 'F') ? 2
                                                                               : 0;
    int title = 0;
    for (const TitleName& n : titleNames)
        if (p.title == n.trf) title = n.code;
    // The rating column is the international rating: a player with one is rated (title 1), as
    // the player dialog makes him, so that editing him later does not change his title and
    // with it his start rank.
    if (title == 0 && (p.fideId > 0 || p.rating > 0)) title = 1;
    rec.title = static_cast<int8_t>(title);
    rec.fideRating = static_cast<int16_t>(std::min(p.rating, 9999L));
    rec.nationalRating = rec.fideRating;
    rec.fideId = static_cast<int32_t>(p.fideId);
    // The federation as the file gives it: a blank one stays blank.
    std::memset(rec.federation, 0, 3);
    for (size_t k = 0; k < 3 && k < p.federation.size(); ++k)
        rec.federation[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(p.federation[k])));
    rec.birthDate = trfDate(p.birth, baseYear);
}

// TRF keeps no float history; it follows from the scores before each round, as the pairing
// records it: the higher-scored of two opponents floated down (-1), the other up (+1), and a
// bye counts as floating down. The last three rounds are kept.
void deriveFloats(size_t roundsPaired) {
    // Expects the cells and `initialPoints` to be final, because it replays the scores from them
    // round by round.
    Tournament& t = tournament;
    std::vector<int> before(size_t(t.playerCount));
    for (int i = 0; i < t.playerCount; ++i)
        before[size_t(i)] = t.players[size_t(i)].initialPoints;
    // One flat row of `roundsPaired` markers for each player; rounds without a float stay 0.
    std::vector<int8_t> marker(size_t(t.playerCount) * roundsPaired, 0);
    for (size_t r = 0; r < roundsPaired; ++r) {
        for (int i = 0; i < t.playerCount; ++i) {
            const RoundCell& c = cell(i, int(r));
            int8_t& m = marker[size_t(i) * roundsPaired + r];
            if (c.opponent >= 0) {
                int mine = before[size_t(i)], theirs = before[size_t(c.opponent)];
                // With 4 half points against 3, the first player gets -1 and the second +1.
                m = int8_t(mine > theirs ? -1 : mine < theirs ? 1 : 0);
            } else if (resultKind(c.result) == kindBye) {
                m = -1;
            }
        }
        // A second pass on purpose: scores added while the markers are being set would compare one
        // player's score before the round with another's after it.
        for (int i = 0; i < t.playerCount; ++i) {
            int code = cell(i, int(r)).result;
            if (resultKind(code) != kindNone) before[size_t(i)] += ResultPoints(code);
        }
    }
    for (int i = 0; i < t.playerCount; ++i) {
        PlayerRecord& rec = t.players[size_t(i)];
        // `back` counts from the last paired round, 0 being that round itself. After two rounds,
        // `at(2)` has nothing to look at and gives 0.
        auto at = [&](size_t back) {
            return back < roundsPaired ? marker[size_t(i) * roundsPaired + roundsPaired - 1 - back]
                                       : int8_t(0);
        };
        rec.floatThisRound = at(0);
        rec.floatLastRound = at(1);
        rec.floatTwoRoundsAgo = at(2);
    }
}

} // namespace

bool importTrf(const uint8_t* data, size_t size, std::string* detail, std::vector<std::string>* notes) {
    // Collected locally and handed over only at the end, so a refused import leaves the caller's
    // notes as they were.
    std::vector<std::string> noted;
    const TextLines text = splitLines(data, size, &noted);
    std::vector<TrfPlayer> list;
    std::vector<TrfTeamLine> teamLines;
    TrfHeader header;
    const int baseYear = tournament.dateBaseYear;

    for (size_t n = 0; n < text.lines.size(); ++n) {
        const std::string& line = text.lines[n];
        const int lineNumber = int(n + 1);
        if (line.size() > 4096) return refuse(detail, lineRef(lineNumber) + "the line is too long");
        // Too short for a line code. The line is skipped but still counted in the numbering.
        if (line.size() < 3) continue;
        std::string_view code = std::string_view(line).substr(0, 3);
        if (code == "001") {
            if (list.size() >= size_t(maxPlayers))
                return refuse(detail, lineRef(lineNumber) + "more players than the program can hold");
            TrfPlayer p;
            if (!readPlayerLine(line, lineNumber, p, detail)) return false;
            list.push_back(std::move(p));
        } else if (code == "013") {
            TrfTeamLine team;
            if (!readTrfTeamLine(line, lineNumber, team, detail)) return false;
            teamLines.push_back(std::move(team));
        } else if (!readTrfHeaderLine(code, line, lineNumber, baseYear, header, detail, &noted)) {
            return false;
        }
    }
    if (list.empty()) return refuse(detail, "the file holds no player lines");
    std::map<long, int> indexOfRank;
    size_t roundsSeen = 0, roundsPaired = 0;
    if (!checkPlayers(list, indexOfRank, roundsSeen, roundsPaired, detail)) return false;
    // The largest claim wins, with at least one round: a header with 9 rounds and 5 paired ones
    // give 9, a header without a number gives 5.
    size_t roundCount = std::max({roundsSeen, size_t(header.rounds), roundsPaired, size_t(1)});

    // Build into the global tournament; the old one comes back on any refusal.
    if (tournament.players.size() < size_t(maxPlayers)) allocateFixedTables();
    Tournament saved = tournament;
    // From the copy onwards every refusal must go through `fail`, as a plain `refuse` would leave
    // a half-built tournament behind. It moves the copy away, so it can serve once and must be
    // followed by a return.
    auto fail = [&](const std::string& why) {
        tournament = std::move(saved);
        return refuse(detail, why);
    };
    // Needs the pairing system of the old tournament, so it has to run before `newTournament`.
    freeRoundTables(tournament.event.pairingSystem);
    newTournament(true);
    Tournament& t = tournament;
    // Tables and their counters are emptied together. Without paired rounds nothing fills them
    // again, and the counters then match the empty tables.
    t.matrix.clear();
    t.encounterGames.clear();
    t.currentPairings.clear();
    t.shownPairings.clear();
    t.roundsPaired = 0;
    t.roundCapacity = 0;
    t.playerCapacity = 0;
    t.cellCount = 0;
    t.pairingCapacity = 0;
    t.boardCount = 0;
    EventBlock& e = t.event;
    e.pairingSystem = static_cast<int16_t>(trfSystemOf(header, false));
    e.teamTournament = 0;
    e.rankByBoardPoints = 0;
    applyTrfHeader(header);
    // Set after the header has been applied, so that the count covering every block read is the
    // one that stands.
    e.plannedRounds = static_cast<int16_t>(roundCount);
    t.roundCount = static_cast<int16_t>(roundCount);
    e.expectedPlayers = static_cast<int16_t>(list.size());

    for (const TrfPlayer& p : list) {
        int i = appendPlayer(p.name);
        if (i < 0) return fail("the players do not fit the player table");
        storePlayer(p, t.players[size_t(i)], i, t.dateBaseYear);
    }

    if (roundsPaired > 0) {
        if (!createRoundTables()) return fail("the round matrix cannot hold so many players and rounds");
        t.roundsPaired = static_cast<int16_t>(roundsPaired);
        t.shownRound = t.roundsPaired;
        for (size_t i = 0; i < list.size(); ++i) {
            const TrfPlayer& p = list[i];
            for (size_t r = 0; r < roundsPaired; ++r) {
                RoundCell& c = cell(int(i), int(r));
                // A line with 3 blocks in a tournament of 5 paired rounds gets default rounds 4
                // and 5: no opponent, no colour and, through the blank result, a forfeit loss.
                TrfRound x = r < p.rounds.size() ? p.rounds[r] : TrfRound{};
                bool paired = x.opponent > 0;
                // The lookup cannot add an entry, since `checkPlayers` has found every opponent in
                // the map. -1 marks a round without an opponent.
                c.opponent = paired ? static_cast<int16_t>(indexOfRank[x.opponent]) : int16_t(-1);
                c.colour = static_cast<int8_t>(x.colour == 'w' ? 1 : x.colour == 'b' ? -1 : 0);
                c.result = static_cast<uint8_t>(resultCodeFromTrf(x.result, paired));
            }
        }
        // TRF has the result of each game, not the game points of an encounter: none is known.
        if (e.pairingSystem % 2 == 1)
            std::fill(t.encounterGames.begin(), t.encounterGames.end(), int16_t(-1));
    }
    for (int i = 0; i < t.playerCount; ++i) {
        PlayerRecord& rec = t.players[size_t(i)];
        int score = 0;
        for (size_t r = 0; r < roundsPaired; ++r) {
            int code = cell(i, int(r)).result;
            if (resultKind(code) != kindNone) score += ResultPoints(code);
        }
        // Points the results do not explain were brought into the tournament (a late entry,
        // an accelerated start); fewer points than the results give are the file's mistake.
        const TrfPlayer& p = list[size_t(i)];
        if (p.hasPoints && p.points > score) {
            // A column of 4.0 is 8 half points; if the results give 6, the 2 left over become
            // `initialPoints` and the score is 8 again.
            rec.initialPoints = static_cast<int16_t>(p.points - score);
            trfNote(&noted, lineRef(p.lineNumber) + trfPoints(p.points) + " points, " +
                                trfPoints(rec.initialPoints) +
                                " more than the results give: kept as points brought in");
        } else if (p.hasPoints && p.points < score) {
            trfNote(&noted, lineRef(p.lineNumber) + trfPoints(p.points) + " points, but the results give " +
                                trfPoints(score) + ": the results count");
        }
        rec.score = static_cast<int16_t>(rec.initialPoints + score);
    }
    // Comes after the loop above because the floats start from `initialPoints`.
    if (roundsPaired > 0) deriveFloats(roundsPaired);
    buildTrfTeams(teamLines, indexOfRank, header, &noted);
    if (roundsPaired > 0) {
        // The current-round list holds the boards of the last round in board order, as if that
        // round had just been formed.
        --t.roundsPaired;
        // Both calls name the same 0-based round: after 5 rounds that is index 4, first with
        // `roundsPaired` at 4 and then with it back at 5. The counter has to be restored between
        // them.
        rebuildPairingList(t.roundsPaired);
        ++t.roundsPaired;
        rebuildPairingList(t.roundsPaired - 1);
    }
    t.modified = true;
    if (notes) notes->insert(notes->end(), noted.begin(), noted.end());
    return true;
}

bool importTrfFile(const std::string& path, std::string* detail, std::vector<std::string>* notes) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) return refuse(detail, "cannot open the file"); // the caller names it
    return importTrf(bytes.data(), bytes.size(), detail, notes);
}

namespace {

// The points column: one decimal while that fits its four characters, whole points without.
bool pointsText(int halfPoints, char (&out)[8]) {
    // The limits are what four characters hold: -19 prints "-9.5" and 199 prints "99.5". Above
    // that only whole points fit, so 200 prints " 100" while 201 is refused. On refusal `out` is
    // not written.
    if (halfPoints >= -19 && halfPoints <= 199) {
        std::snprintf(out, sizeof out, "%4.1f", halfPoints / 2.0);
        return true;
    }
    if (halfPoints % 2 == 0 && halfPoints >= -1998 && halfPoints <= 19998) {
        std::snprintf(out, sizeof out, "%4d", halfPoints / 2);
        return true;
    }
    return false;
}

} // namespace

// Runs through all players twice: first to refuse or note, then to write. Every refusal happens
// before the first text is added, so a failed export leaves `out` empty.
bool exportTrf(std::string& out, std::string* detail, std::vector<std::string>* notes) {
    const Tournament& t = tournament;
    out.clear();
    std::vector<int> byNumber(size_t(t.playerCount));
    for (int i = 0; i < t.playerCount; ++i)
        byNumber[size_t(i)] = i;
    // Lines go out by start rank, and the sorting also puts equal ranks side by side, which the
    // duplicate test below relies on.
    std::stable_sort(byNumber.begin(), byNumber.end(), [&](int a, int b) {
        return t.players[size_t(a)].pairingNumber < t.players[size_t(b)].pairingNumber;
    });
    // What the import would refuse is not written.
    int rated = 0;
    for (size_t k = 0; k < byNumber.size(); ++k) {
        const PlayerRecord& p = t.players[size_t(byNumber[k])];
        const std::string number = std::to_string(p.pairingNumber);
        if (p.pairingNumber < 1 || p.pairingNumber > 9999)
            return refuse(detail, "player " + std::string(playerName(byNumber[k])) + " has the start rank " +
                                      number + ", which TRF cannot hold");
        if (k > 0 && t.players[size_t(byNumber[k - 1])].pairingNumber == p.pairingNumber)
            return refuse(detail, "two players have the start rank " + number);
        if (trfTrim(playerName(byNumber[k])).empty())
            return refuse(detail, "start rank " + number + " has no name");
        // The same choice of rating is made again when the line is written; the two must agree, or
        // the four-digit check would cover another number.
        const int rating = p.fideRating > 0 ? p.fideRating : std::max<int>(p.nationalRating, 0);
        if (rating > 9999)
            return refuse(detail, "start rank " + number + ": the rating " + std::to_string(rating) +
                                      " does not fit the four digits of TRF");
        char points[8];
        if (!pointsText(p.score, points))
            return refuse(detail, "start rank " + number + ": " + trfPoints(p.score) +
                                      " points do not fit the four characters of the points column");
        if (rating > 0) ++rated;
        // A points column below what the results give is read as the file's mistake: points
        // taken off come back as the results alone.
        if (p.initialPoints < 0)
            trfNote(notes, "start rank " + number + ": the " + trfPoints(-p.initialPoints) +
                               " points taken off are in the points column, but an import takes the results");
    }
    out += trfHeaderLines(rated);
    out += trfTeamLines();

    // Places from the standings; the order list is restored for the view that was shown.
    std::vector<int> place(size_t(t.playerCount), 0);
    {
        // `SortEntrants` works from these globals, so they are saved, set for the standings and
        // put back. The second sort then rebuilds `t.order` for the old view; leaving the block
        // early would skip both.
        int16_t oldView = ViewMode;
        bool oldTeamView = teamView;
        ViewMode = 114;
        teamView = false;
        SortEntrants();
        // A player who does not appear in the order keeps place 0.
        for (int k = 0; k < t.playerCount && size_t(k) < t.order.size(); ++k) {
            int p = t.order[size_t(k)];
            if (p >= 0 && p < t.playerCount) place[size_t(p)] = k + 1;
        }
        ViewMode = oldView;
        teamView = oldTeamView;
        SortEntrants();
    }

    for (int i : byNumber) {
        const PlayerRecord& p = t.players[size_t(i)];
        char head[160];
        std::string name(trfTrim(playerName(i)));
        // A line break or a tab inside a name would end the line or move its columns: such a
        // character goes out as a blank, as the import reads it.
        if (const std::string blanked = trfBlanked(name); blanked != name) {
            trfNote(notes, "start rank " + std::to_string(p.pairingNumber) +
                               ": control characters in the name are written as blanks");
            name = std::string(trfTrim(blanked));
        }
        if (name.size() > nameWidth) {
            trfNote(notes, "start rank " + std::to_string(p.pairingNumber) + ": the name is cut to the " +
                               std::to_string(nameWidth) + " characters of its column");
            // Trimmed again because the cut can fall right after a blank between two names.
            name = std::string(trfTrim(name.substr(0, nameWidth)));
        }
        std::string title;
        // Titles outside the table, among them the 1 that import gives to rated players, leave the
        // column blank; import derives that 1 again from the rating or the FIDE number.
        for (const TitleName& n : titleNames)
            if (n.code == p.title) {
                title = n.trf;
                break;
            }
        // Built with an explicit length because a full code has no terminator.
        std::string fed(p.federation, 3);
        for (char& c : fed)
            if (c == 0) c = ' ';
        std::string fide = p.fideId > 0 ? std::to_string(p.fideId) : "";
        std::string birth = p.birthDate ? trfDateText(p.birthDate, t.dateBaseYear, false) : "";
        // Other pairing engines seed by this column: a player without an international rating
        // is given his national one.
        int rating = p.fideRating > 0 ? p.fideRating : std::max<int>(p.nationalRating, 0);
        char points[8];
        // The return value can be ignored: the first loop has refused every score that does not
        // fit.
        pointsText(p.score, points);
        // Widths pad and precisions cut, so each field keeps the column the import reads it from.
        // The head is 89 characters long; the two blanks that open a round block put the first
        // opponent at column 91, counted from 0.
        std::snprintf(head, sizeof head, "001 %4d %c%-3.3s %-33.33s %4.4s %-3.3s %11.11s %-10.10s %4.4s %4d",
                      p.pairingNumber,
                      p.sex == 1   ? 'm'
                      : p.sex == 2 ? 'w'
                                   : ' ',
                      title.c_str(), name.c_str(), rating > 0 ? std::to_string(rating).c_str() : "",
                      fed.c_str(), fide.c_str(), birth.c_str(), points, place[size_t(i)]);
        std::string l = head;
        for (int r = 0; r < t.roundsPaired; ++r) {
            const RoundCell& c = cell(i, r);
            bool hasOpponent = c.opponent >= 0 && c.opponent < t.playerCount;
            int opponentCode = hasOpponent ? cell(c.opponent, r).result : 0;
            char result = trfResultFor(c.result, hasOpponent, opponentCode);
            char block[16];
            if (hasOpponent)
                std::snprintf(block, sizeof block, "  %4d %c %c", t.players[size_t(c.opponent)].pairingNumber,
                              c.colour == 1    ? 'w'
                              : c.colour == -1 ? 'b'
                                               : '-',
                              result);
            else if (result == ' ')
                std::snprintf(block, sizeof block, "          ");
            else
                std::snprintf(block, sizeof block, "  0000 - %c", result);
            l += block;
        }
        while (!l.empty() && l.back() == ' ')
            l.pop_back();
        // A lone CR ends the line, which `splitLines` accepts as a line end of its own.
        out += l + '\r';
    }
    // A text whose every byte beyond ASCII happens to form UTF-8 would be read back as UTF-8 and
    // lose its columns; such a text is written as UTF-8 itself, which reads back to the same.
    if (isUtf8BeyondAscii(out)) out = utf8FromCp1252(out);
    return true;
}

// For callers that need only the text: an empty string means that the export was refused, and the
// reason and notes are dropped.
std::string exportTrf() {
    std::string out;
    return exportTrf(out) ? out : std::string();
}

bool exportTrfFile(const std::string& path, std::string* detail, std::vector<std::string>* notes) {
    std::string s;
    // A refused export returns before the path is touched, so an existing file stays as it is.
    if (!exportTrf(s, detail, notes)) return false;
    std::string cause;
    if (!writeFileSafely(path, std::vector<uint8_t>(s.begin(), s.end()), &cause))
        return refuse(detail, "the file could not be written (" + cause + ")");
    return true;
}
