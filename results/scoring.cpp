/*
 * Adjusts running totals by difference when a board result is entered, instead of recounting the
 * round. EnterResult checks the request, withdraws the old result's points while the players'
 * cells still hold the old codes, stores the new codes and then adds their points. Team totals and
 * the American systemScore pass through the same withdraw, store, add sequence, so the order of
 * those steps must stay. The other functions derive points, labels and round bonuses from the
 * codes and the shared tournament record.
 */
#include "results/scoring.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/messages.h"
#include "results/teamresults.h"
#include "platform/texts.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

namespace {

// Indexed by ResultType, so the order of the rows must follow that enum. The byes give codeNone as
// the second code because no player sits there.
constexpr ResultCodes typeCodes[resultTypeCount] = {
    {codeNone, codeNone},                 // no result
    {codeWin, codeLoss},                  // white won
    {codeDraw, codeDraw},                 // draw
    {codeLoss, codeWin},                  // black won
    {codeForfeitWin, codeForfeitLoss},    // white won by forfeit
    {codeForfeitLoss, codeForfeitWin},    // black won by forfeit
    {codeForfeitLoss, codeForfeitLoss},   // both lost by forfeit
    {codeFullCredited, codeFullCredited}, // one point each
    {codeFullCredited, codeHalfCredited}, // one and a half
    {codeHalfCredited, codeFullCredited}, // a half and one
    {codeHalfCredited, codeHalfCredited}, // a half each
    {codeFullBye, codeNone},              // full-point bye
    {codeHalfBye, codeNone},              // half-point bye
};

// Position 0 belongs to the switch and is not compared. The others follow SpecialPoints in half
// points: win 2, draw 1, loss 0, forfeit loss 0, full bye 2, half bye 1.
constexpr int16_t defaultSpecialPoints[7] = {0, 2, 1, 0, 0, 2, 1};

// Each row holds six characters and the terminating zero. Rows 7 to 10 stay empty until
// loadResultLabels fills them.
char labels[14][7] = {" -    ", "1-0   ", "\xBD-\xBD   ", "0-1   ", "1-0ff ", "0-1ff ", "0-0ff ",
                      "",       "",       "",             "",       "1 bye ", "\xBD bye ", ""};

constexpr int roundViewProjection = 121; // the round-robin projection shows code 0 as a loss

// Packs the round above two fields of 10 bits, so keys stay distinct while player indices are
// below 1024. Round 1 with players 3 and 5 gives 1048576 + 3072 + 5 = 1051653. The order of the
// players matters: exchanged colours make another key.
int32_t termKey(int roundIndex, int white, int black) { return (roundIndex << 20) | (white << 10) | black; }

// Integer division puts systems 4 and 5 together here.
bool americanSystem() { return tournament.event.pairingSystem / 2 == 2; }

int rawPoints(int code) { return code / 5; }

// The code part of the American update for one player: a result's worth plus the round bonus;
// a forfeit loss earns no bonus.
int americanDelta(int code, int bonus) {
    // Raw half points 2, 1 and 0 become +50, 0 and -50. With a bonus of 10 a win gives 60, a draw
    // 10, a played loss -40 and a forfeit loss -50.
    int delta = 50 * rawPoints(code) - 50 + bonus;
    if (code == codeForfeitLoss) delta -= bonus;
    return delta;
}

void americanApply(int roundIndex, PlayerRecord& w, PlayerRecord& b, int white, int black) {
    int g = americanRoundBonus(roundIndex);
    // The term must be taken before either score moves. With white at 2000 and black at 2100 it is
    // 10: white receives 10 and black gives 10, whatever the result was.
    int h = tournament.americanHandicap ? americanRound10(b.systemScore - w.systemScore) : 0;
    w.systemScore = static_cast<int16_t>(w.systemScore + americanDelta(cell(white, roundIndex).result, g) + h);
    b.systemScore = static_cast<int16_t>(b.systemScore + americanDelta(cell(black, roundIndex).result, g) - h);
    tournament.americanTerms[termKey(roundIndex, white, black)] = static_cast<int16_t>(h);
}

// Needs the old codes still in the cells. The bonus is worked out afresh, so it matches the one
// applied as long as americanBonus and roundCount have not changed since the entry.
void americanUndo(int roundIndex, PlayerRecord& w, PlayerRecord& b, int white, int black) {
    int g = americanRoundBonus(roundIndex);
    w.systemScore = static_cast<int16_t>(w.systemScore - americanDelta(cell(white, roundIndex).result, g));
    b.systemScore = static_cast<int16_t>(b.systemScore - americanDelta(cell(black, roundIndex).result, g));
    int f = 0;
    auto known = tournament.americanTerms.find(termKey(roundIndex, white, black));
    if (known != tournament.americanTerms.end()) {
        f = known->second;
        tournament.americanTerms.erase(known);
    } else if (tournament.americanHandicap) {
        // A result read from a file: the term it received is not known, only that it was
        // round10 of the difference before it was applied.
        for (int pass = 0; pass < 64; ++pass) {
            // Here white is still f too high and black f too low, so the earlier difference is the
            // present one plus 2f, and f must equal round10 of that. From 2010 and 2090 the passes
            // give 8, then 10 (from 96), then 10 again, which ends the search. A step of 1 in f
            // moves the argument by only 2, so the search settles quickly.
            int next = americanRound10(b.systemScore - w.systemScore + 2 * f);
            if (next == f) break;
            f = next;
        }
    }
    w.systemScore = static_cast<int16_t>(w.systemScore - f);
    b.systemScore = static_cast<int16_t>(b.systemScore + f);
}

void warnClearingEarlierRound() { messageBox(24, 25, MessageIcon::warning); }

} // namespace

