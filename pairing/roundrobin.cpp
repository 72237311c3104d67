// Pairing a round of the round robins. The schedule depends only on the round index and on the
// order of the present entrants (sections, then lot numbers), so re-pairing a round gives the
// same boards unless absences or lots changed.

#include "pairing/roundrobin.h"

#include "pairing/rules.h"
#include "results/ranking.h"
#include "tournament/tournament.h"

#include <algorithm>

namespace {

// The order list sorted for another view, with the display state put back afterwards.
void sortFor(int16_t view, bool teams) {
    const int16_t oldView = ViewMode;
    const bool oldTeamView = teamView;
    ViewMode = view;
    teamView = teams;
    SortEntrants();
    ViewMode = oldView;
    teamView = oldTeamView;
}

bool entrantAbsent(int entrant) {
    if (pairingByTeams()) return tournament.teams[entrant].absent != 0;
    return tournament.players[entrant].absent != 0;
}

} // namespace

void pairRoundRobin() {
    beginPairingRun();
    const int r = pairingRun.roundIndex;
    const bool teams = pairingByTeams();
    // The order of the pairing command: absent entrants last, sections, then lot numbers.
    const bool oldTeamView = teamView;
    if (teams) teamView = true;
    SortEntrants();
    teamView = oldTeamView;
    if (teams) prepareTeamPlayersForRound();

    const int count = std::min<int>(entrantCount(), static_cast<int>(tournament.order.size()));
    std::vector<int> order(tournament.order.begin(), tournament.order.begin() + std::max(0, count));
    for (int e = 0; e < count; ++e) {
        if (teams)
            tournament.teams[e].pairedThisRound = 0;
        else
            tournament.players[e].pairedThisRound = 0;
    }
    int present = count;
    while (present > 0 && entrantAbsent(order[present - 1]))
        recordUnpaired(order[--present]);
    pairingRun.presentCount = present;

    std::vector<ScheduleGame> games;
    for (int start = 0; start < present;) {
        int end = present;
        if (tournament.pairBySection) {
            end = start + 1;
            while (end < present && sectionOf(order[end]) == sectionOf(order[start]))
                ++end;
        }
        roundRobinSchedule(end - start, r, games);
        for (const ScheduleGame& g : games) {
            if (g.black < 0)
                recordBye(order[start + g.white]);
            else
                recordPairing(order[start + g.white], order[start + g.black], g.board, 0);
        }
        start = end;
    }
    tournament.shownRound = static_cast<int16_t>(r + 1);
    rebuildPairingList(r);
}

void pairBoardRoundRobin() {
    beginPairingRun();
    const int r = pairingRun.roundIndex;
    if (tournament.clubAvoidance && r == 0) assignTeamLots();
    sortFor(112, true);
    const int teamCount = std::min<int>(tournament.teamCount, static_cast<int>(tournament.order.size()));
    std::vector<int> teamOrder(tournament.order.begin(), tournament.order.begin() + std::max(0, teamCount));

    // The players of each board play their own round robin: pair them as an individual event.
    const int16_t teamFlag = tournament.event.teamTournament;
    tournament.event.teamTournament = 0;
    for (int p = 0; p < tournament.playerCount; ++p) {
        recordUnpaired(p);
        PlayerRecord& player = tournament.players[p];
        player.absent = 1;
        player.pairedThisRound = 0;
    }

    const int boards = std::max<int>(0, tournament.event.boardsPerTeam);
    auto playerAt = [&](int position, int board) {
        return position < 0 || position >= teamCount ? -1 : lineUpPlayer(teamOrder[position], board, r);
    };
    std::vector<ScheduleGame> games;
    int held = -1;
    for (int b = 0; b < boards; ++b) {
        const int k = r * boards + b;
        roundRobinSchedule(teamCount, k, games);
        for (const ScheduleGame& g : games) {
            if (g.black >= 0) {
                const int white = playerAt(g.white, b);
                const int black = playerAt(g.black, b);
                if (white >= 0 && black >= 0 && white != black) recordPairing(white, black, g.board, 0);
                continue;
            }
            // The board of the team with the bye is not given a bye: it plays the bye board of
            // the next schedule round, so nobody scores a point without a game.
            const int player = playerAt(g.white, b);
            if (k % 2 == 0) {
                held = player;
            } else if (held >= 0 && player >= 0 && held != player) {
                recordPairing(held, player, 0, 0);
                held = -1;
            }
        }
    }
    tournament.event.teamTournament = teamFlag;
    tournament.shownRound = static_cast<int16_t>(r + 1);
    rebuildPairingList(r);
}
