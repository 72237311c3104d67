/*
 * Turns the recorded rounds of a tournament into the answers an automatic pairing needs, and
 * writes its decisions back into the round cells. At each call pairingByTeams decides whether an
 * entrant index names a player or a team. Data goes round in a circle: recorded cells give
 * colours, colours give the stored balance and preference, these steer who may meet and who gets
 * white, and recording fills the cells that later rounds read. beginPairingRun has to come first,
 * because pairingRun.roundIndex separates the past from the round being filled. Timer ticks and
 * Escape lower a shared budget through which a running search is stopped.
 */
#include "pairing/rules.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/window.h"
#include "results/scoring.h"
#include "tournament/tournament.h"

PairingRun pairingRun;
int firstBoardColour = 0;

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// The index is not checked here or in player(); the caller must pass a valid one.
TeamRecord& team(int t) { return tournament.teams[t]; }
PlayerRecord& player(int p) { return tournament.players[p]; }

int boardsOf(int t) { return std::max<int>(0, team(t).memberCount); }

// The player on a board of a team in a round; -1 = nobody.
int memberOn(int t, int board, int roundIndex) {
    // The line-up's answer is checked at both ends, so neither a negative index nor one past the
    // player list reaches player() or cell().
    int p = lineUpPlayer(t, board, roundIndex);
    return p >= 0 && p < tournament.playerCount ? p : -1;
}

bool playedCell(const RoundCell& c) { return resultKind(c.result) != kindNotPlayed; }

// The cell of a team in a round: that of its first board that played (its index in `board`),
// or nullptr when no board played.
const RoundCell* teamCell(int t, int roundIndex, int* board) {
    int n = boardsOf(t);
    for (int k = 0; k < n; ++k) {
        int p = memberOn(t, k, roundIndex);
        if (p < 0) continue;
        const RoundCell& c = cell(p, roundIndex);
        // recordBye writes colour 0, so a bye is passed over here, and a team round made up of
        // byes yields nullptr.
        if (playedCell(c) && c.colour != 0) {
            if (board) *board = k;
            return &c;
        }
    }
    return nullptr;
}

// Stored values 8 and 9 both stand for the board round robin, whose boards pair players.
bool isBoardRoundRobin() { return tournament.event.pairingSystem / 2 == 4; }

int gamesPerEncounter() { return std::max<int>(1, tournament.event.boardsPerTeam); }

// Whether entrants a and b met in an earlier round, and the colour a had there.
bool metIn(int a, int b, int roundIndex, int* colourOfA) {
    if (!pairingByTeams()) {
        // Being listed as opponents is not enough: a pairing that was never played does not count
        // as a meeting.
        const RoundCell& c = cell(a, roundIndex);
        if (c.opponent != b || !playedCell(c)) return false;
        *colourOfA = c.colour;
        return true;
    }
    // Boards are compared by index, using each team's line-up of that round. The first board whose
    // two members played each other settles the question; boards with an empty seat are skipped.
    int n = boardsOf(a);
    for (int k = 0; k < n; ++k) {
        int pa = memberOn(a, k, roundIndex);
        int pb = memberOn(b, k, roundIndex);
        if (pa < 0 || pb < 0) continue;
        const RoundCell& c = cell(pa, roundIndex);
        if (c.opponent != pb || !playedCell(c)) continue;
        // Board colours alternate: the team's own colour is that of an even board.
        *colourOfA = (k & 1) ? -c.colour : c.colour;
        return true;
    }
    return false;
}

// Counted games of an entrant, most recent first: rounds with a colour and a played result.
int colourHistory(int entrant, int* colours) {
    // The caller's array needs room for roundIndex entries. Rounds without a colour leave no gap,
    // so index 0 is the last game played, not necessarily the last round.
    int n = 0;
    for (int r = pairingRun.roundIndex - 1; r >= 0; --r) {
        int c = colourInRound(entrant, r);
        if (c != 0) colours[n++] = c;
    }
    return n;
}

} // namespace

