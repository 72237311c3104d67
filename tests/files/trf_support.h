// What the TRF tests share: the published sample files, importing a text, its lines and the
// round blocks of its player lines.
#pragma once

#include "results/trf.h"
#include "tournament/filebytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

inline std::string sample(const std::string& name) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(readWholeFile(std::string(BRAVONI_SOURCE_DIR) + "/tests/data/trf/" + name, bytes)) << name;
    return std::string(bytes.begin(), bytes.end());
}

inline bool import(const std::string& text, std::string* why = nullptr,
                   std::vector<std::string>* notes = nullptr) {
    return importTrf(reinterpret_cast<const uint8_t*>(text.data()), text.size(), why, notes);
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            if (!line.empty()) out.push_back(line);
            line.clear();
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        } else {
            line += text[i];
        }
    }
    return out;
}

// The round blocks of every player line, by start rank: "opponent colour result" per round.
inline std::map<int, std::vector<std::string>> roundBlocks(const std::string& text) {
    std::map<int, std::vector<std::string>> out;
    for (const std::string& l : lines(text)) {
        if (l.compare(0, 3, "001") != 0) continue;
        int rank = std::stoi(l.substr(4, 4));
        std::vector<std::string>& blocks = out[rank];
        for (size_t at = 91; at < l.size(); at += 10) {
            std::string b = l.substr(at, 8);
            b.resize(8, ' ');
            blocks.push_back(b);
        }
    }
    return out;
}

// A player line with its fields in their columns; `rounds` are the round blocks as written
// ("     2 w 1" per round, ten characters each).
inline std::string playerLine(int rank, const std::string& name, const std::string& rating = "",
                              const std::string& federation = "", const std::string& fideId = "",
                              const std::string& points = "0.0", const std::string& rounds = "") {
    char b[160];
    std::snprintf(b, sizeof b, "001 %4d      %-33.33s %4.4s %-3.3s %11.11s %10s %4.4s %4d", rank,
                  name.c_str(), rating.c_str(), federation.c_str(), fideId.c_str(), "", points.c_str(), rank);
    return std::string(b) + rounds + "\r";
}
