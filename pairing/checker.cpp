#include "pairing/checker.h"
#include "pairing/matching.h"
#include "pairing/rules.h"

#include "results/scoring.h"
#include "results/teamresults.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// What the checker needs of an entrant in one round, for players and teams alike.
struct Entrants {
    bool teams = false;
    int count = 0;
    // Team tournaments: for each round already looked at, the team and board of every player.
    std::vector<std::vector<int>> teamOfPlayer;
    std::vector<std::vector<int>> boardOfPlayer;

    Entrants() {
        teams = tournament.event.teamTournament != 0 && tournament.event.pairingSystem != 9;
        count = teams ? tournament.teamCount : tournament.playerCount;
    }

    bool validPlayer(int p) const { return p >= 0 && p < tournament.playerCount; }

    int memberCount(int t) const {
        int boards = tournament.teams[t].memberCount;
        return boards > 0 ? boards : 0;
    }

    void mapRound(int r) {
        if (!teams) return;
        if (static_cast<int>(teamOfPlayer.size()) <= r) {
            teamOfPlayer.resize(r + 1);
            boardOfPlayer.resize(r + 1);
        }
        if (!teamOfPlayer[r].empty()) return;
        teamOfPlayer[r].assign(tournament.playerCount, -1);
        boardOfPlayer[r].assign(tournament.playerCount, -1);
        for (int t = 0; t < count; t++)
            for (int b = 0; b < memberCount(t); b++) {
                int h = lineUpPlayer(t, b, r);
                if (validPlayer(h)) {
                    teamOfPlayer[r][h] = t;
                    boardOfPlayer[r][h] = b;
                }
            }
    }

    // The player who carries an entrant's result in a round: himself, or a team's first board
    // that the line-up fills (a bye or an absence is on every member).
    int carrier(int e, int r) const {
        if (!teams) return e;
        for (int b = 0; b < memberCount(e); b++) {
            int h = lineUpPlayer(e, b, r);
            if (validPlayer(h)) return h;
        }
        return -1;
    }

    int resultCode(int e, int r) const {
        int h = carrier(e, r);
        return validPlayer(h) ? cell(h, r).result : static_cast<int>(codeForfeitLoss);
    }

    // The opponent in a round, whatever the result; -1 = none, -2 = an impossible index.
    int opponent(int e, int r) {
        if (!teams) {
            int o = cell(e, r).opponent;
            if (o < 0) return -1;
            return o < tournament.playerCount ? o : -2;
        }
        mapRound(r);
        for (int b = 0; b < memberCount(e); b++) {
            int h = lineUpPlayer(e, b, r);
            if (!validPlayer(h)) continue;
            int o = cell(h, r).opponent;
            if (o < 0) continue;
            if (o >= tournament.playerCount) return -2;
            return teamOfPlayer[r][o] >= 0 ? teamOfPlayer[r][o] : -2;
        }
        return -1;
    }

    // Whether a and b played each other in round r (a game that was not played does not count).
    bool met(int a, int b, int r) {
        if (!teams) {
            const RoundCell& c = cell(a, r);
            return c.opponent == b && resultKind(c.result) != kindNotPlayed;
        }
        mapRound(r);
        for (int k = 0; k < memberCount(a); k++) {
            int h = lineUpPlayer(a, k, r);
            if (!validPlayer(h)) continue;
            const RoundCell& c = cell(h, r);
            if (resultKind(c.result) == kindNotPlayed || !validPlayer(c.opponent)) continue;
            if (teamOfPlayer[r][c.opponent] == b && boardOfPlayer[r][c.opponent] == k) return true;
        }
        return false;
    }

    // The colour that counts for the colour rules: 0 for an unplayed game.
    int colour(int e, int r) const {
        if (!teams) {
            const RoundCell& c = cell(e, r);
            return resultKind(c.result) == kindNotPlayed ? 0 : c.colour;
        }
        for (int b = 0; b < memberCount(e); b++) {
            int h = lineUpPlayer(e, b, r);
            if (!validPlayer(h)) continue;
            const RoundCell& c = cell(h, r);
            if (resultKind(c.result) == kindNotPlayed || c.colour == 0) continue;
            return b % 2 ? -c.colour : c.colour;
        }
        return 0;
    }

