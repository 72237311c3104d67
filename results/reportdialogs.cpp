/*
 * Runs three dialogs that gather header data for rating reports. Each ask function starts a dialog
 * procedure, which fills its controls from global state on init and writes them back only on OK,
 * passing 1 to endDialog; the ask function turns that 1 into true. Texts and the absent flag go
 * into the tournament and mark it modified when they differ, while the sender data goes into the
 * settings and the Belgian choices into belgianForm, neither of which touches that flag.
 */
#include "results/reportdialogs.h"

#include "platform/dialogs.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>

BelgianFormOptions belgianForm;

namespace {

constexpr int idFirstPeriod = 500;
constexpr int idSecondPeriod = 501;
constexpr int periodTextLimit = 30;

constexpr int idSender = 670;
constexpr int idReportNumber = 671;
constexpr int senderTextLimit = 127;

constexpr int idLeaveOutAbsent = 700;
constexpr int idFirstRound = 701;
constexpr int idLastRound = 702;
constexpr int idGroup = 703;
constexpr int idRemark = 704;
constexpr int remarkLimit = 59;

// Cuts the text again after reading, so the limit holds whatever the control returns: 35
// characters with a limit of 30 keep the first 30.
std::string typed(Dialog& d, int id, int limit) {
    std::string text = getItemText(d, id);
    if (text.size() > static_cast<size_t>(limit)) text.resize(limit);
    return text;
}

// Stores a text of the tournament; a change is a change of the tournament.
template <int N> void storeTournamentText(char (&field)[N], const std::string& text) {
    // Confirming unedited texts leaves the modified flag as it was; a flag already set is not
    // cleared.
    if (fieldText(field) != text) {
        setText(field, text);
        tournament.modified = true;
    }
}

} // namespace

// Returns 1 for a message it has dealt with and 0 for any other, as the two procedures below do.
int ELOFIDEDLG(Dialog& d, const DialogMessage& m) {
    EventBlock& e = tournament.event;
    switch (m.event) {
    case DialogEvent::init:
        setTextLimit(d, idFirstPeriod, periodTextLimit);
        setTextLimit(d, idSecondPeriod, periodTextLimit);
        setItemText(d, idFirstPeriod, std::string(fieldText(e.firstPeriodText)));
        setItemText(d, idSecondPeriod, std::string(fieldText(e.secondPeriodText)));
        return 1;
    case DialogEvent::command:
        // Only OK ends it: Escape and the close box do nothing.
        if (m.control != idOk) return 1;
        storeTournamentText(e.firstPeriodText, typed(d, idFirstPeriod, periodTextLimit));
        storeTournamentText(e.secondPeriodText, typed(d, idSecondPeriod, periodTextLimit));
        endDialog(d, 1);
        return 1;
    default:
        return 0;
    }
}

int ELOHOLLANDDLG(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        setTextLimit(d, idSender, senderTextLimit);
        setItemText(d, idSender, settings.senderText);
        setItemInt(d, idReportNumber, settings.belgianReportNumber);
        return 1;
    case DialogEvent::command:
        if (m.control == idOk) {
            settings.senderText = typed(d, idSender, senderTextLimit);
            // The cap comes before the narrowing to int16_t, so a number above the maximum is
            // stored as the maximum instead of being cut to 16 bits.
            settings.belgianReportNumber = static_cast<int16_t>(
                std::min<long>(getItemUnsigned(d, idReportNumber), maxBelgianReportNumber));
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

int BELGIANELOFORMS(Dialog& d, const DialogMessage& m) {
    switch (m.event) {
    case DialogEvent::init:
        // The group and the remark start empty each time.
        checkItem(d, idLeaveOutAbsent, tournament.selection.leaveOutAbsent != 0);
        setItemInt(d, idFirstRound, belgianForm.firstReportedRound);
        setItemInt(d, idLastRound, belgianForm.lastReportedRound);
        setTextLimit(d, idRemark, remarkLimit);
        return 1;
    case DialogEvent::command:
        if (m.control == idOk) {
            // Reduced to 0 or 1 so that it can be compared with the stored value.
            const int16_t leaveOut = isItemChecked(d, idLeaveOutAbsent) ? 1 : 0;
            if (tournament.selection.leaveOutAbsent != leaveOut) {
                tournament.selection.leaveOutAbsent = leaveOut;
                tournament.modified = true;
            }
            // Rounds are floored: the first at 1, the last at the first.
            belgianForm.firstReportedRound =
                static_cast<int>(std::clamp<long>(getItemUnsigned(d, idFirstRound), 1, maxRounds));
            // The first round must be stored before this line, which uses it as the lower bound: 5
            // and 3 typed become 5 and 5. Being at most maxRounds itself, it also keeps the bounds
            // of the clamp in order.
            belgianForm.lastReportedRound = static_cast<int>(
                std::clamp<long>(getItemUnsigned(d, idLastRound), belgianForm.firstReportedRound, maxRounds));
            belgianForm.groupNumber = static_cast<int>(std::min<long>(getItemUnsigned(d, idGroup), 32767));
            belgianForm.formRemark = typed(d, idRemark, remarkLimit);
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

bool askFideReportHeader() {
    return runDialog(nullptr, ELOFIDEDLG, "ELOFIDE") == 1;
}

bool askReportSender() {
    return runDialog(nullptr, ELOHOLLANDDLG, "ELOHOLLANDDLG") == 1;
}

bool askBelgianFormOptions() {
    // These defaults must be set before the dialog runs, because init shows the two rounds from
    // here. After Cancel they stay in place, and the choices of an earlier run are gone.
    belgianForm.firstReportedRound = 1;
    belgianForm.lastReportedRound = tournament.roundCount;
    belgianForm.groupNumber = 0;
    belgianForm.formRemark.clear();
    return runDialog(nullptr, BELGIANELOFORMS, "BELGIANELO") == 1;
}
