// The team lines of a TRF file ("013": a team's name in 32 characters, then the start ranks of
// its players). TRF says who belongs to a team, not who sat on which board: the import finds
// the boards from the games (the players of two teams that meet face each other board by board,
// in the order the team line lists them) and makes a team tournament of them only when every
// round's games are such matches.

#include "results/trfparts.h"

#include "results/teamresults.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

struct TeamPlan {
    int system = 1;
    int boards = 1;
    std::vector<int> teamOf;                            // player -> team index, -1 none
    std::vector<std::vector<int>> members;              // team -> players in the line's order
    std::vector<std::vector<std::vector<int>>> lineUps; // round -> team -> players by board
};

bool leftOut(std::vector<std::string>* notes, const std::string& why) {
    trfNote(notes,
            "the team lines are left out: " + why + "; the players are imported as an individual event");
    return false;
}

// Where each member of a team sat in a round: the players of a match face each other board by
// board, the one of the lower team in the order of its line; who played without an opponent
// takes the boards behind. A team with no result at all in the round keeps its line-up.
bool planRound(TeamPlan& plan, int r, std::vector<std::string>* notes) {
    const int teams = int(plan.members.size());
    std::vector<std::vector<int>> lineUp(static_cast<size_t>(teams));
    std::vector<int> against(static_cast<size_t>(teams), -2); // -2 none yet
    for (int k = 0; k < teams; ++k)
        for (int p : plan.members[size_t(k)]) {
            const RoundCell& c = cell(p, r);
            if (c.opponent < 0) continue;
            const int other = plan.teamOf[size_t(c.opponent)];
            if (other < 0 || other == k || (against[size_t(k)] != -2 && against[size_t(k)] != other))
                return leftOut(notes, "in round " + std::to_string(r + 1) + " the players of " +
                                          std::string(teamName(k)).insert(0, "\"") +
                                          "\" do not all meet one other team");
            against[size_t(k)] = other;
        }
    std::vector<bool> placed(plan.teamOf.size(), false);
    for (int k = 0; k < teams; ++k) {
        const int other = against[size_t(k)];
        if (other >= 0 && against[size_t(other)] != k)
            return leftOut(notes,
                           "in round " + std::to_string(r + 1) + " two teams do not meet each other alone");
        std::vector<int>& mine = lineUp[size_t(k)];
        if (other > k || other < 0) {
            for (int p : plan.members[size_t(k)])
                if (cell(p, r).opponent >= 0) mine.push_back(p);
            if (other > k)
                for (int p : mine)
                    lineUp[size_t(other)].push_back(cell(p, r).opponent);
        }
    }
    for (int k = 0; k < teams; ++k) {
        std::vector<int>& mine = lineUp[size_t(k)];
        for (int p : mine)
            placed[size_t(p)] = true;
        for (int p : plan.members[size_t(k)]) {
            const RoundCell& c = cell(p, r);
            // Not paired in this round: not on a board.
            if (placed[size_t(p)] || (c.opponent < 0 && c.result == codeForfeitLoss) ||
                resultKind(c.result) == kindNone)
                continue;
            mine.push_back(p);
            placed[size_t(p)] = true;
        }
        if (mine.empty() && r > 0) mine = plan.lineUps[size_t(r - 1)][size_t(k)];
        plan.boards = std::max<int>(plan.boards, int(mine.size()));
    }
    plan.lineUps.push_back(std::move(lineUp));
    return true;
}

} // namespace

bool readTrfTeamLine(std::string_view line, int lineNumber, TrfTeamLine& team, std::string* detail) {
    team.lineNumber = lineNumber;
    team.name = std::string(trfTrim(trfField(line, 4, 32)));
    std::string_view rest = trfField(line, 36, line.size());
    size_t at = 0;
    while (at < rest.size()) {
        while (at < rest.size() && rest[at] == ' ')
            ++at;
        size_t end = rest.find(' ', at);
        if (end == std::string_view::npos) end = rest.size();
        if (end > at) {
            const long rank = trfNumber(rest.substr(at, end - at), 4, -1);
            if (rank <= 0) {
                if (detail)
                    *detail =
                        "line " + std::to_string(lineNumber) + ": a start rank of the team is not a number";
                return false;
            }
            team.ranks.push_back(rank);
        }
        at = end;
    }
    return true;
}

