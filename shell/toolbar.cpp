#include "shell/toolbar.h"

#include "platform/texts.h"
#include "platform/window.h"
#include "results/keyentry.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "shell/mainwindow_input.h"
#include "shell/mainwindow_state.h"
#include "shell/menus.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <algorithm>
#include <string>
#include <vector>

Dialog* toolbarWindow = nullptr;

namespace {

// The commands of tool buttons 540-553 (546 and 547 as toolButtonCommand says).
constexpr int toolCommands[] = {41, 42, 43, 44, 61, 63, 80, 90, 112, 111, 113, 114, 127, 75};

// The result strip the result buttons were drawn from last: a change repaints them.
std::string resultStripShown;

int px(int pixels) {
    return screenPixels(pixels);
}

bool isToolButton(int id) {
    return id >= firstToolButton && id < firstResultButton;
}

bool isResultButton(int id) {
    return id >= firstResultButton && id <= lastToolbarButton;
}

bool matchSystemOfIndividuals() {
    return tournament.event.pairingSystem % 2 == 1 && !tournament.event.teamTournament;
}

// Over the main window's client area: one pixel outside it on the left and at the top, as wide
// as it and 2 more, the strip's height high.
void placeStrip(Dialog& d) {
    const ScreenRect client = mainClientRect();
    const int x = client.x - 1, y = client.y - 1, width = client.width + 2, height = px(toolbarStripHeight);
    if (d.x != x || d.y != y || d.width != width || d.height != height) placeDialog(d, x, y, width, height);
    // The screen's resolution may have become known (or changed) since the buttons were made.
    for (int id = firstToolButton; id <= lastToolbarButton; ++id) {
        if (!d.find(id)) continue;
        const ScreenRect want = toolbarButtonPlace(id), now = controlRect(d, id);
        if (now.x != px(want.x) || now.y != px(want.y) || now.width != px(want.width) ||
            now.height != px(want.height))
            placeDialogControl(d, id, px(want.x), px(want.y), px(want.width), px(want.height));
    }
}

void createButtons(Dialog& d) {
    for (int id = firstToolButton; id <= lastToolbarButton; ++id) {
        const ScreenRect r = toolbarButtonPlace(id);
        addDialogControl(d, ControlKind::ownerDraw, id, "", px(r.x), px(r.y), px(r.width), px(r.height));
    }
}

void drawButton(Dialog& d, int id, Canvas& canvas, bool pressed) {
    const ResourceModule& resources = toolbarResources();
    if (const Bitmap* frame = resources.bitmap(pressed ? "button2" : "button1"))
        canvas.drawBitmap(*frame, 0, 0, px(toolbarButtonWidth), px(toolbarButtonHeight));
    const bool tool = isToolButton(id);
    const std::string strip = tool ? "toolsbar" : resultStripName();
    const Bitmap* pictures = resources.bitmap(strip);
    if (!pictures) return;
    const Bitmap& shown = isItemEnabled(d, id) ? *pictures : greyedStrip(strip);
    const int picture = id - (tool ? firstToolButton : firstResultButton);
    // A pressed button's picture sinks into it.
    const int x = toolbarPictureInset + (pressed ? 1 : 0), y = toolbarPictureInset + (pressed ? 2 : 0);
    canvas.drawBitmapPart(shown, picture * toolbarPictureSize, 0, toolbarPictureSize, toolbarPictureSize,
                          px(x), px(y), px(toolbarPictureSize), px(toolbarPictureSize));
}

void resultButtonClicked(int button) {
    // A pairing search is running (the window serves only its own keys meanwhile): a result now
    // would be written into the round being paired.
    if (inputHeldBack() || !boardReadyForResult()) return;
    if (enterResultOfButton(tournament.shownRound - 1, selectedRow, button) == KeyEntry::entered)
        resultEnteredOnSelectedBoard();
}

void buttonClicked(int id) {
    if (isToolButton(id)) {
        if (const int command = toolButtonCommand(id)) {
            WindowMessage m;
            m.event = WindowEvent::command;
            m.code = command;
            postWindowMessage(m);
        }
    } else {
        resultButtonClicked(id - firstResultButton);
    }
}

// Words of the result buttons: result types 0 (clear) to 10, and half a game point moved to
// white in a match.
constexpr int textTipClear = 3300;
constexpr int textTipWhiteWins = 3301;
constexpr int textTipDraw = 3302;
constexpr int textTipBlackWins = 3303;
constexpr int textTipWhiteByForfeit = 3304;
constexpr int textTipBlackByForfeit = 3305;
constexpr int textTipBothForfeit = 3306;
constexpr int textTipPointEach = 3307;
constexpr int textTipPointAndHalf = 3308;
constexpr int textTipHalfAndPoint = 3309;
constexpr int textTipHalfEach = 3310;
constexpr int textTipMoveHalfPoint = 3311;
constexpr int resultTips[] = {textTipClear,        textTipWhiteWins,      textTipDraw,
                              textTipBlackWins,    textTipWhiteByForfeit, textTipBlackByForfeit,
                              textTipBothForfeit,  textTipPointEach,      textTipPointAndHalf,
                              textTipHalfAndPoint, textTipHalfEach};

// The item of `command` anywhere in the menu, or nullptr.
const MenuItem* menuItemOf(const std::vector<MenuItem>& items, int command) {
    for (const MenuItem& item : items) {
        if (item.command == command && !item.isPopup && !item.separator) return &item;
        if (const MenuItem* inner = menuItemOf(item.popup, command)) return inner;
    }
    return nullptr;
}

// A menu item's words as a tip: without its mnemonic mark and trailing dots, its key after it
// in brackets.
std::string tipOfMenuText(const std::string& text) {
    std::string words, key;
    const size_t tab = text.find('\t');
    for (size_t i = 0; i < std::min(tab, text.size()); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        if (text[i] == '&') ++i;
        words += text[i];
    }
    while (!words.empty() && (words.back() == '.' || words.back() == ' '))
        words.pop_back();
    if (tab != std::string::npos) key = text.substr(tab + 1);
    return key.empty() ? words : words + " (" + key + ")";
}

// Half points as a score is written: "3\xBD", "\xBD", "0".
std::string scoreText(int halfPoints) {
    std::string s = halfPoints >= 2 || halfPoints == 0 ? std::to_string(halfPoints / 2) : "";
    if (halfPoints % 2) s += '\xBD';
    return s;
}

void toolbarClosed(Dialog&) {
    toolbarWindow = nullptr;
    resultStripShown.clear();
}

} // namespace

