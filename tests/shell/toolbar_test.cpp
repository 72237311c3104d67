// The toolbar in the main window: the strip and its switch, where each button lies and which
// picture it draws, the command each tool button sends, results entered with the result
// buttons (encounter scores in the match systems), the range dragged over the strip, and the
// strip on a screen of twice the resolution.
#include "tests/shell/window_fixture.h"

#include "platform/backend.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "shell/toolbar.h"
#include "views/listgeometry.h"

#include <string>

namespace {

// What a click on button `id` of the strip sends to the main window: the command queued, or 0.
int commandOfClick(int id) {
    DialogScript script("TOOLBAR");
    script.click(id);
    playOnDialog(*toolbarWindow, script);
    WindowMessage m;
    int command = 0;
    while (takeQueuedMessage(m))
        if (m.event == WindowEvent::command) command = m.code;
    return command;
}

void clickResult(int id) {
    DialogScript script("TOOLBAR");
    script.click(id);
    playOnDialog(*toolbarWindow, script);
    pumpMessages();
}

// The picture op of button `id` as it was painted last: the second op, after the frame.
const CanvasOp& pictureOf(int id) {
    static CanvasOp none;
    const RecordingCanvas& c = itemPaint(*toolbarWindow, id);
    return c.ops.size() >= 2 ? c.ops[1] : none;
}

const Bitmap* resource(const char* name) {
    return toolbarResources().bitmap(name);
}

TEST_F(WindowTest, TheStripLiesOverTheClientAreaAndCommand150SwitchesItForGood) {
    ASSERT_NE(toolbarWindow, nullptr);
    EXPECT_TRUE(checked(150));
    const ScreenRect client = mainClientRect();
    EXPECT_EQ(toolbarWindow->x, client.x - 1);
    EXPECT_EQ(toolbarWindow->y, client.y - 1);
    EXPECT_EQ(toolbarWindow->width, client.width + 2);
    EXPECT_EQ(toolbarWindow->height, toolbarStripHeight);
    EXPECT_EQ(listTop(), toolbarListOffset);
    const int heightWithStrip = clientHeight;

    command(150);
    EXPECT_EQ(toolbarWindow, nullptr);
    EXPECT_TRUE(openModelessDialogs().empty());
    EXPECT_FALSE(checked(150));
    EXPECT_TRUE(settingsChanged);
    EXPECT_EQ(listTop(), 0);
    EXPECT_EQ(clientHeight, heightWithStrip + toolbarListOffset);

    // The choice is kept in the settings file: the next start has no strip.
    answerMessage(answerYes, 228); // keep the changed settings
    command(50);
    ASSERT_FALSE(mainWindowExists());
    bravoniMain();
    ASSERT_TRUE(mainWindowExists());
    EXPECT_EQ(toolbarWindow, nullptr);
    EXPECT_FALSE(checked(150));
    command(150);
    ASSERT_NE(toolbarWindow, nullptr);
    EXPECT_EQ(clientHeight, heightWithStrip);
}

TEST_F(WindowTest, EachButtonLiesInItsPlaceAndDrawsItsPictureOnItsFrame) {
    ASSERT_NE(toolbarWindow, nullptr);
    struct Case {
        int id, x;
        const char* strip;
        int picture;
    };
    const Case cases[] = {
        {540, 6, "toolsbar", 0},     {546, 150, "toolsbar", 6},   {553, 318, "toolsbar", 13},
        {554, 350, "resultsbar", 0}, {557, 422, "resultsbar", 3}, {564, 590, "resultsbar", 10},
    };
    for (const Case& c : cases) {
        const ScreenRect r = controlRect(*toolbarWindow, c.id);
        EXPECT_EQ(r.x, c.x) << c.id;
        EXPECT_EQ(r.y, 2) << c.id;
        EXPECT_EQ(r.width, toolbarButtonWidth) << c.id;
        EXPECT_EQ(r.height, toolbarButtonHeight) << c.id;
        repaintItem(*toolbarWindow, c.id);
        const RecordingCanvas& drawn = itemPaint(*toolbarWindow, c.id);
        ASSERT_EQ(drawn.ops.size(), 2u) << c.id;
        EXPECT_EQ(drawn.ops[0].source, resource("button1")) << c.id;
        EXPECT_EQ(drawn.ops[0].x2 - drawn.ops[0].x1, toolbarButtonWidth);
        const CanvasOp& picture = drawn.ops[1];
        if (isItemEnabled(*toolbarWindow, c.id)) {
            EXPECT_EQ(picture.source, resource(c.strip)) << c.id;
        }
        EXPECT_EQ(picture.sourceX, c.picture * toolbarPictureSize) << c.id;
        EXPECT_EQ(picture.sourceWidth, toolbarPictureSize);
        EXPECT_EQ(picture.x1, 3);
        EXPECT_EQ(picture.y1, 3);
        EXPECT_EQ(picture.x2 - picture.x1, toolbarPictureSize);
    }
    // Pressed: the other frame, and the picture one pixel right and two down.
    RecordingCanvas pressed;
    DialogMessage m;
    m.event = DialogEvent::drawItem;
    m.control = 541;
    m.canvas = &pressed;
    m.param = 1;
    TOOLBAR(*toolbarWindow, m);
    ASSERT_EQ(pressed.ops.size(), 2u);
    EXPECT_EQ(pressed.ops[0].source, resource("button2"));
    EXPECT_EQ(pressed.ops[1].x1, 4);
    EXPECT_EQ(pressed.ops[1].y1, 5);
    // The strip itself is filled with the face colour over the window's width.
    const RecordingCanvas& strip = dialogPaint(*toolbarWindow);
    ASSERT_FALSE(strip.ops.empty());
    EXPECT_EQ(strip.ops[0].kind, CanvasOp::fillOp);
    EXPECT_EQ(strip.ops[0].colour, buttonFaceColour);
    EXPECT_EQ(strip.ops[0].x2, toolbarWindow->width);
}

TEST_F(WindowTest, TheResultPicturesFollowTheEncountersOfTheEvent) {
    struct Case {
        const char* event;
        const char* strip;
        bool allGreyed;
    };
    const Case cases[] = {
        {"tournament system=0\nplayers\n A\n B\n", "resultsbar", false},
        {"tournament system=1 boards=4\nplayers\n A\n B\n", "result4bar", false},
        {"tournament system=1 boards=6\nplayers\n A\n B\n", "result6bar", false},
        {"tournament system=3 boards=8\nplayers\n A\n B\n", "result8bar", false},
        // Other board counts have no entries: the board pictures, every button greyed.
        {"tournament system=1 boards=5\nplayers\n A\n B\n", "resultsbar", true},
        // A team tournament enters board results, whatever its system.
        {"tournament system=1 boards=2\nplayers\n A\n B\n C\n D\nteams\n X 1 2\n Y 3 4\n", "resultsbar",
         false},
    };
    for (const Case& c : cases) {
        load(c.event);
        EXPECT_STREQ(resultStripName(), c.strip) << c.event;
        for (int id = firstResultButton; id <= lastToolbarButton; ++id) {
            // An encounter of 4 boards has nothing for the last button.
            const bool greyed = c.allGreyed || (std::string(c.strip) == "result4bar" && id == 564);
            EXPECT_EQ(isItemEnabled(*toolbarWindow, id), !greyed) << c.event << id;
            EXPECT_EQ(pictureOf(id).source, greyed ? &greyedStrip(c.strip) : resource(c.strip))
                << c.event << id;
        }
    }
}

TEST_F(WindowTest, EachButtonSaysWhatItDoesInTheLanguageOfTheMenu) {
    load("tournament rounds=3\nplayers\n A\n B\nround 1: 1-2\n");
    auto tip = [](int id) { return toolbarWindow->find(id)->tip; };
    EXPECT_EQ(tip(540), "New tournament (F4)");
    EXPECT_EQ(tip(546), "Re-pair current round"); // a result of the round is missing
    EXPECT_EQ(tip(555), "White wins");
    EXPECT_EQ(tip(564), "Not played: half a point each");
    command(151); // Nederlands
    EXPECT_EQ(tip(555), "Wit wint");
    command(152);
    // A match of six boards: the scores themselves, and the half point moved.
    load("tournament rounds=3 system=1 boards=6\nplayers\n A\n B\nround 1: 1-2\n");
    EXPECT_EQ(tip(563), "3\xBD-2\xBD");
    EXPECT_EQ(tip(561), "0-6");
    EXPECT_EQ(tip(562), "Half a game point from black to white");
    EXPECT_EQ(tip(554), "Clear the result");
}

TEST_F(WindowTest, EachToolButtonSendsItsCommandAndGivesTheKeysBackToTheWindow) {
    // Nothing to register and no round to show before a tournament: greyed as in the menu.
    EXPECT_FALSE(isItemEnabled(*toolbarWindow, 544));
    EXPECT_FALSE(isItemEnabled(*toolbarWindow, 547));
    load("tournament rounds=3\nplayers\n A\n B\n C\n D\nround 1: 1-2 1-0, 3-4\n");
    EXPECT_TRUE(isItemEnabled(*toolbarWindow, 544));
    const std::pair<int, int> cases[] = {
        {540, 41}, {541, 42},  {542, 43},  {543, 44},  {544, 61},  {545, 63}, {546, 81},
        {547, 90}, {548, 112}, {549, 111}, {550, 113}, {551, 114}, {553, 75},
    };
    for (const auto& [id, want] : cases) {
        const int returns = mainWindowFocusReturns();
        EXPECT_EQ(commandOfClick(id), want) << id;
        EXPECT_EQ(mainWindowFocusReturns(), returns + 1) << id;
    }
    // With every result of the round in, the pairing button pairs the next round.
    load("tournament rounds=3\nplayers\n A\n B\n C\n D\nround 1: 1-2 1-0, 3-4 =\n");
    EXPECT_EQ(commandOfClick(546), 80);
    // A button is greyed exactly when its menu item is.
    EXPECT_EQ(isItemEnabled(*toolbarWindow, 552), !greyed(127));
    if (!greyed(127)) {
        EXPECT_EQ(commandOfClick(552), 127);
    }
}

TEST_F(WindowTest, AResultButtonEntersTheResultOfTheSelectedBoardAndMovesOn) {
    load("tournament rounds=3\nplayers\n A\n B\n C\n D\n E\n F\nround 1: 1-2 1-0, 3-4 =, 5-6 0-1\n"
         "round 2: 1-3, 2-5, 4-6\n");
    settings.advanceAfterResult = 1;
    clickResult(555); // no board selected: nothing
    EXPECT_EQ(cell(0, 1).result % 5, 0);

    command(90);
    selectedRow = 0;
    tournament.modified = false;
    setInputHeldBack(true); // while a search pairs, a click enters nothing
    clickResult(555);
    setInputHeldBack(false);
    EXPECT_FALSE(tournament.modified);
    clickResult(555); // 1-0 on board 1
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultWhiteWins);
    EXPECT_TRUE(tournament.modified);
    EXPECT_EQ(selectedRow, 1);
    clickResult(564); // ½-½ not played on board 2
    EXPECT_EQ(tournament.shownPairings[1].boardResult, resultHalfEach);
    EXPECT_EQ(selectedRow, 2);

