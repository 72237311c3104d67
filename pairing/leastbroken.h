// The pairing of last resort, for a section that no search could pair within the rules: the
// pairing that breaks the fewest rules, weighed in this order: a second bye, a meeting more than
// maxMeetings allow, two who must have the same colour, then the rest (a meeting too soon, the
// colours of a rematch repeated, club mates kept apart); among pairings that break the same, the
// one whose pairs stand nearest in list order. When any pairing keeps every rule, this one does.
#pragma once

#include <string>
#include <vector>

// A board of the pairing and the rules it breaks (the bits of rulesBrokenBy, pairing/rules.h, and
// ruleSecondBye): `b` is -1 for the bye of `a`.
struct LeastBrokenBoard {
    int a = -1, b = -1;
    unsigned broken = 0;
};
constexpr unsigned ruleSecondBye = 32; // a bye for one who may not receive it

struct LeastBrokenPairing {
    std::vector<LeastBrokenBoard> boards; // in list order of their first entrant; a is listed first
    int brokenBoards = 0;                 // boards that break a rule
};

// Pairs `entrants` (one section in list order, nobody recorded yet) in the round being paired,
// with a bye when their number is odd. Judges every pair by the rules as they stand for the
// round, the last-round exception taken with the lower of the two pairing scores. Records
// nothing: the engine records the boards its own way.
LeastBrokenPairing leastBrokenPairing(const std::vector<int>& entrants);

// The warning of the last resort: text 27, then one line for each board that breaks a rule (its
// board number in the round's pairing list, which must be rebuilt first, and the rules broken).
std::string leastBrokenWarning(const std::vector<LeastBrokenBoard>& broken);
