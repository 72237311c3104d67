// The printed forms as they reach the printer: which board, card, player or game lands on which
// page, and where the texts of a page are, read from the recording canvas of each printed page.
#include "tests/support/fixture.h"
#include "tests/support/headless.h"
#include "tests/views/normevent.h"

#include "results/norms.h"
#include "results/ranking.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"
#include "views/forms.h"
#include "views/print.h"
#include "views/printcommands.h"

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Forms : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetTournament();
        printState = PrintState{};
        splashCounter = 0;
        screenClientWidth = 1024;
    }

    // Prints view `command` through the print dialog (confirmed as it stands) and answers the
    // pages the headless printer received.
    const std::vector<RecordingCanvas>& print(int command, int value = 0) {
        answerPrintDialog(true);
        const size_t before = printedDocuments().size();
        PrintPages(command, value);
        EXPECT_EQ(printedDocuments().size(), before + 1) << "nothing printed for " << command;
        static const std::vector<RecordingCanvas> none;
        return printedDocuments().size() > before ? printedDocuments().back().pages : none;
    }
};

// Numbers that follow `marker` in the texts of a page ("..., board 7" gives 7).
std::vector<int> numbersAfter(const RecordingCanvas& page, const std::string& marker) {
    std::vector<int> out;
    for (const CanvasOp& op : page.ops) {
        const size_t at = op.text.find(marker);
        if (op.kind == CanvasOp::textOp && at != std::string::npos) out.push_back(std::stoi(op.text.substr(at + marker.size())));
    }
    return out;
}

std::string playersText(int n, const char* extra = "") {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "  P" + std::to_string(i) + " title=1 fide=" + std::to_string(2000 + i) + " " + extra + "\n";
    return text;
}

// 13 boards of players 1-26 in round 1, player 27 with a bye.
std::string thirteenBoards() {
    std::string text = "tournament rounds=3\nplayers\n" + playersText(27) + "round 1:";
    for (int b = 0; b < 13; ++b) text += (b ? ", " : " ") + std::to_string(2 * b + 1) + "-" + std::to_string(2 * b + 2);
    return text + ", 27 bye\n";
}

} // namespace

TEST_F(Forms, ResultSheetsConsecutiveAndInterleaved) {
    ASSERT_TRUE(buildTournament(thirteenBoards()));
    settings.layout.sheetsPerPage = 6;
    struct Row {
        int order;
        std::vector<std::vector<int>> pages;
    };
    const Row rows[] = {
        {1, {{1, 4, 7, 10, 13}, {2, 5, 8, 11}, {3, 6, 9, 12}}},
        {0, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13}}},
    };
    for (const Row& row : rows) {
        settings.layout.sheetOrder = static_cast<int16_t>(row.order);
        const auto& pages = print(129);
        ASSERT_EQ(pages.size(), row.pages.size());
        for (size_t p = 0; p < pages.size(); ++p)
            EXPECT_EQ(numbersAfter(pages[p], ", board "), row.pages[p]) << "order " << row.order << " page " << p + 1;
    }
}

