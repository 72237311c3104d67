#include "registration/paste.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/choices.h"
#include "registration/players.h"
#include "shell/mainwindow.h"
#include "results/ranking.h"
#include "tests/registration/registration_env.h"
#include "tournament/tournament.h"
#include "tournament/dates.h"

namespace {

using Clipboard = RegistrationTest;

std::vector<int> allRows() {
    SortEntrants();
    std::vector<int> rows;
    for (int r = 0; r < tournament.orderCount; ++r) rows.push_back(r);
    return rows;
}

// Every field a player line carries, for comparing players across tournaments.
std::string carried(int p) {
    const PlayerRecord& r = tournament.players[p];
    return std::string(playerName(p)) + "|" + std::to_string(r.sex) + "|" + std::to_string(r.nationalRating) + "|" +
           std::to_string(r.fideRating) + "|" + FormatDate(r.birthDate) + "|" + std::to_string(r.title) + "|" +
           std::string(fieldText(r.federation)) + "|" + std::to_string(r.club) + "|" + std::to_string(r.fideId) +
           "|" + std::to_string(r.nationalId) + "|" + std::to_string(r.nationalIdHigh);
}

std::vector<std::string> carriedByName() {
    std::vector<std::string> all;
    for (int p = 0; p < tournament.playerCount; ++p) all.push_back(carried(p));
    std::sort(all.begin(), all.end());
    return all;
}

// A player line from its fields, each padded to its width: name (w), sex (1), national rating
// (6), FIDE rating (5), birth date (11), title (3), federation (5), club (5), FIDE number (11),
// national number (7, then the line end).
std::string handLine(int width, const std::vector<std::string>& fields) {
    const int widths[] = {width, 1, 6, 5, 11, 3, 5, 5, 11, 7};
    std::string line;
    for (size_t i = 0; i < 10; ++i) {
        std::string f = i < fields.size() ? fields[i] : "";
        f.resize(static_cast<size_t>(widths[i]), ' ');
        line += f;
    }
    return line + "\r\n";
}

constexpr const char* players =
    "players\n"
    " \"Vermeulen, Jan\" 2210 BEL club=123 sex=m title=4 fide=2190 fideid=205001 id=1234 born=14-3-1965\n"
    " \"De Smet, Annelies\" 2035 NED club=101 sex=f title=5 fideid=1234567890 id=1001 born=2-9-1978\n"
    " Nobody 0 sex=0 title=1 fide=1500 born=1990\n"
    " \"Untitled Player With A Rather Long Name\" 1600 LUX title=0 club=9999\n"
    " Grandmaster 2600 GER title=8 fide=2600 born=6-1930\n";

TEST_F(Clipboard, CopyAndPasteCarryEveryFieldInBothCountryModes) {
    for (int country : {0, 1}) {
        ASSERT_TRUE(buildTournament(players));
        tournament.countryMode = static_cast<int16_t>(country);
        if (country == 1) {
            tournament.players[0].nationalId = 0x5678;
            tournament.players[0].nationalIdHigh = 0x12; // 0x125678 = 1201784
        }
        const auto before = carriedByName();
        const std::string text = copyPlayers(allRows());
        int headerLength = 0, lines = 0, width = 0;
        ASSERT_TRUE(parseClipboardHeader(text, headerLength, lines, width));
        EXPECT_EQ(headerLength, 16);
        EXPECT_EQ(lines, 5);
        EXPECT_EQ(width, 40); // the longest name + 1
        EXPECT_EQ(text.size(), 16u + 5u * (40 + 56));

        resetTournament();
        tournament.countryMode = static_cast<int16_t>(country);
        EXPECT_GE(pastePlayers(text), 0);
        EXPECT_EQ(tournament.playerCount, 5);
        EXPECT_EQ(carriedByName(), before) << "country mode " << country;
    }
}

TEST_F(Clipboard, TheLineAsWritten) {
    ASSERT_TRUE(buildTournament("players\n Jan 2210 BEL club=123 sex=m title=4 fide=2190 fideid=205001 id=1234 born=14-3-1965\n"));
    tournament.modified = false;
    const std::string text = copyPlayers(allRows());
    EXPECT_EQ(text, "Bravoni   1  4\r\n"
                    "Jan M 2210 2190 14-03-1965 FM  BEL  123     205001 12343  \r\n");
    EXPECT_TRUE(tournament.modified);
    teamView = true;
    EXPECT_EQ(copyPlayers(allRows()), "");
}

TEST_F(Clipboard, LinesFromOtherLanguagesAndHandMadeLines) {
    // Belgian mode; the name field is 6 wide.
    const std::string text =
        "Bravoni   3  6\r\n" +
        handLine(6, {"Anna", "V", " 1800", "1750", "01-02-1990", "MIF", " NED", "  12", "    123456", "12343"}) +
        handLine(6, {"Bert", "-", "", "", "", "** ", " FR", " abc", "", ""}) +
        handLine(6, {"Cor", "M", " 2000", "   0", "1999", "WGM", " BEL", "   0", "9999999999", "00000"});
    ASSERT_GE(pastePlayers(text), 0);
    ASSERT_EQ(tournament.playerCount, 3);
    const int anna = playerByName("Anna"), bert = playerByName("Bert"), cor = playerByName("Cor");
    EXPECT_EQ(tournament.players[anna].sex, 2);
    EXPECT_EQ(tournament.players[anna].title, 5);
    EXPECT_EQ(tournament.players[anna].nationalId, 1234);
    EXPECT_EQ(tournament.players[anna].club, 12);
    EXPECT_EQ(tournament.players[bert].sex, 0);
    EXPECT_EQ(tournament.players[bert].title, 1);
    EXPECT_EQ(std::string(fieldText(tournament.players[bert].federation)), "FR");
    // Fields without digits read as 0.
    EXPECT_EQ(tournament.players[bert].nationalRating, 0);
    EXPECT_EQ(tournament.players[bert].club, 0);
    EXPECT_EQ(tournament.players[bert].fideId, 0);
    EXPECT_EQ(tournament.players[cor].sex, 1);
    EXPECT_EQ(tournament.players[cor].title, 7);
    EXPECT_EQ(tournament.players[cor].fideId, 2147483647); // ten digits beyond 32 bits never wrap
    EXPECT_EQ(dateDay(tournament.players[cor].birthDate), 0);
    // Numbered by rating as they arrive.
    EXPECT_EQ(tournament.players[cor].pairingNumber, 1);
    EXPECT_EQ(tournament.players[anna].pairingNumber, 2);
}

TEST_F(Clipboard, ALineWithABlankNameGivesNoPlayer) {
    const std::string text = "Bravoni   2  6\r\n" +
                             handLine(6, {"", "M", " 1800", "1750", "", "** ", " BEL", "   0", "", ""}) +
                             handLine(6, {"Anna", "V", " 1800", "1750", "", "** ", " BEL", "   0", "", ""});
    EXPECT_EQ(pastePlayers(text), 0);
    ASSERT_EQ(tournament.playerCount, 1);
    EXPECT_EQ(playerName(0), "Anna");
}

TEST_F(Clipboard, WideNamesFindTheirFieldsAfterALongerHeader) {
    const std::string name(120, 'x');
    ASSERT_TRUE(buildTournament(std::string("players\n ") + name + " 2100 club=77\n"));
    const std::string text = copyPlayers(allRows());
    ASSERT_EQ(text.substr(0, 17), "Bravoni   1 121\r\n");
    resetTournament();
    ASSERT_GE(pastePlayers(text), 0);
    EXPECT_EQ(playerName(0), name);
    EXPECT_EQ(tournament.players[0].nationalRating, 2100);
    EXPECT_EQ(tournament.players[0].club, 77);
}

TEST_F(Clipboard, SameNameAsksAndTheSecondPasteChangesNothing) {
    ASSERT_TRUE(buildTournament("players\n A 2000\n B 1900\n C 1800\n D 1700\n"
                                "round 1: 1-2 1-0, 3-4 =\n"));
    const std::string text = copyPlayers(allRows());
    const auto before = carriedByName();
    for (int i = 0; i < 4; ++i) expectDialog("PASTEPLAYER").inspect([](Dialog& d) { EXPECT_FALSE(getItemText(d, 583).empty()); }).press(581);
    pastePlayers(text);
    EXPECT_EQ(tournament.playerCount, 4);
    EXPECT_EQ(carriedByName(), before);
    EXPECT_EQ(describeRound(0), "1-2 1-0, 3-4 =");
    EXPECT_EQ(tournament.players[0].score, 2);

    // 582 skips, 580 adds a second player of that name.
    expectDialog("PASTEPLAYER").press(582);
    expectDialog("PASTEPLAYER").press(580);
    expectDialog("PASTEPLAYER").press(582);
    expectDialog("PASTEPLAYER").press(582);
    pastePlayers(text);
    EXPECT_EQ(tournament.playerCount, 5);

    // A name that differs in the case of a letter is another player.
    pastePlayers("Bravoni   1  2\r\n" + handLine(2, {"a", "M", " 1500"}));
    EXPECT_EQ(tournament.playerCount, 6);
}

TEST_F(Clipboard, ANewPlayerAfterThreeRoundsIsUnpairedInThem) {
    ASSERT_TRUE(buildTournament("players\n A 2000\n B 1900\n"
                                "round 1: 1-2 1-0\nround 2: 2-1 =\nround 3: 1-2 0-1\n"));
    pastePlayers("Bravoni   1  4\r\n" + handLine(4, {"New", "M", " 2500"}));
    ASSERT_EQ(tournament.playerCount, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_LT(cell(2, r).opponent, 0) << r;
        EXPECT_EQ(cell(2, r).result, codeForfeitLoss) << r;
        EXPECT_EQ(cell(2, r).colour, 0) << r;
        EXPECT_EQ(pairingLineCount(r), 1) << r;
    }
    EXPECT_EQ(tournament.players[2].pairingNumber, 1);
    EXPECT_EQ(tournament.players[2].systemScore, 1000);

    // In a round robin the rating does not move him.
    ASSERT_TRUE(buildTournament("tournament system=2\nplayers\n A 2000\n B 1900\n"));
    pastePlayers("Bravoni   1  4\r\n" + handLine(4, {"New", "M", " 2500"}));
    EXPECT_EQ(tournament.players[2].pairingNumber, 3);
}

TEST_F(Clipboard, CorruptTextsAreRefusedCleanly) {
    const std::string line = handLine(6, {"Anna", "V", " 1800"});
    const std::string corrupt[] = {
        "",
        "Bravoni",
        "Bravoni   1  6",                  // no line end, no lines
        "Bravonx   1  6\r\n" + line,
        "Bravoni   2  6\r\n" + line,        // announces more lines than it holds
        "Bravoni   1  7\r\n" + line,        // lines narrower than announced
        "Bravoni   0  6\r\n",
        "Bravoni  -1  6\r\n" + line,
        "Bravoni   1  1\r\n" + line,
        "Bravoni 9999 6\r\n" + line,
        "Bravoni   1 99999999999999999999\r\n" + line,
        "Bravoni   x  6\r\n" + line,
        "Bravoni" + std::string(60, ' ') + "1 6\r\n" + line,
        std::string("Bravoni \0 1 6\r\n", 16) + line,
    };
    for (const std::string& text : corrupt) {
        resetTournament();
        EXPECT_EQ(pastePlayers(text), -1) << text;
        EXPECT_EQ(lastMessage().textNumber, 213) << text;
        EXPECT_EQ(lastMessage().captionNumber, 212) << text;
        EXPECT_EQ(tournament.playerCount, 0) << text;
    }
}

TEST_F(Clipboard, CutDeletesWithConfirmation) {
    ASSERT_TRUE(buildTournament("players\n A 2000\n B 1900\n C 1800\n D 1700\n"
                                "round 1: 1-2 1-0\n"));
    SortEntrants();
    // Rows hold A, B, C, D; A has a game and stays, B too; C is confirmed, D answered "no".
    expectDialog("CONFIRMDELETE").press(650);
    expectDialog("CONFIRMDELETE").press(652);
    const std::string text = cutPlayers({0, 1, 2, 3});
    EXPECT_EQ(text.substr(0, 16), "Bravoni   4  2\r\n");
    EXPECT_EQ(tournament.playerCount, 3);
    EXPECT_EQ(playerByName("C"), -1);
    EXPECT_GE(playerByName("D"), 0);
    EXPECT_EQ(messageLog().size(), 2u); // text 8 for A and for B
}

} // namespace

