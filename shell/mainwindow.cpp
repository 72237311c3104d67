/*
 * Starts the main window, turns its messages into calls and maps command numbers to operations.
 * bravoniMain prepares the language module, accelerators, icon and place file, creates the window
 * and runs the message loop. The create message sets up a blank tournament, the settings, the
 * tables and the view state, which are globals used by the operations called from here. Command
 * messages go through BRAVONIWNDPROC to runCommand, which brings the menu up to date afterwards.
 * Closing by system command, close message or command 50 ends in closeMainWindow, which can still
 * be called off while changes are unsaved.
 */
#include "shell/mainwindow.h"

#include "pairing/dialogs.h"
#include "pairing/rules.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/texts.h"
#include "registration/ratinglist.h"
#include "results/resultdialogs.h"
#include "results/scoring.h"
#include "results/tiebreakdialogs.h"
#include "shell/mainwindow_commands.h"
#include "shell/mainwindow_input.h"
#include "shell/mainwindow_state.h"
#include "shell/menus.h"
#include "shell/settingsdialogs.h"
#include "shell/toolbar.h"
#include "tournament/dates.h"
#include "tournament/file.h"
#include "tournament/random.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/output.h"
#include "views/printcommands.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// The program's own accelerator table "Main".
const std::vector<Accelerator> mainAccelerators = {
    {keyF1, 0, 32},
    {keyF2, 0, 43},
    {keyF3, 0, 42},
    {keyF4, 0, 41},
    {keyF5, 0, 91},
    {keyF6, 0, 92},
    {keyF7, 0, 90},
    {keyF9, 0, 63},
    {keyF10, 0, 67},
    {keyF4, modAlt, 50},
    {keyInsert, 0, 61},
    {keyDelete, 0, 62},
    {keyInsert, modAlt, 65},
    {keyDelete, modAlt, 66},
    {keyDelete, modShift, 71},
    {keyInsert, modControl, 72},
    {keyInsert, modShift, 73},
    {'A', modControl, 64},
    {'K', modControl, 93},
    {'S', modControl, 93},
    {'M', modControl, 68},
};

// The result ends in a slash, so a file name can be appended as it is. The error code keeps
// current_path from throwing; when it fails, "./" still serves as a relative prefix.
std::string currentDirectoryWithSlash() {
    std::error_code error;
    std::string dir = std::filesystem::current_path(error).string();
    if (error || dir.empty()) return "./";
    if (dir.back() != '/') dir += '/';
    return dir;
}

// The program directory the window starts from: the executable's, given by the program's main;
// a window started without one (the tests) takes the current directory.
std::string startDirectory;

// Handles the create message and gives the shared state its starting values. The settings are read
// before useSettingsLanguage, which needs them, and the menu is built only after the language is
// chosen. The window is sized and invalidated last, when tables and view state are in place for
// the first paint.
void onCreate() {
    backupMark = static_cast<long>(clockMilliseconds() / 1000);
    // Set again although bravoniMain has done so, because a window can be created without passing
    // through bravoniMain.
    programDirectory = startDirectory.empty() ? currentDirectoryWithSlash() : startDirectory;
    fixDateBaseYear();
    newTournament(true);
    // Creating the window is the start-up step of the settings, also for a window created again
    // in the same process: otherwise it would be taken for the exit step and write the settings
    // in memory over the file instead of reading it.
    settingsLoaded = false;
    loadOrSaveSettings();
    useSettingsLanguage();
    // The cast keeps the low 16 bits, so a value above 65535 wraps: 70000 becomes the seed 4464. A
    // seed only has to vary, so nothing is lost by it.
    seedRandom(static_cast<uint16_t>(secondsOfDay()));
    loadResultLabels();
    allocateFixedTables();
    // No tournament yet: nobody to add a player to, no list to scroll; the players in order of
    // entry, nothing selected.
    tournamentOpen = false;
    // The same number as command 110, one of the list commands that runCommand passes to
    // showListCommand.
    ViewMode = 110;
    listMode = true;
    teamView = false;
    standingsLayout = 0;
    selectedRow = rangeStart = rangeEnd = -1;
    boardSelected = false;
    halfPoint = false;
    exchangeMode = false;
    pickedSide = -1;
    scrollX = 0;
    scrollY = 0;
    const WindowGeometry g = windowGeometry();
    resizeMainWindow(g.clientWidth, g.clientHeight);
    buildMenu();
    showToolbarAsSet();
    invalidateWindow();
}

