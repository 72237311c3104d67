/*
 * Exercises the data model behind the global tournament: creating and growing the round tables,
 * the line-up, the pairing list, the name pool, default round dates, the random sequence and the
 * record bytes. Since that state is shared, a test first calls resetTournament() or
 * buildTournament(), then sets fields, calls the model and reads the tables back. Counts such as
 * roundCount are set before the call that adapts the tables to them. A refused change must leave
 * the old data as it was and show an error box, which expectError() reads from the message log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>

#include "results/scoring.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tournament/random.h"
#include "tournament/records.h"
#include "tournament/tournament.h"

namespace {

// Names continue from the present count, so repeated calls give P1, P2 and so on. A failed ASSERT
// leaves only this helper, not the test that called it.
void addPlayers(int n) {
    for (int i = 0; i < n; ++i) ASSERT_GE(appendPlayer("P" + std::to_string(tournament.playerCount + 1)), 0);
}

// Every refusal of the model is shown in an error box with caption 0.
void expectError(int text, const std::string& shown = "") {
    // back() on an empty log would be undefined, so a missing box ends the helper here.
    ASSERT_FALSE(messageLog().empty());
    const LoggedMessage& m = messageLog().back();
    EXPECT_EQ(m.textNumber, text);
    EXPECT_EQ(m.captionNumber, 0);
    EXPECT_EQ(m.icon, MessageIcon::error);
    if (!shown.empty()) {
        EXPECT_EQ(m.text, shown);
    }
}

} // namespace

// The tests that read the message log through expectError() use one of these three fixtures.
class RoundTables : public HeadlessTest {};
class LineUp : public HeadlessTest {};
class Names : public HeadlessTest {};

// Every field is first given a value other than its default, so that a kept value and a reset one
// can be told apart. newTournament(false) keeps the pairing system and the boards per team;
// newTournament(true) puts them back to 0 and 4.
TEST(NewTournament, ResetsTheTournamentAndKeepsWhatTheSettingsOwn) {
    resetTournament();
    Tournament& t = tournament;
    addPlayers(3);
    t.event.pairingSystem = 4;
    t.event.boardsPerTeam = 6;
    t.event.plannedRounds = 9;
    t.maxMeetings = 2;
    t.countryMode = 1;
    t.randomSeed = 77;
    t.selection.ageFilterOn = 1;
    t.selection.minAge = 12;
    t.selection.sectionNumber = 5;
    t.modified = true;

    newTournament(false);
    EXPECT_EQ(t.playerCount, 0);
    EXPECT_EQ(t.namePoolLength, 0);
    EXPECT_EQ(t.event.plannedRounds, 3);
    EXPECT_EQ(t.event.pairingSystem, 4); // chosen just before
    EXPECT_EQ(t.event.boardsPerTeam, 6);
    EXPECT_EQ(t.maxMeetings, 2);
    EXPECT_EQ(t.randomSeed, 77);
    EXPECT_EQ(t.selection.ageFilterOn, 0);
    EXPECT_EQ(t.selection.minAge, 12); // bounds are kept
    EXPECT_EQ(t.selection.sectionNumber, 1);
    EXPECT_FALSE(t.modified);
    EXPECT_EQ(fieldText(t.event.hostFederation), "NED");
    EXPECT_EQ(fieldText(t.event.firstPeriodText), "40 moves in 2 hours");
    // A default string_view has a null data pointer and length 0; setText() must take it as an
    // empty text.
    setText(t.event.place, std::string_view());
    EXPECT_EQ(fieldText(t.event.place), "");
    setText(t.event.place, std::string(60, 'x'));
    EXPECT_EQ(fieldText(t.event.place), std::string(49, 'x')); // cut to fit its terminator
    EXPECT_EQ(t.dateBaseYear, 1890);
    EXPECT_EQ(t.players.size(), static_cast<size_t>(maxPlayers)); // tables stay

    newTournament(true);
    EXPECT_EQ(t.event.pairingSystem, 0);
    EXPECT_EQ(t.event.boardsPerTeam, 4);
    EXPECT_EQ(t.event.teamTournament, 1);
}

// The first capacity is the larger of expected and present players plus 50, cut to 999 and to the
// number of rows the matrix limit leaves for the rounds. The tables are refused only when the
// players already present exceed that limit, as 547 players do with 20 rounds.
TEST_F(RoundTables, FirstCreationCapacities) {
    struct Row {
        int rounds, expected, players, system;
        int capacity; // 0 = refused
    } rows[] = {
        {10, 40, 0, 0, 90},     // expected + 50
        {10, 40, 60, 1, 110},   // players + 50
        {10, 40, 998, 0, 999},  // 10922 / 10 = 1092: the table's 999 limits
        {20, 40, 545, 0, 546},  // 10922 / 20 = 546
        {20, 40, 546, 0, 546},  // exactly full
        {20, 40, 547, 0, 0},    // one player too many
        {10, 40, 999, 0, 999},  // a full player table
        {250, 40, 0, 0, 90},    // rounds capped at 200: limit 54, but 40 + 50 is then capped
    };
    for (const Row& r : rows) {
        resetTournament();
        Tournament& t = tournament;
        t.roundCount = static_cast<int16_t>(r.rounds);
        t.event.expectedPlayers = static_cast<int16_t>(r.expected);
        t.event.pairingSystem = static_cast<int16_t>(r.system);
        // The players come before the tables: createRoundTables() sizes them from the count it
        // finds.
        addPlayers(r.players);
        bool created = createRoundTables();
        EXPECT_EQ(created, r.capacity != 0) << r.rounds << " rounds, " << r.players << " players";
        if (!created) {
            expectError(5);
            // A refusal leaves no half-made tables behind.
            EXPECT_EQ(t.playerCapacity, 0);
            EXPECT_TRUE(t.matrix.empty());
            continue;
        }
        int rounds = std::min(r.rounds, maxRounds);
        // Only the last row is changed by this: 10922 / 200 = 54 is less than its 90.
        int capacity = std::min(r.capacity, firstMatrixLimit / rounds);
        EXPECT_EQ(t.roundCapacity, rounds);
        EXPECT_EQ(t.playerCapacity, capacity) << r.rounds << " rounds, " << r.players << " players";
        EXPECT_EQ(t.cellCount, capacity * rounds);
        EXPECT_EQ(t.pairingCapacity, (capacity + 1) / 2);
        EXPECT_EQ(t.matrix.size(), static_cast<size_t>(t.cellCount));
        // An odd pairing system has a second table with one entry per matrix cell; an even one
        // leaves it empty.
        EXPECT_EQ(t.encounterGames.size(), r.system % 2 ? t.matrix.size() : 0u);
        EXPECT_GE(t.shownPairings.size(), static_cast<size_t>(capacity)); // one line per player at worst
        EXPECT_GE(t.currentPairings.size(), static_cast<size_t>(capacity));
    }
}

TEST_F(RoundTables, GrowingForPlayersKeepsEveryCell) {
    resetTournament();
    Tournament& t = tournament;
    t.roundCount = 10;
    t.event.pairingSystem = 1;
    addPlayers(4);
    ASSERT_TRUE(createRoundTables());
    ASSERT_EQ(t.playerCapacity, 90);
    // The last cell of the 90 x 10 table, index 899: a copy that stops short would lose it.
    cell(89, 9) = RoundCell{3, 1, codeWin};
    t.encounterGames[89 * 10 + 9] = 5;
    t.modified = false;

    // Growth counts from the capacity, not from the players: 4 players leave plenty of room in 90,
    // yet asking for 1 more gives 110, and asking for 30 then gives 150.
    ASSERT_TRUE(growPlayerCapacity(1));
    EXPECT_TRUE(t.modified);
    EXPECT_EQ(t.playerCapacity, 110);
    EXPECT_EQ(t.cellCount, 1100);
    EXPECT_EQ(t.pairingCapacity, 55);
    EXPECT_EQ(cell(89, 9).opponent, 3);
    EXPECT_EQ(cell(89, 9).result, codeWin);
    EXPECT_EQ(t.encounterGames[89 * 10 + 9], 5);
    // The last cell of the added rows must read as blank.
    EXPECT_EQ(cell(109, 9).result, 0);
    ASSERT_TRUE(growPlayerCapacity(30));
    EXPECT_EQ(t.playerCapacity, 150);

    // 16381 / 10 = 1638: the player table's 999 is the limit.
    addPlayers(146);
    // 150 players and 850 more make 1000, one above the table's 999. The refusal must not spoil
    // the tables, so the smaller request below still succeeds.
    EXPECT_FALSE(growPlayerCapacity(850)); // more than can ever fit
    expectError(5);
    EXPECT_EQ(t.playerCapacity, 150);
    ASSERT_TRUE(growPlayerCapacity(1));
    EXPECT_EQ(t.playerCapacity, 170);
}

TEST_F(RoundTables, GrowingLimitForPlayers) {
    resetTournament();
    Tournament& t = tournament;
    // 10922 / 40 = 273 for the first creation and 16381 / 40 = 409 for growing: tables may grow
    // beyond the size they could be created with.
    t.roundCount = 40; // first limit 273, grown limit 409
    addPlayers(200);
    ASSERT_TRUE(createRoundTables());
    EXPECT_EQ(t.playerCapacity, 250);
    addPlayers(50);
    ASSERT_TRUE(growPlayerCapacity(1));
    EXPECT_EQ(t.playerCapacity, 270);
    // 250 players and 150 more are 400, which fits under 409, so the growth is cut to the limit
    // rather than refused.
    ASSERT_TRUE(growPlayerCapacity(150));
    EXPECT_EQ(t.playerCapacity, 409); // capped at the limit, still room for 150
    addPlayers(159);
    EXPECT_EQ(t.playerCount, 409);
    EXPECT_FALSE(growPlayerCapacity(1));
    EXPECT_EQ(t.playerCapacity, 409);
    t.roundsPaired = 1;
    // Taken after the refused growth above, so that only boxes shown by appendPlayer() are
    // counted.
    size_t shown = messageLog().size();
    EXPECT_EQ(appendPlayer("one too many"), -1);
    expectError(5);
    EXPECT_EQ(messageLog().size(), shown + 1); // one box, not one per layer
    EXPECT_EQ(t.playerCount, 409);
}

// A player's rounds lie side by side, so the index of a cell is player * roundCapacity + round.
// From 3 to 8 rounds, the cell of player 5 in round 2 moves from 17 to 42, and the encounter games
// move the same way.
TEST_F(RoundTables, GrowingForRoundsMovesCellsToTheNewStride) {
    resetTournament();
    Tournament& t = tournament;
    t.roundCount = 3;
    t.event.pairingSystem = 3;
    addPlayers(4);
    ASSERT_TRUE(createRoundTables()); // 90 players x 3 rounds
    // All 90 rows are filled, not just those of the 4 players: growing must keep the whole
    // capacity.
    for (int p = 0; p < 90; ++p)
        for (int r = 0; r < 3; ++r) {
            // Each cell tells where it belongs, and its result is never 0, the value of a blank
            // cell.
            cell(p, r) = RoundCell{static_cast<int16_t>(p), static_cast<int8_t>(r), static_cast<uint8_t>(r + 1)};
            t.encounterGames[p * 3 + r] = static_cast<int16_t>(p * 10 + r);
        }
    t.roundCount = 8;
    ASSERT_TRUE(growRoundCapacity());
    EXPECT_EQ(t.roundCapacity, 8);
    EXPECT_EQ(t.cellCount, 720);
    bool kept = true;
    for (int p = 0; p < 90; ++p)
        for (int r = 0; r < 3; ++r)
            kept = kept && cell(p, r).opponent == p && cell(p, r).colour == r && cell(p, r).result == r + 1 &&
                   t.encounterGames[p * 8 + r] == p * 10 + r;
    EXPECT_TRUE(kept);
    // Index 5 * 8 + 5 = 45 held player 15's round 0 with result 1 in the old layout; a leftover
    // from there would show here.
    EXPECT_EQ(cell(5, 5).result, 0);

    // 16381 / 90 = 182 rounds at most.
    t.roundCount = 190;
    // Unlike growPlayerCapacity(), too large a request does not fail: the call lowers roundCount
    // to what fits, shows a box and returns true. A caller has to read roundCount again
    // afterwards.
    ASSERT_TRUE(growRoundCapacity());
    expectError(158, "The number of rounds cannot exceed 182");
    EXPECT_EQ(t.roundCount, 182);
    EXPECT_EQ(t.roundCapacity, 182);
    // Result 3 was written for round 2 and has now survived two moves.
    EXPECT_EQ(cell(89, 2).result, 3);
}

TEST_F(RoundTables, RoundsStayAtTheRoundDateLimit) {
    resetTournament();
    Tournament& t = tournament;
    t.roundCount = 3;
    t.event.expectedPlayers = 10;
    ASSERT_TRUE(createRoundTables()); // 60 players: 273 rounds would fit the matrix
    // 250 is below the 273 the matrix allows, so only maxRounds can cut it.
    t.roundCount = 250;
    ASSERT_TRUE(growRoundCapacity());
    expectError(158, "The number of rounds cannot exceed 200");
    EXPECT_EQ(t.roundCount, maxRounds);
    EXPECT_EQ(t.roundCapacity, maxRounds);
}

TEST_F(RoundTables, FreeingKeepsTablesBeforeTheFirstRound) {
    resetTournament();
    Tournament& t = tournament;
    t.event.pairingSystem = 1;
    ASSERT_TRUE(createRoundTables());
    freeRoundTables(1);
    EXPECT_FALSE(t.matrix.empty()); // roundsPaired 0: nothing happens
    t.roundsPaired = 1;
    // The argument decides about the encounter games, not event.pairingSystem, which is still 1
    // here: an even number frees the matrix alone.
    freeRoundTables(0);
    EXPECT_TRUE(t.matrix.empty());
    EXPECT_FALSE(t.encounterGames.empty()); // only for an odd system
    freeRoundTables(1);
    EXPECT_TRUE(t.encounterGames.empty());
}

TEST_F(LineUp, ChangingTheRoundCountRelaysEveryEntry) {
    resetTournament();
    Tournament& t = tournament;
    t.event.boardsPerTeam = 2;
    t.roundCount = 3;
    ASSERT_GE(appendTeam("North"), 0);
    ASSERT_GE(appendTeam("South"), 0);
    // The value spells out its place: team 1, board 1, round 2 gives 112, so an entry that lands
    // elsewhere is noticed.
    auto value = [](int team, int board, int round) { return static_cast<int16_t>(team * 100 + board * 10 + round); };
    for (int team = 0; team < 2; ++team)
        for (int b = 0; b < 2; ++b)
            for (int r = 0; r < 3; ++r) t.lineUp[lineUpIndex(team, b, r)] = value(team, b, r);

    // The caller sets the new count first and passes the old and the new one; the old one tells
    // how the entries lie at present.
    t.roundCount = 5;
    ASSERT_TRUE(changeRoundCount(3, 5));
    for (int team = 0; team < 2; ++team)
        for (int b = 0; b < 2; ++b) {
            for (int r = 0; r < 3; ++r) EXPECT_EQ(lineUpPlayer(team, b, r), value(team, b, r));
            // Added rounds repeat the last old one: team 0, board 1 has 12 in round 2 and so also
            // in rounds 3 and 4.
            for (int r = 3; r < 5; ++r) EXPECT_EQ(lineUpPlayer(team, b, r), value(team, b, 2)) << "copy of the last round";
        }

    // Shrinking drops the rounds from index 2 on and must still move the entries that stay.
    t.roundCount = 2;
    ASSERT_TRUE(changeRoundCount(5, 2));
    for (int team = 0; team < 2; ++team)
        for (int b = 0; b < 2; ++b)
            for (int r = 0; r < 2; ++r) EXPECT_EQ(lineUpPlayer(team, b, r), value(team, b, r));
    EXPECT_EQ(lineUpPlayer(0, 0, 2), -1); // outside the rounds
    EXPECT_EQ(lineUpPlayer(0, 2, 0), -1); // outside the boards
}

TEST_F(LineUp, ALayoutThatDoesNotFitIsRefused) {
    resetTournament();
    Tournament& t = tournament;
    t.event.boardsPerTeam = 8;
    t.roundCount = 20;
    for (int i = 0; i < 100; ++i) ASSERT_GE(appendTeam("T" + std::to_string(i)), 0); // 16000 entries
    // The last of the 100 x 8 x 20 entries, the first to suffer from a wrong size.
    t.lineUp[lineUpIndex(99, 7, 19)] = 42;
    t.roundCount = 21; // 16800 entries
    // The refusal also takes back the caller's roundCount; at 21 it would no longer match a
    // line-up laid out for 20 rounds.
    EXPECT_FALSE(changeRoundCount(20, 21));
    expectError(941);
    EXPECT_EQ(t.roundCount, 20);
    EXPECT_EQ(lineUpPlayer(99, 7, 19), 42);
    EXPECT_EQ(lineUpIndex(99, 7, 19), 15999);
    EXPECT_FALSE(lineUpFits(100, 8, 21));
    EXPECT_TRUE(lineUpFits(100, 8, 20));
}

TEST_F(LineUp, MoreRoundsGrowTheMatrix) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=2 boards=1
players
  A
  B
teams
  North 1
  South 2
round 1: 1-2 1-0
)"));
    Tournament& t = tournament;
    t.roundCount = 6;
    // Once round tables exist, the matrix has to follow the line-up: both get 6 rounds, and the
    // result of round 1 stays in its cell.
    ASSERT_TRUE(changeRoundCount(2, 6));
    EXPECT_EQ(t.roundCapacity, 6);
    EXPECT_EQ(cell(0, 0).opponent, 1);
    EXPECT_EQ(cell(0, 0).result, codeWin);
    EXPECT_EQ(lineUpPlayer(1, 0, 5), 1);
}

TEST(PairingList, LineCounts) {
    ASSERT_TRUE(buildTournament(R"(
players
  A
  B
  C
  D
  E
  F
  G
  H
  I
  J
  K
round 1: 1-2 1-0, 3-4, 5-6, 7-8, 9 bye, 10 absent, 11 absent
)"));
    Tournament& t = tournament;
    // The bye fills a line alone and so counts twice, the two absent players drop out, and the
    // last 1 rounds up: 11 / 2 = 5, that is four boards and the bye.
    EXPECT_EQ(pairingLineCount(0), 5); // (11 + 1 - 2 + 1) / 2
    EXPECT_EQ(t.boardCount, 5);
    EXPECT_EQ(t.shownPairings[0].white, 0);
    EXPECT_EQ(t.shownPairings[0].black, 1);
    EXPECT_EQ(t.shownPairings[0].boardResult, resultWhiteWins);
    EXPECT_EQ(t.shownPairings[4].white, 8);
    EXPECT_EQ(t.shownPairings[4].black, -1);
    EXPECT_EQ(t.shownPairings[4].boardResult, resultFullBye);

    // A player added after the round counts as not paired there.
    int late = appendPlayer("Late");
    ASSERT_EQ(late, 11);
    EXPECT_EQ(cell(late, 0).opponent, -1);
    EXPECT_EQ(cell(late, 0).colour, 0);
    EXPECT_EQ(cell(late, 0).result, codeForfeitLoss);
    EXPECT_EQ(pairingLineCount(0), 5);
    // A round before the first has no lines instead of reading outside the matrix.
    EXPECT_EQ(pairingLineCount(-1), 0);
}

TEST(PairingList, OnePlayerLinesBeyondHalfTheCapacity) {
    // Every player on a line of his own: a point without play (code 12) shows him as white
    // against nobody, and the list needs as many lines as players.
    ASSERT_TRUE(buildTournament(R"(
tournament expected=0
players
  A
  B
  C
  D
round 1: 1 code=12, 2 bye, 3 half, 4 code=13
)"));
    Tournament& t = tournament;
    // With expected=0 the 4 players decide: 4 + 50.
    EXPECT_EQ(t.playerCapacity, 54);
    EXPECT_EQ(t.boardCount, 4);
    EXPECT_EQ(t.shownPairings[0].white, 0);
    EXPECT_EQ(t.shownPairings[0].black, -1);
    EXPECT_EQ(t.shownPairings[0].boardResult, resultWhiteWinsByForfeit);
    EXPECT_EQ(t.shownPairings[3].boardResult, 0); // a lone credited point has no board label
    // Scores are in half points: code 12 gives a whole point, the half bye below gives 1.
    EXPECT_EQ(t.players[0].score, 2);
    EXPECT_EQ(t.players[2].score, 1);
}

TEST(Matrix, StrayIndicesNeverReachAPlayersCell) {
    ASSERT_TRUE(buildTournament("players\n A\n B\nround 1: 1-2 1-0\n"));
    std::vector<RoundCell> before = tournament.matrix;
    // One step outside on each side. Unchecked, round roundCapacity of player 0 would be the index
    // of player 1's first round.
    const std::vector<std::pair<int, int>> stray = {{-1, 0}, {0, -1}, {0, tournament.roundCapacity}, {tournament.playerCapacity, 0}};
    for (auto [p, r] : stray) {
        RoundCell& c = cell(p, r);
        EXPECT_LT(c.opponent, 0);
        // Written on purpose: cell() returns a reference, so a stray write must end in the scratch
        // cell and leave the matrix as it was.
        c = RoundCell{1, 1, codeWin};
    }
    EXPECT_EQ(std::memcmp(before.data(), tournament.matrix.data(), before.size() * sizeof(RoundCell)), 0);
    EXPECT_LT(cell(-1, 0).opponent, 0); // the scratch cell is reset on every use
}

TEST_F(Names, ChangingANameMovesTheLaterNames) {
    resetTournament();
    ASSERT_EQ(appendPlayer("Anna"), 0);
    ASSERT_EQ(appendPlayer("Bert"), 1);
    ASSERT_EQ(appendPlayer("Cees"), 2);
    ASSERT_TRUE(setPlayerName(1, "Bartholomeus"));
    EXPECT_EQ(playerName(0), "Anna");
    EXPECT_EQ(playerName(1), "Bartholomeus");
    EXPECT_EQ(playerName(2), "Cees");
    // The names lie in the pool without terminators: 4 + 12 + 4 = 20.
    EXPECT_EQ(tournament.namePoolLength, 20);
    ASSERT_TRUE(setPlayerName(0, std::string_view()));
    EXPECT_EQ(playerName(1), "Bartholomeus");
    // An empty name takes no bytes, so Bartholomeus begins at 0 and Cees at 12.
    EXPECT_EQ(tournament.players[2].nameOffset, 12);
    EXPECT_EQ(playerName(3), "");
    // Index 3 is beyond the last player: reading gives an empty name, and setting is refused.
    EXPECT_FALSE(setPlayerName(3, "nobody"));
    EXPECT_EQ(tournament.players[1].pairingNumber, 2);
    EXPECT_EQ(tournament.players[1].systemScore, 1000);
    EXPECT_EQ(tournament.players[1].section, 1);
}

// A file need not hold the names in the order of the records: every name behind the changed
// one moves, whichever record it belongs to.
TEST_F(Names, ChangingANameMovesTheNamesBehindItWhateverTheirRecord) {
    resetTournament();
    ASSERT_EQ(appendPlayer("Anna"), 0);
    ASSERT_EQ(appendPlayer("Bert"), 1);
    ASSERT_EQ(appendPlayer("Cees"), 2);
    // Only the records change, the pool still reads AnnaBertCees: record 0 now points at offset 8
    // and record 2 at 0.
    std::swap(tournament.players[0].nameOffset, tournament.players[2].nameOffset); // Cees Bert Anna
    std::swap(tournament.players[0].nameLength, tournament.players[2].nameLength);
    // The name of record 0 lies behind the changed one and must move from 8 to 16, while that of
    // record 2 stays at 0. Moving just the records after 1 would break record 0.
    ASSERT_TRUE(setPlayerName(1, "Bartholomeus"));
    EXPECT_EQ(playerName(0), "Cees");
    EXPECT_EQ(playerName(1), "Bartholomeus");
    EXPECT_EQ(playerName(2), "Anna");
    ASSERT_TRUE(setPlayerName(2, "Ann"));
    ASSERT_TRUE(setPlayerName(0, "C"));
    EXPECT_EQ(playerName(0), "C");
    EXPECT_EQ(playerName(1), "Bartholomeus");
    EXPECT_EQ(playerName(2), "Ann");
    // Ann, Bartholomeus and C: 3 + 12 + 1.
    EXPECT_EQ(tournament.namePoolLength, 16);
}

TEST_F(Names, ANameThatDoesNotFitIsRefused) {
    resetTournament();
    std::string long255(255, 'x');
    for (int i = 0; i < 78; ++i) ASSERT_GE(appendPlayer(long255), 0); // 19890 bytes
    // The pool has 110 bytes left and would take the one extra byte; it is the limit of 255 for a
    // single name that refuses this.
    EXPECT_FALSE(setPlayerName(0, std::string(256, 'y')));
    expectError(940);
    // 19890 + 111 is one byte more than the pool holds; the 110 further down fill it exactly. The
    // refused player must leave neither a record nor bytes in the pool.
    EXPECT_EQ(appendPlayer(std::string(111, 'z')), -1);
    expectError(940);
    EXPECT_EQ(tournament.playerCount, 78);
    EXPECT_EQ(tournament.namePoolLength, 19890);
    ASSERT_GE(appendPlayer(std::string(110, 'z')), 0);
    EXPECT_EQ(tournament.namePoolLength, namePoolSize);
    EXPECT_FALSE(setPlayerName(5, long255 + "!"));
    EXPECT_TRUE(setPlayerName(5, std::string(254, 'q'))); // shrinking always fits
    EXPECT_EQ(tournament.namePoolLength, namePoolSize - 1);
    // The names behind player 5 moved down by one byte and must still be read whole.
    EXPECT_EQ(playerName(77), long255);
    EXPECT_EQ(playerName(78), std::string(110, 'z'));

    resetTournament();
    for (int i = 0; i < maxTeams; ++i) ASSERT_GE(appendTeam("T"), 0);
    EXPECT_EQ(appendTeam("T"), -1);
    expectError(942);
}

TEST(RoundDates, DefaultsSpreadOverTheEvent) {
    struct Row {
        const char* what;
        int rounds;
        PackedDate start, end;
        std::vector<PackedDate> dates;
    };
    // Packed dates count years from dateBaseYear, so 2000 is 110.
    const int y = 2000 - 1890;
    const Row rows[] = {
        {"one round a day", 9, packDate(1, 7, y), packDate(9, 7, y),
         {packDate(1, 7, y), packDate(2, 7, y), packDate(3, 7, y), packDate(4, 7, y), packDate(5, 7, y),
          packDate(6, 7, y), packDate(7, 7, y), packDate(8, 7, y), packDate(9, 7, y)}},
        {"all on one day", 9, packDate(4, 4, y), packDate(4, 4, y), std::vector<PackedDate>(9, packDate(4, 4, y))},
        {"a single round", 1, packDate(4, 4, y), packDate(8, 4, y), {packDate(4, 4, y)}},
        {"across a month end", 9, packDate(30, 6, y), packDate(2, 7, y),
         {packDate(30, 6, y), packDate(30, 6, y), packDate(1, 7, y), packDate(1, 7, y), packDate(1, 7, y),
          packDate(1, 7, y), packDate(2, 7, y), packDate(2, 7, y), packDate(2, 7, y)}},
        {"weekly across the year end", 3, packDate(24, 12, y), packDate(7, 1, y + 1),
         {packDate(24, 12, y), packDate(31, 12, y), packDate(7, 1, y + 1)}},
        {"weekly within a month", 4, packDate(1, 3, y), packDate(22, 3, y),
         {packDate(1, 3, y), packDate(8, 3, y), packDate(15, 3, y), packDate(22, 3, y)}},
        {"two rounds on one day", 2, packDate(31, 7, y), packDate(31, 7, y), {packDate(31, 7, y), packDate(31, 7, y)}},
        {"two rounds on two days", 2, packDate(31, 7, y), packDate(1, 8, y), {packDate(31, 7, y), packDate(1, 8, y)}},
        {"three rounds in four days", 3, packDate(1, 7, y), packDate(4, 7, y),
         {packDate(1, 7, y), packDate(3, 7, y), packDate(4, 7, y)}},
        {"five rounds in two days", 5, packDate(10, 5, y), packDate(11, 5, y),
         {packDate(10, 5, y), packDate(10, 5, y), packDate(11, 5, y), packDate(11, 5, y), packDate(11, 5, y)}},
    };
    for (const Row& r : rows) {
        resetTournament();
        tournament.event.plannedRounds = static_cast<int16_t>(r.rounds);
        tournament.event.startDate = r.start;
        tournament.event.endDate = r.end;
        fillDefaultRoundDates();
        for (int i = 0; i < r.rounds; ++i) EXPECT_EQ(tournament.roundDates[i], r.dates[i]) << r.what << ", round " << i + 1;
    }

    resetTournament();
    // A marker: with no rounds planned, the dates already there must not be touched.
    tournament.roundDates[0] = 123;
    tournament.event.plannedRounds = 0;
    fillDefaultRoundDates();
    EXPECT_EQ(tournament.roundDates[0], 123);
}

// Each step makes the state state * 214013 + 2531011 and returns bits 16 to 30. Seed 1 gives
// 2745024, and 2745024 / 65536 is 41.
TEST(Random, TheDocumentedSequence) {
    seedRandom(1);
    for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(nextRandom(), expected);
    seedRandom(0xFFFF);
    EXPECT_EQ(randomState(), 0xFFFFu);
    nextRandom();
    // The product exceeds 32 bits; the unsigned constants make it wrap as the state does.
    EXPECT_EQ(randomState(), 0xFFFFu * 214013u + 2531011u);
}

// Fixes the byte layout of the records: numbers have their low byte first, so 0x0102 is stored as
// 02 01, and negative values are in two's complement, so a title of -3 is FD.
TEST(Records, BytesAtTheTableOffsets) {
    PlayerRecord p;
    p.pairingNumber = 0x0102;
    p.nameOffset = 0x0304;
    p.nameLength = 5;
    std::memcpy(p.federation, "NED", 3);
    p.title = -3;
    p.fideId = 0x0A0B0C0D;
    p.score = -2;
    p.club = 0x1122;
    p.systemScore = 0x3344;
    p.fideRating = 0x5566;
    uint8_t bytes[playerRecordSize + 1];
    // A guard byte behind the record: an encoder that writes too far would change it.
    bytes[playerRecordSize] = 0xEE;
    encodePlayerRecord(p, bytes);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[4], 5);
    EXPECT_EQ(std::memcmp(bytes + 5, "NED", 3), 0);
    EXPECT_EQ(bytes[9], 0xFD);
    EXPECT_EQ(bytes[10], 0x0D);
    EXPECT_EQ(bytes[13], 0x0A);
    EXPECT_EQ(bytes[23], 0xFE);
    EXPECT_EQ(bytes[24], 0xFF);
    EXPECT_EQ(bytes[31], 0x22);
    EXPECT_EQ(bytes[37], 0x44);
    EXPECT_EQ(bytes[43], 0x66);
    EXPECT_EQ(bytes[44], 0x55);
    EXPECT_EQ(bytes[playerRecordSize], 0xEE);
    PlayerRecord back;
    decodePlayerRecord(bytes, back);
    uint8_t again[playerRecordSize];
    encodePlayerRecord(back, again);
    // Comparing the whole second encoding also covers the fields that have no check of their own.
    EXPECT_EQ(std::memcmp(bytes, again, playerRecordSize), 0);
    EXPECT_EQ(back.title, -3);
    EXPECT_EQ(back.score, -2);

    // Every byte of a team record survives decoding and encoding.
    uint8_t team[teamRecordSize], teamAgain[teamRecordSize];
    // The bytes begin at 0x80, with the top bit set, so an error in sign handling would show.
    for (int i = 0; i < teamRecordSize; ++i) team[i] = static_cast<uint8_t>(0x80 + i);
    TeamRecord t;
    decodeTeamRecord(team, t);
    encodeTeamRecord(t, teamAgain);
    EXPECT_EQ(std::memcmp(team, teamAgain, teamRecordSize), 0);
    // Bytes 31 and 32 hold 9F and A0, low byte first, which is negative as a 16-bit number.
    EXPECT_EQ(t.club3, static_cast<int16_t>(0xA09F));

    RoundCell c{-1, -1, 14};
    uint8_t cb[roundCellSize];
    encodeRoundCell(c, cb);
    EXPECT_EQ(cb[0], 0xFF);
    EXPECT_EQ(cb[2], 0xFF);
    EXPECT_EQ(cb[3], 14);
    PairingEntry e{3, -1, 11}, eBack;
    uint8_t eb[pairingEntrySize];
    encodePairingEntry(e, eb);
    decodePairingEntry(eb, eBack);
    EXPECT_EQ(eBack.white, 3);
    // The -1 for no opponent has to come back negative, not as 65535.
    EXPECT_EQ(eBack.black, -1);
    EXPECT_EQ(eBack.boardResult, 11);
}
