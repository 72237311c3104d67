// Typed and pasted dates: whatever the text, the parts of the date stay in their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tournament/tournament.h"
#include "tournament/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tournament.dateBaseYear = 1890;
    PackedDate d = ParseDate(std::string_view(reinterpret_cast<const char*>(data), size));
    if (dateMonth(d) > 12) std::abort();
    if (d != 0 && FormatDate(d).empty()) std::abort();
    if (FormatDateCompact(d).size() != 8) std::abort();
    return 0;
}
