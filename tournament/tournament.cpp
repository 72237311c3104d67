#include "tournament/tournament.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "tournament/modelmessages.h"
#include "tournament/dates.h"

Tournament tournament;
int16_t ViewMode = 110;
bool teamView = false;
bool listMode = true;
int standingsLayout = 0;
int selectedRow = -1;
int rangeStart = -1, rangeEnd = -1;
bool editExisting = false;

namespace {

RoundCell strayCell;

// The round tables are sized by the tournament's capacities; the pairing lists hold one line
// per player, because byes, credited points and absences each take a line of their own and
// can outnumber (playerCapacity + 1) / 2.
void sizePairingLists(int players) {
    tournament.currentPairings.resize(std::max(players, 0));
    tournament.shownPairings.resize(std::max(players, 0));
}

// Copies every player's cells from the current stride to `stride` rounds; rounds that are new
// for a player start as empty cells.
template <typename T> void restride(std::vector<T>& table, int players, int oldStride, int stride) {
    if (table.empty()) return;
    std::vector<T> moved(static_cast<size_t>(players) * stride);
    int keep = std::min(oldStride, stride);
    for (int p = 0; p < players; ++p)
        for (int r = 0; r < keep; ++r) {
            size_t from = static_cast<size_t>(p) * oldStride + r;
            if (from < table.size()) moved[static_cast<size_t>(p) * stride + r] = table[from];
        }
    table.swap(moved);
}

bool restrideRoundTables(int stride) {
    Tournament& t = tournament;
    try {
        restride(t.matrix, t.playerCapacity, t.roundCapacity, stride);
        restride(t.encounterGames, t.playerCapacity, t.roundCapacity, stride);
    } catch (const std::bad_alloc&) {
        return false;
    }
    t.roundCapacity = static_cast<int16_t>(stride);
    t.cellCount = static_cast<int32_t>(t.playerCapacity) * stride;
    return true;
}

// Writes `name` over the `oldLength` bytes at `offset` of a pool with `used` bytes in use,
// moving the later names. False (nothing changed) when it does not fit.
bool replaceInPool(std::vector<char>& pool, int16_t& used, int offset, int oldLength, std::string_view name) {
    int grown = used - oldLength + static_cast<int>(name.size());
    if (name.size() > 255 || grown > namePoolSize || offset < 0 || offset + oldLength > used) {
        modelMessage(textNamePoolFull);
        return false;
    }
    if (pool.size() < static_cast<size_t>(namePoolSize)) pool.resize(namePoolSize);
    std::memmove(pool.data() + offset + name.size(), pool.data() + offset + oldLength,
                 static_cast<size_t>(used - offset - oldLength));
    if (!name.empty()) std::memcpy(pool.data() + offset, name.data(), name.size());
    used = static_cast<int16_t>(grown);
    return true;
}

std::string_view poolText(const std::vector<char>& pool, int used, int offset, int length) {
    if (offset < 0 || length <= 0 || offset + length > used || static_cast<size_t>(offset + length) > pool.size())
        return {};
    return std::string_view(pool.data() + offset, static_cast<size_t>(length));
}

template <typename Record> bool setName(std::vector<Record>& table, int count, std::vector<char>& pool,
                                        int16_t& used, int index, std::string_view name) {
    if (index < 0 || index >= count) return false;
    Record& record = table[index];
    const int offset = record.nameOffset, end = offset + record.nameLength;
    if (!replaceInPool(pool, used, offset, record.nameLength, name)) return false;
    int diff = static_cast<int>(name.size()) - record.nameLength;
    record.nameLength = static_cast<uint8_t>(name.size());
    // Every name behind the old one moved, whatever its record's place in the table: a file
    // need not keep the names in the order of the records, and moving only the later records'
    // names left the others pointing into the middle of other names or past the pool.
    for (int i = 0; i < count; ++i)
        if (i != index && table[i].nameOffset >= end)
            table[i].nameOffset = static_cast<uint16_t>(table[i].nameOffset + diff);
    return true;
}

void setFederation(char (&federation)[3]) {
    std::memcpy(federation, tournament.countryMode == 1 ? "NED" : "BEL", 3);
}

} // namespace

void setText(char* field, int size, std::string_view text) {
    if (size <= 0) return;
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    if (n > 0) std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, static_cast<size_t>(size) - n);
}