void beginPairingRun() {
    // Replacing the whole struct clears the flags of an earlier run, stopRequested included. It
    // has to precede the next line, which would otherwise be overwritten.
    pairingRun = PairingRun{};
    pairingRun.roundIndex = std::max<int>(0, tournament.roundsPaired);
    pairingRun.budget = 1;
}

bool pairingByTeams() { return tournament.event.teamTournament != 0 && !isBoardRoundRobin(); }

int entrantCount() { return pairingByTeams() ? tournament.teamCount : tournament.playerCount; }

// Integer division puts neighbours in one group: 4 and 5 both give 2.
bool isAmericanSystem() { return tournament.event.pairingSystem / 2 == 2; }
bool isKeizerSystem() { return tournament.event.pairingSystem / 2 == 3; }
// The low bit is independent of the group, so 5 is American and a match system at once, and
// creditBye then applies the credits of both.
bool isMatchSystem() { return (tournament.event.pairingSystem & 1) != 0; }
bool isRoundRobinSystem() {
    int group = tournament.event.pairingSystem / 2;
    return group == 1 || group == 4;
}

int pairingScore(int e) {
    if (isAmericanSystem() || isKeizerSystem()) return player(e).systemScore;
    if (pairingByTeams()) return tournament.event.rankByBoardPoints ? team(e).boardPoints : team(e).matchPoints;
    if (isMatchSystem() && tournament.event.rankByBoardPoints) return player(e).gamePoints;
    return player(e).score;
}

int halfwayScore(int roundIndex) {
    if (isAmericanSystem() || isKeizerSystem()) return 1000;
    // Game or board points count every game of an encounter.
    bool games = isMatchSystem() && tournament.event.rankByBoardPoints;
    return games ? roundIndex * std::max<int>(1, tournament.event.boardsPerTeam) : roundIndex;
}

int colourPreferenceOf(int e) { return pairingByTeams() ? team(e).colourPreference : player(e).colourPreference; }
int colourBalanceOf(int e) { return pairingByTeams() ? team(e).colourBalance : player(e).colourBalance; }
bool mayBePairedThisRound(int e) { return (pairingByTeams() ? team(e).absent : player(e).absent) == 0; }
int clubOf(int e) {
    if (!pairingByTeams()) return player(e).club;
    // Club 0 switches off the club rule in judgeMeeting, so teams of this kind may meet whatever
    // club is stored for them.
    return team(e).teamKind == 1 ? 0 : team(e).club;
}
int sectionOf(int e) { return pairingByTeams() ? team(e).section : player(e).section; }

int colourInRound(int e, int roundIndex) {
    if (!pairingByTeams()) {
        const RoundCell& c = cell(e, roundIndex);
        return playedCell(c) ? c.colour : 0;
    }
    int board = 0;
    const RoundCell* c = teamCell(e, roundIndex, &board);
    if (!c) return 0;
    // Undoes the alternation recordPairing applies: if board 0 had no game and board 1 played
    // black, the team itself had white.
    return (board & 1) ? -c->colour : c->colour;
}

void shiftFloatHistory() {
    bool repairing = ViewMode == 81;
    auto shift = [repairing](auto& r) {
        // The older marker is copied first, or last round's value would be lost. Re-pairing skips
        // both copies because the first pairing of the round already made them; a second shift
        // would file the floats of the discarded pairing as last round's.
        if (!repairing) {
            r.floatTwoRoundsAgo = r.floatLastRound;
            r.floatLastRound = r.floatThisRound;
        }
        r.floatThisRound = 0;
    };
    if (pairingByTeams())
        for (int t = 0; t < tournament.teamCount; ++t) shift(team(t));
    else
        for (int p = 0; p < tournament.playerCount; ++p) shift(player(p));
}

