/*
 * Runs the dialogs for the event type, the event's fields and the round dates, and writes what
 * they hold into the global tournament. Each procedure fills its controls on init, keeps pending
 * or opening values in file-level state, and stores through a helper that runs on OK. The event
 * type dialog opens from a new tournament or from inside the event settings, and what it stores
 * stands however the outer dialog ends. Helpers that can refuse input check it before they write,
 * so a refused OK leaves the tournament as it was. The commands at the end start the procedures
 * and keep the modified flag right.
 */
#include "shell/settingsdialogs.h"

#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "registration/players.h"
#include "registration/teams.h"
#include "results/ranking.h"
#include "results/ratings.h"
#include "tournament/dates.h"
#include "tournament/file.h"
#include "tournament/modelmessages.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Event type.
constexpr int idSystemFirst = 600; // 600..606: eventTypeSystems
constexpr int idSystemLast = 606;
constexpr int idBoards = 607;
constexpr int idTeamTournament = 608;
constexpr int idMatchPoints = 609; // rankByBoardPoints 0
constexpr int idBoardPoints = 610; // rankByBoardPoints 1

// Event settings.
constexpr int idEventName = 250;
constexpr int idPlace = 251;
constexpr int idPlannedRounds = 252;
constexpr int idRated = 253;
constexpr int idTimeControl = 254;
constexpr int idExpectedPlayers = 255;
constexpr int idStartDate = 256;
constexpr int idHostFederation = 257;
constexpr int idEndDate = 258;
constexpr int idArbiter = 259;
constexpr int idPlayerCount = 260;
constexpr int idReportPlace = 261;
constexpr int idAverageRating = 262;
constexpr int idUnratedRating = 263;
constexpr int idAllAbsent = 264;
constexpr int idEventType = 265;
// Serves both as the limit of the edit fields and as the cut made when a date is read back.
constexpr int dateTextLimit = 23;

// Round dates: five rows a page.
constexpr int idDateFirst = 781;  // 781..785
constexpr int idLabelFirst = 786; // 786..790
constexpr int idNextPage = 791;
constexpr int idPreviousPage = 792;
constexpr int datesPerPage = 5;

constexpr int captionEventSettings = 116;
constexpr int textAllAbsent = 117;
constexpr int textAlreadyPaired = 217;
constexpr int textRoundPrefix = 108;
constexpr int textNoSuchDate = 3200;
constexpr int captionRoundDates = 3201;

// ---- Event type ----

struct EventTypeState {
    // The clicked choices wait here until OK, so a Cancel has nothing to undo in the tournament.
    int pendingSystem = 0;
    int pendingRank = 0;
    // The system and team flag at opening; storeEventType compares with them to decide whether
    // teams are dropped and entrants renumbered.
    int openSystem = 0;
    int openTeam = 0;
} eventType;

// Must run before pairingSystem is overwritten, because it compares the new parity with the stored
// one: 2 to 3 repaints, 2 to 4 does not.
void repaintToolbarOnParity(int newSystem) {
    if (!settings.toolbarShown || (newSystem & 1) == (tournament.event.pairingSystem & 1)) return;
    // Its result buttons read the parity when they are drawn.
    if (Dialog* toolbar = findModelessDialog("TOOLBAR")) repaintDialog(*toolbar);
}

