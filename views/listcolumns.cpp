#include "views/listcolumns.h"

#include "platform/texts.h"
#include "registration/ratinglist.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "results/scoring.h"
#include "results/selection.h"
#include "results/tiebreak.h"
#include "tournament/dates.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const Tournament& t = tournament;

std::string_view copied(std::string_view s, char (&out)[96], size_t limit = 95) {
    size_t n = std::min({s.size(), limit, sizeof out - 1});
    std::memcpy(out, s.data(), n);
    out[n] = 0;
    return {out, n};
}

template <typename... Args> std::string_view printed(char (&out)[96], const char* format, Args... args) {
    int n = std::snprintf(out, sizeof out, format, args...);
    if (n < 0) n = 0;
    return {out, std::min<size_t>(static_cast<size_t>(n), sizeof out - 1)};
}

bool isMatchSystemOfIndividuals() { return t.event.pairingSystem % 2 == 1 && !t.event.teamTournament; }
bool isKeizer() { return t.event.pairingSystem / 2 == 3; }
bool isAmerican() { return t.event.pairingSystem / 2 == 2; }
bool teamsOfTeamTournament() { return teamView && t.event.teamTournament; }

bool validPlayer(int p) { return p >= 0 && p < t.playerCount; }
bool validEntrant(int e) { return e >= 0 && e < (teamView ? t.teamCount : t.playerCount); }

// The club list, read once per list (the cells of a screen look names up in it).
std::vector<ClubEntry>& clubs() {
    static std::vector<ClubEntry> list;
    return list;
}

std::string_view clubNameOf(int number) {
    if (number <= 0) return {};
    for (const ClubEntry& c : clubs())
        if (c.number == number) return c.name;
    return {};
}

// Points of the last paired round's bye that provisional standings do not count yet.
int provisionalByePoints(int player) {
    if (!validPlayer(player) || t.roundsPaired < 1) return 0;
    int code = cell(player, t.roundsPaired - 1).result;
    return resultKind(code) == kindBye ? ResultPoints(code) : 0;
}

int gamesPlayed(int entrant, int16_t viewMode) {
    auto counts = [&](int player, int r) {
        int code = cell(player, r).result;
        return code != codeForfeitLoss && (viewMode == 121 || resultKind(code) != kindNone);
    };
    if (!teamView) {
        int n = 0;
        for (int r = 0; r < t.roundsPaired; ++r) n += counts(entrant, r);
        return n;
    }
    if (!t.event.teamTournament) return t.teams[entrant].memberCount;
    int n = 0;
    for (int r = 0; r < t.roundsPaired; ++r)
        for (int b = 0; b < t.event.boardsPerTeam; ++b) {
            int p = lineUpPlayer(entrant, b, r);
            if (validPlayer(p)) n += counts(p, r);
        }
    return n;
}

std::string_view halfPointsText(int halfPoints, char (&out)[96]) { return printed(out, "%4.1f", halfPoints / 2.0); }

// The score values of the score column, in order: the value shown from `score` is adjusted for
// provisional standings.
std::string_view scoreCell(int part, int e, const ListCellContext& c, char (&out)[96]) {
    if (c.viewMode == 121) {
        int total = e >= 0 && static_cast<size_t>(e) < forecastTotals.size() ? forecastTotals[static_cast<size_t>(e)] : 0;
        return halfPointsText(total, out);
    }
    if (teamView) {
        const TeamRecord& tm = t.teams[e];
        return halfPointsText(part == 0 ? tm.boardPoints : tm.matchPoints, out);
    }
    const PlayerRecord& p = t.players[e];
    int score = p.score;
    if (c.provisional && !settings.listOptions.showGamesPlayed) score -= provisionalByePoints(e);
    if (isAmerican()) return printed(out, "%4d", p.systemScore);
    if (isKeizer()) {
        if (part == 1) return halfPointsText(score, out);
        return printed(out, p.systemScore % 2 ? "%3d\xBD" : "%3d", p.systemScore / 2);
    }
    if (isMatchSystemOfIndividuals()) {
        bool gamesFirst = t.event.rankByBoardPoints != 0;
        bool games = (part == 0) == gamesFirst;
        return halfPointsText(games ? p.gamePoints : score, out);
    }
    return halfPointsText(score, out);
}

