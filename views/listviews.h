#pragma once
// The painters DrawList dispatches to, each drawing one kind of list into the frame and
// publishing `listWidth` and `listLines` (and the board columns after a pairing list).

#include "views/listframe.h"

// Pairing list of `shownRound` (views 80-82, 90-92, 95-102); of every round for view 128.
void drawPairingLists(ListFrame& frame, bool allRounds);
// Pairings by name (view 86).
void drawPairingsByName(ListFrame& frame);
// Player, team and standings lists, the round-by-round table and the grid cross table
// (views 110-114, 121, 122).
void drawStandings(ListFrame& frame);
void drawRoundTable(ListFrame& frame);
void drawCrossTable(ListFrame& frame);

// Whether ViewMode shows a pairing list of one round (the views whose positions are boards).
bool pairingListView(int viewMode);
// Whether ViewMode is one of the lists of entrants drawn by drawStandings.
bool standingsView(int viewMode);
