/*
 * Checks the readers of the rating list, a DBF table, and of the club and country text lists,
 * along with the conversion of names and title codes. Most tests build their input in memory and
 * hand the parser raw bytes with a length, so damaged or cut-off data needs no file on disk. The
 * shipped table, the unreadable paths and the appending of clubs go through real files. Appended
 * text is read back both as bytes and through the club parser, which ties the writer to the
 * reader.
 */
#include "registration/ratinglist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/registration/dbf_builder.h"

namespace {

// The length comes from the string, so the parser gets no terminating zero to stop at and has to
// respect the size.
std::vector<ClubEntry> clubsOf(const std::string& s) {
    return parseClubs(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
std::vector<CountryEntry> countriesOf(const std::string& s) {
    return parseCountries(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

std::string fileText(const std::string& path) {
    // Binary mode keeps "\r\n" as two bytes on any platform, which the exact comparison of
    // appended text relies on.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RatingList, ShippedListFindsAPlayerAndSkipsDeletedRecords) {
    const std::string shipped = std::string(BRAVONI_BIN_DIR) + "/PLAYER.DBF";
    RatingListEntry e;
    ASSERT_TRUE(lookupPlayerInFile(shipped, 12343, e));
    EXPECT_EQ(ratingListNameToDisplay(e.name), "Vermeulen, Jan");
    EXPECT_EQ(e.sex, 'M');
    EXPECT_EQ(e.club, 123);
    EXPECT_EQ(e.birthDate, "14-03-1965");
    EXPECT_EQ(e.rating, 2210);
    EXPECT_EQ(titleFromCode(e.titleCode.c_str(), false), 4);

    // 1020 is in the list but marked deleted; its check digit makes 10201.
    EXPECT_FALSE(lookupPlayerInFile(shipped, 10201, e));
    // 12345 shares its first four digits with 12343 found above, so a wrong last digit alone must
    // make the lookup fail.
    EXPECT_FALSE(lookupPlayerInFile(shipped, 12345, e));
    EXPECT_FALSE(lookupPlayerInFile("NO-SUCH-LIST.DBF", 12343, e));
    // "." is a directory: the path exists, yet it must fail just like a missing file.
    EXPECT_FALSE(lookupPlayerInFile(".", 12343, e));
}

TEST(RatingList, WideNumberFieldIsSearchedByItsLastFiveCharacters) {
    auto fields = standardDbfFields();
    fields[0].length = 10;
    fields[1].length = 300; // a long character field uses the second length byte
    fields[3].length = 5;
    // Both numbers end in 12343, so the first matching record wins. The length 300 is 0x012C,
    // stored as 0x2C and then 0x01.
    const auto table = buildDbf(fields, {dbfRow("99912343", "FIRST", "F", "01042", "19991231", "1234", "MIF"),
                                         dbfRow("12343", "SECOND", "M", "7", "20000101", "999", "   ")});
    RatingListEntry e;
    ASSERT_TRUE(findInRatingList(table.data(), table.size(), 12343, e));
    // The entry keeps the field's full width, padding included; ratingListNameToDisplay trims it.
    EXPECT_EQ(e.name.size(), 300u);
    EXPECT_EQ(ratingListNameToDisplay(e.name), "First");
    EXPECT_EQ(e.club, 42); // the last three characters
    EXPECT_EQ(e.birthDate, "31-12-1999");
    EXPECT_EQ(titleFromCode(e.titleCode.c_str(), false), 5);
}

TEST(RatingList, CorruptTablesAreRefusedCleanly) {
    const auto good = buildDbf(standardDbfFields(), {dbfRow("12343", "A", "M", "1", "19990101", "1500", "   ")});
    RatingListEntry e;
    // Without this baseline the refusals below would prove nothing, as the lookup might fail for
    // another reason.
    ASSERT_TRUE(findInRatingList(good.data(), good.size(), 12343, e));

    // The table header takes 32 bytes and each field descriptor 32 more, so the sixteenth
    // descriptor starts at 32 + 15 * 32 = 512. An end mark 0x0D there leaves fifteen, and a header
    // size of 0x0200 (low byte first) stops at the same place. Within a descriptor, bytes 16 and
    // 17 are the low and high byte of the field length.
    const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> corruptions = {
        {"shorter than a table header", [](auto& b) { b.resize(20); }},
        {"header size beyond the file", [](auto& b) { b[8] = 0xFF; b[9] = 0xFF; }},
        {"record length 0", [](auto& b) { b[10] = 0; b[11] = 0; }},
        {"record length 4", [](auto& b) { b[10] = 4; b[11] = 0; }},
        {"record shorter than its fields", [](auto& b) { b[10] = 30; b[11] = 0; }},
        {"fifteen descriptors", [](auto& b) { b[32 * 16] = 0x0D; }},
        {"header too small for sixteen descriptors", [](auto& b) { b[8] = 0x00; b[9] = 0x02; }},
        {"number field of 4", [](auto& b) { b[32 + 16] = 4; }},
        {"number field of 0", [](auto& b) { b[32 + 16] = 0; }},
        {"title field of 2", [](auto& b) { b[32 * 16 + 16] = 2; }},
        {"huge character field", [](auto& b) { b[64 + 17] = 0xFF; }},
        {"record cut short", [](auto& b) { b.resize(b.size() - 10); }},
    };
    for (const auto& [what, corrupt] : corruptions) {
        // A fresh copy for each case keeps one corruption from hiding another.
        std::vector<uint8_t> bad = good;
        corrupt(bad);
        EXPECT_FALSE(findInRatingList(bad.data(), bad.size(), 12343, e)) << what;
    }
    // Number 0 is refused even with an intact table.
    EXPECT_FALSE(findInRatingList(good.data(), good.size(), 0, e));
    EXPECT_FALSE(findInRatingList(nullptr, 0, 12343, e));
}

TEST(RatingList, NamesAreShownWithLowerCaseAfterLetters) {
    EXPECT_EQ(ratingListNameToDisplay("VAN DAMME, STIJN    "), "Van Damme, Stijn");
    // The apostrophe and hyphen are not letters, so the capital after them stays.
    EXPECT_EQ(ratingListNameToDisplay("O'BRIEN-SMITH"), "O'Brien-Smith");
    // Accented capitals count as letters too: the second 0xC9 follows a letter and becomes 0xE9,
    // while the one opening a word stays.
    EXPECT_EQ(ratingListNameToDisplay("\xC9LISE \xC7\xC9SAR"), "\xC9lise \xC7\xE9sar");
    EXPECT_EQ(ratingListNameToDisplay("   "), "");
}

TEST(RatingList, TitleCodes) {
    const struct {
        const char* code;
        int list;  // from the rating list
        int paste; // from a pasted line
    } rows[] = {{"GMI", 8, 8}, {"IGM", 8, 8}, {"GMF", 7, 7}, {"WGM", 7, 7}, {"MI ", 6, 6}, {"IM ", 6, 6},
                {"MIF", 5, 5}, {"WIM", 5, 5}, {"MF ", 4, 4}, {"FM ", 4, 4}, {"MFF", 3, 3}, {"WFM", 3, 3},
                {"MN ", 2, 2}, {"NM ", 2, 2}, {"** ", 0, 1}, {"   ", 0, 0}, {"IM", 0, 0},
                {"im ", 0, 0}, {"GM ", 0, 0}};
    for (const auto& r : rows) {
        // The zero-filled buffer leaves "IM" with a zero in third place instead of a space, and
        // that does not match "IM ".
        char code[4] = {};
        std::memcpy(code, r.code, std::strlen(r.code));
        EXPECT_EQ(titleFromCode(code, false), r.list) << r.code;
        EXPECT_EQ(titleFromCode(code, true), r.paste) << r.code;
    }
}

TEST(ClubList, LinesAreReadUpToTheirLineEnd) {
    const std::string longName(100, 'x');
    // Tab and spaces both separate number from name, leading spaces are skipped, and a number
    // without a name still makes an entry.
    const auto clubs = clubsOf("123\tDe Loper\r\n"
                                          "  45 Echiquier\n"
                                          "7\r\n"
                                          "8\t" + longName + "\r\n"
                                          "9\tLast without line end");
    ASSERT_EQ(clubs.size(), 5u);
    EXPECT_EQ(clubs[0].number, 123);
    EXPECT_EQ(clubs[0].name, "De Loper");
    EXPECT_EQ(clubs[1].number, 45);
    EXPECT_EQ(clubs[1].name, "Echiquier");
    EXPECT_EQ(clubs[2].name, "");
    EXPECT_EQ(clubs[3].name, std::string(64, 'x')); // the rest of the long line is discarded
    EXPECT_EQ(clubs[4].number, 9);
    EXPECT_EQ(clubs[4].name, "Last without line end");

    // A line without a number ends the reading, so club 13 is not reached.
    EXPECT_EQ(clubsOf("12\tA\r\nnot a number\r\n13\tB\r\n").size(), 1u);
    // Unlike "7\r\n" above, a number that runs into the end of the data gives no entry.
    EXPECT_TRUE(clubsOf("12").empty());
    EXPECT_TRUE(parseClubs(nullptr, 0).empty());
}

TEST(CountryList, CodesAndNames) {
    // An empty line is skipped here and reading goes on, whereas in the club list a line without a
    // number stops it.
    const auto countries = countriesOf("BEL Belgium\r\n\r\nNED\tNetherlands\nLUX Luxembourg");
    ASSERT_EQ(countries.size(), 3u);
    EXPECT_EQ(countries[0].code, "BEL");
    EXPECT_EQ(countries[0].name, "Belgium");
    EXPECT_EQ(countries[1].name, "Netherlands");
    EXPECT_EQ(countries[2].name, "Luxembourg");
    // The name is cut at 64 characters; the other 36 must be consumed as well, or they would turn
    // up as a country of their own before FRA.
    const auto longLine = countriesOf("GER " + std::string(100, 'y') + "\r\nFRA France\r\n");
    ASSERT_EQ(longLine.size(), 2u);
    EXPECT_EQ(longLine[0].name, std::string(64, 'y'));
    EXPECT_EQ(longLine[1].code, "FRA");
    const auto shortLine = countriesOf("AB\r\n");
    ASSERT_EQ(shortLine.size(), 1u);
    EXPECT_EQ(shortLine[0].code, "AB");
    EXPECT_EQ(shortLine[0].name, "");
}

TEST(ClubList, AppendingStartsOnAFreshLine) {
    const auto path = (std::filesystem::temp_directory_path() / "bravoni_append_clubs.dat").string();
    {
        // The inner block closes the stream, so the text is on disk before the append. Opening
        // also truncates whatever an earlier run left under this fixed name.
        std::ofstream out(path, std::ios::binary);
        out << "12\tLast line without its end";
    }
    // The last line has no line end, so one is written first; otherwise 1234 would run on into the
    // name of club 12.
    ASSERT_TRUE(appendClubToFile(path, 1234, "Schaakclub Nieuw"));
    EXPECT_EQ(fileText(path), "12\tLast line without its end\r\n1234\tSchaakclub Nieuw\r\n");
    // Now the file does end in a line end, and no second one may be added: three clubs must be
    // read back.
    ASSERT_TRUE(appendClubToFile(path, 5, "Vijf"));
    const auto clubs = clubsOf(fileText(path));
    ASSERT_EQ(clubs.size(), 3u);
    EXPECT_EQ(clubs[2].name, "Vijf");
    std::filesystem::remove(path);
    EXPECT_FALSE(appendClubToFile("/no/such/directory/CLUBS.DAT", 1, "x"));
}

} // namespace
