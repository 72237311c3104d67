// Commands of the main window: exchange mode and swapped colours, the lists and layouts, the
// file given at start, help without a browser, pairing with nobody registered.
#include "tests/shell/window_fixture.h"

#include "registration/clubgroups.h"
#include "registration/paste.h"
#include "results/scoring.h"
#include "shell/mainwindow_commands.h"
#include "tournament/filebytes.h"

#include <filesystem>
#include <fstream>

namespace {

const char* const fourPlayers = R"(
    tournament rounds=5
    players
      Anna 1800 club=1
      Bert 1700 club=1
      Cees 1600 club=2
      Dirk 1500 club=2
    round 1: 1-2, 3-4)";

TEST_F(WindowTest, ExchangeModeOpensOnlyBeforeAResultAndAnyViewLeavesIt) {
    load(fourPlayers);
    command(82);
    EXPECT_TRUE(exchangeMode);
    EXPECT_EQ(ViewMode, 82);
    EXPECT_FALSE(listMode);
    EXPECT_EQ(cursorKind(), CursorKind::exchange);
    command(113);
    EXPECT_FALSE(exchangeMode);
    EXPECT_EQ(cursorKind(), CursorKind::arrow);

    ASSERT_TRUE(EnterResult(0, 0, resultDraw));
    command(82);
    EXPECT_FALSE(exchangeMode);
    EXPECT_EQ(lastMessage().textNumber, 109);
    EXPECT_EQ(lastMessage().captionNumber, 70);
}

// A range marked before a deletion named rows that moved up, or that the list lost.
TEST_F(WindowTest, DeletingAPlayerForgetsTheRangeMarkedBefore) {
    load(R"(
    players
      Anna 1800
      Bert 1700
      Cees 1600)");
    command(110);
    selectedRow = 2;
    rangeStart = 1;
    rangeEnd = 2;
    answerMessage(answerNo, 7);
    command(62);
    ASSERT_EQ(tournament.playerCount, 3);
    EXPECT_EQ(rangeEnd, 2); // nothing deleted, the range stays
    answerMessage(answerYes, 7);
    command(62);
    ASSERT_EQ(tournament.playerCount, 2);
    EXPECT_EQ(rangeStart, -1);
    EXPECT_EQ(rangeEnd, -1);
    EXPECT_EQ(selectedRow, 1);
}

TEST_F(WindowTest, SwappingTheColoursOfTheSelectedBoardAsksFirst) {
    load(fourPlayers);
    command(90);
    selectedRow = 0;
    boardSelected = true;
    const PairingEntry before = tournament.shownPairings[0];
    answerMessage(answerCancel, 174);
    command(83);
    EXPECT_EQ(tournament.shownPairings[0].white, before.white);
    answerMessage(answerOk, 174);
    command(83);
    EXPECT_EQ(tournament.shownPairings[0].white, before.black);
    EXPECT_EQ(tournament.currentPairings[0].white, before.black);
    EXPECT_EQ(cell(before.black, 0).colour, 1);
    EXPECT_TRUE(tournament.modified);
}

TEST_F(WindowTest, ListCommandsSetTheViewAndItsMode) {
    load(fourPlayers);
    struct Case {
        int command;
        int view;
        bool list;
    } cases[] = {{111, 111, true}, {86, 86, false}, {114, 114, true}, {122, 122, true}, {110, 110, true}};
    for (const Case& c : cases) {
        selectedRow = 1;
        command(c.command);
        EXPECT_EQ(ViewMode, c.view) << c.command;
        EXPECT_EQ(listMode, c.list) << c.command;
        EXPECT_EQ(selectedRow, -1) << c.command;
    }
    command(121); // a forecast is for round robins only: greyed
    EXPECT_EQ(ViewMode, 110);
}

TEST_F(WindowTest, GroupViewOfAnIndividualTournamentShowsItsClubs) {
    load(fourPlayers);
    tournament.groupMinPlayers = 2;
    command(116);
    EXPECT_TRUE(teamView);
    EXPECT_EQ(tournament.teamCount, 2);
    EXPECT_EQ(listedEntrantCount(), 2);
    command(115);
    EXPECT_FALSE(teamView);
    EXPECT_EQ(listedEntrantCount(), 4);
}

