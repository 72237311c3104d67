#include "results/trf.h"

#include "platform/text.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "tournament/filebytes.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace {

// Columns of a player line, 0-based.
constexpr size_t colRank = 4;        // 4 digits
constexpr size_t colSex = 9;
constexpr size_t colTitle = 10;      // 3 characters
constexpr size_t colName = 14;       // 33 characters
constexpr size_t colRating = 48;     // 4 digits
constexpr size_t colFederation = 53; // 3 characters
constexpr size_t colFideId = 57;     // 11 digits
constexpr size_t colBirth = 69;      // 10 characters, yyyy/mm/dd
[[maybe_unused]] constexpr size_t colPoints = 80;     // 4 characters
[[maybe_unused]] constexpr size_t colPlace = 85;      // 4 digits
constexpr size_t colRounds = 91;     // 10 characters a round: opponent, colour, result
constexpr size_t roundWidth = 10;

// Title codes of the player record and their TRF forms (2 national master, 3 WFM, 4 FM, 5 WIM,
// 6 IM, 7 WGM, 8 GM).
struct TitleName {
    int code;
    const char* trf;
};
constexpr TitleName titleNames[] = {{8, "GM"}, {7, "WGM"}, {6, "IM"}, {5, "WIM"}, {4, "FM"},
                                    {3, "WFM"}, {2, "CM"},  {2, "WCM"}};

std::string_view field(std::string_view line, size_t at, size_t width) {
    if (at >= line.size()) return {};
    return line.substr(at, std::min(width, line.size() - at));
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole non-negative number of at most `maxDigits` digits; -1 when the field holds anything
// else, `empty` when it is blank.
long number(std::string_view s, int maxDigits, long empty = 0) {
    s = trim(s);
    if (s.empty()) return empty;
    if (int(s.size()) > maxDigits) return -1;
    long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

PackedDate dateFromTrf(std::string_view s, int baseYear) {
    s = trim(s);
    int parts[3] = {0, 0, 0};
    int n = 0;
    long current = -1;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            current = (current < 0 ? 0 : current) * 10 + (c - '0');
            if (current > 9999) return 0;
        } else if (current >= 0) {
            if (n == 3) return 0;
            parts[n++] = int(current);
            current = -1;
        } else {
            return 0;
        }
    }
    if (current >= 0) {
        if (n == 3) return 0;
        parts[n++] = int(current);
    }
    if (n == 0) return 0;
    int year = parts[0], month = n > 1 ? parts[1] : 0, day = n > 2 ? parts[2] : 0;
    if (year < 100) year += year < 70 ? 2000 : 1900;
    if (year < baseYear || year > baseYear + 127 || month > 12 || day > 31) return 0;
    return packDate(day, month, year - baseYear);
}

std::string dateToTrf(PackedDate d, int baseYear, bool shortYear) {
    if (d == 0) return std::string(shortYear ? 8 : 10, ' ');
    char out[16];
    int year = baseYear + dateYears(d);
    if (shortYear) std::snprintf(out, sizeof out, "%02d/%02d/%02d", year % 100, dateMonth(d), dateDay(d));
    else std::snprintf(out, sizeof out, "%04d/%02d/%02d", year, dateMonth(d), dateDay(d));
    return out;
}

struct TrfRound {
    long opponent = 0; // start rank, 0 = none
    char colour = ' ';
    char result = ' ';
    bool present = false; // the block holds anything at all
};

struct TrfPlayer {
    long rank = 0;
    char sex = ' ';
    std::string title;
    std::string name;
    long rating = 0;
    std::string federation;
    long fideId = 0;
    std::string birth;
    std::vector<TrfRound> rounds;
};

bool refuse(std::string* detail, const std::string& why) {
    if (detail) *detail = why;
    return false;
}

std::string lineRef(int lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

} // namespace

char trfResultFor(int code, bool hasOpponent, int opponentCode) {
    if (hasOpponent) {
        switch (code) {
        case codeWin: return '1';
        case codeDraw: return '=';
        case codeLoss: return '0';
        case codeForfeitWin: return '+';
        case codeForfeitLoss: return resultKind(opponentCode) == kindCredited ? 'L' : '-';
        case codeFullCredited: return 'W';
        case codeHalfCredited: return 'D';
        case codeHalfBye: return 'H';
        case codeFullBye: return 'U';
        default: return ' ';
        }
    }
    switch (code) {
    case codeFullBye: return 'U';
    case codeHalfBye:
    case codeHalfCredited: return 'H';
    case codeForfeitWin:
    case codeFullCredited: return 'F';
    case codeForfeitLoss: return 'Z';
    case codeWin: return '+';
    case codeDraw: return 'H';
    case codeLoss: return '-';
    default: return ' ';
    }
}

