#pragma once
// Builds small dBase tables for the rating-list tests: sixteen fields by default, laid out
// like the shipped list, with any field width changed where a test needs it.

#include <cstdint>
#include <string>
#include <vector>

struct DbfField {
    char type = 'C';
    int length = 1;
};

struct DbfRow {
    std::vector<std::string> values; // one per field, padded or cut to the field's width
    bool deleted = false;
};

inline std::vector<DbfField> standardDbfFields() {
    return {{'C', 5}, {'C', 20}, {'C', 1}, {'C', 3}, {'C', 3}, {'D', 8}, {'C', 1}, {'N', 4},
            {'N', 10}, {'N', 4}, {'N', 3}, {'C', 6}, {'N', 4}, {'N', 2}, {'L', 1}, {'C', 3}};
}

// A row of the standard layout: number, name, sex, club, birth date (YYYYMMDD), rating, title.
inline DbfRow dbfRow(const std::string& number, const std::string& name, const std::string& sex,
                     const std::string& club, const std::string& born, const std::string& rating,
                     const std::string& title) {
    return {{number, name, sex, club, "BEL", born, "A", "0", "0", rating, "0", "", "0", "20", "T", title}};
}

inline std::vector<uint8_t> buildDbf(const std::vector<DbfField>& fields, const std::vector<DbfRow>& rows) {
    size_t recordLength = 1;
    for (const DbfField& f : fields) recordLength += static_cast<size_t>(f.length);
    const size_t headerSize = 32 + 32 * fields.size() + 1;
    std::vector<uint8_t> out(32, 0);
    out[0] = 3;
    out[4] = static_cast<uint8_t>(rows.size());
    out[8] = static_cast<uint8_t>(headerSize & 0xFF);
    out[9] = static_cast<uint8_t>(headerSize >> 8);
    out[10] = static_cast<uint8_t>(recordLength & 0xFF);
    out[11] = static_cast<uint8_t>(recordLength >> 8);
    for (size_t k = 0; k < fields.size(); ++k) {
        std::vector<uint8_t> d(32, 0);
        const std::string name = "F" + std::to_string(k + 1);
        for (size_t i = 0; i < name.size(); ++i) d[i] = static_cast<uint8_t>(name[i]);
        d[11] = static_cast<uint8_t>(fields[k].type);
        d[16] = static_cast<uint8_t>(fields[k].length & 0xFF);
        d[17] = static_cast<uint8_t>(fields[k].length >> 8);
        out.insert(out.end(), d.begin(), d.end());
    }
    out.push_back(0x0D);
    for (const DbfRow& row : rows) {
        out.push_back(row.deleted ? '*' : ' ');
        for (size_t k = 0; k < fields.size(); ++k) {
            std::string v = k < row.values.size() ? row.values[k] : "";
            const size_t width = static_cast<size_t>(fields[k].length);
            // Numbers stand right-aligned, as the reader takes the last characters.
            const bool numeric = !v.empty() && v.find_first_not_of("0123456789 ") == std::string::npos;
            if (v.size() < width) v = numeric ? std::string(width - v.size(), ' ') + v : v + std::string(width - v.size(), ' ');
            v.resize(width);
            out.insert(out.end(), v.begin(), v.end());
        }
    }
    out.push_back(0x1A);
    return out;
}
