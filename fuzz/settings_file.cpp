// The settings file reader: whatever the bytes, every value ends inside its range and every
// text inside its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tournament/settings.h"
#include "tournament/tournament.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        ready = true;
        allocateFixedTables();
        tournament.dateBaseYear = 1890;
    }
    settingsDefaults();
    if (decodeSettings(data, size, true, nullptr) != SettingsReadStatus::ok) return 0;
    const LayoutSettings& l = settings.layout;
    if (l.pairingLineSpacing < 2 || l.pairingLineSpacing > 4 || l.standingsLineSpacing < 2 ||
        l.standingsLineSpacing > 4 || l.sheetsPerPage < 1 || tournament.maxMeetings < 1)
        std::abort();
    if (settings.languageModule.size() > 15 || settings.ratingListPath.size() > 63 || settings.senderText.size() > 127)
        std::abort();
    if (encodeSettings().size() != 710) std::abort();
    return 0;
}
