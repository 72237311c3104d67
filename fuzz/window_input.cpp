// The main window under a random user whose every choice comes from the input bytes: the kind
// of event opened, then commands, keys, clicks, scrolling, sizes and the answers to every
// dialog and question (tests/support/random_user.h). A check that does not hold aborts with
// the actions that led to it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "tests/support/random_user.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RandomUserOptions& options = []() -> RandomUserOptions& {
        RandomUserOptions& o = fuzzTargetOptions("window-input");
        o.maxActions = 400;
        return o;
    }();
    if (size < 2) return 0;
    // The first byte chooses the event and one of four variants of it, generated once each.
    const int kind = data[0] % static_cast<int>(EventKind::count);
    const uint64_t variant = (data[0] / static_cast<int>(EventKind::count)) % 4;
    static std::map<int, std::vector<uint8_t>> events;
    const int key = kind * 4 + static_cast<int>(variant);
    if (!events.count(key)) events[key] = eventFile(static_cast<EventKind>(kind), 1 + variant);
    ByteSource source(data + 1, size - 1);
    const RandomUserRun run = runRandomUser(events[key], source, options);
    if (!run.failure.empty()) {
        std::fprintf(stderr, "window_input: %s, variant %d, after %ld actions: %s\n",
                     eventKindName(static_cast<EventKind>(kind)), static_cast<int>(variant), run.actions,
                     run.failure.c_str());
        for (const std::string& line : run.log)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::abort();
    }
    return 0;
}
