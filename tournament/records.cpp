/*
 * Converts four record types to and from packed bytes, one field at a time. Each encoder takes a
 * field's offset from the layout table and passes the address to a put helper; the matching
 * decoder reads that address with the get helper of the same width. The helpers know neither the
 * buffer's length nor a field's sign: the caller supplies a whole record's bytes, and the decoders
 * settle the sign by a cast. A changed field needs its table, encoder and decoder changed
 * together, because the compile-time checks cover names and tiling but not the width a helper
 * uses.
 */
#include "tournament/records.h"

#include <cstring>

namespace {

// Keeps the low eight bits, so -1 is stored as 0xFF and comes back as -1 when the decoder casts it
// to int8_t. A value too large for the byte wraps without notice: 300 becomes 44.
void put8(uint8_t* out, int value) { out[0] = static_cast<uint8_t>(value); }
// Low byte first. The cast to unsigned comes before the shift so that a negative value moves as a
// plain bit pattern: -2 is stored as FE FF.
void put16(uint8_t* out, int value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(static_cast<unsigned>(value) >> 8);
}
// Writes byte by byte, so the order in the file does not depend on the machine's, and the field
// may start at an address that is not aligned for a 32-bit access, as offset 10 of a player record
// can be.
void put32(uint8_t* out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
// Gives 0 to 255; a signed field needs the caller's cast to int8_t, or a stored -1 would read as
// 255.
uint8_t get8(const uint8_t* in) { return in[0]; }
// Gives 0 to 65535: FE FF reads as 65534, and the caller's cast to int16_t turns it into -2.
uint16_t get16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }
// Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
int32_t get32(const uint8_t* in) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

} // namespace


// Writes all 45 bytes, since the table tiles the record without gaps, so `out` need not be cleared
// first. No value is range-checked here: what does not fit its field is cut to the low bits.
void encodePlayerRecord(const PlayerRecord& r, uint8_t* out) {
    constexpr auto& L = playerRecordLayout;
    put16(out + fieldOffset(L, "pairingNumber"), r.pairingNumber);
    put16(out + fieldOffset(L, "nameOffset"), r.nameOffset);
    put8(out + fieldOffset(L, "nameLength"), r.nameLength);
    // Exactly three bytes are stored, with no terminator and no length.
    std::memcpy(out + fieldOffset(L, "federation"), r.federation, 3);
    put8(out + fieldOffset(L, "section"), r.section);
    put8(out + fieldOffset(L, "title"), r.title);
    put32(out + fieldOffset(L, "fideId"), r.fideId);
    put16(out + fieldOffset(L, "initialPoints"), r.initialPoints);
    put16(out + fieldOffset(L, "nationalRating"), r.nationalRating);
    put16(out + fieldOffset(L, "birthDate"), r.birthDate);
    put16(out + fieldOffset(L, "nationalId"), r.nationalId);
    put8(out + fieldOffset(L, "sex"), r.sex);
    put16(out + fieldOffset(L, "score"), r.score);
    put8(out + fieldOffset(L, "tieBreakCount"), r.tieBreakCount);
    put8(out + fieldOffset(L, "absent"), r.absent);
    put8(out + fieldOffset(L, "colourBalance"), r.colourBalance);
    put8(out + fieldOffset(L, "colourPreference"), r.colourPreference);
    put8(out + fieldOffset(L, "pairedThisRound"), r.pairedThisRound);
    put8(out + fieldOffset(L, "floatThisRound"), r.floatThisRound);
    put16(out + fieldOffset(L, "club"), r.club);
    put8(out + fieldOffset(L, "floatLastRound"), r.floatLastRound);
    put8(out + fieldOffset(L, "floatTwoRoundsAgo"), r.floatTwoRoundsAgo);
    put16(out + fieldOffset(L, "gamePoints"), r.gamePoints);
    put16(out + fieldOffset(L, "systemScore"), r.systemScore);
    put8(out + fieldOffset(L, "manualTieBreak"), r.manualTieBreak);
    put16(out + fieldOffset(L, "keizerValue"), r.keizerValue);
    // Stored apart from nationalId, at offset 42 instead of beside offset 20; nothing here joins
    // the two values.
    put8(out + fieldOffset(L, "nationalIdHigh"), r.nationalIdHigh);
    put16(out + fieldOffset(L, "fideRating"), r.fideRating);
}

