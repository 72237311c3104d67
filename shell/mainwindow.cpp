#include "shell/mainwindow.h"

#include "platform/choices.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "pairing/dialogs.h"
#include "pairing/pairround.h"
#include "pairing/rules.h"
#include "registration/paste.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "registration/teams.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "shell/clubgroups.h"
#include "shell/settingsdialogs.h"
#include "results/resultdialogs.h"
#include "results/tiebreakdialogs.h"
#include "platform/texts.h"
#include "results/load.h"
#include "tournament/file.h"
#include "tournament/random.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "tournament/dates.h"
#include "views/output.h"
#include "views/printcommands.h"

#include <algorithm>
#include <filesystem>
#include <vector>

std::string fileDialogFilter;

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

std::string currentDirectoryWithSlash() {
    std::error_code error;
    std::string dir = std::filesystem::current_path(error).string();
    if (error || dir.empty()) return "./";
    if (dir.back() != '/') dir += '/';
    return dir;
}

void onCreate() {
    backupMark = static_cast<long>(clockMilliseconds() / 1000);
    programDirectory = currentDirectoryWithSlash();
    fixDateBaseYear();
    newTournament(true);
    // Creating the window is the start-up step of the settings, also for a window created again
    // in the same process: otherwise it would be taken for the exit step and write the settings
    // in memory over the file instead of reading it.
    settingsLoaded = false;
    loadOrSaveSettings();
    useSettingsLanguage();
    buildMenu();
    seedRandom(static_cast<uint16_t>(secondsOfDay()));
    loadResultLabels();
    allocateFixedTables();
    // No tournament yet: nobody to add a player to.
    enableMenuItem(61, false);
    invalidateWindow();
}

void onPaint(const WindowMessage& m) {
    if (!m.canvas) return;
    m.canvas->fillRectangle(0, 0, m.width, m.height, windowColour);
    // A paint that arrives while a pairing search runs must not save its half-recorded round.
    if (!inputHeldBack()) considerAutomaticBackup(static_cast<long>(clockMilliseconds() / 1000));
}

// Commands 44 and 45: the save dialog proposes the name adapted to the round; the chosen file
// becomes the tournament's file and the first recent file.
void saveAsCommand(FileLayout layout) {
    std::string name = currentFileName;
    fileNameForRound(name);
    FileChoice choice;
    choice.filter = fileDialogFilter;
    choice.filterIndex = 1;
    choice.fileName = name;
    choice.directory = tournamentFolderProposal(currentDirectory);
    choice.defaultExtension = "VAZ";
    if (!chooseSaveFile(choice)) return;
    std::filesystem::path chosen(choice.fileName);
    currentFileName = chosen.filename().string();
    if (chosen.has_parent_path()) currentDirectory = chosen.parent_path().string() + "/";
    setWindowTitle(loadText(3) + currentFileName);
    if (writeTournamentFile(currentFilePath(), layout)) {
        rememberRecentFile(currentFilePath());
        buildMenu();
    }
}

// Commands 42 and 51-54.
void openCommand(int command) {
    if (tournament.modified && !askToSave()) return;
    if (!openTournament(command, "")) return;
    enableMenuItem(61, true);
    buildMenu();
    invalidateWindow();
}

// Row of the order list that shows entrant `entrant`, or -1.
int rowOfEntrant(int entrant) {
    return orderPosition(entrant);
}

bool rowSelected() { return listMode && selectedRow >= 0 && selectedRow < tournament.orderCount; }

// Commands 71 and 72: the range, in order, as clipboard text; a cut deletes the copied players
// (each with its confirmation) and clears the range.
void clipboardCommand(bool cut) {
    if (!listMode || rangeStart < 0 || rangeEnd < 0) return;
    std::vector<int> rows;
    for (int r = std::min(rangeStart, rangeEnd); r <= std::max(rangeStart, rangeEnd); ++r) rows.push_back(r);
    const std::string text = cut ? cutPlayers(rows) : copyPlayers(rows);
    if (!text.empty()) setClipboardText(text);
    if (cut) {
        rangeStart = rangeEnd = -1;
        if (selectedRow >= tournament.orderCount) selectedRow = tournament.orderCount - 1;
    }
    invalidateWindow();
}

void switchLanguage(const char* module) {
    settings.languageModule = module;
    settingsChanged = true;
    useSettingsLanguage();
    buildMenu();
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
    Bitmap icon;
    icon.width = icon.height = 16;
    for (const char* row : rows)
        for (const char* p = row; *p; ++p)
            icon.pixels.push_back(*p == 'k' ? 0x1E2A44 : *p == 'L' ? 0xF0D9B5 : *p == 'D' ? 0xB58863 : 0xDCE8F4);
    return icon;
}

