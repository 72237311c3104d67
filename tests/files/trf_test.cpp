// FIDE's TRF-16: real published files imported and exported again, the result codes in both
// directions, and damaged files that must be refused.

#include "pairing/generator.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "results/trf.h"
#include "platform/text.h"

#include "tests/files/trf_support.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class Trf : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
    }
};

} // namespace

TEST_F(Trf, PublishedFilesKeepEveryRoundThroughImportAndExport) {
    for (const char* name : {"aeroflot-open-2026-r09.trf", "prague-2026-group-d-r09.trf", "lichess-swiss-bullet.trf",
                             "generated-15x5.trf"}) {
        std::string original = sample(name);
        std::string why;
        ASSERT_TRUE(import(original, &why)) << name << ": " << why;
        std::map<int, std::vector<std::string>> before = roundBlocks(original);
        EXPECT_EQ(tournament.playerCount, int(before.size())) << name;
        std::string exported = exportTrf();
        std::map<int, std::vector<std::string>> after = roundBlocks(exported);
        ASSERT_EQ(after.size(), before.size()) << name;
        for (const auto& [rank, blocks] : before)
            for (size_t r = 0; r < blocks.size(); ++r) {
                if (blocks[r].find_first_not_of(' ') == std::string::npos) continue; // nothing reported
                ASSERT_LT(r, after[rank].size()) << name << " rank " << rank;
                EXPECT_EQ(after[rank][r], blocks[r]) << name << " rank " << rank << " round " << r + 1;
            }
        // Exported lines end with CR only, and the export reads back to itself.
        EXPECT_EQ(exported.find('\n'), std::string::npos) << name;
        ASSERT_TRUE(import(exported, &why)) << name << ": " << why;
        EXPECT_EQ(exportTrf(), exported) << name;
    }
}

TEST_F(Trf, ImportedPlayersAndEventTexts) {
    std::string why;
    ASSERT_TRUE(import(sample("generated-15x5.trf"), &why)) << why;
    const Tournament& t = tournament;
    EXPECT_EQ(std::string(fieldText(t.event.eventName)), "AutoTest Tournament 7");
    EXPECT_EQ(t.roundsPaired, 5);
    EXPECT_EQ(playerName(0), "Test0001 Player0001");
    EXPECT_EQ(t.players[0].fideRating, 2386);
    // Player 1: round 1 a half-point bye, then 1, 1, 1, = -> 4 points; player 14 ends on "U".
    EXPECT_EQ(t.players[0].score, 8);
    EXPECT_EQ(cell(0, 0).opponent, -1);
    EXPECT_EQ(cell(0, 0).result, codeHalfCredited);
    EXPECT_EQ(cell(13, 4).result, codeFullBye);
    EXPECT_EQ(cell(2, 2).result, codeForfeitLoss); // Z
    EXPECT_EQ(cell(7, 0).opponent, 1);             // 8 w - against 2 b +
    EXPECT_EQ(cell(7, 0).result, codeForfeitLoss);
    EXPECT_EQ(cell(1, 0).result, codeForfeitWin);
    EXPECT_EQ(cell(1, 0).colour, -1);
}

TEST_F(Trf, ResultCodesBothWays) {
    struct Row {
        int code;
        bool opponent;
        int opponentCode;
        char trf;
        int back; // the code the character reads as
    } rows[] = {
        {codeWin, true, codeLoss, '1', codeWin},
        {codeDraw, true, codeDraw, '=', codeDraw},
        {codeLoss, true, codeWin, '0', codeLoss},
        {codeForfeitWin, true, codeForfeitLoss, '+', codeForfeitWin},
        {codeForfeitLoss, true, codeForfeitWin, '-', codeForfeitLoss},
        {codeForfeitLoss, true, codeFullCredited, 'L', codeForfeitLoss},
        {codeFullCredited, true, codeForfeitLoss, 'W', codeFullCredited},
        {codeHalfCredited, true, codeHalfCredited, 'D', codeHalfCredited},
        {codeNone, true, codeNone, ' ', codeNone},
        {codeFullBye, false, 0, 'U', codeFullBye},
        {codeHalfCredited, false, 0, 'H', codeHalfCredited},
        {codeHalfBye, false, 0, 'H', codeHalfCredited},       // TRF knows one half-point bye
        {codeFullCredited, false, 0, 'F', codeFullCredited},
        {codeForfeitWin, false, 0, 'F', codeFullCredited},    // a point without play
        {codeForfeitLoss, false, 0, 'Z', codeForfeitLoss},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(trfResultFor(r.code, r.opponent, r.opponentCode), r.trf) << "code " << r.code;
        EXPECT_EQ(resultCodeFromTrf(r.trf, r.opponent), r.back) << "char " << r.trf;
    }
    EXPECT_EQ(resultCodeFromTrf('X', true), -1);
    EXPECT_EQ(resultCodeFromTrf('U', true), -1); // a bye has no opponent
}

