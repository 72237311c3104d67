// The player, team and standings lists as drawn: the title line, every column under its
// heading, the rows a selection leaves, the absent mark's footnote, the teams with their
// members, and the forecast.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/render.h"

#include "pairing/roundrobin.h"
#include "platform/headless/recording_canvas.h"
#include "registration/teams.h"
#include "results/ranking.h"
#include "results/tiebreak.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StandingsDrawing : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        prepareViews();
    }
    RecordingCanvas show(int view) {
        ViewMode = static_cast<int16_t>(view);
        listMode = true;
        SortEntrants();
        return paintList();
    }
};

constexpr int titleY = 3 * 16, headingY = 4 * 16, firstRowY = 5 * 16;

const char* const threeRounds = R"(
    tournament rounds=3
    players
      Anand 2780 IND title=8 club=5 sex=m born=1-12-1969 fideid=5000017
      Carlsen 2850 NOR sex=m
      Caruana 2800 USA absent
      Ding 2790 CHN
    round 1: 1-2 1-0, 3-4 =
    round 2: 2-3 0-1, 4-1 =
)";

TEST_F(StandingsDrawing, EveryColumnStandsUnderItsHeading) {
    ASSERT_TRUE(buildTournament(threeRounds));
    ListOptions& o = settings.listOptions;
    o = ListOptions{};
    for (int16_t ListOptions::*option :
         {&ListOptions::showSection, &ListOptions::showBirthDate, &ListOptions::showClubNumber,
          &ListOptions::showIdNumber, &ListOptions::showFideId, &ListOptions::showPerformance,
          &ListOptions::showScoreMinusExpected})
        o.*option = 1;
    tournament.players[0].nationalId = 1234;
    RecordingCanvas canvas = show(114);
    EXPECT_EQ(rowText(canvas, titleY), "Standings after round 2");
    // Name at 7 over 8 characters, then the columns at their advances: section 4, rating 7,
    // title 6, sex 4, birth date 11, club 14, club number 5 (no heading), country 8, national
    // number 10, FIDE number 11, points 5, games 3, performance 6, W-We 6, tie-breaks 6 each.
    EXPECT_EQ(rowText(canvas, headingY),
              "       Name    Sec Rating Title Sex Birth date Club               Country Nat. nr   FIDE ID"
              "    Pts  Gm Perf  W-We  Buch  MBuc  SB    Prog  Lot");
    const std::string anand = rowText(canvas, firstRowY);
    // The Belgian national number with its check digit; the FIDE number right-aligned in ten.
    EXPECT_EQ(anand.substr(0, 94), "  1    Anand    1  2780   GM    M   01-12-1969               5    IND     12343        5000017");
    // Each cell starts where its heading does.
    for (const char* heading : {"Rating", "Title", "Birth date", "Country", "FIDE ID", "Pts", "Gm", "Buch", "Lot"}) {
        const CanvasOp* h = canvas.findText(heading);
        ASSERT_NE(h, nullptr) << heading;
        bool below = false;
        for (const CanvasOp* cell : canvas.textsOnRow(firstRowY)) below = below || cell->x1 == h->x1;
        EXPECT_TRUE(below) << heading;
    }
    EXPECT_EQ(listWidth, testMargin + 8 * (7 + 8 + 4 + 7 + 6 + 4 + 11 + 14 + 5 + 8 + 10 + 11 + 5 + 3 + 6 + 6 + 5 * 6));
}

TEST_F(StandingsDrawing, TheTitleSaysHowFarTheStandingsGo) {
    struct Case {
        const char* rounds;
        int16_t showScore;
        const char* title;
    } cases[] = {
        {"", 1, "List of players"},
        {"round 1: 1-2 1-0, 3-4 =", 0, "List of players"},
        {"round 1: 1-2 1-0, 3-4 =", 1, "Standings after round 1"},
        {"round 1: 1-2 1-0, 3-4 =\nround 2: 1-3, 2 bye, 4 bye", 1, "Standings after round 1"},
        {"round 1: 1-2 1-0, 3-4 =\nround 2: 1-3 1-0, 2-4", 1, "Standings after round 2"},
        {"round 1: 1-2 1-0, 3-4 =\nround 2: 1-3 1-0, 2-4 0-1", 1, "Final standings"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buildTournament(std::string("tournament rounds=2\nplayers\n A\n B\n C\n D\n") + c.rounds));
        prepareViews();
        settings.listOptions.showScore = c.showScore;
        EXPECT_EQ(rowText(show(113), titleY), c.title) << c.rounds;
    }
}

