#include "tournament/file.h"

#include "platform/choices.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/window.h"
#include "tournament/filebytes.h"
#include "tournament/filelock.h"
#include "tournament/filestamp.h"
#include "tournament/filelayout.h"
#include "tournament/records.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <type_traits>

bool pairingListRead = false;
std::vector<std::string> readingNotes;
std::string currentFileName;
std::string currentDirectory;
long backupMark = 0;

namespace {

constexpr int selectionBytes = selectionSize;
constexpr int eventBlockBytes = eventBlockSize;

bool atLeast(const char* version, const char* v) { return compareVersion(version, v) >= 0; }

// ---- Blocks at the offsets of tournament/filelayout.h ---------------------------------------

void put16(uint8_t* out, int value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(static_cast<unsigned>(value) >> 8);
}
int16_t get16(const uint8_t* in) { return static_cast<int16_t>(in[0] | (in[1] << 8)); }

// The event block's fields, walked the same way in both directions: `Store` copies the record
// into the bytes, otherwise the bytes into the record.
template <bool Store> void eventBlockFields(EventBlock& e, uint8_t* bytes) {
    constexpr auto& L = eventBlockLayout;
    auto text = [&](int offset, auto& field) {
        if (Store)
            std::memcpy(bytes + offset, field, sizeof field);
        else
            std::memcpy(field, bytes + offset, sizeof field);
    };
    auto number = [&](int offset, auto& field) {
        if (Store)
            put16(bytes + offset, field);
        else
            field = static_cast<std::remove_reference_t<decltype(field)>>(get16(bytes + offset));
    };
    text(fieldOffset(L, "eventName"), e.eventName);
    text(fieldOffset(L, "place"), e.place);
    text(fieldOffset(L, "timeControl"), e.timeControl);
    text(fieldOffset(L, "hostFederation"), e.hostFederation);
    text(fieldOffset(L, "arbiterText"), e.arbiterText);
    number(fieldOffset(L, "plannedRounds"), e.plannedRounds);
    number(fieldOffset(L, "expectedPlayers"), e.expectedPlayers);
    number(fieldOffset(L, "ratedEvent"), e.ratedEvent);
    number(fieldOffset(L, "startDate"), e.startDate);
    number(fieldOffset(L, "endDate"), e.endDate);
    text(fieldOffset(L, "reportPlace"), e.reportPlace);
    text(fieldOffset(L, "firstPeriodText"), e.firstPeriodText);
    text(fieldOffset(L, "secondPeriodText"), e.secondPeriodText);
    number(fieldOffset(L, "unratedRating"), e.unratedRating);
    number(fieldOffset(L, "pairingSystem"), e.pairingSystem);
    number(fieldOffset(L, "rankByBoardPoints"), e.rankByBoardPoints);
    number(fieldOffset(L, "boardsPerTeam"), e.boardsPerTeam);
    number(fieldOffset(L, "teamTournament"), e.teamTournament);
}

void encodeEventBlock(const EventBlock& e, uint8_t* out) {
    EventBlock copy = e;
    eventBlockFields<true>(copy, out);
}

void decodeEventBlock(const uint8_t* in, EventBlock& e) {
    // In this direction the walk only reads the bytes.
    eventBlockFields<false>(e, const_cast<uint8_t*>(in));
}

// A text that arrives without its terminator is cut by one byte, so that no reader runs past
// the field.
template <int N> void terminate(char (&field)[N]) {
    if (std::memchr(field, 0, N) == nullptr) field[N - 1] = 0;
}

// ---- One description of the layout for both directions ------------------------------------
// The reader and the writer walk the same steps, so that every field sits where the other
// expects it. A step that only old files need (conversions of earlier layouts) is guarded by
// `Codec::reading`.

struct Reader {
    static constexpr bool reading = true;
    ByteReader r;
    Reader(const uint8_t* d, size_t n) : r(d, n) {}
    void i16(int16_t& v) { v = r.i16(); }
    void u16(uint16_t& v) { v = r.u16(); }
    void i8(int8_t& v) { v = r.i8(); }
    void u8(uint8_t& v) { v = r.u8(); }
    void i32(int32_t& v) { v = r.i32(); }
    void raw(void* p, size_t n) { r.bytes(p, n); }
    void skip(size_t n) { r.skip(n); }
    bool ok() const { return r.ok(); }
    // Refuses a count of n items of `each` bytes that cannot be in the rest of the file.
    bool fits(size_t n, size_t each) {
        if (!r.ok() || n > r.remaining() / (each ? each : 1)) {
            r.failed = true;
            return false;
        }
        return true;
    }
};

struct Writer {
    static constexpr bool reading = false;
    ByteWriter w;
    void i16(int16_t& v) { w.i16(v); }
    void u16(uint16_t& v) { w.u16(v); }
    void i8(int8_t& v) { w.i8(v); }
    void u8(uint8_t& v) { w.u8(v); }
    void i32(int32_t& v) { w.i32(v); }
    void raw(void* p, size_t n) { w.bytes(p, n); }
    void skip(size_t n) { w.zeros(n); }
    bool ok() const { return true; }
    bool fits(size_t, size_t) { return true; }
};

struct Failure {
    std::string why;
};

// Everything read is checked before it is used as a count, offset or index.
struct Checker {
    std::string why;
    bool fail(const std::string& reason) {
        if (why.empty()) why = reason;
        return false;
    }
};

// Two entrants with one number would make every list by number, the pairing and the exports
// ambiguous: such a file is refused, naming the number and the two entries (1-based, in order
// of entry).
template <class Number> bool uniqueNumbers(int count, Number number, const char* entrants, Checker& k) {
    std::vector<int> holder(size_t(std::max(maxPlayers, maxTeams)) + 2, -1);
    for (int i = 0; i < count; ++i) {
        const int n = number(i);
        if (n < 0 || size_t(n) >= holder.size()) continue; // the range is checked by the caller
        if (holder[size_t(n)] >= 0)
            return k.fail("two " + std::string(entrants) + " have number " + std::to_string(n) + " (entries " +
                          std::to_string(holder[size_t(n)] + 1) + " and " + std::to_string(i + 1) + ")");
        holder[size_t(n)] = i;
    }
    return true;
}

template <class Codec> bool header(Codec& c, Tournament& t, const char* v, int16_t& writerBase, Checker& k) {
    if (atLeast(v, "2.07")) c.i16(t.countryMode);
    else if (Codec::reading) t.countryMode = 0;
    c.i16(writerBase);
    c.i16(t.playerCount);
    if (atLeast(v, "2.10")) c.i16(t.americanHandicap);
    else if (atLeast(v, "1.05")) c.skip(2);
    if (atLeast(v, "1.30")) {
        c.i16(t.numberingOrder);
        c.i16(t.swissMethod);
    }
    if (atLeast(v, "1.46")) c.i16(t.americanBonus);
    if (atLeast(v, "1.30")) {
        c.i16(t.clubAvoidance);
        c.i16(t.ignoreColours);
    }
    if (atLeast(v, "1.41")) c.i16(t.pairBySection);
    if (atLeast(v, "2.13")) c.i16(t.ratingChoice);
    if (atLeast(v, "1.36")) {
        c.i16(t.alternateColoursOnRematch);
        c.i16(t.maxMeetings);
    }
    if (atLeast(v, "2.06")) c.i16(t.keizerMaxDistance);
    if (atLeast(v, "2.31")) c.i16(t.keizerFromBothEnds);
    if (atLeast(v, "1.39")) c.i16(t.roundsBetweenMeetings);
    if (atLeast(v, "2.10")) c.i16(t.keizerCountedAbsences);
    if (atLeast(v, "3.01")) {
        for (int16_t& p : t.specialPoints) c.i16(p);
    } else if (atLeast(v, "2.27")) {
        for (int i = 0; i < 6; ++i) c.i16(t.specialPoints[i]);
    }
    if (atLeast(v, "2.28"))
        for (int16_t& b : t.buchholzOptions) c.i16(b);
    c.i16(t.namePoolLength);
    c.i16(t.roundsPaired);
    if (Codec::reading) t.shownRound = t.roundsPaired;
    c.i16(t.roundCapacity);
    c.i16(t.playerCapacity);
    c.i16(t.orderCount);
    c.i16(t.roundCount);
    c.i16(t.boardCount);
    c.i16(t.pairingCapacity);
    c.i32(t.cellCount);
    if (atLeast(v, "1.22")) {
        c.i16(t.clubRankingByClub);
        c.i16(t.groupCountedPlayers);
        c.i16(t.groupMinPlayers);
    }
    if (atLeast(v, "1.23")) c.i16(t.randomSeed);
    if (atLeast(v, "2.20")) {
        c.i16(t.teamCount);
        c.i16(t.teamNamePoolLength);
    } else if (Codec::reading) {
        t.teamCount = 0;
        t.teamNamePoolLength = 0;
    }
    if (atLeast(v, "1.22")) {
        for (int16_t& k2 : t.tieBreakOrder) c.i16(k2);
        // A tie-break kind was inserted at 8 in version 1.44.
        if (Codec::reading && !atLeast(v, "1.44"))
            for (int16_t& k2 : t.tieBreakOrder)
                if (k2 > 7) ++k2;
    }
    uint8_t sel[selectionBytes];
    encodeSelectionBlock(t.selection, sel);
    if (atLeast(v, "2.29")) {
        c.raw(sel, 42);
    } else if (atLeast(v, "2.09")) {
        c.raw(sel, 36);
    } else if (atLeast(v, "1.22")) {
        c.raw(sel, 22);
        c.raw(sel + 22, 4);
        c.skip(3);
        c.raw(sel + 26, 2);
        if (Codec::reading) std::memset(sel + 26, 0, 4);
        c.skip(12);
        if (atLeast(v, "1.41")) c.raw(sel + 30, 4);
        if (atLeast(v, "2.03")) c.raw(sel + 34, 2);
    }
    if (Codec::reading) {
        decodeSelectionBlock(sel, t.selection);
        if (!std::memchr(t.selection.federationCode, 0, sizeof t.selection.federationCode))
            t.selection.federationCode[sizeof t.selection.federationCode - 1] = 0;
    }

    if (!c.ok()) return k.fail("the file ends inside the header");
    if (t.playerCount < 0 || t.playerCount > maxPlayers) return k.fail("player count out of range");
    if (t.teamCount < 0 || t.teamCount > maxTeams) return k.fail("team count out of range");
    if (t.namePoolLength < 0 || t.namePoolLength > namePoolSize) return k.fail("player name pool out of range");
    if (t.teamNamePoolLength < 0 || t.teamNamePoolLength > namePoolSize)
        return k.fail("team name pool out of range");
    if (t.roundCount < 0 || t.roundCount > maxRounds) return k.fail("round count out of range");
    if (t.orderCount < 0 || t.orderCount > std::max(maxPlayers, maxTeams)) return k.fail("order count out of range");
    if (t.roundsPaired < 0 || t.roundsPaired > maxRounds) return k.fail("rounds paired out of range");
    // Before the first round there is no pairing list to count boards in.
    if (Codec::reading && t.roundsPaired == 0) t.boardCount = 0;
    if (t.roundsPaired > 0) {
        if (t.roundCapacity < t.roundsPaired || t.roundCapacity > maxRounds)
            return k.fail("round capacity does not hold the rounds paired");
        if (t.playerCapacity < t.playerCount || t.playerCapacity > maxPlayers || t.playerCapacity < 1)
            return k.fail("player capacity does not hold the players");
        if (t.cellCount != int32_t(t.playerCapacity) * t.roundCapacity)
            return k.fail("cell count does not match the capacities");
        if (t.pairingCapacity != (t.playerCapacity + 1) / 2)
            return k.fail("pairing capacity does not match the player capacity");
        // Byes, credited points and absences take lines of their own, so a list can hold more
        // boards than half the players; never more than one a player.
        if (t.boardCount < 0 || t.boardCount > t.playerCapacity) return k.fail("board count out of range");
    }
    return true;
}

// Players of files before "2.14", field by field.
template <class Codec> void oldPlayer(Codec& c, PlayerRecord& p, const char* v) {
    c.i16(p.pairingNumber);
    c.u16(p.nameOffset);
    c.u8(p.nameLength);
    if (!atLeast(v, "1.40")) c.skip(12);
    c.raw(p.federation, 3);
    if (!atLeast(v, "1.43")) c.skip(4);
    if (atLeast(v, "1.40")) c.u8(p.section);
    else if (Codec::reading) p.section = 1;
    if (atLeast(v, "1.27")) {
        c.i8(p.title);
        c.i32(p.fideId);
        c.i16(p.initialPoints);
    } else {
        uint8_t old[5] = {static_cast<uint8_t>('0' + p.title), 0, 0, 0, 0};
        c.raw(old, 5);
        if (Codec::reading) {
            int title = old[0] - '0';
            p.title = static_cast<int8_t>(title >= 0 && title <= 8 ? title : 0);
            p.fideId = 0;
            p.initialPoints = 0;
        }
    }
    c.i16(p.nationalRating);
    c.u16(p.birthDate);
    c.u16(p.nationalId);
    if (atLeast(v, "1.27")) {
        c.u8(p.sex);
    } else {
        uint8_t letter = p.sex == 2 ? 'F' : p.sex == 1 ? 'M' : ' ';
        c.u8(letter);
        if (Codec::reading) p.sex = letter == 'F' ? 2 : letter == 'M' ? 1 : 0;
    }
    c.i16(p.score);
    c.u8(p.tieBreakCount);
    c.u8(p.absent);
    c.i8(p.colourBalance);
    c.i8(p.colourPreference);
    c.u8(p.pairedThisRound);
    c.i8(p.floatThisRound);
    if (atLeast(v, "1.14")) c.i16(p.club);
    if (atLeast(v, "1.16")) {
        c.i8(p.floatLastRound);
        c.i8(p.floatTwoRoundsAgo);
    }
    if (atLeast(v, "1.38")) c.i16(p.gamePoints);
    // The American score took the place of the reserved bytes in 1.43, but what that version
    // stored there is not a score yet: its players start at 1000 like those of older files.
    if (atLeast(v, "1.43")) c.i16(p.systemScore);
    if (Codec::reading && compareVersion(v, "1.43") <= 0) p.systemScore = 1000;
    if (atLeast(v, "1.44")) c.i8(p.manualTieBreak);
    if (atLeast(v, "2.04")) c.i16(p.keizerValue);
    if (atLeast(v, "2.08")) c.u8(p.nationalIdHigh);
    if (Codec::reading) p.fideRating = p.title >= 1 ? p.nationalRating : 0;
}

template <class Codec> bool players(Codec& c, Tournament& t, const char* v, Checker& k) {
    int n = t.playerCount;
    if (atLeast(v, "2.14")) {
        if (!c.fits(size_t(n), playerRecordSize)) return k.fail("the file ends inside the players");
        uint8_t rec[playerRecordSize];
        for (int i = 0; i < n; ++i) {
            if (!Codec::reading) encodePlayerRecord(t.players[i], rec);
            c.raw(rec, playerRecordSize);
            if (Codec::reading) decodePlayerRecord(rec, t.players[i]);
        }
    } else {
        for (int i = 0; i < n && c.ok(); ++i) {
            if (Codec::reading) t.players[i] = PlayerRecord{};
            oldPlayer(c, t.players[i], v);
        }
    }
    if (!c.fits(size_t(t.namePoolLength), 1)) return k.fail("the file ends inside the player names");
    c.raw(t.namePool.data(), size_t(t.namePoolLength));
    if (!c.ok()) return k.fail("the file ends inside the players");
    for (int i = 0; i < n; ++i) {
        const PlayerRecord& p = t.players[i];
        if (int(p.nameOffset) + p.nameLength > t.namePoolLength) return k.fail("a player name lies outside the pool");
        if (p.pairingNumber < 0 || p.pairingNumber > maxPlayers + 1) return k.fail("a pairing number is out of range");
    }
    if (Codec::reading)
        return uniqueNumbers(n, [&t](int i) { return int(t.players[i].pairingNumber); }, "players", k);
    return true;
}

template <class Codec> bool teams(Codec& c, Tournament& t, const char* v, Checker& k) {
    if (!atLeast(v, "2.20")) return true;
    int n = t.teamCount;
    size_t each = atLeast(v, "2.32") ? 33 : atLeast(v, "2.24") ? 29 : 27;
    if (!c.fits(size_t(n), each)) return k.fail("the file ends inside the teams");
    uint8_t rec[teamRecordSize];
    for (int i = 0; i < n; ++i) {
        TeamRecord& team = t.teams[i];
        if (!Codec::reading) encodeTeamRecord(team, rec);
        if (each == 33) {
            c.raw(rec, 33);
        } else {
            if (Codec::reading) std::memset(rec, 0, sizeof rec);
            if (each == 29) c.raw(rec, 29);
            else c.raw(rec + 2, 27);
        }
        if (Codec::reading) {
            decodeTeamRecord(rec, team);
            if (each == 27) team.pairingNumber = static_cast<int16_t>(i);
        }
    }
    if (!c.fits(size_t(t.teamNamePoolLength), 1)) return k.fail("the file ends inside the team names");
    c.raw(t.teamNamePool.data(), size_t(t.teamNamePoolLength));
    for (int i = 0; i < n; ++i) {
        const TeamRecord& team = t.teams[i];
        if (int(team.nameOffset) + team.nameLength > t.teamNamePoolLength)
            return k.fail("a team name lies outside the pool");
        if (team.pairingNumber < 0 || team.pairingNumber > maxTeams + 1) return k.fail("a team number is out of range");
    }
    if (Codec::reading) return uniqueNumbers(n, [&t](int i) { return int(t.teams[i].pairingNumber); }, "teams", k);
    return true;
}

template <class Codec> bool eventBlock(Codec& c, Tournament& t, const char* v, Checker& k) {
    size_t bytes = atLeast(v, "2.21")   ? 460
                   : atLeast(v, "1.37") ? 458
                   : atLeast(v, "1.18") ? 452
                   : atLeast(v, "1.16") ? 450
                                        : 350;
    uint8_t block[eventBlockBytes];
    encodeEventBlock(t.event, block);
    c.raw(block, bytes);
    if (!c.ok()) return k.fail("the file ends inside the event block");
    if (Codec::reading) {
        EventBlock& e = t.event;
        decodeEventBlock(block, e);
        if (bytes < 460) e.teamTournament = 0;
        if (bytes < 458) {
            e.pairingSystem = 0;
            e.rankByBoardPoints = 0;
            e.boardsPerTeam = 1;
        }
        if (bytes < 452) e.unratedRating = 1150;
        if (bytes < 450) {
            setText(e.reportPlace, "");
            setText(e.firstPeriodText, "40 moves in 2 hours");
            setText(e.secondPeriodText, "20 moves in 1 hour");
        }
        terminate(e.eventName);
        terminate(e.place);
        terminate(e.timeControl);
        terminate(e.hostFederation);
        terminate(e.arbiterText);
        terminate(e.reportPlace);
        terminate(e.firstPeriodText);
        terminate(e.secondPeriodText);
        if (e.pairingSystem < 0 || e.pairingSystem > 9) return k.fail("unknown pairing system");
        if (e.teamTournament < 0 || e.teamTournament > 1) return k.fail("team tournament flag out of range");
        if (e.boardsPerTeam < 0 || e.boardsPerTeam > 100) return k.fail("boards per team out of range");
        if (e.plannedRounds < 0 || e.plannedRounds > maxRounds) return k.fail("planned rounds out of range");
    }
    return true;
}

template <class Codec> bool lineUp(Codec& c, Tournament& t, const char* v, Checker& k) {
    if (t.event.teamTournament == 0 || !atLeast(v, "2.23")) return true;
    int64_t n = int64_t(t.teamCount) * t.event.boardsPerTeam * t.roundCount;
    if (n > lineUpSize || (n > 0 && !lineUpFits(t.teamCount, t.event.boardsPerTeam, t.roundCount)))
        return k.fail("the team line-up does not fit its table");
    size_t each = atLeast(v, "2.25") ? 2 : 3;
    if (!c.fits(size_t(n), each)) return k.fail("the file ends inside the team line-up");
    for (int64_t i = 0; i < n; ++i) {
        c.i16(t.lineUp[size_t(i)]);
        if (each == 3) c.skip(1);
        if (Codec::reading && t.lineUp[size_t(i)] >= t.playerCount)
            return k.fail("a line-up entry names no player");
    }
    return true;
}

template <class Codec> bool roundData(Codec& c, Tournament& t, const char* v, Checker& k) {
    c.i16(t.startYear);
    if (atLeast(v, "3.03")) {
        if (!c.fits(size_t(t.roundCount), 2)) return k.fail("the file ends inside the round dates");
        for (int r = 0; r < t.roundCount; ++r) c.u16(t.roundDates[size_t(r)]);
    } else if (Codec::reading) {
        fillDefaultRoundDates();
    }
    if (!c.ok()) return k.fail("the file ends before the round data");
    if (t.roundsPaired <= 0) return true;

    int n = t.playerCount;
    int stride = t.roundCapacity;
    if (Codec::reading) {
        t.matrix.assign(size_t(t.cellCount), RoundCell{});
        t.currentPairings.assign(size_t(t.playerCapacity), PairingEntry{});
        t.shownPairings.assign(size_t(t.playerCapacity), PairingEntry{});
    }
    if (!atLeast(v, "1.19")) {
        if (!c.fits(size_t(n) * size_t(stride), 6)) return k.fail("the file ends inside the round matrix");
        for (size_t i = 0; i < size_t(n) * size_t(stride); ++i) {
            RoundCell& cellRef = t.matrix[i];
            int16_t colour = static_cast<int16_t>(cellRef.colour & 0xff), result = cellRef.result;
            c.i16(cellRef.opponent);
            c.i16(colour);
            c.i16(result);
            cellRef.colour = static_cast<int8_t>(colour & 0xff);
            cellRef.result = static_cast<uint8_t>(result & 0xff);
        }
    } else {
        if (!c.fits(size_t(n) * size_t(stride), roundCellSize)) return k.fail("the file ends inside the round matrix");
        uint8_t raw[roundCellSize];
        for (size_t i = 0; i < size_t(n) * size_t(stride); ++i) {
            if (!Codec::reading) encodeRoundCell(t.matrix[i], raw);
            c.raw(raw, roundCellSize);
            if (Codec::reading) decodeRoundCell(raw, t.matrix[i]);
        }
    }
    if (Codec::reading) {
        for (int p = 0; p < n; ++p)
            for (int r = 0; r < stride; ++r) {
                RoundCell& x = t.matrix[size_t(p) * size_t(stride) + size_t(r)];
                bool stale = r >= t.roundsPaired;
                if (!stale && (x.opponent >= n || x.opponent == p))
                    return k.fail("an opponent in the round matrix names no player");
                // Rounds not paired yet hold zeros or leftovers of a regrown matrix; they are
                // written again when paired, so a leftover is harmless once it names nobody.
                if (stale && x.opponent >= n) x.opponent = -1;
                if (!stale && (x.colour < -1 || x.colour > 1 || x.result > 14))
                    return k.fail("a colour or result code in the round matrix is out of range");
            }
    }
    if (atLeast(v, "1.34")) {
        if (!c.fits(size_t(t.boardCount), pairingEntrySize)) return k.fail("the file ends inside the pairing list");
        uint8_t raw[pairingEntrySize];
        for (int b = 0; b < t.boardCount; ++b) {
            if (!Codec::reading) encodePairingEntry(t.currentPairings[size_t(b)], raw);
            c.raw(raw, pairingEntrySize);
            if (Codec::reading) {
                PairingEntry& e = t.currentPairings[size_t(b)];
                decodePairingEntry(raw, e);
                if (e.white >= n || e.black >= n || e.boardResult < 0 || e.boardResult > 12)
                    return k.fail("a board of the pairing list names no player");
            }
        }
    }
    if (t.event.pairingSystem % 2 == 1) {
        if (Codec::reading) t.encounterGames.assign(size_t(t.cellCount), 0);
        if (atLeast(v, "1.38")) {
            if (!c.fits(size_t(n) * size_t(stride), 2)) return k.fail("the file ends inside the encounter games");
            for (size_t i = 0; i < size_t(n) * size_t(stride); ++i) c.i16(t.encounterGames[i]);
        }
    }
    if (!c.ok()) return k.fail("the file ends inside the round data");
    return true;
}

// The header lines of a tournament made of a TRF file follow the round data as a tagged block:
// "TRFH", a 16-bit length, the lines. Readers of the older layouts stop before it (they read
// nothing after the round data), so the file stays readable for them; it is written only when
// there are such lines, so every other file keeps its layout byte for byte.
constexpr char trfHeaderTag[4] = {'T', 'R', 'F', 'H'};

bool trfHeaderBlock(Reader& c, Tournament& t, Checker& k) {
    if (c.r.remaining() < 6 || std::memcmp(c.r.data + c.r.pos, trfHeaderTag, 4) != 0) return true;
    c.skip(4);
    uint16_t n = 0;
    c.u16(n);
    if (!c.fits(n, 1) || n > trfHeaderLimit) return k.fail("the file ends inside the TRF header lines");
    t.trfHeader.assign(reinterpret_cast<const char*>(c.r.data + c.r.pos), n);
    c.skip(n);
    return true;
}

void trfHeaderBlock(Writer& c, Tournament& t) {
    if (t.trfHeader.empty()) return;
    const size_t n = std::min(t.trfHeader.size(), size_t(trfHeaderLimit));
    c.w.bytes(trfHeaderTag, 4);
    c.w.u16(static_cast<uint16_t>(n));
    c.w.bytes(t.trfHeader.data(), n);
}

// The tables in memory must hold what the counts say before anything is written from them.
bool consistentForWriting(const Tournament& t) {
    if (t.playerCount < 0 || size_t(t.playerCount) > t.players.size()) return false;
    if (t.teamCount < 0 || size_t(t.teamCount) > t.teams.size()) return false;
    if (t.namePoolLength < 0 || size_t(t.namePoolLength) > t.namePool.size()) return false;
    if (t.teamNamePoolLength < 0 || size_t(t.teamNamePoolLength) > t.teamNamePool.size()) return false;
    if (t.roundCount < 0 || size_t(t.roundCount) > t.roundDates.size()) return false;
    if (t.event.teamTournament != 0 &&
        int64_t(t.teamCount) * t.event.boardsPerTeam * t.roundCount > int64_t(t.lineUp.size()))
        return false;
    if (t.roundsPaired > 0) {
        size_t cells = size_t(t.playerCount) * size_t(std::max<int16_t>(t.roundCapacity, 0));
        if (cells > t.matrix.size()) return false;
        if (t.boardCount < 0 || size_t(t.boardCount) > t.currentPairings.size()) return false;
        if (t.event.pairingSystem % 2 == 1 && cells > t.encounterGames.size()) return false;
    }
    return true;
}

void ensureFixedTables(Tournament& t) {
    if (t.players.size() < size_t(maxPlayers) || t.teams.size() < size_t(maxTeams) ||
        t.namePool.size() < size_t(namePoolSize) || t.teamNamePool.size() < size_t(namePoolSize) ||
        t.lineUp.size() < size_t(lineUpSize) || t.roundDates.size() < size_t(maxRounds))
        allocateFixedTables();
}

// A date no version of the program writes: a month above 12 (the program's own dates have a
// month from 0 to 12, 0 for a year alone). Such a date becomes unknown, as it would otherwise
// be shown, exported and compared as a day that does not exist ("31-15-2036").
bool impossibleDate(PackedDate date) { return date != 0 && dateMonth(date) > 12; }

// Clears the impossible dates of the tournament just read; one note for each kind of date.
std::vector<std::string> unknownImpossibleDates(Tournament& t) {
    std::vector<std::string> notes;
    auto clear = [](PackedDate& date) {
        if (!impossibleDate(date)) return false;
        date = 0;
        return true;
    };
    if (clear(t.event.startDate)) notes.push_back("the start date cannot be real; it is now unknown");
    if (clear(t.event.endDate)) notes.push_back("the end date cannot be real; it is now unknown");
    auto listed = [](const std::vector<int>& numbers) {
        std::string s;
        for (size_t i = 0; i < numbers.size() && i < 10; ++i) s += (i ? ", " : "") + std::to_string(numbers[i]);
        if (numbers.size() > 10) s += " and " + std::to_string(numbers.size() - 10) + " more";
        return s;
    };
    std::vector<int> players, rounds;
    for (int i = 0; i < t.playerCount; ++i)
        if (clear(t.players[size_t(i)].birthDate)) players.push_back(t.players[size_t(i)].pairingNumber);
    for (int r = 0; r < t.roundCount; ++r)
        if (clear(t.roundDates[size_t(r)])) rounds.push_back(r + 1);
    if (!players.empty())
        notes.push_back("birth dates that cannot be real are now unknown: players " + listed(players));
    if (!rounds.empty()) notes.push_back("round dates that cannot be real are now unknown: rounds " + listed(rounds));
    return notes;
}

} // namespace

