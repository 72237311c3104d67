/*
 * Builds the Dutch, Belgian and FIDE reports in memory from the global tournament and settings;
 * nothing here writes a file. The two national reports are text and share one numbering, in which
 * 0 marks a player left out, so that opponents are named by report number and games against
 * unreported players drop out. The FIDE report is a binary dBASE table with its own choice of
 * players and its own count of games. The Belgian and FIDE builders check their data first and
 * show a message and return false when they refuse.
 */
#include "views/reports.h"
#include "views/formatted.h"

#include "platform/messages.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "tournament/dates.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/exporttexts.h"
#include "views/forms.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int captionFideReport = 120;
constexpr int captionNationalReport = 121;

// A text cut to `width` bytes and padded with spaces to it.
std::string fitted(std::string_view text, size_t width) {
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

// The field may fill all three bytes without a terminating zero, so the length is bounded before
// the view is made.
std::string federationOf(const PlayerRecord& p) { return fitted(std::string_view(p.federation, strnlen(p.federation, 3)), 3); }

bool played(int code) { return resultKind(code) == kindPlayed; }

// Pairing-number order, without touching the tournament's order list.
std::vector<int> playersByNumber() {
    std::vector<int> players(size_t(std::max<int>(tournament.playerCount, 0)));
    for (size_t p = 0; p < players.size(); ++p) players[p] = int(p);
    // The stable sort keeps players with equal pairing numbers in index order, so repeated reports
    // number them alike.
    std::stable_sort(players.begin(), players.end(), [](int a, int b) {
        return tournament.players[size_t(a)].pairingNumber < tournament.players[size_t(b)].pairingNumber;
    });
    return players;
}

// The played games of a reported player against reported opponents: count and half points.
struct ReportedGames {
    int games = 0;
    int halfPoints = 0;
};
// The games counted here must be the ones dutchReport lists by opponent, so both test for a valid
// opponent, a played result and a report number other than 0.
ReportedGames reportedGames(const ReportNumbering& numbering, int player) {
    ReportedGames g;
    for (int r = 0; r < tournament.roundCount; ++r) {
        const RoundCell& c = cell(player, r);
        if (c.opponent < 0 || c.opponent >= tournament.playerCount || !played(c.result)) continue;
        if (numbering.number[size_t(c.opponent)] == 0) continue;
        ++g.games;
        // Result codes step by five per half point: 10 adds 2, 5 adds 1 and 0 adds nothing.
        g.halfPoints += c.result / 5;
    }
    return g;
}

// Only day and month can be missing; the year is an offset from the tournament's base year and is
// not tested.
bool dateComplete(PackedDate d) { return dateDay(d) != 0 && dateMonth(d) != 0; }
int yearOf(PackedDate d) { return tournament.dateBaseYear + dateYears(d); }

// "yyyymmdd" of a complete date.
std::string digits8(PackedDate d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", yearOf(d), dateMonth(d), dateDay(d));
    return text;
}

} // namespace

// `lastRound` counts from 1. When later rounds are already paired, the answer is true without a
// look at the results; only when it is the latest paired round must every player have a result in
// it.
bool tournamentFinished(int lastRound) {
    const Tournament& t = tournament;
    if (lastRound <= 0 || t.roundsPaired < lastRound) return false;
    if (t.roundsPaired != lastRound) return true;
    for (int p = 0; p < t.playerCount; ++p)
        if (resultKind(cell(p, lastRound - 1).result) == kindNone) return false;
    return true;
}

bool nationalReportsApply() {
    const EventBlock& e = tournament.event;
    // Refuses the odd pairing systems, 1 and 3 for instance, when board points do not decide the
    // ranking. The remaining bits tell the round robin apart, see belgianReport.
    return !(e.pairingSystem % 2 == 1 && e.rankByBoardPoints == 0);
}

ReportNumbering reportNumbering() { return reportNumbering(tournament.selection.excludeAbsent != 0); }

// `number` is indexed by player and `reported` by position, so number[reported[i]] is i + 1. Three
// players in pairing order with the second absent get 1, 0 and 2 when absentees are left out.
ReportNumbering reportNumbering(bool leaveOutAbsent) {
    const Tournament& t = tournament;
    ReportNumbering n;
    n.number.assign(size_t(std::max<int>(t.playerCount, 0)), 0);
    for (int p : playersByNumber()) {
        if (leaveOutAbsent && t.players[size_t(p)].absent) continue;
        // The push comes before the size is read, so numbers start at 1 and 0 stays free for the
        // players left out.
        n.reported.push_back(p);
        n.number[size_t(p)] = int(n.reported.size());
    }
    return n;
}