int bravoniMain() {
    // Before the settings are read, the window starts with the English module beside the program.
    programDirectory = currentDirectoryWithSlash();
    useLanguageModule(englishModule);
    const Menu* menu = languageModule().menu("Main");
    setAccelerators(mainAccelerators);
    setWindowIcon(snapshotIcon());
    if (!createMainWindow(mainWindowClass, loadText(2), menu ? *menu : Menu{}, BRAVONIWNDPROC)) return 1;
    return runMessageLoop();
}

long BRAVONIWNDPROC(const WindowMessage& m) {
    switch (m.event) {
    case WindowEvent::create:
        onCreate();
        return 0;
    case WindowEvent::paint:
        onPaint(m);
        return 0;
    case WindowEvent::command:
        runCommand(m.code);
        return 0;
    case WindowEvent::sysCommand:
        if (m.code == static_cast<int>(SysCommand::close)) {
            closeMainWindow();
            return 0;
        }
        return defaultWindowProcedure(m);
    case WindowEvent::close:
        closeMainWindow();
        return 0;
    case WindowEvent::timer:
        // A pairing timer outlives its search: the tick after the command kills it.
        if (isPairingTimer(m.code)) pairingTimerMessage(m.code);
        return 0;
    case WindowEvent::destroy:
        postQuit(0);
        return 0;
    default:
        return defaultWindowProcedure(m);
    }
}

void runCommand(int command) {
    switch (command) {
    case 31:
        runDialog(nullptr, ABOUT, "AboutBox");
        break;
    case 32:
        showHelpIndex(helpFileName);
        break;
    case 41: {
        if (tournament.modified && !askToSave()) break;
        if (newTournamentCommand().created) {
            setWindowTitle(loadText(1));
            buildMenu();
            enableMenuItem(61, true);
        }
        invalidateWindow();
        break;
    }
    case 46:
        eventSettingsCommand();
        buildMenu();
        invalidateWindow();
        break;
    case 47:
        roundDatesCommand();
        invalidateWindow();
        break;
    case 48:
        if (tieBreakCommand()) invalidateWindow();
        break;
    case 42:
    case 51:
    case 52:
    case 53:
    case 54:
        openCommand(command);
        break;
    case 43: {
        std::string name = currentFileName;
        if (fileNameForRound(name)) {
            currentFileName = name;
            writeTournamentFile(currentFilePath(), FileLayout::current);
        } else {
            saveAsCommand(FileLayout::current);
        }
        break;
    }
    case 44:
        saveAsCommand(FileLayout::current);
        break;
    case 45:
        saveAsCommand(FileLayout::v210);
        break;
    case 50:
        closeMainWindow();
        break;
    case 49:
        // The groups shown follow the new options at once.
        if (runTeamRankingDialog() == 1 && listMode && teamView && !tournament.event.teamTournament) {
            buildClubGroups();
            SortEntrants();
            invalidateWindow();
        }
        break;
    case 65: {
        if (!newTeamAllowed()) break;
        editExisting = false;
        int team = -1;
        if (runTeamDialog(-1, &team) == 1) {
            if (teamView) selectedRow = rowOfEntrant(team);
            invalidateWindow();
        }
        break;
    }
    case 66:
        if (!rowSelected() || !teamView) break;
        deleteTeam(selectedRow, 0);
        if (selectedRow >= tournament.orderCount) selectedRow = tournament.orderCount - 1;
        invalidateWindow();
        break;
    case 67: {
        if (!rowSelected() || !teamView) break;
        editExisting = true;
        const int team = tournament.order[selectedRow];
        if (runTeamDialog(team) == 1) selectedRow = rowOfEntrant(team);
        invalidateWindow();
        break;
    }
    case 68:
        if (!rowSelected() || !teamView) break;
        if (runLineUpDialog(tournament.order[selectedRow]) == 1) invalidateWindow();
        break;
    case 61: {
        editExisting = false;
        const int player = newPlayerCommand();
        if (player >= 0) {
            selectedRow = rowOfEntrant(player);
            invalidateWindow();
        }
        break;
    }
    case 62:
        if (!rowSelected()) break;
        deletePlayerCommand(selectedRow);
        if (selectedRow >= tournament.orderCount) selectedRow = tournament.orderCount - 1;
        invalidateWindow();
        break;
    case 63: {
        if (!rowSelected()) break;
        editExisting = true;
        const int entrant = tournament.order[selectedRow];
        if (editPlayerCommand(selectedRow) == 1) selectedRow = rowOfEntrant(entrant);
        invalidateWindow();
        break;
    }
    case 64:
        if (rowSelected() && toggleAbsentCommand(selectedRow)) invalidateWindow();
        break;
    case 71:
    case 72:
        clipboardCommand(command == 71);
        break;
    case 73: {
        std::string text;
        if (!getClipboardText(text)) text.clear(); // refused as a text without players
        const int last = pastePlayers(text);
        if (last >= 0) selectedRow = rowOfEntrant(last);
        invalidateWindow();
        break;
    }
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
        // The pairing list of the new round is shown; the menu follows the rounds paired.
        if (pairRound(command) == PairRoundStatus::paired) {
            listMode = false;
            selectedRow = -1;
            buildMenu();
            invalidateWindow();
        }
        break;
    case 85:
        if (!listMode && tournament.roundsPaired > 0) checkRoundPairing();
        break;
    case 87:
        if (rowSelected()) {
            pairingHistoryRow = selectedRow;
            viewOffset = 0;
            runDialog(nullptr, SHOWPAIRINGS, "SHOWPAIRINGS");
        }
        break;
    case 93:
        if (listMode) {
            messageBox(115, 114, MessageIcon::information);
        } else if (int board = askBoardNumber(); board >= 0) {
            selectedRow = board;
            invalidateWindow();
        }
        break;
    case 94:
        openResultHelp();
        break;
    case 124:
        selectionCommand();
        invalidateWindow();
        break;
    case 123:
        if (showNormOverview()) {
            buildMenu();
            invalidateWindow();
        }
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
        if (openPairingOptions() == 1) invalidateWindow();
        break;
    case 145:
        if (listOptionsCommand()) invalidateWindow();
        break;
    case 146:
        if (layoutCommand()) invalidateWindow();
        break;
    case 141:
        runSetCountryDialog();
        break;
    case 148:
        saveSettingsNow();
        break;
    case 149:
        if (readSettingsNow()) buildMenu();
        break;
    case 151:
        switchLanguage(dutchModule);
        break;
    case 152:
        switchLanguage(englishModule);
        break;
    case 153:
        switchLanguage(frenchModule);
        break;
    default:
        break;
    }
}

