// The rating reports: the Dutch and Belgian text reports line by line, the Belgian dates and file
// name, the FIDE dBase table read back by a reader of its own, and the checks of the commands.

#include "views/output.h"
#include "views/reports.h"

#include "platform/headless/headless.h"
#include "results/ratings.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/textlines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// A dBase III table read by its own header and field descriptors.
struct DbfTable {
    // The date in the header; the reader has already added 1900 to the year byte.
    int version = 0, year = 0, month = 0, day = 0;
    size_t headerSize = 0, recordSize = 0;
    struct Field {
        std::string name;
        char type;
        int length, decimals;
    };
    std::vector<Field> fields;
    std::vector<std::map<std::string, std::string>> records;
    // Empty when the table was read to its end; otherwise the name of the first check that failed,
    // with the records read up to there.
    std::string error;
};

// Trusts nothing but the bytes: sizes stated in the header are compared with sizes found by
// walking the fields and records, so a writer that is wrong in one of the two places shows up.
DbfTable readDbf(const std::vector<uint8_t>& b) {
    DbfTable t;
    // Low byte first. It does not check its position, so it is called after the length test below.
    auto u16 = [&](size_t at) { return size_t(b[at] | (b[at + 1] << 8)); };
    // A header of 32 bytes and the byte that ends the field list are the least a table can have.
    // The comma sets the error and then returns the table.
    if (b.size() < 33) return t.error = "short", t;
    t.version = b[0];
    t.year = 1900 + b[1];
    t.month = b[2];
    t.day = b[3];
    // Four bytes, low byte first. The top one is widened before the shift, as 24 places would
    // overflow an int from 128 up.
    const size_t count = b[4] | (b[5] << 8) | (b[6] << 16) | (size_t(b[7]) << 24);
    t.headerSize = u16(8);
    t.recordSize = u16(10);
    size_t at = 32;
    // Field descriptors are 32 bytes each and follow one another until the byte 0x0D.
    while (at < b.size() && b[at] != 0x0D) {
        const char* name = reinterpret_cast<const char*>(&b[at]);
        // The name has 11 bytes padded with zeros; strnlen also stops at the eleventh if no zero
        // is found. Type, length and decimals are at 11, 16 and 17 of the descriptor.
        t.fields.push_back({std::string(name, strnlen(name, 11)), char(b[at + 11]), b[at + 16], b[at + 17]});
        at += 32;
    }
    // at is on the closing 0x0D, so the header ends one further. Eight fields give 32 + 8 * 32 + 1
    // = 289.
    if (at + 1 != t.headerSize) return t.error = "header size", t;
    // After the records comes one byte more, the end mark 0x1A. A table without records is
    // therefore 290 bytes long.
    if (b.size() != t.headerSize + count * t.recordSize + 1 || b.back() != 0x1A) return t.error = "file size", t;
    for (size_t r = 0; r < count; ++r) {
        size_t pos = t.headerSize + r * t.recordSize;
        // A record begins with a byte that is a blank unless the record is deleted; it belongs to
        // the record size but to no field.
        if (b[pos] != ' ') return t.error = "deletion flag", t;
        ++pos;
        std::map<std::string, std::string> record;
        for (const DbfTable::Field& f : t.fields) {
            // Kept with its padding, so that the tests also see how a value is aligned in its
            // field.
            record[f.name] = std::string(b.begin() + long(pos), b.begin() + long(pos + size_t(f.length)));
            pos += size_t(f.length);
        }
        // The flag and the field lengths together must fill the record: 1 + 32 + 3 + 8 + 4 + 2 + 4
        // + 8 + 1 = 63 for the FIDE table.
        if (pos != t.headerSize + (r + 1) * t.recordSize) return t.error = "record size", t;
        t.records.push_back(record);
    }
    return t;
}

std::vector<uint8_t> fideTable() {
    std::vector<uint8_t> bytes;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. On failure the bytes go back as they are and readDbf names the error.
    EXPECT_TRUE(fideReport(bytes));
    return bytes;
}