void storeEventType(Dialog& d) {
    EventBlock& e = tournament.event;
    // A copy and not a reference: the comparison at the end needs the values from before the
    // writes below.
    const EventBlock before = e;
    repaintToolbarOnParity(eventType.pendingSystem);
    e.pairingSystem = static_cast<int16_t>(eventType.pendingSystem);
    e.rankByBoardPoints = static_cast<int16_t>(eventType.pendingRank);
    // Kept because the line-ups are re-laid from the old number of boards after the new one is
    // stored.
    const int oldBoards = e.boardsPerTeam;
    e.boardsPerTeam = static_cast<int16_t>(boardsPerTeamOfTyped(getItemUnsigned(d, idBoards)));
    // Reads the system stored just above, so a ticked box still gives 0 for an even system, and
    // system 9 gives 1 with the box clear.
    e.teamTournament =
        static_cast<int16_t>(forcedTeamTournament(e.pairingSystem, isItemChecked(d, idTeamTournament)));
    // A switch between team and individual event drops all teams and their name pool, which leaves
    // no line-up to move. That is why the change of boards is handled only in the other branch.
    if (e.teamTournament != eventType.openTeam) {
        tournament.teamCount = 0;
        tournament.teamNamePoolLength = 0;
    } else if (e.boardsPerTeam != oldBoards && tournament.teamCount > 0) {
        // The teams stay: their line-ups move to the new number of boards (refused, with the old
        // number kept, when that does not fit the table).
        changeBoardsPerTeam(oldBoards, e.boardsPerTeam);
    }
    // A change of boards or ranking alone does not come here, so it does not renumber the
    // entrants. The numbers are renewed before the sort.
    if (e.pairingSystem != eventType.openSystem) {
        renumberAll();
        SortEntrants();
        invalidateWindow();
    }
    // The change stays when the event settings it was opened from are cancelled afterwards:
    // the tournament must be saved for it.
    if (e.pairingSystem != before.pairingSystem || e.rankByBoardPoints != before.rankByBoardPoints ||
        e.boardsPerTeam != before.boardsPerTeam || e.teamTournament != before.teamTournament)
        tournament.modified = true;
}

// ---- Event settings ----

struct EventSettingsState {
    bool firstSetUp = false; // the event had no name yet: Cancel stores as well
    // Values at opening; storeEventSettings compares them with the stored result to decide whether
    // the round dates are filled anew.
    PackedDate openStart = 0, openEnd = 0;
    int openPlanned = 0;
    // The rating the shown average counts for unrated players. It follows the field when that
    // loses focus, and reaches the tournament only at OK.
    int heldUnrated = 0;
} eventSettings;

// Capped at what the 16-bit unratedRating can hold: 40000 becomes 32767, where a plain narrowing
// could turn it negative.
int unratedOfTyped(long typed) {
    return static_cast<int>(std::min<long>(typed, 32767));
}

// Uses the held value and not the stored one, so the user sees the effect of a typed rating before
// confirming it.
void showAverageRating(Dialog& d) {
    setItemInt(d, idAverageRating, averageRating(eventSettings.heldUnrated));
}

// A typed date that ParseDate would store as another date is shown to the user instead.
bool dateFieldIsReal(Dialog& d, int id, int caption) {
    // Cut exactly as dateField cuts it, so that the text tested here is the text parsed later.
    std::string text = getItemText(d, id);
    if (text.size() > static_cast<size_t>(dateTextLimit)) text.resize(dateTextLimit);
    if (typedDateIsReal(text)) return true;
    messageBoxWith(textNoSuchDate, text, caption, MessageIcon::warning);
    setItemFocus(d, id);
    return false;
}

// Call it only after dateFieldIsReal has accepted the same control; by itself it reports no error.
PackedDate dateField(Dialog& d, int id) {
    std::string text = getItemText(d, id);
    if (text.size() > static_cast<size_t>(dateTextLimit)) text.resize(dateTextLimit);
    return ParseDate(text);
}

// Takes the array by reference so that its size N is deduced and not lost to a pointer.
template <int N> void storeText(Dialog& d, int id, char (&field)[N]) {
    setText(field, getItemText(d, id));
}

