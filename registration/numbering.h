#pragma once
// Pairing numbers in rating order. Players (or teams) stay numbered 1..count: an entrant that
// is new or whose rating or title changed is moved to the place its rating gives it, and the
// others close up behind it.

// Titled players (title 1 or more) are numbered before untitled ones. A preference of the
// running program only (off at start, stored in no file).
extern bool titledFirst;

// Whether the players' numbers follow their ratings: not in the round robins and the board
// round robin, whose numbers are their lots. A change of the numbering preferences renumbers
// the players only then.
bool numberedByRating();

// Places player a (0-based) by rating; `oldNumber` is the number a held before (1-based; a new
// player holds playerCount). Order: titled first (with `titledFirst`), the rating used for
// calculations higher first, title higher first, then `numberingOrder`: 1 random, 2 younger
// first, 3 and 4 nothing more, otherwise by name.
void assignPairingNumber(int player, int oldNumber);

// The same for team t: by the team's average rating, then random, nothing or by name as
// `numberingOrder` says.
void assignTeamPairingNumber(int team, int oldNumber);
