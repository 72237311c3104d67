// The columns of the lists: rows under a selection, the standings title, which columns a list
// shows with their cells, the round-by-round cells and the board numbers of a pairing list.

#include "views/listcolumns.h"

#include "results/ranking.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include "tests/support/fixture.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the lists as data rather than as pictures: each test builds a small tournament from text,
// sets options and compares rows, columns and cell texts with fixed values. The standings tests
// call showList to sort the entrants; listRows, listLayout or roundTable then read that order, and
// listCellText combines a column of the layout with a row. The pairing tests need no sort and read
// pairingLines straight after building. Options, selection, view and order are shared globals, so
// they must be set before the call that reads them.
class ListColumns : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
    }
    // Sorting fills tournament.order again from the full field, so a call also undoes an earlier
    // compactOrderList. The view is set first because SortEntrants takes no arguments and works
    // from globals.
    void showList(int view) {
        ViewMode = int16_t(view);
        listMode = true;
        SortEntrants();
    }
};

std::vector<ListColumn> kinds(const ListLayout& layout) {
    std::vector<ListColumn> out;
    for (const ListColumnLayout& c : layout.columns)
        out.push_back(c.column);
    return out;
}

// The result refers into layout, which must outlive its use. A missing column fails the test
// without ending it, and the static empty column then gives the caller something valid to refer
// to; a fatal ASSERT cannot be used in a function that returns a value.
const ListColumnLayout& columnOf(const ListLayout& layout, ListColumn kind) {
    for (const ListColumnLayout& c : layout.columns)
        if (c.column == kind) return c;
    static ListColumnLayout none;
    ADD_FAILURE() << "column not shown";
    return none;
}

} // namespace

TEST_F(ListColumns, SelectionNumbersTheShownRowsAndKeepsTheOverallPlace) {
    ASSERT_TRUE(buildTournament(R"(
        players
          A 2000
          B 1900 sex=f
          C 1800
          D 1700
        round 1: 1-2 1-0, 3-4 1-0
    )"));
    settings.listOptions.showOverallPlace = 1;
    tournament.selection.sexFilter = 1; // men only: B (place 2) is left out
    showList(113);
    // Taken once from the full order and reused for each compaction in the loop below, so the
    // positions passed there count in the order of four, also after the first pass has shortened
    // tournament.order.
    ListRows rows = listRows();
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[2].place, 3);
    EXPECT_EQ(rows.rows[2].overallPlace, 4);
    EXPECT_EQ(kinds(listLayout())[1], ListColumn::overallPlace);

    // Written back as the screen does: the selected row follows its entry; the row of an
    // entry left out is cleared when another one moves onto it. Order: A, C, B, D.
    for (auto [before, after] : {std::pair{3, 2}, std::pair{2, -1}, std::pair{0, 0}}) {
        int selected = before;
        compactOrderList(rows, &selected);
        EXPECT_EQ(selected, after) << before;
    }
    EXPECT_EQ(tournament.orderCount, 3);
    // D's overall place stays behind in keizerValue; from its position in the shortened order
    // alone it would be 3.
    EXPECT_EQ(tournament.players[3].keizerValue, 4);
    // A list compacted before still tells the overall places from what was kept.
    EXPECT_EQ(listRows().rows[2].overallPlace, 4);

    // Women only: B alone is left, on the first row. A selection or a range end on an entry left
    // out goes, also where it lay past the rows that are left; a range keeps both ends or none.
    tournament.selection.sexFilter = 2;
    // Positions count in the full order A, C, B, D. In the second case B moves from 2 to 0. In the
    // third B is the end of the range 0 to 2, but A at its start is left out, so both ends become
    // -1.
    struct Case {
        int selected, first, last;
        int selectedAfter, firstAfter, lastAfter;
    } const cases[] = {{3, 1, 3, -1, -1, -1}, {2, 2, 2, 0, 0, 0}, {1, 0, 2, -1, -1, -1}};
    for (const Case& c : cases) {
        // Each case needs the full order back, since the compaction before it left one entry.
        showList(113);
        int selected = c.selected, first = c.first, last = c.last;
        compactOrderList(listRows(), &selected, &first, &last);
        EXPECT_EQ(selected, c.selectedAfter) << c.selected;
        EXPECT_EQ(first, c.firstAfter) << c.selected;
        EXPECT_EQ(last, c.lastAfter) << c.selected;
    }
    EXPECT_EQ(tournament.orderCount, 1);
}