// What OK stores (also Cancel at the first set-up). False, with a message and the field in
// focus, when a date does not exist or the rounds are more than the tables hold: nothing is
// stored then and the dialog stays open.
bool storeEventSettings(Dialog& d) {
    Tournament& t = tournament;
    EventBlock& e = t.event;
    // Everything that can refuse is tested before the first write: both dates, the number of
    // rounds, then the room in the line-up table.
    if (!dateFieldIsReal(d, idStartDate, captionEventSettings) ||
        !dateFieldIsReal(d, idEndDate, captionEventSettings))
        return false;
    // Already raised to the rounds paired: with 5 paired, typing 3 plans 5, so a paired round is
    // not cut off.
    const int n = plannedRoundsOfTyped(getItemUnsigned(d, idPlannedRounds), t.roundsPaired);
    if (n < 0) {
        messageBoxWith(textRoundLimit, std::to_string(maxRounds), captionEventSettings, MessageIcon::warning);
        setItemFocus(d, idPlannedRounds);
        return false;
    }
    // Tested only for a team event whose round count changes. Finding this out after the fields
    // were stored would leave the event half updated.
    if (e.teamTournament && n != t.roundCount && !lineUpFits(t.teamCount, e.boardsPerTeam, n)) {
        modelMessage(textLineUpFull);
        setItemFocus(d, idPlannedRounds);
        return false;
    }

    storeText(d, idEventName, e.eventName);
    storeText(d, idPlace, e.place);
    storeText(d, idReportPlace, e.reportPlace);
    storeText(d, idTimeControl, e.timeControl);
    storeText(d, idHostFederation, e.hostFederation);
    storeText(d, idArbiter, e.arbiterText);
    e.expectedPlayers =
        static_cast<int16_t>(std::min<long>(getItemUnsigned(d, idExpectedPlayers), maxPlayers));

    // The line-up is laid out with the rounds in force, which is what it is re-laid from.
    const int oldCount = t.roundCount;
    // Both counts take the new value before the line-up is re-laid, so changeRoundCount has to be
    // told the old one.
    e.plannedRounds = static_cast<int16_t>(n);
    t.roundCount = static_cast<int16_t>(n);
    if (e.teamTournament) {
        changeRoundCount(oldCount, n);
        // The matrix may hold fewer rounds than asked (the model said so): plan what is in force.
        e.plannedRounds = t.roundCount;
    }

    e.startDate = dateField(d, idStartDate);
    e.endDate = dateField(d, idEndDate);
    // An end before the start is pulled up to the start. This precedes the comparison below, which
    // therefore sees the date really stored.
    if (e.endDate < e.startDate) e.endDate = e.startDate;
    // The packed date counts its years from dateBaseYear, so the base is added back.
    t.startYear = static_cast<int16_t>(t.dateBaseYear + dateYears(e.startDate));
    // Existing round dates are left alone only if start and end differed at opening and neither
    // they nor the planned rounds have changed.
    if (e.startDate != eventSettings.openStart || e.endDate != eventSettings.openEnd ||
        eventSettings.openStart == eventSettings.openEnd || e.plannedRounds != eventSettings.openPlanned)
        fillDefaultRoundDates();

    e.ratedEvent = isItemChecked(d, idRated) ? 1 : 0;
    // Enter confirms without leaving the field: what it holds counts.
    eventSettings.heldUnrated = unratedOfTyped(getItemUnsigned(d, idUnratedRating));
    e.unratedRating = static_cast<int16_t>(eventSettings.heldUnrated);
    return true;
}

void showEventSettings(Dialog& d) {
    const Tournament& t = tournament;
    const EventBlock& e = t.event;
    // The size travels beside the pointer because the pointer no longer carries the array's
    // length.
    struct TextField {
        int id;
        const char* text;
        int size;
    } texts[] = {{idEventName, e.eventName, sizeof e.eventName},
                 {idPlace, e.place, sizeof e.place},
                 {idReportPlace, e.reportPlace, sizeof e.reportPlace},
                 {idTimeControl, e.timeControl, sizeof e.timeControl},
                 {idHostFederation, e.hostFederation, sizeof e.hostFederation},
                 {idArbiter, e.arbiterText, sizeof e.arbiterText}};
    for (const TextField& f : texts) {
        // One less than the array, which leaves room for the terminating zero.
        setTextLimit(d, f.id, f.size - 1);
        setItemText(d, f.id, std::string(fieldText(f.text, f.size)));
    }
    setTextLimit(d, idStartDate, dateTextLimit);
    setTextLimit(d, idEndDate, dateTextLimit);
    setItemInt(d, idPlannedRounds, e.plannedRounds);
    // Not shown below the number registered: 40 expected with 52 players shows 52, and OK then
    // stores what the field shows.
    setItemInt(d, idExpectedPlayers, std::max<int>(e.expectedPlayers, t.playerCount));
    setItemInt(d, idUnratedRating, e.unratedRating);
    setItemText(d, idStartDate, FormatDate(e.startDate));
    setItemText(d, idEndDate, FormatDate(e.endDate));
    checkItem(d, idRated, e.ratedEvent != 0);
    char count[24];
    std::snprintf(count, sizeof count, "(%d)", t.playerCount);
    setItemText(d, idPlayerCount, count);
    showAverageRating(d);
}

