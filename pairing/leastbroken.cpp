#include "pairing/leastbroken.h"

#include "pairing/cheapestpairing.h"
#include "pairing/rules.h"
#include "platform/texts.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Each rule outweighs all that follow it together, then the bye's place (as low as possible),
// then the nearness of the pairs: at most 500 boards of a section break each rule, and two
// entrants stand at most 1000 places apart.
constexpr int64_t nearness = 1;
constexpr int64_t byePlace = int64_t(1) << 19;
constexpr int64_t otherRules = int64_t(1) << 30;
constexpr int64_t absoluteColours = int64_t(1) << 40;
constexpr int64_t metEnough = int64_t(1) << 50;
constexpr int64_t secondBye = int64_t(1) << 60;

int64_t weight(unsigned broken) {
    int64_t w = 0;
    if (broken & ruleSecondBye) w += secondBye;
    if (broken & ruleMetEnough) w += metEnough;
    if (broken & ruleAbsoluteColours) w += absoluteColours;
    if (broken & (ruleMetTooSoon | ruleSameColours | ruleSameClub)) w += otherRules;
    return w;
}

// The rules of a pairing of a and b, the last-round exception judged by the lower score.
unsigned judge(int a, int b) {
    PairingRun saved = pairingRun;
    pairingRun.clubPass = false;
    pairingRun.keizerSearch = false;
    pairingRun.lastRoundException = pairingRun.roundIndex == tournament.roundCount - 1;
    pairingRun.scoreLevel = std::min(pairingScore(a), pairingScore(b));
    unsigned broken = rulesBrokenBy(a, b);
    pairingRun = saved;
    return broken;
}

// The board of the round's pairing list that holds entrant e (a team: its first member).
int boardOf(int e) {
    const Tournament& t = tournament;
    int r = pairingRun.roundIndex;
    int player = e;
    if (pairingByTeams()) {
        player = -1;
        for (int k = 0; k < t.teams[e].memberCount && player < 0; ++k)
            player = lineUpPlayer(e, k, r);
    }
    for (int i = 0; i < t.boardCount && i < static_cast<int>(t.shownPairings.size()); ++i)
        if (t.shownPairings[i].white == player || t.shownPairings[i].black == player) return i + 1;
    return 0;
}

} // namespace

LeastBrokenPairing leastBrokenPairing(const std::vector<int>& entrants) {
    LeastBrokenPairing result;
    int n = static_cast<int>(entrants.size());
    if (n == 0) return result;
    bool bye = n % 2 != 0;
    int vertices = n + (bye ? 1 : 0);
    std::vector<std::vector<int64_t>> cost(vertices, std::vector<int64_t>(vertices, 0));
    std::vector<std::vector<unsigned>> broken(vertices, std::vector<unsigned>(vertices, 0));
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            unsigned rules = judge(entrants[i], entrants[j]);
            broken[i][j] = broken[j][i] = rules;
            cost[i][j] = cost[j][i] = weight(rules) + nearness * (j - i);
        }
        if (bye) {
            // The bye goes as far down the list as the rules let it.
            unsigned rules = mayReceiveBye(entrants[i]) ? 0 : ruleSecondBye;
            broken[i][n] = broken[n][i] = rules;
            cost[i][n] = cost[n][i] = weight(rules) + byePlace * (n - 1 - i);
        }
    }
    std::vector<int> partner = cheapestPairing(cost);
    for (int i = 0; i < n; ++i) {
        int j = partner.empty() ? (i ^ 1) : partner[i];
        if (j < i && j < n) continue; // listed with its first entrant
        LeastBrokenBoard board;
        board.a = entrants[i];
        board.b = j < n ? entrants[j] : -1;
        board.broken = j < vertices ? broken[i][j] : 0;
        result.brokenBoards += board.broken != 0;
        result.boards.push_back(board);
    }
    return result;
}

std::string leastBrokenWarning(const std::vector<LeastBrokenBoard>& broken) {
    std::string text = loadText(27);
    if (std::none_of(broken.begin(), broken.end(), [](const LeastBrokenBoard& b) { return b.broken != 0; }))
        return text + "\n" + loadText(3707);
    // By board number; a long list stops after a dozen boards.
    std::vector<std::pair<int, const LeastBrokenBoard*>> boards;
    for (const LeastBrokenBoard& b : broken)
        if (b.broken) boards.push_back({boardOf(b.a), &b});
    std::sort(boards.begin(), boards.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    int shown = 0;
    for (const auto& [number, board] : boards) {
        const LeastBrokenBoard& b = *board;
        if (++shown > 12) {
            text += "\n" + loadText(3708);
            break;
        }
        text += "\n" + loadText(3700) + std::to_string(number) + ": ";
        const struct {
            unsigned rule;
            int textNumber;
        } names[] = {{ruleSecondBye, 3701},  {ruleMetEnough, 3702},   {ruleAbsoluteColours, 3703},
                     {ruleMetTooSoon, 3704}, {ruleSameColours, 3705}, {ruleSameClub, 3706}};
        bool first = true;
        for (const auto& name : names)
            if (b.broken & name.rule) {
                if (!first) text += ", ";
                text += loadText(name.textNumber);
                first = false;
            }
    }
    return text;
}