TEST_F(Forms, ResultSheetLayoutAndByesLeftOut) {
    ASSERT_TRUE(buildTournament("tournament rounds=3\nplayers\n  Anna\n  Bert\n  Carl\n  Dora\n  Emil\n"
                                "round 1: 5 bye, 1-2, 3-4\n"));
    setText(tournament.event.eventName, "Club Open");
    settings.layout.sheetsPerPage = 4;
    settings.layout.sheetOrder = 0;
    const auto& pages = print(129);
    ASSERT_EQ(pages.size(), 1u);
    const RecordingCanvas& page = pages[0];
    // Two sheets: the bye has none, the next sheet moves up.
    EXPECT_EQ(numbersAfter(page, ", board "), (std::vector<int>{2, 3}));
    // A4 at 300 pixels an inch: margins of 118 pixels, a sheet a quarter of 3272 pixels, text
    // 5 mm (59 pixels) inside the frame, the text height a ninth of the sheet.
    const int sheet = 3272 / 4, th = sheet / 9, x = 118 + 59;
    const CanvasOp* heading = page.findText("Club Open, round 1, board 2");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->x1, x);
    EXPECT_EQ(heading->y1, 118 + th / 2);
    const CanvasOp* white = page.findText("White: Anna(1)");
    const CanvasOp* black = page.findText("Black: Bert(2)");
    ASSERT_TRUE(white && black);
    EXPECT_EQ(white->y1, 118 + 2 * th);
    EXPECT_EQ(black->x1, x + (2480 - 236) / 2);
    const CanvasOp* second = page.findText("White: Carl(3)");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->y1, 118 + sheet + 2 * th);
    for (const char* choice : {"1 - 0", "\xBD - \xBD", "0 - 1"}) EXPECT_NE(page.findText(choice), nullptr) << choice;
    // The boards are those of the pairing list on the wall, which may start at another number.
    tournament.firstBoardNumber = 21;
    EXPECT_EQ(numbersAfter(print(129)[0], ", board "), (std::vector<int>{22, 23}));
}

TEST_F(Forms, ScoreCardsShowByesFloatsAndTotals) {
    ASSERT_TRUE(buildTournament(R"(tournament rounds=4
players
  Anna
  Bert
  Carl
  Dora
  Emil
round 1: 1-2 1-0, 3-4 =, 5 bye
round 2: 3-1 =, 5-2 1-0, 4 bye
round 3: 1-5 =, 2-4 0-1, 3 absent
)"));
    settings.layout.sheetOrder = 0;
    const auto& pages = print(130);
    ASSERT_EQ(pages.size(), 2u); // five cards, four a page
    const RecordingCanvas& page = pages[0];
    // Anna's card is the first: rows of round 1 to 3 and an empty row 4.
    const CanvasOp* name = page.findText("Anna");
    ASSERT_NE(name, nullptr);
    auto rowOf = [&](const char* first, int after) {
        for (const CanvasOp& op : page.ops)
            if (op.kind == CanvasOp::textOp && op.text == first && op.y1 > after && op.x1 < 1240) return op.y1;
        return -1;
    };
    const int r1 = rowOf(" 1", name->y1), r3 = rowOf(" 3", r1);
    ASSERT_GT(r1, 0);
    ASSERT_GT(r3, r1);
    std::vector<std::string> round3;
    for (const CanvasOp* op : page.textsOnRow(r3))
        if (op->x1 < 1240) round3.push_back(op->text);
    // Round 3 against Emil (who had half a point more before it: "^"), a draw, 2 in all.
    EXPECT_EQ(round3, (std::vector<std::string>{" 3", "  5", "Emil", "W", "^", "\xBD", "2"}));
    // Emil's card (page 2): the bye of round 1 shows "bye" and "-".
    const CanvasOp* bye = pages[1].findText("bye");
    ASSERT_NE(bye, nullptr);
    std::vector<std::string> byeRow;
    for (const CanvasOp* op : pages[1].textsOnRow(bye->y1)) byeRow.push_back(op->text);
    EXPECT_EQ(byeRow, (std::vector<std::string>{" 1", "bye", "-", "1", "1"}));
}

TEST_F(Forms, FideFormOfFourteenPlayersTakesTwoPages) {
    std::string text = "tournament rounds=1\nplayers\n" + playersText(14) + "round 1:";
    for (int b = 0; b < 7; ++b) text += (b ? ", " : " ") + std::to_string(2 * b + 1) + "-" + std::to_string(2 * b + 2) + " 1-0";
    ASSERT_TRUE(buildTournament(text + "\n"));
    tournament.players[0].fideId = 4100018;
    const auto& pages = print(133);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].findText("Page : 1/2"), nullptr);
    EXPECT_NE(pages[1].findText("Page : 2/2"), nullptr);
    // Report numbers: 1-12 on the first page, 13 and 14 in one block of two columns on the second.
    auto numbers = [](const RecordingCanvas& page) {
        std::set<std::string> found;
        for (const CanvasOp& op : page.ops)
            if (op.kind == CanvasOp::textOp && op.text.size() == 4 && op.text.find_first_not_of(" 0123456789") == std::string::npos &&
                op.text != "   1")
                found.insert(op.text);
        return found;
    };
    EXPECT_TRUE(numbers(pages[1]).count("  13") && numbers(pages[1]).count("  14"));
    EXPECT_FALSE(numbers(pages[1]).count("  12"));
    // Names on two lines, split before the last word: a one-word name keeps the first line.
    EXPECT_NE(pages[0].findText("P1"), nullptr);
    EXPECT_NE(pages[0].findText("4100018"), nullptr);
    EXPECT_NE(pages[0].findText("Chief Arbiter(s)"), nullptr);
    // No rule of the grid runs through a text (the totals' points stand over the result column).
    for (const CanvasOp& rule : pages[0].ops) {
        if (rule.kind != CanvasOp::lineOp || rule.x1 != rule.x2) continue;
        for (const CanvasOp& text : pages[0].ops) {
            const bool across = text.kind == CanvasOp::textOp && text.y1 < rule.y2 && rule.y1 < text.y2;
            EXPECT_FALSE(across && text.x1 < rule.x1 && rule.x1 < text.x2) << "a rule through " << text.text;
        }
    }
}

