// The main window with the input opened as its tournament file, or with the tournament a TRF
// import makes of it: whatever the readers accept, the random user of
// tests/support/random_user.h then works the window on it (lists, exports, printing, pairing,
// results, dialogs) with the checks after every action. The user's choices
// come from a generator seeded by the input, so that the fuzzer's mutations all go to the file
// and an input always gives the same run. A check that does not hold aborts with the actions
// that led to it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "results/trf.h"
#include "tests/support/random_user.h"
#include "tournament/file.h"
#include "tournament/tournament.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RandomUserOptions& options = []() -> RandomUserOptions& {
        RandomUserOptions& o = fuzzTargetOptions("opened-file");
        o.maxActions = 120;
        // The file's round trip is checked once at the start and then every few actions: a
        // large file would spend the run encoding.
        o.roundTripEvery = 10;
        // Running one input again: BRAVONI_RANDOM_USER_TRACE=1 adds the window's state to the log.
        const char* trace = std::getenv("BRAVONI_RANDOM_USER_TRACE");
        o.traceState = trace && *trace == '1';
        allocateFixedTables();
        return o;
    }();
    // A file the readers refuse only shows a message: not worth a window.
    if (size == 0) return 0;
    std::vector<uint8_t> file(data, data + size);
    if (decodeTournament(data, size) != FileReadStatus::ok) {
        if (!importTrf(data, size)) return 0;
        file = encodeTournament(FileLayout::current);
        if (file.empty()) std::abort(); // an import the writer cannot write
    }
    uint64_t seed = 1469598103934665603ull; // FNV-1a of the input
    for (size_t i = 0; i < size; ++i)
        seed = (seed ^ data[i]) * 1099511628211ull;
    SeededSource source(seed);
    const RandomUserRun run = runRandomUser(file, source, options);
    if (!run.failure.empty()) {
        std::fprintf(stderr, "opened_file: after %ld actions: %s\n", run.actions, run.failure.c_str());
        for (const std::string& line : run.log)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::abort();
    }
    return 0;
}
