// The random tournament generator: a whole event played out from a seed, for testing the
// pairing engines, measuring them and trying options. Players get a realistic rating spread,
// every game is decided by the rating expectation (with draws), entrants may sit out rounds,
// and any pairing system can be used. The same options and seed always give the same event.
#pragma once

#include "pairing/pairround.h"

#include <cstdint>
#include <vector>

struct GeneratorOptions {
    uint64_t seed = 1;
    int entrants = 20;          // players, or teams in a team tournament (2 .. 999 players in all)
    int rounds = 7;             // rounds planned and played (1 .. 200)
    int pairingSystem = 0;      // as the tournament's pairingSystem
    bool teamTournament = false; // teams of boardsPerTeam players (odd systems only)
    int boardsPerTeam = 4;      // games per encounter in the match systems
    int absencePercent = 0;     // chance, in percent, that an entrant sits out a round
    int sections = 1;           // sections by rating, paired apart when more than 1
    int clubs = 0;              // clubs the players are spread over; 0 = none
    bool playLastRound = true;  // enter the results of the last round too
    int stopBeforeRound = -1;   // 0-based: stop with this round's absences drawn, before pairing it; -1 none
};

// What happened in one round.
struct GeneratedRound {
    PairRoundStatus status = PairRoundStatus::nothing;
    PairingFallbacks fallbacks; // what the engine needed for this round
    int absent = 0;             // entrants that sat the round out
    double seconds = 0;         // time the pairing of the round took
};

// Called after each round is paired, before its results are entered, with the 0-based round
// index; the round's absences are still marked. May be null.
using GeneratorRoundHook = void (*)(int roundIndex, const GeneratedRound& round, void* context);

// Replaces the tournament in memory with a generated one and plays its rounds through the
// pairing operation of command 80 (the first board's colour drawn from the seed; no question
// is asked). The pairing options of the tournament in memory (maxMeetings, clubAvoidance,
// swissMethod, the Keizer options, ...) are kept, so a caller sets them first. Stops at the
// first round that cannot be paired. Returns the rounds, one entry for each attempted round;
// none when the event does not fit the tables (teams needing more than 999 players, a line-up
// larger than its table), and nothing is paired then.
std::vector<GeneratedRound> generateTournament(const GeneratorOptions& options, GeneratorRoundHook hook = nullptr,
                                               void* context = nullptr);

// Enters results drawn from the ratings for every board of the shown round that has none.
void playGeneratedResults(uint64_t seed, int roundIndex);