    // The colour an entrant had against a given opponent in round r (a meeting).
    int colourAgainst(int a, int b, int r) {
        if (!teams) return cell(a, r).colour;
        for (int k = 0; k < memberCount(a); k++) {
            int h = lineUpPlayer(a, k, r);
            if (!validPlayer(h)) continue;
            const RoundCell& c = cell(h, r);
            if (resultKind(c.result) == kindNotPlayed || !validPlayer(c.opponent)) continue;
            if (teamOfPlayer[r][c.opponent] == b && boardOfPlayer[r][c.opponent] == k) return c.colour;
        }
        return 0;
    }

    // Colour preference before round r: +3/-3 absolute, +2/-2 strong, +1/-1 mild, 0 none.
    int preference(int e, int r) const {
        int balance = 0;
        int last = 0, before = 0;
        for (int k = r - 1; k >= 0; k--) {
            int c = colour(e, k);
            balance += c;
            if (c == 0) continue;
            if (last == 0)
                last = c;
            else if (before == 0)
                before = c;
        }
        if (balance > 1) return -3;
        if (balance < -1) return 3;
        if (last != 0 && last == before) return -3 * last;
        if (balance != 0) return -2 * balance;
        return -last;
    }

    // The colour a would get against b in round r where their preferences decide it: the
    // higher preference gets white; equal preferences give a the colour b had in the latest
    // round in which their colours differed (the one with the longer history the other way);
    // 0 where neither has a preference and the board decides.
    int allocatedColour(int a, int b, int r) const {
        int pa = preference(a, r), pb = preference(b, r);
        if (pa != pb) return pa > pb ? 1 : -1;
        if (pa == 0) return 0;
        std::vector<int> ha, hb;
        for (int k = r - 1; k >= 0; k--) {
            if (int c = colour(a, k)) ha.push_back(c);
            if (int c = colour(b, k)) hb.push_back(c);
        }
        size_t k = 0;
        for (; k < ha.size() && k < hb.size(); k++)
            if (ha[k] != hb[k]) return hb[k];
        if (k < ha.size()) return -ha[k];
        if (k < hb.size()) return hb[k];
        return pa > 0 ? 1 : -1;
    }

    bool absent(int e) const { return teams ? tournament.teams[e].absent : tournament.players[e].absent; }
    int section(int e) const { return teams ? tournament.teams[e].section : tournament.players[e].section; }
    int club(int e) const { return teams ? tournament.teams[e].club : tournament.players[e].club; }
    int number(int e) const {
        if (e < 0 || e >= count) return 0;
        return teams ? tournament.teams[e].pairingNumber : tournament.players[e].pairingNumber;
    }

    // The pairing score an entrant had when round r was paired: the score now, less what the
    // round's results added (the American score keeps them: it stands far above any round index).
    int scoreBefore(int e, int r) const {
        const Tournament& t = tournament;
        if (teams) {
            const TeamRecord& team = t.teams[e];
            if (!t.event.rankByBoardPoints) return team.matchPoints - ResultPoints(MatchResultCode(e, r));
            int points = team.boardPoints;
            for (int b = 0; b < memberCount(e); b++) {
                int h = lineUpPlayer(e, b, r);
                if (validPlayer(h)) points -= ResultPoints(cell(h, r).result);
            }
            return points;
        }
        const PlayerRecord& p = t.players[e];
        if (t.event.pairingSystem / 2 == 2) return p.systemScore;
        if (t.event.pairingSystem % 2 && t.event.rankByBoardPoints) {
            size_t at = static_cast<size_t>(e) * t.roundCapacity + r;
            int games = at < t.encounterGames.size() ? t.encounterGames[at] : 0;
            return p.gamePoints - (games > 0 ? games : 0);
        }
        return p.score - ResultPoints(cell(e, r).result);
    }
};