TEST_F(StandingsDrawing, ASelectionNumbersTheShownRowsAndKeepsTheOverallPlace) {
    ASSERT_TRUE(buildTournament(R"(
        players
          A 2000
          B 1900 sex=f
          C 1800
          D 1700
        round 1: 1-2 1-0, 3-4 1-0
    )"));
    settings.listOptions.showOverallPlace = 1;
    settings.listOptions.showCountry = settings.listOptions.showClubName = settings.listOptions.showSex = 0;
    tournament.selection.sexFilter = 1; // B, second, is left out
    ViewMode = 113;
    SortEntrants(); // A, C, B, D
    selectedRow = 3; // D
    RecordingCanvas canvas = show(113);
    EXPECT_EQ(rowText(canvas, firstRowY).substr(0, 15), "  1  (  1)    A");
    EXPECT_EQ(rowText(canvas, firstRowY + 16).substr(0, 15), "  2  (  2)    C");
    EXPECT_EQ(rowText(canvas, firstRowY + 32).substr(0, 15), "  3  (  4)    D");
    EXPECT_EQ(rowText(canvas, firstRowY + 48), "");
    EXPECT_EQ(tournament.orderCount, 3);
    EXPECT_EQ(selectedRow, 2);
    EXPECT_EQ(tournament.players[3].keizerValue, 4);
    // Painted again, the list keeps its rows and places.
    EXPECT_EQ(rowText(show(113), firstRowY + 32).substr(0, 15), "  3  (  4)    D");
}

TEST_F(StandingsDrawing, AbsentEntrantsAreMarkedWithAFootnoteTwoLinesBelow) {
    ASSERT_TRUE(buildTournament(threeRounds));
    RecordingCanvas canvas = show(113);
    const CanvasOp* caruana = canvas.findText("Caruana");
    ASSERT_NE(caruana, nullptr);
    EXPECT_EQ(rowText(canvas, caruana->y1).substr(5, 1), "*");
    EXPECT_EQ(rowText(canvas, firstRowY + 3 * 16 + 2 * 16), "* absent");
    tournament.players[2].absent = 0;
    EXPECT_EQ(show(113).findText("* absent"), nullptr);
}

// Two teams of two boards after one complete round of three.
const char* const twoTeams = R"(
        tournament boards=2 rounds=3
        players
          A1
          A2
          B1
          B2
        teams
          Alfa 1 2
          Beta 3 4
        round 1: 1-3 1-0, 4-2 =
    )";

TEST_F(StandingsDrawing, TeamsWithTheirPointsAndMembers) {
    ASSERT_TRUE(buildTournament(twoTeams));
    ListOptions& o = settings.listOptions;
    o = ListOptions{};
    o.showMembers = 1;
    o.showRating = o.showCountry = o.showClubName = 0;
    teamView = true;
    RecordingCanvas canvas = show(113);
    // Board points, match points, games of the members, and the boards of the next line-up.
    EXPECT_EQ(rowText(canvas, headingY), "       Name  BP   MP   Gm Members");
    EXPECT_EQ(rowText(canvas, firstRowY), "  1    Alfa   1.5  1.0  2 A1                  A2");
    EXPECT_EQ(rowText(canvas, firstRowY + 16), "  2    Beta   0.5  0.0  2 B1                  B2");
}

// Once the last paired round is complete the members column shows the line-up of the next
// round, with or without the score columns.
TEST_F(StandingsDrawing, MembersOfTheNextRoundOnceTheLastIsComplete) {
    for (int showScore : {1, 0}) {
        ASSERT_TRUE(buildTournament(twoTeams));
        setTeamLineUp(0, 1, {1, 0});
        ListOptions& o = settings.listOptions;
        o = ListOptions{};
        o.showMembers = 1;
        o.showScore = static_cast<int16_t>(showScore);
        o.showRating = o.showCountry = o.showClubName = o.showGamesPlayed = 0;
        teamView = true;
        RecordingCanvas canvas = show(110);
        EXPECT_NE(rowText(canvas, firstRowY).find("A2                  A1"), std::string::npos)
            << "score shown " << showScore << ": " << rowText(canvas, firstRowY);
    }
}

TEST_F(StandingsDrawing, TheForecastShowsThePredictedTotalsAndItsPlayedGamesInBold) {
    ASSERT_TRUE(buildTournament(R"(
        tournament system=2 rounds=3
        players
          A 2400
          B 2000
          C 1600
          D 1500
        round 1: 1-4 1-0, 2-3 1-0
    )"));
    ViewMode = 121;
    forecastStandings();
    RecordingCanvas list = show(121);
    EXPECT_EQ(rowText(list, titleY), "Forecast of the final standings");
    const CanvasOp* heading = list.findText("Pts");
    ASSERT_NE(heading, nullptr);
    for (int k = 0; k < 4; ++k) {
        const int e = tournament.order[k];
        char total[16];
        std::snprintf(total, sizeof total, "%4.1f", forecastTotals[static_cast<size_t>(e)] / 2.0);
        EXPECT_NE(rowText(list, firstRowY + 16 * k).find(total), std::string::npos) << k;
    }
    // The grid: round 1's games in bold, the scheduled ones not.
    standingsLayout = 2;
    RecordingCanvas grid = show(121);
    int bold = 0, plain = 0;
    for (const CanvasOp& op : grid.ops)
        if (op.kind == CanvasOp::textOp && (op.text == "1" || op.text == "0" || op.text == "\xBD"))
            (op.font.weight == 700 ? bold : plain)++;
    EXPECT_EQ(bold, 4);      // two games, seen from both sides
    EXPECT_EQ(plain, 2 * 4); // two scheduled rounds of two games
}

} // namespace
