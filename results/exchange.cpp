/*
 * Trades the places of two entrants by rewriting the records that name them: the pairing lists,
 * the round cells of both and of their opponents, and the markers and totals that depend on these.
 * ExchangeEntrants asks first and hands over to exchangeEntrantsNow, which takes a negative round
 * as a swap in the order list and otherwise checks both picks before it writes. swapColours works
 * separately, on one board. The functions act on the global tournament, where cells and lists have
 * to change together.
 */
#include "results/exchange.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "results/scoring.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int textExchange = 58, textExchangeWith = 59, textExchangeCaption = 70;

bool isPlayer(int p) {
    return p >= 0 && p < tournament.playerCount;
}

// Integer division groups the system numbers in pairs, so 4 and 5 pass here. matchSystem takes the
// odd ones, so 5 satisfies both and gets both adjustments in moveFullBye.
bool americanSystem() {
    return tournament.event.pairingSystem / 2 == 2;
}
bool matchSystem() {
    return tournament.event.pairingSystem % 2 == 1;
}

// One row per player, roundCapacity entries wide: player 2 in round index 3 with a capacity of 9
// is entry 21. Null means there is no such entry, so callers test before they write.
int16_t* encounterEntry(int player, int roundIndex) {
    if (!isPlayer(player) || roundIndex < 0 || roundIndex >= tournament.roundCapacity) return nullptr;
    const size_t at = static_cast<size_t>(player) * tournament.roundCapacity + roundIndex;
    return at < tournament.encounterGames.size() ? &tournament.encounterGames[at] : nullptr;
}

// Pick 7 is board index 3, black side. The same pick is applied to two lists, each with its own
// length, hence the size check.
void putAtPick(std::vector<PairingEntry>& list, int pick, int player) {
    if (pick < 0 || static_cast<size_t>(pick / 2) >= list.size()) return;
    PairingEntry& e = list[pick / 2];
    (pick % 2 == 0 ? e.white : e.black) = static_cast<int16_t>(player);
}

// A new pair after an exchange: the higher-scored one floated down, the lower one up.
void markPair(int x, int y) {
    // An opponent of -1 leaves both markers as they were.
    if (!isPlayer(x) || !isPlayer(y)) return;
    PlayerRecord& px = tournament.players[x];
    PlayerRecord& py = tournament.players[y];
    if (px.score == py.score) {
        px.floatThisRound = py.floatThisRound = 0;
    } else if (px.score > py.score) {
        px.floatThisRound = -1;
        py.floatThisRound = 1;
    } else {
        px.floatThisRound = 1;
        py.floatThisRound = -1;
    }
}

// Expects the opponents to be exchanged already, since giver is marked against the one his cell
// now names. Giver loses the bye's points first and taker gains them last, so the comparison in
// between sees both scores without the bye. With a bye worth 2, a giver at 5 and a taker at 3
// compare as 3 and 3, and no marker is touched.
void moveFullBye(int giver, int taker, int r) {
    PlayerRecord& g = tournament.players[giver];
    PlayerRecord& t = tournament.players[taker];
    const int boards = tournament.event.boardsPerTeam;
    cell(giver, r).result = codeNone;
    cell(taker, r).result = codeFullBye;

    g.score = static_cast<int16_t>(g.score - ResultPoints(codeFullBye));
    if (matchSystem()) {
        // With 4 boards, giver's total drops by 4 and his entry becomes -1; taker's entry below
        // becomes 4 and his total rises by 4.
        if (int16_t* e = encounterEntry(giver, r)) *e = -1;
        g.gamePoints = static_cast<int16_t>(g.gamePoints - boards);
    }
    if (americanSystem()) g.systemScore = static_cast<int16_t>(g.systemScore - 50 - americanRoundBonus(r));

    if (t.score != g.score) {
        t.floatThisRound = -1;
        markPair(giver, cell(giver, r).opponent);
    }

    t.score = static_cast<int16_t>(t.score + ResultPoints(codeFullBye));
    if (matchSystem()) {
        if (int16_t* e = encounterEntry(taker, r)) *e = static_cast<int16_t>(boards);
        t.gamePoints = static_cast<int16_t>(t.gamePoints + boards);
    }
    if (americanSystem()) t.systemScore = static_cast<int16_t>(t.systemScore + 50 + americanRoundBonus(r));
}

} // namespace