std::string_view fieldText(const char* field, int size) {
    const void* end = std::memchr(field, 0, static_cast<size_t>(size));
    return std::string_view(field, end ? static_cast<const char*>(end) - field : size);
}

void newTournament(bool resetEventType) {
    Tournament& old = tournament;
    Tournament t;
    // Tables belong to their own lifecycle (allocateFixedTables, freeRoundTables).
    t.players.swap(old.players);
    t.namePool.swap(old.namePool);
    t.teams.swap(old.teams);
    t.teamNamePool.swap(old.teamNamePool);
    t.lineUp.swap(old.lineUp);
    t.roundDates.swap(old.roundDates);
    t.matrix.swap(old.matrix);
    t.encounterGames.swap(old.encounterGames);
    t.currentPairings.swap(old.currentPairings);
    t.shownPairings.swap(old.shownPairings);
    t.order.swap(old.order);
    t.tieBreaks.swap(old.tieBreaks);

    t.dateBaseYear = old.dateBaseYear;
    t.countryMode = old.countryMode;
    t.randomSeed = old.randomSeed;
    t.americanHandicap = old.americanHandicap;
    t.numberingOrder = old.numberingOrder;
    t.swissMethod = old.swissMethod;
    t.americanBonus = old.americanBonus;
    t.clubAvoidance = old.clubAvoidance;
    t.ignoreColours = old.ignoreColours;
    t.pairBySection = old.pairBySection;
    t.ratingChoice = old.ratingChoice;
    t.alternateColoursOnRematch = old.alternateColoursOnRematch;
    t.maxMeetings = old.maxMeetings;
    t.keizerMaxDistance = old.keizerMaxDistance;
    t.keizerFromBothEnds = old.keizerFromBothEnds;
    t.roundsBetweenMeetings = old.roundsBetweenMeetings;
    t.keizerCountedAbsences = old.keizerCountedAbsences;

    // The selection's bounds stay as the user left them; only the switches are reset.
    Selection& s = t.selection;
    const Selection& o = old.selection;
    s.minAge = o.minAge;
    s.maxAge = o.maxAge;
    s.minRating = o.minRating;
    s.maxRating = o.maxRating;
    std::memcpy(s.federationCode, o.federationCode, sizeof s.federationCode);
    s.clubNumber = o.clubNumber;
    s.minScore = o.minScore;
    s.maxScore = o.maxScore;

    if (!resetEventType) {
        t.event.pairingSystem = old.event.pairingSystem;
        t.event.rankByBoardPoints = old.event.rankByBoardPoints;
        t.event.boardsPerTeam = old.event.boardsPerTeam;
        t.event.teamTournament = old.event.teamTournament;
    }

    tournament = std::move(t);
    Tournament& n = tournament;
    if (n.dateBaseYear == 0) fixDateBaseYear();
    n.startYear = n.dateBaseYear;
    setText(n.event.hostFederation, n.countryMode == 1 ? "NED" : "BEL");
    setText(n.event.firstPeriodText, "40 moves in 2 hours");
    setText(n.event.secondPeriodText, "20 moves in 1 hour");
    n.event.startDate = n.event.endDate = TodayDate();
}

void allocateFixedTables() {
    Tournament& t = tournament;
    t.players.assign(maxPlayers, PlayerRecord{});
    t.namePool.assign(namePoolSize, 0);
    t.teams.assign(maxTeams, TeamRecord{});
    t.teamNamePool.assign(namePoolSize, 0);
    t.lineUp.assign(lineUpSize, -1);
    t.roundDates.assign(maxRounds, 0);
    t.order.assign(std::max(maxPlayers, maxTeams), 0);
}

void freeAllTables() {
    Tournament& t = tournament;
    std::vector<PlayerRecord>().swap(t.players);
    std::vector<char>().swap(t.namePool);
    std::vector<TeamRecord>().swap(t.teams);
    std::vector<char>().swap(t.teamNamePool);
    std::vector<int16_t>().swap(t.lineUp);
    std::vector<PackedDate>().swap(t.roundDates);
    std::vector<RoundCell>().swap(t.matrix);
    std::vector<int16_t>().swap(t.encounterGames);
    std::vector<PairingEntry>().swap(t.currentPairings);
    std::vector<PairingEntry>().swap(t.shownPairings);
    std::vector<int16_t>().swap(t.order);
    std::vector<int16_t>().swap(t.tieBreaks);
    t.americanTerms.clear();
}