    // Clearing a board of an earlier round is refused with its warning.
    command(91);
    selectedRow = 0;
    clickResult(554);
    EXPECT_EQ(lastMessage().textNumber, 24);
    EXPECT_EQ(tournament.shownPairings[0].boardResult, resultWhiteWins);
}

TEST_F(WindowTest, TheRoundsLastResultTurnsThePairingButtonToTheNextRound) {
    // However the last result arrives, the button (and its words) pair the next round at once.
    enum How { button, key, dialog };
    for (How how : {button, key, dialog}) {
        load("tournament rounds=3\nplayers\n A\n B\n C\n D\nround 1: 1-2 1-0, 3-4\n");
        command(90);
        selectedRow = 1;
        boardSelected = true;
        ASSERT_EQ(toolbarWindow->find(546)->tip, "Re-pair current round") << how;
        if (how == button) clickResult(556);
        if (how == key) press('2');
        if (how == dialog) {
            expectDialog("RESULTDLG").click(332).press(idOk);
            press(keyEnter);
        }
        ASSERT_EQ(tournament.shownPairings[1].boardResult, resultDraw) << how;
        EXPECT_EQ(toolbarWindow->find(546)->tip, "Pair next round") << how;
        EXPECT_EQ(commandOfClick(546), 80) << how;
    }
}

