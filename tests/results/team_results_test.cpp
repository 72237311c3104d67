// Board and match points of a team tournament, and the encounter scores of the match systems.

#include "results/scoring.h"
#include "results/teamresults.h"
#include "tests/support/fixture.h"
#include "tournament/tournament.h"

#include <gtest/gtest.h>

namespace {

// Two teams of four; board colours alternate, so team A has white on boards 1 and 3.
const char* const twoTeams = R"(
tournament boards=4 system=1 rounds=3
players
  A1
  A2
  A3
  A4
  B1
  B2
  B3
  B4
teams
  A 1 2 3 4
  B 5 6 7 8
round 1: 1-5, 6-2, 3-7, 8-4
)";

int entryOf(int white) {
    for (int e = 0; e < tournament.boardCount; ++e)
        if (tournament.shownPairings[e].white == white) return e;
    return -1;
}

struct TeamPoints {
    int boardA, matchA, boardB, matchB;
};

void expectPoints(const TeamPoints& p, const char* when) {
    EXPECT_EQ(tournament.teams[0].boardPoints, p.boardA) << when;
    EXPECT_EQ(tournament.teams[0].matchPoints, p.matchA) << when;
    EXPECT_EQ(tournament.teams[1].boardPoints, p.boardB) << when;
    EXPECT_EQ(tournament.teams[1].matchPoints, p.matchB) << when;
}

TEST(TeamResults, MatchResultFollowsEachBoardUntilTheEncounterIsDrawn) {
    ASSERT_TRUE(buildTournament(twoTeams));
    struct Step {
        int white, type;
        const char* what;
        TeamPoints after;
    } steps[] = {
        // One board won of four while three are open: A stands as having lost the match.
        {0, resultWhiteWins, "board 1: 1-0", {2, 0, 0, 0}},
        {5, resultDraw, "board 2: draw", {3, 0, 1, 0}},
        {2, resultDraw, "board 3: draw", {4, 1, 2, 0}},
        {7, resultWhiteWins, "board 4: 0-1 for A", {4, 1, 4, 1}},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(EnterResult(0, entryOf(s.white), s.type)) << s.what;
        expectPoints(s.after, s.what);
    }
    EXPECT_EQ(MatchResultCode(0, 0), codeDraw);
    EXPECT_EQ(MatchResultCode(1, 0), codeDraw);

    // Correcting board 1 to a loss: two half points move on both sides, both match results
    // are recomputed.
    ASSERT_TRUE(EnterResult(0, entryOf(0), resultBlackWins));
    expectPoints({2, 0, 6, 2}, "board 1 corrected to 0-1");
    EXPECT_EQ(MatchResultCode(0, 0), codeLoss);
    EXPECT_EQ(MatchResultCode(1, 0), codeWin);

    // Clearing every board takes the encounter out of both teams' points again.
    for (int white : {0, 5, 2, 7})
        ASSERT_TRUE(EnterResult(0, entryOf(white), resultNone));
    expectPoints({0, 0, 0, 0}, "all cleared");
}

TEST(TeamResults, SpecialPointsCountInTeamPoints) {
    ASSERT_TRUE(buildTournament(twoTeams));
    tournament.specialPoints[SpecialPoints::win] = 6;
    tournament.specialPoints[SpecialPoints::draw] = 4;
    tournament.specialPoints[SpecialPoints::loss] = 2;
    updateSpecialPointsSwitch();
    for (int white : {0, 5, 2})
        ASSERT_TRUE(EnterResult(0, entryOf(white), resultWhiteWins));
    // A won boards 1 and 3 and lost board 2. The match is decided by raw half points (A has 4,
    // as many as its boards: drawn so far; B has 2: lost), and worth the special points.
    EXPECT_EQ(tournament.teams[0].boardPoints, 6 + 2 + 6);
    EXPECT_EQ(tournament.teams[1].boardPoints, 2 + 6 + 2);
    EXPECT_EQ(tournament.teams[0].matchPoints, 4);
    EXPECT_EQ(tournament.teams[1].matchPoints, 2);
}

// A match system whose entrants are teams in the player table.
const char* const encounters = R"(
tournament boards=4 system=1 team=0 rounds=3
players
  North
  South
  East
  West
round 1: 1-2 1-0, 3-4 =
round 2: 1-3, 4-2
)";

void setEncounter(int player, int round, int value) {
    tournament.encounterGames[static_cast<size_t>(player) * tournament.roundCapacity + round] =
        static_cast<int16_t>(value);
}
int encounterOf(int player, int round) {
    return tournament.encounterGames[static_cast<size_t>(player) * tournament.roundCapacity + round];
}

TEST(EncounterScores, DigitKeysWithTheHalfPointToggle) {
    ASSERT_TRUE(buildTournament(encounters));
    const int before = tournament.players[0].score;
    // The decimal key, then 2: two and a half to one and a half.
    EXPECT_EQ(enterEncounterDigit(1, entryOf(0), 2, 1), encounterEntered);
    EXPECT_EQ(encounterOf(0, 1), 5);
    EXPECT_EQ(encounterOf(2, 1), 3);
    EXPECT_EQ(tournament.players[0].score, before + 2);
    EXPECT_EQ(tournament.players[0].gamePoints, 5);
    EXPECT_EQ(tournament.players[2].gamePoints, 3);
    EXPECT_EQ(tournament.shownPairings[entryOf(0)].boardResult, resultWhiteWins);
    EXPECT_EQ(cell(2, 1).result, codeLoss);

    // Correcting to 1½-2½ takes the old score back out first.
    EXPECT_EQ(enterEncounterDigit(1, entryOf(0), 1, 1), encounterEntered);
    EXPECT_EQ(tournament.players[0].score, before);
    EXPECT_EQ(tournament.players[2].score, 1 + 2);
    EXPECT_EQ(tournament.players[0].gamePoints, 3);
    EXPECT_EQ(tournament.players[2].gamePoints, 5);

    // 5 of 4 boards would leave black -2: ignored, nothing changes.
    EXPECT_EQ(enterEncounterDigit(1, entryOf(0), 5, 0), encounterIgnored);
    EXPECT_EQ(encounterOf(0, 1), 3);
}