bool isReadableVersion(const char* version) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Every version the program ever wrote is a digit, a point and two digits.
    if (!digit(version[0]) || version[1] != '.' || !digit(version[2]) || !digit(version[3])) return false;
    return compareVersion(version, "0.01") >= 0 && compareVersion(version, programVersion) <= 0;
}

void encodeSelectionBlock(const Selection& s, uint8_t* out) {
    constexpr auto& L = selectionLayout;
    put16(out + fieldOffset(L, "sexFilter"), s.sexFilter);
    put16(out + fieldOffset(L, "excludeAbsent"), s.excludeAbsent);
    put16(out + fieldOffset(L, "ageFilterOn"), s.ageFilterOn);
    put16(out + fieldOffset(L, "minAge"), s.minAge);
    put16(out + fieldOffset(L, "maxAge"), s.maxAge);
    put16(out + fieldOffset(L, "ratingFilterOn"), s.ratingFilterOn);
    put16(out + fieldOffset(L, "minRating"), s.minRating);
    put16(out + fieldOffset(L, "maxRating"), s.maxRating);
    put16(out + fieldOffset(L, "excludeRated"), s.excludeRated);
    put16(out + fieldOffset(L, "excludeTitled"), s.excludeTitled);
    put16(out + fieldOffset(L, "federationFilterOn"), s.federationFilterOn);
    std::memcpy(out + fieldOffset(L, "federationCode"), s.federationCode, sizeof s.federationCode);
    put16(out + fieldOffset(L, "clubFilterOn"), s.clubFilterOn);
    put16(out + fieldOffset(L, "clubNumber"), s.clubNumber);
    put16(out + fieldOffset(L, "sectionFilterOn"), s.sectionFilterOn);
    put16(out + fieldOffset(L, "sectionNumber"), s.sectionNumber);
    put16(out + fieldOffset(L, "leaveOutAbsent"), s.leaveOutAbsent);
    put16(out + fieldOffset(L, "scoreFilterOn"), s.scoreFilterOn);
    put16(out + fieldOffset(L, "minScore"), s.minScore);
    put16(out + fieldOffset(L, "maxScore"), s.maxScore);
}