TEST_F(WindowTest, InAMatchSystemTheResultButtonsEnterTheScoresOfTheEncounter) {
    struct Case {
        int boards, button, white, black;
    };
    const Case cases[] = {
        {4, 555, 8, 0},  // 4-0
        {4, 563, 0, 8},  // 0-4
        {6, 563, 7, 5},  // 3½-2½
        {6, 561, 0, 12}, // 0-6
        {8, 558, 10, 6}, // 5-3
    };
    for (const Case& c : cases) {
        load(("tournament rounds=3 system=1 boards=" + std::to_string(c.boards) +
              "\nplayers\n A\n B\n C\n D\nround 1: 1-2, 3-4\n")
                 .c_str());
        command(90);
        selectedRow = 0;
        clickResult(c.button);
        EXPECT_EQ(encounterGamesOf(0, 0), c.white) << c.boards << " " << c.button;
        EXPECT_EQ(encounterGamesOf(1, 0), c.black) << c.boards << " " << c.button;
    }
    // Six boards, button 562: half a game point moves from black to white.
    load("tournament rounds=3 system=1 boards=6\nplayers\n A\n B\nround 1: 1-2\n");
    command(90);
    selectedRow = 0;
    clickResult(558); // 3-3
    selectedRow = 0;
    clickResult(562);
    EXPECT_EQ(encounterGamesOf(0, 0), 7);
    EXPECT_EQ(encounterGamesOf(1, 0), 5);
}

