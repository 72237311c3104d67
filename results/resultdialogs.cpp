#include "results/resultdialogs.h"

#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "results/scoring.h"
#include "results/teamresults.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <cmath>
#include <cstdio>
#include <string>

Dialog* resultHelpWindow = nullptr;

namespace {

constexpr int idTypeFirst = 330; // 330..340: ResultType 0..10
constexpr int idTypeLast = 340;

constexpr int idWhiteName = 620;
constexpr int idWhiteScore = 621;
constexpr int idBlackName = 622;
constexpr int idBlackScore = 623;
constexpr int idEnterAndNext = 624;
constexpr int scoreTextLimit = 8;

constexpr int textClearEarlierRound = 24;
constexpr int captionClearResult = 25;
constexpr int textScoreTooHigh = 3210;
constexpr int captionEncounterScore = 3211;

int shownRoundIndex() {
    return tournament.shownRound - 1;
}

bool isByeLine(const PairingEntry& e) {
    return e.boardResult == resultFullBye || e.boardResult == resultHalfBye || e.white < 0 || e.black < 0;
}

bool boardSelectedForEntry() {
    const Tournament& t = tournament;
    if (listMode || t.shownRound < 1 || t.shownRound > t.roundsPaired) return false;
    if (selectedRow < 0 || selectedRow >= t.boardCount ||
        selectedRow >= static_cast<int>(t.shownPairings.size()))
        return false;
    return !isByeLine(t.shownPairings[selectedRow]);
}

bool encounterScoreEntry() {
    return tournament.event.pairingSystem % 2 == 1 && !tournament.event.teamTournament;
}

// ---- Result of a board ----

int chosenType = 0;

// ---- Encounter score ----

std::string gamePointsText(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%3.1f", points);
    return text;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

int typedHalfPoints(Dialog& d, int id) {
    return static_cast<int>(std::trunc(getItemDecimal(d, id, scoreTextLimit) * 2));
}

void showEncounter(Dialog& d) {
    const PairingEntry& e = tournament.shownPairings[selectedRow];
    setItemText(d, idWhiteName, std::string(playerName(e.white)));
    setItemText(d, idBlackName, std::string(playerName(e.black)));
    const int white = encounterGamesOf(e.white, shownRoundIndex());
    if (white < 0) {
        setItemText(d, idWhiteScore, "");
        setItemText(d, idBlackScore, "");
    } else {
        setItemText(d, idWhiteScore, gamePointsText(white / 2.0));
        setItemText(d, idBlackScore, gamePointsText(encounterGamesOf(e.black, shownRoundIndex()) / 2.0));
    }
    setItemFocus(d, idWhiteScore);
}

// Enters the typed score on the selected board; false (with a message) when it cannot be.
bool enterEncounter(Dialog& d) {
    const int boards = tournament.event.boardsPerTeam;
    const int white = typedHalfPoints(d, idWhiteScore);
    const int black =
        isBlank(getItemText(d, idBlackScore)) ? 2 * boards - white : typedHalfPoints(d, idBlackScore);
    if (white < 0 || black < 0) {
        // A negative score clears the encounter; only the last round paired may be cleared.
        if (tournament.shownRound != tournament.roundsPaired) {
            messageBox(textClearEarlierRound, captionClearResult, MessageIcon::warning);
            return false;
        }
        EnterEncounterScore(shownRoundIndex(), selectedRow, -1, -1);
        return true;
    }
    if (white + black > 2 * boards) {
        messageBox(textScoreTooHigh, captionEncounterScore, MessageIcon::warning);
        setItemFocus(d, idWhiteScore);
        return false;
    }
    EnterEncounterScore(shownRoundIndex(), selectedRow, white, black);
    return true;
}

// Neither score typed: the dialog enters nothing (OK would otherwise read 0 for white and give
// black every game, a 0-4 that an Enter to close the dialog wrote on a board not yet played).
bool nothingTyped(Dialog& d) {
    return isBlank(getItemText(d, idWhiteScore)) && isBlank(getItemText(d, idBlackScore));
}

void closedResultHelp(Dialog& d) {
    if (resultHelpWindow == &d) resultHelpWindow = nullptr;
}

} // namespace

int nextResultBoard(int board) {
    const Tournament& t = tournament;
    const int lines = std::min<int>(t.boardCount, static_cast<int>(t.shownPairings.size()));
    for (int next = board + 1; next < lines; ++next)
        if (!isByeLine(t.shownPairings[next])) return next;
    return board;
}

int openResultDialogForSelectedBoard() {
    if (!boardSelectedForEntry()) return 0;
    const int result = encounterScoreEntry() ? runDialog(nullptr, TEAMRESULTDLG, "TEAMRESULTS")
                                             : runDialog(nullptr, RESULTDLG, "RESULTDLG");
    if (result == 1) {
        tournament.modified = true;
        if (settings.advanceAfterResult) selectedRow = nextResultBoard(selectedRow);
    }
    return result;
}

namespace {
// A board result as the selected line shows it, and back (the mirror is its own inverse).
int shownType(int type) {
    return shownWithColoursSwapped(selectedRow) ? mirroredResultType(type) : type;
}
} // namespace

int RESULTDLG(Dialog& d, const DialogMessage& m) {
    const Tournament& t = tournament;
    switch (m.event) {
    case DialogEvent::init: {
        // As the line shows it: from the left-hand player's side on a board shown swapped.
        const int type = t.shownPairings[selectedRow].boardResult;
        chosenType = type >= resultNone && type <= resultHalfEach ? shownType(type) : -1;
        if (chosenType >= 0) checkRadioButton(d, idTypeFirst, idTypeLast, idTypeFirst + chosenType);
        return 1;
    }
    case DialogEvent::command:
        if (m.control >= idTypeFirst && m.control <= idTypeLast) {
            if (m.control == idTypeFirst && t.shownRound != t.roundsPaired) {
                messageBox(textClearEarlierRound, captionClearResult, MessageIcon::warning);
                for (int id = idTypeFirst; id <= idTypeLast; ++id)
                    checkItem(d, id, id - idTypeFirst == chosenType ? 1 : 0);
            } else {
                chosenType = m.control - idTypeFirst;
                checkRadioButton(d, idTypeFirst, idTypeLast, m.control);
            }
        } else if (m.control == idOk) {
            // The result already on the board needs no entry (an empty one of an earlier round
            // would be refused as a clearing).
            if (chosenType >= 0 && shownType(chosenType) != t.shownPairings[selectedRow].boardResult)
                EnterResult(shownRoundIndex(), selectedRow, shownType(chosenType));
            endDialog(d, 1);
        } else if (m.control == idCancel) {
            endDialog(d, 0);
        } else {
            return 0;
        }
        return 1;
    default:
        return 0;
    }
}

int TEAMRESULTDLG(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        setTextLimit(d, idWhiteScore, scoreTextLimit);
        setTextLimit(d, idBlackScore, scoreTextLimit);
        showEncounter(d);
        return 1;
    case DialogEvent::user:
        if (m.message != encounterRefresh) return 0;
        showEncounter(d);
        return 1;
    case DialogEvent::focusLost:
        if (m.control == idWhiteScore && isBlank(getItemText(d, idBlackScore)) &&
            !isBlank(getItemText(d, idWhiteScore)))
            setItemText(d, idBlackScore,
                        gamePointsText(tournament.event.boardsPerTeam -
                                       getItemDecimal(d, idWhiteScore, scoreTextLimit)));
        return 1;
    case DialogEvent::command:
        if (m.control == idOk) {
            if (nothingTyped(d))
                endDialog(d, 0);
            else if (enterEncounter(d))
                endDialog(d, 1);
        } else if (m.control == idEnterAndNext) {
            // With nothing typed the board is passed over.
            const bool typed = !nothingTyped(d);
            if (!typed || enterEncounter(d)) {
                if (typed) tournament.modified = true;
                selectedRow = nextResultBoard(selectedRow);
                postDialogMessage(d, encounterRefresh);
                // The list behind the dialog shows the score and the board now selected.
                invalidateWindow();
            }
        } else if (m.control == idCancel) {
            endDialog(d, 0);
        } else {
            return 0;
        }
        return 1;
    default:
        return 0;
    }
}

int RESULTHELP(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        centreOverMainWindow(d, 0);
        return 1;
    }
    if (m.event == DialogEvent::command && m.control == idCancel) {
        endDialog(d, 0); // the host destroys it; closedResultHelp forgets it
        return 1;
    }
    return 0;
}

void openResultHelp() {
    if (resultHelpWindow) return;
    // Its own copy of the module: the window keeps its template while the language changes.
    ResourceModule module;
    if (!loadResourceModule(languageModulePath(), module)) return;
    resultHelpWindow = openModelessDialog(RESULTHELP, "HELPRESDLG", &module);
    if (resultHelpWindow) resultHelpWindow->whenClosed = closedResultHelp;
}

void showResultHelpForRound() {
    if (settings.showResultHelp) openResultHelp();
}
