// The dialogs and the question around a round robin: the drawing of lots before round 1, the
// options, and the proposed number of rounds.

#include "pairing/roundrobin.h"

#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/texts.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

#include <algorithm>
#include <cstdio>

namespace {

// Settles the lots and the number of rounds before round 1, and edits the round-robin options. The
// dialog procedures return 1 for a message they handle and 0 for the rest; what they pass to
// endDialog is what the opening functions compare with 1 to tell OK from Cancel. Preset answers
// can replace the lots dialog and the length question. Accepted answers are written straight into
// the global tournament.
constexpr int idShuffle = 640, idLotsByHand = 641, idKeepLots = 642;
constexpr int idClubLots = 510, idMeetings = 517;
constexpr int commandLotsByHand = 122;
constexpr int textLengthCaption = 231, textLengthEntrants = 232, textLengthRounds = 233;

// The choice of the drawing of lots is kept while the program runs.
int lotsChoice = idKeepLots;

} // namespace

int SHUFFLEPLAYERS(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        // The three buttons are addressed as a range from first to last id, so their ids must stay
        // consecutive. The button preselected is the one last confirmed with OK, as Cancel leaves
        // lotsChoice alone.
        checkRadioButton(d, idShuffle, idKeepLots, lotsChoice);
        return 1;
    }
    if (m.event != DialogEvent::command) return 0;
    if (m.control == idOk) {
        lotsChoice = isItemChecked(d, idShuffle)      ? idShuffle
                     : isItemChecked(d, idLotsByHand) ? idLotsByHand
                                                      : idKeepLots;
        if (lotsChoice == idShuffle) shuffleLots();
        if (lotsChoice == idLotsByHand) {
            postWindowMessage(WindowMessage{WindowEvent::command, commandLotsByHand});
            // Ends like Cancel, so drawRoundRobinLots returns false and the pairing does not go on
            // with the old lots.
            endDialog(d, 0);
            return 1;
        }
        endDialog(d, 1);
        return 1;
    }
    if (m.control == idCancel) {
        endDialog(d, 0);
        return 1;
    }
    return 0;
}

int presetLengthAnswer = -1;
int presetLotsChoice = -1;

bool drawRoundRobinLots() {
    // Only 640 and 642 skip the dialog; any other value, 641 included, opens it.
    if (presetLotsChoice == idShuffle || presetLotsChoice == idKeepLots) {
        if (presetLotsChoice == idShuffle) shuffleLots();
        return true;
    }
    return runDialog(nullptr, SHUFFLEPLAYERS, "SHUFFLEPLAYERS") == 1;
}

int PAIRROBINDLG(Dialog& d, const DialogMessage& m) {
    if (m.event == DialogEvent::init) {
        setItemInt(d, idMeetings, tournament.maxMeetings);
        checkItem(d, idClubLots, tournament.clubAvoidance ? 1 : 0);
        return 1;
    }
    if (m.event != DialogEvent::command) return 0;
    if (m.control == idOk) {
        const bool clubLots = isItemChecked(d, idClubLots) != 0;
        // Compared as truth values, so settingsChanged is set only when the option really flips.
        if (clubLots != (tournament.clubAvoidance != 0)) {
            tournament.clubAvoidance = clubLots ? 1 : 0;
            settingsChanged = true;
        }
        // An entry of 0 becomes 1 and 5000 becomes 999, which also keeps the value within int16_t.
        const long meetings = std::clamp(getItemInt(d, idMeetings), 1L, 999L);
        if (meetings != tournament.maxMeetings) {
            tournament.maxMeetings = static_cast<int16_t>(meetings);
            settingsChanged = true;
        }
        endDialog(d, 1);
        return 1;
    }
    if (m.control == idCancel) {
        endDialog(d, 0);
        return 1;
    }
    return 0;
}

int openRoundRobinOptions() {
    return runDialog(nullptr, PAIRROBINDLG, "PAIRROUNDROBIN") == 1 ? 1 : 0;
}

void askRoundRobinLength() {
    Tournament& t = tournament;
    const bool teams = t.event.teamTournament != 0;
    const int count = teams ? t.teamCount : t.playerCount;
    int present = 0;
    for (int e = 0; e < count; ++e)
        if (!(teams ? t.teams[e].absent : t.players[e].absent)) ++present;
    // Absent entrants do not lengthen the event: with 10 entered, 1 absent and maxMeetings 2, the
    // 9 present need 9 rounds a cycle, so 18 are proposed.
    const int proposed = proposedRoundRobinLength(present, t.maxMeetings);
    char entrants[16], rounds[16];
    std::snprintf(entrants, sizeof entrants, "%d", present);
    std::snprintf(rounds, sizeof rounds, "%d ?", proposed);
    const std::string question =
        loadText(textLengthEntrants) + entrants + loadText(textLengthRounds) + rounds;
    // A preset of 0 or more suppresses the message box, and of those only 1 accepts the proposal.
    const bool take =
        presetLengthAnswer >= 0
            ? presetLengthAnswer == 1
            : messageBoxText(question, loadText(textLengthCaption), MessageIcon::question,
                             MessageButtons::yesNo, textLengthEntrants, textLengthCaption) == answerYes;
    if (!take) return;
    // The line-up table is laid out with the number of rounds in force, whatever was planned.
    const int oldCount = t.roundCount;
    // The old count is read before this overwrite because changeRoundCount takes both numbers. The
    // cast cannot overflow, as the proposal is at most 200.
    t.roundCount = static_cast<int16_t>(proposed);
    if (!changeRoundCount(oldCount, proposed)) return;
    t.event.plannedRounds = t.roundCount;
    fillDefaultRoundDates();
    t.modified = true;
}
