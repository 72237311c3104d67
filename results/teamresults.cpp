/*
 * Keeps the points of team matches and the scores of encounters in step with entered results. For
 * team matches, enterTeamResultStep is called once with -1 before the cells change and once with
 * +1 afterwards, and recomputes the match from the line-up each time. For encounters,
 * EnterEncounterScore withdraws the old score, stores the new one in encounterGames and derives a
 * win, draw or loss from it. The digit and button functions translate input into such a score and
 * report whether it was taken.
 */
#include "results/teamresults.h"

#include "platform/messages.h"
#include "results/scoring.h"
#include "tournament/tournament.h"

#include <algorithm>

namespace {

// Boards of a team that the line-up table really holds: a team whose memberCount was set
// under another board count never reads past its own rows.
int boardsOf(int team) {
    if (team < 0 || team >= tournament.teamCount) return 0;
    return std::clamp<int>(tournament.teams[team].memberCount, 0,
                           std::max<int>(0, tournament.event.boardsPerTeam));
}

// An empty line-up place has no cell to read, so it counts as a board without a result.
int codeOf(int player, int roundIndex) {
    if (player < 0 || player >= tournament.playerCount) return codeNone;
    return cell(player, roundIndex).result;
}

bool holdsBoard(int team, int roundIndex, int white, int black) {
    const int boards = boardsOf(team);
    for (int b = 0; b < boards; ++b) {
        const int p = lineUpPlayer(team, b, roundIndex);
        // The sign is tested first, so an empty place cannot match a missing player who is also
        // given as a negative index.
        if (p >= 0 && (p == white || p == black)) return true;
    }
    return false;
}

// The match points of an encounter in progress: only the boards that have a result count.
int provisionalMatchCode(int team, int roundIndex, bool& anyResult) {
    const int boards = boardsOf(team);
    int sum = 0;
    anyResult = false;
    for (int b = 0; b < boards; ++b) {
        const int code = codeOf(lineUpPlayer(team, b, roundIndex), roundIndex);
        if (resultKind(code) == kindNone) continue;
        anyResult = true;
        sum += code / 5;
    }
    // The sum is in half points, so half of the match equals the number of boards. In a match of 4
    // boards, 4 is a draw and 5 a win, however many boards are still open.
    if (sum > boards) return codeWin;
    if (sum < boards) return codeLoss;
    return codeDraw;
}

// Guards the unchecked access in encounterValue: the table is flat with roundCapacity values per
// player, so with a capacity of 11, player 3 in round index 4 is at 37.
bool validEncounter(int player, int roundIndex) {
    return player >= 0 && player < tournament.playerCount && roundIndex >= 0 &&
           roundIndex < tournament.roundCapacity &&
           static_cast<size_t>(player) * tournament.roundCapacity + roundIndex <
               tournament.encounterGames.size();
}

void refuseClearingEarlierRound() {
    messageBox(24, 25, MessageIcon::warning);
}

int16_t& encounterValue(int player, int roundIndex) {
    return tournament.encounterGames[static_cast<size_t>(player) * tournament.roundCapacity + roundIndex];
}

} // namespace

// Gives -1 both for an encounter without a score and for indices outside the table.
int encounterGamesOf(int player, int roundIndex) {
    return validEncounter(player, roundIndex) ? encounterValue(player, roundIndex) : -1;
}

void enterTeamResultStep(int roundIndex, int white, int black, int direction) {
    if (!tournament.event.teamTournament || roundIndex < 0 || (direction != 1 && direction != -1)) return;
    for (int t = 0; t < tournament.teamCount; ++t) {
        // Looks the teams up by their line-ups, so both sides of the match are updated in one
        // call.
        if (!holdsBoard(t, roundIndex, white, black)) continue;
        TeamRecord& team = tournament.teams[t];
        const int boards = boardsOf(t);
        for (int b = 0; b < boards; ++b) {
            const int p = lineUpPlayer(t, b, roundIndex);
            if (p < 0 || (p != white && p != black)) continue;
            const int code = codeOf(p, roundIndex);
            if (resultKind(code) == kindNone) continue;
            team.boardPoints = static_cast<int16_t>(team.boardPoints + direction * ResultPoints(code));
        }
        bool anyResult = false;
        const int match = provisionalMatchCode(t, roundIndex, anyResult);
        // Before the first result a match has earned nothing. Without this test a loss with
        // special points would be withdrawn although it was never added.
        if (anyResult)
            team.matchPoints = static_cast<int16_t>(team.matchPoints + direction * ResultPoints(match));
    }
}