bool isBye(int code) {
    return resultKind(code) == kindBye;
}

} // namespace

namespace {

// The rules one board of round r breaks, for a pairing of a and b that was made (`paired`) or
// one that could be made: a board not made has its colours from the preferences where they
// decide them, and where the board would decide them a rematch can always alternate.
void boardFaults(Entrants& en, int a, int b, int r, bool paired, std::vector<PairingViolation>& out) {
    const Tournament& t = tournament;
    const int system = t.event.pairingSystem;
    const bool roundRobin = system / 2 == 1 || system / 2 == 4;
    const bool lastRound = r == t.roundCount - 1;
    const int maxMeetings = t.maxMeetings < 1 ? 1 : t.maxMeetings;
    if (paired && en.absent(a)) out.push_back({PairingFault::absentPaired, a, b, -1});
    if (paired && en.absent(b)) out.push_back({PairingFault::absentPaired, b, a, -1});
    if (t.pairBySection && en.section(a) != en.section(b)) out.push_back({PairingFault::acrossSections, a, b, -1});
    // A round robin meets every club mate by its schedule; the rule is the other systems'.
    if (t.clubAvoidance == 2 && !roundRobin && en.club(a) != 0 && en.club(a) == en.club(b))
        out.push_back({PairingFault::sameClub, a, b, -1});

    int meetings = 0;
    for (int k = r - 1; k >= 0; k--) {
        if (!en.met(a, b, k)) continue;
        if (meetings == 0) {
            if (r - k <= t.roundsBetweenMeetings) out.push_back({PairingFault::meetingTooSoon, a, b, k});
            if (t.alternateColoursOnRematch && !roundRobin) {
                int now = paired ? en.colourAgainst(a, b, r) : en.allocatedColour(a, b, r);
                if (paired && now == 0) now = en.colour(a, r);
                if (now != 0 && now == en.colourAgainst(a, b, k))
                    out.push_back({PairingFault::sameColourRematch, a, b, k});
            }
        }
        meetings++;
        if (meetings == maxMeetings) {
            out.push_back({PairingFault::repeatedMeeting, a, b, k});
            break;
        }
    }

    if (!t.ignoreColours && !roundRobin) {
        int pa = en.preference(a, r), pb = en.preference(b, r);
        if (pa * pb >= 9) {
            bool exception = lastRound && (system / 2 == 0 || system / 2 == 2) &&
                             std::min(en.scoreBefore(a, r), en.scoreBefore(b, r)) > halfwayScore(r);
            if (!exception) out.push_back({PairingFault::absoluteColours, a, b, -1});
        }
    }
}

// The earlier round in which the entrant had a bye or a point without play, -1 when none.
int earlierBye(Entrants& en, int a, int r) {
    const int system = tournament.event.pairingSystem;
    // A round robin's schedule gives one bye per cycle, so only a bye of the same cycle counts
    // as a second one.
    int firstRound = 0;
    if (system / 2 == 1) {
        int field = 0;
        for (int e = 0; e < en.count; e++)
            if ((!tournament.pairBySection || en.section(e) == en.section(a)) &&
                (en.opponent(e, r) >= 0 || isBye(en.resultCode(e, r))))
                field++;
        const int cycle = std::max(1, field + field % 2 - 1);
        firstRound = r / cycle * cycle;
    }
    for (int k = r - 1; k >= firstRound; k--) {
        int earlier = en.resultCode(a, k);
        if (isBye(earlier) || earlier == codeForfeitWin) return k;
    }
    return -1;
}

} // namespace