void swapAmericanTerm(int roundIndex, int white, int black) {
    auto known = tournament.americanTerms.find(termKey(roundIndex, white, black));
    if (known == tournament.americanTerms.end()) return;
    // Copied first, because erasing the entry invalidates the iterator.
    const int16_t term = known->second;
    tournament.americanTerms.erase(known);
    // White received the term and black gave it; seen from the new white it is the other sign.
    tournament.americanTerms[termKey(roundIndex, black, white)] = static_cast<int16_t>(-term);
}

bool roundHasEnteredResult(int roundIndex) {
    for (int p = 0; p < tournament.playerCount; p++) {
        const int code = cell(p, roundIndex).result;
        const int kind = resultKind(code);
        // codeForfeitLoss is no proof of an entry, as unpaired players carry it too. A one-sided
        // forfeit is still found through the winner's code, but a board that both lost by forfeit
        // does not count by itself.
        if (kind != kindNone && code != codeForfeitLoss && kind != kindBye) return true;
    }
    return false;
}

bool roundHasOpenResult(int roundIndex) {
    for (int p = 0; p < tournament.playerCount; p++)
        if (resultKind(cell(p, roundIndex).result) == kindNone) return true;
    return false;
}

ResultCodes resultTypeCodes(int type) {
    if (type < 0 || type >= resultTypeCount) return {0, 0};
    return typeCodes[type];
}

void updateSpecialPointsSwitch() {
    int16_t* sp = tournament.specialPoints;
    // Cleared first, so that putting all six values back to their defaults turns the special
    // points off again.
    sp[SpecialPoints::on] = 0;
    for (int i = 1; i < 7; ++i)
        if (sp[i] != defaultSpecialPoints[i]) sp[SpecialPoints::on] = 1;
}

int16_t ResultPoints(int code) {
    if (code < 0 || code > codeFullBye) return 0;
    const int16_t* sp = tournament.specialPoints;
    // The code holds its half points as its quotient by 5: full bye 14 gives 2, half bye 9 gives
    // 1, forfeit loss 2 gives 0.
    if (!sp[SpecialPoints::on]) return static_cast<int16_t>(code / 5);
    switch (code) {
    case codeNone: return ViewMode == roundViewProjection ? sp[SpecialPoints::loss] : 0;
    case codeLoss: return sp[SpecialPoints::loss];
    case codeForfeitLoss: return sp[SpecialPoints::forfeitLoss];
    case codeProjectedDraw:
    case codeDraw:
    case codeHalfCredited: return sp[SpecialPoints::draw];
    case codeHalfBye: return sp[SpecialPoints::halfBye];
    case codeProjectedWin:
    case codeWin:
    case codeForfeitWin:
    case codeFullCredited: return sp[SpecialPoints::win];
    case codeFullBye: return sp[SpecialPoints::fullBye];
    default: return 0;
    }
}