ScreenRect toolbarButtonPlace(int id) {
    ScreenRect r;
    r.x = (id - firstToolButton) * 24 + 6 + (id >= firstResultButton ? 8 : 0);
    r.y = 2;
    r.width = toolbarButtonWidth;
    r.height = toolbarButtonHeight;
    return r;
}

const char* resultStripName() {
    if (!matchSystemOfIndividuals()) return "resultsbar";
    switch (tournament.event.boardsPerTeam) {
    case 4:
        return "result4bar";
    case 6:
        return "result6bar";
    case 8:
        return "result8bar";
    default:
        return "resultsbar";
    }
}

int toolButtonCommand(int id) {
    if (!isToolButton(id)) return 0;
    const Tournament& t = tournament;
    if (id == 546) return t.roundsPaired > 0 && roundHasOpenResult(t.roundsPaired - 1) ? 81 : 80;
    if (id == 547) return t.roundsPaired > 0 ? 90 : 0;
    return toolCommands[id - firstToolButton];
}

bool toolbarButtonAvailable(int id) {
    if (isToolButton(id)) {
        const int command = toolButtonCommand(id);
        return command != 0 && !menuItemGreyed(command);
    }
    if (!isResultButton(id)) return false;
    if (!matchSystemOfIndividuals()) return true;
    int white = 0, black = 0;
    return encounterScoreOfResultButton(id - firstResultButton, tournament.event.boardsPerTeam, white, black);
}

