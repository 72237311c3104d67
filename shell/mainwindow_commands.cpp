#include "shell/mainwindow_commands.h"

#include "pairing/dialogs.h"
#include "pairing/keizer.h"
#include "pairing/pairround.h"
#include "pairing/roundrobin.h"
#include "platform/choices.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "registration/clubgroups.h"
#include "registration/paste.h"
#include "registration/players.h"
#include "registration/ratinglist.h"
#include "registration/teams.h"
#include "results/exchange.h"
#include "results/load.h"
#include "results/ranking.h"
#include "results/resultdialogs.h"
#include "results/scoring.h"
#include "shell/mainwindow.h"
#include "shell/mainwindow_state.h"
#include "shell/menus.h"
#include "shell/settingsdialogs.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "views/drawlist.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

constexpr int textHelpNotShown = 3100, captionHelp = 3101;
constexpr int textExchangeRefused = 109, captionExchange = 70;
constexpr int textSwapColours = 174;

bool roundRobin() {
    return tournament.event.pairingSystem / 2 == 1;
}
bool keizer() {
    return tournament.event.pairingSystem / 2 == 3;
}

// Row of the order list that shows entrant `entrant`, or -1.
int rowOfEntrant(int entrant) {
    return orderPosition(entrant);
}

bool rowSelected() {
    return listMode && selectedRow >= 0 && selectedRow < listedEntrantCount();
}

bool boardIsBye(int board) {
    const Tournament& t = tournament;
    if (board < 0 || board >= t.boardCount || board >= static_cast<int>(t.shownPairings.size())) return true;
    const int result = t.shownPairings[board].boardResult;
    return result == resultFullBye || result == resultHalfBye;
}

// The first board that takes a result (none in a list of byes only).
int firstPlayableBoard() {
    for (int b = 0; b < tournament.boardCount; ++b)
        if (!boardIsBye(b)) return b;
    return -1;
}

void clearSelection() {
    selectedRow = -1;
    rangeStart = rangeEnd = -1;
    boardSelected = false;
    halfPoint = false;
    pickedSide = -1;
}

// Leaves exchange mode and the exchange cursor (any view or round command does).
void leaveExchange() {
    exchangeMode = false;
    pickedSide = -1;
    scoreColumnsHidden = false;
    setCursorKind(CursorKind::arrow);
}

// After a file was opened (or the start file): the list or the last round as the file has it.
void showOpenedTournament() {
    tournamentOpen = true;
    leaveExchange();
    clearSelection();
    // The group view stays on for an individual event too: its rows are the club groups, which
    // the file does not hold (the team table would be the last event's, or empty).
    if (teamView && !tournament.event.teamTournament) buildClubGroups();
    if (tournament.roundsPaired > 0 && !listMode) {
        ViewMode = 90;
        tournament.shownRound = tournament.roundsPaired;
        rebuildPairingList(tournament.shownRound - 1);
    } else {
        listMode = true;
        if (ViewMode < 110 || ViewMode > 122) ViewMode = 110;
        SortEntrants();
    }
    buildMenu();
    scrollToTop();
}

// The list after players or teams came or went: the range of the scroll bar, the selection kept
// on its entrant where it is still shown.
void listChanged(int selectedEntrant) {
    if (listMode) selectedRow = selectedEntrant >= 0 ? rowOfEntrant(selectedEntrant) : -1;
    setListScrollRange();
    if (listMode && selectedRow >= 0) scrollToPosition(selectedRow);
    invalidateWindow();
}

// Writes the tournament under the name chosen in the save dialog (filter index 1). False only
// when the chosen file could not be written (the tournament keeps its old name then); a
// cancelled dialog lets the action that asked go on.
bool saveUnderChosenName(FileLayout layout) {
    std::string name = currentFileName;
    fileNameForRound(name);
    FileChoice choice;
    choice.filter = fileDialogFilterText();
    choice.filterIndex = 1;
    choice.fileName = name;
    choice.directory = tournamentFolderProposal(currentDirectory);
    choice.defaultExtension = "VAZ";
    if (!chooseSaveFile(choice)) return true;
    const std::string oldName = currentFileName, oldDirectory = currentDirectory;
    const std::filesystem::path chosen(choice.fileName);
    currentFileName = chosen.filename().string();
    if (chosen.has_parent_path()) currentDirectory = chosen.parent_path().string() + "/";
    if (!writeTournamentFile(currentFilePath(), layout)) {
        currentFileName = oldName;
        currentDirectory = oldDirectory;
        return false;
    }
    showFileNameInTitle();
    rememberRecentFile(currentFilePath());
    buildMenu();
    return true;
}