// ---- Round dates ----

int roundDatesOffset = 0;

// Rounds count from 1, while roundDates is indexed by round - 1. With 7 rounds the second page has
// rounds 6 and 7, and its last three rows fail this test.
bool roundExists(int round) {
    return round >= 1 && round <= tournament.roundCount && round <= maxRounds;
}

// Stores the rows of the page; false (nothing stored) when one of them holds no real date.
bool storeDatePage(Dialog& d) {
    // A pass of its own before any write, so that a bad third row does not leave the first two
    // stored.
    for (int i = 0; i < datesPerPage; ++i)
        if (roundExists(roundDatesOffset + i + 1) && !dateFieldIsReal(d, idDateFirst + i, captionRoundDates))
            return false;
    // Grown to the full table before the indexed writes below; dates already held are kept and the
    // new entries are 0.
    if (tournament.roundDates.size() < static_cast<size_t>(maxRounds))
        tournament.roundDates.resize(maxRounds, 0);
    for (int i = 0; i < datesPerPage; ++i)
        if (roundExists(roundDatesOffset + i + 1))
            tournament.roundDates[roundDatesOffset + i] = dateField(d, idDateFirst + i);
    return true;
}

// Writes both columns of every row, since the controls still hold the text of the page just left.
void showDatePage(Dialog& d) {
    for (int i = 0; i < datesPerPage; ++i) {
        const int round = roundDatesOffset + i + 1;
        if (roundExists(round)) {
            setItemText(d, idDateFirst + i, FormatDate(tournament.roundDates[round - 1]));
            char number[16];
            std::snprintf(number, sizeof number, "%02d", round);
            setItemText(d, idLabelFirst + i, loadText(textRoundPrefix) + number);
        } else {
            setItemText(d, idLabelFirst + i, "---");
            setItemText(d, idDateFirst + i, "");
        }
    }
}

} // namespace

// ---- Rules ----

int eventTypeButton(int pairingSystem) {
    // Indexed by pairingSystem, the reverse of eventTypeSystems: 4 gives button 602, whose entry
    // there is 4. The values 5, 7 and 8 have no button and borrow 604, 604 and 600. Outside 0 to 9
    // the result is 0, which the init code takes as no button to check.
    static const int buttons[10] = {600, 604, 601, 605, 602, 604, 603, 604, 600, 606};
    return pairingSystem >= 0 && pairingSystem <= 9 ? buttons[pairingSystem] : 0;
}

int forcedTeamTournament(int pairingSystem, int chosen) {
    // Tested first because 9 is odd: the last line would otherwise leave it to the check box.
    if (pairingSystem == 9) return 1;
    if (pairingSystem % 2 == 0) return 0;
    return chosen ? 1 : 0;
}

int boardsPerTeamOfTyped(long typed) {
    // The upper bound also keeps the result within the 16-bit boardsPerTeam.
    return static_cast<int>(std::clamp<long>(typed, 1, 100));
}

