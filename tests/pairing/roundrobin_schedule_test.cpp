// The schedule against the published Berger tables (lot numbers 1-based, white first).

#include "pairing/roundrobin.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// One round of a schedule in the notation of the published tables: "1-4 2-3", boards in order,
// and "bye 1" first for the entrant without opponent.
std::string roundText(int n, int r) {
    std::vector<ScheduleGame> games;
    roundRobinSchedule(n, r, games);
    std::ostringstream out;
    for (const ScheduleGame& g : games) {
        // The stream position is still 0 before the first game, so the space goes between games
        // and never in front.
        if (out.tellp() > 0) out << ' ';
        // A negative black marks a bye, whose entrant stands in white; positions count from 0,
        // hence the + 1 for the lot number.
        if (g.black < 0)
            out << "bye " << g.white + 1;
        else
            out << g.white + 1 << '-' << g.black + 1;
    }
    return out.str();
}

struct BergerCase {
    // The number of entrants; the entry at index r of rounds is the expected text of round r, and
    // the size of rounds also serves as the cycle length: 3 for 4 entrants, 5 for both 5 and 6.
    int n;
    std::vector<std::string> rounds;
};

// The table for 5 is the one for 6 with lot 6 taken out: whoever would meet 6 has the bye, so "6-4
// 5-3 1-2" becomes "bye 4 5-3 1-2".
const BergerCase bergerTables[] = {
    {4, {"1-4 2-3", "4-3 1-2", "2-4 3-1"}},
    {5, {"bye 1 2-5 3-4", "bye 4 5-3 1-2", "bye 2 3-1 4-5", "bye 5 1-4 2-3", "bye 3 4-2 5-1"}},
    {6, {"1-6 2-5 3-4", "6-4 5-3 1-2", "2-6 3-1 4-5", "6-5 1-4 2-3", "3-6 4-2 5-1"}},
    {8,
     {"1-8 2-7 3-6 4-5", "8-5 6-4 7-3 1-2", "2-8 3-1 4-7 5-6", "8-6 7-5 1-4 2-3", "3-8 4-2 5-1 6-7",
      "8-7 1-6 2-5 3-4", "4-8 5-3 6-2 7-1"}},
    {10,
     {"1-10 2-9 3-8 4-7 5-6", "10-6 7-5 8-4 9-3 1-2", "2-10 3-1 4-9 5-8 6-7", "10-7 8-6 9-5 1-4 2-3",
      "3-10 4-2 5-1 6-9 7-8", "10-8 9-7 1-6 2-5 3-4", "4-10 5-3 6-2 7-1 8-9", "10-9 1-8 2-7 3-6 4-5",
      "5-10 6-4 7-3 8-2 9-1"}},
};

TEST(RoundRobinSchedule, FollowsThePublishedBergerTables) {
    for (const BergerCase& c : bergerTables)
        for (size_t r = 0; r < c.rounds.size(); ++r)
            EXPECT_EQ(roundText(c.n, static_cast<int>(r)), c.rounds[r])
                << c.n << " entrants, round " << r + 1;
}

TEST(RoundRobinSchedule, SecondCycleReversesEveryColour) {
    for (const BergerCase& c : bergerTables) {
        const int cycle = static_cast<int>(c.rounds.size());
        for (int r = 0; r < cycle; ++r) {
            std::vector<ScheduleGame> first, second;
            roundRobinSchedule(c.n, r, first);
            // With 4 entrants the cycle is 3, so round index 3 must repeat index 0, "1-4 2-3", as
            // "4-1 3-2", with the boards in the same order.
            roundRobinSchedule(c.n, r + cycle, second);
            // Must stop the test on a mismatch, since the loop below indexes second by the size of
            // first.
            ASSERT_EQ(first.size(), second.size());
            for (size_t g = 0; g < first.size(); ++g) {
                // A bye has no colours to swap: the same entrant keeps it, and black must be
                // exactly -1.
                if (first[g].black < 0) {
                    EXPECT_EQ(second[g].white, first[g].white);
                    EXPECT_EQ(second[g].black, -1);
                    continue;
                }
                EXPECT_EQ(second[g].white, first[g].black) << c.n << " round " << r + cycle + 1;
                EXPECT_EQ(second[g].black, first[g].white) << c.n << " round " << r + cycle + 1;
            }
        }
    }
}

TEST(RoundRobinSchedule, EveryPairMeetsOncePerCycle) {
    for (int n = 1; n <= 24; ++n) {
        std::set<std::pair<int, int>> met;
        std::vector<int> byes(n, 0);
        const int cycle = roundRobinCycleLength(n);
        for (int r = 0; r < cycle; ++r) {
            std::vector<ScheduleGame> games;
            roundRobinSchedule(n, r, games);
            std::vector<int> seen(n, 0);
            for (const ScheduleGame& g : games) {
                // The range checks come before the counting because white and black index seen and
                // byes.
                ASSERT_GE(g.white, 0);
                ASSERT_LT(g.white, n);
                ++seen[g.white];
                if (g.black < 0) {
                    ++byes[g.white];
                    continue;
                }
                ASSERT_LT(g.black, n);
                ++seen[g.black];
                // Ordering the pair makes 1-4 and 4-1 the same entry, so a rematch with reversed
                // colours is caught too.
                EXPECT_TRUE(met.insert({std::min(g.white, g.black), std::max(g.white, g.black)}).second)
                    << n << " entrants meet twice in round " << r + 1;
            }
            for (int p = 0; p < n; ++p)
                EXPECT_EQ(seen[p], 1) << n << " entrants, position " << p;
        }
        // Since repeats fail above, this count shows that no pair is missing: 5 entrants give 10
        // pairs.
        EXPECT_EQ(met.size(), static_cast<size_t>(n * (n - 1) / 2)) << n;
        // With an odd number each entrant sits out once per cycle, with an even number nobody
        // does; a lone entrant gets one round holding just the bye.
        for (int p = 0; p < n; ++p)
            EXPECT_EQ(byes[p], n % 2) << n;
    }
}

TEST(RoundRobinSchedule, LengthProposalStaysBetweenOneAndTwoHundred) {
    // Cycle length times meetings, held within 1 to 200: 8 entrants meeting twice give 14, 150
    // meeting twice would give 298 and are cut to 200, and zero meetings still give 1.
    struct Row {
        int n, meetings, rounds;
    } rows[] = {{8, 1, 7}, {7, 1, 7}, {8, 2, 14},    {0, 1, 1},
                {1, 1, 1}, {2, 0, 1}, {150, 2, 200}, {999, 3, 200}};
    for (const Row& row : rows)
        EXPECT_EQ(proposedRoundRobinLength(row.n, row.meetings), row.rounds) << row.n << "x" << row.meetings;
}

} // namespace