TEST_F(Trf, ATournamentPairedHereComesBackFromTheExchange) {
    ASSERT_TRUE(buildTournament(R"(
tournament rounds=3
players
  Anna 1800 NED sex=f born=1-3-1960
  Bert 1700
  Cor 1650 title=4 fide=2100 fideid=1234567
  Dirk 1600
  Els 1500
round 1: 1-2 1-0, 3-4 =, 5 bye
round 2: 4-1 +-, 2-5 --, 3 half
)"));
    std::vector<RoundCell> cells;
    for (int p = 0; p < 5; ++p)
        for (int r = 0; r < 2; ++r) cells.push_back(cell(p, r));
    std::vector<int> scores;
    for (int p = 0; p < 5; ++p) scores.push_back(tournament.players[size_t(p)].score);

    std::string text = exportTrf();
    std::string why;
    ASSERT_TRUE(import(text, &why)) << why;
    EXPECT_EQ(tournament.roundsPaired, 2);
    EXPECT_EQ(tournament.roundCount, 3);
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(tournament.players[size_t(p)].score, scores[size_t(p)]) << p;
        for (int r = 0; r < 2; ++r) {
            const RoundCell& was = cells[size_t(p * 2 + r)];
            EXPECT_EQ(cell(p, r).opponent, was.opponent < 0 ? -1 : was.opponent) << p << "," << r;
            EXPECT_EQ(cell(p, r).colour, was.opponent < 0 ? 0 : was.colour) << p << "," << r;
            // A half-point pairing bye comes back as a half point without play: TRF has no other.
            int expected = was.result == codeHalfBye ? int(codeHalfCredited) : int(was.result);
            EXPECT_EQ(cell(p, r).result, expected) << p << "," << r;
        }
    }
    EXPECT_EQ(tournament.players[0].sex, 2);
    EXPECT_EQ(tournament.players[0].birthDate, packDate(1, 3, 70));
    EXPECT_EQ(tournament.players[2].title, 4);
    EXPECT_EQ(tournament.players[2].fideId, 1234567);
    // The shown list of the last round is there to enter results on.
    EXPECT_EQ(tournament.boardCount, 3);
}

TEST_F(Trf, LineEndsOfEveryKindAreAccepted) {
    std::string cr = sample("generated-15x5.trf");
    std::string lf = cr, crlf;
    for (char& c : lf)
        if (c == '\r') c = '\n';
    for (char c : cr) crlf += c == '\r' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(import(cr));
    std::string reference = exportTrf();
    for (const std::string* text : {&lf, &crlf}) {
        ASSERT_TRUE(import(*text));
        EXPECT_EQ(exportTrf(), reference);
    }
}