// The pairing list of the shown round after a round command: pairing mode at the top.
void enterPairingMode(int view) {
    leaveExchange();
    listMode = false;
    ViewMode = static_cast<int16_t>(view);
    rangeStart = rangeEnd = -1;
    halfPoint = false;
    if (boardIsBye(selectedRow)) selectedRow = firstPlayableBoard();
    boardSelected = selectedRow >= 0;
    scrollToTop();
}

} // namespace

// ---- A new tournament and its settings -----------------------------------------------------

void newTournamentInWindow() {
    if (tournament.modified && !askToSave()) return;
    if (!newTournamentCommand().created) return;
    setWindowTitle(loadText(1));
    tournamentOpen = true;
    standingsLayout = 0;
    teamView = false;
    // The players as they are registered: a pairing list, a forecast or the norms of the old
    // event would show nothing (or the old event's figures) while players are added.
    listMode = true;
    ViewMode = 110;
    leaveExchange();
    clearSelection();
    SortEntrants();
    buildMenu();
    scrollToTop();
}

void eventSettingsInWindow() {
    eventSettingsCommand();
    // The system, the rounds or the kind of event may have changed: the menu follows.
    buildMenu();
    SortEntrants();
    setListScrollRange();
    invalidateWindow();
}

void selectionInWindow() {
    if (!selectionCommand()) return;
    setListScrollRange();
    invalidateWindow();
}

// ---- Files --------------------------------------------------------------------------------

void openCommand(int command) {
    if (tournament.modified && !askToSave()) return;
    if (!openTournament(command, "")) return;
    showOpenedTournament();
}

bool openStartFile(const std::string& path) {
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (!openTournament(42, error ? path : absolute)) return false;
    // The user asked for this file (the desktop opens a tournament so): its list is shown at
    // once instead of the start-up logo, which otherwise stays until some input repaints.
    splashCounter = 0;
    showOpenedTournament();
    return true;
}

void saveCommand() {
    std::string name = currentFileName;
    if (!fileNameForRound(name)) {
        saveUnderChosenName(FileLayout::current);
        return;
    }
    currentFileName = name;
    showFileNameInTitle();
    writeTournamentFile(currentFilePath(), FileLayout::current);
}

bool saveAsCommand(bool version210) {
    return saveUnderChosenName(version210 ? FileLayout::v210 : FileLayout::current);
}

void helpCommand() {
    if (!showHelpIndex(helpFileName)) messageBox(textHelpNotShown, captionHelp, MessageIcon::information);
}

// ---- Players and teams --------------------------------------------------------------------

void newPlayerCommandInWindow() {
    editExisting = false;
    const int player = newPlayerCommand();
    // The group view lists groups: a new player is no row of it.
    if (player >= 0) listChanged(teamView ? -1 : player);
}

namespace {

// After a deletion the rows below moved up: a range marked before names other rows, or rows
// the list no longer has.
void forgetRangeAfterDeletion(int rowsBefore) {
    if (listedEntrantCount() != rowsBefore) rangeStart = rangeEnd = -1;
    if (selectedRow >= listedEntrantCount()) selectedRow = listedEntrantCount() - 1;
}

} // namespace

void deletePlayerInWindow() {
    if (!rowSelected()) return;
    const int row = selectedRow, rows = listedEntrantCount();
    deletePlayerCommand(row);
    forgetRangeAfterDeletion(rows);
    setListScrollRange();
    invalidateWindow();
}

void editPlayerInWindow() {
    if (!rowSelected() || teamView) return;
    editExisting = true;
    const int entrant = selectedListEntrant();
    if (editPlayerCommand(selectedRow) == 1) listChanged(entrant);
}

void toggleAbsentInWindow() {
    if (rowSelected() && toggleAbsentCommand(selectedRow)) invalidateWindow();
}

void newTeamInWindow() {
    if (!newTeamAllowed()) return;
    editExisting = false;
    int team = -1;
    if (runTeamDialog(-1, &team) == 1) listChanged(teamView ? team : selectedListEntrant());
}