// The toolbar came or went: the list moves by its offset and the client height follows.
void toolbarShownOrHidden() {
    // The toolbar changes first and the geometry is read afterwards; in the other order
    // resizeMainWindow could get the client size from before the change.
    showToolbarAsSet();
    const WindowGeometry g = windowGeometry();
    resizeMainWindow(g.clientWidth, g.clientHeight);
    invalidateWindow();
}

} // namespace

Bitmap snapshotIcon() {
    // A pawn on the edge of a board, in the logo's colours.
    static const char* const rows[] = {
        "................", "......kkkk......", ".....kkkkkk.....", ".....kkkkkk.....",
        "......kkkk......", ".......kk.......", "......kkkk......", ".......kk.......",
        ".......kk.......", "......kkkk......", ".....kkkkkk.....", "....kkkkkkkk....",
        "...kkkkkkkkkk...", "LDLDLDLDLDLDLDLD", "DLDLDLDLDLDLDLDL", "LDLDLDLDLDLDLDLD",
    };
    // The pixels are appended row by row from the top, one character each: k for the pawn, L and D
    // for the squares of the board, and anything else for the background.
    Bitmap icon;
    // The size is fixed here and not taken from the strings, so the table must stay at 16 rows of
    // 16 characters, 256 pixels. A character too few in one row would shift all pixels after it.
    icon.width = icon.height = 16;
    for (const char* row : rows)
        for (const char* p = row; *p; ++p)
            icon.pixels.push_back(*p == 'k'   ? 0x1E2A44
                                  : *p == 'L' ? 0xF0D9B5
                                  : *p == 'D' ? 0xB58863
                                              : 0xDCE8F4);
    return icon;
}

int bravoniMain(const std::string& startFile, const std::string& programDir) {
    // Before the settings are read, the window starts with the English module beside the program.
    startDirectory = programDir;
    // Needed before the window exists: the language module is loaded next, and onCreate sets the
    // directory only when the create message comes.
    programDirectory = startDirectory.empty() ? currentDirectoryWithSlash() : startDirectory;
    // Must come before the menu and the title text are fetched, as both are taken from the module
    // in use.
    useLanguageModule(englishModule);
    // Null when the module has no such menu; the window is then created with an empty one. Either
    // way onCreate builds the menu anew once the language of the settings is known.
    const Menu* menu = languageModule().menu("Main");
    setAccelerators(mainAccelerators);
    setWindowIcon(snapshotIcon());
    // Only the last part of the settings path is exchanged, so "conf/x.ini" would give
    // "conf/BRAVONI.WIN". The name is set before the window is created, so that it is known by
    // then.
    setWindowPlaceFile(
        std::filesystem::path(settingsFilePath()).replace_filename(windowPlaceFileName).string());
    // The window has to come before the start file is opened: onCreate begins a new tournament and
    // marks none as open, which would undo an opening done earlier.
    if (!createMainWindow(mainWindowClass, loadText(2), menu ? *menu : Menu{}, BRAVONIWNDPROC)) return 1;
    // A file named on the command line (the desktop opens tournament files so) is opened at once.
    if (!startFile.empty()) openStartFile(startFile);
    return runMessageLoop();
}