void decodeSelectionBlock(const uint8_t* in, Selection& s) {
    constexpr auto& L = selectionLayout;
    s.sexFilter = get16(in + fieldOffset(L, "sexFilter"));
    s.excludeAbsent = get16(in + fieldOffset(L, "excludeAbsent"));
    s.ageFilterOn = get16(in + fieldOffset(L, "ageFilterOn"));
    s.minAge = get16(in + fieldOffset(L, "minAge"));
    s.maxAge = get16(in + fieldOffset(L, "maxAge"));
    s.ratingFilterOn = get16(in + fieldOffset(L, "ratingFilterOn"));
    s.minRating = get16(in + fieldOffset(L, "minRating"));
    s.maxRating = get16(in + fieldOffset(L, "maxRating"));
    s.excludeRated = get16(in + fieldOffset(L, "excludeRated"));
    s.excludeTitled = get16(in + fieldOffset(L, "excludeTitled"));
    s.federationFilterOn = get16(in + fieldOffset(L, "federationFilterOn"));
    std::memcpy(s.federationCode, in + fieldOffset(L, "federationCode"), sizeof s.federationCode);
    s.clubFilterOn = get16(in + fieldOffset(L, "clubFilterOn"));
    s.clubNumber = get16(in + fieldOffset(L, "clubNumber"));
    s.sectionFilterOn = get16(in + fieldOffset(L, "sectionFilterOn"));
    s.sectionNumber = get16(in + fieldOffset(L, "sectionNumber"));
    s.leaveOutAbsent = get16(in + fieldOffset(L, "leaveOutAbsent"));
    s.scoreFilterOn = get16(in + fieldOffset(L, "scoreFilterOn"));
    s.minScore = get16(in + fieldOffset(L, "minScore"));
    s.maxScore = get16(in + fieldOffset(L, "maxScore"));
}

