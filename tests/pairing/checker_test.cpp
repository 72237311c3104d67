#include "pairing/checker.h"

#include "tests/support/fixture.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A bare individual tournament of n players and the given rounds, round tables created.
void makeEvent(int players, int rounds) {
    allocateFixedTables();
    newTournament(true);
    tournament.event.pairingSystem = 0;
    tournament.event.teamTournament = 0;
    tournament.event.plannedRounds = static_cast<int16_t>(rounds);
    tournament.roundCount = static_cast<int16_t>(rounds);
    tournament.maxMeetings = 1;
    tournament.roundsBetweenMeetings = 0;
    tournament.alternateColoursOnRematch = 0;
    tournament.clubAvoidance = 0;
    tournament.ignoreColours = 0;
    tournament.pairBySection = 0;
    for (int i = 0; i < players; i++) appendPlayer("P" + std::to_string(i + 1));
    ASSERT_TRUE(createRoundTables());
    for (int p = 0; p < players; p++)
        for (int r = 0; r < rounds; r++) cell(p, r) = RoundCell{-1, 0, codeForfeitLoss};
}

// White a against black b in round r; a's result code (b gets the mirror).
void game(int r, int a, int b, int codeA = codeDraw) {
    cell(a, r) = RoundCell{static_cast<int16_t>(b), 1, static_cast<uint8_t>(codeA)};
    int codeB = codeA == codeWin ? codeLoss : codeA == codeLoss ? codeWin : codeA;
    cell(b, r) = RoundCell{static_cast<int16_t>(a), -1, static_cast<uint8_t>(codeB)};
}

void bye(int r, int a) { cell(a, r) = RoundCell{-1, 0, codeFullBye}; }

std::vector<PairingFault> faults(int r) {
    std::vector<PairingFault> out;
    for (const PairingViolation& v : checkPairing(r)) out.push_back(v.fault);
    return out;
}

bool has(const std::vector<PairingFault>& f, PairingFault x) { return std::find(f.begin(), f.end(), x) != f.end(); }

TEST(PairingChecker, CleanRoundHasNoViolations) {
    makeEvent(5, 3);
    game(0, 0, 1);
    game(0, 2, 3);
    bye(0, 4);
    game(1, 0, 2, 0); // results not yet entered
    game(1, 4, 1, 0);
    bye(1, 3);
    EXPECT_TRUE(checkPairing(1).empty());
    EXPECT_TRUE(checkPairing(0).empty());
}

TEST(PairingChecker, MeetingRules) {
    makeEvent(4, 8);
    game(0, 0, 1);
    game(0, 2, 3);
    game(1, 0, 1, 0);
    game(1, 2, 3, 0);
    EXPECT_EQ(faults(1), (std::vector<PairingFault>{PairingFault::repeatedMeeting, PairingFault::repeatedMeeting}));

    // Two meetings allowed, with more than three rounds between: index 1 then index 5 at the earliest.
    makeEvent(4, 8);
    tournament.maxMeetings = 2;
    tournament.roundsBetweenMeetings = 3;
    game(0, 0, 2);
    game(0, 1, 3);
    game(1, 0, 1);
    game(1, 2, 3);
    game(2, 0, 3);
    game(2, 1, 2);
    game(3, 1, 0, 0); // rematch after two rounds
    game(3, 3, 2, 0);
    EXPECT_TRUE(has(faults(3), PairingFault::meetingTooSoon));
    for (int r = 3; r < 5; r++) {
        game(r, 2, 0);
        game(r, 3, 1);
    }
    // 0-1 met in index 1; index 5 has four rounds in between.
    game(5, 1, 0, 0);
    game(5, 3, 2, 0);
    EXPECT_FALSE(has(faults(5), PairingFault::meetingTooSoon));
    EXPECT_FALSE(has(faults(5), PairingFault::repeatedMeeting));

    // A forfeited game is no meeting.
    makeEvent(2, 3);
    cell(0, 0) = RoundCell{1, 1, codeForfeitWin};
    cell(1, 0) = RoundCell{0, -1, codeForfeitLoss};
    game(1, 1, 0, 0);
    EXPECT_TRUE(checkPairing(1).empty());
}