// Unlike the provisional count, this includes projected codes, so a forecast can decide the match.
// A team without boards gives 0 against 0 and therefore a draw.
int MatchResultCode(int team, int roundIndex) {
    const int boards = boardsOf(team);
    int sum = 0;
    for (int b = 0; b < boards; ++b)
        sum += codeOf(lineUpPlayer(team, b, roundIndex), roundIndex) / 5;
    if (sum > boards) return codeWin;
    if (sum < boards) return codeLoss;
    return codeDraw;
}

bool EnterEncounterScore(int roundIndex, int entry, int w, int b) {
    if (roundIndex < 0 || roundIndex >= tournament.roundsPaired || entry < 0 ||
        entry >= tournament.boardCount || static_cast<size_t>(entry) >= tournament.shownPairings.size())
        return false;
    PairingEntry& pairing = tournament.shownPairings[entry];
    const int white = pairing.white;
    const int black = pairing.black;
    // A bye line has no second entrant whose score could follow.
    if (!validEncounter(white, roundIndex) || !validEncounter(black, roundIndex) || white == black)
        return false;
    PlayerRecord& pw = tournament.players[white];
    PlayerRecord& pb = tournament.players[black];
    RoundCell& cw = cell(white, roundIndex);
    RoundCell& cb = cell(black, roundIndex);
    // References into encounterGames: the old score can be read through them only until the new
    // one is stored below.
    int16_t& ew = encounterValue(white, roundIndex);
    int16_t& eb = encounterValue(black, roundIndex);

    // Shifts one half point from black to white relative to the stored score: 7-5 becomes 8-4. It
    // fails when no score is stored or black has nothing left to give, and it does so before any
    // total has changed.
    if (w == moveHalfGamePoint) {
        b = eb - 1;
        if (eb < 0 || b < 0) return false;
        w = ew + 1;
    }

    if (pairing.boardResult != resultFullBye && pairing.boardResult != resultHalfBye) {
        // Codes of kind 0 never counted: the forecast leaves predicted results of that kind.
        if (resultKind(cw.result) != kindNone)
            pw.score = static_cast<int16_t>(pw.score - ResultPoints(cw.result));
        if (resultKind(cb.result) != kindNone)
            pb.score = static_cast<int16_t>(pb.score - ResultPoints(cb.result));
        // A stored -1 means no score, and subtracting it would add a half point.
        if (ew >= 0) {
            pw.gamePoints = static_cast<int16_t>(pw.gamePoints - ew);
            pb.gamePoints = static_cast<int16_t>(pb.gamePoints - std::max<int>(0, eb));
        }
    }

    int type = resultNone;
    // A negative value on either side clears the encounter. The old points are already withdrawn,
    // so only the markers and codes remain to be reset.
    if (w < 0 || b < 0) {
        ew = -1;
        eb = -1;
        cw.result = codeNone;
        cb.result = codeNone;
    } else {
        ew = static_cast<int16_t>(w);
        eb = static_cast<int16_t>(b);
        if (w > b) {
            type = resultWhiteWins;
            cw.result = codeWin;
            cb.result = codeLoss;
        } else if (w < b) {
            type = resultBlackWins;
            cw.result = codeLoss;
            cb.result = codeWin;
        } else {
            type = resultDraw;
            cw.result = codeDraw;
            cb.result = codeDraw;
        }
        pw.score = static_cast<int16_t>(pw.score + ResultPoints(cw.result));
        pb.score = static_cast<int16_t>(pb.score + ResultPoints(cb.result));
        pw.gamePoints = static_cast<int16_t>(pw.gamePoints + w);
        pb.gamePoints = static_cast<int16_t>(pb.gamePoints + b);
    }
    pairing.boardResult = static_cast<int16_t>(type);
    // Keeps the second copy of the last paired round equal, provided the same two entrants stand
    // at this index.
    if (roundIndex == tournament.roundsPaired - 1 &&
        static_cast<size_t>(entry) < tournament.currentPairings.size() &&
        tournament.currentPairings[entry].white == white && tournament.currentPairings[entry].black == black)
        tournament.currentPairings[entry].boardResult = static_cast<int16_t>(type);
    tournament.modified = true;
    return true;
}