// ---- Dutch report --------------------------------------------------------------------------

std::string dutchReport() {
    const Tournament& t = tournament;
    const EventBlock& e = t.event;
    const ReportNumbering numbering = reportNumbering();
    std::string out;
    std::string_view name = fieldText(e.eventName);
    // The name is cut at 40 bytes but not padded, as it has a line of its own.
    out += std::string(name.substr(0, std::min<size_t>(name.size(), 40))) + "\r\n";
    out += formatted("%03d", int(numbering.reported.size())) + "\r\n";
    out += formatted("%02d", e.plannedRounds) + "\r\n";
    for (int p : numbering.reported) {
        const PlayerRecord& player = t.players[size_t(p)];
        out += formatted("%3d ", numbering.number[size_t(p)]);
        out += fitted(playerName(p), 20);
        out += formatted("%4d", int(PlayerRating(player, t.ratingChoice)));
        // All three branches write twelve characters, so the columns after them stay in place. The
        // national number is joined from two 16-bit halves: high 1 and low 4464 give 70000,
        // written as 0070000. A zero high half leads to the FIDE number, marked with F, or to
        // blanks.
        if (player.nationalIdHigh != 0)
            out += formatted(" %07ld    ", long(player.nationalIdHigh) * 65536L + player.nationalId);
        else if (player.fideId != 0)
            out += formatted(" F%8ld  ", long(player.fideId));
        else
            out += std::string(12, ' ');
        const ReportedGames g = reportedGames(numbering, p);
        char games[32];
        // The score is split into whole and half points without floating point: 7 half points
        // print as 3.5.
        std::snprintf(games, sizeof games, "%2d %2d.%1d  ", g.games, g.halfPoints / 2, g.halfPoints % 2 ? 5 : 0);
        out += games;
        for (int r = 0; r < t.roundCount; ++r) {
            const RoundCell& c = cell(p, r);
            bool counted = c.opponent >= 0 && c.opponent < t.playerCount && played(c.result) &&
                           numbering.number[size_t(c.opponent)] != 0;
            // A round that does not count still writes a 0, so the position of an entry tells its
            // round.
            out += formatted("%3d ", counted ? numbering.number[size_t(c.opponent)] : 0);
        }
        out += "\r\n";
    }
    out += "\r\n";
    out += FormatDate(e.endDate) + "\r\n";
    out += std::string(fieldText(e.timeControl)) + "\r\n";
    out += settings.senderText + "\r\n";
    return out;
}

// ---- Belgian report ------------------------------------------------------------------------

bool belgianDatesComplete() {
    const Tournament& t = tournament;
    const EventBlock& e = t.event;
    // The federation reads the dates digit by digit; a missing day or month gives digits that
    // mean another date.
    if (!dateComplete(e.startDate)) {
        messageBox(textBelgianStartDate, captionNationalReport, MessageIcon::information);
        return false;
    }
    if (!dateComplete(e.endDate)) {
        messageBox(textBelgianEndDate, captionNationalReport, MessageIcon::information);
        return false;
    }
    for (int r = 0; r < t.roundCount && r < maxRounds; ++r) {
        PackedDate d = t.roundDates[size_t(r)];
        // A round date of zero means none was entered and is accepted; the heading then shows the
        // round's number. Only a partly filled date is refused.
        if (d != 0 && !dateComplete(d)) {
            messageBoxWith(textBelgianRoundDate, std::to_string(r + 1), captionNationalReport, MessageIcon::information);
            return false;
        }
    }
    return true;
}