// The group view lists the groups, not the players: a player registered or pasted while it is
// shown selects no row (the order list holds more entries than there are groups).
TEST_F(WindowTest, APlayerAddedInTheGroupViewSelectsNoRow) {
    load(fourPlayers);
    const std::string copied = copyPlayers({0});
    tournament.groupMinPlayers = 2;
    command(116);
    ASSERT_EQ(listedEntrantCount(), 2);
    expectDialog("NEWPLAYER").type(220, "Eddy").press(idOk);
    command(61);
    ASSERT_EQ(tournament.playerCount, 5);
    EXPECT_EQ(selectedRow, -1);
    setClipboardText(copied);
    expectDialog("PASTEPLAYER").press(580); // as a new player
    command(73);
    ASSERT_EQ(tournament.playerCount, 6);
    EXPECT_EQ(selectedRow, -1);
    tournament.groupMinPlayers = 9; // no group at all
    command(116);
    ASSERT_EQ(listedEntrantCount(), 0);
    expectDialog("NEWPLAYER").type(220, "Gert").press(idOk);
    command(61);
    EXPECT_EQ(selectedRow, -1);
}

TEST_F(WindowTest, TheListWithoutScoresHidesThemWhileItIsShown) {
    load(fourPlayers);
    command(119);
    command(120);
    EXPECT_EQ(ViewMode, 112);
    EXPECT_EQ(standingsLayout, 0);
    EXPECT_TRUE(scoreColumnsHidden);
    paintWindow();
    EXPECT_EQ(settings.listOptions.showScore, 1) << "the options themselves stay";
    command(113);
    EXPECT_FALSE(scoreColumnsHidden);
}

TEST_F(WindowTest, TheListFontComesFromTheFontDialog) {
    Font font;
    font.height = -20;
    font.faceName = "DejaVu Sans Mono";
    answerFontChoice(font);
    command(147);
    EXPECT_EQ(settings.listFont, font);
    EXPECT_TRUE(settingsChanged);

    // The dialog opens on the font the list is drawn in: a stored font without a face is
    // drawn fixed-pitch, and the dialog is told so (OK alone must not change the list).
    settings.listFont = Font{};
    cancelFontChoice();
    command(147);
    EXPECT_TRUE(fontDialogOffered().faceName.empty());
    EXPECT_EQ(fontDialogOffered().pitchAndFamily & 1, 1);
    EXPECT_EQ(settings.listFont, Font{});
}

TEST_F(WindowTest, HelpWithoutABrowserSaysSo) {
    setHelpViewer(false);
    press(keyF1);
    EXPECT_EQ(lastMessage().textNumber, 3100);
    EXPECT_EQ(lastMessage().captionNumber, 3101);
}

TEST_F(WindowTest, PairingWithNobodyRegisteredSaysThatNobodyIsThere) {
    command(80);
    EXPECT_EQ(lastMessage().textNumber, 3102);
    EXPECT_EQ(lastMessage().captionNumber, 18);
    EXPECT_EQ(tournament.roundsPaired, 0);
}

TEST_F(WindowTest, AFileNamedAtStartIsOpened) {
    load(fourPlayers);
    const std::string path = (dir / "club.vaz").string();
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    destroyMainWindow();
    resetTournament();

    std::filesystem::current_path(dir);
    splashCounter = 2;
    bravoniMain("club.vaz"); // relative to where the program was started
    ASSERT_TRUE(mainWindowExists());
    EXPECT_EQ(tournament.playerCount, 4);
    EXPECT_NE(paintWindow().findText("Anna"), nullptr) << "the list at once, not the start-up logo";
    EXPECT_EQ(windowTitle(), "Bravoni - club.vaz");
    EXPECT_FALSE(greyed(61));
    EXPECT_FALSE(tournament.modified);
    destroyMainWindow();

    bravoniMain("missing.vaz");
    ASSERT_TRUE(mainWindowExists());
    EXPECT_EQ(lastMessage().textNumber, 50);
    EXPECT_TRUE(greyed(61));
}