bool createRoundTables() {
    Tournament& t = tournament;
    if (t.roundCount > maxRounds) t.roundCount = maxRounds;
    int rounds = std::max<int>(t.roundCount, 1);
    int limit = std::min(maxPlayers, firstMatrixLimit / rounds);
    // Players up to the limit itself fit: the matrix then has exactly one row for each.
    if (t.playerCount > limit) {
        modelMessage(textMatrixFull);
        return false;
    }
    int players = std::min(std::max<int>(t.event.expectedPlayers, t.playerCount) + 50, limit);
    try {
        std::vector<RoundCell> matrix(static_cast<size_t>(players) * rounds);
        std::vector<int16_t> games;
        if (t.event.pairingSystem % 2 != 0) games.assign(matrix.size(), 0);
        sizePairingLists(players);
        t.matrix.swap(matrix);
        t.encounterGames.swap(games);
    } catch (const std::bad_alloc&) {
        modelMessage(textOutOfMemory);
        return false;
    }
    std::fill(t.currentPairings.begin(), t.currentPairings.end(), PairingEntry{});
    std::fill(t.shownPairings.begin(), t.shownPairings.end(), PairingEntry{});
    t.roundCapacity = static_cast<int16_t>(rounds);
    t.playerCapacity = static_cast<int16_t>(players);
    t.cellCount = static_cast<int32_t>(players) * rounds;
    t.pairingCapacity = static_cast<int16_t>((players + 1) / 2);
    return true;
}

void freeRoundTables(int pairingSystem) {
    Tournament& t = tournament;
    if (t.roundsPaired == 0) return;
    std::vector<RoundCell>().swap(t.matrix);
    std::vector<PairingEntry>().swap(t.currentPairings);
    std::vector<PairingEntry>().swap(t.shownPairings);
    if (pairingSystem % 2 != 0) std::vector<int16_t>().swap(t.encounterGames);
    t.americanTerms.clear();
}

bool growPlayerCapacity(int extra) {
    Tournament& t = tournament;
    t.modified = true;
    if (t.roundCapacity <= 0) return true; // no round tables yet: their creation sizes them
    int rounds = t.roundCapacity;
    int limit = std::min(maxPlayers, grownMatrixLimit / rounds);
    int players = std::min<int>(t.playerCapacity + std::max(extra + 10, 20), limit);
    // A request for more players than the matrix can ever hold is refused as a whole rather
    // than granted in part.
    if (t.playerCount >= limit || players < t.playerCount + extra) {
        modelMessage(textMatrixFull);
        return false;
    }
    try {
        t.matrix.resize(static_cast<size_t>(players) * rounds);
        if (t.event.pairingSystem % 2 != 0) t.encounterGames.resize(t.matrix.size(), 0);
        sizePairingLists(players);
    } catch (const std::bad_alloc&) {
        t.matrix.resize(static_cast<size_t>(t.playerCapacity) * rounds);
        modelMessage(textMatrixFull);
        return false;
    }
    t.playerCapacity = static_cast<int16_t>(players);
    t.cellCount = static_cast<int32_t>(players) * rounds;
    t.pairingCapacity = static_cast<int16_t>((players + 1) / 2);
    return true;
}

bool growRoundCapacity() {
    Tournament& t = tournament;
    // The team line-up is laid out with the number of rounds in force: lowering it re-lays it.
    const int before = t.roundCount;
    if (t.roundCount > maxRounds) {
        modelMessage(textRoundLimit, std::to_string(maxRounds));
        t.roundCount = maxRounds;
    }
    if (t.playerCapacity <= 0) {
        if (t.roundCount != before) changeRoundCount(before, t.roundCount);
        return true; // no matrix yet: createRoundTables sizes it
    }
    int limit = grownMatrixLimit / t.playerCapacity;
    if (t.roundCount > limit) {
        modelMessage(textRoundLimit, std::to_string(limit));
        t.roundCount = static_cast<int16_t>(limit);
    }
    if (t.roundCount != before) changeRoundCount(before, t.roundCount);
    if (t.roundCount <= t.roundCapacity) return true;
    if (!restrideRoundTables(t.roundCount)) {
        modelMessage(textRoundsNoMemory);
        return false;
    }
    return true;
}