void add(ListColumns& list, ListColumnKind kind, int heading, int headingChars, int advance, int part = 0) {
    if (list.count >= maxListColumns) return;
    ListColumn& c = list.column[list.count++];
    c.kind = kind;
    c.heading = static_cast<int16_t>(heading);
    c.headingChars = static_cast<int8_t>(headingChars);
    c.advance = static_cast<int16_t>(advance);
    c.part = static_cast<int8_t>(part);
}

int longestName(bool teams) {
    int longest = 0;
    int n = teams ? t.teamCount : t.playerCount;
    for (int i = 0; i < n; ++i)
        longest = std::max<int>(longest, static_cast<int>(teams ? teamName(i).size() : playerName(i).size()));
    return longest;
}

} // namespace

std::string_view listTitleText(int title, char (&out)[4]) {
    std::memset(out, ' ', 3);
    out[3] = 0;
    if (title < 2 || title > 8) return {out, 3};
    std::string text = loadText(180 + title);
    if (text.size() <= 3) {
        std::memcpy(out, text.data(), text.size());
        return {out, 3};
    }
    // A long text: the initials of its words, upper case.
    int n = 0;
    bool startOfWord = true;
    for (char ch : text) {
        if (ch == ' ') {
            startOfWord = true;
        } else if (startOfWord && n < 3) {
            out[n++] = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
            startOfWord = false;
        } else {
            startOfWord = false;
        }
    }
    if (n == 1) std::memcpy(out, text.data(), 3); // one long word: its first three letters
    return {out, 3};
}

std::string_view crossTablePoints(int halfPoints, char (&out)[8]) {
    if (halfPoints == 1) {
        out[0] = '\xBD';
        out[1] = 0;
        return {out, 1};
    }
    int n = std::snprintf(out, sizeof out, halfPoints % 2 ? "%d\xBD" : "%d", halfPoints / 2);
    return {out, static_cast<size_t>(std::clamp(n, 0, 7))};
}

char colourLetter(int colour) {
    if (colour == 0) return '-';
    std::string text = loadText(colour > 0 ? 80 : 81);
    return text.empty() ? (colour > 0 ? 'W' : 'B') : text[0];
}

int playerNameColumnChars() { return std::max(6, longestName(false) + 1); }

int nameColumnChars() { return teamView ? std::max(6, longestName(true) + 1) : playerNameColumnChars(); }

StandingsTitle standingsTitle() {
    StandingsTitle title;
    if (ViewMode == 121) {
        title.text = 3000;
        return title;
    }
    const int n = t.roundsPaired;
    if (n < 1 || !settings.listOptions.showScore) return title;
    bool played = false, complete = true;
    for (int p = 0; p < t.playerCount; ++p) {
        int code = cell(p, n - 1).result;
        if (resultKind(code) == kindNone) complete = false;
        else if (code != codeForfeitLoss && resultKind(code) != kindBye) played = true;
    }
    title.provisional = !played;
    title.round = played ? n : n - 1;
    title.text = complete && played && n == t.roundCount ? 226 : 166;
    return title;
}

std::string_view standingsTitleText(const StandingsTitle& title, char (&out)[96]) {
    std::string text = loadText(title.text);
    if (title.text == 166) text += std::to_string(title.round);
    return copied(text, out);
}

int ListColumns::startOf(int i) const {
    int x = 0;
    for (int k = 0; k < i && k < count; ++k) x += column[k].advance;
    return x;
}

int ListColumns::width() const { return startOf(count); }

