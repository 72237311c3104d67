// TRF files come back as they went in: the published files through import, the tournament
// file and export; header lines kept where the tournament still holds their values; scoring,
// colours and teams read and written back; and nothing written that the import would refuse.

#include "pairing/generator.h"
#include "platform/text.h"
#include "results/load.h"
#include "results/scoring.h"
#include "results/trf.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/tournament.h"

#include "tests/files/trf_support.h"
#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TrfFidelity : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
    }
};

std::string exported() {
    std::string text, why;
    EXPECT_TRUE(exportTrf(text, &why)) << why;
    return text;
}

// Through the tournament file and back, as the command line keeps an imported event.
void throughTheTournamentFile() {
    std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
    ASSERT_FALSE(bytes.empty());
    std::string why;
    ASSERT_EQ(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::ok) << why;
}

// A player line's fields the program holds: everything but the rank (the program's own
// standings) and trailing blanks; a rating of 0 and none are the same.
std::string heldFields(std::string line) {
    line.resize(std::max<size_t>(line.size(), 91), ' ');
    if (line.substr(48, 4) == "   0") line.replace(48, 4, "    ");
    line.replace(85, 4, "    ");
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string lineStarting(const std::string& text, const std::string& code) {
    for (const std::string& l : lines(text))
        if (l.compare(0, code.size(), code) == 0) return l;
    return "";
}

const std::string twoPlayers = playerLine(1, "Anna", "1800", "", "", "1.0", "     2 w 1") +
                               playerLine(2, "Bert", "1700", "", "", "0.0", "     1 b 0");

} // namespace

TEST_F(TrfFidelity, PublishedFilesComeBackWithEveryFieldTheProgramHolds) {
    for (const char* name : {"aeroflot-open-2026-r09.trf", "prague-2026-group-d-r09.trf",
                             "lichess-swiss-bullet.trf", "generated-15x5.trf"}) {
        const std::string original = sample(name);
        std::string why;
        std::vector<std::string> notes;
        ASSERT_TRUE(import(original, &why, &notes)) << name << ": " << why;
        EXPECT_TRUE(notes.empty()) << name << ": " << notes.front();
        throughTheTournamentFile();
        const std::string first = exported();
        // Every header line of the file as it was; every player line with the fields held.
        std::vector<std::string> out = lines(first);
        for (std::string l : lines(original)) {
            while (!l.empty() && l.back() == ' ')
                l.pop_back();
            if (l.empty()) continue;
            if (l.compare(0, 3, "001") == 0) {
                const std::string again = lineStarting(first, l.substr(0, 8));
                EXPECT_EQ(heldFields(again), heldFields(l)) << name;
            } else {
                EXPECT_NE(std::find(out.begin(), out.end(), l), out.end()) << name << ": " << l;
            }
        }
        // From the first export on the file stays the same.
        ASSERT_TRUE(import(first, &why)) << name << ": " << why;
        throughTheTournamentFile();
        EXPECT_EQ(exported(), first) << name;
    }
}

TEST_F(TrfFidelity, TheHeaderSaysWhatTheTournamentHolds) {
    const std::string file =
        std::string("012 Club open\r042 Mar 3, 2010\r052 2010/3/5\r092 Individual: Swiss-System\r"
                    "112 Deputy: J. Smith\r") +
        playerLine(1, "Anna", "1800", "NED", "1234567", "1.0", "     2 w 1") +
        playerLine(2, "Bert", "", "", "", "0.0", "     1 b 0");
    ASSERT_TRUE(import(file));
    const Tournament& t = tournament;
    // A blank federation stays blank, an unreadable date unknown (never today's).
    EXPECT_EQ(std::string(fieldText(t.players[1].federation)), "");
    EXPECT_EQ(std::string(fieldText(t.event.hostFederation)), "");
    EXPECT_EQ(t.event.startDate, 0);
    EXPECT_EQ(t.event.endDate, packDate(5, 3, 2010 - t.dateBaseYear));
    EXPECT_EQ(t.roundDates[0], 0);
    std::string text = exported();
    // Lines the file had are written as they were; the others from the tournament.
    for (const char* l : {"012 Club open", "042 Mar 3, 2010", "052 2010/3/5", "092 Individual: Swiss-System",
                          "112 Deputy: J. Smith", "062 2", "XXR 1"})
        EXPECT_NE(("\r" + text).find(std::string("\r") + l + "\r"), std::string::npos) << l;
    EXPECT_EQ(text.find("\r032"), std::string::npos);
    EXPECT_EQ(text.find("\r132"), std::string::npos);
    // Rated players are those with a rating, with or without a FIDE number.
    EXPECT_NE(text.find("\r072 1\r"), std::string::npos);
    EXPECT_EQ(lineStarting(text, "001    2").substr(53, 3), "   ");

    // What changed since is written from the tournament.
    setText(tournament.event.eventName, "Club open 2026");
    tournament.event.startDate = packDate(3, 3, 2010 - t.dateBaseYear);
    text = exported();
    EXPECT_EQ(lineStarting(text, "012"), "012 Club open 2026");
    EXPECT_EQ(lineStarting(text, "042"), "042 2010/03/03");
    EXPECT_EQ(lineStarting(text, "052"), "052 2010/3/5");
}

