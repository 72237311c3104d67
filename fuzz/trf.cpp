// The TRF reader: whatever the text, it is refused or read into a tournament whose export
// (when the export does not refuse it) reads back to the same export.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "tournament/settings.h"
#include "tournament/tournament.h"
#include "results/trf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        ready = true;
        setUnscriptedPolicy(UnscriptedPolicy::confirm);
        allocateFixedTables();
        tournament.dateBaseYear = 1890;
        settingsDefaults();
    }
    if (!importTrf(data, size)) return 0;
    std::string text;
    if (!exportTrf(text)) return 0;
    if (!importTrf(reinterpret_cast<const uint8_t*>(text.data()), text.size())) std::abort();
    std::string again;
    if (!exportTrf(again) || again != text) std::abort();
    return 0;
}