std::vector<uint8_t> encodeTournament(FileLayout layout) {
    return encodeTournamentVersion(layout == FileLayout::current ? programVersion : "2.10");
}

std::vector<uint8_t> encodeTournamentVersion(const char* v) {
    Tournament& t = tournament;
    if (!consistentForWriting(t) || !isReadableVersion(v)) return {};
    Writer c;
    c.w.out.reserve(4096 + size_t(t.playerCount) * (45 + 4 * size_t(std::max<int16_t>(t.roundCapacity, 0)) + 2) +
                    size_t(t.namePoolLength) + size_t(t.teamNamePoolLength) + size_t(t.teamCount) * 33 +
                    2 * t.lineUp.size());
    Checker k;
    c.w.bytes(v, 4);
    int16_t base = t.dateBaseYear;
    // The writer mirrors the reader; the checks of the reader cannot fail on the way out.
    header(c, t, v, base, k);
    players(c, t, v, k);
    teams(c, t, v, k);
    eventBlock(c, t, v, k);
    lineUp(c, t, v, k);
    roundData(c, t, v, k);
    if (compareVersion(v, programVersion) == 0) trfHeaderBlock(c, t);
    return std::move(c.w.out);
}

FileReadStatus decodeTournament(const uint8_t* data, size_t size, std::string* detail) {
    readingNotes.clear();
    if (size < 4 || !isReadableVersion(reinterpret_cast<const char*>(data))) {
        if (detail) *detail = "not a tournament file of a version this program reads";
        return FileReadStatus::badVersion;
    }
    char v[4];
    std::memcpy(v, data, 4);

    // The tournament read so far replaces the global one only at the end; until then the
    // old one waits here and comes back on any refusal.
    ensureFixedTables(tournament);
    Tournament saved = tournament;
    const int16_t programBase = tournament.dateBaseYear;
    newTournament(true);
    Tournament& t = tournament;
    t.matrix.clear();
    t.encounterGames.clear();
    t.currentPairings.clear();
    t.shownPairings.clear();
    std::fill(t.lineUp.begin(), t.lineUp.end(), int16_t(-1));
    std::fill(t.roundDates.begin(), t.roundDates.end(), PackedDate(0));

    Reader c(data + 4, size - 4);
    Checker k;
    int16_t writerBase = programBase;
    bool ok = header(c, t, v, writerBase, k) && players(c, t, v, k) && teams(c, t, v, k) &&
              eventBlock(c, t, v, k) && lineUp(c, t, v, k) && roundData(c, t, v, k) && trfHeaderBlock(c, t, k);
    // Every version wrote the tournament and nothing after it: more bytes are a damaged or
    // another file, not one to read part of.
    if (ok && c.r.remaining() > 0)
        ok = k.fail(std::to_string(c.r.remaining()) + " bytes follow the end of the tournament");
    // Only a team tournament's teams play on boards. The team table of an individual tournament
    // holds the club or federation groups its group view built, with as many members as the
    // club has players.
    if (ok && t.event.teamTournament != 0) {
        for (int i = 0; i < t.teamCount && ok; ++i)
            if (t.teams[i].memberCount < 0 || t.teams[i].memberCount > std::max<int16_t>(t.event.boardsPerTeam, 0))
                ok = k.fail("a team has more members than boards");
    }
    if (!ok) {
        tournament = std::move(saved);
        if (detail) *detail = k.why;
        return FileReadStatus::damaged;
    }
    t.dateBaseYear = programBase;
    pairingListRead = atLeast(v, "1.34");
    if (writerBase != programBase) {
        const int years = writerBase - programBase;
        // A date the program's years cannot hold (before its base, or more than 127 years on)
        // becomes unknown rather than wrapping round into another century.
        auto shift = [years](PackedDate& date) {
            if (date == 0) return;
            int y = dateYears(date) + years;
            date = y < 0 || y > 127 ? PackedDate(0) : static_cast<PackedDate>(date + years * 512);
        };
        shift(t.event.startDate);
        shift(t.event.endDate);
        for (int i = 0; i < t.playerCount; ++i) shift(t.players[i].birthDate);
        for (int r = 0; r < std::min<int>(t.event.plannedRounds, maxRounds); ++r) shift(t.roundDates[size_t(r)]);
    }
    readingNotes = unknownImpossibleDates(t);
    t.modified = compareVersion(v, programVersion) < 0 || !readingNotes.empty();
    return FileReadStatus::ok;
}

