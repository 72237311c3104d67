// The rating list is a file from outside: any bytes must give a clean "found" or "not found".
#include <cstddef>
#include <cstdint>

#include "registration/ratinglist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RatingListEntry found;
    findInRatingList(data, size, 12343, found);
    // Also search for a number taken from the bytes, so that records can match.
    if (size >= 4) {
        const int32_t number = static_cast<int32_t>((data[0] | data[1] << 8 | data[2] << 16) % 100000);
        if (findInRatingList(data, size, number, found)) {
            (void)ratingListNameToDisplay(found.name);
            (void)titleFromCode(found.titleCode.c_str(), false);
        }
    }
    return 0;
}
