// Exports of the lists: the three separators, the columns lining up with the screen's, the header
// block, the standings with all rounds, the web page, and a write that fails.

#include "views/export.h"
#include "views/output.h"

#include "platform/headless/headless.h"
#include "results/ranking.h"
#include "tournament/file.h"
#include "tournament/filebytes.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/normevent.h"
#include "tests/views/textlines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Renders the view that show() has set up. The separator comes in only at exportText, so the
// columns are decided before any text is joined, and one ExportDocument can be rendered in several
// ways.
std::string exported(int separator, bool withHeader = false) {
    ExportDocument document;
    ExportList(document, withHeader);
    return exportText(document, separator);
}

// The export reads global state (tournament, settings, ViewMode), so SetUp gives each test an
// empty tournament and known list options. A test builds its tournament first and calls show()
// after that, so that the sorting has players to work on.
class Export : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        ListOptions& o = settings.listOptions;
        // Settings outlive a test, so the options are put back to their initial values before the
        // two that the expected texts rely on: player numbers such as "( 1)", and "Round 1"
        // without a date.
        o = ListOptions{};
        o.pairingShowNumber = 1;
        o.showRoundDate = 0;
    }
    // listMode follows from the view number: 110, 113 and 123 set it, 86 and 90 clear it.
    // SortEntrants comes last, when both globals already describe the new view.
    void show(int view) {
        ViewMode = int16_t(view);
        listMode = view >= 110;
        SortEntrants();
    }
    // The process id in the name keeps test programs that run at the same time out of each other's
    // files. The closing slash lets tests append a bare file name, and a second call finds the
    // same directory.
    std::string folder() {
        std::string dir = ::testing::TempDir() + "bravoni_export_" + std::to_string(::getpid()) + "/";
        std::filesystem::create_directories(dir);
        return dir;
    }
    void TearDown() override {
        // A failed ASSERT leaves the test body at once, so the write fault is switched off here,
        // where it happens on every way out. remove_all accepts a missing directory, so tests that
        // never called folder() pass through as well.
        fileWriteFaultAfter = -1;
        std::filesystem::remove_all(::testing::TempDir() + "bravoni_export_" + std::to_string(::getpid()));
        HeadlessTest::TearDown();
    }
};

// Player numbers follow the order of the text, not the ratings: 1 is Anand, 2 Carlsen, 3 Kramnik.
// The odd number of players gives a bye, and only one of the three rounds is played.
constexpr const char* threePlayers = R"(
    tournament rounds=3
    players
      Anand 2000
      Carlsen 2100
      Kramnik 1900
    round 1: 1-2 1-0, 3 bye
)";

} // namespace

TEST_F(Export, PairingListWithEachSeparator) {
    ASSERT_TRUE(buildTournament(threePlayers));
    show(90);
    // With tabs or commas both rows must have seven fields. The bye has no opponent number, so its
    // sixth field stays empty: "no opponent,,1 bye".
    struct Case {
        int separator;
        std::vector<std::string> lines;
    } cases[] = {
        {separatorPadded,
         {"Round 1", "  1 Anand   ( 1)  - Carlsen ( 2)      1-0", "  2 Kramnik ( 3)  - no opponent       1 bye"}},
        {separatorTab, {"Round 1", "  1\tAnand\t( 1)\t-\tCarlsen\t( 2)\t1-0", "  2\tKramnik\t( 3)\t-\tno opponent\t\t1 bye"}},
        {separatorComma, {"Round 1", "  1,Anand,( 1),-,Carlsen,( 2),1-0", "  2,Kramnik,( 3),-,no opponent,,1 bye"}},
    };
    for (const Case& c : cases) EXPECT_EQ(linesOf(exported(c.separator)), c.lines) << c.separator;
}

TEST_F(Export, PairingFieldsOfLargeFieldsAndShortCodes) {
    std::string text = "players\n";
    // A hundred players make the highest number three digits long, which widens the number field
    // for everyone: "(  1)" beside "(100)".
    for (int i = 1; i <= 100; ++i) text += "  P" + std::to_string(i) + " 1500\n";
    text += "round 1: 1-100 1-0\n";
    ASSERT_TRUE(buildTournament(text));
    // Copies exactly three bytes, so the third byte of the code is a NUL. That byte must come out
    // as a space, because a NUL in the text would otherwise end up in the exported file.
    std::memcpy(tournament.players[0].federation, "NL\0", 3);
    settings.listOptions.pairingShowCountry = 1;
    show(90);
    const std::string out = exported(separatorPadded);
    EXPECT_EQ(out.find('\0'), std::string::npos) << "a short code is filled with spaces";
    EXPECT_NE(out.find("P1    NL  (  1)"), std::string::npos) << out.substr(0, 200);
    EXPECT_NE(out.find("(100)"), std::string::npos);
}

