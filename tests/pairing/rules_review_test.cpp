// Second look at the pairing rules: the systems a stored value stands for, and the rules whose
// details the first tests leave open.
#include <gtest/gtest.h>

#include <string>

#include "pairing/rules.h"
#include "results/scoring.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

namespace {

void twoPlayers(int system, int teamFlag) {
    ASSERT_TRUE(buildTournament("tournament rounds=4\nplayers\n A\n B\n"));
    ASSERT_TRUE(createRoundTables());
    tournament.roundsPaired = 0;
    tournament.event.pairingSystem = static_cast<int16_t>(system);
    tournament.event.teamTournament = static_cast<int16_t>(teamFlag);
    beginPairingRun();
}

// The board round robin is tested by value / 2 like every other system, so a file holding 8
// pairs its boards as 9 does: players, the first-listed white, both present once paired.
TEST(PairingRulesReview, TheBoardRoundRobinGroupPairsPlayersWhiteFirstAndMarksThemPresent) {
    struct Case {
        int system, teamFlag;
        bool byTeams;
        int colourOfA;
        int absentAfter;
    } cases[] = {
        {0, 0, false, -1, 1}, // Swiss: colours by preference, presence left alone
        {2, 0, false, 1, 1},  // round robin: white first, presence left alone
        {8, 0, false, 1, 0},  {8, 1, false, 1, 0}, {9, 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        twoPlayers(c.system, c.teamFlag);
        EXPECT_EQ(pairingByTeams(), c.byTeams) << c.system;
        // Preferences that would give the first-listed player black outside the round robins.
        tournament.players[0].colourPreference = -2;
        tournament.players[1].colourPreference = 2;
        tournament.players[0].absent = tournament.players[1].absent = 1;
        recordPairing(0, 1, 0, 0);
        EXPECT_EQ(cell(0, 0).colour, c.colourOfA) << c.system;
        EXPECT_EQ(cell(1, 0).colour, -c.colourOfA) << c.system;
        EXPECT_EQ(tournament.players[0].absent, c.absentAfter) << c.system;
        EXPECT_EQ(tournament.players[1].absent, c.absentAfter) << c.system;
    }
}

// In a match system each entrant's encounter-games entry says how the round's encounter is
// counted: -1 paired (the games come with the results), the games of the encounter for a bye,
// 0 not paired.
TEST(PairingRulesReview, MatchSystemsWriteTheEncounterGamesOfTheRound) {
    ASSERT_TRUE(buildTournament("tournament rounds=4 system=1 boards=3\nplayers\n A\n B\n C\n D\n"));
    ASSERT_TRUE(createRoundTables());
    beginPairingRun();
    ASSERT_FALSE(tournament.encounterGames.empty());
    int16_t* games = tournament.encounterGames.data();
    const int stride = tournament.roundCapacity;
    for (int p = 0; p < 4; ++p)
        games[p * stride] = 77;
    recordPairing(0, 1, 0, 0);
    recordBye(2);
    recordUnpaired(3);
    EXPECT_EQ(games[0 * stride], -1);
    EXPECT_EQ(games[1 * stride], -1);
    EXPECT_EQ(games[2 * stride], 3);
    EXPECT_EQ(games[3 * stride], 0);
    EXPECT_EQ(tournament.players[2].gamePoints, 3); // half a point on each of three boards
}

// A team may not receive the bye after its first board had one, or after a round in which every
// board scored a point without play; a bye or forfeit win on a lower board alone does not count.
TEST(PairingRulesReview, TeamByeEligibilityLooksAtTheFirstBoardAndWholeForfeitRounds) {
    struct Case {
        const char* round1; // team A (players 1, 2) against team B (players 3, 4), or no game
        bool aMay;
    } cases[] = {
        {"round 1: 1-3 1-0, 2-4 0-1", true}, {"round 1: 1 half, 2 half, 3 half, 4 half", false},
        {"round 1: 1-3 +-, 2-4 +-", false}, // both boards won by forfeit: a point without play
        {"round 1: 1-3 +-, 2-4 1-0", true},  {"round 1: 1-3 1-0, 2 half, 4 half", true},
    };
    for (const Case& c : cases) {
        std::string text =
            "tournament rounds=4 boards=2 system=1\nplayers\n A1\n A2\n B1\n B2\nteams\n A 1 2\n B 3 4\n";
        ASSERT_TRUE(buildTournament(text + c.round1 + "\n")) << c.round1;
        beginPairingRun();
        ASSERT_TRUE(pairingByTeams());
        EXPECT_EQ(mayReceiveBye(0), c.aMay) << c.round1;
    }
}

// A rematch of teams under alternating colours compares with the team's own colour in the
// earlier meeting: that of its first board that played, negated when that board is odd.
TEST(PairingRulesReview, ATeamRematchMustReverseTheTeamColourOfTheLastMeeting) {
    struct Case {
        const char* round1; // team A (players 1, 2) against team B (players 3, 4)
        int prefA, prefB;   // A is white in the rematch when prefA > prefB
        bool allowed;
    } cases[] = {
        {"round 1: 1-3 1-0, 2-4 0-1", 2, -2, false}, // A was white on board 1: white again refused
        {"round 1: 1-3 1-0, 2-4 0-1", -2, 2, true},
        {"round 1: 1-3 --, 4-2 1-0", 2, -2, false}, // only board 2 played, A black there: team white
        {"round 1: 1-3 --, 4-2 1-0", -2, 2, true},
    };
    for (const Case& c : cases) {
        std::string text =
            "tournament rounds=4 boards=2 system=1\nplayers\n A1\n A2\n B1\n B2\nteams\n A 1 2\n B 3 4\n";
        ASSERT_TRUE(buildTournament(text + c.round1 + "\n")) << c.round1;
        beginPairingRun();
        ASSERT_TRUE(pairingByTeams());
        tournament.maxMeetings = 2;
        tournament.roundsBetweenMeetings = 0;
        tournament.alternateColoursOnRematch = 1;
        tournament.ignoreColours = 0;
        tournament.teams[0].colourPreference = static_cast<int8_t>(c.prefA);
        tournament.teams[1].colourPreference = static_cast<int8_t>(c.prefB);
        EXPECT_EQ(mayMeet(0, 1), c.allowed) << c.round1 << " " << c.prefA;
        EXPECT_EQ(mayMeet(1, 0), c.allowed) << c.round1 << " " << c.prefA;
    }
}

// Meetings are counted over the whole history against maxMeetings; a forfeited meeting is none.
TEST(PairingRulesReview, EveryEarlierMeetingCountsAgainstTheMeetingsAllowed) {
    struct Case {
        const char* rounds; // per earlier round: m a game between 1 and 2, f a forfeit between them,
                            // o each against someone else
        int maxMeetings;
        bool allowed;
    } cases[] = {
        {"mom", 3, true},  {"mmm", 3, false}, {"mfm", 3, true},  {"momo", 2, false},
        {"ffff", 1, true}, {"oooo", 1, true}, {"omo", 1, false},
    };
    for (const Case& c : cases) {
        const std::string rounds = c.rounds;
        ASSERT_TRUE(buildTournament("tournament rounds=8\nplayers\n A\n B\n C\n D\n"));
        ASSERT_TRUE(createRoundTables());
        for (int r = 0; r < static_cast<int>(rounds.size()); ++r) {
            // Colours alternate so that no preference becomes absolute.
            int8_t w = (r % 2) ? -1 : 1;
            if (rounds[r] == 'o') {
                cell(0, r) = RoundCell{2, w, codeDraw};
                cell(1, r) = RoundCell{3, w, codeDraw};
                cell(2, r) = RoundCell{0, static_cast<int8_t>(-w), codeDraw};
                cell(3, r) = RoundCell{1, static_cast<int8_t>(-w), codeDraw};
            } else {
                bool forfeit = rounds[r] == 'f';
                cell(0, r) = RoundCell{1, w, static_cast<uint8_t>(forfeit ? codeForfeitWin : codeDraw)};
                cell(1, r) = RoundCell{0, static_cast<int8_t>(-w),
                                       static_cast<uint8_t>(forfeit ? codeForfeitLoss : codeDraw)};
                cell(2, r) = RoundCell{3, w, codeDraw};
                cell(3, r) = RoundCell{2, static_cast<int8_t>(-w), codeDraw};
            }
        }
        tournament.roundsPaired = static_cast<int16_t>(rounds.size());
        tournament.maxMeetings = static_cast<int16_t>(c.maxMeetings);
        tournament.roundsBetweenMeetings = 0;
        tournament.alternateColoursOnRematch = 0;
        beginPairingRun();
        EXPECT_EQ(mayMeet(0, 1), c.allowed) << rounds << " max " << c.maxMeetings;
        EXPECT_EQ(mayMeet(1, 0), c.allowed) << rounds << " max " << c.maxMeetings;
    }
}

} // namespace
