// The pairing checker: lists every rule that one round of the tournament in memory breaks.
// It works from the round matrix (and the team line-up in a team tournament) alone and
// recomputes what it needs from the earlier rounds, independently of the pairing engines, so
// that it can judge their work.
#pragma once

#include <string>
#include <vector>

enum class PairingFault {
    repeatedMeeting,  // the two have already met `maxMeetings` times
    meetingTooSoon,   // not more than `roundsBetweenMeetings` rounds since their last meeting
    sameColourRematch,// a rematch with the colours of their last game, though they must alternate
    absoluteColours,  // both must have the same colour, outside the last-round exception
    sameClub,         // same club while `clubAvoidance` is 2
    acrossSections,   // different sections while `pairBySection` is set
    secondBye,        // a bye for an entrant who already had a bye or a point without play
    pairedTwice,      // the entrant's opponent is paired with someone else, or with himself
    leftOut,          // a present entrant with neither opponent nor bye
    absentPaired,     // an entrant marked absent was given an opponent or a bye
};

struct PairingViolation {
    PairingFault fault;
    int entrant;      // player or team index
    int other;        // the opponent concerned; -1 = none
    int earlierRound; // round index of the meeting or bye the fault refers to; -1 = none
};

// Every rule broken by the pairing of round `roundIndex` (0-based), judged against the rounds
// before it and the current options. Entrants are teams in a team tournament. An entrant not
// paired in the round counts as left out unless he is marked `absent` now, so the check is
// exact right after the pairing (before the absences of the next round are entered).
std::vector<PairingViolation> checkPairing(int roundIndex);

// Whether round `roundIndex` could have been paired without breaking any rule: a perfect
// matching (a bye for each odd section to one who may have it) of the entrants not marked
// absent, along the boards the checker finds nothing against. The colours of a rematch are not
// known before a board is made, so that rule is left out: "false" proves that every pairing of
// the round breaks a rule.
bool legalPairingExists(int roundIndex);

// One line of English describing a violation, with the entrants' pairing numbers.
std::string describeViolation(const PairingViolation& violation);