class Reports : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
    }
    void TearDown() override {
        // Removing a directory that was not made is no error, so tests without files need no
        // special case.
        std::filesystem::remove_all(dir());
        HeadlessTest::TearDown();
    }
    // The process number keeps test programs that run at the same time out of each other's files.
    static std::string dir() { return ::testing::TempDir() + "bravoni_reports_" + std::to_string(::getpid()) + "/"; }
    // Packed dates count years from 1890, so 2010 is stored as 120.
    static PackedDate date(int day, int month, int year) { return packDate(day, month, year - 1890); }
};

// Shared by several tests. Kramnik is marked absent yet has a game in every round, so leaving him
// out takes one game from each of the others and moves Topalov from number 4 to number 3.
constexpr const char* fourPlayers = R"(
    tournament rounds=3
    players
      Anand 2000 fideid=5000001
      Carlsen 2100
      Kramnik 1900 absent
      Topalov 1800
    round 1: 1-2 1-0, 3-4 =
    round 2: 2-3 0-1, 4-1 =
    round 3: 1-3 1-0, 2-4 1-0
)";

} // namespace

TEST_F(Reports, DutchReportLeavesOutTheAbsentAndTheirGames) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    tournament.players[1].nationalIdHigh = 2; // membership number 2 x 65536 + 5
    tournament.players[1].nationalId = 5;
    // Anand had 2.5 points from three games; without the win over Kramnik he has 1.5 from two. The
    // opponents' numbers in the rows are the new ones, with 0 for a game left out.
    tournament.selection.excludeAbsent = 1;
    // Longer than the report's line for it: the expected text stops after 40 characters.
    std::strcpy(tournament.event.eventName, "Club championship of the year two thousand and ten");
    std::strcpy(tournament.event.timeControl, "90 min");
    tournament.event.endDate = date(15, 6, 2010);
    settings.senderText = "J. Smit";
    // The second and third lines are the number of players reported and the number of rounds.
    // Anand is identified by F and his FIDE number; Carlsen has none and gets his membership
    // number, 131077, in seven digits.
    EXPECT_EQ(linesOf(dutchReport()), (std::vector<std::string>{
                                          "Club championship of the year two thousa",
                                          "003",
                                          "03",
                                          "  1 Anand               2000 F 5000001   2  1.5    2   3   0 ",
                                          "  2 Carlsen             2100 0131077     2  1.0    1   0   3 ",
                                          "  3 Topalov             1800             2  0.5    0   1   2 ",
                                          "",
                                          "15-06-2010",
                                          "90 min",
                                          "J. Smit",
                                      }));
}

TEST_F(Reports, GamesAndPointsOfALongSeason) {
    std::string text = "tournament rounds=13\nplayers\n  A 2000\n  B 1900\n";
    // Player 1 wins rounds 1 to 6, draws round 7 and loses the other six: 6.5 points from 13
    // games.
    for (int r = 1; r <= 13; ++r) text += "round " + std::to_string(r) + ": 1-2 " + (r <= 6 ? "1-0" : r == 7 ? "=" : "0-1") + "\n";
    ASSERT_TRUE(buildTournament(text));
    std::vector<std::string> lines = linesOf(dutchReport());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3].substr(4 + 20 + 4 + 12, 9), "13  6.5  ");
}