void recomputeColourValues() {
    if (ViewMode == 81) return;
    int n = entrantCount();
    for (int e = 0; e < n; ++e) {
        // Before round 1 there is no history. Both values become 0, and allocateColour then falls
        // back on board parity.
        int8_t balance = pairingRun.roundIndex > 0 ? computeColourBalance(e) : 0;
        int8_t preference = pairingRun.roundIndex > 0 ? computeColourPreference(e) : 0;
        if (pairingByTeams()) {
            team(e).colourBalance = balance;
            team(e).colourPreference = preference;
        } else {
            player(e).colourBalance = balance;
            player(e).colourPreference = preference;
        }
    }
}

void prepareTeamPlayersForRound() {
    for (int p = 0; p < tournament.playerCount; ++p) {
        RoundCell& c = cell(p, pairingRun.roundIndex);
        c.opponent = -1;
        c.colour = 0;
        // Recording later overwrites this for members who get a game or a bye; anyone left over
        // keeps the forfeit loss and stays absent. The reset must therefore run before the first
        // recording of the round, which it would otherwise wipe out.
        c.result = codeForfeitLoss;
        player(p).absent = 1;
        player(p).floatThisRound = 0;
    }
}

int8_t computeColourBalance(int e) {
    int sum = 0;
    for (int r = 0; r < pairingRun.roundIndex; ++r) sum += colourInRound(e, r);
    // The sum is clamped so that the cast to eight bits cannot wrap round and change its sign.
    return static_cast<int8_t>(std::clamp(sum, -128, 127));
}

// The sign of the answer is the colour wanted next, so it opposes the colour had too often, and
// its size says how strongly. The cases are tested from strongest to weakest and the first that
// applies wins.
int8_t computeColourPreference(int e) {
    int balance = computeColourBalance(e);
    int last = 0, before = 0;
    // Finds the last two colours actually played. Rounds without a colour are skipped, so two
    // whites on either side of a bye count as two in a row.
    for (int r = pairingRun.roundIndex - 1; r >= 0; --r) {
        int c = colourInRound(e, r);
        if (c == 0) continue;
        if (last == 0) {
            last = c;
        } else {
            before = c;
            break;
        }
    }
    if (balance > 1) return -3;
    if (balance < -1) return 3;
    // A repeated colour is absolute even when the balance is level: white, white, black, black
    // sums to 0, yet last and before are both -1 and the answer is +3.
    if (last != 0 && last == before) return static_cast<int8_t>(-3 * last);
    // Only -1, 0 and 1 can still occur here. White, black, white has balance 1 and gives -2.
    if (balance != 0) return static_cast<int8_t>(balance * -2);
    // With a level balance the last colour is simply alternated: white then black gives +1.
    // Without any game last is 0, and so is the preference.
    return static_cast<int8_t>(-last);
}

namespace {

// The rules a pairing of a and b breaks, and whether it is a rematch; with `all` false it stops
// at the first rule broken.
struct Meeting {
    unsigned broken = 0;
    bool rematch = false;
};
Meeting judgeMeeting(int a, int b, bool all) {
    Meeting m;
    int club = clubOf(a);
    if ((tournament.clubAvoidance == 2 || pairingRun.clubPass) && club != 0 && club == clubOf(b)) {
        m.broken |= ruleSameClub;
        // Leaving here keeps rematch false even if the two have met. mayMeet looks at broken
        // first, so it does not rely on that value.
        if (!all) return m;
    }

    int maxMeetings = tournament.maxMeetings;
    // Counts down from the limit, latest meeting first. With maxMeetings 2 the first meeting found
    // lowers it to 1 and the second sets ruleMetEnough. A limit of 0 acts like 1.
    int left = maxMeetings;
    for (int r = pairingRun.roundIndex - 1; r >= 0; --r) {
        int colour = 0;
        if (!metIn(a, b, r, &colour)) continue;
        m.rematch = true;
        if (left <= 1) {
            m.broken |= ruleMetEnough;
            if (!all) return m;
        }
        // If they met in round index 3 and index 5 is being paired, the distance is 2: a setting
        // of 2 forbids the pairing, a setting of 1 allows it.
        if (pairingRun.roundIndex - r <= tournament.roundsBetweenMeetings) {
            m.broken |= ruleMetTooSoon;
            if (!all) return m;
        }
        // left still equals maxMeetings only at the latest meeting, so the colours of older games
        // play no part.
        if (left == maxMeetings && tournament.alternateColoursOnRematch && allocateColour(a, b, 0) == colour) {
            m.broken |= ruleSameColours;
            if (!all) return m;
        }
        // Older rounds cannot add a rule: the limit is already reached, an older meeting is no
        // nearer than the latest, and the colour test concerns the latest alone.
        if (left <= 1) break;
        --left;
    }

    // The product reaches 9 only for two absolute preferences of the same sign. An absolute and a
    // strong one give 6 and may meet; opposite wishes give a negative product.
    if (!tournament.ignoreColours && colourPreferenceOf(a) * colourPreferenceOf(b) >= 9 &&
        !(pairingRun.lastRoundException && pairingRun.scoreLevel > halfwayScore(pairingRun.roundIndex)))
        m.broken |= ruleAbsoluteColours;
    return m;
}

} // namespace

