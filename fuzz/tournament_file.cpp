// The tournament file reader: whatever the bytes, a file is refused or read whole, and what was
// read can be written and read back.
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
    std::vector<uint8_t> again = encodeTournament(FileLayout::current);
    if (again.empty() || decodeTournament(again.data(), again.size()) != FileReadStatus::ok) std::abort();
    std::vector<uint8_t> old = encodeTournament(FileLayout::v210);
    if (old.empty() || decodeTournament(old.data(), old.size()) != FileReadStatus::ok) std::abort();
    return 0;
}