FileReadStatus readTournamentFile(const std::string& path, std::string* detail) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        if (detail) *detail = "cannot open the file";
        return FileReadStatus::cannotOpen;
    }
    FileReadStatus status = decodeTournament(bytes.data(), bytes.size(), detail);
    if (status == FileReadStatus::ok) rememberFileStamp(path, bytes);
    return status;
}

std::string currentFilePath() { return currentDirectory + currentFileName; }

bool isTournamentsOwnFile(const std::string& path) {
    if (currentFileName.empty()) return false;
    struct stat own, other;
    return ::stat(currentFilePath().c_str(), &own) == 0 && ::stat(path.c_str(), &other) == 0 &&
           own.st_dev == other.st_dev && own.st_ino == other.st_ino;
}

bool fileNameForRound(std::string& fileName) {
    if (!settings.nameByRound) return !fileName.empty();
    if (fileName.empty()) return false;
    const Tournament& t = tournament;
    int rounds = t.roundsPaired;
    if (rounds == 0) return true;
    // The places below count the name's characters: a letter of several bytes (UTF-8) is one,
    // and no digit is ever put inside it.
    std::vector<std::string> name;
    for (size_t at = 0, length = 1; at < fileName.size(); at += length) {
        utf8CharacterAt(fileName, at, length);
        name.push_back(fileName.substr(at, length));
    }
    const auto found = std::find(name.begin(), name.end(), ".");
    if (found == name.end() || found - name.begin() >= 10) return false;
    const size_t dot = size_t(found - name.begin());
    auto isDigit = [](const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; };
    const std::string tens(1, static_cast<char>('0' + (rounds / 10) % 10));
    const std::string units(1, static_cast<char>('0' + rounds % 10));
    auto result = [&](bool usable) {
        fileName.clear();
        for (const std::string& c : name) fileName += c;
        return usable;
    };
    int i = int(dot);
    if (i >= 2 && isDigit(name[size_t(i - 1)]) && isDigit(name[size_t(i - 2)])) {
        if ((name[size_t(i - 2)][0] - '0') * 10 + (name[size_t(i - 1)][0] - '0') == rounds) return true;
        name[size_t(i - 2)] = tens;
        name[size_t(i - 1)] = units;
        return result(false);
    }
    if (i >= 1 && isDigit(name[size_t(i - 1)])) {
        if (rounds < 10) {
            if (name[size_t(i - 1)][0] - '0' == rounds) return true;
            name[size_t(i - 1)] = units;
            return result(false);
        }
        --i; // the digit is overwritten by the two digits below
    }
    int p;
    if (t.event.plannedRounds > 9) {
        p = std::min(i, 6);
        name.resize(size_t(std::max<int>(int(name.size()), p + 2)));
        name[size_t(p)] = tens;
        name[size_t(p + 1)] = units;
    } else {
        p = std::max(std::min(i, 7) - 1, -1);
        name.resize(size_t(std::max<int>(int(name.size()), p + 2)));
        name[size_t(p + 1)] = units;
    }
    name.resize(size_t(p + 2));
    name.push_back(".VAZ");
    return result(false);
}

