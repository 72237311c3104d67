// The Keizer system: every player's Keizer value follows his place in the Keizer standings,
// and his Keizer score (`systemScore`) adds, for each round, the value of the opponent he beat
// (half of it for a draw) and a share of his own value for a bye or a point without play.
// Values and scores are whole numbers on the Keizer scale (the leader of a section of a
// players is worth 3a or 3a + 1, each place below him 2 less).
#pragma once

// Recomputes `keizerValue` and `systemScore` of every player from the round matrix and the
// standings order, section by section (sections only when `pairBySection` is set). Repeats
// until the values settle, at most 21 passes.
void recomputeKeizer();

// Pairs the round with index `roundsPaired` of a Keizer tournament for command 80 (next round)
// or 81 (the round paired again). Orders the list, records the absent players as unpaired,
// recomputes the colour values (command 80 only), then pairs each section by the
// distance-bounded search, falling back to the end-alternating search and at last to pairing
// in list order (warning text 27). Rebuilds the pairing list of the round. The real Keizer
// values are kept while the search runs: a bye is credited two thirds of the player's own value.
// The Keizer system pairs players: in a team tournament (a stored match value 7 with teams)
// nothing is paired and false is answered.
bool pairKeizerRound(int command);