int plannedRoundsOfTyped(long typed, int roundsPaired) {
    // Both raises come before the limit is tested: 0 typed with 4 rounds paired gives 4, and only
    // a number above maxRounds gives -1.
    long n = std::max<long>(typed, 1);
    n = std::max<long>(n, roundsPaired);
    return n > maxRounds ? -1 : static_cast<int>(n);
}

long averageRating(int unratedRating) {
    const Tournament& t = tournament;
    if (t.playerCount <= 0) return 0;
    // teamView is global, so it is put back after the loop; inside it p has to mean a player.
    const bool savedTeamView = teamView;
    teamView = false;
    int32_t sum = 0;
    for (int p = 0; p < t.playerCount; ++p) {
        const int32_t rating = RatingForCalculation(p);
        // Ratings 2000, 0 and 1501 with 1000 for the unrated sum to 4501; the whole-number
        // division by 3 gives 1500.
        sum += rating != 0 ? rating : unratedRating;
    }
    teamView = savedTeamView;
    return sum / t.playerCount;
}

// ---- Procedures ----

int EVENTTYPESELECT(Dialog& d, const DialogMessage& m) {
    const EventBlock& e = tournament.event;
    switch (m.event) {
    case DialogEvent::init:
        // A stored value without a button of its own survives an OK without a click.
        eventType.pendingSystem = e.pairingSystem;
        eventType.pendingRank = e.rankByBoardPoints;
        eventType.openSystem = e.pairingSystem;
        eventType.openTeam = e.teamTournament;
        if (int button = eventTypeButton(e.pairingSystem))
            checkRadioButton(d, idSystemFirst, idSystemLast, button);
        setItemInt(d, idBoards, e.boardsPerTeam);
        // Any other stored value checks neither button, and pendingRank carries it unchanged
        // through an OK without a click.
        if (e.rankByBoardPoints == 0 || e.rankByBoardPoints == 1)
            checkRadioButton(d, idMatchPoints, idBoardPoints, idMatchPoints + e.rankByBoardPoints);
        checkItem(d, idTeamTournament, e.teamTournament != 0);
        return 1;
    case DialogEvent::command:
        if (m.control >= idSystemFirst && m.control <= idSystemLast) {
            // A click changes only the pending value and the buttons; the tournament is written at
            // OK.
            eventType.pendingSystem = eventTypeSystems[m.control - idSystemFirst];
            checkRadioButton(d, idSystemFirst, idSystemLast, m.control);
        } else if (m.control == idMatchPoints || m.control == idBoardPoints) {
            // Relies on the two ids being adjacent: 609 gives 0 and 610 gives 1.
            eventType.pendingRank = m.control - idMatchPoints;
            checkRadioButton(d, idMatchPoints, idBoardPoints, m.control);
        } else if (m.control == idOk) {
            storeEventType(d);
            endDialog(d, 1);
        } else if (m.control == idCancel) {
            endDialog(d, 0);
        }
        return 1;
    default:
        return 0;
    }
}