TEST_F(Trf, Utf8FilesKeepTheirColumns) {
    // Player lines laid out in the program's character set, then sent as UTF-8, where "ü" takes
    // two bytes: the columns must still count characters.
    auto line = [](int rank, const std::string& name, int rating, const char* fed, const char* round) {
        char b[160];
        std::snprintf(b, sizeof b, "001 %4d      %-33s %4d %-3s %22s %4s %4d  %s", rank, name.c_str(), rating, fed, "",
                      "0.0", rank, round);
        return std::string(b) + "\r";
    };
    std::string cp1252 = line(1, "M\xFCller, J\xFCrgen", 1800, "GER", "   2 w 1") +
                         line(2, "Ol\xE9, Ren\xE9", 1700, "FRA", "   1 b 0");
    std::string utf8 = "\xEF\xBB\xBF" + utf8FromCp1252(cp1252);
    ASSERT_NE(utf8.size(), cp1252.size() + 3);
    std::string why;
    ASSERT_TRUE(import(utf8, &why)) << why;
    EXPECT_EQ(playerName(0), "M\xFCller, J\xFCrgen");
    EXPECT_EQ(playerName(1), "Ol\xE9, Ren\xE9");
    EXPECT_EQ(tournament.players[0].fideRating, 1800);
    EXPECT_EQ(std::string(tournament.players[1].federation, 3), "FRA");
    EXPECT_EQ(cell(0, 0).result, codeWin);
    // Written out in the program's character set, with the columns in place.
    ASSERT_TRUE(import(exportTrf(), &why)) << why;
    EXPECT_EQ(playerName(0), "M\xFCller, J\xFCrgen");
    EXPECT_EQ(cell(1, 0).result, codeLoss);

    // A name whose bytes happen to form UTF-8 ("\xC3\xA9" is "Ã©" here) comes back unchanged.
    resetTournament();
    ASSERT_GE(appendPlayer("Jos\xC3\xA9 Rom\xC3\xA3o"), 0);
    ASSERT_TRUE(import(exportTrf(), &why)) << why;
    EXPECT_EQ(playerName(0), "Jos\xC3\xA9 Rom\xC3\xA3o");
}

