#pragma once
// The Swiss search: pairs the next round of a Swiss system, a Swiss of matches, a team Swiss or
// the American system. It splits the entrants into sections and score groups, decides who
// floats down and who receives the bye, and searches group by group with backtracking for a
// pairing the rules of pairing/rules.h allow. The search is bounded in time: each section gets a
// budget of one period of window timer 161 (30 s, served by the search's message pump of
// pairing/rules.h); when it is spent the rest of the section is paired sequentially, and when no
// pairing within the rules is found the section gets the pairing that breaks the fewest rules
// (pairing/leastbroken.h).

// Pairs round `tournament.roundsPaired` (0-based) with ViewMode 80 (next round) or 81 (the
// round again, after the caller withdrew its previous pairing and byes). Records every board,
// bye and unpaired entrant, rebuilds the pairing list of the round and shows the warnings of
// the fallbacks (texts 224, 160, and 27 with the boards that break rules; caption 26). Does not
// raise roundsPaired.
void pairSwissRound();

// What the last pairSwissRound needed, for tests, benchmarks and the pairing statistics.
struct SwissOutcome {
    int sections = 0;
    int timedOut = 0;       // sections completed sequentially after the budget ran out (224)
    int sequential = 0;     // sections paired by the sequential method after the search failed
    int listOrder = 0;      // sections given the last resort, the pairing that breaks the fewest rules (27)
    int fallbackPosition = -1; // list position from which the last timed-out section was completed
    long long steps = 0;    // search steps taken
};
extern SwissOutcome swissOutcome;

// Shows a warning of the search: language text `text` followed by `number` in decimal when it is
// 0 or more, caption text 26 (text 27 with the boards of the last resort that break rules).
extern void (*pairingWarning)(int text, int number);