TEST_F(Reports, BelgianReport) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    Tournament& t = tournament;
    std::strcpy(t.event.eventName, "Open");
    std::strcpy(t.event.timeControl, "2h");
    t.event.startDate = date(1, 3, 2010);
    t.event.endDate = date(5, 11, 2010);
    // All dates are cleared before rounds 1 and 3 get one, so that round 2 is without a date and
    // its heading falls back to Ronde2.
    for (int r = 0; r < maxRounds; ++r) t.roundDates[size_t(r)] = 0;
    t.roundDates[0] = date(1, 3, 2010);
    t.roundDates[2] = date(5, 11, 2010);
    t.players[0].nationalId = 1234;
    t.players[0].club = 123;
    std::memcpy(t.players[0].federation, "BEL", 3);
    // Three bytes are copied, the last one zero, so nothing remains of a longer code that was
    // there. The report shows it as a blank.
    std::memcpy(t.players[3].federation, "NL\0", 3);
    t.selection.excludeAbsent = 1;
    settings.senderText = "Andr\xE9"; // code page 1252, as stored
    std::string report;
    ASSERT_TRUE(belgianReport(report));
    char number[16];
    // The check digit comes from the program's own function, so this test covers where the number
    // stands and not how the digit is worked out.
    std::snprintf(number, sizeof number, "%05ld ", long(NationalNumberCheckDigit(1234)));
    // Pads to the 26 characters of the name column; a longer name would make the count wrap
    // around.
    auto name = [](std::string n) { return n.append(26 - n.size(), ' '); };
    // The sixth line starts with a zero byte, so its length of 24 is given: 1 + 7 + 8 + 8. The
    // literal is split after \0 to keep the zeros that follow out of the escape. In a player's row
    // a round is opponent, colour and result: B for white, N for black, 1 for a win, 5 for a draw,
    // 0 for a loss, and 0 - - for a game left out.
    EXPECT_EQ(linesOf(report), (std::vector<std::string>{
                                   "Tournoi : Open",
                                   "Nombre de participants : 3 ; 3 rondes",
                                   "Envoy\xE9 par : Andr\xE9",
                                   "Date fin de tournoi : 05-11-2010",
                                   "Tempo : 2h",
                                   std::string("\0" "00  3 3" "20100301" "20101105", 24),
                                   "    Nom                       Matr. Clb Nat  ELO  100301  Ronde2  101105",
                                   "  1 " + name("Anand") + number + "123 BEL 2000   2 B 1   3 N 5   0 - -",
                                   "  2 " + name("Carlsen") + "          BEL 2100   1 N 0   0 - -   3 B 1",
                                   "  3 " + name("Topalov") + "          NL  1800   0 - -   1 B 5   2 N 0",
                                   "",
                               }));
}

TEST_F(Reports, BelgianHeadingOfARoundWithoutDate) {
    ASSERT_TRUE(buildTournament("tournament rounds=12\nplayers\n  A 2000\n  B 1900\nround 1: 1-2 1-0\n"));
    // Start and end date must be complete or the report is refused; only the round dates are to be
    // missing here.
    tournament.event.startDate = tournament.event.endDate = date(1, 3, 2010);
    for (int r = 0; r < maxRounds; ++r) tournament.roundDates[size_t(r)] = 0;
    std::string report;
    ASSERT_TRUE(belgianReport(report));
    std::vector<std::string> lines = linesOf(report);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[6].size(), 48u + 12 * 8);
    // Skips the first eight rounds. A label has six characters after two blanks, so Ronde10,
    // Ronde11 and Ronde12 all come out as Ronde1.
    EXPECT_EQ(lines[6].substr(48 + 8 * 8), "  Ronde9  Ronde1  Ronde1  Ronde1");
}

TEST_F(Reports, BelgianReportRefusesIncompleteDates) {
    struct Case {
        PackedDate start, end, round2;
        int text;
        std::string suffix;
    } cases[] = {
        {date(0, 3, 2010), date(5, 3, 2010), 0, 3520, ""},
        {date(1, 3, 2010), packDate(5, 0, 120), 0, 3521, ""},
        {date(1, 3, 2010), date(5, 3, 2010), packDate(0, 3, 120), 3522, "2"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament(fourPlayers));
        tournament.event.startDate = c.start;
        tournament.event.endDate = c.end;
        tournament.roundDates[1] = c.round2;
        std::string report = "untouched";
        EXPECT_FALSE(belgianReport(report));
        EXPECT_EQ(lastMessage().textNumber, c.text);
        EXPECT_EQ(lastMessage().captionNumber, 121);
        // Compares the end of the message with the round number. For the first two cases the
        // suffix is empty and the comparison says nothing.
        EXPECT_EQ(lastMessage().text.substr(lastMessage().text.size() - c.suffix.size()), c.suffix);
        // The file name is made from the end date alone, so it is empty just when that date is the
        // incomplete one.
        EXPECT_EQ(belgianReportFileName().empty(), c.text == 3521);
    }
}

TEST_F(Reports, BelgianFileName) {
    struct Case {
        PackedDate end;
        int system, number;
        const char* name;
    } cases[] = {
        {date(5, 11, 2010), 0, 12, "B05OPE1a.012"},
        {date(9, 3, 2010), 2, 999, "309GRI1a.999"},
        {date(31, 10, 2010), 4, 1, "A31OPE1a.001"},
        {date(1, 12, 2010), 3, 7, "C01GRI1a.007"},
    };
    for (const Case& c : cases) {
        tournament.event.endDate = c.end;
        tournament.event.pairingSystem = int16_t(c.system);
        settings.belgianReportNumber = int16_t(c.number);
        EXPECT_EQ(belgianReportFileName(), c.name);
    }
}