ListColumns listColumns() {
    const ListOptions& o = settings.listOptions;
    const bool players = !teamView;
    const bool paired = t.roundsPaired >= 1;
    ListColumns list;
    add(list, ListColumnKind::place, 0, 0, 5);
    if (o.showOverallPlace && players && selectionActive()) add(list, ListColumnKind::overallPlace, 0, 0, 7);
    add(list, ListColumnKind::mark, 0, 0, 2);
    add(list, ListColumnKind::name, 86, 4, nameColumnChars());
    if (o.showSection) add(list, ListColumnKind::section, 220, 3, 4);
    if (o.showRating) add(list, ListColumnKind::rating, 85, 6, 7);
    if (o.showTitle && players) add(list, ListColumnKind::title, 89, 5, 6);
    if (o.showSex && players) add(list, ListColumnKind::sex, 90, 3, 4);
    if (o.showBirthDate && players) add(list, ListColumnKind::birthDate, 84, 10, 11);
    if (o.showClubName) add(list, ListColumnKind::clubName, 87, 13, 14);
    if (o.showClubNumber) add(list, ListColumnKind::clubNumber, 0, 0, 5);
    if (o.showCountry) add(list, ListColumnKind::country, 88, 7, 8);
    if (o.showIdNumber && players) add(list, ListColumnKind::nationalNumber, 93, 7, 10);
    if (o.showFideId && players) add(list, ListColumnKind::fideNumber, 194, 10, 11);
    if (o.showScore && paired) {
        if (ViewMode == 121) {
            add(list, ListColumnKind::score, 91, 4, 5);
        } else if (teamView) {
            add(list, ListColumnKind::score, 219, 4, 5, 0);
            add(list, ListColumnKind::score, 218, 4, 5, 1);
        } else if (isKeizer()) {
            add(list, ListColumnKind::score, 91, 4, 5, 0);
            add(list, ListColumnKind::score, 0, 0, 5, 1);
        } else if (isMatchSystemOfIndividuals() && !isAmerican()) {
            bool gamesFirst = t.event.rankByBoardPoints != 0;
            add(list, ListColumnKind::score, gamesFirst ? 219 : 218, 4, 5, 0);
            add(list, ListColumnKind::score, gamesFirst ? 218 : 219, 4, 5, 1);
        } else {
            add(list, ListColumnKind::score, 91, 4, 5);
        }
    }
    if (o.showGamesPlayed && paired) add(list, ListColumnKind::games, 167, 2, 3);
    if (o.showPerformance && players && paired) add(list, ListColumnKind::performance, 172, 5, 6);
    if (o.showScoreMinusExpected && players && paired) add(list, ListColumnKind::scoreMinusExpected, 79, 5, 6);
    if (ViewMode == 114 && o.showTieBreaks && paired) {
        int slots = ActiveTieBreakSlots();
        for (int s = 0; s < slots; ++s) add(list, ListColumnKind::tieBreak, tieBreakHeading(t.tieBreakOrder[s]), 4, 6, s);
    }
    if (o.showMembers && teamsOfTeamTournament()) {
        for (int b = 0; b < t.event.boardsPerTeam; ++b) add(list, ListColumnKind::member, b == 0 ? 227 : 0, 7, 20, b);
    }
    return list;
}

ListCellContext listCellContext() {
    ListCellContext c;
    c.viewMode = ViewMode;
    c.provisional = standingsTitle().provisional && ViewMode != 121;
    if (settings.listOptions.showClubName) clubs() = readClubs();
    // The members of the last paired round, or of the next one once that round is complete.
    int r = std::max(0, t.roundsPaired - 1);
    if (t.roundsPaired >= 1 && t.roundsPaired < t.roundCount) {
        bool complete = true;
        for (int p = 0; p < t.playerCount && complete; ++p)
            if (resultKind(cell(p, t.roundsPaired - 1).result) == kindNone) complete = false;
        if (complete) r = t.roundsPaired;
    }
    c.lineUpRound = r;
    for (int i = 0; i < 9; ++i) listTitleText(i, c.titles[i]);
    for (int i = 0; i < 2; ++i) {
        std::string text = loadText(82 + i).substr(0, 3);
        std::memcpy(c.sexes[i], text.c_str(), text.size() + 1);
    }
    return c;
}

bool listsAbsentMark(int e) {
    if (!validEntrant(e)) return false;
    if (!teamView) return t.players[e].absent != 0;
    return t.event.teamTournament && t.teams[e].absent != 0;
}

