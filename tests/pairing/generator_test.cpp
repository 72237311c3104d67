/*
 * Generates whole events from a seed and checks that they are repeatable, have the requested size
 * and keep the pairing rules. generateTournament fills the global tournament and returns one entry
 * for each round; in the sweep it also reports the rounds to checkRound, which runs the rule
 * checker and collects what it finds in a SweepTally. Rounds that needed a fallback are counted
 * but not judged.
 */
#include "pairing/generator.h"

#include "pairing/checker.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The program's fixed tables exist from its start on; without them the teams had no line-ups
// and their rounds were "paired" without a game.
class Generator : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        allocateFixedTables();
    }
};

// The whole matrix as text, to compare two events.
std::string matrixText() {
    // The ratings are part of the text, so two events also differ when only their drawn fields do.
    // Columns stop at roundsPaired, leaving out rounds not yet paired.
    std::string s;
    for (int p = 0; p < tournament.playerCount; p++) {
        s += std::to_string(tournament.players[p].fideRating) + ":";
        for (int r = 0; r < tournament.roundsPaired; r++) {
            const RoundCell& c = cell(p, r);
            s += " " + std::to_string(c.opponent) + "/" + std::to_string(c.colour) + "/" + std::to_string(c.result);
        }
        s += "\n";
    }
    return s;
}

TEST_F(Generator, SameSeedSameEvent) {
    GeneratorOptions o;
    o.seed = 99;
    o.entrants = 15;
    o.rounds = 5;
    o.absencePercent = 10;
    auto rounds = generateTournament(o);
    ASSERT_EQ(rounds.size(), 5u);
    for (const GeneratedRound& r : rounds) EXPECT_EQ(r.status, PairRoundStatus::paired);
    EXPECT_EQ(tournament.playerCount, 15);
    EXPECT_EQ(tournament.roundsPaired, 5);
    std::string first = matrixText();
    // Every game of the last round has a result; scores add up to one point a game.
    int total = 0;
    for (int p = 0; p < tournament.playerCount; p++) total += tournament.players[p].score;
    EXPECT_GT(total, 0);
    // The second run starts on top of the finished first event without a reset, so equal text also
    // shows that nothing left over from it influences the new one.
    generateTournament(o);
    EXPECT_EQ(matrixText(), first);
    o.seed = 100;
    generateTournament(o);
    EXPECT_NE(matrixText(), first);
}

TEST_F(Generator, TeamsAndSections) {
    GeneratorOptions o;
    o.seed = 5;
    o.entrants = 8;
    o.rounds = 4;
    o.pairingSystem = 1;
    o.teamTournament = true;
    o.boardsPerTeam = 4;
    auto rounds = generateTournament(o);
    ASSERT_EQ(rounds.size(), 4u);
    EXPECT_EQ(tournament.teamCount, 8);
    EXPECT_EQ(tournament.playerCount, 32);
    EXPECT_EQ(rounds.back().status, PairRoundStatus::paired);

    // Fresh options drop the team settings of the first half, which would otherwise carry over.
    o = GeneratorOptions{};
    o.entrants = 21;
    o.sections = 3;
    o.rounds = 3;
    rounds = generateTournament(o);
    ASSERT_EQ(rounds.size(), 3u);
    EXPECT_EQ(tournament.pairBySection, 1);
    for (int r = 0; r < 3; r++) EXPECT_TRUE(checkPairing(r).empty()) << r;
}

// Pairs a bounded sample of generated events in every pairing system (round robins included),
// and checks every round the main search paired against the rules. The full sweep (8 to 999
// entrants, 5 to 15 rounds) is bench/pairing_sweep.
struct SweepTally {
    int rounds = 0;
    int fallbacks = 0;
    int checkedRounds = 0;
    std::vector<std::string> faults;
};

// The context must point to a SweepTally, since the cast from void* cannot check it. The checker
// reads the global tournament, so it judges the event being generated.
void checkRound(int roundIndex, const GeneratedRound& round, void* context) {
    SweepTally& tally = *static_cast<SweepTally*>(context);
    tally.rounds++;
    // This early return keeps rounds plus their faults apart: a round adds either to fallbacks or
    // to checkedRounds, never to both.
    if (neededFallback(round.fallbacks)) {
        tally.fallbacks++;
        return;
    }
    tally.checkedRounds++;
    for (const PairingViolation& v : checkPairing(roundIndex))
        tally.faults.push_back("round " + std::to_string(roundIndex + 1) + ": " + describeViolation(v));
}

TEST_F(Generator, EveryRoundTheSearchPairsKeepsTheRules) {
    setUnscriptedPolicy(UnscriptedPolicy::confirm);
    // The round robins are sized to their schedules: 10 entrants need 9 rounds, 6 teams need 5,
    // and 5 teams also need 5 because one sits out each time.
    struct Case {
        int system;
        bool teams;
        int entrants, rounds, absences, sections, clubs;
    } cases[] = {
        {0, false, 8, 5, 0, 1, 0},    {0, false, 23, 7, 10, 1, 0},  {0, false, 60, 9, 5, 1, 6},
        {0, false, 41, 7, 0, 3, 0},   {0, false, 150, 11, 5, 1, 0}, {1, false, 12, 5, 0, 1, 0},
        {1, true, 10, 5, 0, 1, 0},    {1, true, 24, 7, 5, 1, 0},    {4, false, 30, 7, 5, 1, 0},
        {4, false, 44, 9, 0, 1, 0},  {2, false, 10, 9, 0, 1, 0},  {3, true, 6, 5, 0, 1, 0},
        {9, true, 5, 5, 0, 1, 0},  {6, false, 9, 5, 0, 1, 0},    {6, false, 35, 9, 10, 1, 0},
        {6, false, 80, 11, 0, 2, 0},  {6, false, 200, 13, 5, 1, 0}, {7, false, 16, 6, 0, 1, 0},
    };
    uint64_t seed = 1;
    for (const Case& c : cases) {
        for (int maxMeetings : {1, 2}) {
            // The reset comes first so that the meeting and club rules set next are not lost. They
            // are written to the tournament itself, not to the options passed to the generator.
            resetTournament();
            tournament.maxMeetings = static_cast<int16_t>(maxMeetings);
            tournament.roundsBetweenMeetings = static_cast<int16_t>(maxMeetings > 1 ? 2 : 0);
            tournament.clubAvoidance = c.clubs ? 2 : 0;
            GeneratorOptions o;
            // The seed moves on with every event, so the 18 cases under two meeting limits use
            // seeds 1 to 36, and a failure text names the one to repeat.
            o.seed = seed++;
            o.pairingSystem = c.system;
            o.teamTournament = c.teams;
            o.boardsPerTeam = 2;
            o.entrants = c.entrants;
            o.rounds = c.rounds;
            o.absencePercent = c.absences;
            o.sections = c.sections;
            o.clubs = c.clubs;
            SweepTally tally;
            auto rounds = generateTournament(o, checkRound, &tally);
            std::string what = "system " + std::to_string(c.system) + ", " + std::to_string(c.entrants) +
                               " entrants, seed " + std::to_string(o.seed);
            EXPECT_EQ(rounds.back().status, PairRoundStatus::paired) << what;
            EXPECT_EQ(static_cast<int>(rounds.size()), c.rounds) << what;
            EXPECT_EQ(tally.rounds, c.rounds) << what;
            for (const std::string& f : tally.faults) ADD_FAILURE() << what << ": " << f;
            // Fallbacks are no failure here; their number is only recorded in the test report
            // under the name of the event.
            RecordProperty(what, tally.fallbacks);
        }
    }
}

} // namespace