// Mirrors encodePlayerRecord field by field. The casts are the part to watch: a field with int8_t
// or int16_t may be negative, while one without a cast is read as unsigned.
void decodePlayerRecord(const uint8_t* in, PlayerRecord& r) {
    constexpr auto& L = playerRecordLayout;
    r.pairingNumber = static_cast<int16_t>(get16(in + fieldOffset(L, "pairingNumber")));
    // Left unsigned on purpose of range: offsets from 32768 to 65535 would turn negative through
    // an int16_t cast.
    r.nameOffset = get16(in + fieldOffset(L, "nameOffset"));
    r.nameLength = get8(in + fieldOffset(L, "nameLength"));
    // Only three bytes of the field are set; no terminator is added, so text functions must be
    // given the length.
    std::memcpy(r.federation, in + fieldOffset(L, "federation"), 3);
    r.section = get8(in + fieldOffset(L, "section"));
    r.title = static_cast<int8_t>(get8(in + fieldOffset(L, "title")));
    r.fideId = get32(in + fieldOffset(L, "fideId"));
    r.initialPoints = static_cast<int16_t>(get16(in + fieldOffset(L, "initialPoints")));
    r.nationalRating = static_cast<int16_t>(get16(in + fieldOffset(L, "nationalRating")));
    r.birthDate = get16(in + fieldOffset(L, "birthDate"));
    r.nationalId = get16(in + fieldOffset(L, "nationalId"));
    r.sex = get8(in + fieldOffset(L, "sex"));
    r.score = static_cast<int16_t>(get16(in + fieldOffset(L, "score")));
    r.tieBreakCount = get8(in + fieldOffset(L, "tieBreakCount"));
    r.absent = get8(in + fieldOffset(L, "absent"));
    r.colourBalance = static_cast<int8_t>(get8(in + fieldOffset(L, "colourBalance")));
    r.colourPreference = static_cast<int8_t>(get8(in + fieldOffset(L, "colourPreference")));
    r.pairedThisRound = get8(in + fieldOffset(L, "pairedThisRound"));
    r.floatThisRound = static_cast<int8_t>(get8(in + fieldOffset(L, "floatThisRound")));
    r.club = static_cast<int16_t>(get16(in + fieldOffset(L, "club")));
    r.floatLastRound = static_cast<int8_t>(get8(in + fieldOffset(L, "floatLastRound")));
    r.floatTwoRoundsAgo = static_cast<int8_t>(get8(in + fieldOffset(L, "floatTwoRoundsAgo")));
    r.gamePoints = static_cast<int16_t>(get16(in + fieldOffset(L, "gamePoints")));
    r.systemScore = static_cast<int16_t>(get16(in + fieldOffset(L, "systemScore")));
    r.manualTieBreak = static_cast<int8_t>(get8(in + fieldOffset(L, "manualTieBreak")));
    r.keizerValue = static_cast<int16_t>(get16(in + fieldOffset(L, "keizerValue")));
    r.nationalIdHigh = get8(in + fieldOffset(L, "nationalIdHigh"));
    r.fideRating = static_cast<int16_t>(get16(in + fieldOffset(L, "fideRating")));
}

// Works as the player encoder does, but with the team table. The two layouts agree only in their
// first five bytes; from offset 5 on the same name can stand elsewhere, as federation does at 6
// instead of 5, so the tables must not be mixed up.
void encodeTeamRecord(const TeamRecord& r, uint8_t* out) {
    constexpr auto& L = teamRecordLayout;
    put16(out + fieldOffset(L, "pairingNumber"), r.pairingNumber);
    put16(out + fieldOffset(L, "nameOffset"), r.nameOffset);
    put8(out + fieldOffset(L, "nameLength"), r.nameLength);
    put8(out + fieldOffset(L, "teamKind"), r.teamKind);
    std::memcpy(out + fieldOffset(L, "federation"), r.federation, 3);
    put16(out + fieldOffset(L, "club"), r.club);
    put16(out + fieldOffset(L, "memberCount"), r.memberCount);
    put16(out + fieldOffset(L, "matchPoints"), r.matchPoints);
    put16(out + fieldOffset(L, "boardPoints"), r.boardPoints);
    put8(out + fieldOffset(L, "section"), r.section);
    put8(out + fieldOffset(L, "absent"), r.absent);
    put16(out + fieldOffset(L, "initialPoints"), r.initialPoints);
    put8(out + fieldOffset(L, "manualTieBreak"), r.manualTieBreak);
    put8(out + fieldOffset(L, "tieBreakCount"), r.tieBreakCount);
    put8(out + fieldOffset(L, "colourBalance"), r.colourBalance);
    put8(out + fieldOffset(L, "colourPreference"), r.colourPreference);
    put8(out + fieldOffset(L, "pairedThisRound"), r.pairedThisRound);
    put8(out + fieldOffset(L, "floatThisRound"), r.floatThisRound);
    put8(out + fieldOffset(L, "floatLastRound"), r.floatLastRound);
    put8(out + fieldOffset(L, "floatTwoRoundsAgo"), r.floatTwoRoundsAgo);
    put16(out + fieldOffset(L, "club2"), r.club2);
    put16(out + fieldOffset(L, "club3"), r.club3);
}

