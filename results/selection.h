#pragma once
// The selection filter: which entrants the standings lists, printed forms and exports leave
// out. The criteria are the tournament's `selection` block; the entrant is a player, or a team
// while the team view is on.

#include <cstdint>

struct PlayerRecord;

// Age of a player for the selection under an age rule (0: start year - birth year - 1,
// 1: start year - birth year, 2: full years completed on the first day).
int SelectionAge(const PlayerRecord& player, int ageRule);

// True when the active selection leaves the entrant out.
bool isExcluded(int entrant);

// True when any criterion of the selection is on (the lists then may show the overall place).
bool selectionActive();
