#include "pairing/pairround.h"

#include "pairing/dialogs.h"
#include "pairing/keizer.h"
#include "pairing/roundrobin.h"
#include "pairing/rules.h"
#include "pairing/swiss.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "results/scoring.h"
#include "tournament/tournament.h"

PairingFallbacks lastPairingFallbacks;
int presetFirstBoardColour = -1;

namespace {

constexpr int commandPairNext = 80;
constexpr int commandRepair = 81;

constexpr int textAllRoundsPaired = 16;
constexpr int textNoRoundsPlanned = 173;
constexpr int textAllHaveMet = 17;
constexpr int captionCannotPair = 18;
constexpr int textResultsMissing = 19;
constexpr int textResultsEntered = 20;
constexpr int captionCannotRepair = 21;
constexpr int textRepairQuestion = 22;
constexpr int captionRepair = 23;
constexpr int textNobodyToPair = 3102;
constexpr int textEmptyLineUp = 3680;

bool isRoundRobin() { return tournament.event.pairingSystem / 2 == 1; }
bool isBoardRoundRobin() { return tournament.event.pairingSystem / 2 == 4; }

// Before round 1: the first board's colour, or the drawing of lots in the round robins.
// Returns false when the command is to end.
bool chooseFirstRound() {
    if (isRoundRobin() || isBoardRoundRobin()) {
        return drawRoundRobinLots();
    }
    if (presetFirstBoardColour == 0 || presetFirstBoardColour == 1)
        firstBoardColour = presetFirstBoardColour;
    else
        runDialog(nullptr, SELECTCOLOR, "COLORSELDLG");
    return true;
}

// A team to be paired whose line-up of the round holds nobody: its encounter would have no board,
// so the pairing could not be recorded (nor its bye taken back). -1 when every team has players.
int teamWithoutLineUp(int roundIndex) {
    for (int t = 0; t < tournament.teamCount; t++) {
        if (tournament.teams[t].absent) continue;
        bool anyone = false;
        for (int b = 0; b < tournament.teams[t].memberCount && !anyone; b++) {
            const int p = lineUpPlayer(t, b, roundIndex);
            anyone = p >= 0 && p < tournament.playerCount;
        }
        if (!anyone) return t;
    }
    return -1;
}

// The byes of the round paired again are taken back before it is paired anew: exactly what
// recording the bye credited.
void withdrawByes(int roundIndex) {
    const int system = tournament.event.pairingSystem;
    const bool teams = pairingByTeams();
    if (teams) {
        // A team's bye is on the cells of its members and in its board and match points. The
        // bye credited every board, also one the line-up leaves empty, so the board points go
        // back by all of them: counting only the members found would leave a point behind.
        for (int t = 0; t < tournament.teamCount; t++) {
            TeamRecord& team = tournament.teams[t];
            bool bye = false;
            for (int b = 0; b < team.memberCount && !bye; b++) {
                int h = lineUpPlayer(t, b, roundIndex);
                bye = h >= 0 && h < tournament.playerCount && resultKind(cell(h, roundIndex).result) == kindBye;
            }
            if (!bye) continue;
            const int boards = team.memberCount > 0 ? team.memberCount : 0;
            team.boardPoints = static_cast<int16_t>(team.boardPoints - ResultPoints(codeHalfBye) * boards);
            team.matchPoints = static_cast<int16_t>(team.matchPoints - ResultPoints(codeHalfBye));
        }
    }
    for (int p = 0; p < tournament.playerCount; p++) {
        RoundCell& c = cell(p, roundIndex);
        if (resultKind(c.result) != kindBye) continue;
        PlayerRecord& player = tournament.players[p];
        int points = ResultPoints(c.result);
        player.score = static_cast<int16_t>(player.score - points);
        c.result = codeNone;
        if (system / 2 == 2) player.systemScore = static_cast<int16_t>(player.systemScore - 50 - americanRoundBonus(roundIndex));
        if (system % 2 && !teams) {
            size_t at = static_cast<size_t>(p) * tournament.roundCapacity + roundIndex;
            if (at < tournament.encounterGames.size()) tournament.encounterGames[at] = -1;
            player.gamePoints = static_cast<int16_t>(player.gamePoints - points * tournament.event.boardsPerTeam);
        }
    }
}

} // namespace