// Works in half points, with both sides adding up to twice the boards. For 4 boards, digit 2 with
// the half gives 5-3, while digit 4 with the half would leave black at -1 and is rejected. The
// outputs are written only on success.
bool encounterScoreOfDigit(int digit, int halfToggle, int boards, int& white, int& black) {
    if (digit < 0 || digit > 9) return false;
    const int h = halfToggle ? 1 : 0;
    const int w = 2 * digit + h;
    const int b = 2 * boards - 2 * digit - h;
    if (w < 0 || b < 0) return false;
    white = w;
    black = b;
    return true;
}

// Button 0 yields a negative score for black in all three layouts (9 and -1 with 4 boards), which
// EnterEncounterScore takes as clearing. With 4 boards, buttons 1 to 9 run from 8-0 to 0-8 in half
// points.
bool encounterScoreOfResultButton(int k, int boards, int& white, int& black) {
    if (k < 0 || k > 10) return false;
    switch (boards) {
    case 4:
        if (k > 9) return false;
        white = 9 - k;
        black = k - 1;
        return true;
    case 6:
        // With 6 boards, buttons 1 to 7 run from 12-0 to 0-12 in steps of 2. Button 8 moves a half
        // point, and 9 and 10 add the close scores 7-5 and 5-7.
        if (k == 8) {
            white = black = moveHalfGamePoint;
        } else if (k < 8) {
            white = 14 - 2 * k;
            black = 2 * k - 2;
        } else {
            white = 25 - 2 * k;
            black = 2 * k - 13;
        }
        return true;
    case 8:
        // With 8 boards, buttons 1 to 9 run from 16-0 to 0-16 and button 10 moves a half point.
        if (k == 10) {
            white = black = moveHalfGamePoint;
        } else {
            white = 18 - 2 * k;
            black = 2 * k - 2;
        }
        return true;
    default:
        return false;
    }
}

EncounterInput enterEncounterDigit(int roundIndex, int entry, int digit, int halfToggle) {
    int w = 0, b = 0;
    if (!encounterScoreOfDigit(digit, halfToggle, tournament.event.boardsPerTeam, w, b))
        return encounterIgnored;
    return EnterEncounterScore(roundIndex, entry, w, b) ? encounterEntered : encounterIgnored;
}

EncounterInput enterEncounterResultButton(int roundIndex, int entry, int button) {
    // Tested before the button is translated, because EnterEncounterScore itself would clear an
    // earlier round. The separate return value tells the caller that a message was already shown.
    if (button == 0 && roundIndex != tournament.roundsPaired - 1) {
        refuseClearingEarlierRound();
        return encounterRefused;
    }
    int w = 0, b = 0;
    if (!encounterScoreOfResultButton(button, tournament.event.boardsPerTeam, w, b)) return encounterIgnored;
    return EnterEncounterScore(roundIndex, entry, w, b) ? encounterEntered : encounterIgnored;
}

int teamPrimaryPoints(int team) {
    if (team < 0 || team >= tournament.teamCount) return 0;
    const TeamRecord& t = tournament.teams[team];
    return tournament.event.rankByBoardPoints == 1 ? t.boardPoints : t.matchPoints;
}

// Must test the same condition as teamPrimaryPoints with the results exchanged, so that the two
// together cover both kinds of points.
int teamSecondaryPoints(int team) {
    if (team < 0 || team >= tournament.teamCount) return 0;
    const TeamRecord& t = tournament.teams[team];
    return tournament.event.rankByBoardPoints == 1 ? t.matchPoints : t.boardPoints;
}
