#pragma once
// The club or federation groups of an individual tournament: the team view of such a tournament
// lists them like teams. Each group holds the players of one club (or federation) that has at
// least `groupMinPlayers` players; its points are the scores of its best `groupCountedPlayers`.

// Rebuilds the groups into the team table (which an individual tournament does not use
// otherwise): name, `memberCount` (players of the club or federation) and `boardPoints` (half
// points). Players without club (or without federation) belong to no group.
void buildClubGroups();