// Returns 0 for a message dealt with here and leaves the others to the default procedure. The
// fields of a message change their meaning with the event: m.code can be a key, a scroll code, a
// command or a timer.
long BRAVONIWNDPROC(const WindowMessage& m) {
    switch (m.event) {
    case WindowEvent::create:
        onCreate();
        return 0;
    case WindowEvent::paint:
        // Without a canvas there is nothing to draw on; the message still counts as handled.
        if (m.canvas) paintMainWindow(*m.canvas, m.width, m.height);
        return 0;
    case WindowEvent::size:
        // For this event m.x and m.y carry the new client width and height, not a position.
        resizeMainWindow(m.x, m.y);
        repaintToolbar();
        return 0;
    case WindowEvent::move:
        repaintToolbar();
        return 0;
    case WindowEvent::keyDown:
        keyDownMessage(m.code, m.modifiers);
        return 0;
    case WindowEvent::vScroll:
        scrollVertically(static_cast<ScrollCode>(m.code), m.x);
        return 0;
    case WindowEvent::hScroll:
        scrollHorizontally(static_cast<ScrollCode>(m.code), m.x);
        return 0;
    case WindowEvent::leftDown:
        leftButtonDown(m.x, m.y);
        return 0;
    case WindowEvent::mouseMove:
    // Moves and releases over the window's frame are handled like those inside it, so a drag that
    // leaves the client area is still followed and ended.
    case WindowEvent::nonClientMouseMove:
        mouseMoved(m.x, m.y);
        return 0;
    case WindowEvent::leftUp:
    case WindowEvent::nonClientLeftUp:
        // The last argument tells leftButtonUp that the button was released over the frame.
        leftButtonUp(m.x, m.y, m.event == WindowEvent::nonClientLeftUp);
        return 0;
    case WindowEvent::leftDoubleClick:
        leftDoubleClick();
        return 0;
    case WindowEvent::rightDown:
        rightButtonDown(m.x, m.y);
        return 0;
    case WindowEvent::command:
        runCommand(m.code);
        return 0;
    case WindowEvent::sysCommand:
        // Only the close command is taken over, so that the question about saving comes first; the
        // other system commands keep their default behaviour.
        if (m.code == static_cast<int>(SysCommand::close)) {
            closeMainWindow();
            return 0;
        }
        return defaultWindowProcedure(m);
    case WindowEvent::close:
        // Returning 0 without the default procedure leaves the decision to closeMainWindow: after
        // Cancel the window simply stays.
        closeMainWindow();
        return 0;
    case WindowEvent::timer:
        // A pairing timer outlives its search: the tick after the command kills it.
        if (isPairingTimer(m.code)) pairingTimerMessage(m.code);
        // A separate test, not an else: the pairing check above does not end the handling of the
        // tick.
        if (m.code == autoScrollTimer) autoScrollTick();
        return 0;
    case WindowEvent::destroy:
        // Ends the message loop that bravoniMain runs in, with exit code 0.
        postQuit(0);
        return 0;
    default:
        return defaultWindowProcedure(m);
    }
}

