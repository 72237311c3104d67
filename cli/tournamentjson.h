#pragma once
// The tournament as the commands print it: references to entrants, the event, a player, the
// pairing list of a round.

#include "cli/json.h"

// {number, name} of a player, or null for nobody.
void entrantRef(JsonWriter& j, int player);
// {number, name} of a team, or null for nobody.
void teamRef(JsonWriter& j, int team);
// The fields info prints about the event (inside an open object).
void infoFields(JsonWriter& j);
// The fields of one player as players prints them (inside an open object).
void playerFields(JsonWriter& j, int player);
// The fields of one team as teams prints them (inside an open object).
void teamFields(JsonWriter& j, int team);
// round and boards of the pairing list of a round (1-based), in board order; the list shown
// becomes that round's.
void pairingsJson(JsonWriter& j, int round);

// The list by number of the entrants that hold lots (view 122, as the window shows it to
// exchange lots): the teams in a team tournament, the players otherwise.
void sortLotList();
// lots: [number, name] in that list's order.
void lotsJson(JsonWriter& j);

// pairing: {the pairing options of the tournament (those a new tournament takes from the
// settings)}.
void pairingOptionsJson(JsonWriter& j);
