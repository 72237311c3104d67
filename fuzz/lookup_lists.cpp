// The club and federation lists are text files kept outside the program.
#include <cstddef>
#include <cstdint>

#include "registration/ratinglist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const ClubEntry& club : parseClubs(data, size)) {
        if (club.name.size() > 64) __builtin_trap();
    }
    for (const CountryEntry& country : parseCountries(data, size)) {
        if (country.code.size() > 3 || country.name.size() > 64) __builtin_trap();
    }
    return 0;
}