TEST(PairingChecker, ByesAbsencesAndBrokenCells) {
    makeEvent(5, 4);
    game(0, 0, 1);
    game(0, 2, 3);
    bye(0, 4);
    game(1, 0, 2, 0);
    game(1, 1, 3, 0);
    bye(1, 4); // second bye
    EXPECT_EQ(faults(1), std::vector<PairingFault>{PairingFault::secondBye});

    // Left out while present, and fine once marked absent.
    game(2, 0, 3, 0);
    game(2, 1, 4, 0);
    EXPECT_EQ(faults(2), std::vector<PairingFault>{PairingFault::leftOut});
    tournament.players[2].absent = 1;
    EXPECT_TRUE(checkPairing(2).empty());
    // Paired although absent.
    tournament.players[2].absent = 0;
    tournament.players[0].absent = 1;
    EXPECT_TRUE(has(faults(2), PairingFault::absentPaired));
    tournament.players[0].absent = 0;

    // An opponent who is paired with someone else, and an impossible index.
    game(3, 0, 1, 0);
    game(3, 2, 3, 0);
    cell(4, 3) = RoundCell{1, 1, 0};
    cell(3, 3).opponent = 900;
    // 4 claims 1, 3 names nobody real, and 2's opponent does not name him back.
    std::vector<PairingFault> f = faults(3);
    EXPECT_EQ(std::count(f.begin(), f.end(), PairingFault::pairedTwice), 3);
}

TEST(PairingChecker, ClubsSectionsAndColours) {
    makeEvent(4, 5);
    tournament.players[0].club = 7;
    tournament.players[1].club = 7;
    tournament.players[2].section = 2;
    game(0, 0, 1, 0);
    game(0, 2, 3, 0);
    tournament.clubAvoidance = 1; // only where possible: not a rule the round breaks
    EXPECT_TRUE(checkPairing(0).empty());
    tournament.clubAvoidance = 2;
    tournament.pairBySection = 1;
    EXPECT_EQ(faults(0), (std::vector<PairingFault>{PairingFault::sameClub, PairingFault::acrossSections}));
    // A round robin pairs every club mate by its schedule: meeting him is no fault there.
    for (int system : {2, 3, 9}) {
        tournament.event.pairingSystem = static_cast<int16_t>(system);
        EXPECT_EQ(faults(0), std::vector<PairingFault>{PairingFault::acrossSections}) << system;
    }
    tournament.event.pairingSystem = 0;

    // Both had white twice: both must have black, so they may not meet...
    makeEvent(4, 5);
    game(0, 0, 2, codeWin);
    game(0, 1, 3, codeWin);
    game(1, 0, 3, codeWin);
    game(1, 1, 2, codeWin);
    game(2, 0, 1, 0);
    game(2, 2, 3, 0);
    std::vector<PairingFault> f = faults(2);
    EXPECT_EQ(std::count(f.begin(), f.end(), PairingFault::absoluteColours), 2);
    tournament.ignoreColours = 1;
    EXPECT_TRUE(checkPairing(2).empty());
    tournament.ignoreColours = 0;
    // ...except in the last round for two players above 50 %.
    tournament.roundCount = 3;
    tournament.players[0].score = 4;
    tournament.players[1].score = 4;
    tournament.players[2].score = 0;
    tournament.players[3].score = 0;
    f = faults(2);
    EXPECT_EQ(std::count(f.begin(), f.end(), PairingFault::absoluteColours), 1);

    // A rematch that must alternate colours but repeats them.
    makeEvent(2, 4);
    tournament.maxMeetings = 3;
    tournament.alternateColoursOnRematch = 1;
    game(0, 0, 1);
    game(1, 1, 0);
    game(2, 0, 1, 0);
    EXPECT_TRUE(checkPairing(2).empty());
    game(2, 1, 0, 0);
    EXPECT_TRUE(has(faults(2), PairingFault::sameColourRematch));
}

// Whether any pairing of a round keeps every rule: the entrants not absent, each section on
// its own, with a bye to one who may have it when odd. Each case sets up an event and names the
// round to judge.
TEST(PairingChecker, TellsWhetherALegalPairingExists) {
    struct Case {
        const char* what;
        int (*setUp)();
        bool legal;
    } cases[] = {
        {"fresh pairs remain",
         [] {
             makeEvent(4, 4);
             game(0, 0, 1);
             game(0, 2, 3);
             return 1;
         },
         true},
        {"everyone has met everyone",
         [] {
             makeEvent(4, 4);
             game(0, 0, 1);
             game(0, 2, 3);
             game(1, 0, 2);
             game(1, 1, 3);
             game(2, 0, 3);
             game(2, 1, 2);
             return 3;
         },
         false},
        {"an odd field with a fresh pair and a bye left",
         [] {
             makeEvent(3, 4);
             game(0, 0, 1);
             bye(0, 2);
             game(1, 0, 2);
             bye(1, 1);
             return 2;
         },
         true},
        {"an odd field where all have met and had the bye",
         [] {
             makeEvent(3, 4);
             game(0, 0, 1);
             bye(0, 2);
             game(1, 0, 2);
             bye(1, 1);
             game(2, 1, 2);
             bye(2, 0);
             return 3;
         },
         false},
        {"the absent one was the only fresh opponent",
         [] {
             makeEvent(4, 4);
             game(0, 0, 1);
             game(0, 2, 3);
             game(1, 0, 2);
             game(1, 1, 3);
             tournament.players[2].absent = 1;
             tournament.players[3].absent = 1;
             return 2;
         },
         false},
        {"sections paired apart hold only rematches",
         [] {
             makeEvent(4, 4);
             tournament.pairBySection = 1;
             tournament.players[2].section = 2;
             tournament.players[3].section = 2;
             game(0, 0, 1);
             game(0, 2, 3);
             return 1;
         },
         false},
        {"the fresh pairs both need the same colour",
         [] {
             makeEvent(4, 4);
             game(0, 0, 2);
             game(0, 1, 3);
             game(1, 0, 3);
             game(1, 1, 2);
             return 2;
         },
         false},
        {"a rematch whose colours alternate",
         [] {
             makeEvent(2, 4);
             tournament.maxMeetings = 2;
             tournament.alternateColoursOnRematch = 1;
             game(0, 0, 1);
             return 1;
         },
         true},
    };
    for (const Case& c : cases) {
        int round = c.setUp();
        EXPECT_EQ(legalPairingExists(round), c.legal) << c.what;
    }
}