void deleteTeamInWindow() {
    if (!rowSelected() || !teamView) return;
    const int rows = listedEntrantCount();
    deleteTeam(selectedRow, 0);
    forgetRangeAfterDeletion(rows);
    setListScrollRange();
    invalidateWindow();
}

void editTeamInWindow() {
    if (!rowSelected() || !teamView || !tournament.event.teamTournament) return;
    editExisting = true;
    const int team = selectedListEntrant();
    if (runTeamDialog(team) == 1) listChanged(team);
}

void lineUpInWindow() {
    if (!rowSelected() || !teamView || !tournament.event.teamTournament) return;
    const int team = selectedListEntrant();
    if (runLineUpDialog(team) == 1) listChanged(team);
}

void clipboardCommand(bool cut) {
    if (!listMode || rangeStart < 0 || rangeEnd < 0) return;
    std::vector<int> rows;
    for (int r = std::min(rangeStart, rangeEnd); r <= std::max(rangeStart, rangeEnd); ++r)
        rows.push_back(r);
    const std::string text = cut ? cutPlayers(rows) : copyPlayers(rows);
    if (!text.empty()) setClipboardText(text);
    if (cut) {
        rangeStart = rangeEnd = -1;
        if (selectedRow >= listedEntrantCount()) selectedRow = listedEntrantCount() - 1;
        setListScrollRange();
    }
    invalidateWindow();
}

void pasteCommand() {
    std::string text;
    if (!getClipboardText(text)) text.clear(); // refused as a text without players
    const int last = pastePlayers(text);
    if (last >= 0) {
        tournamentOpen = true;
        listChanged(teamView ? -1 : last);
    }
}

void groupRankingCommand() {
    // The groups shown follow the new options at once.
    if (runTeamRankingDialog() == 1 && listMode && teamView && !tournament.event.teamTournament) {
        buildClubGroups();
        SortEntrants();
        clearSelection();
        setListScrollRange();
        invalidateWindow();
    }
}

// ---- Pairing ------------------------------------------------------------------------------

void pairCommand(int command) {
    if (pairRound(command) != PairRoundStatus::paired) return;
    // The pairing list of the new round, at the top, nothing selected.
    leaveExchange();
    listMode = false;
    clearSelection();
    buildMenu();
    scrollToTop();
}

void exchangeModeCommand() {
    Tournament& t = tournament;
    if (t.roundsPaired <= 0) return;
    if (roundHasEnteredResult(t.roundsPaired - 1)) {
        messageBox(textExchangeRefused, captionExchange, MessageIcon::warning);
        return;
    }
    teamView = false;
    t.shownRound = t.roundsPaired;
    rebuildPairingList(t.shownRound - 1);
    enterPairingMode(82);
    clearSelection();
    exchangeMode = true;
    setCursorKind(CursorKind::exchange);
    t.modified = true;
}

void swapColoursCommand() {
    const Tournament& t = tournament;
    if (listMode || exchangeMode || t.roundsPaired <= 0 || selectedRow < 0 || selectedRow >= t.boardCount ||
        selectedRow >= static_cast<int>(t.shownPairings.size()))
        return;
    const PairingEntry& e = t.shownPairings[static_cast<size_t>(selectedRow)];
    if (e.white < 0 || e.black < 0) return;
    if (messageBox(textSwapColours, captionExchange, MessageIcon::question, MessageButtons::okCancel) !=
        answerOk)
        return;
    if (swapColours(selectedRow)) invalidateWindow();
}

void boardsInStandingsOrderCommand() {
    Tournament& t = tournament;
    if (t.roundsPaired <= 0) return;
    // The list of the current round in board order replaces the list the pairing made.
    const bool team = teamView;
    teamView = false;
    rebuildPairingListInBoardOrder(t.roundsPaired - 1);
    teamView = team;
    t.currentPairings = t.shownPairings;
    if (t.shownRound != t.roundsPaired) rebuildPairingList(t.shownRound - 1);
    invalidateWindow();
}

void checkPairingCommand() {
    if (listMode || tournament.roundsPaired <= 0) return;
    const int16_t view = ViewMode;
    ViewMode = 85;
    checkRoundPairing();
    ViewMode = view;
}

void pairingHistoryCommand() {
    if (!rowSelected()) return;
    pairingHistoryRow = selectedRow;
    viewOffset = 0;
    runDialog(nullptr, SHOWPAIRINGS, "SHOWPAIRINGS");
}