unsigned rulesBrokenBy(int a, int b) {
    // Collects every broken rule and leaves rematchAllowance untouched, so unlike mayMeet it can
    // be asked without changing the state of the search.
    return judgeMeeting(a, b, true).broken;
}

bool mayMeet(int a, int b) {
    Meeting m = judgeMeeting(a, b, false);
    if (m.broken) return false;
    // A unit is spent by asking, not by recording, and only once the other rules have passed.
    // Asking twice about the same rematch spends two units.
    if (pairingRun.keizerSearch && m.rematch) {
        if (pairingRun.rematchAllowance <= 0) return false;
        --pairingRun.rematchAllowance;
    }
    return true;
}

bool coloursFit(int a, int b, int surplus) {
    if (tournament.ignoreColours) return true;
    int pa = colourPreferenceOf(a), pb = colourPreferenceOf(b);
    // With surplus +2 a neutral entrant may take a partner of +1, leaving +1, but not one of -1,
    // which would raise the surplus to +3. With surplus 0 either partner fits.
    if (pa == 0 && pb * surplus < 0) return false;
    if (pb == 0 && pa * surplus < 0) return false;
    return pa * pb <= 0;
}

int removeFromSurplus(int surplus, int a, int b) {
    // Only the direction of a wish counts, not its strength: pairing +3 with -1 leaves the surplus
    // unchanged, while a neutral entrant with +1 lowers it by one.
    return surplus - sign(colourPreferenceOf(a)) - sign(colourPreferenceOf(b));
}

int allocateColour(int a, int b, int board) {
    int pa = colourPreferenceOf(a), pb = colourPreferenceOf(b);
    // Comparing signed values lets the stronger wish win: with a at -1 and b at -3, a gets white
    // because b needs black more.
    if (pa > pb) return 1;
    if (pa < pb) return -1;
    if (pa == 0) return ((board + firstBoardColour) & 1) == 0 ? 1 : -1;

    int ha[maxRounds], hb[maxRounds];
    // Both want the same colour equally from here on. At the most recent game where their colours
    // differ, each is given the opposite of what he had. Oldest first, a with white, black, white
    // and b with white, white, black both stand at -2; their last games differ, so a gets black.
    int na = colourHistory(a, ha), nb = colourHistory(b, hb);
    int k = 0;
    for (; k < na && k < nb; ++k)
        if (ha[k] != hb[k]) return hb[k];
    // One history ran out: the most recent remaining game of the other decides.
    if (k < na) return -ha[k];
    if (k < nb) return hb[k];
    // Identical histories leave nothing to separate the two, so a, listed first, gets the colour
    // both want.
    return pa > 0 ? 1 : -1;
}

