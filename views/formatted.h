#pragma once
// One value formatted by a printf format, as the lists, exports and reports write their fields.
// The value's type must be the one the format names (int for %d, long for %ld, double for %f).

#include <cstdio>
#include <string>

template <class Value> std::string formatted(const char* format, Value value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