TEST_F(Trf, DamagedFilesAreRefusedAndTheTournamentStays) {
    ASSERT_TRUE(buildTournament(R"(
players
  Anna 1800
  Bert 1700
round 1: 1-2 1-0
)"));
    const std::string before = exportTrf();
    const std::string a = "001    1      Anna                              1800                             1.0    1     2 w 1";
    const std::string b = "001    2      Bert                              1700                             0.0    2     1 b 0";
    std::string many;
    for (int i = 1; i <= 1000; ++i) {
        char line[128];
        std::snprintf(line, sizeof line, "001 %4d      P%-32d 1500                             0.0 %4d", i, i, i);
        many += std::string(line) + "\r";
    }
    std::string longRounds = a;
    for (int r = 0; r < 205; ++r) longRounds += "  0000 - Z";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no player lines", "012 Nothing here\r"},
        {"start rank not a number", "001   x1      Anna\r"},
        {"no name", a + "\r001    2\r"},
        {"a name of control characters", a + "\r001    2      " + std::string("\0\x01\t", 3) + "\r"},
        {"start rank twice", a + "\r" + a + "\r"},
        {"opponent not in the list", a + "\r"},
        {"opponent does not name him back", a + "\r" + b.substr(0, 91) + "  0000 - Z\r"},
        {"same colour", a + "\r" + b.substr(0, 96) + "w 0\r"},
        {"unknown result", a + "\r" + b.substr(0, 98) + "X\r"},
        {"unknown colour", a + "\r" + b.substr(0, 96) + "q 0\r"},
        {"bye with a played result", a.substr(0, 91) + "  0000 - U\r" + b.substr(0, 91) + "     1 w 1\r"},
        {"opponent not a number", a.substr(0, 91) + "  00x2 w 1\r" + b + "\r"},
        {"rating not a number", a.substr(0, 48) + "18x0" + a.substr(52) + "\r" + b + "\r"},
        {"more players than the table holds", many},
        {"more than 200 rounds", longRounds + "\r"},
        {"rounds out of range", "XXR 300\r" + a + "\r" + b + "\r"},
        {"line of many kilobytes", a + std::string(5000, ' ') + "x\r" + b + "\r"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(import(c.text, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(exportTrf(), before) << c.what;
    }
    // The two good lines together do read.
    EXPECT_TRUE(import(a + "\r" + b + "\r"));
    // A points column that holds no whole or half number of points is left out: the results
    // count (one that parses to a number beyond every whole number, or to none, as well).
    for (const char* points : {"9e99", " nan", "-inf", "x1.0"}) {
        ASSERT_TRUE(import(a.substr(0, 80) + points + a.substr(84) + "\r" + b + "\r")) << points;
        EXPECT_EQ(tournament.players[0].score, 2) << points;
        EXPECT_EQ(tournament.players[0].initialPoints, 0) << points;
    }
}

TEST_F(Trf, FloatsFollowFromTheScoresBeforeEachRound) {
    ASSERT_TRUE(buildTournament(R"(
players
  A 1900
  B 1800
  C 1700
  D 1600
  E 1500
round 1: 1-2 1-0, 3-4 1-0, 5 bye
round 2: 1-3 1-0, 5-2 0-1, 4 bye
round 3: 1-5 =, 2-3 1-0, 4 absent
)"));
    ASSERT_TRUE(import(exportTrf()));
    struct Row {
        int player;
        int now, last, before;
    } rows[] = {
        // Before round 2: A 1, B 0, C 1, D 0, E 1; before round 3: A 2, B 1, C 1, D 1, E 1.
        {0, -1, 0, 0}, // A met E (2 against 1) in round 3
        {1, 0, 1, 0},  // B met E (0 against 1) in round 2
        {2, 0, 0, 0},
        {3, 0, -1, 0}, // D had the bye in round 2
        {4, 1, -1, -1},
    };
    for (const Row& r : rows) {
        const PlayerRecord& p = tournament.players[size_t(r.player)];
        EXPECT_EQ(p.floatThisRound, r.now) << r.player;
        EXPECT_EQ(p.floatLastRound, r.last) << r.player;
        EXPECT_EQ(p.floatTwoRoundsAgo, r.before) << r.player;
    }
}

TEST_F(Trf, AnEventPairedByTheEngineKeepsItsFloatsThroughTheExchange) {
    GeneratorOptions options;
    options.seed = 11;
    options.entrants = 25;
    options.rounds = 6;
    options.absencePercent = 10;
    std::vector<GeneratedRound> rounds = generateTournament(options);
    ASSERT_EQ(rounds.size(), 6u);
    struct Floats {
        int8_t now, last, before;
    };
    std::vector<Floats> engine;
    std::vector<int16_t> scores;
    for (int p = 0; p < tournament.playerCount; ++p) {
        const PlayerRecord& r = tournament.players[size_t(p)];
        engine.push_back({r.floatThisRound, r.floatLastRound, r.floatTwoRoundsAgo});
        scores.push_back(r.score);
    }
    // Pairing numbers are the start ranks; the generator numbers by rating, so index order and
    // number order may differ.
    std::vector<int16_t> numbers;
    for (int p = 0; p < tournament.playerCount; ++p) numbers.push_back(tournament.players[size_t(p)].pairingNumber);

    std::string text = exportTrf();
    std::string why;
    ASSERT_TRUE(import(text, &why)) << why;
    for (size_t p = 0; p < engine.size(); ++p) {
        int i = numbers[p] - 1; // imported players lie in start-rank order
        const PlayerRecord& r = tournament.players[size_t(i)];
        EXPECT_EQ(r.score, scores[p]) << "player " << numbers[p];
        // Every float the engine recorded is found again from the scores. (Inside a group the
        // engine pairs as one, different scores may meet without a float marker.)
        const int8_t mine[3] = {r.floatThisRound, r.floatLastRound, r.floatTwoRoundsAgo};
        const int8_t theirs[3] = {engine[p].now, engine[p].last, engine[p].before};
        for (int k = 0; k < 3; ++k) {
            if (theirs[k] != 0) {
                EXPECT_EQ(mine[k], theirs[k]) << "player " << numbers[p] << ", " << k << " rounds back";
            }
        }
    }
}

TEST_F(Trf, TeamTournamentsListTheirTeams) {
    GeneratorOptions options;
    options.seed = 2;
    options.entrants = 4;
    options.rounds = 3;
    options.pairingSystem = 1;
    options.teamTournament = true;
    options.boardsPerTeam = 2;
    generateTournament(options);
    ASSERT_EQ(tournament.teamCount, 4);
    std::string text = exportTrf();
    EXPECT_NE(text.find("\r092 Team: "), std::string::npos);
    for (int k = 0; k < 4; ++k) {
        size_t at = text.find("\r013 " + std::string(teamName(k)));
        ASSERT_NE(at, std::string::npos) << k;
        std::string l = text.substr(at + 1, text.find('\r', at + 1) - at - 1);
        // Both board players of round 1, by their start ranks.
        for (int b = 0; b < 2; ++b) {
            char rank[8];
            std::snprintf(rank, sizeof rank, " %4d", tournament.players[size_t(lineUpPlayer(k, b, 0))].pairingNumber);
            EXPECT_NE(l.find(rank, 36), std::string::npos) << l;
        }
    }
    // The players' games still read back.
    ASSERT_TRUE(import(text));
    EXPECT_EQ(tournament.playerCount, 8);
    EXPECT_EQ(tournament.roundsPaired, 3);
}