TEST_F(Reports, FideTableReadsBackFieldByField) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=3
        players
          "Kasparov, Garry" 2800 RUS title=8 fide=2812 fideid=4100018 born=13-4-1963
          Polgar 2700 HUN title=8 fide=2735 fideid=700070 sex=f born=23-7-1976
          Unrated 1500 NED
          "A name that is longer than its field of 32 bytes" 2000 title=1 fide=2000
        round 1: 1-2 1-0, 3-4 =
        round 2: 2-3 1-0, 4-1 0-1
        round 3: 3-1 =, 2-4 =
    )"));
    // A code of two letters, to see the field of three filled up with a blank.
    std::memcpy(tournament.players[3].federation, "BE\0", 3);
    // This becomes the date in the table's header; the test does not depend on the day it is run.
    tournament.event.endDate = date(15, 6, 2010);
    DbfTable t = readDbf(fideTable());
    ASSERT_EQ(t.error, "");
    EXPECT_EQ(t.version, 3);
    EXPECT_EQ(t.year * 10000 + t.month * 100 + t.day, 20100615);
    EXPECT_EQ(t.headerSize, 289u);
    EXPECT_EQ(t.recordSize, 63u);
    // The fields are put into one string, so that names, order, types and sizes are compared at
    // once.
    std::string layout;
    for (const DbfTable::Field& f : t.fields)
        layout += f.name + " " + f.type + std::to_string(f.length) + "." + std::to_string(f.decimals) + "; ";
    EXPECT_EQ(layout, "Name C32.0; Fed C3.0; IDNumber N8.0; W N4.1; N N2.0; Rc C4.0; Birthday D8.0; Woman L1.0; ");
    // The unrated player met three rated opponents: his games do not count yet.
    ASSERT_EQ(t.records.size(), 3u);
    using Record = std::map<std::string, std::string>;
    // Only games between rated players count, so each of the three has two. Rc is the average of
    // the opponents, rounded down: (2735 + 2000) / 2 = 2367 for the first, (2812 + 2735) / 2 =
    // 2773 for the last. A missing birthday is written as 1 January 1901, a missing number as 0,
    // and the name is cut at 32 characters.
    const Record expected[] = {
        {{"Name", "Kasparov, Garry                 "}, {"Fed", "RUS"}, {"IDNumber", " 4100018"}, {"W", " 2.0"},
         {"N", " 2"}, {"Rc", "2367"}, {"Birthday", "19630413"}, {"Woman", "F"}},
        {{"Name", "Polgar                          "}, {"Fed", "HUN"}, {"IDNumber", "  700070"}, {"W", " 0.5"},
         {"N", " 2"}, {"Rc", "2406"}, {"Birthday", "19760723"}, {"Woman", "T"}},
        {{"Name", "A name that is longer than its f"}, {"Fed", "BE "}, {"IDNumber", "       0"}, {"W", " 0.5"},
         {"N", " 2"}, {"Rc", "2773"}, {"Birthday", "19010101"}, {"Woman", "F"}},
    };
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(t.records[k], expected[k]) << k;
}

TEST_F(Reports, FideTableWithoutPlayersAndWithANumberTooLong) {
    ASSERT_TRUE(buildTournament("players\n  A 1500\n  B 1500\nround 1: 1-2 1-0\n"));
    std::vector<uint8_t> empty = fideTable();
    // Header of 289 bytes and the end mark: a tournament without rated players still gives a
    // complete table.
    EXPECT_EQ(empty.size(), 290u);
    EXPECT_EQ(empty.back(), 0x1A);
    EXPECT_EQ(readDbf(empty).records.size(), 0u);

    // A number is refused whole, before anything is written.
    tournament.players[0].title = tournament.players[1].title = 1;
    // Nine digits for a field of eight. Cutting it would give another player's number.
    tournament.players[0].fideId = 123456789;
    // The directory has to exist, or the missing file below could be put down to that and not to
    // the refusal.
    std::filesystem::create_directories(dir());
    EXPECT_EQ(WriteTournamentOutput(dir() + "FIDE.DBF", outputFideReport), 0);
    EXPECT_EQ(lastMessage().textNumber, 3523);
    EXPECT_NE(lastMessage().text.find("A"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir() + "FIDE.DBF"));
}

