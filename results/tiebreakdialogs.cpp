/*
 * Runs three dialogs, for the tie-break order, the Buchholz options and the special points, plus
 * the commands that open the first and last. Each dialog fills itself from `tournament` on init,
 * keeps edits in a working copy or in its own fields, and writes them back only on OK. The order
 * dialog opens the Buchholz one as a child and re-sorts the standings itself when they are in
 * view. The working copies are shared file-level state, so a dialog must get its init before any
 * command.
 */
#include "results/tiebreakdialogs.h"

#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "results/ranking.h"
#include "results/scoring.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int idRules = 200;
constexpr int idSlotFirst = 201; // 201..205: slots 1..5
constexpr int idSlotLast = 205;
constexpr int idSlotNameFirst = 206; // 206..210
constexpr int idBuchholz = 211;
constexpr int ruleCount = 16;
constexpr int textRuleNames = 32; // 32..47: the rule names in rule order
constexpr int textRuleNamesLast = 47;
constexpr int textPreset = 57;
constexpr int captionTieBreaks = 56;

// First and last button of each radio group; the stored option is the button's offset, so 766
// gives 2 in the third group. `countedOpponent` reads these offsets: for a forfeit loss against an
// opponent, 0 there counts the entrant's own score, 1 the opponent's and 2 nothing.
constexpr int idBuchholzGroups[3][2] = {{760, 761}, {762, 763}, {764, 766}};

constexpr int idPointsFirst = 750; // 750..755: specialPoints 1..6
constexpr int idPreset = 756;
constexpr double presetPoints[6] = {3.0, 2.0, 1.0, 0.0, 3.0, 2.0};
constexpr int pointsTextLimit = 24;

constexpr int textAlreadyPaired = 217;
constexpr int captionEventSettings = 116;
constexpr int viewStandingsWithTieBreaks = 114;

// ---- Tie-break order ----

struct TieBreakState {
    // Rule numbers, with 0 for an empty slot; the first 0 ends the active list.
    int slots[5] = {};
    int current = 0;
} rules;

std::string ruleName(int rule) {
    return rule >= 0 && rule < ruleCount ? loadText(textRuleNames + rule) : "";
}

void showSlots(Dialog& d) {
    for (int i = 0; i < tieBreakSlots; ++i)
        setItemText(d, idSlotNameFirst + i, ruleName(rules.slots[i]));
}

void showCurrentRule(Dialog& d) {
    const int rule = rules.slots[rules.current];
    // The list index is used directly as the rule number, which holds because init adds the names
    // in rule order.
    setListSelection(d, idRules, rule >= 0 && rule < ruleCount ? rule : -1);
}

// The chosen rule goes into the current slot; a slot that held it gets the current slot's old
// rule, so no rule stands twice.
void assignRule(int rule) {
    const int old = rules.slots[rules.current];
    // Rule 0 is exempt from the swap because several slots may be empty at once. With slots 1, 3,
    // 6, 0, 0 and the first one current, choosing 6 gives 6, 3, 1, 0, 0.
    if (rule != 0)
        for (int i = 0; i < tieBreakSlots; ++i)
            if (i != rules.current && rules.slots[i] == rule) rules.slots[i] = old;
    rules.slots[rules.current] = rule;
}

void sortStandingsWithTieBreaks() {
    if (ViewMode == viewStandingsWithTieBreaks) SortEntrants();
}

// ---- Buchholz options ----

int buchholz[3] = {};

} // namespace

int specialPointsOfTyped(double points) {
    // Converts to half points, rounding positive input to the nearest: 1.3 becomes 3.1 and then 3,
    // shown again as 1.5. Clamping comes before the cast because the result must fit the 16-bit
    // field, and converting a double beyond the range of int is undefined.
    const double half = std::trunc(points * 2.0 + 0.5);
    return static_cast<int>(std::clamp(half, -32768.0, 32767.0));
}