TEST_F(Export, StandingsHeadingsStandOverTheirColumns) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=3
        players
          "Jansen, Piet" 2000
          Bakker 1900 sex=f absent
          Smit 1800
        round 1: 1-2 1-0, 3 bye
    )"));
    ListOptions& o = settings.listOptions;
    o.showOverallPlace = 1;
    o.showClubName = 0;
    tournament.selection.ratingFilterOn = 1; // all three lie in the range: the overall place shows
    tournament.selection.maxRating = 3000;
    show(113);
    // Every row has as many columns before the name as the heading, with any separator.
    std::vector<std::string> tab = linesOf(exported(separatorTab));
    // The checks below index up to row 4: title, headings, then Jansen and Smit with a point each,
    // and Bakker with none.
    ASSERT_GE(tab.size(), 5u);
    // Counts the tabs to the left of a text, which is its column counted from 0. A missing text
    // gives -1, so it can't pass for the first column.
    auto before = [](const std::string& line, const std::string& what) {
        size_t at = line.find(what);
        return at == std::string::npos ? -1 : int(std::count(line.begin(), line.begin() + long(at), '\t'));
    };
    // Three columns precede the name: the place, the overall place in brackets and the mark for
    // absence. Jansen is present, but his empty mark must still take up a column, or his name
    // would move one to the left.
    EXPECT_EQ(before(tab[1], "Name"), 3);
    EXPECT_EQ(before(tab[2], "Jansen"), 3);
    EXPECT_EQ(before(tab[4], "Bakker"), 3);
    EXPECT_EQ(tab[tab.size() - 1], "* absent");
    // In padded columns the headings start where their columns start.
    std::vector<std::string> padded = linesOf(exported(separatorPadded));
    // The spaces in the cells are part of the check: "2000 " must end after four digits, and " 1.0
    // " must begin with a blank right under the P of "Pts".
    for (auto [heading, cell] : {std::pair{"Name", "Jansen"}, std::pair{"Rating", "2000 "}, std::pair{"Pts", " 1.0 "}}) {
        size_t at = padded[1].find(heading);
        // This has to stop the test, because substr throws when it is given npos as its start.
        ASSERT_NE(at, std::string::npos) << heading;
        EXPECT_EQ(padded[2].substr(at, std::strlen(cell)), cell) << heading << " over: " << padded[2];
    }
    EXPECT_EQ(padded[4].substr(0, 20), "  3  (  3)  * Bakker");
    // A comma inside a name keeps it in one column.
    EXPECT_NE(exported(separatorComma).find(",\"Jansen, Piet\","), std::string::npos);
}

TEST_F(Export, RoundTableLinesUpWithItsHeading) {
    ASSERT_TRUE(buildTournament(threePlayers));
    standingsLayout = 1;
    show(113);
    std::vector<std::string> lines = linesOf(exported(separatorPadded));
    // One heading and three players: this layout has no title line above the headings.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "     Name    Round 1");
    // Carlsen is row 3; two empty float columns (rounds remain) before the total.
    EXPECT_EQ(lines[1], "  1  Anand     3 W 1      1.0");
    // Both start at offset 5, after a three-character place and two spaces.
    EXPECT_EQ(lines[0].find("Name"), lines[1].find("Anand"));
}

TEST_F(Export, HeaderBlock) {
    ASSERT_TRUE(buildTournament(threePlayers));
    EventBlock& e = tournament.event;
    std::strcpy(e.eventName, "Open");
    std::strcpy(e.place, "Leiden");
    std::strcpy(e.arbiterText, "J. Smit");
    std::strcpy(e.timeControl, "90 min");
    // Day, month and year, where year 100 comes out as 1990 in the texts expected below.
    e.startDate = packDate(1, 3, 100);
    e.endDate = e.startDate;
    ListOptions& o = settings.listOptions;
    o.showEventName = o.showPlace = o.showDates = o.showArbiter = o.showTimeControl = 1;
    show(90);
    std::vector<std::string> lines = linesOf(exported(separatorTab, true));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Open, in Leiden, from 01-03-1990 to 01-03-1990");
    // The comma belongs to the header block itself: it stays a comma although the list is exported
    // with tabs.
    EXPECT_EQ(lines[1], "Arbiter: J. Smit,Time control: 90 min");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Round 1");

    ExportDocument document;
    ExportList(document, true);
    // The web page splits the first header line: the event name becomes the heading and the rest a
    // paragraph of its own.
    const std::string page = exportHtml(document);
    EXPECT_NE(page.find("<h1>Open</h1>"), std::string::npos);
    EXPECT_NE(page.find("<p>in Leiden, from 01-03-1990 to 01-03-1990</p>"), std::string::npos);
}