bool EnterResult(int roundIndex, int entry, int type) {
    Tournament& t = tournament;
    if (roundIndex < 0 || entry < 0 || type < resultNone || type > resultHalfEach) return false;
    if (roundIndex >= t.roundsPaired || entry >= t.boardCount || entry >= static_cast<int>(t.shownPairings.size()))
        return false;
    PairingEntry& board = t.shownPairings[entry];
    int white = board.white, black = board.black;
    // A one-player line (a bye, an absence) has nobody on the other side to change.
    if (white < 0 || black < 0 || white >= t.playerCount || black >= t.playerCount || white == black) return false;
    // The list must be the one of this round: otherwise its players are not each other's
    // opponents there, and their cells of that round are not this board's.
    if (cell(white, roundIndex).opponent != black || cell(black, roundIndex).opponent != white) return false;
    // Refused before any total is touched, so nothing has to be rolled back.
    if (type == resultNone && roundIndex != t.roundsPaired - 1) {
        warnClearingEarlierRound();
        return false;
    }
    PlayerRecord& w = t.players[white];
    PlayerRecord& b = t.players[black];
    RoundCell& wc = cell(white, roundIndex);
    RoundCell& bc = cell(black, roundIndex);

    // Projected codes are of kind 0 yet worth points in ResultPoints. Without this test they would
    // be subtracted although they were never added.
    if (resultKind(wc.result) != kindNone) w.score = static_cast<int16_t>(w.score - ResultPoints(wc.result));
    if (resultKind(bc.result) != kindNone) b.score = static_cast<int16_t>(b.score - ResultPoints(bc.result));
    // Match points depend on all boards of the encounter, so the whole match is withdrawn under
    // the old codes here and added again under the new ones below.
    if (t.event.teamTournament) enterTeamResultStep(roundIndex, white, black, -1);
    // Reads both the old board result and the old codes, so it has to come before they are
    // overwritten. A board without a result has received nothing to take back.
    if (americanSystem() && board.boardResult != resultNone) americanUndo(roundIndex, w, b, white, black);

    // The type is replaced before it is stored, so list, cells and scores agree: an entered 8 is
    // kept as 10, a half point for both players.
    if (settings.unplayedCountHalf &&
        (type == resultPointEach || type == resultPointAndHalf || type == resultHalfAndPoint))
        type = resultHalfEach;
    board.boardResult = static_cast<int16_t>(type);
    // The last paired round is also held in currentPairings. The players are compared because the
    // same index may stand for another board there.
    if (roundIndex == t.roundsPaired - 1 && entry < static_cast<int>(t.currentPairings.size())) {
        PairingEntry& current = t.currentPairings[entry];
        if (current.white == white && current.black == black) current.boardResult = board.boardResult;
    }
    ResultCodes codes = typeCodes[type];
    wc.result = codes.white;
    bc.result = codes.black;

    if (resultKind(wc.result) != kindNone) w.score = static_cast<int16_t>(w.score + ResultPoints(wc.result));
    if (resultKind(bc.result) != kindNone) b.score = static_cast<int16_t>(b.score + ResultPoints(bc.result));
    if (t.event.teamTournament) enterTeamResultStep(roundIndex, white, black, +1);
    if (americanSystem() && type != resultNone) americanApply(roundIndex, w, b, white, black);
    t.modified = true;
    return true;
}

int mirroredResultType(int type) {
    // The table is its own inverse: 8 becomes 9 and 9 becomes 8, so mirroring twice restores the
    // type.
    static const int mirrored[resultTypeCount] = {0, 3, 2, 1, 5, 4, 6, 7, 9, 8, 10, 11, 12};
    return type >= 0 && type < resultTypeCount ? mirrored[type] : type;
}