namespace {

void reportBusyFile(const std::string& path) {
    messageBoxWithPath(3653, path, "", 3650, MessageIcon::warning);
}

// Whether the save may go on over a file that another program changed since it was read or
// written here: the user is asked (without the lock held, so that the other program is not kept
// waiting for the answer). Yes takes the file as it is now as the one to replace.
bool mayReplaceChangedFile(const std::string& path, FileLock& lock) {
    while (fileChangedSinceRemembered(path)) {
        const FileStamp seen = stampOnDisk(path);
        lock.release();
        const int answer = messageBoxWithPath(loadText(3651) + "\n", path, "\n\n" + loadText(3652), loadText(3650),
                                              MessageIcon::question, MessageButtons::yesNo, 3651, 3650);
        if (answer != answerYes) return false;
        if (lock.acquire(path, windowLockWait) == LockStatus::busy) {
            reportBusyFile(path);
            return false;
        }
        // Changed once more while the question was open: asked again.
        if (stampOnDisk(path) == seen) {
            rememberFileStamp(path, seen);
            break;
        }
    }
    return true;
}

} // namespace

bool writeTournamentFile(const std::string& path, FileLayout layout, bool backup) {
    std::vector<uint8_t> bytes = encodeTournament(layout);
    // One writer at a time; the backup goes to a file of its own and never waits.
    FileLock lock;
    if (!backup) {
        if (lock.acquire(path, windowLockWait) == LockStatus::busy) {
            reportBusyFile(path);
            return false;
        }
        if (!mayReplaceChangedFile(path, lock)) return false;
    }
    CursorKind cursor = cursorKind();
    setCursorKind(CursorKind::wait);
    std::string cause;
    bool ok = !bytes.empty() && writeFileSafely(path, bytes, &cause);
    setCursorKind(cursor);
    if (!ok) {
        // A backup that fails is retried three minutes later; a box popping up while the
        // window paints would only be in the way.
        if (!backup) messageBoxWithPath(14, path, cause.empty() ? "" : " (" + cause + ")", -1, MessageIcon::warning);
        return false;
    }
    if (!backup) {
        rememberFileStamp(path, bytes);
        tournament.modified = false;
    }
    return true;
}

void reportReadFailure(FileReadStatus status, const std::string& path) {
    if (status == FileReadStatus::ok) return;
    if (status == FileReadStatus::cannotOpen)
        messageBoxWithPath(loadText(50) + " ", path, "", loadText(122), MessageIcon::error, MessageButtons::ok, 50, 122);
    else
        messageBoxText(loadText(12) + loadText(13), loadText(122), MessageIcon::warning, MessageButtons::ok, 12, 122);
}

void rememberRecentFile(const std::string& path) {
    // The list is what the settings file keeps: a path too long for its field stays out.
    if (!fitsSettingsPath(path)) return;
    std::string* recent = settings.recentFiles;
    for (int i = 0; i < 4; ++i)
        if (recent[i] == path) return;
    for (int i = 3; i > 0; --i) recent[i] = recent[i - 1];
    recent[0] = path;
}

bool considerAutomaticBackup(long nowSeconds) {
    if (nowSeconds - backupMark <= 300) return false;
    backupMark = nowSeconds - 120;
    return writeTournamentFile(currentDirectory + "AUTOSAVE.VAZ", FileLayout::current, true);
}