bool askToSave() {
    int answer = messageBox(112, 111, MessageIcon::warning, MessageButtons::yesNoCancel);
    if (answer == answerCancel) return false;
    if (answer != answerYes) return true;
    std::string name = currentFileName;
    if (fileNameForRound(name)) {
        currentFileName = name;
        writeTournamentFile(currentFilePath(), FileLayout::current);
        return true;
    }
    FileChoice choice;
    choice.filter = fileDialogFilter;
    choice.filterIndex = 1;
    choice.fileName = name;
    choice.directory = tournamentFolderProposal(currentDirectory);
    if (!chooseSaveFile(choice)) return true; // the action goes on without saving
    std::filesystem::path chosen(choice.fileName);
    currentFileName = chosen.filename().string();
    std::string dir = chosen.has_parent_path() ? chosen.parent_path().string() + "/" : currentDirectory;
    currentDirectory = dir;
    setWindowTitle(loadText(3) + currentFileName);
    if (writeTournamentFile(currentFilePath(), FileLayout::current)) {
        rememberRecentFile(currentFilePath());
        buildMenu();
    }
    return true;
}

void closeMainWindow() {
    if (!mainWindowExists()) return;
    if (tournament.modified && !askToSave()) return;
    loadOrSaveSettings();
    freeAllTables();
    destroyMainWindow();
}

void buildMenu() {
    const ResourceModule& module = languageModule();
    Menu bar;
    if (const Menu* main = module.menu("Main")) bar = *main;
    if (const Menu* sys = module.menu("SysMenu")) {
        for (const MenuItem& item : sys->items) {
            MenuItem face = item;
            if (face.bitmap.empty()) face.bitmap = "BitmapSys";
            bar.items.insert(bar.items.begin(), face);
            break;
        }
    }
    std::string filter = fileDialogFilterText();
    if (filter.size() > 128) filter.resize(128);
    fileDialogFilter = filter;
    setWindowMenu(bar);
    checkMenuItem(ViewMode, true);
    checkMenuItem(150, settings.toolbarShown != 0);
}

void centreDialog(Dialog& dialog, int offset) {
    centreOverMainWindow(dialog, offset);
}

LogoPlacement aboutLogoPlacement(int bitmapWidth, int bitmapHeight) {
    int c = std::max(bitmapWidth / 100, bitmapHeight / 100);
    if (c < 1) c = 1;
    LogoPlacement p;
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
        if (m.control == idOk || m.control == idCancel) endDialog(dialog, 1);
        return 1;
    case DialogEvent::paint: {
        ResourceModule logo;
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
