#pragma once
// Byte layouts of the records as the tournament file stores them: little-endian, packed. The
// offsets are written once, in the tables below; the encoders and decoders take every offset
// from them, and a compile-time check proves that the fields tile each record exactly.

#include <cstdint>
#include <string_view>

#include "tournament/tournament.h"

struct FieldLayout {
    std::string_view name;
    int offset; // bytes from the start of the record
    int size;   // bytes
};

constexpr int playerRecordSize = 45;
constexpr int teamRecordSize = 33;
constexpr int roundCellSize = 4;
constexpr int pairingEntrySize = 6;

inline constexpr FieldLayout playerRecordLayout[] = {
    {"pairingNumber", 0, 2},      {"nameOffset", 2, 2},        {"nameLength", 4, 1},
    {"federation", 5, 3},         {"section", 8, 1},           {"title", 9, 1},
    {"fideId", 10, 4},            {"initialPoints", 14, 2},    {"nationalRating", 16, 2},
    {"birthDate", 18, 2},         {"nationalId", 20, 2},       {"sex", 22, 1},
    {"score", 23, 2},             {"tieBreakCount", 25, 1},    {"absent", 26, 1},
    {"colourBalance", 27, 1},     {"colourPreference", 28, 1}, {"pairedThisRound", 29, 1},
    {"floatThisRound", 30, 1},    {"club", 31, 2},             {"floatLastRound", 33, 1},
    {"floatTwoRoundsAgo", 34, 1}, {"gamePoints", 35, 2},       {"systemScore", 37, 2},
    {"manualTieBreak", 39, 1},    {"keizerValue", 40, 2},      {"nationalIdHigh", 42, 1},
    {"fideRating", 43, 2},
};

inline constexpr FieldLayout teamRecordLayout[] = {
    {"pairingNumber", 0, 2},     {"nameOffset", 2, 2},        {"nameLength", 4, 1},
    {"teamKind", 5, 1},          {"federation", 6, 3},        {"club", 9, 2},
    {"memberCount", 11, 2},      {"matchPoints", 13, 2},      {"boardPoints", 15, 2},
    {"section", 17, 1},          {"absent", 18, 1},           {"initialPoints", 19, 2},
    {"manualTieBreak", 21, 1},   {"tieBreakCount", 22, 1},    {"colourBalance", 23, 1},
    {"colourPreference", 24, 1}, {"pairedThisRound", 25, 1},  {"floatThisRound", 26, 1},
    {"floatLastRound", 27, 1},   {"floatTwoRoundsAgo", 28, 1}, {"club2", 29, 2},
    {"club3", 31, 2},
};

inline constexpr FieldLayout roundCellLayout[] = {
    {"opponent", 0, 2}, {"colour", 2, 1}, {"result", 3, 1}};

inline constexpr FieldLayout pairingEntryLayout[] = {
    {"white", 0, 2}, {"black", 2, 2}, {"boardResult", 4, 2}};

// True when the fields follow one another without gap or overlap and end at `size`.
template <int N> constexpr bool layoutTiles(const FieldLayout (&fields)[N], int size) {
    int at = 0;
    for (const FieldLayout& f : fields) {
        if (f.offset != at || f.size <= 0) return false;
        at += f.size;
    }
    return at == size;
}

static_assert(layoutTiles(playerRecordLayout, playerRecordSize));
static_assert(layoutTiles(teamRecordLayout, teamRecordSize));
static_assert(layoutTiles(roundCellLayout, roundCellSize));
static_assert(layoutTiles(pairingEntryLayout, pairingEntrySize));

// Offset of a named field; a name missing from the table does not compile.
template <int N> consteval int fieldOffset(const FieldLayout (&fields)[N], std::string_view name) {
    for (const FieldLayout& f : fields)
        if (f.name == name) return f.offset;
    throw "no such field";
}

// Record <-> bytes. `out` and `in` point to at least the record size.
void encodePlayerRecord(const PlayerRecord& record, uint8_t* out);
void decodePlayerRecord(const uint8_t* in, PlayerRecord& record);
void encodeTeamRecord(const TeamRecord& record, uint8_t* out);
void decodeTeamRecord(const uint8_t* in, TeamRecord& record);
void encodeRoundCell(const RoundCell& cell, uint8_t* out);
void decodeRoundCell(const uint8_t* in, RoundCell& cell);
void encodePairingEntry(const PairingEntry& entry, uint8_t* out);
void decodePairingEntry(const uint8_t* in, PairingEntry& entry);
