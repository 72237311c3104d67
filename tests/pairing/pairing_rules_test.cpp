// The rules every pairing obeys: colour values, who may meet, colour fit and allocation, bye
// eligibility and what recording a board, a bye or an unpaired entrant writes.
#include <gtest/gtest.h>

#include <string>

#include "pairing/rules.h"
#include "results/scoring.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

namespace {

// Writes a player's earlier rounds from letters, one per round: W / B a played game with that
// colour (a win), w / b a forfeit with that colour, - not paired, y a full bye, h a half bye, p a
// point without play. Opponents are the players after the last one given, so no two histories
// meet.
void setHistory(int player, const std::string& rounds, int opponent) {
    for (int r = 0; r < static_cast<int>(rounds.size()); ++r) {
        RoundCell& c = cell(player, r);
        c = RoundCell{static_cast<int16_t>(opponent), 0, codeWin};
        switch (rounds[r]) {
        case 'W': c.colour = 1; break;
        case 'B': c.colour = -1; break;
        case 'w': c = RoundCell{static_cast<int16_t>(opponent), 1, codeForfeitWin}; break;
        case 'b': c = RoundCell{static_cast<int16_t>(opponent), -1, codeForfeitLoss}; break;
        case '-': c = RoundCell{-1, 0, codeForfeitLoss}; break;
        case 'y': c = RoundCell{-1, 0, codeFullBye}; break;
        case 'h': c = RoundCell{-1, 0, codeHalfBye}; break;
        case 'p': c = RoundCell{-1, 0, codeForfeitWin}; break;
        }
    }
}

// A tournament of `players` players with round tables for 8 rounds and `rounds` rounds paired.
void freshTournament(int players, int rounds) {
    std::string text = "tournament rounds=8\nplayers\n";
    for (int i = 0; i < players; ++i) text += " P" + std::to_string(i + 1) + "\n";
    ASSERT_TRUE(buildTournament(text));
    ASSERT_TRUE(createRoundTables());
    for (int p = 0; p < players; ++p)
        for (int r = 0; r < rounds; ++r) cell(p, r) = RoundCell{-1, 0, codeForfeitLoss};
    tournament.roundsPaired = static_cast<int16_t>(rounds);
    beginPairingRun();
}

TEST(PairingRules, ColourBalanceAndPreferenceFollowTheGamesPlayed) {
    struct Case {
        const char* history;
        int balance, preference;
    } cases[] = {
        {"", 0, 0},     {"W", 1, -2},   {"B", -1, 2},    {"WB", 0, 1},   {"BW", 0, -1},
        {"WBW", 1, -2}, {"WW", 2, -3},  {"BB", -2, 3},   {"BWW", 1, -3}, {"WBB", -1, 3},
        // Forfeits and rounds without a game are no colour at all.
        {"WwW", 2, -3}, {"WbB", 0, 1},  {"W-B", 0, 1},   {"yW", 1, -2},  {"B-", -1, 2},
    };
    for (const Case& c : cases) {
        std::string h = c.history;
        freshTournament(2, static_cast<int>(h.size()));
        setHistory(0, h, 1);
        EXPECT_EQ(computeColourBalance(0), c.balance) << h;
        EXPECT_EQ(computeColourPreference(0), c.preference) << h;
    }
}

TEST(PairingRules, RecomputingBeforeRoundOneClearsTheColourValues) {
    freshTournament(2, 0);
    tournament.players[0].colourPreference = 3;
    tournament.players[0].colourBalance = 2;
    ViewMode = 80;
    recomputeColourValues();
    EXPECT_EQ(tournament.players[0].colourPreference, 0);
    EXPECT_EQ(tournament.players[0].colourBalance, 0);
}

TEST(PairingRules, FloatHistoryShiftsOnANewRoundAndOnlyClearsOnARepairing) {
    freshTournament(1, 1);
    PlayerRecord& p = tournament.players[0];
    p.floatThisRound = -1;
    p.floatLastRound = 1;
    p.floatTwoRoundsAgo = 0;
    ViewMode = 81;
    shiftFloatHistory();
    EXPECT_EQ(p.floatThisRound, 0);
    EXPECT_EQ(p.floatLastRound, 1);
    p.floatThisRound = -1;
    ViewMode = 80;
    shiftFloatHistory();
    EXPECT_EQ(p.floatThisRound, 0);
    EXPECT_EQ(p.floatLastRound, -1);
    EXPECT_EQ(p.floatTwoRoundsAgo, 1);
    EXPECT_TRUE(floatedIn(0, 1, -1));
    EXPECT_TRUE(floatedIn(0, 2, 1));
    EXPECT_FALSE(floatedIn(0, 2, -1));
}

// Players 1 and 2 met in round 2 (index 1) with player 1 white; the table asks whether they may
// meet again when round `now` (index) is paired.
TEST(PairingRules, RematchesNeedMeetingsLeftAndRoundsBetween) {
    struct Case {
        int maxMeetings, roundsBetween, now;
        bool alternate;
        bool allowed;
    } cases[] = {
        {1, 0, 2, false, false}, {2, 0, 2, false, true}, {2, 3, 4, false, false},
        {2, 3, 5, false, true},  {2, 0, 2, true, true},
    };
    for (const Case& c : cases) {
        freshTournament(4, c.now);
        cell(0, 1) = RoundCell{1, 1, codeWin};
        cell(1, 1) = RoundCell{0, -1, codeLoss};
        tournament.maxMeetings = static_cast<int16_t>(c.maxMeetings);
        tournament.roundsBetweenMeetings = static_cast<int16_t>(c.roundsBetween);
        tournament.alternateColoursOnRematch = c.alternate;
        beginPairingRun();
        recomputeColourValues();
        EXPECT_EQ(mayMeet(0, 1), c.allowed) << c.maxMeetings << " " << c.roundsBetween << " " << c.now;
    }
}

TEST(PairingRules, ARematchWithTheSameColoursIsRefusedWhenColoursMustAlternate) {
    freshTournament(4, 2);
    // 1 had white against 2; after round 2 player 1 prefers white and player 2 black again, so
    // allocation would repeat the colours of their meeting.
    cell(0, 0) = RoundCell{1, 1, codeDraw};
    cell(1, 0) = RoundCell{0, -1, codeDraw};
    cell(0, 1) = RoundCell{2, -1, codeDraw};
    cell(2, 1) = RoundCell{0, 1, codeDraw};
    cell(1, 1) = RoundCell{3, 1, codeDraw};
    cell(3, 1) = RoundCell{1, -1, codeDraw};
    tournament.maxMeetings = 2;
    ViewMode = 80;
    recomputeColourValues();
    ASSERT_EQ(allocateColour(0, 1, 0), 1);
    tournament.alternateColoursOnRematch = 0;
    EXPECT_TRUE(mayMeet(0, 1));
    tournament.alternateColoursOnRematch = 1;
    EXPECT_FALSE(mayMeet(0, 1));
}

TEST(PairingRules, AForfeitIsNoMeeting) {
    freshTournament(2, 1);
    cell(0, 0) = RoundCell{1, 1, codeForfeitWin};
    cell(1, 0) = RoundCell{0, -1, codeForfeitLoss};
    tournament.maxMeetings = 1;
    EXPECT_TRUE(mayMeet(0, 1));
    cell(0, 0).result = codeWin;
    EXPECT_FALSE(mayMeet(0, 1));
}

TEST(PairingRules, ClubMatesMeetOnlyOutsideTheClubRule) {
    freshTournament(3, 0);
    tournament.players[0].club = tournament.players[1].club = 7;
    tournament.clubAvoidance = 1;
    EXPECT_TRUE(mayMeet(0, 1));
    pairingRun.clubPass = true;
    EXPECT_FALSE(mayMeet(0, 1));
    EXPECT_TRUE(mayMeet(0, 2));
    pairingRun.clubPass = false;
    tournament.clubAvoidance = 2;
    EXPECT_FALSE(mayMeet(0, 1));
    tournament.players[0].club = tournament.players[1].club = 0;
    EXPECT_TRUE(mayMeet(0, 1));
}

TEST(PairingRules, EqualAbsolutePreferencesMeetOnlyAboveHalfUnderTheLastRoundException) {
    freshTournament(4, 2);
    setHistory(0, "WW", 2);
    setHistory(1, "WW", 3);
    ViewMode = 80;
    recomputeColourValues();
    ASSERT_EQ(colourPreferenceOf(0), -3);
    ASSERT_EQ(colourPreferenceOf(1), -3);
    EXPECT_FALSE(mayMeet(0, 1));
    // 50 % after two rounds in each system's own scale: half points, game points of encounters
    // of three games, and the American score, which starts at 1000.
    struct Case {
        int system, rankByGames, halfway;
    } cases[] = {{0, 0, 2}, {1, 1, 6}, {1, 0, 2}, {4, 0, 1000}};
    for (const Case& c : cases) {
        tournament.event.pairingSystem = static_cast<int16_t>(c.system);
        tournament.event.rankByBoardPoints = static_cast<int16_t>(c.rankByGames);
        tournament.event.boardsPerTeam = 3;
        pairingRun.lastRoundException = true;
        pairingRun.scoreLevel = c.halfway; // 50 %: not above
        EXPECT_FALSE(mayMeet(0, 1)) << "system " << c.system;
        pairingRun.scoreLevel = c.halfway + 1;
        EXPECT_TRUE(mayMeet(0, 1)) << "system " << c.system;
        pairingRun.lastRoundException = false;
        EXPECT_FALSE(mayMeet(0, 1)) << "system " << c.system;
    }
    tournament.ignoreColours = 1;
    EXPECT_TRUE(mayMeet(0, 1));
}

TEST(PairingRules, TheKeizerSearchSpendsItsRematchAllowance) {
    freshTournament(2, 1);
    cell(0, 0) = RoundCell{1, 1, codeWin};
    cell(1, 0) = RoundCell{0, -1, codeLoss};
    tournament.maxMeetings = 2;
    tournament.alternateColoursOnRematch = 0;
    pairingRun.keizerSearch = true;
    pairingRun.rematchAllowance = 1;
    EXPECT_TRUE(mayMeet(0, 1));
    EXPECT_EQ(pairingRun.rematchAllowance, 0);
    EXPECT_FALSE(mayMeet(0, 1));
    pairingRun.keizerSearch = false;
    EXPECT_TRUE(mayMeet(0, 1));
}

TEST(PairingRules, ColoursFitAndTheSurplus) {
    struct Case {
        int pa, pb, surplus;
        bool fit;
    } cases[] = {
        {1, -1, 0, true}, {2, -3, 5, true},  {1, 1, 0, false}, {-2, -1, -4, false}, {0, 0, 0, true},
        {0, 2, 1, true},  {0, 2, -1, false}, {-1, 0, -2, true}, {-1, 0, 1, false},  {0, -3, 0, true},
    };
    freshTournament(2, 0);
    for (const Case& c : cases) {
        tournament.players[0].colourPreference = static_cast<int8_t>(c.pa);
        tournament.players[1].colourPreference = static_cast<int8_t>(c.pb);
        tournament.ignoreColours = 0;
        EXPECT_EQ(coloursFit(0, 1, c.surplus), c.fit) << c.pa << " " << c.pb << " " << c.surplus;
        tournament.ignoreColours = 1;
        EXPECT_TRUE(coloursFit(0, 1, c.surplus));
    }
    tournament.players[0].colourPreference = 2;
    tournament.players[1].colourPreference = -3;
    EXPECT_EQ(removeFromSurplus(4, 0, 1), 4);
    tournament.players[1].colourPreference = 0;
    EXPECT_EQ(removeFromSurplus(4, 0, 1), 3);
}

TEST(PairingRules, AllocationFollowsPreferenceThenHistoryThenBoard) {
    struct Case {
        const char* a;
        const char* b;
        int board, firstBoardColour;
        int colourOfA;
    } cases[] = {
        {"", "", 0, 0, 1},       {"", "", 1, 0, -1},       {"", "", 0, 1, -1},  {"", "", 3, 1, 1},
        {"B", "W", 0, 0, 1},     {"W", "B", 0, 0, -1},     // the stronger preference decides
        {"WBW", "WWB", 0, 0, -1}, // equal: the latest differing game, a takes b's colour there
        {"W", "WBW", 0, 0, -1},  // a's history ran out: b's older game decides
        {"WBW", "W", 0, 0, 1},   // b's ran out: a takes the other colour than his older game
        {"WBW", "WBW", 0, 0, -1}, // nothing decides: a's own preference (black)
    };
    for (const Case& c : cases) {
        std::string a = c.a, b = c.b;
        freshTournament(4, static_cast<int>(std::max(a.size(), b.size())));
        setHistory(0, a, 2);
        setHistory(1, b, 3);
        ViewMode = 80;
        recomputeColourValues();
        firstBoardColour = c.firstBoardColour;
        EXPECT_EQ(allocateColour(0, 1, c.board), c.colourOfA) << a << " / " << b << " board " << c.board;
    }
    firstBoardColour = 0;
}

TEST(PairingRules, NoSecondByeAndNoByeAfterAPointWithoutPlay) {
    struct Case {
        const char* history;
        bool eligible;
    } cases[] = {{"", true}, {"WB-", true}, {"Wb", true}, {"yW", false}, {"Wh", false}, {"p", false}, {"Ww", false}};
    for (const Case& c : cases) {
        std::string h = c.history;
        freshTournament(2, static_cast<int>(h.size()));
        setHistory(0, h, 1);
        EXPECT_EQ(mayReceiveBye(0), c.eligible) << h;
    }
}

TEST(PairingRules, RecordingABoardWritesBothCellsAndTheFloats) {
    freshTournament(4, 0);
    pairingRun.position = 4;
    recordPairing(0, 1, 0, 2);
    EXPECT_EQ(pairingRun.position, 6);
    const RoundCell& a = cell(0, 0);
    const RoundCell& b = cell(1, 0);
    EXPECT_EQ(a.opponent, 1);
    EXPECT_EQ(b.opponent, 0);
    EXPECT_EQ(a.colour, 1);
    EXPECT_EQ(b.colour, -1);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(tournament.players[0].floatThisRound, -1);
    EXPECT_EQ(tournament.players[1].floatThisRound, 1);
    EXPECT_EQ(tournament.players[0].pairedThisRound, 1);

    recordPairing(2, 3, 1, 0);
    EXPECT_EQ(cell(2, 0).colour, -1); // board 1 without preferences: the first-listed gets black
    EXPECT_EQ(tournament.players[2].floatThisRound, 0);

    tournament.event.pairingSystem = 4; // the American system records no floats
    recordPairing(0, 1, 0, 2);
    EXPECT_EQ(tournament.players[0].floatThisRound, 0);
    EXPECT_EQ(tournament.players[1].floatThisRound, 0);
}

TEST(PairingRules, ByesCreditTheirSystemsScore) {
    struct Case {
        int system;
        int code;
        int score, gamePoints, systemScore; // growth
        int floatMark;
    } cases[] = {
        {0, codeFullBye, 2, 0, 0, -1},
        {1, codeHalfBye, 1, 4, 0, -1},       // matches of four games: half the match, half the games
        {4, codeFullBye, 2, 0, 50 + 10, 0},  // American, bonus variant 0: 50 + 10, no float
        {6, codeFullBye, 2, 0, 20, 0},       // Keizer: two thirds of his own value 30
    };
    for (const Case& c : cases) {
        freshTournament(3, 0);
        tournament.event.pairingSystem = static_cast<int16_t>(c.system);
        tournament.americanBonus = 0;
        PlayerRecord& p = tournament.players[0];
        p.keizerValue = 30;
        p.systemScore = 1000;
        p.score = p.gamePoints = 0;
        if (c.system & 1) tournament.encounterGames.assign(tournament.matrix.size(), 0);
        pairingRun.position = 2;
        recordBye(0);
        EXPECT_EQ(pairingRun.position, 3);
        EXPECT_EQ(cell(0, 0).result, c.code) << c.system;
        EXPECT_EQ(cell(0, 0).opponent, -1);
        EXPECT_EQ(p.score, c.score) << c.system;
        EXPECT_EQ(p.gamePoints, c.gamePoints) << c.system;
        EXPECT_EQ(p.systemScore - 1000, c.systemScore) << c.system;
        EXPECT_EQ(p.floatThisRound, c.floatMark) << c.system;
        if (c.system & 1) {
            EXPECT_EQ(tournament.encounterGames[0], 4);
        }
    }
    // A bye handed out before the search keeps the position.
    freshTournament(3, 0);
    pairingRun.byeLevel = byeForcedBeforeSearch;
    recordBye(2);
    EXPECT_EQ(pairingRun.position, 0);
}

TEST(PairingRules, AnUnpairedEntrantGetsNoOpponentAndNoPoints) {
    freshTournament(2, 0);
    tournament.players[1].floatThisRound = 1;
    recordUnpaired(1);
    EXPECT_EQ(cell(1, 0).opponent, -1);
    EXPECT_EQ(cell(1, 0).result, codeForfeitLoss);
    EXPECT_EQ(tournament.players[1].floatThisRound, 0);
    EXPECT_EQ(tournament.players[1].pairedThisRound, 1);
    EXPECT_EQ(tournament.players[1].score, 0);
}

// Teams of two boards: a meeting is found board by board, the team colour is that of its first
// board (negated on an odd board), and a board pairing alternates colours.
TEST(PairingRules, TeamsMeetBoardByBoardAndAlternateColours) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=4 boards=2 system=1
players
  A1
  A2
  B1
  B2
  C1
  C2
teams
  A 1 2
  B 3 4
  C 5 6
round 1: 1-3 1-0, 4-2 =, 5 half, 6 half
)"));
    beginPairingRun();
    ASSERT_TRUE(pairingByTeams());
    tournament.maxMeetings = 1;
    EXPECT_FALSE(mayMeet(0, 1));
    EXPECT_TRUE(mayMeet(0, 2));
    EXPECT_EQ(colourInRound(0, 0), 1);
    EXPECT_EQ(colourInRound(1, 0), -1);
    EXPECT_FALSE(mayReceiveBye(2));
    EXPECT_TRUE(mayReceiveBye(0));

    ViewMode = 80;
    recomputeColourValues();
    EXPECT_EQ(tournament.teams[0].colourPreference, -2);
    EXPECT_EQ(tournament.teams[1].colourPreference, 2);
    prepareTeamPlayersForRound();
    EXPECT_EQ(cell(0, 1).result, codeForfeitLoss);
    recordPairing(2, 0, 0, 0); // C (no colour yet) against A (wants black): C white
    EXPECT_EQ(cell(4, 1).opponent, 0);
    EXPECT_EQ(cell(4, 1).colour, 1);
    EXPECT_EQ(cell(0, 1).colour, -1);
    EXPECT_EQ(cell(5, 1).opponent, 1);
    EXPECT_EQ(cell(5, 1).colour, -1);
    EXPECT_EQ(cell(1, 1).colour, 1);
    EXPECT_EQ(tournament.players[0].absent, 0);
    EXPECT_EQ(tournament.players[2].absent, 1); // B sits out
    EXPECT_EQ(tournament.teams[0].pairedThisRound, 1);

    int boardPoints = tournament.teams[1].boardPoints, matchPoints = tournament.teams[1].matchPoints;
    int score = tournament.players[2].score;
    pairingRun.position = 2;
    recordBye(1);
    EXPECT_EQ(cell(2, 1).result, codeHalfBye);
    EXPECT_EQ(cell(3, 1).result, codeHalfBye);
    EXPECT_EQ(tournament.teams[1].boardPoints, boardPoints + 2);
    EXPECT_EQ(tournament.teams[1].matchPoints, matchPoints + 1);
    EXPECT_EQ(tournament.players[2].score, score + 1);
}

TEST(PairingRules, SystemsAreTestedByValueOverTwo) {
    struct Case {
        int value;
        bool american, keizer, match, roundRobin;
    } cases[] = {{0, false, false, false, false}, {1, false, false, true, false}, {2, false, false, false, true},
                 {4, true, false, false, false},  {5, true, false, true, false},   {6, false, true, false, false},
                 {7, false, true, true, false},   {8, false, false, false, true},  {9, false, false, true, true}};
    for (const Case& c : cases) {
        tournament.event.pairingSystem = static_cast<int16_t>(c.value);
        EXPECT_EQ(isAmericanSystem(), c.american) << c.value;
        EXPECT_EQ(isKeizerSystem(), c.keizer) << c.value;
        EXPECT_EQ(isMatchSystem(), c.match) << c.value;
        EXPECT_EQ(isRoundRobinSystem(), c.roundRobin) << c.value;
    }
}

} // namespace