TEST(EncounterScores, ClearingRemovesMatchAndGamePoints) {
    ASSERT_TRUE(buildTournament(encounters));
    ASSERT_TRUE(EnterEncounterScore(1, entryOf(3), 2, 6));
    EXPECT_EQ(tournament.players[1].gamePoints, 6);
    const int scoreSouth = tournament.players[1].score;
    EXPECT_EQ(enterEncounterResultButton(1, entryOf(3), 0), encounterEntered);
    EXPECT_EQ(tournament.players[1].score, scoreSouth - 2);
    EXPECT_EQ(tournament.players[1].gamePoints, 0);
    EXPECT_EQ(tournament.players[3].gamePoints, 0);
    EXPECT_EQ(encounterOf(3, 1), -1);
    EXPECT_EQ(tournament.shownPairings[entryOf(3)].boardResult, resultNone);
    EXPECT_EQ(cell(1, 1).result, codeNone);

    // The clear button on an earlier round is refused and changes nothing.
    EXPECT_EQ(enterEncounterResultButton(0, 0, 0), encounterRefused);
}

TEST(EncounterScores, SixBoardsButtonEightMovesHalfAGamePoint) {
    ASSERT_TRUE(buildTournament(encounters));
    tournament.event.boardsPerTeam = 6;
    ASSERT_TRUE(EnterEncounterScore(1, entryOf(0), 6, 6));
    EXPECT_EQ(cell(0, 1).result, codeDraw);
    EXPECT_EQ(enterEncounterResultButton(1, entryOf(0), 8), encounterEntered);
    EXPECT_EQ(encounterOf(0, 1), 7);
    EXPECT_EQ(encounterOf(2, 1), 5);
    EXPECT_EQ(cell(0, 1).result, codeWin);
    EXPECT_EQ(tournament.players[0].gamePoints, 7);
    EXPECT_EQ(tournament.players[2].gamePoints, 5);

    // Black with nothing left to give: nothing happens.
    setEncounter(0, 1, 12);
    setEncounter(2, 1, 0);
    EXPECT_FALSE(EnterEncounterScore(1, entryOf(0), moveHalfGamePoint, moveHalfGamePoint));
}

TEST(EncounterScores, ResultBarButtonsByBoardCount) {
    struct Row {
        int boards, button;
        bool entry;
        int white, black;
    } rows[] = {
        {4, 1, true, 8, 0},    {4, 2, true, 7, 1},   {4, 9, true, 0, 8},  {4, 0, true, 9, -1},
        {4, 10, false, 0, 0},  {6, 1, true, 12, 0},  {6, 7, true, 0, 12}, {6, 9, true, 7, 5},
        {6, 10, true, 5, 7},   {6, 8, true, -7, -7}, {8, 1, true, 16, 0}, {8, 9, true, 0, 16},
        {8, 10, true, -7, -7}, {5, 3, false, 0, 0},
    };
    for (const Row& row : rows) {
        int w = 0, b = 0;
        EXPECT_EQ(encounterScoreOfResultButton(row.button, row.boards, w, b), row.entry)
            << row.boards << " boards, button " << row.button;
        if (!row.entry) continue;
        EXPECT_EQ(w, row.white) << row.boards << " boards, button " << row.button;
        EXPECT_EQ(b, row.black) << row.boards << " boards, button " << row.button;
    }
}

TEST(EncounterScores, IndicesOutsideTheTablesChangeNothing) {
    ASSERT_TRUE(buildTournament(encounters));
    const std::vector<RoundCell> matrix = tournament.matrix;
    const std::vector<int16_t> games = tournament.encounterGames;
    struct Call {
        int round, entry, white, black;
    } calls[] = {{-1, 0, 4, 4}, {1, -1, 4, 4}, {1, 99, 4, 4}, {2, 0, 4, 4}, {500, 0, 4, 4}, {0, 0, -7, -7}};
    for (const Call& c : calls)
        EXPECT_FALSE(EnterEncounterScore(c.round, c.entry, c.white, c.black)) << c.round;
    EXPECT_EQ(enterEncounterDigit(1, 0, 10, 0), encounterIgnored);
    EXPECT_EQ(enterEncounterResultButton(1, 0, 11), encounterIgnored);
    enterTeamResultStep(-1, 0, 1, 1);
    enterTeamResultStep(1, -5, 900, -1);
    EXPECT_EQ(MatchResultCode(-1, 0), codeDraw);
    EXPECT_EQ(MatchResultCode(7, 0), codeDraw);
    EXPECT_EQ(tournament.encounterGames, games);
    for (size_t i = 0; i < matrix.size(); ++i)
        EXPECT_EQ(tournament.matrix[i].result, matrix[i].result) << i;
}

TEST(EncounterScores, ByeLineIsNotAnEncounter) {
    ASSERT_TRUE(buildTournament(R"(
tournament boards=4 system=1 team=0
players
  North
  South
  East
round 1: 1-2, 3 half
)"));
    const int east = tournament.players[2].score;
    for (int e = 0; e < tournament.boardCount; ++e) {
        if (tournament.shownPairings[e].black >= 0) continue;
        EXPECT_FALSE(EnterEncounterScore(0, e, 4, 4));
    }
    EXPECT_EQ(tournament.players[2].score, east);
}

} // namespace