TEST_F(TrfFidelity, ScoringAndTheFirstColourAreHonouredAndWrittenBack) {
    // Three points a win, one a draw: what the program holds of it as special points.
    const std::string scoring = "XXS WW=3 BW=3 WD=1 BD=1 WL=0 BL=0 PAB=3 HPB=1 FW=3 FL=0\r";
    ASSERT_TRUE(import(scoring + "XXC black1\r" + twoPlayers));
    EXPECT_EQ(tournament.specialPoints[SpecialPoints::on], 1);
    EXPECT_EQ(tournament.specialPoints[SpecialPoints::win], 6);
    EXPECT_EQ(tournament.specialPoints[SpecialPoints::draw], 2);
    EXPECT_EQ(tournament.players[0].score, 6);
    EXPECT_EQ(trfFirstBoardColour(), 1);
    std::string text = exported();
    EXPECT_NE(text.find("\r" + scoring), std::string::npos);
    EXPECT_NE(text.find("\rXXC black1\r"), std::string::npos);
    EXPECT_EQ(lineStarting(text, "001    1").substr(80, 4), " 3.0");

    // Special points set here are written as XXS; the program's standard scoring writes none.
    resetTournament();
    ASSERT_TRUE(import(twoPlayers));
    EXPECT_EQ(trfFirstBoardColour(), -1);
    EXPECT_EQ(exported().find("XXS"), std::string::npos);
    tournament.specialPoints[SpecialPoints::win] = 4;
    updateSpecialPointsSwitch();
    EXPECT_EQ(lineStarting(exported(), "XXS").substr(0, 18), "XXS WW=2.0 BW=2.0 ");

    // What the program cannot hold is said, and the line stays as it was.
    resetTournament();
    std::vector<std::string> notes;
    // (A value beyond any whole number, or not a number, is refused like 0.25.)
    const std::string odd = "XXS WW=1 BW=0.9 WD=0.25 XYZ=1 PAB=3" + std::string(100, '3') + " HPB=nan\r";
    ASSERT_TRUE(import(odd + twoPlayers, nullptr, &notes));
    EXPECT_EQ(notes.size(), 5u);
    EXPECT_NE(exported().find("\r" + odd), std::string::npos);
}

TEST_F(TrfFidelity, PointsTheResultsDoNotExplainArePointsBroughtIn) {
    std::vector<std::string> notes;
    const std::string file = playerLine(1, "Anna", "1800", "", "", "2.5", "     2 w 1") +
                             playerLine(2, "Bert", "1700", "", "", "0.0", "     1 b 1") +
                             playerLine(3, "Cor", "1600", "", "", "0.0", "  0000 - U");
    std::string why;
    EXPECT_FALSE(import(file, &why)); // both cannot win the same game
    EXPECT_NE(why.find("do not go together"), std::string::npos) << why;
    const std::string good = playerLine(1, "Anna", "1800", "", "", "2.5", "     2 w 1") +
                             playerLine(2, "Bert", "1700", "", "", "0.0", "     1 b 0") +
                             playerLine(3, "Cor", "1600", "", "", "0.0", "  0000 - U");
    ASSERT_TRUE(import(good, nullptr, &notes));
    EXPECT_EQ(tournament.players[0].initialPoints, 3);
    EXPECT_EQ(tournament.players[0].score, 5);
    EXPECT_EQ(tournament.players[2].score, 2); // the bye counts, the column's 0.0 does not
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("points brought in"), std::string::npos) << notes[0];
    EXPECT_NE(notes[1].find("the results count"), std::string::npos) << notes[1];
    EXPECT_EQ(lineStarting(exported(), "001    1").substr(80, 4), " 2.5");
    // Points taken off are written, and said to come back as the results alone.
    tournament.players[1].initialPoints = -3;
    tournament.players[1].score = -3;
    std::string text;
    notes.clear();
    ASSERT_TRUE(exportTrf(text, &why, &notes));
    EXPECT_EQ(lineStarting(text, "001    2").substr(80, 4), "-1.5");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("1.5 points taken off"), std::string::npos) << notes[0];
}

