// The last resort of the searches: when no search pairs a section within the rules, the pairing
// that breaks the fewest rules, worst first, and a warning that names each board that breaks one.
// Each case proves first, with the checker's own feasibility test, whether any pairing of the
// round keeps every rule; when one does, the last resort keeps them all too.
#include "pairing/checker.h"
#include "pairing/leastbroken.h"
#include "pairing/pairround.h"
#include "pairing/rules.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LeastBroken : public HeadlessTest {};

std::vector<std::string> faultsOf(int roundIndex) {
    std::vector<std::string> out;
    for (const PairingViolation& v : checkPairing(roundIndex))
        out.push_back(describeViolation(v));
    return out;
}

TEST_F(LeastBroken, KeepsEveryRuleAnyPairingCouldKeepAndNamesTheRest) {
    struct Case {
        const char* what;
        const char* event;
        bool legal;                      // some pairing of the round keeps every rule
        std::vector<std::string> faults; // what the checker finds in the pairing made
        std::vector<std::string> lines;  // the warning's lines after text 27
    } cases[] = {
        {"5 alone at the bottom gets the bye at once, after which 1-4 could not all pair; another "
         "bye keeps every rule",
         "tournament rounds=5\nplayers\n A\n B\n C\n D\n E\n"
         "round 1: 1-2 1-0, 3-4 =\nround 2: 3-1 =, 4-2 =\nround 3: 2-3 =, 5-1 0-1, 4 bye\n",
         true,
         {},
         {"(No rule is broken.)"}},
        {"1 has met everyone present: one rematch, the others fresh",
         "tournament rounds=7\nplayers\n A\n B\n C\n D\n E\n F\n G absent\n H absent\n"
         "round 1: 1-2 1-0\nround 2: 3-1 0-1\nround 3: 1-4 1-0\nround 4: 5-1 0-1\nround 5: 1-6 1-0\n",
         false,
         {"1 - 2: met as often as allowed (last in round 1)"},
         {"Board 1: they have met as often as allowed"}},
        {"three who all had a bye and have all met: a second bye and a rematch (1-2 would repeat the "
         "colours of their game as well)",
         "tournament rounds=5\nplayers\n A\n B\n C\n D absent\n E absent\n"
         "round 1: 1-2 1-0, 3 bye\nround 2: 3-1 0-1, 2 bye\nround 3: 2-3 1-0, 1 bye\n",
         false,
         {"1 - 3: met as often as allowed (last in round 2)", "2: bye again after round 2"},
         {"Board 1: they have met as often as allowed", "Board 2: a second bye"}},
        {"the Keizer system: four who have all met",
         "tournament rounds=6 system=6\nplayers\n A\n B\n C\n D\n E absent\n F absent\n"
         "round 1: 1-2 1-0, 3-4 1-0\nround 2: 1-3 1-0, 2-4 1-0\nround 3: 1-4 1-0, 2-3 1-0\n",
         false,
         {},
         {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament(c.event)) << c.what;
        tournament.maxMeetings = 1;
        int round = tournament.roundsPaired;
        ASSERT_EQ(pairRound(80), PairRoundStatus::paired) << c.what << ": " << lastMessage().text;
        EXPECT_EQ(lastPairingFallbacks.listOrder, 1) << c.what;
        EXPECT_EQ(legalPairingExists(round), c.legal) << c.what;
        std::vector<std::string> faults = faultsOf(round);
        if (c.legal) {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << faults.front();
        }
        if (!c.faults.empty()) {
            EXPECT_EQ(faults, c.faults) << c.what;
        }
        // Every board the checker finds fault with is named, and nothing else.
        LoggedMessage m = lastMessage();
        EXPECT_EQ(m.textNumber, 27) << c.what;
        EXPECT_EQ(m.captionNumber, 26) << c.what;
        std::vector<std::string> lines;
        for (size_t at = m.text.find('\n'); at != std::string::npos;) {
            size_t next = m.text.find('\n', at + 1);
            lines.push_back(
                m.text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
            at = next;
        }
        if (!c.lines.empty()) {
            EXPECT_EQ(lines, c.lines) << c.what;
        }
        if (!c.legal) {
            EXPECT_FALSE(lines.empty()) << c.what;
        }
    }
}

} // namespace