TEST_F(Forms, FideFormTotalsAreThoseOfTheReportFile) {
    // Two counted games against 2735 and 2000: the file's average is 2367 (the integer
    // division), and the form sent with it must not say 2368.
    ASSERT_TRUE(buildTournament("tournament rounds=2\nplayers\n  K title=8 fide=2812\n  P title=8 fide=2735\n"
                                "  U\n  Q title=1 fide=2000\nround 1: 1-2 1-0, 3-4 =\nround 2: 4-1 0-1, 2-3 1-0\n"));
    const auto& pages = print(133);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].findText(" 2367"), nullptr);
    EXPECT_EQ(pages[0].findText(" 2368"), nullptr);
}

TEST_F(Forms, BelgianCrossTableOfADoubleRoundRobinPrintsOneCycleAPage) {
    // Eight players, two cycles: every game of the first cycle drawn, of the second won by white.
    std::ostringstream text;
    text << "tournament rounds=14 system=2 expected=8\nplayers\n" << playersText(8);
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int r = 0; r < 7; ++r) {
            text << "round " << cycle * 7 + r + 1 << ":";
            std::vector<std::pair<int, int>> pairs = {{r, 7}};
            for (int k = 1; k <= 3; ++k) pairs.push_back({(r + k) % 7, (r - k + 7) % 7});
            for (size_t i = 0; i < pairs.size(); ++i)
                text << (i ? ", " : " ") << pairs[i].first + 1 << "-" << pairs[i].second + 1 << (cycle ? " 1-0" : " =");
            text << "\n";
        }
    ASSERT_TRUE(buildTournament(text.str()));
    tournament.maxMeetings = 2;
    belgianForm = BelgianFormOptions{1, 14, 3, "remark"};
    const auto& pages = print(131);
    ASSERT_EQ(pages.size(), 2u);
    auto marks = [](const RecordingCanvas& page) {
        std::multiset<std::string> found;
        for (const CanvasOp& op : page.ops)
            if (op.kind == CanvasOp::textOp && (op.text == "1" || op.text == "5" || op.text == "0")) found.insert(op.text);
        return found;
    };
    EXPECT_EQ(marks(pages[0]).count("5"), 56u);
    EXPECT_EQ(marks(pages[0]).count("1"), 0u);
    EXPECT_EQ(marks(pages[1]).count("1"), 28u);
    EXPECT_EQ(marks(pages[1]).count("0"), 28u);
    EXPECT_NE(pages[1].findTextContaining("Page 2"), nullptr);
    EXPECT_NE(pages[0].findText("Group 3"), nullptr);
}

