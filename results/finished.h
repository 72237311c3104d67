#pragma once
// Whether an event is finished far enough to be reported or certified: the rating reports, the
// report forms and the certificates ask it.

// True when `roundsPaired` has reached `reportedRounds` (the rounds of the event, or the last
// round chosen to report), that number is not 0, and, when the last paired round is that
// round, every player has a result in it.
bool tournamentFinished(int reportedRounds);