// The command table: one case per command, each calling the operation of the command.
void runCommand(int command) {
    // The numbers are shared with the accelerator table, so a renumbered case needs its
    // accelerator changed too. Where a call stands in an if, its result decides whether the window
    // is repainted. An unknown number does nothing but reach the menu update at the end.
    switch (command) {
    case 31:
        runDialog(nullptr, ABOUT, "AboutBox");
        break;
    case 32:
        helpCommand();
        break;
    case 41:
        newTournamentInWindow();
        break;
    case 48:
        if (tieBreakCommand()) invalidateWindow();
        break;
    case 42:
    case 51:
    case 52:
    case 53:
    case 54:
        // The number is passed on, since command 42 and the commands 51 to 54 share this one
        // operation and only the number tells them apart.
        openCommand(command);
        break;
    case 43:
        saveCommand();
        break;
    case 44:
        // Commands 44 and 45 differ only in this flag; askToSave calls the operation with false as
        // well.
        saveAsCommand(false);
        break;
    case 45:
        saveAsCommand(true);
        break;
    case 46:
        eventSettingsInWindow();
        break;
    case 47:
        roundDatesCommand();
        invalidateWindow();
        break;
    case 49:
        groupRankingCommand();
        break;
    case 50:
        closeMainWindow();
        break;
    case 61:
        newPlayerCommandInWindow();
        break;
    case 62:
        deletePlayerInWindow();
        break;
    case 63:
        editPlayerInWindow();
        break;
    case 64:
        toggleAbsentInWindow();
        break;
    case 65:
        newTeamInWindow();
        break;
    case 66:
        deleteTeamInWindow();
        break;
    case 67:
        editTeamInWindow();
        break;
    case 68:
        lineUpInWindow();
        break;
    case 71:
        clipboardCommand(true);
        break;
    case 72:
        clipboardCommand(false);
        break;
    case 73:
        pasteCommand();
        break;
    case 74:
    case 75:
        exportListCommand(command);
        break;
    case 76:
    case 77:
    case 78:
        ratingReportCommand(command);
        break;
    case 80:
    case 81:
        pairCommand(command);
        break;
    case 82:
        exchangeModeCommand();
        break;
    case 83:
        swapColoursCommand();
        break;
    case 84:
        boardsInStandingsOrderCommand();
        break;
    case 85:
        checkPairingCommand();
        break;
    case 86:
        showListCommand(command);
        break;
    case 87:
        pairingHistoryCommand();
        break;
    case 88:
        teamColoursCommand(false);
        break;
    case 89:
        teamColoursCommand(true);
        break;
    case 90:
    case 91:
    case 92:
    case 95:
    case 96:
    case 97:
    case 98:
    case 99:
    case 100:
    case 101:
    case 102:
        showRoundCommand(command);
        break;
    case 93:
        findBoardCommand();
        break;
    case 110:
    case 111:
    case 112:
    case 113:
    case 114:
    case 121:
    case 122:
        showListCommand(command);
        break;
    case 115:
        playerViewCommand();
        break;
    case 116:
        groupViewCommand();
        break;
    case 117:
    case 118:
    case 119:
        // Turns the commands 117 to 119 into the layouts 0 to 2: 118 gives 1. Layout 0, that of
        // command 117, is the one onCreate starts with.
        standingsLayoutCommand(command - 117);
        break;
    case 120:
        listWithoutScoreCommand();
        break;
    case 94:
        openResultHelp();
        break;
    case 124:
        selectionInWindow();
        break;
    case 141:
        runSetCountryDialog();
        break;
    case 123:
        // When the overview is not allowed, the current view stays as it is.
        if (normOverviewAllowed()) showListCommand(123);
        break;
    case 127:
        PrintDisplay();
        break;
    case 128:
    case 130:
        PrintPages(command, 0);
        break;
    case 129:
    case 131:
    case 132:
    case 133:
    case 134:
    case 135:
        printFormCommand(command);
        break;
    case 136:
        printerSetupCommand();
        break;
    case 142:
        if (preferencesCommand()) invalidateWindow();
        break;
    case 143:
        if (specialPointsCommand()) invalidateWindow();
        break;
    case 144:
        // The result is compared with 1, not just tested for being nonzero, so any other value
        // leaves the window unpainted.
        if (openPairingOptions() == 1) invalidateWindow();
        break;
    case 145:
        if (listOptionsCommand()) invalidateWindow();
        break;
    case 146:
        if (layoutCommand()) {
            // The scroll range is set before the repaint, so that the list is drawn with the range
            // that belongs to the new layout.
            setListScrollRange();
            invalidateWindow();
        }
        break;
    case 147:
        listFontCommand();
        break;
    case 148:
        saveSettingsNow();
        break;
    case 149:
        // Settings just read can differ from what the window shows, so menu and toolbar are
        // brought into line with them. A failed read leaves both alone.
        if (readSettingsNow()) {
            buildMenu();
            toolbarShownOrHidden();
        }
        break;
    case 150:
        toolbarCommand();
        toolbarShownOrHidden();
        break;
    case 151:
        languageCommand(dutchModule);
        break;
    case 152:
        languageCommand(englishModule);
        break;
    case 153:
        languageCommand(frenchModule);
        break;
    default:
        break;
    }
    // Command 50 may have destroyed the window, and then there is no menu to update. The cases end
    // in break and not in return so that this line is reached after each of them.
    if (mainWindowExists()) updateMenuState();
}

