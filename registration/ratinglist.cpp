/*
 * Answers questions from three data files: a player by national number, a club by its number, a
 * federation by its code. The rating list is read whole, searched once and let go on each lookup.
 * The club and federation lists instead go through a cache that parses a file again only when its
 * path, time or size differs, so repeated name queries are cheap. Parsing works on bytes already
 * in memory, apart from the file access around it. The tournament's country mode picks the club
 * file, and the small dialog at the end changes that mode.
 */
#include "registration/ratinglist.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/dialogs.h"
#include "platform/window.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

// The low byte comes first, so the bytes 0x20 0x03 give 0x0320 = 800 on any machine.
uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The run-time long conversion the list's numbers were always read with: leading blanks
// skipped, an optional sign, then digits up to the first other character, all within `length`.
long leadingNumber(const uint8_t* p, size_t length) {
    size_t i = 0;
    while (i < length && (p[i] == ' ' || p[i] == '\t')) ++i;
    bool negative = false;
    if (i < length && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
    long value = 0;
    for (; i < length && p[i] >= '0' && p[i] <= '9'; ++i) {
        // Digits past the ninth are read but dropped, which keeps the value within a 32-bit long:
        // "1234567890" gives 123456789.
        if (value < 100000000L) value = value * 10 + (p[i] - '0');
    }
    return negative ? -value : value;
}

// The fields the lookup uses, by their 1-based position in the table.
constexpr int keyField = 1, nameField = 2, sexField = 3, clubField = 4, birthField = 6,
              ratingField = 10, titleField = 16;
constexpr int usedFieldCount = 16;

// Works on Windows-1252 bytes without asking the locale. 0xD7 and 0xF7 are the multiplication and
// division signs in the middle of the accented letters, and the values below 0xA0 are the few
// letters that code page puts there.
bool isLetter(uint8_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7) return true;
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

// Upper and lower case lie 32 apart except for the four cases in the switch. 0xDF is a letter with
// no capital in this code page, so the range stops at 0xDE and it comes back unchanged.
uint8_t toLower1252(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<uint8_t>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

} // namespace

bool findInRatingList(const uint8_t* data, size_t size, int32_t number, RatingListEntry& found) {
    // The 32 bytes are the fixed table header, so the two reads below stay inside the data.
    if (number <= 0 || data == nullptr || size < 32) return false;
    const size_t headerSize = readU16(data + 8);
    const size_t recordLength = readU16(data + 10);
    if (headerSize > size || recordLength < 5) return false;

    // Descriptors follow the 32-byte table header until the 0x0D terminator, all inside the
    // header; the lookup needs the first sixteen.
    size_t length[usedFieldCount + 1] = {};
    int descriptors = 0;
    // `headerSize` was checked against `size` above, so a descriptor that fits in the header also
    // fits in the data.
    for (size_t at = 32; at + 32 <= headerSize && data[at] != 0x0D && descriptors < usedFieldCount;
         at += 32) {
        ++descriptors;
        // Character fields may use the decimal-count byte as the high byte of their length.
        length[descriptors] = data[at + 11] == 'C' ? readU16(data + at + 16) : data[at + 16];
    }
    if (descriptors < usedFieldCount) return false;
    // These minimum lengths are what the record code below relies on: it reads the last 5, 3 and 4
    // characters of the key, club and rating fields and the first 8 and 3 of the birth date and
    // title. A shorter field would make it read into a neighbour.
    if (length[keyField] < 5 || length[nameField] < 1 || length[sexField] < 1 ||
        length[clubField] < 3 || length[birthField] < 8 || length[ratingField] < 4 ||
        length[titleField] < 3)
        return false;
    size_t offset[usedFieldCount + 1] = {};
    size_t at = 1; // the deletion mark
    // Fields lie back to back, so each offset is the sum of the lengths before it. With lengths 8
    // and 30 the first field starts at 1, the second at 9 and the third at 39.
    for (int k = 1; k <= usedFieldCount; ++k) {
        offset[k] = at;
        at += length[k];
    }
    if (at > recordLength) return false;

    // The division rounds down, so an incomplete record at the end of the data is not looked at.
    const size_t records = (size - headerSize) / recordLength;
    for (size_t r = 0; r < records; ++r) {
        const uint8_t* record = data + headerSize + r * recordLength;
        if (record[0] == '*') continue;
        // Only the last five characters of the key field are compared, so a number above 99999
        // finds nobody.
        const uint8_t* key = record + offset[keyField] + length[keyField] - 5;
        if (leadingNumber(key, 5) != number) continue;

        const uint8_t* name = record + offset[nameField];
        // `found` is written only from here on; a failed search leaves the caller's entry as it
        // was. The first matching record wins.
        found.name.assign(reinterpret_cast<const char*>(name), length[nameField]);
        found.sex = static_cast<char>(record[offset[sexField]]);
        found.club = static_cast<int>(
            leadingNumber(record + offset[clubField] + length[clubField] - 3, 3));
        const char* date = reinterpret_cast<const char*>(record + offset[birthField]);
        // Turns the stored "19700523" into "23-05-1970".
        found.birthDate = std::string(date + 6, 2) + "-" + std::string(date + 4, 2) + "-" +
                          std::string(date, 4);
        found.rating = static_cast<int>(
            leadingNumber(record + offset[ratingField] + length[ratingField] - 4, 4));
        found.titleCode.assign(reinterpret_cast<const char*>(record + offset[titleField]), 3);
        return true;
    }
    return false;
}

bool lookupPlayerInFile(const std::string& path, int32_t number, RatingListEntry& found) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) return false;
    return findInRatingList(bytes.data(), bytes.size(), number, found);
}

