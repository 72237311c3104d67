#pragma once
// Team points of a team tournament while results are entered.

// The step for teams of EnterResult for the board of `white` and `black` in a round (0-based):
// `direction` -1 removes the board's contribution to both players' teams before the cells
// change, +1 adds it after they are written.
void enterTeamResultStep(int roundIndex, int white, int black, int direction);