bool shownWithColoursSwapped(int entry) {
    const Tournament& t = tournament;
    const int boards = t.event.boardsPerTeam;
    if (!settings.teamColoursSwapped || !t.event.teamTournament || t.event.pairingSystem == 9 || boards <= 0)
        return false;
    if (entry < 0 || entry >= t.boardCount || entry >= static_cast<int>(t.shownPairings.size())) return false;
    const PairingEntry& e = t.shownPairings[static_cast<size_t>(entry)];
    auto valid = [&](int p) { return p >= 0 && p < t.playerCount; };
    // The remainder restarts the count in each match: with 4 boards, entries 1, 3, 5 and 7 are
    // swapped, while 4 opens the next match unswapped. The test for boards <= 0 above also
    // prevents a division by zero.
    return (entry % boards) % 2 == 1 && valid(e.white) && valid(e.black);
}

// The player's own code is not always enough, since a forfeit loss may face a forfeit win (5) or
// another loss (6), and credited points are told apart the same way. With one point against a
// half, one player gets 8 and the other 9. Those cases give 0 without a valid opponent, as do
// projected codes.
int ResultLabel(int player, int opponent, int roundIndex) {
    if (roundIndex < 0 || player < 0 || player >= tournament.playerCount) return 0;
    int own = cell(player, roundIndex).result;
    bool other = opponent >= 0 && opponent < tournament.playerCount;
    int theirs = other ? cell(opponent, roundIndex).result : -1;
    switch (own) {
    case codeLoss: return 3;
    case codeForfeitLoss: return !other ? 0 : theirs == codeForfeitWin ? 5 : 6;
    case codeDraw: return 2;
    case codeHalfCredited: return !other ? 0 : theirs == codeFullCredited ? 9 : 10;
    case codeHalfBye: return 12;
    case codeWin: return 1;
    case codeForfeitWin: return 4;
    case codeFullCredited: return !other ? 0 : theirs == codeFullCredited ? 7 : 8;
    case codeFullBye: return 11;
    default: return 0;
    }
}

const char* resultLabel(int index) {
    if (index < 0 || index >= 14) return "";
    // The labels of results without play follow the language in use.
    if (index >= 7 && index <= 10) loadResultLabels();
    // Points into the shared table, so the text behind an earlier pointer to rows 7 to 10 changes
    // when the labels are loaded again.
    return labels[index];
}

void loadResultLabels() {
    // Every label is six characters wide, so that the lists can set them in one column.
    for (int i = 0; i < 4; ++i) {
        std::string text = loadText(60 + i);
        // Pads short texts and cuts long ones, so the copy of exactly six bytes stays inside the
        // string.
        text.resize(6, ' ');
        std::memcpy(labels[7 + i], text.data(), 6);
        labels[7 + i][6] = 0;
    }
}

int americanRoundBonus(int roundIndex) {
    int rounds = tournament.roundCount;
    if (rounds <= 0 || roundIndex < 0) return 0;
    switch (tournament.americanBonus) {
    case 0: return 10;
    // The division comes before the multiplication on purpose, giving steps of 5 by thirds of the
    // event. With 9 rounds, indices 0 to 2 give 0, 3 to 5 give 5 and 6 to 8 give 10.
    case 1: return (3 * roundIndex + 1) / rounds * 5;
    case 2: return 0;
    // Counts back from the last round: with 9 rounds the last gives 50, the one before 45 and the
    // first 10, which is also the floor in longer events.
    case 3: return std::max(10, 50 - 5 * (rounds - roundIndex - 1));
    default: return 0;
    }
}

// Division truncates towards zero, so the 5 takes the sign of x: 14 gives 1, 15 gives 2 and -15
// gives -2. This symmetry lets a term change sign when colours are exchanged.
int americanRound10(int x) { return x > 0 ? (x + 5) / 10 : (x - 5) / 10; }
