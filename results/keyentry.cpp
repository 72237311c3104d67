#include "results/keyentry.h"

#include "results/scoring.h"
#include "results/teamresults.h"
#include "tournament/tournament.h"

namespace {

KeyEntry ofEncounter(EncounterInput input) {
    switch (input) {
    case encounterEntered:
        return KeyEntry::entered;
    case encounterRefused:
        return KeyEntry::refused;
    default:
        return KeyEntry::ignored;
    }
}

bool matchSystemOfIndividuals() {
    return tournament.event.pairingSystem % 2 == 1 && !tournament.event.teamTournament;
}

// A board result type; clearing an earlier round is refused by the entry itself, with its
// warning.
KeyEntry ofType(int roundIndex, int entry, int type) {
    // A board shown with its black player on the left takes the result as the line reads.
    if (shownWithColoursSwapped(entry)) type = mirroredResultType(type);
    const bool clearingEarlier = type == resultNone && roundIndex != tournament.roundsPaired - 1;
    if (EnterResult(roundIndex, entry, type)) return KeyEntry::entered;
    return clearingEarlier ? KeyEntry::refused : KeyEntry::ignored;
}

} // namespace

KeyEntry enterResultOfKey(int roundIndex, int entry, int digit, bool halfPoint) {
    if (digit < 0 || digit > 9) return KeyEntry::ignored;
    if (matchSystemOfIndividuals())
        return ofEncounter(enterEncounterDigit(roundIndex, entry, digit, halfPoint ? 1 : 0));
    return ofType(roundIndex, entry, digit);
}

KeyEntry enterResultOfButton(int roundIndex, int entry, int button) {
    if (button < 0 || button > 10) return KeyEntry::ignored;
    if (matchSystemOfIndividuals()) return ofEncounter(enterEncounterResultButton(roundIndex, entry, button));
    return ofType(roundIndex, entry, button);
}