TEST_F(ListColumns, StandingsAfterARoundOfOnlyByesAreProvisional) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=6
        players
          A 2000
          B 1900
          C 1800
        round 1: 1-2 1-0, 3 bye
        round 2: 2-3 1-0, 1 bye
        round 3: 3-1 =, 2 bye
        round 4: 1-2 0-1, 3 bye
        round 5: 1 bye
    )"));
    settings.listOptions.showGamesPlayed = 0;
    showList(113);
    ListLayout layout = listLayout();
    // Round 5 holds one bye and no game, so the standings stay at round 4.
    EXPECT_TRUE(layout.state.provisional);
    EXPECT_EQ(layout.state.round, 4);
    EXPECT_EQ(layout.state.title, "Standings after round 4");
    // A has 1 + 1 + ½ + 0 + the bye of round 5: the bye is not counted yet.
    ListRow a{0, 1, 1, 0};
    EXPECT_EQ(listCellText(layout, columnOf(layout, ListColumn::score), a), " 2.5");
    settings.listOptions.showGamesPlayed = 1;
    // With the option on, the bye of round 5 counts too: 2.5 + 1 = 3.5. The layout is taken again
    // because its state holds the round it stands for.
    layout = listLayout();
    EXPECT_EQ(listCellText(layout, columnOf(layout, ListColumn::score), a), " 3.5");
}