// Every field of the table is read, so nothing in `r` that the table names keeps an earlier value.
// The casts follow the same sign rule as in the player decoder.
void decodeTeamRecord(const uint8_t* in, TeamRecord& r) {
    constexpr auto& L = teamRecordLayout;
    r.pairingNumber = static_cast<int16_t>(get16(in + fieldOffset(L, "pairingNumber")));
    r.nameOffset = get16(in + fieldOffset(L, "nameOffset"));
    r.nameLength = get8(in + fieldOffset(L, "nameLength"));
    r.teamKind = get8(in + fieldOffset(L, "teamKind"));
    std::memcpy(r.federation, in + fieldOffset(L, "federation"), 3);
    r.club = static_cast<int16_t>(get16(in + fieldOffset(L, "club")));
    r.memberCount = static_cast<int16_t>(get16(in + fieldOffset(L, "memberCount")));
    r.matchPoints = static_cast<int16_t>(get16(in + fieldOffset(L, "matchPoints")));
    r.boardPoints = static_cast<int16_t>(get16(in + fieldOffset(L, "boardPoints")));
    r.section = get8(in + fieldOffset(L, "section"));
    r.absent = get8(in + fieldOffset(L, "absent"));
    r.initialPoints = static_cast<int16_t>(get16(in + fieldOffset(L, "initialPoints")));
    r.manualTieBreak = static_cast<int8_t>(get8(in + fieldOffset(L, "manualTieBreak")));
    r.tieBreakCount = get8(in + fieldOffset(L, "tieBreakCount"));
    r.colourBalance = static_cast<int8_t>(get8(in + fieldOffset(L, "colourBalance")));
    r.colourPreference = static_cast<int8_t>(get8(in + fieldOffset(L, "colourPreference")));
    r.pairedThisRound = get8(in + fieldOffset(L, "pairedThisRound"));
    r.floatThisRound = static_cast<int8_t>(get8(in + fieldOffset(L, "floatThisRound")));
    r.floatLastRound = static_cast<int8_t>(get8(in + fieldOffset(L, "floatLastRound")));
    r.floatTwoRoundsAgo = static_cast<int8_t>(get8(in + fieldOffset(L, "floatTwoRoundsAgo")));
    r.club2 = static_cast<int16_t>(get16(in + fieldOffset(L, "club2")));
    r.club3 = static_cast<int16_t>(get16(in + fieldOffset(L, "club3")));
}

// Packs a cell into four bytes: opponent 300, colour -1 and result 5 become 2C 01 FF 05.
void encodeRoundCell(const RoundCell& c, uint8_t* out) {
    constexpr auto& L = roundCellLayout;
    put16(out + fieldOffset(L, "opponent"), c.opponent);
    put8(out + fieldOffset(L, "colour"), c.colour);
    put8(out + fieldOffset(L, "result"), c.result);
}

// The colour is signed and the result is not: the bytes 2C 01 FF 05 give opponent 300, colour -1
// and result 5.
void decodeRoundCell(const uint8_t* in, RoundCell& c) {
    constexpr auto& L = roundCellLayout;
    c.opponent = static_cast<int16_t>(get16(in + fieldOffset(L, "opponent")));
    c.colour = static_cast<int8_t>(get8(in + fieldOffset(L, "colour")));
    c.result = get8(in + fieldOffset(L, "result"));
}

// Three 16-bit values in a row: white 12, black 7 and boardResult -1 become 0C 00 07 00 FF FF.
void encodePairingEntry(const PairingEntry& e, uint8_t* out) {
    constexpr auto& L = pairingEntryLayout;
    put16(out + fieldOffset(L, "white"), e.white);
    put16(out + fieldOffset(L, "black"), e.black);
    put16(out + fieldOffset(L, "boardResult"), e.boardResult);
}

// All three values are signed, so FF FF in any of them comes back as -1.
void decodePairingEntry(const uint8_t* in, PairingEntry& e) {
    constexpr auto& L = pairingEntryLayout;
    e.white = static_cast<int16_t>(get16(in + fieldOffset(L, "white")));
    e.black = static_cast<int16_t>(get16(in + fieldOffset(L, "black")));
    e.boardResult = static_cast<int16_t>(get16(in + fieldOffset(L, "boardResult")));
}
