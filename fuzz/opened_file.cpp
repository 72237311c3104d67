// The main window with the input opened as its tournament file, or with the tournament a TRF
// import makes of it: whatever the readers accept, the random user of tests/support/random_user.h then works the window on it (lists, exports,
// printing, pairing, results, dialogs) with the checks after every action. The user's choices
// come from a generator seeded by the input, so that the fuzzer's mutations all go to the file
// and an input always gives the same run. A check that does not hold aborts with the actions
// that led to it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "results/trf.h"
#include "tests/support/random_user.h"
#include "tournament/file.h"
#include "tournament/tournament.h"

namespace {

RandomUserOptions options;

void removeDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(options.directory, ignored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        ready = true;
        // The language modules lie beside the fuzz target in the build's program directory.
        std::error_code error;
        options.modules = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
        options.directory =
            (std::filesystem::temp_directory_path() / ("bravoni-opened-file-" + std::to_string(::getpid())))
                .string();
        options.maxActions = 120;
        // The file's round trip is checked once at the start and then every few actions: a
        // large file would spend the run encoding.
        options.roundTripEvery = 10;
        // Running one input again: BRAVONI_RANDOM_USER_TRACE=1 adds the window's state to the log.
        const char* trace = std::getenv("BRAVONI_RANDOM_USER_TRACE");
        options.traceState = trace && *trace == '1';
        std::string why;
        if (!prepareRandomUser(options, &why)) {
            std::fprintf(stderr, "opened_file: %s\n", why.c_str());
            std::abort();
        }
        std::atexit(removeDirectory);
        allocateFixedTables();
    }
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