void exchangeEntrantsNow(int a, int b, int pickA, int pickB, int r) {
    if (a == b) return;
    // Order positions and pairing numbers change together, and no round is touched. teamView
    // decides whether a and b index teams or players.
    if (r < 0) {
        const int orderSize = static_cast<int>(tournament.order.size());
        if (pickA >= 0 && pickA < orderSize && pickB >= 0 && pickB < orderSize)
            std::swap(tournament.order[pickA], tournament.order[pickB]);
        if (teamView) {
            if (a >= 0 && b >= 0 && a < tournament.teamCount && b < tournament.teamCount)
                std::swap(tournament.teams[a].pairingNumber, tournament.teams[b].pairingNumber);
        } else if (isPlayer(a) && isPlayer(b)) {
            std::swap(tournament.players[a].pairingNumber, tournament.players[b].pairingNumber);
        }
        tournament.modified = true;
        return;
    }
    if (!isPlayer(a) || !isPlayer(b) || r >= tournament.roundsPaired || r >= tournament.roundCapacity) return;
    // A pick that does not show the entrant would leave the lists naming someone else.
    auto shows = [](int pick, int player) {
        if (pick < 0 || static_cast<size_t>(pick / 2) >= tournament.shownPairings.size()) return false;
        const PairingEntry& e = tournament.shownPairings[pick / 2];
        return (pick % 2 == 0 ? e.white : e.black) == player;
    };
    if (!shows(pickA, a) || !shows(pickB, b)) return;

    PlayerRecord& pa = tournament.players[a];
    PlayerRecord& pb = tournament.players[b];
    // In these round-robin systems later rounds follow a schedule, so the numbers move along with
    // the seats.
    if (tournament.event.pairingSystem == 2 || tournament.event.pairingSystem == 3)
        std::swap(pa.pairingNumber, pb.pairingNumber);

    for (std::vector<PairingEntry>* list : {&tournament.shownPairings, &tournament.currentPairings}) {
        putAtPick(*list, pickA, b);
        putAtPick(*list, pickB, a);
    }

    RoundCell& ca = cell(a, r);
    RoundCell& cb = cell(b, r);
    // Colour belongs to the seat, so it is traded even when a and b play each other.
    std::swap(ca.colour, cb.colour);

    // Copied before the writes below, because ca and cb are references into the table.
    const int oppA = ca.opponent;
    const int oppB = cb.opponent;
    // If a and b met each other, the rewrite would make b his own opponent. Otherwise, with 4
    // against 9 and 2 against 7, exchanging 4 and 2 gives 9 the opponent 2 and 7 the opponent 4.
    if (b != oppA) {
        if (isPlayer(oppA)) cell(oppA, r).opponent = static_cast<int16_t>(b);
        if (isPlayer(oppB)) cell(oppB, r).opponent = static_cast<int16_t>(a);
        ca.opponent = static_cast<int16_t>(isPlayer(oppB) ? oppB : -1);
        cb.opponent = static_cast<int16_t>(isPlayer(oppA) ? oppA : -1);
        // Markers depend on score differences. With a and b level, each inherits the other's
        // marker; with their opponents level, those two trade instead. If neither holds, both new
        // pairs are marked afresh.
        if (pa.score == pb.score) {
            std::swap(pa.floatThisRound, pb.floatThisRound);
        } else if (isPlayer(oppA) && isPlayer(oppB)) {
            PlayerRecord& qa = tournament.players[oppA];
            PlayerRecord& qb = tournament.players[oppB];
            if (qa.score == qb.score) {
                std::swap(qa.floatThisRound, qb.floatThisRound);
            } else {
                markPair(a, oppB);
                markPair(b, oppA);
            }
        }
    }

    // Two full-point byes would only trade places: nothing to move.
    const bool aBye = ca.result == codeFullBye;
    const bool bBye = cb.result == codeFullBye;
    if (aBye && !bBye)
        moveFullBye(a, b, r);
    else if (bBye && !aBye)
        moveFullBye(b, a, r);
    tournament.modified = true;
}

namespace {

std::string entrantName(int e) {
    if (teamView) return e >= 0 && e < tournament.teamCount ? std::string(teamName(e)) : std::string();
    return isPlayer(e) ? std::string(playerName(e)) : std::string();
}

} // namespace

bool swapColours(int board) {
    Tournament& t = tournament;
    const int r = t.shownRound - 1;
    if (r < 0 || r >= t.roundsPaired || board < 0 || board >= t.boardCount ||
        board >= static_cast<int>(t.shownPairings.size()))
        return false;
    PairingEntry& e = t.shownPairings[board];
    const int white = e.white, black = e.black;
    if (!isPlayer(white) || !isPlayer(black) || white == black) return false;
    // Both cells must name each other, which rejects a shown list that does not belong to round r.
    if (cell(white, r).opponent != black || cell(black, r).opponent != white) return false;
    std::swap(e.white, e.black);
    // The locals still hold the old sides, so the former black gets colour 1 and stands first in
    // the ResultLabel call.
    cell(black, r).colour = 1;
    cell(white, r).colour = -1;
    if (americanSystem()) swapAmericanTerm(r, white, black);
    e.boardResult = static_cast<int16_t>(ResultLabel(black, white, r));
    // The whole entry is copied, so boardResult has to be set before this.
    if (r == t.roundsPaired - 1 && board < static_cast<int>(t.currentPairings.size())) {
        PairingEntry& current = t.currentPairings[board];
        if (current.white == white && current.black == black) current = e;
    }
    t.modified = true;
    return true;
}

bool ExchangeEntrants(int a, int b, int pickA, int pickB, int roundIndex) {
    const std::string question =
        loadText(textExchange) + entrantName(a) + loadText(textExchangeWith) + entrantName(b);
    if (messageBoxText(question, loadText(textExchangeCaption), MessageIcon::question, MessageButtons::yesNo,
                       textExchange, textExchangeCaption) != answerYes)
        return false;
    exchangeEntrantsNow(a, b, pickA, pickB, roundIndex);
    invalidateWindow();
    return true;
}

namespace {

// Covers systems 2 and 3, the same two whose numbers exchangeEntrantsNow swaps within a round.
bool roundRobinOfLots() {
    return tournament.event.pairingSystem / 2 == 1;
}

} // namespace

bool exchangeInRoundAvailable() {
    const Tournament& t = tournament;
    return t.roundsPaired > 0 && !t.event.teamTournament && !(roundRobinOfLots() && t.roundsPaired >= 2);
}

bool swapColoursAvailable() {
    return tournament.roundsPaired > 0 && !tournament.event.teamTournament;
}

bool lotExchangeAvailable() {
    // Stricter than exchangeInRoundAvailable: one paired round already closes the list exchange
    // for a round robin.
    return !(roundRobinOfLots() && tournament.roundsPaired > 0);
}
