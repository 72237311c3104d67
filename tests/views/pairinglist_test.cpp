// The pairing lists as drawn: the fields of each side, byes, the match systems' scores,
// sections, team headings, every round at once, and the pairings by name with their paging.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/render.h"

#include "platform/headless/recording_canvas.h"
#include "results/ranking.h"
#include "results/teamresults.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the pairing lists as text on a recording canvas. A test builds a tournament, showRound
// makes one round's pairings current, paintList draws them, and rowText or rowOf finds lines by
// their height, at 16 pixels a line. The lists by name sort the entrants instead, and the paged
// one calls DrawList itself for each page. Expected lines are mostly exact to the blank, so a
// changed field width shifts what follows it and fails the comparison.
class PairingListDrawing : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        prepareViews();
    }
    // shownRound counts from 1, while rebuildPairingList takes the round from 0. The tournament
    // must be built first.
    void showRound(int round) {
        tournament.shownRound = static_cast<int16_t>(round);
        rebuildPairingList(round - 1);
        ViewMode = 90;
        listMode = false;
    }
};

// The first board of a list drawn from the top lies five lines down.
constexpr int firstBoardY = 5 * 16;

TEST_F(PairingListDrawing, EachOptionAddsItsFieldAfterTheName) {
    ASSERT_TRUE(buildTournament(R"(
        players
          Anand 2780 IND title=8
          Carlsen 2850 NOR
        round 1: 1-2 1-0
    )"));
    ListOptions& o = settings.listOptions;
    o.pairingShowNumber = 0;
    showRound(1);
    // Board number, 4 characters; white's side and " - " over the player column (the name
    // column of "Carlsen" + 1 = 8 characters and the fields shown); black's side; 5 characters
    // more and the result.
    struct Case {
        // The option to switch on, or null for the plain line. There white's side and the dash end
        // after 4 + 8 + 3 = 15 characters, and the result starts at 15 + 8 + 5 = 28.
        int16_t ListOptions::*option;
        const char* line;
    } cases[] = {
        {nullptr, "1   Anand    - Carlsen      1-0"},
        {&ListOptions::pairingShowNumber, "1   Anand   (1)   - Carlsen (2)       1-0"},
        {&ListOptions::pairingShowRating, "1   Anand   (2780) - Carlsen (2850)     1-0"},
        {&ListOptions::pairingShowScore, "1   Anand   (1.0)  - Carlsen (0.0)      1-0"},
        {&ListOptions::pairingShowTitle, "1   GM  Anand    -     Carlsen      1-0"},
        {&ListOptions::pairingShowCountry, "1   Anand   IND  - Carlsen NOR      1-0"},
    };
    // On each side the number takes 5 characters, rating and score 6, title and country 4. The
    // title stands before the name, and Carlsen, who has none here, gets four blanks in its place.
    for (const Case& c : cases) {
        // One field is shown at a time. A failed EXPECT does not leave the loop, so the options
        // are put back for the next case either way.
        ListOptions saved = o;
        if (c.option) o.*(c.option) = 1;
        RecordingCanvas canvas = paintList();
        EXPECT_EQ(rowText(canvas, firstBoardY), c.line);
        EXPECT_EQ(rowText(canvas, 3 * 16), "Round 1");
        o = saved;
    }
}

TEST_F(PairingListDrawing, ByesAndTheScoresOfTheMatchSystems) {
    ASSERT_TRUE(buildTournament(R"(
        players
          A
          B
          C
        round 1: 1-2 1-0, 3 bye
        round 2: 2-3 0-1, 1 half
    )"));
    settings.listOptions.pairingShowNumber = 0;
    showRound(1);
    // One-letter names still get a column of six, so the points start at 4 + 6 + 3 + 6 + 5 = 24.
    // Black's side stays blank.
    EXPECT_EQ(rowText(paintList(), firstBoardY + 16), "2   C      -            1 bye");
    showRound(2);
    EXPECT_EQ(rowText(paintList(), firstBoardY + 16), "2   A      -            \xBD bye");

    // The same line in a system of matches: the encounter's game points.
    ASSERT_TRUE(buildTournament(R"(
        tournament system=1 boards=4
        players
          X
          Y
          Z
        round 1: 1-2, 3 bye
    )"));
    settings.listOptions.pairingShowNumber = 0;
    showRound(1);
    // Scores go in as half points: 5 and 3 print as 2.5 and 1.5, together the four games of the
    // match.
    ASSERT_TRUE(EnterEncounterScore(0, 0, 5, 3));
    // Each entrant has roundCapacity slots in a row, so this is entrant 2 in the first round. The
    // value counts half points too, and 4 prints as 2.0.
    tournament.encounterGames[2 * tournament.roundCapacity] = 4; // Z's bye: two game points
    RecordingCanvas canvas = paintList();
    EXPECT_EQ(rowText(canvas, firstBoardY), "1   X      - Y          2.5 - 1.5");
    EXPECT_EQ(rowText(canvas, firstBoardY + 16), "2   Z      -            2.0 - bye");
}

TEST_F(PairingListDrawing, SectionsRestartTheNumbersAfterAHalfLineFromTheFirstBoardNumber) {
    ASSERT_TRUE(buildTournament(R"(
        players
          A section=1
          B section=1
          C section=1
          D section=1
          E section=2
          F section=2
        round 1: 1-2 1-0, 3-4 =, 5-6 0-1
    )"));
    tournament.pairBySection = 1;
    tournament.firstBoardNumber = 10;
    settings.listOptions.pairingShowNumber = 0;
    showRound(1);
    RecordingCanvas canvas = paintList();
    EXPECT_EQ(rowOf(canvas, "A"), firstBoardY);
    EXPECT_EQ(rowOf(canvas, "C"), firstBoardY + 16);
    // Two boards of 16 pixels and a gap of 8 put E at 80 + 40 = 120.
    EXPECT_EQ(rowOf(canvas, "E"), firstBoardY + 2 * 16 + 8);
    EXPECT_EQ(rowText(canvas, firstBoardY).substr(0, 2), "10");
    EXPECT_EQ(rowText(canvas, firstBoardY + 16).substr(0, 2), "11");
    EXPECT_EQ(rowText(canvas, firstBoardY + 2 * 16 + 8).substr(0, 2), "10");
}

TEST_F(PairingListDrawing, TeamMatchesHaveAHeadingAndSwappedColoursKeepEachTeamOnItsSide) {
    ASSERT_TRUE(buildTournament(R"(
        tournament boards=2
        players
          A1
          A2
          B1
          B2
        teams
          Alfa 1 2
          Beta 3 4
        round 1: 1-3 1-0, 4-2 1-0
    )"));
    // This hides the players' own numbers. The (1) and (2) in the lines below are team numbers: B1
    // is player 3 but shows Beta's 2.
    settings.listOptions.pairingShowNumber = 0;
    showRound(1);
    RecordingCanvas plain = paintList();
    // The heading takes the line where the first board would be and moves the boards down by one.
    // Its dash lines up with theirs, after 4 + 6 + 4 characters and a blank.
    EXPECT_EQ(rowText(plain, firstBoardY), "    Alfa       - Beta");
    EXPECT_EQ(rowText(plain, firstBoardY + 16), "1   A1    (1)  - B1    (2)      1-0");
    EXPECT_EQ(rowText(plain, firstBoardY + 32), "2   B2    (2)  - A2    (1)      1-0");
    settings.teamColoursSwapped = 1;
    RecordingCanvas swapped = paintList();
    // B2 has white on this board and won. With A2 kept in Alfa's column the result has to turn
    // with the names.
    EXPECT_EQ(rowText(swapped, firstBoardY + 32), "2   A2    (1)  - B2    (2)      0-1");
}

TEST_F(PairingListDrawing, NothingBeforeTheFirstRoundAndEveryRoundForTheWholeEvent) {
    ASSERT_TRUE(buildTournament(R"(
        players
          A
          B
        round 1: 1-2 1-0
        round 2: 2-1 =
        round 3: 1-2 0-1
    )"));
    // Set directly, since showRound(0) would ask for round index -1. Not even a title may be
    // drawn.
    tournament.shownRound = 0;
    ViewMode = 90;
    EXPECT_TRUE(paintList().ops.empty());

    showRound(2);
    // Must come after showRound, which sets the view to 90.
    ViewMode = 128;
    RecordingCanvas all = paintList(0, 2000);
    int y1 = rowOf(all, "Round 1"), y2 = rowOf(all, "Round 2"), y3 = rowOf(all, "Round 3");
    ASSERT_GT(y1, 0);
    EXPECT_EQ(y2 - y1, 4 * 16); // two lines before a heading, one after it, one board
    EXPECT_EQ(y3 - y2, 4 * 16);
    // The board lies two lines below its heading, and the name starts after the four characters of
    // the board number. Round 2 is the one where B has white, so this line cannot come from
    // another round.
    EXPECT_EQ(rowText(all, y2 + 32).substr(4, 1), "B");
    EXPECT_EQ(rowText(all, y3 + 32).substr(rowText(all, y3 + 32).size() - 3), "0-1");
    // The shown round's list is back.
    EXPECT_EQ(tournament.shownPairings[0].white, 1);
}

// Pairings by name: n players listed in two columns of the names, board and colour.
std::string players(int n) {
    // The names have equal length and rising numbers, so sorting by name keeps the order of entry.
    std::string text = "players\n";
    for (int i = 1; i <= n; ++i) text += "  N" + std::to_string(100 + i) + "\n";
    text += "round 1:";
    // Neighbours meet: n = 5 gives 1-2 and 3-4, and the last player gets the bye.
    for (int i = 1; i + 1 <= n; i += 2) text += (i > 1 ? ", " : " ") + std::to_string(i) + "-" + std::to_string(i + 1);
    if (n % 2) text += ", " + std::to_string(n) + " bye";
    return text + "\n";
}

TEST_F(PairingListDrawing, ByNameTwoColumnsAndAnOddCountLeavesTheLastPlaceEmpty) {
    ASSERT_TRUE(buildTournament(players(5)));
    tournament.shownRound = 1;
    ViewMode = 86;
    SortEntrants();
    RecordingCanvas canvas = paintList();
    EXPECT_EQ(rowText(canvas, 3 * 16), "       Pairings by name, Round 1");
    // Names run down the first column before the second. Five names need three rows, so N104
    // stands beside N101.
    EXPECT_EQ(rowText(canvas, 4 * 16), "  N101    1  W         N104    2  B");
    EXPECT_EQ(rowText(canvas, 5 * 16), "  N102    1  B         N105   bye");
    EXPECT_EQ(rowText(canvas, 6 * 16), "  N103    2  W");
    // Whole-number division gives 2 + 4 = 6, the line N103 stands on, counted from 0 at the top.
    EXPECT_EQ(listLines, 5 / 2 + 4);
}

TEST_F(PairingListDrawing, ByNameOnPagesEachPageShowsABlockOfConsecutivePlaces) {
    ASSERT_TRUE(buildTournament(players(100)));
    tournament.shownRound = 1;
    ViewMode = 86;
    SortEntrants();
    // Pages with room for 30 name rows below the heading lines of the first page.
    DeviceCaps page;
    page.horzRes = testClientWidth;
    page.widthMm = 271;
    page.heightMm = 0; // no top margin
    // 34 lines of 16 pixels, 544 in all.
    const int pageHeight = (4 + 30) * 16;
    page.vertRes = pageHeight;
    auto names = [&](int p) {
        RecordingCanvas paper(page);
        // Page p is the same list moved up by p page heights. A new canvas for each page keeps the
        // texts of one page out of the next.
        DrawList(paper, 0, -pageHeight * p, testClientWidth, pageHeight);
        std::vector<std::string> shown;
        // Only lines that begin with exactly this prefix are name rows; the title begins with more
        // blanks.
        for (const std::string& line : pictureLines(paper))
            if (line.rfind("  N", 0) == 0) shown.push_back(line);
        return shown;
    };
    std::vector<std::string> first = names(0), second = names(1);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(first.front().substr(0, 6), "  N101");
    // The right column starts at character 23. With 30 rows on the page it begins 30 places after
    // N101.
    EXPECT_EQ(first.front().substr(23, 4), "N131");
    EXPECT_EQ(first.back().substr(23, 4), "N160");
    // 40 names are left. They are divided evenly, 20 in each column, although the page has room
    // for longer columns.
    ASSERT_EQ(second.size(), 20u);
    EXPECT_EQ(second.front().substr(0, 6), "  N161");
    EXPECT_EQ(second.front().substr(23, 4), "N181");
    EXPECT_EQ(second.back().substr(23, 4), "N200");
}

} // namespace