TEST_F(ListColumns, OptionalColumnsAndTheirCells) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=3 country=1
        players
          "Jansen, Piet" 2100 NED club=0 title=6 sex=m fideid=1234567 born=5-3-1970
          Smit 1900 NED club=12 sex=f
        round 1: 1-2 1-0
    )"));
    tournament.players[0].nationalId = 0x2345;
    tournament.players[0].nationalIdHigh = 1; // Dutch membership number 65536 + 9029
    ListOptions& o = settings.listOptions;
    // Starting from the default options keeps the exact column list below independent of what was
    // in settings before.
    o = ListOptions{};
    o.showClubName = 0;
    o.showClubNumber = 1;
    o.showIdNumber = 1;
    o.showFideId = 1;
    o.showBirthDate = 1;
    o.showPerformance = 1;
    showList(113);
    ListLayout layout = listLayout();
    // The whole vector is compared, so the order counts as well: a column added, lost or moved
    // fails here.
    EXPECT_EQ(kinds(layout), (std::vector<ListColumn>{ListColumn::place, ListColumn::mark, ListColumn::name,
                                                       ListColumn::rating, ListColumn::title, ListColumn::sex,
                                                       ListColumn::birthDate, ListColumn::clubNumber,
                                                       ListColumn::country, ListColumn::nationalNumber,
                                                       ListColumn::fideId, ListColumn::score, ListColumn::games,
                                                       ListColumn::performance}));
    // "Jansen, Piet" has 12 characters, and one blank follows the longest name.
    EXPECT_EQ(layout.nameChars, 13);
    ListRow jansen{0, 1, 1, 0}, smit{1, 2, 2, 1};
    // A value of zero or none gives an empty text, not "0": Jansen's club 0, Smit's missing
    // membership and FIDE numbers. Numbers that are present are filled out to a fixed width, 74565
    // with zeros to seven digits and the FIDE number with blanks to ten.
    struct Case {
        ListColumn column;
        const ListRow& row;
        const char* text;
    } cases[] = {
        {ListColumn::rating, jansen, "2100"},        {ListColumn::title, jansen, "IM"},
        {ListColumn::sex, smit, "F"},                {ListColumn::birthDate, jansen, "05-03-1970"},
        {ListColumn::clubNumber, jansen, ""},        {ListColumn::clubNumber, smit, "12"},
        {ListColumn::country, smit, "NED"},          {ListColumn::nationalNumber, jansen, "0074565"},
        {ListColumn::nationalNumber, smit, ""},      {ListColumn::fideId, jansen, "   1234567"},
        {ListColumn::fideId, smit, ""},              {ListColumn::score, jansen, " 1.0"},
        {ListColumn::games, smit, " 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listCellText(layout, columnOf(layout, c.column), c.row), c.text) << int(c.column);
    EXPECT_EQ(listHeadingText(columnOf(layout, ListColumn::birthDate)), "Birth date");
    EXPECT_EQ(listHeadingText(columnOf(layout, ListColumn::nationalNumber)), "Nat. nr");

    tournament.countryMode = 0; // Belgian form: the number with its check digit
    tournament.players[1].nationalId = 1234;
    // The layout made before countryMode changed is used again, so the form is chosen when the
    // text is asked for. 1234 and one check digit make five characters, where the Dutch form above
    // has seven.
    EXPECT_EQ(listCellText(layout, columnOf(layout, ListColumn::nationalNumber), smit).size(), 5u);
}

TEST_F(ListColumns, RoundByRoundCells) {
    ASSERT_TRUE(buildTournament(R"(
        tournament rounds=3
        players
          A 2000
          B 1900
          C 1800
        round 1: 1-2 1-0, 3 bye
        round 2: 3-1 =, 2 bye
    )"));
    showList(113);
    RoundTable table = roundTable();
    ASSERT_EQ(table.entrants.size(), 3u);
    EXPECT_TRUE(table.floats);
    // Entrants and rounds count from 0 in the order of the text above, but a cell names the
    // opponent by his row in the table, hence rowOf.
    const int a = 0, b = 1, c = 2;
    const int rowB = table.rowOf[b];
    RoundTableCell won = roundTableCell(table, a, 0);
    EXPECT_EQ(won.opponent, "  " + std::to_string(rowB));
    EXPECT_EQ(won.colour, "W");
    EXPECT_EQ(won.points, "1");
    RoundTableCell drew = roundTableCell(table, a, 1);
    EXPECT_EQ(drew.colour, "B");
    EXPECT_EQ(drew.points, "\xBD");
    RoundTableCell bye = roundTableCell(table, c, 0);
    // A bye shows opponent 0 and a dash for the colour but still gives its point, so C's total is
    // 1 + ½ = 1.5.
    EXPECT_EQ(bye.opponent, "  0");
    EXPECT_EQ(bye.colour, "-");
    EXPECT_EQ(bye.points, "1");
    EXPECT_EQ(roundTableTotal(table, c), "1.5");
    // The argument counts half points: 3 is one and a half, written with the single byte 0xBD for
    // ½. Zero is written out, not left blank.
    EXPECT_EQ(halfPointsText(3), "1\xBD");
    EXPECT_EQ(halfPointsText(0), "0");
}

TEST_F(ListColumns, PairingListNumbersBoardsBySectionFromTheFirstBoardNumber) {
    ASSERT_TRUE(buildTournament(R"(
        players
          A 2000 section=1
          B 1900 section=1
          C 1800 section=1
          D 1700 section=1
          E 1600 section=2
          F 1500 section=2
        round 1: 1-2 1-0, 3-4 =, 5-6 0-1
    )"));
    tournament.pairBySection = 1;
    tournament.firstBoardNumber = 10;
    std::vector<PairingLine> lines = pairingLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].boardNumber, 10);
    EXPECT_EQ(lines[1].boardNumber, 11);
    // Board 5-6 opens section 2, so its number goes back to 10 instead of on to 12. The result is
    // padded with blanks to six characters.
    EXPECT_TRUE(lines[2].sectionStart);
    EXPECT_EQ(lines[2].boardNumber, 10);
    EXPECT_EQ(pairingResultText(lines[2]), "0-1   ");
}

TEST_F(ListColumns, SwappedTeamColoursShowTheResultFromTheLeftHandSide) {
    ASSERT_TRUE(buildTournament(R"(
        tournament boards=2
        players
          A1 2000
          A2 1900
          B1 1800
          B2 1700
        teams
          "Team A" 1 2
          "Team B" 3 4
        round 1: 1-3 1-0, 4-2 1-0
    )"));
    settings.teamColoursSwapped = 1;
    std::vector<PairingLine> lines = pairingLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].homeTeam, 0);
    EXPECT_EQ(lines[0].awayTeam, 1);
    EXPECT_FALSE(lines[0].swapped);
    // On the second board B2 of the away team has white. To keep Team A on the left the sides are
    // turned: black's A2 comes first, and white's 1-0 reads 0-1. The first board has A1 as white
    // and stays as it is.
    ASSERT_TRUE(lines[1].swapped);
    const PairingEntry& second = tournament.shownPairings[1];
    EXPECT_EQ(lines[1].left, second.black);
    EXPECT_EQ(pairingResultText(lines[1]).substr(0, 3), "0-1");
}