bool mayReceiveBye(int e) {
    if (!pairingByTeams()) {
        for (int r = 0; r < pairingRun.roundIndex; ++r) {
            int code = cell(e, r).result;
            if (resultKind(code) == kindBye || code == codeForfeitWin) return false;
        }
        return true;
    }
    int n = boardsOf(e);
    for (int r = 0; r < pairingRun.roundIndex; ++r) {
        // The bye is on every member: the first board the line-up fills carries it (with an
        // empty first board, looking there alone would give the team a bye in every round).
        int first = -1;
        for (int k = 0; k < n && first < 0; ++k) first = memberOn(e, k, r);
        if (first >= 0 && resultKind(cell(first, r).result) == kindBye) return false;
        int wins = 0;
        for (int k = 0; k < n; ++k) {
            int p = memberOn(e, k, r);
            if (p >= 0 && cell(p, r).result == codeForfeitWin) ++wins;
        }
        // Without the test for n a team with no boards would match 0 against 0 and be refused a
        // bye.
        if (n > 0 && wins == n) return false;
    }
    return true;
}

void recordPairing(int a, int b, int board, int scoreDifference) {
    // In a round robin the order of the arguments alone sets the colours: a has white on even
    // boards, whatever the preferences say.
    int d = isRoundRobinSystem() ? 1 : allocateColour(a, b, board);
    int r = pairingRun.roundIndex;
    bool floats = scoreDifference != 0 && !isAmericanSystem() && !isKeizerSystem();
    auto pairPlayers = [r](int x, int y, int colourOfX) {
        RoundCell& cx = cell(x, r);
        cx.opponent = static_cast<int16_t>(y);
        cx.colour = static_cast<int8_t>(colourOfX);
        cx.result = codeNone;
        RoundCell& cy = cell(y, r);
        cy.opponent = static_cast<int16_t>(x);
        cy.colour = static_cast<int8_t>(-colourOfX);
        cy.result = codeNone;
        // The vector can be empty, so it is tested before indexing. Each player owns a row of
        // roundCapacity entries, one per round.
        if (isMatchSystem() && !tournament.encounterGames.empty()) {
            tournament.encounterGames[x * tournament.roundCapacity + r] = -1;
            tournament.encounterGames[y * tournament.roundCapacity + r] = -1;
        }
    };

    if (!pairingByTeams()) {
        pairPlayers(a, b, d);
        PlayerRecord& pa = player(a);
        PlayerRecord& pb = player(b);
        pa.pairedThisRound = pb.pairedThisRound = 1;
        if (isBoardRoundRobin()) pa.absent = pb.absent = 0;
        pa.floatThisRound = floats ? -1 : 0;
        pb.floatThisRound = floats ? 1 : 0;
    } else {
        int n = boardsOf(a);
        for (int k = 0; k < n; ++k) {
            int x = memberOn(a, k, r), y = memberOn(b, k, r);
            // A skipped board writes nothing, so its cells keep what prepareTeamPlayersForRound
            // put there. The last test keeps a player found in both line-ups from becoming his own
            // opponent.
            if (x < 0 || y < 0 || x == y) continue;
            // Colours alternate down the boards; metIn and colourInRound reverse this when they
            // work out the team's own colour.
            pairPlayers(x, y, (k & 1) ? -d : d);
            // A member who sits on a board plays: he is not absent in this round.
            player(x).absent = player(y).absent = 0;
        }
        TeamRecord& ta = team(a);
        TeamRecord& tb = team(b);
        ta.pairedThisRound = tb.pairedThisRound = 1;
        ta.floatThisRound = floats ? -1 : 0;
        tb.floatThisRound = floats ? 1 : 0;
    }
    // Counts entrants, not boards: a team pairing also advances by two, however many boards it
    // filled.
    pairingRun.position += 2;
}

