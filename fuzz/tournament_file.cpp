// The tournament file reader: whatever the bytes, a file is refused or read whole; what was read
// holds no impossible date and no number twice, and can be written and read back to the same
// bytes without a note.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/headless/headless.h"
#include "results/load.h"
#include "tournament/file.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        ready = true;
        setUnscriptedPolicy(UnscriptedPolicy::confirm);
        allocateFixedTables();
        tournament.dateBaseYear = 1890;
        settingsDefaults();
    }
    newTournament(true);
    if (loadTournamentImage(data, size) != FileReadStatus::ok) return 0;
    const Tournament& t = tournament;
    auto impossible = [](PackedDate d) { return dateMonth(d) > 12; };
    if (impossible(t.event.startDate) || impossible(t.event.endDate)) std::abort();
    std::vector<bool> numbered(size_t(maxPlayers) + 2);
    for (int p = 0; p < t.playerCount; ++p) {
        if (impossible(t.players[size_t(p)].birthDate)) std::abort();
        const size_t n = size_t(t.players[size_t(p)].pairingNumber);
        if (numbered[n]) std::abort();
        numbered[n] = true;
    }
    for (int r = 0; r < t.roundCount; ++r)
        if (impossible(t.roundDates[size_t(r)])) std::abort();
    std::vector<uint8_t> again = encodeTournament(FileLayout::current);
    if (again.empty() || decodeTournament(again.data(), again.size()) != FileReadStatus::ok) std::abort();
    if (!readingNotes.empty() || encodeTournament(FileLayout::current) != again) std::abort();
    std::vector<uint8_t> old = encodeTournament(FileLayout::v210);
    if (old.empty() || decodeTournament(old.data(), old.size()) != FileReadStatus::ok) std::abort();
    return 0;
}