TEST(PairingChecker, DescribesEveryFault) {
    makeEvent(2, 2);
    for (int f = 0; f <= static_cast<int>(PairingFault::absentPaired); f++)
        EXPECT_FALSE(describeViolation({static_cast<PairingFault>(f), 0, 1, 0}).empty());
    EXPECT_EQ(describeViolation({PairingFault::repeatedMeeting, 0, 1, 2}), "1 - 2: met as often as allowed (last in round 3)");
}

} // namespace

namespace {

// Whatever a damaged file left in the matrix or the line-up, the check reads only inside the
// tables and names the broken cells.
TEST(PairingChecker, DamagedTablesAreReportedNotFollowed) {
    struct Case {
        const char* what;
        void (*damage)();
        bool reported;
    } cases[] = {
        {"opponent beyond the players", [] { cell(0, 1).opponent = 998; }, true},
        {"opponent far beyond the table", [] { cell(1, 1).opponent = 32767; }, true},
        {"paired with himself", [] { cell(2, 1).opponent = 2; }, true},
        {"result code beyond the table", [] { cell(0, 0).result = 255; }, false},
        {"colour garbage", [] { cell(3, 0).colour = 77; }, false},
        {"round count beyond the matrix", [] { tournament.roundCount = 200; }, false},
    };
    for (const Case& c : cases) {
        makeEvent(4, 3);
        game(0, 0, 1);
        game(0, 2, 3);
        game(1, 0, 2, 0);
        game(1, 1, 3, 0);
        c.damage();
        bool any = false;
        for (int r : {-1, 0, 1, 3, 5, 300}) any |= !checkPairing(r).empty();
        EXPECT_EQ(any, c.reported) << c.what;
    }

    // A team event whose line-up names players that do not exist.
    makeEvent(4, 3);
    tournament.event.pairingSystem = 1;
    tournament.event.teamTournament = 1;
    tournament.event.boardsPerTeam = 2;
    appendTeam("A");
    appendTeam("B");
    tournament.teams[0].memberCount = 2;
    tournament.teams[1].memberCount = 2;
    for (int r = 0; r < 3; r++)
        for (int b = 0; b < 2; b++) {
            tournament.lineUp[lineUpIndex(0, b, r)] = static_cast<int16_t>(b);
            tournament.lineUp[lineUpIndex(1, b, r)] = static_cast<int16_t>(2 + b);
        }
    game(0, 0, 2);
    game(0, 3, 1);
    EXPECT_TRUE(checkPairing(0).empty());
    tournament.lineUp[lineUpIndex(1, 0, 0)] = 900;
    tournament.lineUp[lineUpIndex(0, 1, 0)] = -5;
    tournament.teams[1].memberCount = 500;
    EXPECT_FALSE(checkPairing(0).empty());
}

} // namespace

namespace {

// The last-round exception is judged by the scores before the round, also once its results are
// in: four teams at 50 % (two drawn matches each, ranked by match points) whose last matches,
// between teams that must have the same colour, are drawn too.
TEST(PairingChecker, TheLastRoundExceptionTakesTheScoresBeforeTheRound) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3 system=1 boards=2
players
  A1
  A2
  B1
  B2
  C1
  C2
  D1
  D2
teams
  A 1 2
  B 3 4
  C 5 6
  D 7 8
round 1: 1-5 =, 6-2 =, 3-7 =, 8-4 =
round 2: 1-7 =, 8-2 =, 3-5 =, 6-4 =
round 3: 1-3 =, 4-2 =, 5-7 =, 8-6 =
)"));
    tournament.event.rankByBoardPoints = 0;
    tournament.maxMeetings = 1;
    std::vector<PairingViolation> v = checkPairing(2);
    EXPECT_EQ(v.size(), 2u);
    for (const PairingViolation& x : v) EXPECT_EQ(x.fault, PairingFault::absoluteColours) << describeViolation(x);
}

} // namespace
