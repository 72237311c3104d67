// The Swiss search gives the very pairings it always gave: whole generated events in the Swiss,
// match, team and American systems, with each group-pairing method, rematches, clubs, absences
// and sections, are compared with fingerprints of the rounds as the search paired them before
// its cuts were sharpened (the team and American events were taken again when the last-round
// exception came to measure 50 % in their own scales). None of these events needs a fallback,
// so the time budget plays no part in them.
#include "pairing/checker.h"
#include "pairing/generator.h"
#include "pairing/pairround.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class SwissSamePairings : public HeadlessTest {};

int fallbacks = 0;
void countFallbacks(int, const GeneratedRound& round, void*) {
    fallbacks += neededFallback(round.fallbacks);
}

struct Outcomes {
    int timedOut = 0, sequential = 0, listOrder = 0, faultyRounds = 0;
};
void tallyRound(int roundIndex, const GeneratedRound& round, void* context) {
    Outcomes& o = *static_cast<Outcomes*>(context);
    o.timedOut += round.fallbacks.timedOut;
    o.sequential += round.fallbacks.sequential;
    o.listOrder += round.fallbacks.listOrder;
    if (!neededFallback(round.fallbacks) && !checkPairing(roundIndex).empty()) ++o.faultyRounds;
}

TEST_F(SwissSamePairings, PairsGeneratedEventsAsBefore) {
    struct Case {
        int system;
        bool teams;
        int entrants;
        int rounds;
        int method;
        int maxMeetings;
        int clubs;
        int absence;
        int sections;
        uint64_t expected;
    } cases[] = {
        {0, false, 24, 7, 0, 1, 0, 0, 1, 14612919929861516307ull},
        {0, false, 41, 9, 0, 1, 4, 5, 1, 11751128429891010732ull},
        {0, false, 64, 9, 0, 2, 0, 0, 1, 4240190849293102219ull},
        {0, false, 64, 9, 3, 1, 0, 0, 1, 3321748509721747623ull},
        {0, false, 80, 9, 2, 1, 0, 0, 1, 1797700584608590383ull},
        {0, false, 64, 9, 1, 1, 0, 5, 1, 5327183526669239187ull},
        {0, false, 101, 9, 3, 1, 6, 0, 1, 14398982352962151951ull},
        {0, false, 150, 7, 0, 1, 0, 5, 2, 12613424375505559635ull},
        {0, false, 201, 9, 0, 1, 0, 0, 1, 16129263683829616373ull},
        {0, false, 333, 9, 0, 1, 8, 3, 1, 1676652939330571244ull},
        {1, false, 33, 9, 0, 1, 0, 0, 1, 1924504797606589222ull},
        {1, false, 64, 11, 0, 1, 0, 5, 1, 1154851139370456396ull},
        {1, true, 16, 7, 0, 1, 0, 0, 1, 4312175498433907763ull},
        {1, true, 40, 9, 0, 1, 0, 5, 1, 4432187970405176427ull},
        {4, false, 50, 9, 0, 1, 0, 0, 1, 13777084445831857664ull},
    };
    for (const Case& c : cases) {
        resetTournament();
        tournament.maxMeetings = static_cast<int16_t>(c.maxMeetings);
        tournament.roundsBetweenMeetings = static_cast<int16_t>(c.maxMeetings > 1 ? 3 : 0);
        tournament.clubAvoidance = static_cast<int16_t>(c.clubs ? 1 : 0);
        tournament.swissMethod = static_cast<int16_t>(c.method);
        GeneratorOptions o;
        o.seed = 9100 + c.entrants * 7 + c.method;
        o.entrants = c.entrants;
        o.rounds = c.rounds;
        o.pairingSystem = c.system;
        o.teamTournament = c.teams;
        o.boardsPerTeam = c.teams ? 4 : 2;
        o.absencePercent = c.absence;
        o.sections = c.sections;
        o.clubs = c.clubs;
        fallbacks = 0;
        std::vector<GeneratedRound> rounds = generateTournament(o, countFallbacks, nullptr);
        ASSERT_EQ(static_cast<int>(rounds.size()), c.rounds) << c.entrants;
        EXPECT_EQ(fallbacks, 0) << c.entrants;
        EXPECT_EQ(pairingFingerprint(), c.expected)
            << "system " << c.system << (c.teams ? " teams " : " ") << c.entrants << " entrants, method "
            << c.method << ", meetings " << c.maxMeetings << ", clubs " << c.clubs;
    }
}

// Generated events in which the search once spent its whole 30-second budget on arrangements
// that could not succeed: a group of eleven whites and six blacks whose whites all failed to
// float, a group of 43 whose single floaters all failed below, near pairing where only the
// last entrant, who had the bye, could have received it, and round 2 of a 500-player event
// with rematches allowed (a last group of 244 at 0 points) and of a 250-player event paired by
// method 1, whose halves went through millions of arrangements that differed only in who of
// one colour met whom, and round 3 of a 750-player event paired near with rematches allowed,
// whose only entrant without a colour preference stood where no arrangement of those before it
// could let it be paired in time. Each round is now decided without
// running out of time (the hopeless near pairings go to the sequential method at once), every
// round the search paired keeps the rules, and the pairings are held fixed.
TEST_F(SwissSamePairings, SearchesThatCannotSucceedEndWithoutSpendingTheBudget) {
    struct Case {
        int system;
        int entrants;
        int rounds;
        int method;
        int absence;
        int sections;
        int maxMeetings;
        uint64_t seed;
        int sequential;
        uint64_t expected;
    } cases[] = {
        {0, 64, 11, 2, 5, 1, 1, 9, 1, 818959646445566358ull},
        {0, 200, 7, 0, 0, 2, 1, 13, 0, 2849315807119254675ull},
        {1, 101, 13, 2, 0, 2, 1, 34, 2, 663860306982409358ull},
        {1, 500, 13, 0, 0, 1, 1, 40, 0, 14586651852776477651ull},
        {0, 500, 11, 0, 5, 1, 2, 51, 0, 9003717815270245660ull},
        {0, 250, 7, 1, 5, 1, 1, 287, 0, 10292285485414074858ull},
        {0, 750, 3, 2, 5, 1, 2, 99, 0, 2449585304249900030ull},
    };
    for (const Case& c : cases) {
        resetTournament();
        tournament.maxMeetings = static_cast<int16_t>(c.maxMeetings);
        tournament.roundsBetweenMeetings = static_cast<int16_t>(c.maxMeetings > 1 ? 3 : 0);
        tournament.clubAvoidance = 0;
        tournament.swissMethod = static_cast<int16_t>(c.method);
        GeneratorOptions o;
        o.seed = c.seed;
        o.entrants = c.entrants;
        o.rounds = c.rounds;
        o.pairingSystem = c.system;
        o.boardsPerTeam = 2;
        o.absencePercent = c.absence;
        o.sections = c.sections;
        Outcomes outcomes;
        std::vector<GeneratedRound> rounds = generateTournament(o, tallyRound, &outcomes);
        ASSERT_EQ(static_cast<int>(rounds.size()), c.rounds) << c.entrants;
        EXPECT_EQ(outcomes.timedOut, 0) << c.entrants;
        EXPECT_EQ(outcomes.sequential, c.sequential) << c.entrants;
        EXPECT_EQ(outcomes.listOrder, 0) << c.entrants;
        EXPECT_EQ(outcomes.faultyRounds, 0) << c.entrants;
        EXPECT_EQ(pairingFingerprint(), c.expected)
            << "system " << c.system << ", " << c.entrants << " entrants";
    }
}

} // namespace