std::vector<PairingViolation> checkPairing(int r) {
    std::vector<PairingViolation> out;
    if (r < 0 || r >= tournament.roundCapacity || tournament.playerCount <= 0) return out;
    Entrants en;
    for (int a = 0; a < en.count; a++) {
        int b = en.opponent(a, r);
        int code = en.resultCode(a, r);
        if (b == -2 || b == a) {
            out.push_back({PairingFault::pairedTwice, a, -1, -1});
            continue;
        }
        if (b < 0) {
            if (isBye(code)) {
                if (en.absent(a)) out.push_back({PairingFault::absentPaired, a, -1, -1});
                int k = earlierBye(en, a, r);
                if (k >= 0) out.push_back({PairingFault::secondBye, a, -1, k});
            } else if (!en.absent(a) && (resultKind(code) == kindNotPlayed || code == codeNone)) {
                out.push_back({PairingFault::leftOut, a, -1, -1});
            }
            continue;
        }
        if (en.opponent(b, r) != a) {
            out.push_back({PairingFault::pairedTwice, a, b, -1});
            continue;
        }
        if (b < a) continue; // each board once
        boardFaults(en, a, b, r, true, out);
    }
    return out;
}

bool legalPairingExists(int r) {
    if (r < 0 || r >= tournament.roundCapacity || tournament.playerCount <= 0) return true;
    Entrants en;
    auto sectionOf = [&](int e) { return tournament.pairBySection ? en.section(e) : 0; };
    std::vector<int> present;
    for (int e = 0; e < en.count; e++)
        if (!en.absent(e)) present.push_back(e);
    int n = static_cast<int>(present.size());
    // No board across sections paired apart is legal, so each section pairs on its own; an odd
    // one needs a bye vertex of its own, joined to who may have the bye there.
    std::vector<int> odd;
    for (int i = 0; i < n; i++) {
        int s = sectionOf(present[i]);
        auto at = std::find(odd.begin(), odd.end(), s);
        if (at == odd.end())
            odd.push_back(s);
        else
            odd.erase(at);
    }
    PerfectPairing g;
    g.reset(n + static_cast<int>(odd.size()));
    std::vector<PairingViolation> faults;
    for (int i = 0; i < n; i++) {
        for (int j = i + 1; j < n; j++) {
            faults.clear();
            boardFaults(en, present[i], present[j], r, false, faults);
            if (faults.empty()) g.join(i, j);
        }
        auto at = std::find(odd.begin(), odd.end(), sectionOf(present[i]));
        if (at != odd.end() && earlierBye(en, present[i], r) < 0) g.join(i, n + static_cast<int>(at - odd.begin()));
    }
    return g.exists();
}

std::string describeViolation(const PairingViolation& v) {
    Entrants en;
    char line[200];
    int a = en.number(v.entrant), b = en.number(v.other), k = v.earlierRound + 1;
    switch (v.fault) {
    case PairingFault::repeatedMeeting:
        std::snprintf(line, sizeof line, "%d - %d: met as often as allowed (last in round %d)", a, b, k);
        break;
    case PairingFault::meetingTooSoon:
        std::snprintf(line, sizeof line, "%d - %d: met too recently, in round %d", a, b, k);
        break;
    case PairingFault::sameColourRematch:
        std::snprintf(line, sizeof line, "%d - %d: rematch with the colours of round %d", a, b, k);
        break;
    case PairingFault::absoluteColours:
        std::snprintf(line, sizeof line, "%d - %d: both must have the same colour", a, b);
        break;
    case PairingFault::sameClub:
        std::snprintf(line, sizeof line, "%d - %d: same club", a, b);
        break;
    case PairingFault::acrossSections:
        std::snprintf(line, sizeof line, "%d - %d: different sections", a, b);
        break;
    case PairingFault::secondBye:
        std::snprintf(line, sizeof line, "%d: bye again after round %d", a, k);
        break;
    case PairingFault::pairedTwice:
        if (v.other >= 0)
            std::snprintf(line, sizeof line, "%d: paired with %d, who is paired with another", a, b);
        else
            std::snprintf(line, sizeof line, "%d: impossible opponent", a);
        break;
    case PairingFault::leftOut:
        std::snprintf(line, sizeof line, "%d: present but not paired", a);
        break;
    case PairingFault::absentPaired:
        std::snprintf(line, sizeof line, "%d: paired although absent", a);
        break;
    }
    return line;
}