void buildTrfTeams(const std::vector<TrfTeamLine>& lines, const std::map<long, int>& indexOfRank,
                   const TrfHeader& header, std::vector<std::string>* notes) {
    Tournament& t = tournament;
    if (lines.empty()) return;
    if (header.hasType && !header.teamType) {
        leftOut(notes, "the event is an individual one (092)");
        return;
    }
    TeamPlan plan;
    plan.system = trfSystemOf(header, true);
    if (plan.system < 0) {
        leftOut(notes, "the Keizer system pairs players only");
        return;
    }
    plan.teamOf.assign(size_t(t.playerCount), -1);
    for (const TrfTeamLine& line : lines) {
        std::vector<int> members;
        for (long rank : line.ranks) {
            auto it = indexOfRank.find(rank);
            if (it == indexOfRank.end()) {
                leftOut(notes, "line " + std::to_string(line.lineNumber) + " names start rank " +
                                   std::to_string(rank) + ", which has no player line");
                return;
            }
            if (plan.teamOf[size_t(it->second)] >= 0) {
                leftOut(notes, "start rank " + std::to_string(rank) + " stands in two teams");
                return;
            }
            plan.teamOf[size_t(it->second)] = int(plan.members.size());
            members.push_back(it->second);
        }
        plan.members.push_back(std::move(members));
    }
    // Team names are needed for the notes of the plan; the teams come in for good only when it
    // holds.
    const int16_t oldPool = t.teamNamePoolLength;
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string name = lines[k].name;
        if (name.empty()) {
            name = "Team " + std::to_string(k + 1);
            trfNote(notes, "line " + std::to_string(lines[k].lineNumber) +
                               ": a team without a name is called \"" + name + "\"");
        }
        if (appendTeam(name) < 0) {
            t.teamCount = 0;
            t.teamNamePoolLength = oldPool;
            leftOut(notes, "the teams do not fit the team table");
            return;
        }
    }
    auto dropTeams = [&] {
        t.teamCount = 0;
        t.teamNamePoolLength = oldPool;
    };
    const bool byBoards = plan.system == 9;
    for (int r = 0; r < t.roundsPaired; ++r) {
        if (byBoards) {
            // In the board round robin each board plays its own round robin: the line's order is
            // the order of the boards.
            plan.lineUps.push_back(plan.members);
            for (const std::vector<int>& m : plan.members)
                plan.boards = std::max<int>(plan.boards, int(m.size()));
        } else if (!planRound(plan, r, notes)) {
            dropTeams();
            return;
        }
    }
    if (t.roundsPaired == 0)
        for (const std::vector<int>& m : plan.members)
            plan.boards = std::max<int>(plan.boards, int(m.size()));
    if (!lineUpFits(t.teamCount, plan.boards, std::max<int>(1, t.roundCount))) {
        dropTeams();
        leftOut(notes, "their line-ups do not fit the line-up table");
        return;
    }

    EventBlock& e = t.event;
    e.teamTournament = 1;
    e.pairingSystem = static_cast<int16_t>(plan.system);
    e.boardsPerTeam = static_cast<int16_t>(plan.boards);
    e.rankByBoardPoints = header.byBoardPoints ? 1 : 0;
    if (t.roundsPaired > 0 && t.encounterGames.size() < t.matrix.size())
        t.encounterGames.assign(t.matrix.size(), 0);
    std::fill(t.lineUp.begin(), t.lineUp.end(), int16_t(-1));
    for (int k = 0; k < t.teamCount; ++k) {
        TeamRecord& team = t.teams[size_t(k)];
        team.memberCount = e.boardsPerTeam;
        // The program knows a team's players by their club or federation: a team whose players
        // share a federation no other team has is a federation team, any other gets a club
        // number of its own that its players take.
        const std::vector<int>& members = plan.members[size_t(k)];
        bool oneFederation = !members.empty();
        for (int p : members)
            oneFederation = oneFederation &&
                            std::memcmp(t.players[size_t(p)].federation,
                                        t.players[size_t(members[0])].federation, 3) == 0 &&
                            t.players[size_t(p)].federation[0] != 0;
        for (int j = 0; j < t.teamCount && oneFederation; ++j)
            if (j != k)
                for (int p : plan.members[size_t(j)])
                    if (std::memcmp(t.players[size_t(p)].federation, t.players[size_t(members[0])].federation,
                                    3) == 0)
                        oneFederation = false;
        if (oneFederation) {
            team.teamKind = 1;
            std::memcpy(team.federation, t.players[size_t(members[0])].federation, 3);
        } else {
            team.teamKind = 0;
            team.club = static_cast<int16_t>(k + 1);
            for (int p : members)
                t.players[size_t(p)].club = team.club;
        }
        const int rounds = std::max<int>(1, t.roundCount);
        for (int r = 0; r < rounds; ++r) {
            const int from = std::min<int>(r, int(plan.lineUps.size()) - 1);
            const std::vector<int>& board = from >= 0 ? plan.lineUps[size_t(from)][size_t(k)] : members;
            for (size_t b = 0; b < board.size() && int(b) < e.boardsPerTeam; ++b)
                if (int at = lineUpIndex(k, int(b), r); at >= 0) t.lineUp[size_t(at)] = int16_t(board[b]);
        }
    }
    // Team points: every board entered again through the team step of result entry, as if the
    // results had arrived one by one.
    for (int r = 0; r < t.roundsPaired; ++r) {
        std::vector<uint8_t> codes(size_t(t.playerCount));
        for (int p = 0; p < t.playerCount; ++p) {
            codes[size_t(p)] = cell(p, r).result;
            cell(p, r).result = codeNone;
        }
        for (int p = 0; p < t.playerCount; ++p) {
            const int o = cell(p, r).opponent;
            if (o >= 0 && o < p) continue;
            enterTeamResultStep(r, p, o, -1);
            cell(p, r).result = codes[size_t(p)];
            if (o >= 0) cell(o, r).result = codes[size_t(o)];
            enterTeamResultStep(r, p, o, +1);
        }
    }
}

std::string trfTeamLines() {
    const Tournament& t = tournament;
    if (!t.event.teamTournament || t.teamCount <= 0) return "";
    std::string out;
    // Its name and the start ranks of every player who sat on one of its boards, by round and
    // board.
    for (int k = 0; k < t.teamCount; ++k) {
        char head[48];
        std::snprintf(head, sizeof head, "013 %-32.32s", trfBlanked(teamName(k)).c_str());
        std::string l = head;
        std::vector<int> members;
        for (int r = 0; r < std::max<int>(t.roundCount, 1); ++r)
            for (int b = 0; b < t.teams[size_t(k)].memberCount; ++b) {
                int p = lineUpPlayer(k, b, r);
                if (p >= 0 && p < t.playerCount &&
                    std::find(members.begin(), members.end(), p) == members.end())
                    members.push_back(p);
            }
        for (int p : members) {
            char rank[8];
            std::snprintf(rank, sizeof rank, " %4d", t.players[size_t(p)].pairingNumber);
            l += rank;
        }
        out += l + '\r';
    }
    return out;
}