namespace {

// What a bye of entrant e in the round being paired credits (`sign` 1) or takes back (-1): the
// score of the bye's result code, the games of an encounter, the American bonus, two thirds of
// the Keizer value, a team's board and match points and its members' scores.
void creditBye(int e, int sign) {
    if (pairingRun.forecast) return;
    int r = pairingRun.roundIndex;
    // The sign is applied to the finished amount, so taking back subtracts exactly what was
    // credited as long as the inputs are the same.
    auto add = [sign](int16_t& field, int amount) { field = static_cast<int16_t>(field + sign * amount); };
    if (!pairingByTeams()) {
        PlayerRecord& p = player(e);
        int code = isMatchSystem() ? codeHalfBye : codeFullBye;
        if (isMatchSystem()) add(p.gamePoints, ResultPoints(codeHalfBye) * gamesPerEncounter());
        add(p.score, ResultPoints(code));
        if (isAmericanSystem()) add(p.systemScore, 50 + americanRoundBonus(r));
        // The division drops the fraction: a value of 50 credits 33. keizerValue must not change
        // between recordBye and withdrawBye, or a remainder would stay in the score.
        if (isKeizerSystem()) add(p.systemScore, p.keizerValue * 2 / 3);
        return;
    }
    TeamRecord& t = team(e);
    int n = boardsOf(e);
    for (int k = 0; k < n; ++k) {
        int x = memberOn(e, k, r);
        // Every writer of a result code keeps the player's score in step with it.
        if (x >= 0) add(player(x).score, ResultPoints(codeHalfBye));
    }
    // Counts all n boards, including those nobody sits on, whereas the loop above credits only
    // members it found.
    add(t.boardPoints, ResultPoints(codeHalfBye) * n);
    add(t.matchPoints, ResultPoints(codeHalfBye));
}

// Every member of team e gets `c` as his cell of the round being paired, and `absent`.
void setMembers(int e, const RoundCell& c, int absent) {
    for (int k = 0; k < boardsOf(e); ++k) {
        int x = memberOn(e, k, pairingRun.roundIndex);
        if (x < 0) continue;
        cell(x, pairingRun.roundIndex) = c;
        player(x).absent = static_cast<uint8_t>(absent);
    }
}

} // namespace

void recordBye(int e) {
    int r = pairingRun.roundIndex;
    if (!pairingByTeams()) {
        PlayerRecord& p = player(e);
        RoundCell& c = cell(e, r);
        c.colour = 0;
        c.opponent = -1;
        if (!isAmericanSystem() && !isKeizerSystem()) p.floatThisRound = -1;
        if (isMatchSystem()) {
            if (!tournament.encounterGames.empty())
                tournament.encounterGames[e * tournament.roundCapacity + r] = static_cast<int16_t>(gamesPerEncounter());
            c.result = codeHalfBye;
        } else {
            c.result = codeFullBye;
        }
        p.pairedThisRound = 1;
    } else {
        TeamRecord& t = team(e);
        setMembers(e, RoundCell{-1, 0, codeHalfBye}, 0);
        t.floatThisRound = -1;
        t.pairedThisRound = 1;
    }
    creditBye(e, 1);
    // A bye given before the search does not use up a place in the list being worked through, so
    // the position stays.
    if (pairingRun.byeLevel != byeForcedBeforeSearch) pairingRun.position += 1;
}

void withdrawBye(int e) {
    int r = pairingRun.roundIndex;
    creditBye(e, -1);
    if (!pairingByTeams()) {
        PlayerRecord& p = player(e);
        if (isMatchSystem() && !tournament.encounterGames.empty())
            tournament.encounterGames[e * tournament.roundCapacity + r] = -1;
        cell(e, r) = RoundCell{-1, 0, codeNone};
        p.floatThisRound = 0;
        p.pairedThisRound = 0;
    } else {
        TeamRecord& t = team(e);
        // Returns the members to the state prepareTeamPlayersForRound left them in: no opponent, a
        // forfeit loss, absent.
        setMembers(e, RoundCell{-1, 0, codeForfeitLoss}, 1);
        t.floatThisRound = 0;
        t.pairedThisRound = 0;
    }
    // Mirrors the step in recordBye, so byeLevel must be the same at both calls or the position
    // drifts by one.
    if (pairingRun.byeLevel != byeForcedBeforeSearch) pairingRun.position -= 1;
}