int resultCodeFromTrf(char c, bool hasOpponent) {
    if (hasOpponent) {
        switch (c) {
        case '1': return codeWin;
        case '=': return codeDraw;
        case '0': return codeLoss;
        case '+': return codeForfeitWin;
        case '-':
        case 'L': return codeForfeitLoss;
        case 'W': return codeFullCredited;
        case 'D': return codeHalfCredited;
        case ' ': return codeNone;
        default: return -1;
        }
    }
    switch (c) {
    case 'U': return codeFullBye;
    case 'H':
    case '=':
    case 'D': return codeHalfCredited;
    case 'F':
    case 'W':
    case '1': return codeFullCredited;
    case '+': return codeForfeitWin;
    case 'Z':
    case '-':
    case '0':
    case 'L':
    case ' ': return codeForfeitLoss;
    default: return -1;
    }
}

namespace {

// Whether the bytes are UTF-8 with at least one character beyond ASCII.
bool isUtf8BeyondAscii(std::string_view s) {
    bool beyond = false;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        beyond = beyond || n > 1;
        i += n;
    }
    return beyond;
}

} // namespace

bool importTrf(const uint8_t* data, size_t size, std::string* detail) {
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    // Files written as UTF-8 are read in the program's character set, so that the columns of a
    // player line count characters, as they do in the single-byte files FIDE started with.
    std::string converted;
    if (isUtf8BeyondAscii(raw)) converted = cp1252FromUtf8(raw);
    std::string_view text = converted.empty() ? raw : std::string_view(converted);
    std::vector<TrfPlayer> list;
    std::string eventName, place, federation, arbiter, timeControl;
    std::string startDate, endDate;
    std::string roundDatesLine;
    long plannedRounds = 0;

    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        // Control characters have no place in a text file of columns; a NUL would cut a name
        // short in every list. They count as blanks.
        std::string cleaned(text.substr(at, end - at));
        for (char& c : cleaned)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
        std::string_view line = cleaned;
        at = end;
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
        ++lineNumber;
        if (line.size() > 4096) return refuse(detail, lineRef(lineNumber) + "the line is too long");
        if (line.size() < 3) continue;
        std::string_view code = line.substr(0, 3);
        std::string rest(trim(field(line, 4, line.size())));
        if (code == "012") eventName = rest;
        else if (code == "022") place = rest;
        else if (code == "032") federation = rest;
        else if (code == "042") startDate = rest;
        else if (code == "052") endDate = rest;
        else if (code == "102") arbiter = rest;
        else if (code == "122") timeControl = rest;
        else if (code == "132") roundDatesLine = line;
        else if (code == "XXR") {
            plannedRounds = number(rest, 4, -1);
            if (plannedRounds < 0 || plannedRounds > maxRounds)
                return refuse(detail, lineRef(lineNumber) + "the number of rounds is out of range");
        } else if (code == "001") {
            if (list.size() >= size_t(maxPlayers))
                return refuse(detail, lineRef(lineNumber) + "more players than the program can hold");
            TrfPlayer p;
            p.rank = number(field(line, colRank, 4), 4, -1);
            if (p.rank <= 0) return refuse(detail, lineRef(lineNumber) + "the start rank is missing or not a number");
            std::string_view sex = field(line, colSex, 1);
            p.sex = sex.empty() ? ' ' : sex[0];
            p.title = trim(field(line, colTitle, 3));
            p.name = trim(field(line, colName, 33));
            // A player without a name could not be told apart in any list, nor entered here.
            if (p.name.empty()) return refuse(detail, lineRef(lineNumber) + "the player has no name");
            p.rating = number(field(line, colRating, 4), 4);
            if (p.rating < 0) return refuse(detail, lineRef(lineNumber) + "the rating is not a number");
            p.federation = trim(field(line, colFederation, 3));
            p.fideId = number(field(line, colFideId, 11), 10);
            if (p.fideId < 0 || p.fideId > 2147483647L)
                return refuse(detail, lineRef(lineNumber) + "the FIDE number is not a number");
            p.birth = trim(field(line, colBirth, 10));
            for (size_t r = 0; colRounds + r * roundWidth < line.size(); ++r) {
                if (r >= size_t(maxRounds)) return refuse(detail, lineRef(lineNumber) + "more than 200 rounds");
                std::string_view block = field(line, colRounds + r * roundWidth, 8);
                TrfRound round;
                round.present = !trim(block).empty();
                if (round.present) {
                    round.opponent = number(field(block, 0, 4), 4);
                    if (round.opponent < 0)
                        return refuse(detail, lineRef(lineNumber) + "round " + std::to_string(r + 1) +
                                                  ": the opponent is not a number");
                    std::string_view colour = field(block, 5, 1);
                    std::string_view result = field(block, 7, 1);
                    round.colour = colour.empty() ? ' ' : colour[0];
                    round.result = result.empty() ? ' ' : result[0];
                    if (round.colour == 'W') round.colour = 'w';
                    if (round.colour == 'B') round.colour = 'b';
                    if (round.colour != 'w' && round.colour != 'b' && round.colour != '-' && round.colour != ' ')
                        return refuse(detail, lineRef(lineNumber) + "round " + std::to_string(r + 1) +
                                                  ": unknown colour");
                    if (resultCodeFromTrf(round.result, round.opponent > 0) < 0)
                        return refuse(detail, lineRef(lineNumber) + "round " + std::to_string(r + 1) +
                                                  ": unknown result code");
                }
                p.rounds.push_back(round);
            }
            list.push_back(std::move(p));
        }
    }
    if (list.empty()) return refuse(detail, "the file holds no player lines");

    // Players by start rank; each opponent must name the player back in the same round.
    std::sort(list.begin(), list.end(), [](const TrfPlayer& a, const TrfPlayer& b) { return a.rank < b.rank; });
    std::map<long, int> indexOfRank;
    size_t poolBytes = 0;
    size_t roundsSeen = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!indexOfRank.emplace(list[i].rank, int(i)).second)
            return refuse(detail, "start rank " + std::to_string(list[i].rank) + " appears twice");
        poolBytes += list[i].name.size();
        roundsSeen = std::max(roundsSeen, list[i].rounds.size());
    }
    if (poolBytes > size_t(namePoolSize)) return refuse(detail, "the names do not fit the name pool");
    size_t roundsPaired = 0;
    for (const TrfPlayer& p : list)
        for (size_t r = 0; r < p.rounds.size(); ++r)
            if (p.rounds[r].present) roundsPaired = std::max(roundsPaired, r + 1);
    for (const TrfPlayer& p : list) {
        for (size_t r = 0; r < p.rounds.size(); ++r) {
            const TrfRound& x = p.rounds[r];
            if (x.opponent == 0) continue;
            auto it = indexOfRank.find(x.opponent);
            std::string where = "start rank " + std::to_string(p.rank) + ", round " + std::to_string(r + 1) + ": ";
            if (it == indexOfRank.end() || x.opponent == p.rank)
                return refuse(detail, where + "the opponent is not in the list");
            const TrfPlayer& o = list[size_t(it->second)];
            if (r >= o.rounds.size() || o.rounds[r].opponent != p.rank)
                return refuse(detail, where + "the opponent does not name the player back");
            char oc = o.rounds[r].colour;
            if ((x.colour == 'w' && oc != 'b') || (x.colour == 'b' && oc != 'w'))
                return refuse(detail, where + "both players have the same colour");
        }
    }
    size_t roundCount = std::max({roundsSeen, size_t(plannedRounds), roundsPaired, size_t(1)});

    // Build into the global tournament; the old one comes back on any refusal.
    if (tournament.players.size() < size_t(maxPlayers)) allocateFixedTables();
    Tournament saved = tournament;
    auto fail = [&](const std::string& why) {
        tournament = std::move(saved);
        return refuse(detail, why);
    };
    freeRoundTables(tournament.event.pairingSystem);
    newTournament(true);
    Tournament& t = tournament;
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
    e.pairingSystem = 0;
    e.teamTournament = 0;
    e.rankByBoardPoints = 0;
    setText(e.eventName, eventName);
    setText(e.place, place);
    if (!federation.empty()) {
        setText(e.hostFederation, federation);
        if (federation == "NED") t.countryMode = 1;
        if (federation == "BEL") t.countryMode = 0;
    }
    setText(e.arbiterText, arbiter);
    setText(e.timeControl, timeControl);
    if (PackedDate s = dateFromTrf(startDate, t.dateBaseYear)) e.startDate = s;
    if (PackedDate d = dateFromTrf(endDate, t.dateBaseYear)) e.endDate = d;
    if (e.endDate < e.startDate) e.endDate = e.startDate;
    t.startYear = static_cast<int16_t>(t.dateBaseYear + dateYears(e.startDate));
    e.plannedRounds = static_cast<int16_t>(roundCount);
    t.roundCount = static_cast<int16_t>(roundCount);
    e.expectedPlayers = static_cast<int16_t>(list.size());
    fillDefaultRoundDates();
    if (!roundDatesLine.empty())
        for (size_t r = 0; r < roundCount; ++r)
            if (PackedDate d = dateFromTrf(field(roundDatesLine, colRounds + r * roundWidth, 8), t.dateBaseYear))
                t.roundDates[r] = d;

    for (const TrfPlayer& p : list) {
        int i = appendPlayer(p.name);
        if (i < 0) return fail("the players do not fit the player table");
        PlayerRecord& rec = t.players[size_t(i)];
        rec.pairingNumber = static_cast<int16_t>(i + 1);
        rec.sex = (p.sex == 'm' || p.sex == 'M') ? 1 : (p.sex == 'w' || p.sex == 'W' || p.sex == 'f' || p.sex == 'F') ? 2 : 0;
        int title = 0;
        for (const TitleName& n : titleNames)
            if (p.title == n.trf) title = n.code;
        // A rating without a FIDE number may be a national one written in the rating column.
        if (title == 0 && p.fideId > 0) title = 1;
        rec.title = static_cast<int8_t>(title);
        rec.fideRating = static_cast<int16_t>(std::min(p.rating, 9999L));
        rec.nationalRating = rec.fideRating;
        rec.fideId = static_cast<int32_t>(p.fideId);
        if (!p.federation.empty()) {
            char fed[3] = {' ', ' ', ' '};
            for (size_t k = 0; k < 3 && k < p.federation.size(); ++k)
                fed[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(p.federation[k])));
            std::memcpy(rec.federation, fed, 3);
        }
        rec.birthDate = dateFromTrf(p.birth, t.dateBaseYear);
    }

    if (roundsPaired > 0) {
        if (!createRoundTables()) return fail("the round matrix cannot hold so many players and rounds");
        t.roundsPaired = static_cast<int16_t>(roundsPaired);
        t.shownRound = t.roundsPaired;
        for (size_t i = 0; i < list.size(); ++i) {
            const TrfPlayer& p = list[i];
            for (size_t r = 0; r < roundsPaired; ++r) {
                RoundCell& c = cell(int(i), int(r));
                TrfRound x = r < p.rounds.size() ? p.rounds[r] : TrfRound{};
                bool paired = x.opponent > 0;
                c.opponent = paired ? static_cast<int16_t>(indexOfRank[x.opponent]) : int16_t(-1);
                c.colour = static_cast<int8_t>(x.colour == 'w' ? 1 : x.colour == 'b' ? -1 : 0);
                c.result = static_cast<uint8_t>(resultCodeFromTrf(x.result, paired));
            }
        }
        for (int i = 0; i < t.playerCount; ++i) {
            PlayerRecord& rec = t.players[size_t(i)];
            int score = rec.initialPoints;
            for (size_t r = 0; r < roundsPaired; ++r) {
                int code = cell(i, int(r)).result;
                if (resultKind(code) != kindNone) score += ResultPoints(code);
            }
            rec.score = static_cast<int16_t>(score);
        }
        // TRF keeps no float history; it follows from the scores before each round, as the
        // pairing records it: the higher-scored of two opponents floated down (-1), the other up
        // (+1), and a bye counts as floating down. The last three rounds are kept.
        std::vector<int> before(size_t(t.playerCount));
        for (int i = 0; i < t.playerCount; ++i) before[size_t(i)] = t.players[size_t(i)].initialPoints;
        std::vector<int8_t> marker(size_t(t.playerCount) * roundsPaired, 0);
        for (size_t r = 0; r < roundsPaired; ++r) {
            for (int i = 0; i < t.playerCount; ++i) {
                const RoundCell& c = cell(i, int(r));
                int8_t& m = marker[size_t(i) * roundsPaired + r];
                if (c.opponent >= 0) {
                    int mine = before[size_t(i)], theirs = before[size_t(c.opponent)];
                    m = int8_t(mine > theirs ? -1 : mine < theirs ? 1 : 0);
                } else if (resultKind(c.result) == kindBye) {
                    m = -1;
                }
            }
            for (int i = 0; i < t.playerCount; ++i) {
                int code = cell(i, int(r)).result;
                if (resultKind(code) != kindNone) before[size_t(i)] += ResultPoints(code);
            }
        }
        for (int i = 0; i < t.playerCount; ++i) {
            PlayerRecord& rec = t.players[size_t(i)];
            auto at = [&](size_t back) {
                return back < roundsPaired ? marker[size_t(i) * roundsPaired + roundsPaired - 1 - back] : int8_t(0);
            };
            rec.floatThisRound = at(0);
            rec.floatLastRound = at(1);
            rec.floatTwoRoundsAgo = at(2);
        }
        // The current-round list holds the boards of the last round in board order, as if that
        // round had just been formed.
        --t.roundsPaired;
        rebuildPairingList(t.roundsPaired);
        ++t.roundsPaired;
        rebuildPairingList(t.roundsPaired - 1);
    }
    t.modified = true;
    return true;
}