bool askToSave() {
    const int answer = messageBox(112, 111, MessageIcon::warning, MessageButtons::yesNoCancel);
    // False stops the action that asked. True means only that it may go on, not that a file was
    // written: No gives true as well.
    if (answer == answerCancel) return false;
    if (answer != answerYes) return true;
    // A working copy: currentFileName takes the name over only when fileNameForRound succeeds.
    std::string name = currentFileName;
    // A save that fails (or that the user declined over another program's change) keeps the
    // window and its tournament, as Cancel does: going on would drop the changes.
    if (fileNameForRound(name)) {
        currentFileName = name;
        return writeTournamentFile(currentFilePath(), FileLayout::current);
    }
    // A cancelled save dialog lets the action go on without saving.
    return saveAsCommand(false);
}

void closeMainWindow() {
    // Several routes lead here, so a call may come when the window is already gone; it must not
    // write the settings or free the tables a second time.
    if (!mainWindowExists()) return;
    // Asked before anything is written or freed, so that Cancel leaves the window and its data
    // whole. An unmodified tournament is closed without a question.
    if (tournament.modified && !askToSave()) return;
    // The same call that reads the settings in onCreate; at this point it is the exit step and
    // writes them.
    loadOrSaveSettings();
    // Freed only after the question and the saving are done, since writing the tournament needs
    // its data. Destroying the window comes last and leads to the destroy message, which ends the
    // program.
    freeAllTables();
    destroyMainWindow();
}

void centreDialog(Dialog& dialog, int offset) {
    centreOverMainWindow(dialog, offset);
}

LogoPlacement aboutLogoPlacement(int bitmapWidth, int bitmapHeight) {
    int c = std::max(bitmapWidth / 100, bitmapHeight / 100);
    // A logo smaller than 100 pixels on both sides would give the divisor 0 and a division by zero
    // below. With 1 it keeps its size: 60 x 40 is drawn at 40, 50.
    if (c < 1) c = 1;
    LogoPlacement p;
    // One divisor for both sides keeps the proportions, apart from rounding down: 300 x 200 gives
    // 3, hence 100 x 66, placed at 20, 37.
    p.width = bitmapWidth / c;
    p.height = bitmapHeight / c;
    p.x = (140 - p.width) / 2;
    p.y = (140 - p.height) / 2;
    return p;
}

int ABOUT(Dialog& dialog, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        centreDialog(dialog, 0);
        return 1;
    case DialogEvent::command:
        // OK and Cancel end the dialog alike, with the result 1; a command from another control is
        // accepted without effect.
        if (m.control == idOk || m.control == idCancel) endDialog(dialog, 1);
        return 1;
    case DialogEvent::paint: {
        // Loaded anew for each paint and released at the end of the block, so the bitmap pointer
        // taken from it must not be kept beyond that.
        ResourceModule logo;
        // The canvas is tested first, so no module is loaded when nothing can be drawn. If the
        // module or its bitmap is missing, the dialog just appears without a logo.
        if (!m.canvas || !loadResourceModule(logoModuleFileName(), logo)) return 0;
        const Bitmap* bitmap = logo.bitmap("logo");
        if (!bitmap || bitmap->empty()) return 0;
        LogoPlacement p = aboutLogoPlacement(bitmap->width, bitmap->height);
        m.canvas->drawBitmap(*bitmap, p.x, p.y, p.width, p.height, StretchMode::colourOnColour);
        return 0;
    }
    default:
        return 0;
    }
}