TEST_F(TrfFidelity, ReplacedCharactersAreToldOneByOne) {
    std::vector<std::string> notes;
    // UTF-8 with a letter code page 1252 lacks, and a control character in a name.
    const std::string file = "012 Turniej \xC5\x81\xC3\xB3"
                             "d\xC5\xBA\r" +
                             playerLine(1,
                                        "An\x01"
                                        "a",
                                        "1800", "", "", "1.0", "     2 w 1") +
                             playerLine(2, "Bert", "1700", "", "", "0.0", "     1 b 0");
    ASSERT_TRUE(import(file, nullptr, &notes));
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("line 1: U+0141 at column 13, U+017A at column 16 have no place"),
              std::string::npos)
        << notes[0];
    EXPECT_NE(notes[1].find("line 2: the control character at column 17 became a blank"), std::string::npos)
        << notes[1];
    EXPECT_EQ(std::string(fieldText(tournament.event.eventName)), "Turniej ?\xF3"
                                                                  "d?");
    EXPECT_EQ(playerName(0), "An a");
}

TEST_F(TrfFidelity, TheExportWritesOnlyWhatTheImportReadsBack) {
    ASSERT_TRUE(buildTournament("players\n Anna 1800\n Bert 1700\n"));
    struct Case {
        const char* what;
        int points;       // Anna's score, half points
        const char* name; // Bert's name
        int rating;       // Bert's rating
        const char* column;
        const char* refusal; // "" when written
    } cases[] = {
        {"a decimal up to 99.5", 199, "Bert", 1700, "99.5", ""},
        {"whole points from 100 on", 200, "Bert", 1700, " 100", ""},
        {"a half point beyond 99.5", 201, "Bert", 1700, "", "do not fit the four characters"},
        {"a blank name", 2, " ", 1700, "", "has no name"},
        {"a rating of five digits", 2, "Bert", 12000, "", "does not fit the four digits"},
    };
    for (const Case& c : cases) {
        tournament.players[0].score = int16_t(c.points);
        ASSERT_TRUE(setPlayerName(1, c.name));
        tournament.players[1].nationalRating = int16_t(c.rating);
        std::string text, why;
        const bool written = exportTrf(text, &why);
        EXPECT_EQ(written, *c.refusal == 0) << c.what << ": " << why;
        if (!written) {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.what << ": " << why;
            continue;
        }
        EXPECT_EQ(lineStarting(text, "001    1").substr(80, 4), c.column) << c.what;
        ASSERT_TRUE(import(text, &why)) << c.what << ": " << why;
        EXPECT_EQ(tournament.players[0].score, c.points) << c.what;
        ASSERT_TRUE(buildTournament("players\n Anna 1800\n Bert 1700\n"));
    }
    // Two players with one start rank cannot be told apart in the rounds.
    tournament.players[1].pairingNumber = 1;
    std::string text, why;
    EXPECT_FALSE(exportTrf(text, &why));
    EXPECT_NE(why.find("two players have the start rank 1"), std::string::npos) << why;
    // A name longer than its column is cut, and said.
    ASSERT_TRUE(buildTournament("players\n Anna 1800\n Bert 1700\n"));
    ASSERT_TRUE(setPlayerName(0, "Annabel Wilhelmina Constance de la Tour"));
    std::vector<std::string> notes;
    ASSERT_TRUE(exportTrf(text, &why, &notes));
    EXPECT_EQ(notes.size(), 1u);
    ASSERT_TRUE(import(text));
    EXPECT_EQ(playerName(0), "Annabel Wilhelmina Constance de l");
    // A line break inside a name or the event's name (a file of another program may hold one)
    // would split its line: it goes out as a blank, said, and every player comes back.
    ASSERT_TRUE(buildTournament("players\n Anna 1800\n Bert 1700\n"));
    ASSERT_TRUE(setPlayerName(0, "Anna\r\nBel"));
    setText(tournament.event.eventName, "Club\rCup");
    notes.clear();
    ASSERT_TRUE(exportTrf(text, &why, &notes));
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(lines(text).size(), 8u) << text; // 012, 032, 062, 072, 092, XXR, two players
    ASSERT_TRUE(import(text, &why)) << why;
    EXPECT_EQ(tournament.playerCount, 2);
    EXPECT_EQ(playerName(0), "Anna  Bel");
    EXPECT_STREQ(tournament.event.eventName, "Club Cup");
}