TEST_F(Forms, BelgianListNumbersOpponentsAndPages) {
    std::string text = "tournament rounds=3\nplayers\n" + playersText(40, "BEL");
    text += "round 1: 1-7 1-0, 2-8 =\nround 2: 1-8 0-1, 2-7 =\nround 3: 2-1 0-1, 3-4 1-0\n";
    ASSERT_TRUE(buildTournament(text));
    // A foreign player without a national number.
    std::memcpy(tournament.players[3].federation, "GER", 3);
    tournament.players[3].nationalRating = 1999;
    belgianForm = BelgianFormOptions{1, 3, 0, ""};
    const auto& pages = print(131);
    ASSERT_EQ(pages.size(), 3u); // 18 + 20 + 2
    // Player 1 beat report numbers 7 and 2, lost to 8.
    EXPECT_NE(pages[0].findText(" 7 - 2"), nullptr);
    EXPECT_NE(pages[0].findText(" 8"), nullptr);
    EXPECT_NE(pages[0].findText("Country GER"), nullptr);
    EXPECT_NE(pages[0].findText("Rating 1999"), nullptr);
    // Page 1 holds report numbers 1-18, page 2 the next twenty.
    EXPECT_NE(pages[0].findText(" 18"), nullptr);
    EXPECT_EQ(pages[0].findText(" 19"), nullptr);
    EXPECT_NE(pages[1].findText(" 19"), nullptr);
    EXPECT_NE(pages[1].findText(" 38"), nullptr);
    EXPECT_EQ(pages[1].findText(" 39"), nullptr);
    // Wins, draws and games: player 2 drew twice and lost once.
    EXPECT_NE(pages[0].findText("1,0/3"), nullptr);
}

TEST_F(Forms, BelgianFormLeavesOutAbsentPlayersAsItsDialogChooses) {
    // 19 players, the fifth absent: 18 reported fill the first page, 19 need a second.
    ASSERT_TRUE(buildTournament("tournament rounds=1\nplayers\n" + playersText(19, "BEL") + "round 1: 1-2 1-0\n"));
    tournament.players[4].absent = 1;
    belgianForm = BelgianFormOptions{1, 1, 0, ""};
    struct Row {
        int formLeavesOut, selectionLeavesOut;
        size_t pages;
    };
    // The form's own choice counts, not the selection's (which the report files follow).
    const Row rows[] = {{1, 0, 1}, {0, 0, 2}, {0, 1, 2}, {1, 1, 1}};
    for (const Row& row : rows) {
        tournament.selection.leaveOutAbsent = static_cast<int16_t>(row.formLeavesOut);
        tournament.selection.excludeAbsent = static_cast<int16_t>(row.selectionLeavesOut);
        EXPECT_EQ(print(131).size(), row.pages) << row.formLeavesOut << row.selectionLeavesOut;
        EXPECT_EQ(printedDocuments().back().pages[0].findText("P5") != nullptr, row.formLeavesOut == 0);
    }
}

TEST_F(Forms, NormOverviewListsEachOpenNormOnALineOfItsOwn) {
    // The projection case of the norm tests: two entries for the IM norm.
    const std::string text = nineMasters("Cand", 11, {"=", "=", "=", "=", "=", "=", "=", "=", "0-1"});
    ASSERT_TRUE(buildTournament(text));
    tournament.event.ratedEvent = 1;
    ASSERT_TRUE(normOverviewAllowed());
    ViewMode = 123;
    listMode = true;
    SortEntrants();
    RecordingCanvas screen;
    DrawList(screen, 0, 0, 1024, 768);
    const CanvasOp* cand = screen.findText("Cand");
    ASSERT_NE(cand, nullptr);
    std::vector<std::string> first, second;
    for (const CanvasOp* op : screen.textsOnRow(cand->y1)) first.push_back(op->text);
    for (const CanvasOp* op : screen.textsOnRow(cand->y1 + lineHeight)) second.push_back(op->text);
    EXPECT_EQ(first, (std::vector<std::string>{"Cand", "IM", "2431", " 1.5", "0"}));
    EXPECT_EQ(second, (std::vector<std::string>{"IM", "2281", " 2.0", "0"}));
    EXPECT_NE(screen.findText("Title norms"), nullptr);
}

