// The Keizer search gives the very pairings it always gave: whole generated events, paired round
// after round in both search modes, with and without rematches, clubs, sections and absences, are
// compared with fingerprints of the rounds as the plain exhaustive search paired them.
#include "pairing/generator.h"
#include "pairing/pairround.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class KeizerSearch : public HeadlessTest {};

TEST_F(KeizerSearch, PairsGeneratedEventsAsBefore) {
    struct Case {
        int players;
        int bothEnds;
        int maxMeetings;
        int clubs;
        int sections;
        uint64_t expected;
        int rounds = 9;
    } cases[] = {
        {30, 0, 1, 0, 1, 3144846043245245057ull},   {30, 1, 1, 0, 1, 11246348768718068731ull},
        {61, 1, 1, 4, 1, 7840254735380870991ull},   {61, 1, 2, 0, 1, 1489968896736610805ull},
        {61, 0, 2, 4, 1, 4890600922582527404ull},   {120, 1, 1, 0, 1, 9144835388078401018ull},
        {121, 1, 2, 6, 1, 18149823714082068598ull}, {201, 1, 1, 0, 1, 17570664286985953612ull},
        {201, 0, 1, 8, 1, 3819350773592731626ull},  {333, 1, 1, 0, 1, 596810956577665689ull},
        {400, 1, 2, 0, 1, 16951305088433028551ull}, {400, 1, 1, 5, 2, 6080750004758767673ull},
        {600, 1, 1, 0, 1, 16740385723331364554ull},
        // A small club field late in a long season: most pairs have met.
        {41, 0, 1, 0, 1, 14245703327036283061ull, 24},
        {41, 1, 1, 0, 1, 4369434426536847046ull, 24},
    };
    for (const Case& c : cases) {
        newTournament(true);
        tournament.keizerFromBothEnds = static_cast<int16_t>(c.bothEnds);
        tournament.maxMeetings = static_cast<int16_t>(c.maxMeetings);
        tournament.clubAvoidance = static_cast<int16_t>(c.clubs ? 2 : 0);
        GeneratorOptions o;
        o.seed = 7000 + c.players;
        o.entrants = c.players;
        o.rounds = c.rounds;
        o.pairingSystem = 6;
        o.absencePercent = 4;
        o.clubs = c.clubs;
        o.sections = c.sections;
        std::vector<GeneratedRound> rounds = generateTournament(o);
        ASSERT_EQ(static_cast<int>(rounds.size()), c.rounds) << c.players;
        EXPECT_EQ(pairingFingerprint(), c.expected)
            << c.players << " players, both ends " << c.bothEnds << ", meetings " << c.maxMeetings
            << ", clubs " << c.clubs << ", sections " << c.sections;
    }
}

} // namespace