// A FIDE report file opened like a tournament is taken in as a new one: its players and results
// show, and the first save asks for a tournament file instead of writing over the TRF text. A
// damaged one is refused with the reason and leaves the open event as it was.
TEST_F(WindowTest, ATrfFileIsTakenInAsANewTournament) {
    const std::string trf = "012 Club night\r\n"
                            "001    1      Anna                              1800                             1.0    1     2 w 1\r\n"
                            "001    2      Bert                              1700                             0.0    2     1 b 0\r\n";
    const std::string path = (dir / "club.TRF").string();
    std::ofstream(path, std::ios::binary) << trf;
    ASSERT_TRUE(openStartFile(path));
    EXPECT_EQ(tournament.playerCount, 2);
    EXPECT_EQ(tournament.roundsPaired, 1);
    EXPECT_EQ(windowTitle(), loadText(1));
    EXPECT_TRUE(tournament.modified);
    EXPECT_NE(paintWindow().findText("Anna"), nullptr);

    answerFileChoice((dir / "club.vaz").string());
    press(keyF2);
    ASSERT_EQ(fileChoiceLog().size(), 1u);
    std::vector<uint8_t> kept;
    ASSERT_TRUE(readWholeFile(path, kept));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), trf);
    EXPECT_TRUE(std::filesystem::exists(dir / "club.vaz"));

    const std::string broken = (dir / "broken.trf").string();
    std::ofstream(broken, std::ios::binary) << ("001    1      Anna                              1800                             1.0    1     9 w 1\r\n");
    EXPECT_FALSE(openStartFile(broken));
    EXPECT_EQ(lastMessage().textNumber, 3950);
    EXPECT_EQ(tournament.playerCount, 2);
}

} // namespace

namespace {
TEST_F(WindowTest, BoardsInStandingsOrderReorderTheCurrentRound) {
    load(R"(
        tournament rounds=5
        players
          Anna
          Bert
          Cees
          Dirk
        round 1: 1-3 1-0, 2-4 1-0
        round 2: 3-4, 1-2)");
    ASSERT_EQ(tournament.currentPairings[0].white, 2) << "as paired: the losers' board first";
    command(84);
    EXPECT_EQ(tournament.currentPairings[0].white, 0) << "the leaders' board first";
    EXPECT_EQ(tournament.shownPairings[0].white, 0);
    EXPECT_EQ(tournament.boardCount, 2);
}
} // namespace

namespace {
// What the window shows after the event changed under it: a new event made from a pairing list
// shows its players (a pairing list of no round showed nothing while players were added), and
// an individual event opened in the group view shows its club groups, not the last event's
// teams.
TEST_F(WindowTest, ANewOrOpenedEventShowsAListOfItsOwn) {
    load(fourPlayers);
    command(90);
    ASSERT_FALSE(listMode);
    expectDialog("EVENTTYPE").click(600).press(idOk);
    expectDialog("SETTINGS").press(idOk);
    press(keyF4);
    EXPECT_TRUE(listMode);
    EXPECT_EQ(ViewMode, 110);
    EXPECT_TRUE(checked(110));

    load(fourPlayers);
    tournament.groupMinPlayers = 2;
    const std::string path = (dir / "clubs.vaz").string();
    ASSERT_TRUE(writeTournamentFile(path, FileLayout::current));
    load(R"(
        tournament boards=1 rounds=3
        players
          Ann
          Bob
          Cat
        teams
          Rooks 1
          Knights 2
          Bishops 3
        round 1: 1-2 1-0, 3 bye)");
    command(116);
    command(113);
    ASSERT_EQ(listedEntrantCount(), 3);
    ASSERT_TRUE(openStartFile(path));
    EXPECT_TRUE(teamView);
    EXPECT_EQ(tournament.teamCount, 2) << "the clubs of the opened event";
    EXPECT_EQ(listedEntrantCount(), 2);
    const RecordingCanvas& shown = paintWindow();
    EXPECT_EQ(shown.findText("Rooks"), nullptr);
}
} // namespace