TEST_F(Export, StandingsWithAllRoundsLeaveTheWindowAsItWas) {
    ASSERT_TRUE(buildTournament(std::string(threePlayers) + "round 2: 3-1 =, 2 bye\n"));
    show(110);
    // Round 1 is shown while round 2 is the latest, so an export that leaves the window on the
    // last round it wrote is noticed. The first boards differ too: Anand has white in round 1,
    // Kramnik in round 2.
    tournament.shownRound = 1;
    rebuildPairingList(0);
    // The order and the first board are copied by value, since the export may sort and refill the
    // same global arrays.
    const std::vector<int16_t> order(tournament.order.begin(), tournament.order.begin() + tournament.orderCount);
    const PairingEntry firstBoard = tournament.shownPairings[0];
    ExportDocument document;
    ExportStandingsWithAllRounds(document);
    std::vector<std::string> lines = linesOf(exportText(document, separatorTab));
    // A line that isn't found gives lines.size(). The chain of comparisons ending below that size
    // therefore proves both the order and the presence of all three titles.
    auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    EXPECT_LT(at("Standings after round 2"), at("Round 1"));
    EXPECT_LT(at("Round 1"), at("Round 2"));
    EXPECT_LT(at("Round 2"), long(lines.size()));
    EXPECT_EQ(ViewMode, 110);
    EXPECT_EQ(tournament.shownRound, 1);
    EXPECT_EQ(std::vector<int16_t>(tournament.order.begin(), tournament.order.begin() + tournament.orderCount), order);
    EXPECT_EQ(tournament.shownPairings[0].white, firstBoard.white);
}

TEST_F(Export, WebPageHasATablePerListInUtf8) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=3
        players
          "<Anand & Co>" 2000
          Carlsen 2100
        round 1: 1-2 =
    )"));
    ExportDocument document;
    ExportStandingsWithAllRounds(document);
    const std::string page = exportHtml(document);
    // rfind with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("&lt;Anand &amp; Co&gt;"), std::string::npos);
    EXPECT_NE(page.find("\xC2\xBD-\xC2\xBD"), std::string::npos) << "the draw in UTF-8";
    // In code page 1252 the half is the single byte BD, in UTF-8 it is C2 BD. The first BD before
    // a hyphen must be the second byte of such a pair; a single byte earlier in the page would
    // make the two offsets differ.
    EXPECT_EQ(page.find("\xBD-"), page.find("\xC2\xBD-") + 1) << "no code page 1252 byte left";
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<table>"), 2u); // the standings and round 1
    EXPECT_EQ(count("</table>"), 2u);
    EXPECT_EQ(count("<thead>"), 2u);
    EXPECT_NE(page.find("<caption>Round 1</caption>"), std::string::npos);
    // The heading spans two columns because the name and the player number are separate cells.
    EXPECT_NE(page.find("<th scope=\"col\" colspan=\"2\">White</th>"), std::string::npos) << "the pairing list's header";
}

TEST_F(Export, AWriteThatFailsIsToldAndLeavesTheOldFileWhole) {
    ASSERT_TRUE(buildTournament(threePlayers));
    show(113);
    const std::string dir = folder(), path = dir + "LIST.TXT";
    ASSERT_EQ(WriteTournamentOutput(path, outputCurrentList), 1);
    std::vector<uint8_t> before;
    ASSERT_TRUE(readWholeFile(path, before));

    settings.layout.exportSeparator = separatorPadded; // other bytes than the file holds
    fileWriteFaultAfter = 10;
    EXPECT_EQ(WriteTournamentOutput(path, outputCurrentList), 0);
    // Number 14 is also the message for a refused overwrite, so the path in the text is checked as
    // well.
    EXPECT_EQ(lastMessage().textNumber, 14);
    EXPECT_NE(lastMessage().text.find(path), std::string::npos);
    std::vector<uint8_t> after;
    ASSERT_TRUE(readWholeFile(path, after));
    EXPECT_EQ(after, before);
    // LIST.TXT must be the only entry: a failed write may not leave a partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    // The tournament file goes through the same operation, in both layouts.
    fileWriteFaultAfter = -1;
    // Both layouts begin with their version as four characters, which is enough to tell which one
    // was written.
    for (auto [kind, version] : {std::pair{outputTournament, "3.07"}, std::pair{outputTournament210, "2.10"}}) {
        ASSERT_EQ(WriteTournamentOutput(dir + "T.VAZ", kind), 1);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(readWholeFile(dir + "T.VAZ", bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), version);
    }
}