bool changeRoundCount(int oldCount, int newCount) {
    Tournament& t = tournament;
    if (newCount > maxRounds) {
        newCount = maxRounds;
        t.roundCount = maxRounds;
    }
    if (oldCount == newCount || oldCount <= 0) return true;
    int teams = t.teamCount, boards = t.event.boardsPerTeam;
    if (newCount <= 0 || !lineUpFits(teams, boards, newCount)) {
        modelMessage(textLineUpFull);
        t.roundCount = static_cast<int16_t>(oldCount);
        return false;
    }
    if (t.lineUp.size() < static_cast<size_t>(lineUpSize)) t.lineUp.resize(lineUpSize, -1);
    if (teams > 0 && boards > 0) {
        std::vector<int16_t> relaid(lineUpSize, -1);
        for (int e = 0; e < teams * boards; ++e)
            for (int r = 0; r < newCount; ++r) {
                size_t from = static_cast<size_t>(e) * oldCount + std::min(r, oldCount - 1);
                relaid[static_cast<size_t>(e) * newCount + r] = from < t.lineUp.size() ? t.lineUp[from] : -1;
            }
        t.lineUp.swap(relaid);
    }
    // The matrix grows as for a new round: within its limit, lowering the rounds (and laying out
    // the line-up again) when they do not fit.
    if (t.roundCapacity < newCount && t.playerCapacity > 0) return growRoundCapacity();
    return true;
}

RoundCell& cell(int player, int roundIndex) {
    Tournament& t = tournament;
    if (player >= 0 && roundIndex >= 0 && roundIndex < t.roundCapacity && player < t.playerCapacity) {
        size_t at = static_cast<size_t>(player) * t.roundCapacity + roundIndex;
        if (at < t.matrix.size()) return t.matrix[at];
    }
    strayCell = RoundCell{-1, 0, 0};
    return strayCell;
}

int pairingLineCount(int roundIndex) {
    Tournament& t = tournament;
    if (roundIndex < 0 || roundIndex >= t.roundCapacity) return 0;
    int lines = t.playerCount;
    for (int p = 0; p < t.playerCount; ++p) {
        const RoundCell& c = cell(p, roundIndex);
        if (c.opponent < 0) lines += c.result == codeForfeitLoss ? -1 : 1;
    }
    return std::max((lines + 1) / 2, 0);
}

// ---- Round dates -------------------------------------------------------------------------

