#include "results/keyentry.h"

#include "results/scoring.h"
#include "results/teamresults.h"
#include "tournament/tournament.h"

KeyEntry enterResultOfKey(int roundIndex, int entry, int digit, bool halfPoint) {
    const Tournament& t = tournament;
    if (digit < 0 || digit > 9) return KeyEntry::ignored;
    if (t.event.pairingSystem % 2 == 1 && !t.event.teamTournament) {
        switch (enterEncounterDigit(roundIndex, entry, digit, halfPoint ? 1 : 0)) {
        case encounterEntered:
            return KeyEntry::entered;
        case encounterRefused:
            return KeyEntry::refused;
        default:
            return KeyEntry::ignored;
        }
    }
    // Clearing an earlier round is refused by the entry itself, with its warning.
    const bool clearingEarlier = digit == resultNone && roundIndex != t.roundsPaired - 1;
    if (EnterResult(roundIndex, entry, digit)) return KeyEntry::entered;
    return clearingEarlier ? KeyEntry::refused : KeyEntry::ignored;
}
