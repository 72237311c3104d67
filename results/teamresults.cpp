#include "results/teamresults.h"

// Board and match points of the teams follow the entered results here; until the team
// results are built, a team tournament's team totals do not change with result entry.
void enterTeamResultStep(int, int, int, int) {}