TEST_F(Reports, CommandsCheckTheEventFirst) {
    struct Case {
        const char* what;
        int command;
        int rated, system, rankByBoardPoints;
        bool lastResult; // the last round's results are in
        // Either value other than 0 means refused; -1 is for a refusal that shows no message.
        int text, caption; // 0: allowed; -1: nothing happens
    } cases[] = {
        {"FIDE, not rated", 76, 0, 0, 1, true, 159, 120},
        {"FIDE, a result missing", 76, 1, 0, 1, false, 118, 120},
        {"FIDE, an individual match system", 76, 1, 1, 1, true, 3524, 120},
        {"FIDE", 76, 1, 0, 1, true, 0, 0},
        {"Dutch, a result missing", 77, 0, 0, 1, false, 118, 121},
        {"Dutch, matches ranked by match points", 77, 0, 1, 0, true, -1, 0},
        {"Belgian", 78, 0, 2, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Without the last result round 2 is paired but not played, which is what text 118 is
        // about. The tournament is built anew for each case, and the event fields are then set
        // directly.
        ASSERT_TRUE(buildTournament(std::string("tournament rounds=2\nplayers\n  A 1500\n  B 1500\n") +
                                    "round 1: 1-2 1-0\nround 2: 2-1" + (c.lastResult ? " 1-0\n" : "\n")));
        tournament.event.ratedEvent = int16_t(c.rated);
        tournament.event.pairingSystem = int16_t(c.system);
        tournament.event.rankByBoardPoints = int16_t(c.rankByBoardPoints);
        // The log keeps the messages of earlier cases, so new ones are found by its length. That
        // also catches a message where there should be none.
        const size_t shown = messageLog().size();
        EXPECT_EQ(ratingReportAllowed(c.command), c.text == 0) << c.what;
        if (c.text > 0) {
            ASSERT_EQ(messageLog().size(), shown + 1) << c.what;
            EXPECT_EQ(messageLog().back().textNumber, c.text) << c.what;
            EXPECT_EQ(messageLog().back().captionNumber, c.caption) << c.what;
        } else {
            EXPECT_EQ(messageLog().size(), shown) << c.what;
        }
    }
}

TEST_F(Reports, BelgianCommandProposesTheFederationsName) {
    ASSERT_TRUE(buildTournament(fourPlayers));
    tournament.event.startDate = date(1, 11, 2010);
    // The proposed name is derived from this date: B for November, then 05.
    tournament.event.endDate = date(5, 11, 2010);
    std::filesystem::create_directories(dir());
    // Cancel in the federation's dialog ends the command before the save dialog.
    expectDialog("ELOHOLLANDDLG").press(idCancel);
    // The dialog's answer is queued first; the command then runs through without waiting for
    // anybody.
    ratingReportCommand(78);
    EXPECT_TRUE(fileChoiceLog().empty());

    // Field 670 is the sender and 671 the report number. The number has to be stored before the
    // save dialog opens, as it becomes the extension .012 of the name proposed there.
    expectDialog("ELOHOLLANDDLG").type(670, "J. Smit").type(671, "12").press(idOk);
    answerFileChoice(dir() + "B05OPE1a.012");
    ratingReportCommand(78);
    ASSERT_FALSE(fileChoiceLog().empty());
    // Checks what the command proposed, which the log records separately from the path given as
    // the answer.
    EXPECT_EQ(fileChoiceLog().back().fileName, "B05OPE1a.012");
    EXPECT_EQ(fileChoiceLog().back().filterIndex, 4);
    std::vector<uint8_t> bytes;
    // Read as bytes, so that the line ends and the code page 1252 letter are compared exactly as
    // written.
    ASSERT_TRUE(readWholeFile(dir() + "B05OPE1a.012", bytes));
    const std::string report(bytes.begin(), bytes.end());
    EXPECT_EQ(report.rfind("Tournoi : ", 0), 0u);
    // The sender typed in the dialog reaches the file, and the lines end in carriage return and
    // line feed.
    EXPECT_NE(report.find("Envoy\xE9 par : J. Smit\r\n"), std::string::npos);
}