bool belgianReport(std::string& out) {
    // The check comes before the clear, so a refused report leaves the caller's text as it was.
    if (!belgianDatesComplete()) return false;
    const Tournament& t = tournament;
    const EventBlock& e = t.event;
    const ReportNumbering numbering = reportNumbering();
    const int reported = int(numbering.reported.size());
    out.clear();
    std::string_view name = fieldText(e.eventName);
    out += "Tournoi : " + std::string(name.substr(0, std::min<size_t>(name.size(), 40))) + "\r\n";
    out += "Nombre de participants : " + std::to_string(reported) + " ; " + std::to_string(e.plannedRounds) +
           " rondes\r\n";
    // The accented letter is one byte of a Western single-byte code page, not UTF-8. The space
    // after it also ends the hex escape.
    out += "Envoy\xE9 par : " + settings.senderText + "\r\n";
    out += "Date fin de tournoi : " + FormatDate(e.endDate) + "\r\n";
    out += "Tempo : " + std::string(fieldText(e.timeControl)) + "\r\n";

    // The federation's program finds the coded line by its leading zero byte.
    out += '\0';
    // Pairing systems 2 and 3 are round robins; among these 20 marks more than one meeting and 10
    // a single one. Every other system gets 00.
    const bool roundRobin = e.pairingSystem / 2 == 1;
    out += roundRobin ? (t.maxMeetings > 1 ? "20" : "10") : "00";
    // The coded line has fixed positions: two characters of system, three of players, two of
    // rounds, then two dates of eight digits each.
    out += formatted("%3d", reported) + formatted("%2d", t.roundCount);
    out += digits8(e.startDate) + digits8(e.endDate) + "\r\n";

    out += "    Nom                       Matr. Clb Nat  ELO";
    for (int r = 0; r < t.roundCount; ++r) {
        PackedDate d = r < maxRounds ? t.roundDates[size_t(r)] : 0;
        std::string head;
        if (d != 0) {
            char text[16];
            std::snprintf(text, sizeof text, "  %02d%02d%02d", yearOf(d) % 100, dateMonth(d), dateDay(d));
            head = text;
        } else {
            head = "  Ronde" + std::to_string(r + 1);
        }
        // Each heading is made exactly eight characters wide, the width of a round's entry in the
        // player lines below.
        out += fitted(head, 8);
    }
    out += "\r\n";

    for (int p : numbering.reported) {
        const PlayerRecord& player = t.players[size_t(p)];
        out += formatted("%3d ", numbering.number[size_t(p)]);
        // Cutting to 25 and padding to 26 keeps a space between the longest name and the number
        // after it.
        out += fitted(fitted(playerName(p), 25), 26);
        // A missing national number, or a club outside 100 to 999, is replaced by blanks of the
        // same width, so that each line has 48 characters before its first round.
        out += player.nationalId ? formatted("%05ld ", long(NationalNumberCheckDigit(player.nationalId))) : "      ";
        out += player.club >= 100 && player.club <= 999 ? formatted("%3d ", player.club) : "    ";
        out += federationOf(player) + " ";
        out += formatted("%4d", int(PlayerRating(player, t.ratingChoice)));
        for (int r = 0; r < t.roundCount; ++r) {
            const RoundCell& c = cell(p, r);
            if (c.opponent < 0 || c.opponent >= t.playerCount || !played(c.result) ||
                numbering.number[size_t(c.opponent)] == 0) {
                // Eight characters, like a played round: four for the opponent and two each for
                // colour and result.
                out += "   0 - -";
                continue;
            }
            out += formatted(" %3d", numbering.number[size_t(c.opponent)]);
            // The letters are the French initials: B for white, N for black.
            out += c.colour == 1 ? " B" : c.colour == -1 ? " N" : " -";
            const int half = c.result / 5;
            // A draw is written as 5, so that each result takes one character.
            out += half == 2 ? " 1" : half == 1 ? " 5" : half == 0 ? " 0" : " -";
        }
        out += "\r\n";
    }
    out += "\r\n";
    return true;
}

// The month takes one character: 1 to 9 are digits, and 10, 11 and 12 become A, B and C through
// the offset of 17. A round robin ending on day 7 of month 11, with report number 4, gives
// B07GRI1a.004. An incomplete end date gives an empty name.
std::string belgianReportFileName() {
    const EventBlock& e = tournament.event;
    if (!dateComplete(e.endDate)) return "";
    const int month = dateMonth(e.endDate);
    std::string name;
    name += month < 10 ? char('0' + month) : char('0' + month % 10 + 17);
    name += formatted("%02d", dateDay(e.endDate));
    name += e.pairingSystem / 2 == 1 ? "GRI1a." : "OPE1a.";
    name += formatted("%03d", settings.belgianReportNumber);
    return name;
}

// ---- FIDE report ---------------------------------------------------------------------------


namespace {

struct DbfField {
    const char* name;
    char type;
    uint8_t length;
    uint8_t decimals;
};
// The order and lengths must match the way fideReport joins a record: the record is a plain run of
// bytes, and this table alone tells a reader where each value starts.
constexpr DbfField fideFields[] = {
    {"Name", 'C', 32, 0}, {"Fed", 'C', 3, 0},       {"IDNumber", 'N', 8, 0}, {"W", 'N', 4, 1},
    {"N", 'N', 2, 0},     {"Rc", 'C', 4, 0},        {"Birthday", 'D', 8, 0}, {"Woman", 'L', 1, 0},
};
constexpr int fideFieldCount = int(sizeof fideFields / sizeof fideFields[0]);
constexpr int fideRecordSize = [] {
    // Starts at 1 for the deletion mark before the fields; the lengths add 62, which makes 63.
    int size = 1;
    for (const DbfField& f : fideFields) size += f.length;
    return size;
}();
// A 32-byte table header, 32 bytes for each of the eight fields and the closing byte make 289.
constexpr int fideHeaderSize = 32 + 32 * fideFieldCount + 1;
static_assert(fideRecordSize == 63 && fideHeaderSize == 289, "the table FIDE reads");

} // namespace