TEST_F(TrfFidelity, TeamLinesAreReadBackIntoTheSameTeamTournament) {
    for (int system : {1, 3}) {
        resetTournament();
        GeneratorOptions options;
        options.seed = 5;
        options.entrants = 5;
        options.rounds = 3;
        options.pairingSystem = system;
        options.teamTournament = true;
        options.boardsPerTeam = 3;
        options.absencePercent = 20;
        ASSERT_EQ(generateTournament(options).size(), 3u) << system;
        const std::string text = exported();
        struct Team {
            std::string name;
            int16_t matchPoints, boardPoints;
            std::vector<int> lineUp;
        };
        auto teams = [] {
            std::vector<Team> out;
            for (int k = 0; k < tournament.teamCount; ++k) {
                Team team{std::string(teamName(k)),
                          tournament.teams[size_t(k)].matchPoints,
                          tournament.teams[size_t(k)].boardPoints,
                          {}};
                for (int r = 0; r < tournament.roundsPaired; ++r)
                    for (int b = 0; b < tournament.event.boardsPerTeam; ++b) {
                        const int p = lineUpPlayer(k, b, r);
                        // Who played on the team's boards, by start rank; the order of the boards
                        // within a match may differ.
                        if (p >= 0 && cell(p, r).result != codeForfeitLoss)
                            team.lineUp.push_back(tournament.players[size_t(p)].pairingNumber);
                    }
                std::sort(team.lineUp.begin(), team.lineUp.end());
                out.push_back(team);
            }
            return out;
        };
        const std::vector<Team> before = teams();
        std::string why;
        std::vector<std::string> notes;
        ASSERT_TRUE(import(text, &why, &notes)) << why;
        EXPECT_TRUE(notes.empty()) << notes.front();
        EXPECT_EQ(tournament.event.teamTournament, 1) << system;
        EXPECT_EQ(tournament.event.pairingSystem, system);
        EXPECT_EQ(tournament.event.boardsPerTeam, 3);
        const std::vector<Team> after = teams();
        ASSERT_EQ(after.size(), before.size());
        for (size_t k = 0; k < before.size(); ++k) {
            EXPECT_EQ(after[k].name, before[k].name);
            EXPECT_EQ(after[k].matchPoints, before[k].matchPoints) << before[k].name;
            EXPECT_EQ(after[k].boardPoints, before[k].boardPoints) << before[k].name;
            EXPECT_EQ(after[k].lineUp, before[k].lineUp) << before[k].name;
        }
        throughTheTournamentFile();
        const std::string again = exported();
        ASSERT_TRUE(import(again, &why)) << why;
        EXPECT_EQ(exported(), again) << system;
    }
}

TEST_F(TrfFidelity, TeamLinesOfAnIndividualEventAreLeftOutWithANote) {
    struct Case {
        std::string header, teams;
        const char* note;
    } cases[] = {
        {"092 Individual: Swiss system\r", "013 Club A                            1    2\r", "individual"},
        {"", "013 Club A                            1    3\r", "no player line"},
        {"", "013 Club A                            1\r013 Club B                            1\r",
         "two teams"},
        // Anna and Bert of one team play each other.
        {"", "013 Club A                            1    2\r", "do not all meet one other team"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> notes;
        std::string why;
        ASSERT_TRUE(import(c.header + c.teams + twoPlayers, &why, &notes)) << c.note << ": " << why;
        EXPECT_EQ(tournament.event.teamTournament, 0) << c.note;
        EXPECT_EQ(tournament.teamCount, 0) << c.note;
        ASSERT_EQ(notes.size(), 1u) << c.note;
        EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
    }
    std::string why;
    EXPECT_FALSE(import("013 Club A                            1    x\r" + twoPlayers, &why));
    EXPECT_NE(why.find("not a number"), std::string::npos) << why;
}

TEST_F(TrfFidelity, TheTournamentFileKeepsTheHeaderLinesAndRefusesADamagedBlock) {
    ASSERT_TRUE(import("092 Team: a made-up kind\rXXC white1\r" + twoPlayers));
    std::vector<uint8_t> bytes = encodeTournament(FileLayout::current);
    const std::string kept = tournament.trfHeader;
    ASSERT_FALSE(kept.empty());
    resetTournament();
    std::string why;
    ASSERT_EQ(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::ok) << why;
    EXPECT_EQ(tournament.trfHeader, kept);
    EXPECT_EQ(trfFirstBoardColour(), 0);
    // The older layout has no place for them; a tournament without them writes no block.
    std::vector<uint8_t> old = encodeTournament(FileLayout::v210);
    EXPECT_EQ(std::string(old.end() - 30, old.end()).find("TRFH"), std::string::npos);
    bytes.resize(bytes.size() - 5);
    EXPECT_EQ(loadTournamentImage(bytes.data(), bytes.size(), &why), FileReadStatus::damaged);
    EXPECT_NE(why.find("TRF header"), std::string::npos) << why;
}