TEST_F(WindowTest, ARangeDraggedOverTheStripScrollsALineAtATime) {
    std::string text = "tournament rounds=5\nplayers\n";
    for (int i = 1; i <= 120; ++i)
        text += " P" + std::to_string(1000 + i) + "\n";
    load(text.c_str());
    paintWindow();
    for (int i = 0; i < 10; ++i)
        send(WindowEvent::vScroll, static_cast<int>(ScrollCode::lineDown));
    const int32_t scrolled = scrollY;
    const int y = static_cast<int>(positionTop(15, listTop())) + 2;
    send(WindowEvent::leftDown, 0, listLeft() + 3, y);
    send(WindowEvent::mouseMove, 0, listLeft() + 3, y, modLeftButton);
    const int end = rangeEnd;
    ASSERT_GE(end, 1);
    send(WindowEvent::mouseMove, 0, listLeft() + 3, toolbarListOffset / 2, modLeftButton);
    EXPECT_EQ(scrollY, scrolled - lineHeight);
    EXPECT_EQ(rangeEnd, end - 1);
    send(WindowEvent::mouseMove, 0, listLeft() + 3, toolbarListOffset / 2 + 1, modLeftButton);
    EXPECT_EQ(scrollY, scrolled - 2 * lineHeight);
    send(WindowEvent::leftUp, 0, listLeft() + 3, toolbarListOffset / 2);
}

TEST_F(WindowTest, OnAScreenOfTwiceTheResolutionTheStripIsTwiceAsLarge) {
    setHeadlessScreen(2048, 1536, 192);
    paintWindow(); // the list learns the screen's resolution
    repaintToolbar();
    EXPECT_EQ(toolbarWindow->height, 2 * toolbarStripHeight);
    EXPECT_EQ(listTop(), 2 * toolbarListOffset);
    const ScreenRect r = controlRect(*toolbarWindow, 555);
    EXPECT_EQ(r.x, 2 * (15 * 24 + 6 + 8));
    EXPECT_EQ(r.y, 4);
    EXPECT_EQ(r.width, 2 * toolbarButtonWidth);
    EXPECT_EQ(r.height, 2 * toolbarButtonHeight);
    repaintItem(*toolbarWindow, 555);
    const CanvasOp& picture = pictureOf(555);
    EXPECT_EQ(picture.x1, 6);
    EXPECT_EQ(picture.x2 - picture.x1, 2 * toolbarPictureSize);
    EXPECT_EQ(picture.sourceWidth, toolbarPictureSize);
}

} // namespace