bool importTrfFile(const std::string& path, std::string* detail) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) return refuse(detail, "cannot open " + path);
    return importTrf(bytes.data(), bytes.size(), detail);
}

std::string exportTrf() {
    const Tournament& t = tournament;
    std::string out;
    auto line = [&out](const std::string& s) {
        std::string l = s;
        while (!l.empty() && l.back() == ' ') l.pop_back();
        out += l;
        out += '\r';
    };
    auto text = [](const char* f, int n) { return std::string(fieldText(f, n)); };
    const EventBlock& e = t.event;
    line("012 " + text(e.eventName, sizeof e.eventName));
    if (e.place[0]) line("022 " + text(e.place, sizeof e.place));
    if (e.hostFederation[0]) line("032 " + text(e.hostFederation, sizeof e.hostFederation));
    if (e.startDate) line("042 " + dateToTrf(e.startDate, t.dateBaseYear, false));
    if (e.endDate) line("052 " + dateToTrf(e.endDate, t.dateBaseYear, false));
    int rated = 0;
    for (int i = 0; i < t.playerCount; ++i)
        if (t.players[size_t(i)].title >= 1) ++rated;
    line("062 " + std::to_string(t.playerCount));
    line("072 " + std::to_string(rated));
    const char* type = e.pairingSystem / 2 == 1 || e.pairingSystem == 9 ? "Round robin"
                       : e.pairingSystem / 2 == 2                        ? "American system"
                       : e.pairingSystem / 2 == 3                        ? "Keizer system"
                                                                         : "Swiss system";
    line(std::string(e.teamTournament ? "092 Team: " : "092 Individual: ") + type);
    if (e.arbiterText[0]) line("102 " + text(e.arbiterText, sizeof e.arbiterText));
    if (e.timeControl[0]) line("122 " + text(e.timeControl, sizeof e.timeControl));
    int rounds = std::min<int>(t.roundCount, maxRounds);
    if (rounds > 0 && size_t(rounds) <= t.roundDates.size()) {
        std::string dates(colRounds, ' ');
        dates.replace(0, 3, "132");
        bool any = false;
        for (int r = 0; r < rounds; ++r) {
            dates += dateToTrf(t.roundDates[size_t(r)], t.dateBaseYear, true) + "  ";
            any = any || t.roundDates[size_t(r)] != 0;
        }
        if (any) line(dates);
    }
    line("XXR " + std::to_string(t.roundCount));

    // Teams: their name and the start ranks of every player who sat on one of their boards.
    if (e.teamTournament && t.teamCount > 0) {
        for (int k = 0; k < t.teamCount; ++k) {
            char head[48];
            std::snprintf(head, sizeof head, "013 %-32.32s", std::string(teamName(k)).c_str());
            std::string l = head;
            std::vector<int> members;
            for (int r = 0; r < std::max<int>(t.roundCount, 1); ++r)
                for (int b = 0; b < t.teams[size_t(k)].memberCount; ++b) {
                    int p = lineUpPlayer(k, b, r);
                    if (p >= 0 && p < t.playerCount && std::find(members.begin(), members.end(), p) == members.end())
                        members.push_back(p);
                }
            for (int p : members) {
                char rank[8];
                std::snprintf(rank, sizeof rank, " %4d", t.players[size_t(p)].pairingNumber);
                l += rank;
            }
            line(l);
        }
    }

    // Places from the standings; the order list is restored for the view that was shown.
    std::vector<int> place(size_t(t.playerCount), 0);
    {
        int16_t oldView = ViewMode;
        bool oldTeamView = teamView;
        ViewMode = 114;
        teamView = false;
        SortEntrants();
        for (int k = 0; k < t.playerCount && size_t(k) < t.order.size(); ++k) {
            int p = t.order[size_t(k)];
            if (p >= 0 && p < t.playerCount) place[size_t(p)] = k + 1;
        }
        ViewMode = oldView;
        teamView = oldTeamView;
        SortEntrants();
    }

    std::vector<int> byNumber(size_t(t.playerCount));
    for (int i = 0; i < t.playerCount; ++i) byNumber[size_t(i)] = i;
    std::stable_sort(byNumber.begin(), byNumber.end(), [&](int a, int b) {
        return t.players[size_t(a)].pairingNumber < t.players[size_t(b)].pairingNumber;
    });
    for (int i : byNumber) {
        const PlayerRecord& p = t.players[size_t(i)];
        char head[128];
        std::string name(playerName(i).substr(0, 33));
        std::string title;
        for (const TitleName& n : titleNames)
            if (n.code == p.title) {
                title = n.trf;
                break;
            }
        std::string fed(p.federation, 3);
        for (char& c : fed)
            if (c == 0) c = ' ';
        std::string fide = p.fideId > 0 ? std::to_string(p.fideId) : "";
        std::string birth = p.birthDate ? dateToTrf(p.birthDate, t.dateBaseYear, false) : "";
        // Other pairing engines seed by this column: a player without an international rating
        // is given his national one.
        int rating = p.fideRating > 0 ? p.fideRating : std::max<int>(p.nationalRating, 0);
        std::snprintf(head, sizeof head, "001 %4d %c%-3.3s %-33.33s %4.4s %-3.3s %11.11s %-10.10s %4.1f %4d",
                      p.pairingNumber, p.sex == 1 ? 'm' : p.sex == 2 ? 'w' : ' ', title.c_str(), name.c_str(),
                      rating > 0 ? std::to_string(rating).c_str() : "", fed.c_str(), fide.c_str(), birth.c_str(),
                      p.score / 2.0, place[size_t(i)]);
        std::string l = head;
        for (int r = 0; r < t.roundsPaired; ++r) {
            const RoundCell& c = cell(i, r);
            bool hasOpponent = c.opponent >= 0 && c.opponent < t.playerCount;
            int opponentCode = hasOpponent ? cell(c.opponent, r).result : 0;
            char result = trfResultFor(c.result, hasOpponent, opponentCode);
            char block[16];
            if (hasOpponent)
                std::snprintf(block, sizeof block, "  %4d %c %c", t.players[size_t(c.opponent)].pairingNumber,
                              c.colour == 1 ? 'w' : c.colour == -1 ? 'b' : '-', result);
            else if (result == ' ')
                std::snprintf(block, sizeof block, "          ");
            else
                std::snprintf(block, sizeof block, "  0000 - %c", result);
            l += block;
        }
        line(l);
    }
    // A text whose every byte beyond ASCII happens to form UTF-8 would be read back as UTF-8 and
    // lose its columns; such a text is written as UTF-8 itself, which reads back to the same.
    if (isUtf8BeyondAscii(out)) out = utf8FromCp1252(out);
    return out;
}

bool exportTrfFile(const std::string& path) {
    std::string s = exportTrf();
    return writeFileSafely(path, std::vector<uint8_t>(s.begin(), s.end()));
}