int SETTIERULES(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        std::copy(tournament.tieBreakOrder, tournament.tieBreakOrder + tieBreakSlots, rules.slots);
        rules.current = 0;
        checkRadioButton(d, idSlotFirst, idSlotLast, idSlotFirst);
        showSlots(d);
        clearListItems(d, idRules);
        for (int text = textRuleNames; text <= textRuleNamesLast; ++text)
            addListItem(d, idRules, loadText(text));
        showCurrentRule(d);
        setItemFocus(d, idRules);
        return 1;
    case DialogEvent::command:
        if (m.control >= idSlotFirst && m.control <= idSlotLast) {
            rules.current = m.control - idSlotFirst;
            checkRadioButton(d, idSlotFirst, idSlotLast, m.control);
            showCurrentRule(d);
        } else if (m.control == idRules &&
                   (m.notify == Notify::selChange || m.notify == Notify::doubleClicked)) {
            const int rule = listSelection(d, idRules);
            // Leaving early when nothing changes keeps the preset warning from appearing on a mere
            // reselection.
            if (rule < 0 || rule == rules.slots[rules.current]) return 1;
            if (settings.presetTieBreaks) {
                messageBox(textPreset, captionTieBreaks, MessageIcon::warning);
                // The list has already moved to the refused rule, so the selection is put back to
                // what the slot still holds.
                showCurrentRule(d);
                return 1;
            }
            assignRule(rule);
            showSlots(d);
        } else if (m.control == idBuchholz) {
            // The options are stored by their own OK, whatever becomes of this dialog.
            if (runDialog(&d, BUCHOLTZOPTIONS, "BUCHOLTZOPTIONS") == 1) {
                tournament.modified = true;
                sortStandingsWithTieBreaks();
            }
        } else if (m.control == idOk) {
            // Stored before sorting, because the tie-break computation reads
            // `tournament.tieBreakOrder` and not the working copy.
            for (int i = 0; i < tieBreakSlots; ++i)
                tournament.tieBreakOrder[i] = static_cast<int16_t>(rules.slots[i]);
            sortStandingsWithTieBreaks();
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

int BUCHOLTZOPTIONS(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        for (int g = 0; g < 3; ++g) {
            buchholz[g] = tournament.buchholzOptions[g];
            const auto [first, last] = idBuchholzGroups[g];
            for (int id = first; id <= last; ++id)
                checkItem(d, id, id - first == buchholz[g] ? 1 : 0);
        }
        return 1;
    case DialogEvent::command:
        for (int g = 0; g < 3; ++g) {
            const auto [first, last] = idBuchholzGroups[g];
            if (m.control >= first && m.control <= last) {
                // Held in the working copy only, so Cancel leaves the stored options untouched.
                buchholz[g] = m.control - first;
                checkRadioButton(d, first, last, m.control);
                return 1;
            }
        }
        if (m.control == idOk) {
            for (int g = 0; g < 3; ++g)
                tournament.buchholzOptions[g] = static_cast<int16_t>(buchholz[g]);
            endDialog(d, 1);
            return 1;
        }
        if (m.control == idCancel) {
            endDialog(d, 0);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

int SPECIALPOINTSSETUP(Dialog& d, const DialogMessage& m) {
    int16_t* points = tournament.specialPoints;
    switch (m.event) {
    case DialogEvent::init:
        for (int i = 0; i < 6; ++i) {
            char text[32];
            // Values are stored in half points, so 3 appears as 1.5. Field i belongs to element i
            // + 1; element 0 is not edited here.
            std::snprintf(text, sizeof text, "%.1lf", points[i + 1] / 2.0);
            setItemText(d, idPointsFirst + i, text);
        }
        return 1;
    case DialogEvent::command:
        if (m.control == idPreset) {
            // Fills the fields only; the preset takes effect through OK, where 3.0 is stored as 6.
            for (int i = 0; i < 6; ++i) {
                char text[32];
                std::snprintf(text, sizeof text, "%.1lf", presetPoints[i]);
                setItemText(d, idPointsFirst + i, text);
            }
        } else if (m.control == idOk) {
            for (int i = 0; i < 6; ++i)
                points[i + 1] = static_cast<int16_t>(
                    specialPointsOfTyped(getItemDecimal(d, idPointsFirst + i, pointsTextLimit)));
            updateSpecialPointsSwitch();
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

bool tieBreakCommand() {
    // Remembered as an entrant, not a row, because the dialog can re-sort the list while it is
    // open.
    const int entrant = selectedListEntrant();
    const bool confirmed = runDialog(nullptr, SETTIERULES, "TIEBREAKDLG") == 1;
    if (confirmed) tournament.modified = true;
    // Done after Cancel too, since confirming the Buchholz options may already have re-sorted the
    // standings.
    if (ViewMode == viewStandingsWithTieBreaks && entrant >= 0) selectedRow = orderPosition(entrant);
    return confirmed;
}

bool specialPointsCommand() {
    // Once a round is paired the special points are locked, and the dialog is not opened at all.
    if (tournament.roundsPaired > 0) {
        messageBox(textAlreadyPaired, captionEventSettings, MessageIcon::warning);
        return false;
    }
    const bool confirmed = runDialog(nullptr, SPECIALPOINTSSETUP, "SPECIALPOINTS") == 1;
    if (confirmed) tournament.modified = true;
    return confirmed;
}
