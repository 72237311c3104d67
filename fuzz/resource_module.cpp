// The language module reader on any bytes: it must never crash, and what it keeps must be
// within its limits.
#include "platform/resources.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResourceModule m = parseResourceModule(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [n, text] : m.texts)
        if (text.size() > maxTextLength) std::abort();
    for (const auto& [name, b] : m.bitmaps)
        if (b.pixels.size() != static_cast<size_t>(b.width) * static_cast<size_t>(b.height)) std::abort();
    return 0;
}