TEST_F(Export, TheTournamentsOwnFileIsNotReplacedByAnExport) {
    ASSERT_TRUE(buildTournament(threePlayers));
    show(113);
    const std::string dir = folder();
    ASSERT_EQ(WriteTournamentOutput(dir + "T.VAZ", outputTournament), 1);
    currentDirectory = dir;
    currentFileName = "T.VAZ";
    // The link has another name but leads to the same file, so comparing the paths as text would
    // not recognise it.
    std::filesystem::create_symlink(dir + "T.VAZ", dir + "LINK.TXT");
    std::vector<uint8_t> before, after;
    ASSERT_TRUE(readWholeFile(dir + "T.VAZ", before));
    for (const char* name : {"T.VAZ", "LINK.TXT"})
        for (int kind : {outputCurrentList, outputDutchReport}) {
            EXPECT_EQ(WriteTournamentOutput(dir + name, kind), 0) << name;
            EXPECT_EQ(lastMessage().textNumber, 14);
            // These words tell the refusal apart from a failed write, which has the same message
            // number.
            EXPECT_NE(lastMessage().text.find("own file"), std::string::npos) << lastMessage().text;
        }
    ASSERT_TRUE(readWholeFile(dir + "T.VAZ", after));
    EXPECT_EQ(after, before);
    // Saving the tournament there is what its file is for.
    EXPECT_EQ(WriteTournamentOutput(dir + "T.VAZ", outputTournament), 1);
    EXPECT_EQ(WriteTournamentOutput(dir + "LIST.TXT", outputCurrentList), 1);
    // Both globals outlive the test, while the folder they name is removed.
    currentDirectory.clear();
    currentFileName.clear();
}

TEST_F(Export, ExportCommandsTakeTheFormatFromTheSaveDialog) {
    ASSERT_TRUE(buildTournament(threePlayers));
    show(113);
    const std::string dir = folder();
    // The answer must be ready before the command runs, because the command opens the dialog
    // itself. The name has no extension: the chosen filter supplies ".htm" here, and ".TXT" for
    // the second export.
    answerFileChoice(dir + "standings", webPageFilterIndex);
    exportListCommand(75);
    ASSERT_FALSE(fileChoiceLog().empty());
    EXPECT_EQ(fileChoiceLog().back().filterIndex, 2) << "the text files are offered first";
    EXPECT_EQ(fileChoiceLog().back().fileName, "");
    std::vector<uint8_t> page;
    ASSERT_TRUE(readWholeFile(dir + "standings.htm", page));
    EXPECT_EQ(std::string(page.begin(), page.begin() + 15), "<!DOCTYPE html>");

    answerFileChoice(dir + "all");
    exportListCommand(74);
    std::vector<uint8_t> text;
    ASSERT_TRUE(readWholeFile(dir + "all.TXT", text));
    EXPECT_NE(std::string(text.begin(), text.end()).find("\r\nRound 1\r\n"), std::string::npos) << "every round follows";
    // The extension typed by the user wins over the filter, in capitals too: filter 2 stands for
    // text, yet "list.HTML" gives a web page.
    EXPECT_EQ(exportFormatOf("list.HTML", 2), ExportFormat::html);
    EXPECT_EQ(exportFormatOf("list.txt", 2), ExportFormat::text);
}

// Five names split into three and two, so the last line has only its left half. A player with a
// bye has "bye" in place of a board and colour.
TEST_F(Export, PairingsByNameInTwoColumns) {
    ASSERT_TRUE(buildTournament(R"(
        players
          Ede 1500 section=1
          Bob 1500 section=1
          Cas 1500 section=2
          Dirk 1500 section=2
          Ann 1500 section=2
        round 1: 1-2 1-0, 3-4 =, 5 bye
    )"));
    tournament.pairBySection = 1;
    // Board numbers start again in each section, so both games are on board 10: Ede against Bob in
    // section 1 and Cas against Dirk in section 2.
    tournament.firstBoardNumber = 10;
    show(86);
    // Alphabetical, the first half in the first column; board numbers as the pairing list has them.
    EXPECT_EQ(linesOf(exported(separatorPadded)), (std::vector<std::string>{
                                                      "Pairings by name, Round 1",
                                                      "Ann    bye           Dirk   10  B",
                                                      "Bob    10  B         Ede    10  W",
                                                      "Cas    10  W",
                                                  }));
}

TEST_F(Export, NormOverviewWithAnOpenNormOnALineOfItsOwn) {
    ASSERT_TRUE(buildTournament(nineMasters("Cand", 11, {"=", "=", "=", "=", "=", "=", "=", "=", "0-1"})));
    tournament.event.ratedEvent = 1;
    show(123);
    std::vector<std::string> lines = linesOf(exported(separatorTab));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Title norms");
    EXPECT_EQ(lines[2], "Cand\tIM\t2431\t 1.5\t0");
    // The second entry for the same player leaves the name empty but keeps its tab, so both rows
    // have five fields and the norm stays in the second column.
    EXPECT_EQ(lines[3], "\tIM\t2281\t 2.0\t0");
}