PairRoundStatus pairRound(int command) {
    if (command != commandPairNext && command != commandRepair) return PairRoundStatus::nothing;
    Tournament& t = tournament;
    const bool repair = command == commandRepair;
    if (repair && t.roundsPaired <= 0) return PairRoundStatus::nothing;
    if (t.roundCount != t.event.plannedRounds) {
        // The team line-up is laid out with the number of rounds in force.
        // No rounds planned is refused below with its own message; the line-up keeps its layout.
        const int before = t.roundCount;
        t.roundCount = t.event.plannedRounds;
        if (t.roundCount > 0) changeRoundCount(before, t.roundCount);
    }
    // Command 81 judges the round it pairs again as if it were not paired yet.
    if (repair) t.roundsPaired--;
    auto endEarly = [&](PairRoundStatus status) {
        if (repair) t.roundsPaired++;
        return status;
    };

    if (t.roundsPaired >= t.roundCount) {
        messageBox(t.roundCount == 0 ? textNoRoundsPlanned : textAllRoundsPaired, captionCannotPair,
                   MessageIcon::warning);
        return endEarly(PairRoundStatus::refused);
    }
    // Every pair of entrants has met as often as allowed. Counted over the entrants that are
    // paired (the teams of a team tournament), so that no round is attempted that cannot exist.
    int entrants = entrantCount();
    // Nobody registered: say so, rather than that everyone has met.
    if (entrants == 0) {
        messageBox(textNobodyToPair, captionCannotPair, MessageIcon::warning);
        return endEarly(PairRoundStatus::refused);
    }
    int maxMeetings = t.maxMeetings < 1 ? 1 : t.maxMeetings;
    if (t.roundsPaired >= (((entrants + 1) / 2) * 2 - 1) * maxMeetings) {
        messageBox(textAllHaveMet, captionCannotPair, MessageIcon::warning);
        return endEarly(PairRoundStatus::refused);
    }

    if (t.event.teamTournament) {
        const int team = teamWithoutLineUp(t.roundsPaired);
        if (team >= 0) {
            messageBoxWith(textEmptyLineUp, std::string(teamName(team)), captionCannotPair, MessageIcon::warning);
            return endEarly(PairRoundStatus::refused);
        }
    }
    if (t.roundsPaired == 0 && !repair) {
        if (isRoundRobin()) askRoundRobinLength();
        if (!createRoundTables()) return PairRoundStatus::failed;
        if (!chooseFirstRound()) return PairRoundStatus::cancelled;
    } else if (!repair) {
        // A round robin may be paired ahead: its schedule does not depend on the results.
        if (!isRoundRobin() && roundHasOpenResult(t.roundsPaired - 1)) {
            messageBox(textResultsMissing, captionCannotPair, MessageIcon::warning);
            return PairRoundStatus::refused;
        }
    } else {
        if (roundHasEnteredResult(t.roundsPaired)) {
            messageBox(textResultsEntered, captionCannotRepair, MessageIcon::warning);
            return endEarly(PairRoundStatus::refused);
        }
        if (messageBox(textRepairQuestion, captionRepair, MessageIcon::question, MessageButtons::yesNo) != answerYes)
            return endEarly(PairRoundStatus::cancelled);
    }

    if (t.roundCount > t.roundCapacity && !growRoundCapacity()) return endEarly(PairRoundStatus::failed);
    if (repair && t.roundsPaired == 0 && !chooseFirstRound()) return endEarly(PairRoundStatus::cancelled);
    if (repair) withdrawByes(t.roundsPaired);
    if (isKeizerSystem()) recomputeKeizer();

    ViewMode = static_cast<int16_t>(command);
    lastPairingFallbacks = PairingFallbacks{};
    setCursorKind(CursorKind::wait);
    switch (t.event.pairingSystem / 2) {
    case 0: // Swiss system, Swiss of matches, team Swiss
    case 2: // American system
        pairSwissRound();
        lastPairingFallbacks.timedOut = swissOutcome.timedOut;
        lastPairingFallbacks.sequential = swissOutcome.sequential;
        lastPairingFallbacks.listOrder = swissOutcome.listOrder;
        break;
    case 3:
        if (!pairKeizerRound(command)) {
            setCursorKind(CursorKind::arrow);
            return endEarly(PairRoundStatus::failed);
        }
        break;
    case 1: // round robins, systems 2 and 3
        pairRoundRobin();
        break;
    case 4: // board round robin, system 9
        pairBoardRoundRobin();
        break;
    default: // no engine pairs this value: nothing was paired
        setCursorKind(CursorKind::arrow);
        return endEarly(PairRoundStatus::failed);
    }
    setCursorKind(CursorKind::arrow);
    t.roundsPaired++;
    t.shownRound = t.roundsPaired;
    t.modified = true;
    return PairRoundStatus::paired;
}