std::string toolbarButtonTip(int id) {
    if (isToolButton(id)) {
        // The current round's button says what it shows also before the first pairing.
        const int command = id == 547 ? 90 : toolButtonCommand(id);
        const MenuItem* item = menuItemOf(windowMenu().items, command);
        return item ? tipOfMenuText(item->text) : "";
    }
    if (!isResultButton(id)) return "";
    const int button = id - firstResultButton;
    if (!matchSystemOfIndividuals()) return loadText(resultTips[button]);
    int white = 0, black = 0;
    if (!encounterScoreOfResultButton(button, tournament.event.boardsPerTeam, white, black)) return "";
    if (white == moveHalfGamePoint) return loadText(textTipMoveHalfPoint);
    if (black < 0) return loadText(textTipClear);
    return scoreText(white) + "-" + scoreText(black);
}

int TOOLBAR(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        placeStrip(d);
        createButtons(d);
        for (int id = firstToolButton; id <= lastToolbarButton; ++id) {
            enableItem(d, id, toolbarButtonAvailable(id));
            setItemTip(d, id, toolbarButtonTip(id));
        }
        resultStripShown = resultStripName();
        return 1;
    case DialogEvent::paint:
        // The main window may have changed its width since the strip was placed.
        placeStrip(d);
        if (m.canvas) m.canvas->fillRectangle(0, 0, d.width, d.height, buttonFaceColour);
        return 1;
    case DialogEvent::drawItem:
        if (!m.canvas || !(isToolButton(m.control) || isResultButton(m.control))) return 0;
        drawButton(d, m.control, *m.canvas, m.param != 0);
        return 1;
    case DialogEvent::command:
        if (m.notify != Notify::clicked || !(isToolButton(m.control) || isResultButton(m.control))) return 0;
        buttonClicked(m.control);
        // The keys belong to the list again.
        focusMainWindow();
        return 1;
    default:
        return 0;
    }
}

void showToolbarAsSet() {
    if (settings.toolbarShown && !toolbarWindow) {
        const DialogTemplate* t = toolbarResources().dialog("TOOLBAR");
        if (!t) return;
        toolbarWindow = openModelessDialogTemplate(TOOLBAR, *t);
        if (toolbarWindow) toolbarWindow->whenClosed = toolbarClosed;
    } else if (!settings.toolbarShown && toolbarWindow) {
        closeModelessDialog(toolbarWindow);
    }
}

void toolbarCommand() {
    settings.toolbarShown = settings.toolbarShown ? 0 : 1;
    settingsChanged = true;
    showToolbarAsSet();
    checkMenuItem(150, settings.toolbarShown != 0);
}

void updateToolbarButtons() {
    if (!toolbarWindow) return;
    Dialog& d = *toolbarWindow;
    const bool newPictures = resultStripShown != resultStripName();
    resultStripShown = resultStripName();
    for (int id = firstToolButton; id <= lastToolbarButton; ++id) {
        // The words follow the language, the pairing button and the encounters.
        if (DialogControl* c = d.find(id); c && c->tip != toolbarButtonTip(id))
            setItemTip(d, id, toolbarButtonTip(id));
        const bool on = toolbarButtonAvailable(id);
        if (on == isItemEnabled(d, id) && !(newPictures && isResultButton(id))) continue;
        enableItem(d, id, on);
        repaintItem(d, id);
    }
}

void repaintToolbar() {
    if (!toolbarWindow) return;
    updateToolbarButtons();
    repaintDialog(*toolbarWindow);
}

void rangeDraggedOverToolbar() {
    scrollVertically(ScrollCode::lineUp);
    if (rangeEnd > 0) --rangeEnd;
    invalidateWindow();
}