int TOURNAMENTSETTINGS(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        // Decided once at opening, so typing a name into the field does not change what Cancel
        // does.
        eventSettings.firstSetUp = tournament.event.eventName[0] == '\0';
        eventSettings.openStart = tournament.event.startDate;
        eventSettings.openEnd = tournament.event.endDate;
        eventSettings.openPlanned = tournament.event.plannedRounds;
        eventSettings.heldUnrated = tournament.event.unratedRating;
        showEventSettings(d);
        return 1;
    case DialogEvent::focusLost:
        // Only the rating for unrated players moves the average, so leaving another field
        // recomputes nothing.
        if (m.control == idUnratedRating) {
            eventSettings.heldUnrated = unratedOfTyped(getItemUnsigned(d, idUnratedRating));
            showAverageRating(d);
        }
        return 1;
    case DialogEvent::command:
        switch (m.control) {
        case idAllAbsent:
            // Stays when the dialog is cancelled afterwards.
            if (messageBox(textAllAbsent, captionEventSettings, MessageIcon::error, MessageButtons::yesNo) ==
                answerYes) {
                for (int p = 0; p < tournament.playerCount; ++p)
                    tournament.players[p].absent = 1;
                // Set here because eventSettingsCommand marks the tournament only for result 1,
                // and a Cancel returns 0.
                tournament.modified = true;
            }
            return 1;
        case idEventType:
            // The event type can be changed only until the first round is paired. A type confirmed
            // here is in the tournament at once, so the later OK tests the line-up against the new
            // team flag and boards.
            if (tournament.roundsPaired > 0)
                messageBox(textAlreadyPaired, captionEventSettings, MessageIcon::warning);
            else
                runDialog(&d, EVENTTYPESELECT, "EVENTTYPE");
            return 1;
        case idOk:
            if (storeEventSettings(d)) endDialog(d, 1);
            return 1;
        case idCancel:
            // The first set-up of a new tournament cannot be left without its fields.
            if (!eventSettings.firstSetUp)
                endDialog(d, 0);
            else if (storeEventSettings(d))
                endDialog(d, 1);
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

int SETROUNDDATES(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        // The offset outlives the dialog, so without this a second run would start on the page
        // where the last one ended.
        roundDatesOffset = 0;
        for (int i = 0; i < datesPerPage; ++i) {
            setTextLimit(d, idDateFirst + i, dateTextLimit);
            if (roundExists(i + 1))
                setItemText(d, idDateFirst + i, FormatDate(tournament.roundDates[i]));
            else
                setItemText(d, idLabelFirst + i, "---");
        }
        return 1;
    case DialogEvent::command:
        if (m.control == idNextPage) {
            // With 10 rounds the first page sees 10 > 5 and moves on; the second sees 5 > 5 and
            // stays, so no empty page follows. A date that does not exist also keeps the page.
            if (tournament.roundCount - roundDatesOffset > datesPerPage && storeDatePage(d)) {
                roundDatesOffset += datesPerPage;
                showDatePage(d);
            }
        } else if (m.control == idPreviousPage) {
            if (roundDatesOffset > 0 && storeDatePage(d)) {
                roundDatesOffset -= datesPerPage;
                showDatePage(d);
            }
        } else if (m.control == idOk) {
            // Only the page in view needs storing, as paging stored the others.
            if (storeDatePage(d)) endDialog(d, 1);
        }
        // No Cancel: the pages already left were stored when they were left.
        return 1;
    default:
        return 0;
    }
}

// ---- Commands ----

NewTournamentOutcome newTournamentCommand() {
    NewTournamentOutcome outcome;
    // Taken before the dialog, whose OK overwrites pairingSystem while the round tables still
    // belong to the old system.
    const int oldSystem = tournament.event.pairingSystem;
    if (ViewMode >= 110 && ViewMode <= 114) ViewMode = 110;
    // Without a confirmed type, the open tournament and its file name stay as they are.
    if (runDialog(nullptr, EVENTTYPESELECT, "EVENTTYPE") != 1) return outcome;
    currentFileName.clear();
    // Freed by the old system and before the new tournament starts, since the event block already
    // names the new one.
    freeRoundTables(oldSystem);
    newTournament(false);
    // These rows pointed into the lists of the previous tournament.
    selectedRow = rangeStart = rangeEnd = -1;
    runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
    // Cleared last, because both dialogs can set it on the way.
    tournament.modified = false;
    outcome.created = true;
    // Read again only now, since the event type can be changed once more from inside the settings
    // dialog.
    outcome.parityChanged = (oldSystem & 1) != (tournament.event.pairingSystem & 1);
    return outcome;
}

int eventSettingsCommand() {
    const int result = runDialog(nullptr, TOURNAMENTSETTINGS, "SETTINGS");
    // Changes that outlast a Cancel, such as a new event type, set the flag where they are made.
    if (result == 1) tournament.modified = true;
    return result;
}

// The result is not looked at: the procedure ends the dialog only through OK.
void roundDatesCommand() {
    runDialog(nullptr, SETROUNDDATES, "ROUNDDATES");
    tournament.modified = true;
}