std::string ratingListNameToDisplay(const std::string& name) {
    std::string shown = name;
    while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\0')) shown.pop_back();
    // Runs from left to right and looks at the character before, which may already be lowered but
    // still counts as a letter. "D'HONDT-MAES" becomes "D'Hondt-Maes", because the apostrophe and
    // the hyphen let the next capital stand.
    for (size_t i = 1; i < shown.size(); ++i) {
        const auto previous = static_cast<uint8_t>(shown[i - 1]);
        if (isLetter(previous)) shown[i] = static_cast<char>(toLower1252(static_cast<uint8_t>(shown[i])));
    }
    return shown;
}

// `code` needs three readable bytes but no terminator. Two-letter codes match only with their
// trailing blank, as a padded field holds them.
int titleFromCode(const char* code, bool acceptRatedMark) {
    static const struct {
        const char* code;
        int title;
    } codes[] = {
        {"** ", 1}, {"MN ", 2}, {"NM ", 2}, {"MFF", 3}, {"WFM", 3}, {"MF ", 4},
        {"FM ", 4}, {"MIF", 5}, {"WIM", 5}, {"MI ", 6}, {"IM ", 6}, {"GMF", 7},
        {"WGM", 7}, {"GMI", 8}, {"IGM", 8},
    };
    for (const auto& c : codes) {
        if (std::memcmp(code, c.code, 3) == 0) return c.title == 1 && !acceptRatedMark ? 0 : c.title;
    }
    return 0;
}

namespace {

constexpr size_t listNameLimit = 64;

// One line from `at`: its text without the line end (CR and/or LF), at most `limit` bytes kept.
std::string takeLine(const uint8_t* data, size_t size, size_t& at, size_t limit) {
    std::string line;
    while (at < size && data[at] != '\n') {
        // One byte more than `limit` is kept so that the CR after a line of exactly `limit`
        // characters is seen and removed. The rest of a longer line is still consumed, so the next
        // call starts on a new line.
        if (line.size() < limit + 1) line.push_back(static_cast<char>(data[at]));
        ++at;
    }
    if (at < size) ++at; // the LF
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > limit) line.resize(limit);
    return line;
}

bool isSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

std::vector<ClubEntry> parseClubs(const uint8_t* data, size_t size) {
    std::vector<ClubEntry> clubs;
    size_t at = 0;
    // Each turn takes one club: blanks and empty lines are skipped, then come a number, one
    // separator character and the name. "12<TAB>Foo" gives 12 and "Foo", while a number directly
    // followed by a line end gives a club with an empty name.
    for (;;) {
        while (at < size && isSpace(data[at])) ++at;
        size_t digits = at;
        if (digits < size && (data[digits] == '+' || data[digits] == '-')) ++digits;
        size_t end = digits;
        while (end < size && data[end] >= '0' && data[end] <= '9') ++end;
        // A line that does not start with a number, or a number with nothing after it, ends
        // the list as it always has.
        if (end == digits || end >= size) break;
        ClubEntry club;
        club.number = static_cast<int>(leadingNumber(data + at, end - at));
        const uint8_t separator = data[end];
        at = end + 1;
        if (separator == '\n') {
        } else if (separator == '\r') {
            if (at < size && data[at] == '\n') ++at;
        } else {
            club.name = takeLine(data, size, at, listNameLimit);
        }
        clubs.push_back(std::move(club));
    }
    return clubs;
}

std::vector<CountryEntry> parseCountries(const uint8_t* data, size_t size) {
    std::vector<CountryEntry> countries;
    size_t at = 0;
    while (at < size) {
        // The limit covers three characters of code, one separator and the name, so "BEL Belgium"
        // gives "BEL" and "Belgium". A line of four characters or fewer has an empty name.
        std::string line = takeLine(data, size, at, 4 + listNameLimit);
        if (line.empty()) continue;
        CountryEntry country;
        country.code = line.substr(0, 3);
        if (line.size() > 4) country.name = line.substr(4);
        countries.push_back(std::move(country));
    }
    return countries;
}

const char* clubFileName(int countryMode) { return countryMode == 0 ? "CLUBS.DAT" : "CLUBSNED.DAT"; }