void recordUnpaired(int e) {
    int r = pairingRun.roundIndex;
    // Clears one player's cell; for a team it runs for each member found in the line-up. The
    // entrant then counts as dealt with, since pairedThisRound is set, but pairingRun.position is
    // not moved.
    auto unpair = [r](int x) {
        RoundCell& c = cell(x, r);
        c.colour = 0;
        c.result = codeForfeitLoss;
        c.opponent = -1;
        if (isMatchSystem() && !tournament.encounterGames.empty())
            tournament.encounterGames[x * tournament.roundCapacity + r] = 0;
    };
    if (!pairingByTeams()) {
        unpair(e);
        player(e).pairedThisRound = 1;
        player(e).floatThisRound = 0;
    } else {
        int n = boardsOf(e);
        for (int k = 0; k < n; ++k) {
            int x = memberOn(e, k, r);
            if (x >= 0) unpair(x);
        }
        team(e).pairedThisRound = 1;
        team(e).floatThisRound = 0;
    }
}

bool floatedIn(int e, int roundsBack, int value) {
    int marker = 0;
    if (pairingByTeams())
        marker = roundsBack == 1 ? team(e).floatLastRound : team(e).floatTwoRoundsAgo;
    else
        marker = roundsBack == 1 ? player(e).floatLastRound : player(e).floatTwoRoundsAgo;
    return marker == value;
}

bool pairingTimerTick() {
    // A budget of 3 outlasts two ticks and ends at the third, about 90 seconds at the 30-second
    // period.
    --pairingRun.budget;
    return pairingRun.budget <= 0;
}

void stopPairingSearch() {
    pairingRun.budget = 0;
    // The budget alone would not do, since a later search may raise it again; this flag stays set
    // until pairingRun is reset.
    pairingRun.stopRequested = true;
}

namespace {

int pairingTimer = 0;     // the timer started last, 0 before the first
bool pumpPending = false; // the next servePairingSearch pumps whatever the clock says
int64_t lastPump = 0;     // platform clock of the last pump

bool isEscape(const WindowMessage& m) { return m.event == WindowEvent::keyDown && m.code == keyEscape; }
bool isPairingTick(const WindowMessage& m) { return m.event == WindowEvent::timer && m.code == pairingTimer; }
bool isEscapeOrPairingTick(const WindowMessage& m) { return isEscape(m) || isPairingTick(m); }

} // namespace

void (*pairingMessagePump)() = servePairingMessages;

void startPairingTimer(int id) {
    // Must be set before the queue is drained, because isPairingTick compares with it. The
    // draining in turn precedes setTimer, so that no tick of the new timer is thrown away.
    pairingTimer = id;
    WindowMessage stale;
    while (takeWaitingMessage(isPairingTick, stale)) {
    }
    setTimer(id, pairingTimerPeriod);
    // Makes the next call pump even if the last pump was less than pairingPumpInterval ago.
    pumpPending = true;
}

void servePairingSearch() {
    int64_t now = clockMilliseconds();
    if (!pumpPending && now - lastPump < pairingPumpInterval) return;
    pumpPending = false;
    // Noted before the pump runs, so the interval is measured from the start of one pump to the
    // start of the next.
    lastPump = now;
    // A null pointer turns the pump off; the search then sees neither Escape nor ticks through
    // this path.
    if (pairingMessagePump) pairingMessagePump();
}

void servePairingMessages() {
    WindowMessage m;
    // Only Escape and the timer are served while the search runs: a command run in the middle
    // of it could change the tables it writes.
    while (takeWaitingMessage(isEscapeOrPairingTick, m)) {
        if (isEscape(m))
            stopPairingSearch();
        else
            pairingTimerMessage(m.code);
    }
}

bool isPairingTimer(int id) { return id == swissPairingTimer || id == keizerPairingTimer; }

void pairingTimerMessage(int id) {
    // A tick still queued from a timer killed since spends nothing.
    if (!timerRunning(id)) return;
    // The timer goes on repeating until the budget is used up, so one start can deliver several
    // ticks.
    if (pairingTimerTick()) killTimer(id);
}
