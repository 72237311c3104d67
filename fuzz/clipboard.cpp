// The clipboard text comes from any program: pasting it must never read outside it or leave
// the player table and name pool inconsistent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/headless.h"
#include "registration/paste.h"
#include "tournament/tournament.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        allocateFixedTables();
        setUnscriptedPolicy(UnscriptedPolicy::cancel);
        started = true;
    }
    resetHeadless();
    setUnscriptedPolicy(UnscriptedPolicy::cancel);
    newTournament(true);
    tournament.event.teamTournament = 0;
    // Half the inputs are read in Dutch mode.
    tournament.countryMode = size > 0 && (data[0] & 1) ? 1 : 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    pastePlayers(text);
    int pool = 0;
    for (int p = 0; p < tournament.playerCount; ++p) {
        if (tournament.players[p].nameOffset != pool) __builtin_trap();
        pool += tournament.players[p].nameLength;
    }
    if (pool != tournament.namePoolLength) __builtin_trap();
    return 0;
}