// The parts are joined as they are, so `programDirectory` has to end with its path separator.
std::string clubFilePath(int countryMode) { return programDirectory + clubFileName(countryMode); }

std::string countryFilePath() { return programDirectory + "COUNTRY.DAT"; }

namespace {

// A list file parsed once and parsed again only when the file changes (its time or size), so
// that lists naming the club of every player do not read the file for every row.
template <typename Entry> struct ListCache {
    std::string path;
    std::filesystem::file_time_type time{};
    uintmax_t size = 0;
    bool present = false;
    std::vector<Entry> entries;

    // Returns a reference to the cached vector; a later call may replace its contents, so a caller
    // that keeps the list must copy it.
    template <typename Parse> const std::vector<Entry>& get(const std::string& file, Parse parse) {
        std::error_code error;
        const auto fileTime = std::filesystem::last_write_time(file, error);
        const uintmax_t fileSize = error ? 0 : std::filesystem::file_size(file, error);
        if (error) {
            entries.clear();
            present = false;
            // Forgetting the path and the mark forces a fresh parse once the file can be reached
            // again.
            path.clear();
            return entries;
        }
        if (!present || file != path || fileTime != time || fileSize != size) {
            std::vector<uint8_t> bytes;
            entries = readWholeFile(file, bytes) ? parse(bytes.data(), bytes.size()) : std::vector<Entry>{};
            path = file;
            time = fileTime;
            size = fileSize;
            present = true;
        }
        return entries;
    }
};

ListCache<ClubEntry> clubCache;
ListCache<CountryEntry> countryCache;

// The path is part of the cache test, so a change of country mode loads the other club file at the
// next call.
const std::vector<ClubEntry>& clubList() { return clubCache.get(clubFilePath(tournament.countryMode), parseClubs); }
const std::vector<CountryEntry>& countryList() { return countryCache.get(countryFilePath(), parseCountries); }

} // namespace

std::vector<ClubEntry> readClubs() { return clubList(); }

std::string clubName(int number) {
    if (number <= 0) return {};
    for (const ClubEntry& club : clubList()) {
        if (club.number == number) return club.name;
    }
    return {};
}

bool appendClubToFile(const std::string& path, int number, const std::string& name) {
    // A last line without its line end must not swallow the new club.
    bool needsLineEnd = false;
    {
        // Opened at the end, so the position is the file size. An empty or missing file needs no
        // line end first. The inner block closes this stream before the file is opened for
        // appending.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (in && in.tellg() > 0) {
            in.seekg(-1, std::ios::end);
            char last = 0;
            in.get(last);
            needsLineEnd = last != '\n';
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return false;
    std::string clean = name;
    // A line break inside the name would split the entry into two lines and upset the parser.
    for (char& c : clean) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    const bool ok = (!needsLineEnd || std::fputs("\r\n", file) >= 0) &&
                    std::fprintf(file, "%d\t%s\r\n", number, clean.c_str()) > 0;
    // The file is closed even when a write failed, and a failing close counts as failure because
    // buffered text may reach the disk only then. The larger file makes the cache read the list
    // again.
    return std::fclose(file) == 0 && ok;
}

bool appendClub(int number, const std::string& name) {
    return appendClubToFile(clubFilePath(tournament.countryMode), number, name);
}

std::vector<CountryEntry> readCountries() { return countryList(); }

std::string countryNameOfCode(const std::string& code) {
    for (const CountryEntry& country : countryList()) {
        if (country.code == code) return country.name;
    }
    return code;
}

std::string countryName(const PlayerRecord& player) {
    return countryNameOfCode(std::string(fieldText(player.federation)));
}

bool lookupPlayer(int32_t number, RatingListEntry& found) {
    // The previous cursor is put back whether or not the player was found.
    const CursorKind before = cursorKind();
    setCursorKind(CursorKind::wait);
    const std::string path = settings.ratingListPath.empty() ? programDirectory + "PLAYER.DBF" : settings.ratingListPath;
    const bool ok = lookupPlayerInFile(path, number, found);
    setCursorKind(before);
    return ok;
}

int SETCOUNTRY(Dialog& dialog, const DialogMessage& message) {
    constexpr int belgian = 680, dutch = 681;
    if (message.event == DialogEvent::init) {
        checkRadioButton(dialog, belgian, dutch, tournament.countryMode == 0 ? belgian : dutch);
        return 1;
    }
    if (message.event != DialogEvent::command) return 0;
    if (message.control == idOk) {
        const int16_t mode = isItemChecked(dialog, dutch) ? 1 : 0;
        // Pressing OK on the same choice does not mark the settings as changed.
        if (mode != tournament.countryMode) {
            tournament.countryMode = mode;
            settingsChanged = true;
        }
        endDialog(dialog, 1);
        return 1;
    }
    if (message.control == idCancel) {
        endDialog(dialog, 0);
        return 1;
    }
    return 0;
}

int runSetCountryDialog() { return runDialog(nullptr, SETCOUNTRY, "SETCOUNTRY") == 1 ? 1 : 0; }