// Counts differently from the national reports: only rounds already paired, and only opponents
// whose title is at least 1; the report numbering plays no part. A player index out of range gives
// all zeros.
FideCountedGames fideCountedGames(int player) {
    const Tournament& t = tournament;
    FideCountedGames g;
    if (player < 0 || player >= t.playerCount) return g;
    long long ratings = 0;
    for (int r = 0; r < std::min<int>(t.roundCount, t.roundsPaired); ++r) {
        const RoundCell& c = cell(player, r);
        if (c.opponent < 0 || c.opponent >= t.playerCount || !played(c.result)) continue;
        const PlayerRecord& o = t.players[size_t(c.opponent)];
        if (o.title < 1) continue;
        ++g.games;
        g.halfPoints += c.result / 5;
        ratings += o.fideRating;
    }
    // The division drops the fraction: opponents of 2000, 2100 and 2150 average 2083. Without
    // counted games the average is 0, which avoids dividing by zero.
    g.averageRating = g.games ? int(ratings / g.games) : 0;
    return g;
}

bool fideReport(std::vector<uint8_t>& out) {
    const Tournament& t = tournament;
    std::vector<int> included;
    // onFideForm chooses the players here, so the setting that leaves out absent players is not
    // consulted by this function.
    for (int p : playersByNumber())
        if (onFideForm(p)) included.push_back(p);

    // Every record first, so that a value that does not fit refuses the whole report.
    std::vector<std::string> records;
    for (int p : included) {
        const PlayerRecord& player = t.players[size_t(p)];
        const FideCountedGames counted = fideCountedGames(p);
        char points[32];
        // The width in a format is a minimum, so a value that is too long comes out longer and is
        // caught below: 4.5 fills four characters with a leading space, while 100.0 takes five and
        // is refused.
        std::snprintf(points, sizeof points, "%4.1lf", counted.halfPoints / 2.0);
        const std::string id = formatted("%8ld", long(player.fideId));
        const std::string count = formatted("%2d", counted.games);
        const std::string average = formatted("%4d", counted.averageRating);
        // A number is never cut: a shorter one would be another player's number or score.
        if (player.fideId < 0 || id.size() > 8 || std::strlen(points) > 4 || count.size() > 2 || average.size() > 4) {
            messageBoxWith(textFideValueTooLong, std::string(playerName(p)), captionFideReport, MessageIcon::warning);
            return false;
        }
        // The leading space is the dBASE mark of a record that is not deleted.
        std::string record = " ";
        record += fitted(playerName(p), 32);
        record += federationOf(player);
        record += id + points + count + average;
        // The date must come out as eight characters, blank or not, or the last field would shift
        // and the record would miss its 63 bytes.
        record += FormatDateCompact(player.birthDate);
        record += player.sex == 2 ? "T" : "F";
        records.push_back(record);
    }

    ByteWriter w;
    const PackedDate end = t.event.endDate;
    // The first byte is the dBASE III version without a memo file. The three date bytes, normally
    // the day of the last change, carry the event's end date, with the year counted from 1900 and
    // held within one byte.
    w.u8(3);
    w.u8(uint8_t(std::clamp(yearOf(end) - 1900, 0, 255)));
    w.u8(uint8_t(dateMonth(end)));
    w.u8(uint8_t(dateDay(end)));
    w.i32(int32_t(records.size()));
    w.u16(fideHeaderSize);
    w.u16(fideRecordSize);
    // Fills the header to 32 bytes: twelve are written before it.
    w.zeros(20);
    for (const DbfField& f : fideFields) {
        // The zeroed buffer and the length of one less than its size keep the name terminated and
        // padded. With type, lengths and filler each descriptor is 32 bytes, as fideHeaderSize
        // assumes.
        char name[11] = {};
        std::strncpy(name, f.name, sizeof name - 1);
        w.bytes(name, sizeof name);
        w.u8(uint8_t(f.type));
        w.zeros(4);
        w.u8(f.length);
        w.u8(f.decimals);
        w.zeros(14);
    }
    // This byte ends the field descriptors, so the records start at offset 289; 0x1A after the
    // last record marks the end of the file.
    w.u8(0x0D);
    for (const std::string& record : records) w.bytes(record.data(), record.size());
    w.u8(0x1A);
    // The result is handed over only here, so a refused report leaves `out` unchanged.
    out = std::move(w.out);
    return true;
}