namespace {

// Days since 1 March of year 0 of the proleptic Gregorian calendar (any day and month in
// range 1-31 and 1-12; a day past the month's end runs on into the next month).
long civilDays(int year, int month, int day) {
    year -= month <= 2;
    long era = (year >= 0 ? year : year - 399) / 400;
    long yoe = year - era * 400;
    long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

void civilFromDays(long days, int& year, int& month, int& day) {
    long era = (days >= 0 ? days : days - 146096) / 146097;
    long doe = days - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool fullDate(PackedDate d) { return dateDay(d) != 0 && dateMonth(d) >= 1 && dateMonth(d) <= 12; }

long dateDays(PackedDate d) { return civilDays(tournament.dateBaseYear + dateYears(d), dateMonth(d), dateDay(d)); }

} // namespace

void fillDefaultRoundDates() {
    Tournament& t = tournament;
    int n = std::min<int>(t.event.plannedRounds, maxRounds);
    if (n <= 0) return;
    if (t.roundDates.size() < static_cast<size_t>(maxRounds)) t.roundDates.resize(maxRounds, 0);
    PackedDate s = t.event.startDate, e = t.event.endDate;
    // Without a start date there is nothing to spread from: round dates known otherwise (a TRF
    // file may give them without the event's dates) stay as they are.
    if (s == 0) return;
    // One round, or dates without day and month, leave nothing to spread.
    if (n == 1 || !fullDate(s) || !fullDate(e)) {
        std::fill_n(t.roundDates.begin(), n, s);
        return;
    }
    // Spread over real days, so that an event across a month or year end gets real dates.
    long first = dateDays(s);
    long span = std::max(dateDays(e) - first, 0L);
    long step = (span + n / 2) / (n - 1);
    for (int i = 0; i < n; ++i) {
        // The step is rounded up as often as down (and for two rounds it is always one day
        // more than the event lasts): no round is put after the last day.
        long offset = std::min(span < n - 1 ? (n / 2 + i * span) / (n - 1) : i * step, span);
        int year, month, day;
        civilFromDays(first + offset, year, month, day);
        int years = year - t.dateBaseYear;
        t.roundDates[i] = years > 127 ? e : packDate(day, month, years);
    }
}

// ---- Names and new entrants --------------------------------------------------------------

std::string_view playerName(int player) {
    const Tournament& t = tournament;
    if (player < 0 || player >= t.playerCount || player >= static_cast<int>(t.players.size())) return {};
    const PlayerRecord& p = t.players[player];
    return poolText(t.namePool, t.namePoolLength, p.nameOffset, p.nameLength);
}

std::string_view teamName(int team) {
    const Tournament& t = tournament;
    if (team < 0 || team >= t.teamCount || team >= static_cast<int>(t.teams.size())) return {};
    const TeamRecord& r = t.teams[team];
    return poolText(t.teamNamePool, t.teamNamePoolLength, r.nameOffset, r.nameLength);
}

bool setPlayerName(int player, std::string_view name) {
    Tournament& t = tournament;
    return setName(t.players, t.playerCount, t.namePool, t.namePoolLength, player, name);
}

bool setTeamName(int team, std::string_view name) {
    Tournament& t = tournament;
    return setName(t.teams, t.teamCount, t.teamNamePool, t.teamNamePoolLength, team, name);
}

int appendPlayer(std::string_view name) {
    Tournament& t = tournament;
    if (t.players.size() < static_cast<size_t>(maxPlayers)) t.players.resize(maxPlayers);
    if (t.playerCount >= maxPlayers) {
        modelMessage(textTableFull);
        return -1;
    }
    if (t.roundsPaired > 0 && t.playerCount >= t.playerCapacity && !growPlayerCapacity(1)) return -1;
    int index = t.playerCount;
    PlayerRecord p;
    p.pairingNumber = static_cast<int16_t>(index + 1);
    p.nameOffset = static_cast<uint16_t>(t.namePoolLength);
    setFederation(p.federation);
    p.section = 1;
    p.sex = 1;
    p.systemScore = 1000;
    if (!replaceInPool(t.namePool, t.namePoolLength, t.namePoolLength, 0, name)) return -1;
    p.nameLength = static_cast<uint8_t>(name.size());
    t.players[index] = p;
    t.playerCount = static_cast<int16_t>(index + 1);
    for (int r = 0; r < t.roundsPaired; ++r) {
        cell(index, r) = RoundCell{-1, 0, codeForfeitLoss};
        if (!t.encounterGames.empty()) {
            size_t at = static_cast<size_t>(index) * t.roundCapacity + r;
            if (at < t.encounterGames.size()) t.encounterGames[at] = 0;
        }
    }
    t.modified = true;
    return index;
}

int appendTeam(std::string_view name) {
    Tournament& t = tournament;
    if (t.teams.size() < static_cast<size_t>(maxTeams)) t.teams.resize(maxTeams);
    if (t.teamCount >= maxTeams) {
        modelMessage(textTableFull);
        return -1;
    }
    int index = t.teamCount;
    TeamRecord r;
    r.pairingNumber = static_cast<int16_t>(index + 1);
    r.nameOffset = static_cast<uint16_t>(t.teamNamePoolLength);
    setFederation(r.federation);
    r.memberCount = t.event.boardsPerTeam;
    r.section = 1;
    if (!replaceInPool(t.teamNamePool, t.teamNamePoolLength, t.teamNamePoolLength, 0, name)) return -1;
    r.nameLength = static_cast<uint8_t>(name.size());
    t.teams[index] = r;
    t.teamCount = static_cast<int16_t>(index + 1);
    t.modified = true;
    return index;
}

// ---- Team line-up ------------------------------------------------------------------------

bool lineUpFits(int teams, int boards, int rounds) {
    if (teams < 0 || boards < 0 || rounds < 0) return false;
    return static_cast<long long>(teams) * boards * rounds <= lineUpSize;
}

int lineUpIndex(int team, int board, int roundIndex) {
    const Tournament& t = tournament;
    int boards = t.event.boardsPerTeam, rounds = t.roundCount;
    if (team < 0 || board < 0 || roundIndex < 0 || board >= boards || roundIndex >= rounds) return -1;
    long long at = (static_cast<long long>(team) * boards + board) * rounds + roundIndex;
    if (at >= lineUpSize || at >= static_cast<long long>(t.lineUp.size())) return -1;
    return static_cast<int>(at);
}

int lineUpPlayer(int team, int board, int roundIndex) {
    int at = lineUpIndex(team, board, roundIndex);
    return at < 0 ? -1 : tournament.lineUp[at];
}
