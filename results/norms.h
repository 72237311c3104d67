#pragma once
// Title norms: whether a player's results meet the requirements of the international titles
// (grandmaster IGM, international master IM, woman grandmaster WGM, woman international master
// WIM), and, for an event still in progress, which norms are still open and what the player
// needs in the remaining rounds. Ratings are the players' international ratings (`fideRating`);
// points are half points.

#include <cstdint>

// The answer of CheckTitleNorms. The even value of a title is the variant that may leave out
// games won against opponents at or below the rating floor, the odd value the variant over all
// games. The highest value reached is answered.
enum NormResultValue : int {
    normNone = 0,
    normRatedGames = 1,  // a rated player met at least one rated opponent
    normFirstRating = 2, // an unrated player met at least four rated opponents
    normWimAll = 3,
    normWimSelected = 4,
    normWgmAll = 5,
    normWgmSelected = 6,
    normImAll = 7,
    normImSelected = 8,
    normIgmAll = 9,
    normIgmSelected = 10,
};
using NormResult = int;

// Title codes of PlayerRecord::title that the norms test.
constexpr int titleWim = 5;
constexpr int titleIm = 6;
constexpr int titleWgm = 7;
constexpr int titleIgm = 8;

// One norm still open after the projection: its title code (0 = empty entry), the titled
// opponents still needed, the average rating the remaining opponents must have, and the half
// points still needed.
struct OpenNorm {
    int16_t title = 0;
    int16_t titledNeeded = 0;
    int16_t averageNeeded = 0;
    int16_t pointsNeeded = 0;
};
constexpr int openNormEntries = 4;
// Filled by CheckTitleNorms in projection mode, cleared by every call.
extern OpenNorm OpenNormTable[openNormEntries];

// The rating floor of the event's start year (of its start date; `startYear` when it has none):
// 2200 up to 1992, 2100 in 1993, 2000 from 1994.
int ratingFloor();

// Whether the requirement of foreign opponents applies: true unless the event has at least 20
// rated players, at least 10 IMs and IGMs, and at least three federations among the rated
// players besides the host federation.
bool ForeignRuleApplies();

// Half points a norm asks of n games at an average rating `average` (the player and his
// opponents, rounded) for the title level `level` (2600 IGM, 2450 IM, 2400 WGM, 2250 WIM).
int normPointsNeeded(int games, int average, int level);

// The norm result of player `player` (0-based). `foreignRule`: apply the requirement of
// foreign opponents. `project`: assume the player wins every remaining round against the
// highest-rated players he has not met, and fill OpenNormTable.
NormResult CheckTitleNorms(int player, bool foreignRule, bool project);

// The title of a norm result as the certificate names it ("WIM", "WGM", "IM", "IGM"); "" for
// results below 3.
const char* normTitleName(NormResult result);
// The level (2250, 2400, 2450, 2600) of a norm result 3..10; 0 otherwise.
int normLevel(NormResult result);