void teamColoursCommand(bool swapped) {
    const int16_t value = swapped ? 1 : 0;
    if (settings.teamColoursSwapped != value) settingsChanged = true;
    settings.teamColoursSwapped = value;
    invalidateWindow();
}

void findBoardCommand() {
    if (listMode || exchangeMode) {
        messageBox(115, 114, MessageIcon::warning);
        return;
    }
    const int board = askBoardNumber();
    if (board < 0) return;
    selectedRow = board;
    boardSelected = true;
    scrollToPosition(board);
    invalidateWindow();
}

// ---- Views --------------------------------------------------------------------------------

void showRoundCommand(int command) {
    Tournament& t = tournament;
    if (t.roundsPaired <= 0) return;
    int round = t.shownRound;
    if (command == 90)
        round = t.roundsPaired;
    else if (command == 91)
        round = std::max(1, t.shownRound - 1);
    else if (command == 92)
        round = std::min<int>(t.roundsPaired, t.shownRound + 1);
    else if (command >= 95 && command <= 102)
        round = t.roundsPaired - (command - 94);
    if (round < 1) return;
    t.shownRound = static_cast<int16_t>(round);
    rebuildPairingList(round - 1);
    enterPairingMode(command);
    if (settings.showResultHelp && !resultHelpWindow) openResultHelp();
}

void showListCommand(int command) {
    Tournament& t = tournament;
    if (command == 86 && t.roundsPaired <= 0) return;
    if (command == 121 && !roundRobin()) return;
    leaveExchange();
    clearSelection();
    listMode = command != 86;
    ViewMode = static_cast<int16_t>(command);
    // The forecast writes the rest of the schedule and its predictions before the list is
    // sorted by them.
    if (command == 121) forecastStandings();
    if (command == 86) rebuildPairingList(t.shownRound - 1);
    if (keizer()) recomputeKeizer();
    if (command == 122) setCursorKind(CursorKind::exchange);
    SortEntrants();
    setListScrollRange();
    invalidateWindow();
}

void playerViewCommand() {
    teamView = false;
    if (ViewMode == 121) forecastStandings();
    if (ViewMode == 86) rebuildPairingList(tournament.shownRound - 1);
    if (keizer()) recomputeKeizer();
    clearSelection();
    SortEntrants();
    setListScrollRange();
    invalidateWindow();
}

void groupViewCommand() {
    // An individual tournament shows its club or federation groups as teams.
    if (!tournament.event.teamTournament) buildClubGroups();
    teamView = true;
    if (ViewMode == 121) forecastStandings();
    clearSelection();
    SortEntrants();
    setListScrollRange();
    invalidateWindow();
}

void standingsLayoutCommand(int layout) {
    standingsLayout = std::clamp(layout, 0, 2);
    if (standingsLayout != 0) SortEntrants();
    rangeStart = rangeEnd = -1;
    setListScrollRange();
    invalidateWindow();
}

void listWithoutScoreCommand() {
    standingsLayout = 0;
    showListCommand(112);
    // The list by number for the wall: no scores, no games played, as long as it is shown.
    scoreColumnsHidden = true;
}

// ---- Options ------------------------------------------------------------------------------

void listFontCommand() {
    // The dialog starts from the font the list is drawn in (a stored font without a face is
    // drawn fixed-pitch; handed over as stored, OK alone turned the list proportional).
    Font font = listFontAsDrawn();
    if (!chooseFont(font, false)) return;
    settings.listFont = font;
    settingsChanged = true;
    setListScrollRange();
    invalidateWindow();
}

void languageCommand(const char* module) {
    settings.languageModule = module;
    settingsChanged = true;
    useSettingsLanguage();
    buildMenu();
    // The lists speak the new language too.
    invalidateWindow();
}

// ---- Double click and Enter ---------------------------------------------------------------

void openSelectedEntry() {
    if (listMode) {
        if (standingsLayout != 0 || !rowSelected()) return;
        if (!teamView)
            editPlayerInWindow();
        else if (tournament.event.teamTournament)
            editTeamInWindow();
        return;
    }
    // Also after Cancel: the encounter dialog's "enter and next" may have entered scores and
    // moved the selection before it (the list showed the boards as they were).
    if (!exchangeMode && boardSelected) {
        openResultDialogForSelectedBoard();
        updateMenuState(); // as after a result key
        invalidateWindow();
    }
}
