// Pairing everyone of a group along the allowed pairs: odd cycles (which a bipartite check
// takes for pairable), isolated members, and groups that only pair after a blossom is contracted.
#include "pairing/cheapestpairing.h"
#include "pairing/matching.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

PerfectPairing graph(int n, const std::vector<std::pair<int, int>>& edges) {
    PerfectPairing g;
    g.neighbours.assign(n, {});
    for (auto [a, b] : edges) {
        g.neighbours[a].push_back(b);
        g.neighbours[b].push_back(a);
    }
    return g;
}

TEST(PerfectPairing, TellsWhetherEveryoneCanBePaired) {
    struct Case {
        const char* name;
        int n;
        std::vector<std::pair<int, int>> edges;
        bool perfect;
        int mostPairs;
    } cases[] = {
        {"empty group", 0, {}, true, 0},
        {"a pair", 2, {{0, 1}}, true, 1},
        {"odd count", 3, {{0, 1}, {1, 2}, {0, 2}}, false, 1},
        {"two triangles, each closed", 6, {{0, 1}, {1, 2}, {0, 2}, {3, 4}, {4, 5}, {3, 5}}, false, 2},
        {"two triangles joined", 6, {{0, 1}, {1, 2}, {0, 2}, {3, 4}, {4, 5}, {3, 5}, {2, 3}}, true, 3},
        {"an isolated member", 4, {{0, 1}, {1, 2}, {0, 2}}, false, 1},
        {"a star", 4, {{0, 1}, {0, 2}, {0, 3}}, false, 1},
        // The greedy start pairs 0-1 and 2-3, leaving 4 and 5; the path 4-0-1-3-2-5 that pairs
        // all six leaves the cycle 1-2-3 by the member first reached the wrong way round.
        {"needs a blossom", 6, {{0, 1}, {1, 2}, {1, 3}, {2, 3}, {0, 4}, {2, 5}}, true, 3},
        {"a path of five and one more", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, true, 3},
    };
    for (Case& c : cases) {
        PerfectPairing g = graph(c.n, c.edges);
        EXPECT_EQ(g.exists(), c.perfect) << c.name;
        EXPECT_TRUE(g.pairsAtLeast(c.mostPairs)) << c.name;
        EXPECT_FALSE(g.pairsAtLeast(c.mostPairs + 1)) << c.name;
    }
}

TEST(PerfectPairing, LargeGroupsWithOneMemberWhoMeetsNobody) {
    // A complete group of 200 pairs at once; cut one member off and only 99 pairs remain.
    std::vector<std::pair<int, int>> edges;
    for (int a = 0; a < 200; ++a)
        for (int b = a + 1; b < 200; ++b)
            if (a != 7 && b != 7) edges.push_back({a, b});
    PerfectPairing g = graph(200, edges);
    EXPECT_FALSE(g.exists());
    EXPECT_TRUE(g.pairsAtLeast(99));
    g.neighbours[7].push_back(8);
    g.neighbours[8].push_back(7);
    EXPECT_TRUE(g.exists());
}

// The cheapest pairing against every way to pair small groups: costs of a few values, of widely
// spread values, and of the rule weights the last resort uses (where one bad pair outweighs any
// number of cheap ones), 6 to 12 members.
TEST(CheapestPairing, CostsNoMoreThanAnyOtherPairing) {
    std::mt19937_64 random(20261225);
    for (int round = 0; round < 600; ++round) {
        int n = 6 + 2 * static_cast<int>(random() % 4);
        std::vector<std::vector<int64_t>> cost(n, std::vector<int64_t>(n, 0));
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                int64_t c = round % 3 == 0   ? static_cast<int64_t>(random() % 4)
                            : round % 3 == 1 ? static_cast<int64_t>(random() % 100000)
                                             : (random() % 5 == 0 ? int64_t(1) << 50 : 0) + static_cast<int64_t>(b - a);
                cost[a][b] = cost[b][a] = c;
            }
        std::vector<int> partner = cheapestPairing(cost);
        ASSERT_EQ(static_cast<int>(partner.size()), n);
        int64_t total = 0;
        for (int a = 0; a < n; ++a) {
            ASSERT_TRUE(partner[a] >= 0 && partner[a] != a && partner[partner[a]] == a) << round;
            if (a < partner[a]) total += cost[a][partner[a]];
        }
        std::vector<int64_t> best(1 << n, -1);
        std::function<int64_t(int)> cheapest = [&](int paired) -> int64_t {
            if (paired == (1 << n) - 1) return 0;
            if (best[paired] >= 0) return best[paired];
            int a = 0;
            while (paired >> a & 1)
                ++a;
            int64_t least = INT64_MAX;
            for (int b = a + 1; b < n; ++b)
                if (!(paired >> b & 1)) least = std::min(least, cost[a][b] + cheapest(paired | 1 << a | 1 << b));
            return best[paired] = least;
        };
        EXPECT_EQ(total, cheapest(0)) << "case " << round << ", " << n << " members";
    }
    EXPECT_TRUE(cheapestPairing({}).empty());
    EXPECT_TRUE(cheapestPairing({{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}).empty());
}

} // namespace