// The window's commands reach the same operations: a new player (61), a paste from the
// clipboard (73) and the country of use (141).
TEST_F(Clipboard, WindowCommandsUseTheSameOperations) {
    ASSERT_TRUE(buildTournament("players\n A 2000\n"));
    ASSERT_TRUE(setClipboardText(copyPlayers(allRows())));
    resetTournament();
    runCommand(73);
    ASSERT_EQ(tournament.playerCount, 1);
    EXPECT_EQ(playerName(0), "A");

    expectDialog("NEWPLAYER").type(220, "B").type(221, "2100").press(idOk);
    runCommand(61);
    ASSERT_EQ(tournament.playerCount, 2);
    EXPECT_EQ(tournament.players[1].pairingNumber, 1);

    ASSERT_TRUE(setClipboardText("some other text"));
    runCommand(73);
    EXPECT_EQ(lastMessage().textNumber, 213);
    EXPECT_EQ(tournament.playerCount, 2);

    expectDialog("SETCOUNTRY").click(681).press(idOk);
    runCommand(141);
    EXPECT_EQ(tournament.countryMode, 1);
}

// Commands on the selected row (62, 63, 64) and on the range (71, 72), as the window keeps them.
TEST_F(Clipboard, WindowCommandsOnTheSelection) {
    ASSERT_TRUE(buildTournament("players\n A 2000\n B 1900\n C 1800\n"));
    SortEntrants();
    runCommand(62); // nothing selected: nothing asked
    selectedRow = 2;
    runCommand(64);
    EXPECT_EQ(tournament.players[2].absent, 1);

    // The edited player keeps the selection; his new rating gives him number 1.
    expectDialog("NEWPLAYER").inspect([](Dialog& d) { EXPECT_EQ(getItemText(d, 220), "C"); }).type(221, "2100").press(idOk);
    runCommand(63);
    EXPECT_TRUE(editExisting);
    ASSERT_GE(selectedRow, 0);
    EXPECT_EQ(tournament.order[selectedRow], 2);
    EXPECT_EQ(tournament.players[2].pairingNumber, 1);

    rangeStart = 2;
    rangeEnd = 1; // a range drawn upwards
    runCommand(72);
    std::string text;
    ASSERT_TRUE(getClipboardText(text));
    EXPECT_EQ(text.substr(0, 16), "Bravoni   2  2\r\n");
    EXPECT_EQ(text.substr(16, 1), "B"); // rows 1 and 2 hold B and C
    EXPECT_EQ(rangeStart, 2);

    // A cut deletes what it copied, each with its confirmation, and clears the range.
    expectDialog("CONFIRMDELETE").press(650);
    expectDialog("CONFIRMDELETE").press(652);
    selectedRow = 2;
    runCommand(71);
    EXPECT_EQ(tournament.playerCount, 2);
    EXPECT_EQ(rangeStart, -1);
    EXPECT_EQ(selectedRow, 1); // the last row
    answerMessage(answerYes, 7);
    runCommand(62);
    EXPECT_EQ(tournament.playerCount, 1);
    EXPECT_EQ(selectedRow, 0);

    // In team view the rows are teams: nothing acts on players.
    teamView = true;
    runCommand(62);
    runCommand(63);
    EXPECT_EQ(tournament.playerCount, 1);
}