TEST_F(Forms, CertificatesInEnglishWhateverTheLanguage) {
    const std::string text = nineMasters("\"Smit, Jan Piet\"", 9, {"1-0", "1-0", "1-0", "1-0", "1-0", "=", "=", "=", "="});
    ASSERT_TRUE(buildTournament(text));
    tournament.event.ratedEvent = 1;
    setText(tournament.event.eventName, "Open");
    useModule("BRAVNED.DLL");
    listMode = true;
    ViewMode = 112;
    SortEntrants();
    selectedRow = 0;
    const int norm = printCheck(134);
    ASSERT_EQ(norm, normIgmSelected);
    const auto& pages = print(134, norm);
    ASSERT_EQ(pages.size(), 1u);
    const RecordingCanvas& page = pages[0];
    EXPECT_NE(page.findText("OPEN - TITLE CERTIFICATE"), nullptr);
    EXPECT_NE(page.findText("Title Result for : IGM"), nullptr);
    // The name split before its last word, in the English texts.
    EXPECT_NE(page.findText("Name"), nullptr);
    EXPECT_NE(page.findText(": Smit, Jan"), nullptr);
    EXPECT_NE(page.findText("First name"), nullptr);
    EXPECT_NE(page.findText(": Piet"), nullptr);
    // Nine counted games at an average of 2456: IGM asks 6.5 points at that average.
    EXPECT_NE(page.findText("R(a) :  2456"), nullptr);
    EXPECT_NE(page.findText("Number of games : 9"), nullptr);
    EXPECT_NE(page.findText("IGM norm : 6.5 pts."), nullptr);
    EXPECT_NE(page.findText("Total Score : 7.0"), nullptr);
    // The module in use comes back after the drawing.
    EXPECT_EQ(loadText(71), "Afdrukken");
}

TEST_F(Forms, ResultFormWithoutCountedGamesShowsADash) {
    ASSERT_TRUE(buildTournament("tournament rounds=2\nplayers\n  Anna\n  Bert\nround 1: 1 bye, 2 absent\nround 2: 1 bye, 2 absent\n"));
    listMode = true;
    ViewMode = 112;
    SortEntrants();
    selectedRow = 0;
    ASSERT_EQ(printCheck(132), 0);
    const auto& pages = print(132);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].findText("Average rating of the opponents: -"), nullptr);
    EXPECT_NE(pages[0].findText("Games counted: 0"), nullptr);
    // The rounds without a game say so.
    int none = 0;
    for (const CanvasOp& op : pages[0].ops) none += op.kind == CanvasOp::textOp && op.text == "none";
    EXPECT_EQ(none, 2);
}

TEST_F(Forms, ResultFormNamesTheOpponentsTitlesInTheirRoom) {
    // In Dutch "met rating" (rated) fits its ten characters; "nationaal meester" is shown by its
    // initials, and "geen rating" (unrated) is left out for the rating column's "--".
    ASSERT_TRUE(buildTournament("tournament rounds=3\nplayers\n  Anna title=1 fide=2000\n  Bert title=1 fide=2100\n"
                                "  Carl title=2 fide=2200\n  Dirk\nround 1: 1-2 1-0, 3-4 1-0\nround 2: 3-1 =, 2-4 1-0\n"
                                "round 3: 1-4 1-0, 2-3 =\n"));
    useModule("BRAVNED.DLL");
    listMode = true;
    ViewMode = 112;
    SortEntrants();
    selectedRow = 0;
    const auto& pages = print(132);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].findText("met rating"), nullptr);
    EXPECT_NE(pages[0].findText("NM"), nullptr);
    EXPECT_EQ(pages[0].findTextContaining("nationaal"), nullptr);
    EXPECT_EQ(pages[0].findTextContaining("geen rat"), nullptr);
}