std::string_view listCellText(const ListColumn& column, int e, int place, const ListCellContext& c, char (&out)[96]) {
    out[0] = 0;
    if (!validEntrant(e)) return {};
    const PlayerRecord* p = teamView ? nullptr : &t.players[e];
    const TeamRecord* tm = teamView ? &t.teams[e] : nullptr;
    switch (column.kind) {
    case ListColumnKind::place: return printed(out, "%3d", place);
    case ListColumnKind::overallPlace: return p ? printed(out, "(%3d)", p->keizerValue) : std::string_view();
    case ListColumnKind::mark: return listsAbsentMark(e) ? copied("*", out) : std::string_view();
    case ListColumnKind::name: return copied(teamView ? teamName(e) : playerName(e), out);
    case ListColumnKind::section: return printed(out, "%2d", p ? p->section : tm->section);
    case ListColumnKind::rating: return printed(out, "%4d", static_cast<int>(RatingForCalculation(e)));
    case ListColumnKind::title: return p ? copied(c.titles[std::clamp<int>(p->title, 0, 8)], out) : std::string_view();
    case ListColumnKind::sex:
        if (!p || (p->sex != 1 && p->sex != 2)) return {};
        return copied(c.sexes[p->sex - 1], out);
    case ListColumnKind::birthDate: return p ? copied(FormatDate(p->birthDate), out) : std::string_view();
    case ListColumnKind::clubName: return copied(clubNameOf(p ? p->club : tm->club), out, 13);
    case ListColumnKind::clubNumber: {
        int club = p ? p->club : tm->club;
        return club != 0 ? printed(out, "%d", club) : std::string_view();
    }
    case ListColumnKind::country: return copied(fieldText(p ? p->federation : tm->federation), out, 3);
    case ListColumnKind::nationalNumber:
        if (!p || (p->nationalId == 0 && p->nationalIdHigh == 0)) return {};
        if (t.countryMode == 1)
            return printed(out, "%07ld", static_cast<long>(p->nationalId) | (static_cast<long>(p->nationalIdHigh) << 16));
        return printed(out, "%05ld", static_cast<long>(NationalNumberCheckDigit(p->nationalId)));
    case ListColumnKind::fideNumber:
        return p && p->fideId != 0 ? printed(out, "%10ld", static_cast<long>(p->fideId)) : std::string_view();
    case ListColumnKind::score: return scoreCell(column.part, e, c, out);
    case ListColumnKind::games: return printed(out, "%2d", gamesPlayed(e, c.viewMode));
    case ListColumnKind::performance: return p ? printed(out, "%4d", PerformanceRating(e)) : std::string_view();
    case ListColumnKind::scoreMinusExpected:
        return p ? printed(out, "%+4.2f", static_cast<double>(ScoreMinusExpected(e))) : std::string_view();
    case ListColumnKind::tieBreak: {
        int count = settings.listOptions.allTieBreaks ? ActiveTieBreakSlots()
                                                      : (p ? p->tieBreakCount : tm->tieBreakCount);
        if (column.part >= count) return {};
        int slot = column.part;
        return copied(FormatTieBreak(t.tieBreakOrder[slot], TieBreakValue(e, slot)), out);
    }
    case ListColumnKind::member: {
        if (!tm) return {};
        int member = lineUpPlayer(e, column.part, c.lineUpRound);
        return validPlayer(member) ? copied(playerName(member), out, 19) : std::string_view();
    }
    }
    return {};
}

bool selectionActive() {
    const Selection& s = t.selection;
    return s.sexFilter != 0 || s.excludeAbsent || s.ageFilterOn || s.ratingFilterOn || s.excludeRated ||
           s.excludeTitled || s.federationFilterOn || s.clubFilterOn || s.sectionFilterOn || s.scoreFilterOn;
}

void compactOrderList() {
    Tournament& tt = tournament;
    const int count = std::clamp<int>(tt.orderCount, 0, static_cast<int>(tt.order.size()));
    const bool positions = !teamView && count == tt.playerCount;
    const int selectedEntrant = selectedRow >= 0 && selectedRow < count ? tt.order[selectedRow] : -1;
    int shown = 0;
    int newSelected = -1;
    for (int i = 0; i < count; ++i) {
        int e = tt.order[i];
        if (isExcluded(e)) continue;
        if (positions && validPlayer(e)) tt.players[e].keizerValue = static_cast<int16_t>(i + 1);
        if (e == selectedEntrant) newSelected = shown;
        tt.order[shown++] = static_cast<int16_t>(e);
    }
    tt.orderCount = static_cast<int16_t>(shown);
    if (selectedRow >= 0) selectedRow = newSelected;
}
